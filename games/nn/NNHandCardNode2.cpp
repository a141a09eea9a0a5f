/*
 * Loads the five-card hand that carries a type picture, and setCardType picks that picture by hand
 * type.
 */
#include "games/nn/NNHandCardNode2.h"

#include <new>

#include "base/Log.h"
#include "games/nn/NNTables.h"

NNHandCardNode2* NNHandCardNode2::create()
{
    auto* node = new (std::nothrow) NNHandCardNode2();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NNHandCardNode2::init() { return initHand(kLayoutFile, NN_HAND_CARDS, false); }

void NNHandCardNode2::setCardType(int type)
{
    const char* frame = NNCardTypeImage(type);
    if (frame[0] == '\0') {
        // No stale picture of an earlier hand under a type the game lacks.
        cocos2d::log("NNHandCardNode2: hand type %d has no picture", type);
        setResultVisible(false);
        return;
    }
    // Set before the picture is shown, so no earlier type appears: type 10 takes
    // "Niuniu/niuniu_niu.png".
    setResultFrame(frame);
    setResultVisible(true);
}
