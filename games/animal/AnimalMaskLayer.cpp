/*
 * Blocks input by adding a swallowing one-by-one touch listener tied to this layer's place in the
 * scene graph; the listener pointer doubles as the blocking flag.
 */
#include "games/animal/AnimalMaskLayer.h"

USING_NS_CC;

namespace Animal {

AnimalMaskLayer* AnimalMaskLayer::create()
{
    auto* layer = new AnimalMaskLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AnimalMaskLayer::onTouchBegan(Touch* /*touch*/, Event* /*event*/) { return true; }

void AnimalMaskLayer::block()
{
    if (_listener) {
        return;
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = CC_CALLBACK_2(AnimalMaskLayer::onTouchBegan, this);
    _listener->onTouchEnded = [this](Touch* touch, Event* /*event*/) {
        if (_onPress && touch) {
            _onPress(touch->getLocation());
        }
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
}

void AnimalMaskLayer::unblock()
{
    _eventDispatcher->removeEventListenersForTarget(this);
    // The dispatcher held the listener, so the pointer must be cleared with the removal; otherwise
    // the next block() would return early and install nothing.
    _listener = nullptr;
}

} // namespace Animal
