#pragma once
// The busy overlay shown while a web request is pending: it blocks touches
// and keys (so Enter cannot send a request twice and Escape cannot open a
// box nobody can click) from the moment it enters the scene and shows itself only after 0.3 s, so
// a quick reply never flashes it. Then the screen dims, a spinner turns 90
// degrees every 0.15 s and three dots after "loading" appear one by one each
// second. Callers add it with kTag at kZOrder and remove it by that tag
// when the reply is in; other code finds it by kTag alone.
#include "cocos2d.h"
#include "ui/CocosGUI.h"

class UIWaiting : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "UIWaiting.csb";
    static constexpr int kTag = 8765;
    static constexpr int kZOrder = 60000;
    static constexpr float kShowDelay = 0.3f;

    static UIWaiting* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Whether the delay is over and the visuals are up.
    bool isShowing() const { return _showing; }

protected:
    UIWaiting();
    ~UIWaiting() override;

    void showStep();
    void updateDots(float dt);

    cocos2d::EventListenerTouchOneByOne* _touchListener;
    cocos2d::EventListenerKeyboard* _keyListener;
    cocos2d::Node* _root;
    cocos2d::Sprite* _spinner;
    cocos2d::ui::Layout* _panel;
    cocos2d::Node* _textNode;
    cocos2d::Sprite* _dots[3];
    float _elapsed;
    bool _showing;
};
