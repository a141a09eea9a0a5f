#pragma once
// A seat's five cards at the seated niuniu table ("NNHandCardNode.csb"),
// cards tagged 101 to 105; its "Sprite_result" is the layout's own picture,
// shown for a hand without niu. Starts with everything hidden.
#include "games/shared/GrabTableHandNode.h"

class NNHandCardNode : public GrabTableHandNode {
public:
    static constexpr const char* kLayoutFile = "NNHandCardNode.csb";

    static NNHandCardNode* create();
    bool init() override;

protected:
    NNHandCardNode() = default;
};
