/*
 * Checks that removeNode detaches a node from its parent, and that calling it again on the
 * parentless node or on null does no harm.
 */
#include <gtest/gtest.h>

#include "cocos2d.h"
#include "common/NodeUtils.h"
#include "support/EngineTest.h"

namespace {

using NodeUtilsTest = qeltest::EngineTest;

TEST_F(NodeUtilsTest, RemoveNodeTakesTheNodeOutOfItsParent)
{
    auto* parent = cocos2d::Node::create();
    auto* child = cocos2d::Node::create();
    parent->addChild(child);
    removeNode(child);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    removeNode(child);
    removeNode(nullptr);
}

} // namespace
