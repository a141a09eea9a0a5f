#pragma once
// The sea behind the fish: one of six background layouts
// ("FISHBackGround1Node.csb" to "FISHBackGround6Node.csb"), replaced every
// change by the next one sliding in from the right behind its wave front
// ("Sprite_connect") for 5 s, with the wave sound.
#include <functional>

#include "2d/Layer.h"

class FISHBackGround : public cocos2d::Layer {
public:
    static FISHBackGround* create();
    bool init() override;

    // Starts the 5 s slide to the next background (6 is followed by 1).
    // Ignored while a slide runs.
    void change();
    // From change() until the slide has ended.
    bool isSliding() const { return _next != nullptr; }
    // Called when a slide has ended; empty is logged once and ignored.
    void setOnChanged(const std::function<void()>& onChanged) { _onChanged = onChanged; }
    // The background shown (1 to 6); during a slide, the one sliding in.
    int getIndex() const { return _index; }
    cocos2d::Node* getCurrent() const { return _current; }
    cocos2d::Node* getNext() const { return _next; }

    static constexpr float kSlideSeconds = 5.0f;

protected:
    FISHBackGround() = default;
    void onSlideEnd();

    std::function<void()> _onChanged;
    int _index = 1;
    cocos2d::Node* _current = nullptr;
    cocos2d::Node* _next = nullptr;
};
