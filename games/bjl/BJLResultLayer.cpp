/*
 * Builds the baccarat result popup by handing its layout file and shade opacity to the shared
 * banker result layer.
 */
#include "games/bjl/BJLResultLayer.h"

BJLResultLayer* BJLResultLayer::create()
{
    auto* layer = new (std::nothrow) BJLResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BJLResultLayer::init() { return BankerResultLayer::init(kLayoutFile, kShadeOpacity); }
