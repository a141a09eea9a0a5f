#pragma once
// The help pages over the slot scene: a modal box (every touch outside its
// widgets is swallowed while it is up) whose pages turn by dragging and rest
// whole, with the page hint and the exit button inside it. The exit button
// closes it and the pages' textures go with it.
#include "cocos2d.h"

class ShuihuHelpLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "ShuihuHelpLayer.csb";

    static ShuihuHelpLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    ShuihuHelpLayer() = default;
    ~ShuihuHelpLayer() override;

    cocos2d::EventListenerTouchOneByOne* _touchListener = nullptr;
};
