/*
 * Gives the shared deal animation san gong's card sound; create returns null if the base cannot
 * set itself up.
 */
#include "games/ye/YEUIOutCardLayer.h"

#include <new>

YEUIOutCardLayer* YEUIOutCardLayer::create()
{
    auto* node = new (std::nothrow) YEUIOutCardLayer();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool YEUIOutCardLayer::init() { return initDeal(kCardSound); }
