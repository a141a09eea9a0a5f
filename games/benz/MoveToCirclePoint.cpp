/*
 * Extends MoveTo so that each update sets the node's rotation as well as its position. The
 * inherited start, delta and previous position drive the straight move, and the heading is then
 * taken from the new point to the centre.
 */
#include "games/benz/MoveToCirclePoint.h"

#include <cmath>
#include <new>

using namespace cocos2d;

namespace Benz {

MoveToCirclePoint* MoveToCirclePoint::create(float duration, const Vec2& target, const Vec2& centre, float angleOffset)
{
    auto* action = new (std::nothrow) MoveToCirclePoint();
    if (action && action->initWithDuration(duration, target, centre, angleOffset)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool MoveToCirclePoint::initWithDuration(float duration, const Vec2& target, const Vec2& centre, float angleOffset)
{
    // Checked before the base class stores anything, since a NaN or infinite point would spread
    // into every position computed from it.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        log("MoveToCirclePoint: a point that is not finite");
        return false;
    }
    if (!MoveTo::initWithDuration(duration, target)) {
        return false;
    }
    _centre = centre;
    _angleOffset = angleOffset;
    return true;
}

MoveToCirclePoint* MoveToCirclePoint::clone() const { return create(_duration, _endPosition, _centre, _angleOffset); }

void MoveToCirclePoint::update(float t)
{
    if (!_target) {
        return;
    }
    const Vec2 now = _target->getPosition();
    // Whatever moved the node since the last update shifts the start too, so that movement is
    // kept: a push of 5 upwards raises the rest of the path by 5.
    _startPosition += now - _previousPosition;
    const Vec2 next = _startPosition + _positionDelta * t;
    _target->setPosition(next);
    _target->setRotation(getHeading(next, _centre) + _angleOffset);
    _previousPosition = next;
}

float MoveToCirclePoint::getHeading(const Vec2& from, const Vec2& to)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dy == 0.0f) {
        return dx < 0.0f ? 270.0f : (dx > 0.0f ? 90.0f : 0.0f);
    }
    if (dx == 0.0f) {
        return dy > 0.0f ? 0.0f : 180.0f;
    }
    // With dx as the first argument the angle runs clockwise from up, as setRotation expects: (1,
    // 1) gives 45 and (-1, -1) gives -135.
    const float radians = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    return static_cast<float>(static_cast<double>(radians * 180.0f) / 3.1415926);
}

} // namespace Benz
