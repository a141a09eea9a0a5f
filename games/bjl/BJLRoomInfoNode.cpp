/*
 * Builds the baccarat room limits popup by handing its layout file to the shared banker room info
 * node.
 */
#include "games/bjl/BJLRoomInfoNode.h"

BJLRoomInfoNode* BJLRoomInfoNode::create()
{
    auto* node = new (std::nothrow) BJLRoomInfoNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLRoomInfoNode::init() { return BankerRoomInfoNode::init(kLayoutFile); }
