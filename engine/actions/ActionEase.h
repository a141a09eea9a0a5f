/*
 * Declares interval actions that hold an inner interval action and drive it with changed progress.
 * ActionEase does the shared work of keeping, starting, stopping and updating the inner action,
 * and a subclass supplies the curve in ease(). Curves with a setting go through EaseRateAction or
 * EaseElastic, which store it in their own initWithAction; the rest are made by a macro. Objects
 * are built with the static create functions, because the init step is what gives them an inner
 * action.
 */
#pragma once
// Eased actions: an inner interval action run along an easing curve.
#include "actions/ActionInterval.h"

namespace cocos2d {

// The base is the identity curve: its ease() returns the time as it is. It has no copy or reverse
// of its own, so clone() and reverse() give null until a subclass overrides them.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);
    // This action keeps its own reference; a caller must retain the result to keep it longer.
    ActionInterval* getInnerAction() const { return _inner; }

    ActionEase* clone() const override { return nullptr; }
    ActionEase* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    // Skips ease() at exactly 0 and exactly 1, so an override cannot change where the action
    // starts and ends.
    void update(float time) override;

protected:
    ActionEase() = default;

    // The eased progress; the identity here.
    virtual float ease(float time) const { return time; }

    // Retained by initWithAction and released in the destructor; null until then.
    ActionInterval* _inner = nullptr;
};

// The ease-in/out family with a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    // Takes effect at the next update, even while the action runs, since the subclasses' ease()
    // reads _rate each time.
    void setRate(float rate) { _rate = rate; }
    float getRate() const { return _rate; }

protected:
    EaseRateAction() = default;
    using ActionEase::initWithAction;

    float _rate = 2.0f;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    // The result is an EaseOut, not an EaseIn, which is why the return type is the common base.
    EaseRateAction* reverse() const override;

protected:
    float ease(float time) const override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseRateAction* reverse() const override;

protected:
    float ease(float time) const override;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseRateAction* reverse() const override;

protected:
    float ease(float time) const override;
};

// The elastic family with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    // Stores the period before the base takes the inner action; a null action makes it return
    // false.
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

protected:
    EaseElastic() = default;
    using ActionEase::initWithAction;

    float _period = 0.3f;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    // The result is an EaseElasticOut with the same period.
    EaseElastic* reverse() const override;

protected:
    float ease(float time) const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    EaseElastic* reverse() const override;

protected:
    float ease(float time) const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticInOut* clone() const override;
    EaseElastic* reverse() const override;

protected:
    float ease(float time) const override;
};

// The eases without parameters. Each has create(action), clone() and a
// reverse() that reverses the inner action and mirrors the curve.
#define QEL_DECLARE_EASE(NAME)                                                                                         \
    class NAME : public ActionEase {                                                                                   \
    public:                                                                                                            \
        static NAME* create(ActionInterval* action);                                                                   \
        NAME* clone() const override;                                                                                  \
        ActionEase* reverse() const override;                                                                          \
                                                                                                                       \
    protected:                                                                                                         \
        float ease(float time) const override;                                                                         \
    };

// Each line declares one class; its methods are defined by the matching QEL_DEFINE_EASE row in
// ActionEase.cpp, so both lists must stay in step.
QEL_DECLARE_EASE(EaseSineIn)
QEL_DECLARE_EASE(EaseSineOut)
QEL_DECLARE_EASE(EaseSineInOut)
QEL_DECLARE_EASE(EaseExponentialIn)
QEL_DECLARE_EASE(EaseExponentialOut)
QEL_DECLARE_EASE(EaseExponentialInOut)
QEL_DECLARE_EASE(EaseBackIn)
QEL_DECLARE_EASE(EaseBackOut)
QEL_DECLARE_EASE(EaseBackInOut)
QEL_DECLARE_EASE(EaseBounceIn)
QEL_DECLARE_EASE(EaseBounceOut)
QEL_DECLARE_EASE(EaseBounceInOut)
QEL_DECLARE_EASE(EaseQuadraticActionIn)
QEL_DECLARE_EASE(EaseQuadraticActionOut)
QEL_DECLARE_EASE(EaseQuadraticActionInOut)
QEL_DECLARE_EASE(EaseCubicActionIn)
QEL_DECLARE_EASE(EaseCubicActionOut)
QEL_DECLARE_EASE(EaseCubicActionInOut)

#undef QEL_DECLARE_EASE

} // namespace cocos2d
