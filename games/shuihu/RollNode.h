#pragma once
// One reel cell: a 168 x 132 window in which two strip pictures scroll down
// until the cell's stop time, after which the cell settles on its icon. The
// cell in row 2, column 4 of the slot grid tells the end of the spin with the
// custom event "custom_event_slot_stop". The cell also plays the icon
// animations of the win display.
#include "cocos2d.h"

class RollNode : public cocos2d::Node {
public:
    static constexpr float kWidth = 168.0f;
    static constexpr float kHeight = 132.0f;
    static constexpr float kUpdateInterval = 0.1f;

    static RollNode* create();
    bool init() override;
    ~RollNode() override;

    // Starts scrolling towards the icon: elapsed time 0, update every 0.1 s.
    void start(int icon);
    // The strip the reel blurs from; reels that start on different strips
    // look different from the first spin on.
    void setStrip(int index);
    void update(float dt) override;
    void stop();

    void playAct();
    void playType();
    void playTypeThenAct();
    void resetIcon();
    void showBright();
    void showGray();

    int stripIndex = 0;
    int icon = 0;
    int row = 0;
    int column = 0;
    float stopTime = 0;
    float elapsed = 0;

    cocos2d::Sprite* getSpriteA() const { return _a; }
    cocos2d::Sprite* getSpriteB() const { return _b; }
    cocos2d::Sprite* frontSprite() const;
    bool isRolling() const { return _rolling; }

protected:
    RollNode() = default;
    void scroll(float dt);
    void sendStopEvent();
    void frontAtRest();

    cocos2d::Sprite* _a = nullptr;
    cocos2d::Sprite* _b = nullptr;
    bool _rolling = false;
};
