/*
 * Turns elapsed seconds into progress and applies it to nodes. ActionInterval::step adds up the
 * time and calls update with a progress that reaches 1 at the end; subclasses map that progress to
 * a node property or to child actions. startWithTarget has to come first, since it records start
 * values and resets counters, and stop comes last and clears _target. Sequence, Spawn, Repeat and
 * TargetedAction drive their children through update, while RepeatForever steps its child so it
 * can carry spare time over. A changed _target after a child call means a callback stopped the
 * container, so the loops check it and leave.
 */
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"

namespace cocos2d {

namespace {

// The tolerance for comparing summed frame times with durations, so rounding does not hold an
// action back for one more frame.
const double kEps = ActionInterval::kTimeEpsilon;

// Last step of the create functions: a good object is autoreleased, and one whose init failed is
// deleted here and reported as null.
template <class T>
T* finishCreate(T* action, bool ok)
{
    if (action && ok) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

} // namespace

// --- ActionInterval ---

bool ActionInterval::initWithDuration(float duration)
{
    // A negative or not-a-number duration would never finish cleanly.
    if (!(duration >= 0.0f)) {
        log("ActionInterval: duration %g taken as 0", static_cast<double>(duration));
        duration = 0.0f;
    }
    _duration = duration;
    _elapsed = 0.0;
    _stepped = false;
    return true;
}

// The _stepped test keeps a zero-length action from counting as done before its first step, which
// is when its update(1) runs.
bool ActionInterval::isDone() const { return _stepped && _elapsed + kEps >= static_cast<double>(_duration); }

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _stepped = false;
}

void ActionInterval::step(float dt)
{
    // Zero, negative and not-a-number dt add no time, but the step still counts and update still
    // runs.
    if (dt > 0.0f) {
        _elapsed += dt;
    }
    _stepped = true;
    float t;
    // Progress is set to exactly 1 at or past the end, so the last update made by step neither
    // falls short nor overshoots. A duration of 0 also lands here, which avoids the division
    // below. With duration 2 and 0.5 s elapsed, t is 0.25.
    if (_duration <= 0.0f || _elapsed + kEps >= static_cast<double>(_duration)) {
        t = 1.0f;
    } else {
        t = static_cast<float>(_elapsed / static_cast<double>(_duration));
    }
    update(t);
}

// --- Sequence ---

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& arrayOfActions)
{
    std::vector<FiniteTimeAction*> list(arrayOfActions.begin(), arrayOfActions.end());
    return createWithList(list);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    Sequence* ret = new (std::nothrow) Sequence();
    return finishCreate(ret, ret && ret->initWithTwoActions(one, two));
}

// Null entries are dropped by initWithActions; an empty list still gives a valid sequence of
// length 0.
Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    Sequence* ret = new (std::nothrow) Sequence();
    return finishCreate(ret, ret && ret->initWithActions(actions));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    if (!one || !two) {
        log("Sequence: createWithTwoActions needs two actions");
        return false;
    }
    return initWithActions({one, two});
}

// Builds _ends as the running total of the durations: children of 1, 0 and 2 seconds give ends 1,
// 1 and 3, so child i runs from _ends[i - 1] to _ends[i]. The ends are fixed here, and a child's
// duration changed afterwards is not picked up.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    _actions.clear();
    _ends.clear();
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            continue;
        }
        _actions.pushBack(action);
        // Negative durations count as 0 so that the ends never decrease, which update relies on.
        total += std::max(0.0f, action->getDuration());
        _ends.push_back(total);
    }
    _states.assign(_actions.size(), ChildState::IDLE);
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

// All or nothing: one child whose clone() is null makes the whole result null, rather than a
// shorter sequence.
Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* copy = action->clone();
        if (!copy) {
            log("Sequence: an action of the sequence cannot be cloned");
            return nullptr;
        }
        list.push_back(copy);
    }
    return createWithList(list);
}

