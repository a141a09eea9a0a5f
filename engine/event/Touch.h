#pragma once
#include "base/Ref.h"
#include "math/Vec2.h"

namespace cocos2d {

// One touch (or left mouse press) in design coordinates, origin bottom left.
class Touch : public Ref {
public:
    Touch() = default;

    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _prevPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _prevPoint; }
    // The same points in window coordinates (origin top left); equal to the
    // design points flipped, as the engine has no separate view scale here.
    Vec2 getLocationInView() const { return _pointInView; }
    Vec2 getPreviousLocationInView() const { return _prevPointInView; }
    Vec2 getStartLocationInView() const { return _startPointInView; }
    int getID() const { return _id; }

    void setTouchInfo(int id, const Vec2& point, const Vec2& pointInView)
    {
        _id = id;
        _prevPoint = _point;
        _prevPointInView = _pointInView;
        _point = point;
        _pointInView = pointInView;
        if (!_startPointCaptured) {
            _startPoint = _point;
            _startPointInView = _pointInView;
            _prevPoint = _point;
            _prevPointInView = _pointInView;
            _startPointCaptured = true;
        }
    }

private:
    int _id = 0;
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
    Vec2 _startPointInView;
    Vec2 _pointInView;
    Vec2 _prevPointInView;
};

} // namespace cocos2d
