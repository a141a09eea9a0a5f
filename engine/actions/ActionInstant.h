#pragma once
// Actions that happen at once: visibility, placing, removal and callbacks.
// Run alone they act on their first step; in a sequence, when the sequence
// reaches them.
#include <functional>

#include "actions/Action.h"
#include "math/Vec2.h"

namespace cocos2d {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float time) override;

protected:
    ActionInstant() = default;

    bool _done = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float time) override;
    ActionInstant* reverse() const override;
    Show* clone() const override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float time) override;
    ActionInstant* reverse() const override;
    Hide* clone() const override;

protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float time) override;
    ToggleVisibility* reverse() const override;
    ToggleVisibility* clone() const override;

protected:
    ToggleVisibility() = default;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);
    void update(float time) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    RemoveSelf() = default;

    bool _isNeedCleanUp = true;
};

// Mirrors a Sprite left to right (FlipX) or top to bottom (FlipY).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool x);
    void update(float time) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

protected:
    FlipX() = default;

    bool _flipX = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool y);
    void update(float time) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

protected:
    FlipY() = default;

    bool _flipY = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& pos);
    void update(float time) override;
    Place* clone() const override;
    Place* reverse() const override;

protected:
    Place() = default;

    Vec2 _position;
};

// Calls a function (or a member function of a target, which is retained
// while the action lives).
class CallFunc : public ActionInstant {
public:
    ~CallFunc() override;
    static CallFunc* create(const std::function<void()>& func);
    static CallFunc* create(Ref* target, SEL_CallFunc selector);

    virtual void execute();
    void update(float time) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

    Ref* getTargetCallback() const { return _selectorTarget; }

protected:
    CallFunc() = default;
    void setSelectorTarget(Ref* target);

    Ref* _selectorTarget = nullptr;
    SEL_CallFunc _callFunc = nullptr;
    std::function<void()> _function;
};

// Calls a function with the node that runs the action.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    CallFuncN() = default;

    SEL_CallFuncN _callFuncN = nullptr;
    std::function<void(Node*)> _functionN;
};

} // namespace cocos2d
