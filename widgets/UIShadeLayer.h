#pragma once
// An invisible touch blocker. It draws nothing and keeps a swallowing touch
// listener that claims every touch, which it does not register itself: the
// panel that owns it registers the listener for the shade while the panel is
// open and removes it when the panel closes:
//
//   dispatcher->addEventListenerWithSceneGraphPriority(shade->getTouchListener(), shade);
//   ...
//   dispatcher->removeEventListener(shade->getTouchListener());
#include "cocos2d.h"

class UIShadeLayer : public cocos2d::Layer {
public:
    static UIShadeLayer* create();
    bool init() override;

    cocos2d::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

protected:
    UIShadeLayer();
    ~UIShadeLayer() override;

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    cocos2d::EventListenerTouchOneByOne* _touchListener;
};
