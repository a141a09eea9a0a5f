#pragma once
// The deal at the san gong table: card backs fly from the deck to the queued
// cards of the hands.
#include "games/shared/GrabTableDealLayer.h"

class YEUIOutCardLayer : public GrabTableDealLayer {
public:
    static constexpr const char* kCardSound = "Sound/yeyeye/ye_outCard.mp3";

    static YEUIOutCardLayer* create();
    bool init() override;

protected:
    YEUIOutCardLayer() = default;
};
