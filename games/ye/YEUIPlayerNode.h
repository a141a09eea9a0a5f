#pragma once
// A seat of the san gong table ("YEPlayerNode.csb"): name, address, tips,
// the countdown ring and the chip thrown at a bet.
#include "games/shared/GrabTablePlayerNode.h"

class YEUIPlayerNode : public GrabTablePlayerNode {
public:
    static constexpr const char* kLayoutFile = "YEPlayerNode.csb";
    static constexpr const char* kClockSound = "Sound/yeyeye/ye_clock.mp3";

    static YEUIPlayerNode* create();
    bool init() override;

protected:
    YEUIPlayerNode() = default;
};
