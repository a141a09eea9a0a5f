/*
 * Creates a touch listener that claims and swallows each touch, and keeps its own reference to it
 * from init to destruction, so an owner can register and remove it repeatedly.
 */
#include "widgets/UIShadeLayer.h"

USING_NS_CC;

UIShadeLayer* UIShadeLayer::create()
{
    auto* ret = new (std::nothrow) UIShadeLayer();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

UIShadeLayer::UIShadeLayer() : _touchListener(nullptr) {}

UIShadeLayer::~UIShadeLayer()
{
    if (_touchListener) {
        // The owner may still have it registered; this node is going away.
        _eventDispatcher->removeEventListener(_touchListener);
    }
    CC_SAFE_RELEASE(_touchListener);
}

bool UIShadeLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = CC_CALLBACK_2(UIShadeLayer::onTouchBegan, this);
    // create returns an autoreleased listener, which could be freed before an owner registers it.
    // The destructor's release balances this.
    _touchListener->retain();
    return true;
}

bool UIShadeLayer::onTouchBegan(Touch*, Event*) { return true; }
