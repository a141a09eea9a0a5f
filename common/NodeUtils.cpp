/*
 * Detaches a node from its parent with cleanup, accepting null.
 */
#include "common/NodeUtils.h"

#include "2d/Node.h"

void removeNode(cocos2d::Node* node)
{
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}
