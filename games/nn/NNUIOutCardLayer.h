#pragma once
// The deal at the seated niuniu table: card backs fly from the deck to the
// queued cards of the hands.
#include "games/shared/GrabTableDealLayer.h"

class NNUIOutCardLayer : public GrabTableDealLayer {
public:
    static constexpr const char* kCardSound = "Sound/niuniu/nn_outCard.mp3";

    static NNUIOutCardLayer* create();
    bool init() override;

protected:
    NNUIOutCardLayer() = default;
};
