#pragma once
// The deal of the hold'em table: card backs fly from the dealer's place to
// the seats' hole cards. The scene fills the flight targets for a deal and
// empties them at every table reset.
#include <vector>

#include "cocos2d.h"

class DZUIOutCardLayer : public cocos2d::Layer {
public:
    static constexpr const char* kDealSound = "Sound/dz_sh/dz_effect_send_card.mp3";
    static constexpr float kShowDelay = 0.12f;
    static constexpr float kFlightTime = 0.2f;
    static constexpr float kCardScale = 0.5f;

    static DZUIOutCardLayer* create();

    const cocos2d::Vec2& getOriginPosition() const { return _origin; }
    void setOriginPosition(float x, float y) { _origin.set(x, y); }
    // A back appears at the origin delay + 0.12 s from now (with the deal
    // sound) and flies to target (its lower-left corner lands there).
    void dealCard(const cocos2d::Vec2& target, float delay);
    void onCardShown(cocos2d::Node* card);

    // World positions of the deal's cards in deal order.
    std::vector<cocos2d::Vec2> targets;

protected:
    DZUIOutCardLayer() = default;

private:
    cocos2d::Vec2 _origin;
};
