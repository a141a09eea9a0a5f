#pragma once
// The base classes of everything a node does over time.
//
// The ActionManager steps each running action once per frame with the
// frame's dt. An action added during a frame first steps in the next one, and
// there is no extra first step with zero elapsed time: every step adds its dt,
// so a one-second action started before a frame sequence finishes at the frame
// where the summed dt reaches one second.
#include <string>

#include "base/Ref.h"

namespace cocos2d {

class Node;
class ActionInterval;

// Something a node does over time, stepped by the ActionManager each frame.
class Action : public Ref, public Clonable {
public:
    static const int INVALID_TAG = -1;

    virtual std::string description() const;

    Action* clone() const override { return nullptr; }
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target) { _originalTarget = _target = target; }
    // Called once when the action finishes; the target is forgotten.
    virtual void stop() { _target = nullptr; }
    // dt: seconds since the last step.
    virtual void step(float dt) { (void)dt; }
    // time: 0 at the start, 1 at the end (eased actions may pass a little beyond).
    virtual void update(float time) { (void)time; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* originalTarget) { _originalTarget = originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned int getFlags() const { return _flags; }
    void setFlags(unsigned int flags) { _flags = flags; }

protected:
    Action() = default;

    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
    unsigned int _flags = 0;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* reverse() const override { return nullptr; }
    FiniteTimeAction* clone() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

// Runs an interval action faster (speed > 1) or slower (speed < 1).
class Speed : public Action {
public:
    ~Speed() override;
    static Speed* create(ActionInterval* action, float speed);

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction; }
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    bool initWithAction(ActionInterval* action, float speed);

protected:
    Speed() = default;

    float _speed = 1.0f;
    ActionInterval* _innerAction = nullptr;
};

} // namespace cocos2d
