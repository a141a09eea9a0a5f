#include "games/fish/RotateWithBZAction.h"

#include <new>

#include "games/fish/FISHHeading.h"

RotateWithBZAction* RotateWithBZAction::create(float duration, const cocos2d::ccBezierConfig& config)
{
    RotateWithBZAction* action = new (std::nothrow) RotateWithBZAction();
    if (action && action->initWithDuration(duration, config)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

RotateWithBZAction* RotateWithBZAction::clone() const { return RotateWithBZAction::create(_duration, _toConfig); }

void RotateWithBZAction::update(float t)
{
    if (!_target) {
        return;
    }
    cocos2d::Vec2 current = _target->getPosition();
    _startPosition += current - _previousPosition;
    cocos2d::Vec2 next = _startPosition + curveOffsetAt(t);
    // A step that does not move (the first one, a paused clock) has no
    // heading: the fish keeps the way it faces instead of snapping upward.
    if (next != current) {
        _target->setRotation(fishHeading(current, next) - 90.0f);
    }
    _target->setPosition(next);
    _previousPosition = next;
}