// Plays the children's reverses in the opposite order: A, B, C becomes reversed C, B, A. One child
// without a reverse, such as a MoveTo, makes the whole result null.
Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> list;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* reversed = (*it)->reverse();
        if (!reversed) {
            log("Sequence: an action of the sequence cannot be reversed");
            return nullptr;
        }
        list.push_back(reversed);
    }
    return createWithList(list);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Children are not started here; update starts each one when time reaches it, so it reads the
    // node's state as its predecessor left it.
    _states.assign(_actions.size(), ChildState::IDLE);
}

void Sequence::stop()
{
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i] == ChildState::RUNNING) {
            _actions.at(static_cast<ptrdiff_t>(i))->stop();
        }
        _states[i] = ChildState::IDLE;
    }
    ActionInterval::stop();
}

// Children before the current one are finished (update(1), then stop) as time
// passes their end; the current one gets its own progress. The last child is
// stopped with the sequence, so an eased sequence may push it past its end.
void Sequence::update(float t)
{
    // Remembered so that the loop can tell when a child's callback stops this sequence or moves it
    // to another node.
    Node* target = _target;
    if (!target || _actions.empty()) {
        return;
    }
    const size_t n = _actions.size();
    // Progress becomes seconds again: with ends 1, 1 and 3, t = 0.5 gives time 1.5, so the first
    // two children are finished and the third gets (1.5 - 1) / 2 = 0.25.
    const double time = static_cast<double>(t) * static_cast<double>(_duration);
    for (size_t i = 0; i < n; ++i) {
        // A callback of an earlier child may have stopped this sequence.
        if (_target != target) {
            return;
        }
        FiniteTimeAction* action = _actions.at(static_cast<ptrdiff_t>(i));
        const double start = i == 0 ? 0.0 : _ends[i - 1];
        const double end = _ends[i];
        const double length = end - start;
        const bool last = i + 1 == n;
        const bool passed = time + kEps >= end;

        if (passed && !last) {
            if (_states[i] != ChildState::FINISHED) {
                // A child skipped over by a long frame is still started, so it sees the node and
                // leaves its end state before the next child starts.
                if (_states[i] == ChildState::IDLE) {
                    action->startWithTarget(target);
                }
                // Marked before the update: if its callback stops this sequence, stop() skips this
                // child and resets the states, and a mark made later would overwrite that reset.
                _states[i] = ChildState::FINISHED;
                action->update(1.0f);
                action->stop();
            }
            continue;
        }

        if (last && length <= 0.0) {
            // An instant last child runs once, when the sequence reaches its end.
            if (passed && _states[i] != ChildState::FINISHED) {
                action->startWithTarget(target);
                _states[i] = ChildState::FINISHED;
                action->update(1.0f);
                action->stop();
            }
        } else {
            if (_states[i] != ChildState::RUNNING) {
                action->startWithTarget(target);
                _states[i] = ChildState::RUNNING;
            }
            float local = static_cast<float>((time - start) / length);
            // Snaps to exactly 1 at the end, since the float division could give a value just
            // below it; real overshoot lies further off and passes through.
            if (std::fabs(time - end) <= kEps) {
                local = 1.0f;
            }
            action->update(local);
        }

        // Time ran backwards (an easing curve dipping below zero): the
        // children after the current one go back to waiting.
        for (size_t j = i + 1; j < n; ++j) {
            if (_states[j] == ChildState::RUNNING) {
                _actions.at(static_cast<ptrdiff_t>(j))->stop();
            }
            _states[j] = ChildState::IDLE;
        }
        return;
    }
}

// --- Spawn ---

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& arrayOfActions)
{
    std::vector<FiniteTimeAction*> list(arrayOfActions.begin(), arrayOfActions.end());
    return createWithList(list);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    Spawn* ret = new (std::nothrow) Spawn();
    return finishCreate(ret, ret && ret->initWithTwoActions(one, two));
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    Spawn* ret = new (std::nothrow) Spawn();
    return finishCreate(ret, ret && ret->initWithActions(actions));
}

