/*
 * Gives the shared popup this game's layout file; create returns null when that init fails.
 */
#include "games/nn2/NN2PlayerListNode.h"

NN2PlayerListNode* NN2PlayerListNode::create()
{
    auto* node = new (std::nothrow) NN2PlayerListNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NN2PlayerListNode::init() { return BankerPlayerListNode::init(kLayoutFile); }
