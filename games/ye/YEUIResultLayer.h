#pragma once
// The result box of san gong ("YEResultLayer.csb"): user id, banker flag,
// hand type, bet and win of every player (no win-flag column); continue
// sends the ready request and hands the round back to the scene.
#include "games/shared/GrabTableResultLayer.h"

class YEUIResultLayer : public GrabTableResultLayer {
public:
    static constexpr const char* kLayoutFile = "YEResultLayer.csb";
    static constexpr const char* kClickSound = "Sound/yeyeye/ye_btn_click.mp3";
    static constexpr const char* kNullFlag = "Yeyeye/sangong_nullflag.png";

    static YEUIResultLayer* create();
    bool init() override;

protected:
    YEUIResultLayer() = default;
};
