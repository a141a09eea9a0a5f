#pragma once
// A seat's three cards at the san gong table ("YEHandCardNode.csb"), cards
// tagged 101 to 103, with "Sprite_result" showing the hand's type. Starts
// with everything hidden.
#include "games/shared/GrabTableHandNode.h"

class YEHandCardNode : public GrabTableHandNode {
public:
    static constexpr const char* kLayoutFile = "YEHandCardNode.csb";

    static YEHandCardNode* create();
    bool init() override;

    // "Sprite_result" takes YECardTypeImageTable[type] and shows; a type
    // without a picture (0, or one the game does not know) hides it (logged).
    void setCardType(int type);

protected:
    YEHandCardNode() = default;
};
