/*
 * Builds one seat node, giving the shared seat code this game's layout file and clock sound.
 */
#include "games/nn/NNUIPlayerNode.h"

#include <new>

NNUIPlayerNode* NNUIPlayerNode::create()
{
    auto* node = new (std::nothrow) NNUIPlayerNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NNUIPlayerNode::init() { return initPlayer(kLayoutFile, kClockSound); }
