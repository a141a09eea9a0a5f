#pragma once
// A fish going round a centre: at progress t it stands at centre + r x
// (sin a, cos a) with a = startAngle + totalAngle x t, so the angle grows
// clockwise from straight up, and with rotate it faces along its clockwise
// way (its rotation is the heading from the centre to it). The radius grows
// by rate per unit of progress when rate is above 0.
#include "2d/Node.h"
#include "actions/ActionInterval.h"
#include "math/Vec2.h"

class whirlpoolAction : public cocos2d::ActionInterval {
public:
    // turns may be fractional (half a turn sweeps a half circle); startAngle
    // is in radians.
    static whirlpoolAction* create(float duration, float turns, float radius, float startAngle, bool rotate, float rate,
        const cocos2d::Vec2& centre);
    bool initWithDuration(float duration, float turns, float radius, float startAngle, bool rotate, float rate,
        const cocos2d::Vec2& centre);

    whirlpoolAction* clone() const override;
    void update(float t) override;

    float getTotalAngle() const { return _totalAngle; }

protected:
    whirlpoolAction() = default;
    using cocos2d::ActionInterval::initWithDuration;

    float _rate = 0.0f;
    bool _rotate = true;
    cocos2d::Vec2 _centre;
    float _totalAngle = 0.0f;
    float _turns = 0.0f;
    float _radius = 0.0f;
    float _startAngle = 0.0f;
};
