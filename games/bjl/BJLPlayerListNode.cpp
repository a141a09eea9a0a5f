/*
 * Sets up the shared player list with the baccarat layout file; create gives null if that fails.
 */
#include "games/bjl/BJLPlayerListNode.h"

BJLPlayerListNode* BJLPlayerListNode::create()
{
    auto* node = new (std::nothrow) BJLPlayerListNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLPlayerListNode::init() { return BankerPlayerListNode::init(kLayoutFile); }
