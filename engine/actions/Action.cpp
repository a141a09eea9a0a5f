/*
 * Gives actions a printable description and implements Speed, a wrapper that runs a retained inner
 * action faster or slower. Start, stop and completion are passed on to the inner action, while
 * step scales the time it sees. Creation fails with null when there is no inner action.
 */
#include "actions/Action.h"

#include <cstdio>

#include "actions/ActionInterval.h"

namespace cocos2d {

std::string Action::description() const
{
    char buf[64];
    snprintf(buf, sizeof(buf), "<Action | Tag = %d>", _tag);
    return buf;
}

Speed* Speed::create(ActionInterval* action, float speed)
{
    Speed* ret = new (std::nothrow) Speed();
    if (ret && ret->initWithAction(action, speed)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Speed::~Speed() { CC_SAFE_RELEASE(_innerAction); }

bool Speed::initWithAction(ActionInterval* action, float speed)
{
    if (!action) {
        log("Speed: the inner action is null");
        return false;
    }
    // Retaining first keeps the action alive if it is already the inner one.
    action->retain();
    CC_SAFE_RELEASE(_innerAction);
    _innerAction = action;
    _speed = speed;
    return true;
}

void Speed::setInnerAction(ActionInterval* action)
{
    // Null is ignored, so an inner action once set can be replaced but not cleared.
    if (action && action != _innerAction) {
        action->retain();
        CC_SAFE_RELEASE(_innerAction);
        _innerAction = action;
    }
}

// The inner action is cloned too, so the two wrappers do not share one running action.
Speed* Speed::clone() const { return _innerAction ? Speed::create(_innerAction->clone(), _speed) : nullptr; }

Speed* Speed::reverse() const
{
    ActionInterval* reversed = _innerAction ? _innerAction->reverse() : nullptr;
    return reversed ? Speed::create(reversed, _speed) : nullptr;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (_innerAction) {
        _innerAction->startWithTarget(target);
    }
}

void Speed::stop()
{
    if (_innerAction) {
        _innerAction->stop();
    }
    Action::stop();
}

void Speed::step(float dt)
{
    if (_innerAction) {
        // With a speed of 2, a step of 0.5 seconds advances the inner action by 1 second; a speed
        // of 0 holds it still.
        _innerAction->step(dt * _speed);
    }
}

bool Speed::isDone() const { return !_innerAction || _innerAction->isDone(); }

} // namespace cocos2d
