/*
 * Loads the room info popup by handing this game's layout file to the shared banker popup's init.
 */
#include "games/nn2/NN2RoomInfoNode.h"

NN2RoomInfoNode* NN2RoomInfoNode::create()
{
    auto* node = new (std::nothrow) NN2RoomInfoNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NN2RoomInfoNode::init() { return BankerRoomInfoNode::init(kLayoutFile); }
