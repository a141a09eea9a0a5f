/*
 * Moves a progress timer's percentage in a straight line between two values over the duration of
 * the action. startWithTarget checks the target's type and logs a mismatch once; update then casts
 * again and silently does nothing on another kind of node, so a wrong target does not fill the log
 * on every frame.
 */
#include "actions/ActionProgressTimer.h"

#include "2d/ProgressTimer.h"

namespace cocos2d {

namespace {
ProgressTimer* progressTimerOf(Node* target, const char* action)
{
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer && target) {
        log("%s: the target is not a ProgressTimer", action);
    }
    return timer;
}
} // namespace

ProgressTo* ProgressTo::create(float duration, float percent)
{
    ProgressTo* ret = new (std::nothrow) ProgressTo();
    if (ret && ret->initWithDuration(duration, percent)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool ProgressTo::initWithDuration(float duration, float percent)
{
    _to = percent;
    return ActionInterval::initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(_duration, _to); }

// Gives null, because the start percentage is known only once the action runs; callers must check
// the result.
ProgressTo* ProgressTo::reverse() const
{
    log("ProgressTo: reverse is not defined");
    return nullptr;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ProgressTimer* timer = progressTimerOf(target, "ProgressTo");
    // Read at each start, so a repeated run begins from wherever the timer then stands.
    _from = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float time)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        // With _from 20 and _to 80, a time of 0.25 gives 20 + 60 * 0.25 = 35.
        timer->setPercentage(_from + (_to - _from) * time);
    }
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    ProgressFromTo* ret = new (std::nothrow) ProgressFromTo();
    if (ret && ret->initWithDuration(duration, fromPercentage, toPercentage)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage)
{
    _from = fromPercentage;
    _to = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(_duration, _from, _to); }

ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(_duration, _to, _from); }

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Called only for its log message; both ends were set at creation.
    progressTimerOf(target, "ProgressFromTo");
}

void ProgressFromTo::update(float time)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        timer->setPercentage(_from + (_to - _from) * time);
    }
}

} // namespace cocos2d
