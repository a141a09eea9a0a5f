#pragma once
// A move along the straight chord to a point while the node turns with the
// bearing from itself to a centre (plus an offset): the car driving a bend of
// the track. The position moves as MoveTo's does (moves stacked on the same
// node add up); only the rotation is its own.
#include "cocos2d.h"

namespace Benz {

class MoveToCirclePoint : public cocos2d::MoveTo {
public:
    // Null when the duration or the target cannot be used.
    static MoveToCirclePoint* create(
        float duration, const cocos2d::Vec2& target, const cocos2d::Vec2& centre, float angleOffset);
    bool initWithDuration(float duration, const cocos2d::Vec2& target, const cocos2d::Vec2& centre, float angleOffset);

    ~MoveToCirclePoint() override = default;
    MoveToCirclePoint* clone() const override;
    void update(float t) override;

    // Degrees clockwise from straight up of the way from one point to
    // another: 0, 90, 180 and 270 on the axes (0 when the points coincide),
    // else atan2(dx, dy) in degrees, between -180 and 180.
    static float getHeading(const cocos2d::Vec2& from, const cocos2d::Vec2& to);

    const cocos2d::Vec2& getCentre() const { return _centre; }
    float getAngleOffset() const { return _angleOffset; }

protected:
    MoveToCirclePoint() = default;
    using cocos2d::MoveTo::initWithDuration;

private:
    cocos2d::Vec2 _centre;
    float _angleOffset = 0.0f;
};

} // namespace Benz