bool Spawn::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    if (!one || !two) {
        log("Spawn: createWithTwoActions needs two actions");
        return false;
    }
    return initWithActions({one, two});
}

// A spawn lasts as long as its longest child. Null entries are skipped, and an empty spawn has
// length 0.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    _actions.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            continue;
        }
        _actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    _finished.assign(_actions.size(), false);
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* copy = action->clone();
        if (!copy) {
            log("Spawn: an action of the spawn cannot be cloned");
            return nullptr;
        }
        list.push_back(copy);
    }
    return createWithList(list);
}

Spawn* Spawn::reverse() const
{
    // Reversed children all end together, so the shorter ones wait first.
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* reversed = action->reverse();
        if (!reversed) {
            log("Spawn: an action of the spawn cannot be reversed");
            return nullptr;
        }
        // In a 3 s spawn, a 1 s child ran during the first second. Its reverse gets a wait of 2 s,
        // so it runs during the last second.
        float wait = _duration - action->getDuration();
        if (wait > 0.0f) {
            reversed = Sequence::create(DelayTime::create(wait), reversed, nullptr);
        }
        list.push_back(reversed);
    }
    return createWithList(list);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // Unlike in a sequence, all children start together, so each reads its start values before the
    // first update changes the node.
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (size_t i = 0; i < _finished.size(); ++i) {
        // The flag guards against a second stop for children that update has already ended. It is
        // set before the call so that a nested stop() skips this child.
        if (!_finished[i]) {
            _finished[i] = true;
            _actions.at(static_cast<ptrdiff_t>(i))->stop();
        }
    }
    ActionInterval::stop();
}

