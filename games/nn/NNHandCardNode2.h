#pragma once
// A seat's five cards with the hand type's picture ("NNHandCardNode2.csb"):
// shown instead of the plain hand once a hand with niu is opened.
#include "games/shared/GrabTableHandNode.h"

class NNHandCardNode2 : public GrabTableHandNode {
public:
    static constexpr const char* kLayoutFile = "NNHandCardNode2.csb";

    static NNHandCardNode2* create();
    bool init() override;

    // "Sprite_result" takes NNCardTypeImageTable[type]; a type without a
    // picture (0, or one the game does not know) hides it (logged).
    void setCardType(int type);

protected:
    NNHandCardNode2() = default;
};
