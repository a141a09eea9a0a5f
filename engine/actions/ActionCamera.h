#pragma once
// The orbit-camera turn, as card flips use it. The scene is drawn flat, so the
// turn about the vertical axis is shown as a horizontal squash: the target's
// width follows |cos(angle)|, which is what a card seen edge-on looks like.
// A tilt (angle X) squashes the height the same way. The radius only moves the
// eye along the line of sight and does not change the flat picture.
#include "actions/ActionInterval.h"

namespace cocos2d {

class OrbitCamera : public ActionInterval {
public:
    // Angles in degrees.
    static OrbitCamera* create(
        float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(
        float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX);

    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    OrbitCamera() = default;
    using ActionInterval::initWithDuration;

    float _radius = 0.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
    float _baseScaleX = 1.0f;
    float _baseScaleY = 1.0f;
};

} // namespace cocos2d
