/*
 * Bends the progress of an inner interval action along a curve. The create functions go through
 * createEase, which builds the object and has it retain the inner action and take over its
 * duration. While running, update receives plain progress, passes it through the virtual ease()
 * and hands the result to the inner action's update, so the inner action is not stepped itself.
 * reverse() wraps the reversed inner action in the partner class, and clone() wraps a copy in the
 * same class. startWithTarget and stop are passed on to the inner action too.
 */
#include "actions/ActionEase.h"

#include "actions/TweenFunction.h"

namespace cocos2d {

// --- ActionEase ---

ActionEase::~ActionEase() { CC_SAFE_RELEASE(_inner); }

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        log("ActionEase: the inner action is null");
        return false;
    }
    // Retained before the old one is released, so passing the current inner action again cannot
    // destroy it in between.
    action->retain();
    CC_SAFE_RELEASE(_inner);
    _inner = action;
    // The ease lasts exactly as long as its inner action; only the progress within that time is
    // bent.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Relies on a successful initWithAction, which is what makes _inner non-null.
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action is stopped first, while this action still has its target.
    if (_inner) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float time)
{
    // After stop the target is null, so a late update does nothing.
    if (_target) {
        // Every curve starts at 0 and ends at 1; pinning the ends keeps float
        // rounding from leaving an eased action a hair short of its end.
        _inner->update(time == 0.0f || time == 1.0f ? time : ease(time));
    }
}

