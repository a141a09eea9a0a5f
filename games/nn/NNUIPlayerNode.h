#pragma once
// A seat of the seated niuniu table ("NNPlayerNode.csb"): name, address,
// tips, the countdown ring and the chip thrown at a bet.
#include "games/shared/GrabTablePlayerNode.h"

class NNUIPlayerNode : public GrabTablePlayerNode {
public:
    static constexpr const char* kLayoutFile = "NNPlayerNode.csb";
    static constexpr const char* kClockSound = "Sound/niuniu/nn_clock.mp3";

    static NNUIPlayerNode* create();
    bool init() override;

protected:
    NNUIPlayerNode() = default;
};