// Children as long as the spawn get its progress unchanged (eases may
// overshoot); shorter ones finish and stop when their own time is up.
void Spawn::update(float t)
{
    Node* target = _target;
    if (!target) {
        return;
    }
    const double time = static_cast<double>(t) * static_cast<double>(_duration);
    for (size_t i = 0; i < _finished.size(); ++i) {
        if (_target != target) {
            return;
        }
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction* action = _actions.at(static_cast<ptrdiff_t>(i));
        const double length = action->getDuration();
        // Not marked finished here: a full-length child keeps getting updates until stop(), even
        // after t reaches 1.
        if (length >= static_cast<double>(_duration) && length > 0.0) {
            action->update(t);
        } else if (length <= 0.0 || time + kEps >= length) {
            // Set first, so that a callback stopping the spawn does not stop this child again
            // through stop().
            _finished[i] = true;
            action->update(1.0f);
            action->stop();
        } else {
            // Rescaled to the child's own length: at t = 0.25 of a 2 s spawn, 0.5 s has passed and
            // a 1 s child gets 0.5.
            action->update(static_cast<float>(time / length));
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    Repeat* ret = new (std::nothrow) Repeat();
    return finishCreate(ret, ret && ret->initWithAction(action, times));
}

Repeat::~Repeat() { CC_SAFE_RELEASE(_innerAction); }

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        log("Repeat: the inner action is null");
        return false;
    }
    setInnerAction(action);
    _times = times;
    _total = 0;
    // All runs together: a 2 s action repeated 3 times lasts 6 s. With times 0 the duration is 0
    // and nothing runs.
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

// Null is ignored and the old action stays. The duration is not recalculated here; initWithAction
// does that after the call.
void Repeat::setInnerAction(FiniteTimeAction* action)
{
    if (action && action != _innerAction) {
        action->retain();
        CC_SAFE_RELEASE(_innerAction);
        _innerAction = action;
    }
}

Repeat* Repeat::clone() const
{
    FiniteTimeAction* copy = _innerAction ? _innerAction->clone() : nullptr;
    return copy ? Repeat::create(copy, _times) : nullptr;
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reversed = _innerAction ? _innerAction->reverse() : nullptr;
    return reversed ? Repeat::create(reversed, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _total = 0;
    _innerRunning = false;
    // With no runs the inner action is never started, and _innerRunning stays false so that stop()
    // leaves it alone.
    if (_times > 0) {
        _innerAction->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop()
{
    if (_innerRunning) {
        _innerRunning = false;
        _innerAction->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    Node* target = _target;
    if (!target || _times == 0) {
        return;
    }
    const double length = _innerAction->getDuration();
    if (length <= 0.0) {
        // An instant action has nothing to spread over time: all its runs happen at once.
        while (_total < _times && _target == target) {
            // The first run was started by startWithTarget; later ones are started here.
            if (!_innerRunning) {
                _innerAction->startWithTarget(target);
                _innerRunning = true;
            }
            _innerAction->update(1.0f);
            _innerAction->stop();
            _innerRunning = false;
            ++_total;
        }
        return;
    }
    // For 3 runs of 2 s, t = 0.5 gives time 3: one run is finished, _total becomes 1 and the
    // second run gets (3 - 2) / 2 = 0.5.
    const double time = static_cast<double>(t) * static_cast<double>(_duration);
    // Finish every run whose end has passed, except the last, which stops with the repeat.
    while (_total + 1 < _times && time + kEps >= length * (_total + 1)) {
        _innerAction->update(1.0f);
        _innerAction->stop();
        ++_total;
        if (_target != target) {
            // The inner action has just been stopped and is not started again, so a later stop()
            // must not stop it twice.
            _innerRunning = false;
            return;
        }
        // The next run starts from where the last one left the node, so a repeated MoveBy keeps
        // moving on.
        _innerAction->startWithTarget(target);
    }
    if (_total >= _times) {
        return;
    }
    const double runStart = length * _total;
    float local = static_cast<float>((time - runStart) / length);
    if (std::fabs(time - (runStart + length)) <= kEps) {
        local = 1.0f;
    }
    _innerAction->update(local);
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    RepeatForever* ret = new (std::nothrow) RepeatForever();
    return finishCreate(ret, ret && ret->initWithAction(action));
}

RepeatForever::~RepeatForever() { CC_SAFE_RELEASE(_innerAction); }

bool RepeatForever::initWithAction(ActionInterval* action)
{
    if (!action) {
        log("RepeatForever: the inner action is null");
        return false;
    }
    setInnerAction(action);
    // The duration is that of one run. This action's own _elapsed is not advanced by step, which
    // leaves timing to the inner action.
    return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::setInnerAction(ActionInterval* action)
{
    if (action && action != _innerAction) {
        action->retain();
        CC_SAFE_RELEASE(_innerAction);
        _innerAction = action;
    }
}

RepeatForever* RepeatForever::clone() const
{
    ActionInterval* copy = _innerAction ? _innerAction->clone() : nullptr;
    return copy ? RepeatForever::create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* reversed = _innerAction ? _innerAction->reverse() : nullptr;
    return reversed ? RepeatForever::create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void RepeatForever::stop()
{
    _innerAction->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    Node* target = _target;
    if (!target) {
        return;
    }
    _stepped = true;
    _innerAction->step(dt);
    // Carry the time past the end of a run into the next run. A very long
    // frame may finish several runs; an instant inner action runs once a frame.
    for (int guard = 0; guard < 1000 && _target == target && _innerAction->isDone(); ++guard) {
        // Read before stop and restart, since startWithTarget resets the elapsed time. A 1 s
        // action that has reached 2.5 s gives 1.5: the next run takes all of it, finishes again
        // with 0.5 left, and the run after that starts with 0.5.
        double overflow = static_cast<double>(_innerAction->getElapsed()) - _innerAction->getDuration();
        _innerAction->stop();
        if (_target != target) {
            return;
        }
        _innerAction->startWithTarget(target);
        // An instant action would be done again at once, so it is only restarted here and runs in
        // the next frame's step.
        if (_innerAction->getDuration() <= 0.0f) {
            break;
        }
        _innerAction->step(static_cast<float>(std::max(0.0, overflow)));
        if (overflow <= kEps) {
            break;
        }
    }
}

// --- DelayTime ---

DelayTime* DelayTime::create(float d)
{
    DelayTime* ret = new (std::nothrow) DelayTime();
    return finishCreate(ret, ret && ret->initWithDuration(d));
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition)
{
    MoveBy* ret = new (std::nothrow) MoveBy();
    return finishCreate(ret, ret && ret->initWithDuration(duration, deltaPosition));
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition)
{
    _positionDelta = deltaPosition;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _positionDelta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_positionDelta); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!_target) {
        return;
    }
    Vec2 current = _target->getPosition();
    // Anything else that moved the node since the last update shifts the start by the same amount,
    // so several moves add up. A move by 100 from x = 0 sets x to 50 at t = 0.5; if the node is
    // then pushed to 60, the start becomes 10 and t = 0.6 gives 70.
    _startPosition += current - _previousPosition;
    Vec2 newPos = _startPosition + _positionDelta * t;
    _target->setPosition(newPos);
    // Must hold what this action set, or its own movement would be counted as an outside push next
    // time.
    _previousPosition = newPos;
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    MoveTo* ret = new (std::nothrow) MoveTo();
    return finishCreate(ret, ret && ret->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    _endPosition = position;
    return ActionInterval::initWithDuration(duration);
}

// Uses the fixed end, not _positionDelta, which depends on where the last start happened.
MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _endPosition); }

MoveTo* MoveTo::reverse() const
{
    // An absolute move knows its start only once it runs, so there is nothing to go back to. The
    // null makes an enclosing Sequence or Spawn fail to reverse too.
    log("MoveTo: reverse is not defined");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The offset is worked out at each start, then MoveBy::update does the moving. Starting at x =
    // 30 with an end of 100 gives 70.
    _positionDelta = _endPosition - target->getPosition();
}

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps)
{
    JumpBy* ret = new (std::nothrow) JumpBy();
    return finishCreate(ret, ret && ret->initWithDuration(duration, position, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    if (jumps < 0) {
        log("JumpBy: %d jumps taken as 0", jumps);
        jumps = 0;
    }
    _delta = position;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _previousPos = _startPosition = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!_target) {
        return;
    }
    // The position inside the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first
    // hop; t = 1 gives 0, so the node lands on the plain offset. With 0 jumps it stays 0 and the
    // path is a straight line.
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // 4 * frac * (1 - frac) is a parabola that is 0 at both ends of a hop and 1 in the middle, so
    // _height is the peak above the straight path.
    float y = _height * 4.0f * frac * (1.0f - frac) + _delta.y * t;
    float x = _delta.x * t;
    Vec2 current = _target->getPosition();
    _startPosition += current - _previousPos;
    Vec2 newPos = _startPosition + Vec2(x, y);
    _target->setPosition(newPos);
    _previousPos = newPos;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    JumpTo* ret = new (std::nothrow) JumpTo();
    return finishCreate(ret, ret && ret->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    _endPosition = position;
    return JumpBy::initWithDuration(duration, position, height, jumps);
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _endPosition, _height, _jumps); }

JumpTo* JumpTo::reverse() const
{
    log("JumpTo: reverse is not defined");
    return nullptr;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Replaces the absolute position that initWithDuration left in _delta with the offset from the
    // actual start.
    _delta = _endPosition - _startPosition;
}

// --- BezierBy / BezierTo ---

float bezierat(float a, float b, float c, float d, float t)
{
    // A cubic Bezier curve on one axis, from a to d with b and c as control values. At t = 0.5 the
    // weights are 0.125, 0.375, 0.375 and 0.125, so 0, 0, 10, 10 gives 5. The exponents are whole
    // numbers, so pow stays defined when an ease passes t above 1.
    return std::pow(1.0f - t, 3.0f) * a + 3.0f * t * std::pow(1.0f - t, 2.0f) * b
        + 3.0f * std::pow(t, 2.0f) * (1.0f - t) * c + std::pow(t, 3.0f) * d;
}

BezierBy* BezierBy::create(float t, const ccBezierConfig& c)
{
    BezierBy* ret = new (std::nothrow) BezierBy();
    return finishCreate(ret, ret && ret->initWithDuration(t, c));
}

bool BezierBy::initWithDuration(float t, const ccBezierConfig& c)
{
    _config = c;
    return ActionInterval::initWithDuration(t);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

BezierBy* BezierBy::reverse() const
{
    ccBezierConfig r;
    r.endPosition = -_config.endPosition;
    // The path is walked from its end, so the control points swap places and are measured from the
    // old end. On one axis, controls 20 and 90 with end 100 become -10 and -80 with end -100.
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return BezierBy::create(_duration, r);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
}

Vec2 BezierBy::curveOffsetAt(float t) const
{
    float x = bezierat(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t);
    float y = bezierat(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t);
    return Vec2(x, y);
}

void BezierBy::update(float t)
{
    if (!_target) {
        return;
    }
    Vec2 current = _target->getPosition();
    _startPosition += current - _previousPosition;
    Vec2 newPos = _startPosition + curveOffsetAt(t);
    _target->setPosition(newPos);
    _previousPosition = newPos;
}

BezierTo* BezierTo::create(float t, const ccBezierConfig& c)
{
    BezierTo* ret = new (std::nothrow) BezierTo();
    return finishCreate(ret, ret && ret->initWithDuration(t, c));
}

bool BezierTo::initWithDuration(float t, const ccBezierConfig& c)
{
    // Keeps the absolute points, because startWithTarget overwrites _config with offsets; clone()
    // also reads this copy.
    _toConfig = c;
    return BezierBy::initWithDuration(t, c);
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _toConfig); }

BezierTo* BezierTo::reverse() const
{
    log("BezierTo: reverse is not defined");
    return nullptr;
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // Needs _startPosition, so the base start has to run before.
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _startPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _startPosition;
    _config.endPosition = _toConfig.endPosition - _startPosition;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float dstAngle) { return create(duration, dstAngle, dstAngle); }

RotateTo* RotateTo::create(float duration, float dstAngleX, float dstAngleY)
{
    RotateTo* ret = new (std::nothrow) RotateTo();
    return finishCreate(ret, ret && ret->initWithDuration(duration, dstAngleX, dstAngleY));
}

bool RotateTo::initWithDuration(float duration, float dstAngleX, float dstAngleY)
{
    _dstAngleX = dstAngleX;
    _dstAngleY = dstAngleY;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _dstAngleX, _dstAngleY); }

RotateTo* RotateTo::reverse() const
{
    log("RotateTo: reverse is not defined");
    return nullptr;
}

void RotateTo::calculateAngles(float& startAngle, float& diffAngle, float dstAngle)
{
    // Bring the start into one turn, then go the short way round.
    startAngle = startAngle > 0.0f ? std::fmod(startAngle, 360.0f) : std::fmod(startAngle, -360.0f);
    // Each correction is one full turn. Start 350 and target 10 differ by -340, which becomes 20,
    // so the node turns forward through 360.
    diffAngle = dstAngle - startAngle;
    if (diffAngle > 180.0f) {
        diffAngle -= 360.0f;
    }
    if (diffAngle < -180.0f) {
        diffAngle += 360.0f;
    }
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngleX = target->getRotationSkewX();
    _startAngleY = target->getRotationSkewY();
    calculateAngles(_startAngleX, _diffAngleX, _dstAngleX);
    calculateAngles(_startAngleY, _diffAngleY, _dstAngleY);
}

void RotateTo::update(float t)
{
    if (!_target) {
        return;
    }
    float x = _startAngleX + _diffAngleX * t;
    float y = _startAngleY + _diffAngleY * t;
    if (x == y) {
        _target->setRotation(x);
    } else {
        _target->setRotationSkewX(x);
        _target->setRotationSkewY(y);
    }
}

RotateBy* RotateBy::create(float duration, float deltaAngle) { return create(duration, deltaAngle, deltaAngle); }

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY)
{
    RotateBy* ret = new (std::nothrow) RotateBy();
    return finishCreate(ret, ret && ret->initWithDuration(duration, deltaAngleX, deltaAngleY));
}

bool RotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY)
{
    _deltaAngleX = deltaAngleX;
    _deltaAngleY = deltaAngleY;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _deltaAngleX, _deltaAngleY); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_deltaAngleX, -_deltaAngleY); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngleX = target->getRotationSkewX();
    _startAngleY = target->getRotationSkewY();
}