namespace {
// Shared by the create functions here: args are the curve settings (a rate, a period or nothing)
// handed to T's own initWithAction. A failed init deletes the object and gives null; otherwise the
// caller gets an autoreleased one.
template <class T, class... Args>
T* createEase(ActionInterval* action, Args... args)
{
    T* ret = new (std::nothrow) T();
    if (ret && ret->initWithAction(action, args...)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

// The inner action reversed, or null (logged) when it has no reverse.
ActionInterval* reversedInner(ActionInterval* inner)
{
    // A null inner action takes the same path as one without a reverse.
    ActionInterval* reversed = inner ? inner->reverse() : nullptr;
    if (!reversed) {
        log("ActionEase: the inner action cannot be reversed");
    }
    return reversed;
}
} // namespace

// --- rate eases ---

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    _rate = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createEase<EaseIn>(action, rate); }

// If the inner clone is null, initWithAction rejects it and create returns null, so the failure
// reaches the caller.
EaseIn* EaseIn::clone() const { return _inner ? EaseIn::create(_inner->clone(), _rate) : nullptr; }

EaseRateAction* EaseIn::reverse() const
{
    ActionInterval* r = reversedInner(_inner);
    // Time runs the other way in a reverse, so the easing at the start has to move to the end:
    // EaseIn turns into EaseOut with the same rate.
    return r ? EaseOut::create(r, _rate) : nullptr;
}

float EaseIn::ease(float time) const { return tweenfunc::easeIn(time, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createEase<EaseOut>(action, rate); }

EaseOut* EaseOut::clone() const { return _inner ? EaseOut::create(_inner->clone(), _rate) : nullptr; }

EaseRateAction* EaseOut::reverse() const
{
    ActionInterval* r = reversedInner(_inner);
    return r ? EaseIn::create(r, _rate) : nullptr;
}

float EaseOut::ease(float time) const { return tweenfunc::easeOut(time, _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createEase<EaseInOut>(action, rate); }

EaseInOut* EaseInOut::clone() const { return _inner ? EaseInOut::create(_inner->clone(), _rate) : nullptr; }

EaseRateAction* EaseInOut::reverse() const
{
    ActionInterval* r = reversedInner(_inner);
    // An in-out curve is its own partner, so the class stays the same and only the inner action is
    // reversed.
    return r ? EaseInOut::create(r, _rate) : nullptr;
}

float EaseInOut::ease(float time) const { return tweenfunc::easeInOut(time, _rate); }

// --- elastic eases ---

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    _period = period;
    return ActionEase::initWithAction(action);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    return createEase<EaseElasticIn>(action, period);
}

EaseElasticIn* EaseElasticIn::clone() const
{
    return _inner ? EaseElasticIn::create(_inner->clone(), _period) : nullptr;
}

EaseElastic* EaseElasticIn::reverse() const
{
    ActionInterval* r = reversedInner(_inner);
    // The period is carried over along with the swap from in to out.
    return r ? EaseElasticOut::create(r, _period) : nullptr;
}

float EaseElasticIn::ease(float time) const { return tweenfunc::elasticEaseIn(time, _period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createEase<EaseElasticOut>(action, period);
}

EaseElasticOut* EaseElasticOut::clone() const
{
    return _inner ? EaseElasticOut::create(_inner->clone(), _period) : nullptr;
}

EaseElastic* EaseElasticOut::reverse() const
{
    ActionInterval* r = reversedInner(_inner);
    return r ? EaseElasticIn::create(r, _period) : nullptr;
}

float EaseElasticOut::ease(float time) const { return tweenfunc::elasticEaseOut(time, _period); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    return createEase<EaseElasticInOut>(action, period);
}

EaseElasticInOut* EaseElasticInOut::clone() const
{
    return _inner ? EaseElasticInOut::create(_inner->clone(), _period) : nullptr;
}

EaseElastic* EaseElasticInOut::reverse() const
{
    ActionInterval* r = reversedInner(_inner);
    return r ? EaseElasticInOut::create(r, _period) : nullptr;
}

float EaseElasticInOut::ease(float time) const { return tweenfunc::elasticEaseInOut(time, _period); }

// --- the eases without parameters ---

#define QEL_DEFINE_EASE(NAME, REVERSE, FUNC)                                                                           \
    NAME* NAME::create(ActionInterval* action) { return createEase<NAME>(action); }                                    \
    NAME* NAME::clone() const { return _inner ? NAME::create(_inner->clone()) : nullptr; }                             \
    ActionEase* NAME::reverse() const                                                                                  \
    {                                                                                                                  \
        ActionInterval* r = reversedInner(_inner);                                                                     \
        return r ? REVERSE::create(r) : nullptr;                                                                       \
    }                                                                                                                  \
    float NAME::ease(float time) const { return FUNC(time); }

// Each row gives the class, the class its reverse() builds and the curve function. In and Out name
// each other, while InOut names itself. A class listed here also needs a QEL_DECLARE_EASE row in
// the header.
QEL_DEFINE_EASE(EaseSineIn, EaseSineOut, tweenfunc::sineEaseIn)
QEL_DEFINE_EASE(EaseSineOut, EaseSineIn, tweenfunc::sineEaseOut)
QEL_DEFINE_EASE(EaseSineInOut, EaseSineInOut, tweenfunc::sineEaseInOut)
QEL_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, tweenfunc::expoEaseIn)
QEL_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, tweenfunc::expoEaseOut)
QEL_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, tweenfunc::expoEaseInOut)
QEL_DEFINE_EASE(EaseBackIn, EaseBackOut, tweenfunc::backEaseIn)
QEL_DEFINE_EASE(EaseBackOut, EaseBackIn, tweenfunc::backEaseOut)
QEL_DEFINE_EASE(EaseBackInOut, EaseBackInOut, tweenfunc::backEaseInOut)
QEL_DEFINE_EASE(EaseBounceIn, EaseBounceOut, tweenfunc::bounceEaseIn)
QEL_DEFINE_EASE(EaseBounceOut, EaseBounceIn, tweenfunc::bounceEaseOut)
QEL_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, tweenfunc::bounceEaseInOut)
QEL_DEFINE_EASE(EaseQuadraticActionIn, EaseQuadraticActionOut, tweenfunc::quadEaseIn)
QEL_DEFINE_EASE(EaseQuadraticActionOut, EaseQuadraticActionIn, tweenfunc::quadEaseOut)
QEL_DEFINE_EASE(EaseQuadraticActionInOut, EaseQuadraticActionInOut, tweenfunc::quadEaseInOut)
QEL_DEFINE_EASE(EaseCubicActionIn, EaseCubicActionOut, tweenfunc::cubicEaseIn)
QEL_DEFINE_EASE(EaseCubicActionOut, EaseCubicActionIn, tweenfunc::cubicEaseOut)
QEL_DEFINE_EASE(EaseCubicActionInOut, EaseCubicActionInOut, tweenfunc::cubicEaseInOut)

#undef QEL_DEFINE_EASE

} // namespace cocos2d
