#pragma once
// A butterfly that flutters between random points of a rectangle of the
// table, facing the way it flies, at 20 points a second, for as long as the
// table exists. Decoration only: it takes no touches.
#include "cocos2d.h"

namespace Animal {

class AnimalButterfly : public cocos2d::Node {
public:
    // The shortest flight; a target nearer than this is drawn again.
    static constexpr float MIN_FLIGHT = 90.0f;
    static constexpr float SPEED = 20.0f;

    static AnimalButterfly* create();

    // The rectangle it flies in (bounds in either order).
    void setBounds(float x1, float x2, float y1, float y2);
    cocos2d::Vec2 randomPoint() const;
    void flyOn();
    cocos2d::Sprite* getSprite() const { return _sprite; }

protected:
    AnimalButterfly() = default;
    bool init() override;
    void setupSprite();

private:
    float _x1 = 0.0f;
    float _x2 = 0.0f;
    float _y1 = 0.0f;
    float _y2 = 0.0f;
    cocos2d::Sprite* _sprite = nullptr;
};

} // namespace Animal
