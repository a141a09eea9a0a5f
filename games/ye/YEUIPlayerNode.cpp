/*
 * Sets up the shared seat node with san gong's layout and countdown sound; create returns null
 * when that fails.
 */
#include "games/ye/YEUIPlayerNode.h"

#include <new>

YEUIPlayerNode* YEUIPlayerNode::create()
{
    auto* node = new (std::nothrow) YEUIPlayerNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool YEUIPlayerNode::init() { return initPlayer(kLayoutFile, kClockSound); }
