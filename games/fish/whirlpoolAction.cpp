/*
 * Places a node on a circle, or on a widening spiral, by working out its position afresh from the
 * progress t, so no error builds up from step to step. initWithDuration stores the parameters,
 * update reads them on each step, and clone passes the same ones to a new action.
 */
#include "games/fish/whirlpoolAction.h"

#include <cmath>
#include <new>

#include "games/fish/FISHHeading.h"

whirlpoolAction* whirlpoolAction::create(
    float duration, float turns, float radius, float startAngle, bool rotate, float rate, const cocos2d::Vec2& centre)
{
    whirlpoolAction* action = new (std::nothrow) whirlpoolAction();
    if (action && action->initWithDuration(duration, turns, radius, startAngle, rotate, rate, centre)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool whirlpoolAction::initWithDuration(
    float duration, float turns, float radius, float startAngle, bool rotate, float rate, const cocos2d::Vec2& centre)
{
    _turns = turns;
    // Turns become radians, the unit of startAngle: half a turn is 180 degrees, about 3.14.
    _totalAngle = turns * 360.0f * FISH_PI / 180.0f;
    _radius = radius;
    _startAngle = startAngle;
    _rotate = rotate;
    _rate = rate;
    _centre = centre;
    return ActionInterval::initWithDuration(duration);
}

whirlpoolAction* whirlpoolAction::clone() const
{
    return whirlpoolAction::create(_duration, _turns, _radius, _startAngle, _rotate, _rate, _centre);
}

void whirlpoolAction::update(float t)
{
    if (!_target) {
        return;
    }
    // t is progress, not seconds: radius 100 with rate 50 ends at 150 whatever the duration.
    float r = _rate > 0.0f ? _radius + _rate * t : _radius;
    float angle = _startAngle + _totalAngle * t;
    cocos2d::Vec2 position(_centre.x + r * std::sin(angle), _centre.y + r * std::cos(angle));
    _target->setPosition(position);
    if (_rotate) {
        _target->setRotation(fishHeading(_centre, position));
    }
}
