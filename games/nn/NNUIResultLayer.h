#pragma once
// The result box of seated niuniu ("NNResultLayer.csb"): user id, banker
// flag, hand type, win flag, bet and win of every player; continue sends the
// ready request and hands the round back to the scene.
#include "games/shared/GrabTableResultLayer.h"

class NNUIResultLayer : public GrabTableResultLayer {
public:
    static constexpr const char* kLayoutFile = "NNResultLayer.csb";
    static constexpr const char* kClickSound = "Sound/niuniu/nn_btn_click.mp3";
    static constexpr const char* kNullFlag = "Niuniu/niuniu_nullflag.png";

    static NNUIResultLayer* create();
    bool init() override;

protected:
    NNUIResultLayer() = default;
};