void RotateBy::update(float t)
{
    if (!_target) {
        return;
    }
    // Set from the recorded start, so unlike in MoveBy a rotation made elsewhere during the run is
    // overwritten. The delta is not shortened: 720 makes two full turns.
    float x = _startAngleX + _deltaAngleX * t;
    float y = _startAngleY + _deltaAngleY * t;
    if (x == y) {
        _target->setRotation(x);
    } else {
        _target->setRotationSkewX(x);
        _target->setRotationSkewY(y);
    }
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float s) { return create(duration, s, s); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy)
{
    ScaleTo* ret = new (std::nothrow) ScaleTo();
    return finishCreate(ret, ret && ret->initWithDuration(duration, sx, sy));
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy)
{
    _endScaleX = sx;
    _endScaleY = sy;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endScaleX, _endScaleY); }

ScaleTo* ScaleTo::reverse() const
{
    log("ScaleTo: reverse is not defined");
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float t)
{
    if (!_target) {
        return;
    }
    _target->setScale(_startScaleX + _deltaX * t, _startScaleY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float s) { return create(duration, s, s); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy)
{
    ScaleBy* ret = new (std::nothrow) ScaleBy();
    return finishCreate(ret, ret && ret->initWithDuration(duration, sx, sy));
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _endScaleX, _endScaleY); }

