/*
 * Shows a turn about one or two axes by changing only the target's scale. startWithTarget must run
 * before update, since it records the base scales; update then multiplies them by |cos| of the
 * current angles. The radius values are just stored and passed on by clone and reverse.
 */
#include "actions/ActionCamera.h"

#include <cmath>

#include "2d/Node.h"

namespace cocos2d {

OrbitCamera* OrbitCamera::create(
    float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
{
    OrbitCamera* ret = new (std::nothrow) OrbitCamera();
    if (ret && ret->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool OrbitCamera::initWithDuration(
    float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
{
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    return ActionInterval::initWithDuration(t);
}

OrbitCamera* OrbitCamera::clone() const
{
    return OrbitCamera::create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const
{
    // Starts where this turn ends and goes back: angle Z 0 with delta 90 becomes 90 with delta
    // -90.
    return OrbitCamera::create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
        _angleX + _deltaAngleX, -_deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The full width is the one the target has now. A target left edge-on by
    // an earlier turn (width 0) takes its height's scale as its full width.
    _baseScaleX = target->getScaleX();
    if (std::fabs(_baseScaleX) < 1e-6f) {
        _baseScaleX = std::fabs(target->getScaleY());
    }
    _baseScaleY = target->getScaleY();
}

void OrbitCamera::update(float t)
{
    if (!_target) {
        return;
    }
    float z = CC_DEGREES_TO_RADIANS(_angleZ + _deltaAngleZ * t);
    // With _angleZ 0 and _deltaAngleZ 180, t = 0.5 gives 90 degrees and a width near 0; t = 1
    // gives the full width again.
    float sx = _baseScaleX * std::fabs(std::cos(z));
    float sy = _baseScaleY;
    // Without any tilt the height keeps its base scale and no cosine is taken.
    if (_angleX != 0.0f || _deltaAngleX != 0.0f) {
        float x = CC_DEGREES_TO_RADIANS(_angleX + _deltaAngleX * t);
        sy = _baseScaleY * std::fabs(std::cos(x));
    }
    _target->setScale(sx, sy);
}

} // namespace cocos2d
