/*
 * Sets up the shared deal layer with niuniu's card sound; create gives null when init fails.
 */
#include "games/nn/NNUIOutCardLayer.h"

#include <new>

NNUIOutCardLayer* NNUIOutCardLayer::create()
{
    auto* layer = new (std::nothrow) NNUIOutCardLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NNUIOutCardLayer::init() { return initDeal(kCardSound); }