ScaleBy* ScaleBy::reverse() const
{
    // The reverse divides by the factors, so 0 has no reverse; a factor of 2 reverses to 0.5.
    if (_endScaleX == 0.0f || _endScaleY == 0.0f) {
        log("ScaleBy: a scale by zero cannot be reversed");
        return nullptr;
    }
    return ScaleBy::create(_duration, 1.0f / _endScaleX, 1.0f / _endScaleY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Overrides the deltas ScaleTo has just set, because here _endScaleX and _endScaleY are
    // factors: from scale 2, a factor of 1.5 gives a delta of 1.
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
}

// --- Blink ---

Blink* Blink::create(float duration, int blinks)
{
    Blink* ret = new (std::nothrow) Blink();
    return finishCreate(ret, ret && ret->initWithDuration(duration, blinks));
}

bool Blink::initWithDuration(float duration, int blinks)
{
    if (blinks < 0) {
        log("Blink: %d blinks taken as 0", blinks);
        blinks = 0;
    }
    _times = blinks;
    return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }

Blink* Blink::reverse() const { return Blink::create(_duration, _times); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // stop() puts this back, so a blink ends with the visibility it began with.
    _originalState = target->isVisible();
}

void Blink::stop()
{
    // Has to run before the base stop, which clears _target.
    if (_target) {
        _target->setVisible(_originalState);
    }
    ActionInterval::stop();
}

void Blink::update(float t)
{
    // At t = 1 visibility is left for stop() to restore; the _times test also avoids a division by
    // 0.
    if (!_target || _times <= 0 || t >= 1.0f) {
        return;
    }
    float slice = 1.0f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    // Each slice is hidden first and shown in its second half. With 2 blinks a slice is 0.5: t =
    // 0.1 hides the node, t = 0.3 shows it.
    _target->setVisible(m > slice / 2.0f);
}

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, GLubyte opacity)
{
    FadeTo* ret = new (std::nothrow) FadeTo();
    return finishCreate(ret, ret && ret->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, GLubyte opacity)
{
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _toOpacity); }

