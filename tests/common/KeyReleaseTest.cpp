// A screen's key release counts only for a press the screen saw: the
// press, the release, a release without a press, and a press swallowed by a
// node above (as the busy overlay swallows keys).
#include <gtest/gtest.h>

#include <vector>

#include "cocos2d.h"
#include "common/KeyRelease.h"
#include "support/EngineTest.h"
#include "support/Input.h"

USING_NS_CC;
using KeyCode = EventKeyboard::KeyCode;

namespace {

using KeyReleaseTest = qeltest::EngineTest;

TEST_F(KeyReleaseTest, AReleaseCountsOnlyAfterItsPressReachedTheScreen)
{
    Scene* scene = Scene::create();
    Node* screen = Node::create();
    scene->addChild(screen);
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(1);
    std::vector<KeyCode> released;
    addKeyReleaseListener(screen, [&released](KeyCode code, Event*) { released.push_back(code); });

    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::KEY_ESCAPE});

    // Pressed nowhere, or released twice: nothing more.
    qeltest::keyUp(KeyCode::KEY_ENTER);
    qeltest::keyUp(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(released.size(), 1u);

    // Pressed while a node drawn above swallowed keys, released after it went.
    Node* cover = Node::create();
    scene->addChild(cover, 10);
    auto* swallow = EventListenerKeyboard::create();
    swallow->onKeyPressed = [](KeyCode, Event* event) { event->stopPropagation(); };
    swallow->onKeyReleased = [](KeyCode, Event* event) { event->stopPropagation(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, cover);
    qeltest::keyDown(KeyCode::KEY_TAB);
    cover->removeFromParent();
    qeltest::keyUp(KeyCode::KEY_TAB);
    EXPECT_EQ(released.size(), 1u);

    // Held across: down and up on the screen still count.
    qeltest::keyDown(KeyCode::KEY_ENTER);
    qeltest::runFrames(3);
    qeltest::keyUp(KeyCode::KEY_ENTER);
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::KEY_ESCAPE, KeyCode::KEY_ENTER}));
}

} // namespace
