#pragma once
#include "base/Ref.h"

namespace cocos2d {

class Node;

// Something a node does over time, stepped by the ActionManager each frame.
class Action : public Ref, public Clonable {
public:
    static const int INVALID_TAG = -1;

    Action* clone() const override { return nullptr; }
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target)
    {
        _originalTarget = _target = target;
    }
    // Called once when the action finishes or is stopped; the target is forgotten.
    virtual void stop() { _target = nullptr; }
    // dt: seconds since the last step.
    virtual void step(float dt) { (void)dt; }
    // time: 0 at the start, 1 at the end.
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

} // namespace cocos2d
