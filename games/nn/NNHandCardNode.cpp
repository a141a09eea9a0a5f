/*
 * Loads the plain five-card hand from its layout through initHand; create returns it autoreleased,
 * or null when init fails.
 */
#include "games/nn/NNHandCardNode.h"

#include <new>

#include "games/nn/NNTables.h"

NNHandCardNode* NNHandCardNode::create()
{
    auto* node = new (std::nothrow) NNHandCardNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NNHandCardNode::init() { return initHand(kLayoutFile, NN_HAND_CARDS, true); }