FadeTo* FadeTo::reverse() const
{
    log("FadeTo: reverse is not defined");
    return nullptr;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The fade starts from whatever opacity the node has now, not from a fixed 0 or 255.
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target) {
        return;
    }
    float value = static_cast<float>(_fromOpacity) + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
    // An overshooting ease can carry the value outside a byte, and converting that would be
    // undefined. The conversion drops the fraction: 255 to 0 at t = 0.5 gives 127.
    value = std::min(255.0f, std::max(0.0f, value));
    _target->setOpacity(static_cast<GLubyte>(value));
}

FadeIn* FadeIn::create(float d)
{
    FadeIn* ret = new (std::nothrow) FadeIn();
    return finishCreate(ret, ret && ret->initWithDuration(d, 255));
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float d)
{
    FadeOut* ret = new (std::nothrow) FadeOut();
    return finishCreate(ret, ret && ret->initWithDuration(d, 0));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- TintTo / TintBy ---

TintTo* TintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    TintTo* ret = new (std::nothrow) TintTo();
    return finishCreate(ret, ret && ret->initWithDuration(duration, red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

bool TintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    _to = Color3B(red, green, blue);
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

TintTo* TintTo::reverse() const
{
    log("TintTo: reverse is not defined");
    return nullptr;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) {
        return;
    }
    auto mix = [t](GLubyte from, GLubyte to) {
        float v = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
        return static_cast<GLubyte>(std::min(255.0f, std::max(0.0f, v)));
    };
    _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    TintBy* ret = new (std::nothrow) TintBy();
    return finishCreate(ret, ret && ret->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const
{
    return TintBy::create(
        _duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG), static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Color3B& c = target->getColor();
    _fromR = c.r;
    _fromG = c.g;
    _fromB = c.b;
}

void TintBy::update(float t)
{
    if (!_target) {
        return;
    }
    auto mix = [t](int16_t from, int16_t delta) {
        // The end is not known in advance, so the sum can leave the byte range even without an
        // ease: 200 plus 100 is held at 255.
        float v = static_cast<float>(from) + static_cast<float>(delta) * t;
        return static_cast<GLubyte>(std::min(255.0f, std::max(0.0f, v)));
    };
    _target->setColor(Color3B(mix(_fromR, _deltaR), mix(_fromG, _deltaG), mix(_fromB, _deltaB)));
}

// --- TargetedAction ---

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    TargetedAction* ret = new (std::nothrow) TargetedAction();
    return finishCreate(ret, ret && ret->initWithTarget(target, action));
}

TargetedAction::~TargetedAction()
{
    CC_SAFE_RELEASE(_forcedTarget);
    CC_SAFE_RELEASE(_action);
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action)
{
    if (!target || !action) {
        log("TargetedAction: needs a target and an action");
        return false;
    }
    setForcedTarget(target);
    action->retain();
    CC_SAFE_RELEASE(_action);
    _action = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void TargetedAction::setForcedTarget(Node* forcedTarget)
{
    if (forcedTarget != _forcedTarget) {
        // The forced target is retained because it may be another node than the one running this
        // action, and nothing else here keeps it alive.
        CC_SAFE_RETAIN(forcedTarget);
        CC_SAFE_RELEASE(_forcedTarget);
        _forcedTarget = forcedTarget;
    }
}

TargetedAction* TargetedAction::clone() const
{
    FiniteTimeAction* copy = _action ? _action->clone() : nullptr;
    // The copy acts on the same forced target; only the inner action is duplicated.
    return copy ? TargetedAction::create(_forcedTarget, copy) : nullptr;
}

TargetedAction* TargetedAction::reverse() const
{
    FiniteTimeAction* reversed = _action ? _action->reverse() : nullptr;
    return reversed ? TargetedAction::create(_forcedTarget, reversed) : nullptr;
}

void TargetedAction::startWithTarget(Node* target)
{
    // This action's own target is the node that runs it; the inner action gets the forced target
    // instead.
    ActionInterval::startWithTarget(target);
    _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop()
{
    _action->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t)
{
    // _target serves here as the running flag: it is null after stop, and then the inner action is
    // left alone.
    if (_target) {
        _action->update(t);
    }
}

} // namespace cocos2d
