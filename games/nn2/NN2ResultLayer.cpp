/*
 * Supplies the shared result box with this game's layout file, dim opacity and resting drop below
 * the centre.
 */
#include "games/nn2/NN2ResultLayer.h"

NN2ResultLayer* NN2ResultLayer::create()
{
    auto* layer = new (std::nothrow) NN2ResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NN2ResultLayer::init() { return BankerResultLayer::init(kLayoutFile, kDimOpacity); }

float NN2ResultLayer::restingDrop() const { return kRestingDrop; }
