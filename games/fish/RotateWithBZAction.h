#pragma once
// A fish following a cubic Bézier curve, turned along it: BezierTo's path
// (in the parent's coordinates, stacking like every move) with the rotation
// set every step to the heading of the last step's movement - 90, since the
// fish art faces right.
#include "2d/Node.h"
#include "actions/ActionInterval.h"

class RotateWithBZAction : public cocos2d::BezierTo {
public:
    static RotateWithBZAction* create(float duration, const cocos2d::ccBezierConfig& config);

    RotateWithBZAction* clone() const override;
    void update(float t) override;

protected:
    RotateWithBZAction() = default;
};
