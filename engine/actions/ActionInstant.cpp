/*
 * Carries out one-shot changes to a node, or calls back into the program, in a single update. Run
 * alone, step marks the action done and calls update(1); a sequence calls update directly without
 * step, so update marks it done as well. The subclasses override update, call the base first and
 * then act on _target, and the callback classes go on to execute(). startWithTarget clears the
 * done flag, so the same object can run again.
 */
#include "actions/ActionInstant.h"

#include "2d/Node.h"
#include "2d/Sprite.h"

namespace cocos2d {

namespace {
// Hands a new object to the autorelease pool, so create() callers that want to keep it must retain
// it. A failed nothrow allocation passes through as null.
template <class T>
T* autoreleased(T* action)
{
    if (action) {
        action->autorelease();
    }
    return action;
}
} // namespace

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Reset at each start, or a repeated instant action would count as done before it ran.
    _done = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    // Done first: update may stop or restart this very action.
    _done = true;
    update(1.0f);
}

void ActionInstant::update(float time)
{
    (void)time;
    _done = true;
}

// --- Show / Hide / ToggleVisibility ---

Show* Show::create() { return autoreleased(new (std::nothrow) Show()); }

void Show::update(float time)
{
    ActionInstant::update(time);
    if (_target) {
        _target->setVisible(true);
    }
}

ActionInstant* Show::reverse() const { return Hide::create(); }

Show* Show::clone() const { return Show::create(); }

Hide* Hide::create() { return autoreleased(new (std::nothrow) Hide()); }

void Hide::update(float time)
{
    ActionInstant::update(time);
    if (_target) {
        _target->setVisible(false);
    }
}

ActionInstant* Hide::reverse() const { return Show::create(); }

Hide* Hide::clone() const { return Hide::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new (std::nothrow) ToggleVisibility()); }

void ToggleVisibility::update(float time)
{
    ActionInstant::update(time);
    if (_target) {
        // Reads the state at this moment, so two toggles in a row restore the first state.
        _target->setVisible(!_target->isVisible());
    }
}

ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

// --- RemoveSelf ---

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp)
{
    RemoveSelf* ret = new (std::nothrow) RemoveSelf();
    if (ret) {
        ret->_isNeedCleanUp = isNeedCleanUp;
    }
    return autoreleased(ret);
}

void RemoveSelf::update(float time)
{
    ActionInstant::update(time);
    if (_target) {
        // Kept last, as removing the node may release it; nothing touches _target afterwards.
        _target->removeFromParentAndCleanup(_isNeedCleanUp);
    }
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_isNeedCleanUp); }

// A removed node is not put back: the reverse removes again.
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(_isNeedCleanUp); }

// --- FlipX / FlipY ---

FlipX* FlipX::create(bool x)
{
    FlipX* ret = new (std::nothrow) FlipX();
    if (ret) {
        ret->_flipX = x;
    }
    return autoreleased(ret);
}

void FlipX::update(float time)
{
    ActionInstant::update(time);
    // A null target also fails the cast, so the second branch logs only for a real node of another
    // type.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        sprite->setFlippedX(_flipX);
    } else if (_target) {
        log("FlipX: the target is not a sprite");
    }
}

FlipX* FlipX::clone() const { return FlipX::create(_flipX); }

// Reverses by setting the opposite flag, not by restoring what the sprite had before.
FlipX* FlipX::reverse() const { return FlipX::create(!_flipX); }

FlipY* FlipY::create(bool y)
{
    FlipY* ret = new (std::nothrow) FlipY();
    if (ret) {
        ret->_flipY = y;
    }
    return autoreleased(ret);
}

void FlipY::update(float time)
{
    ActionInstant::update(time);
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        sprite->setFlippedY(_flipY);
    } else if (_target) {
        log("FlipY: the target is not a sprite");
    }
}

FlipY* FlipY::clone() const { return FlipY::create(_flipY); }

FlipY* FlipY::reverse() const { return FlipY::create(!_flipY); }

// --- Place ---

Place* Place::create(const Vec2& pos)
{
    Place* ret = new (std::nothrow) Place();
    if (ret) {
        ret->_position = pos;
    }
    return autoreleased(ret);
}

void Place::update(float time)
{
    ActionInstant::update(time);
    if (_target) {
        _target->setPosition(_position);
    }
}

Place* Place::clone() const { return Place::create(_position); }

// The earlier position is not recorded, so the reverse places the node at the same point.
Place* Place::reverse() const { return Place::create(_position); }

// --- CallFunc / CallFuncN ---

CallFunc* CallFunc::create(const std::function<void()>& func)
{
    CallFunc* ret = new (std::nothrow) CallFunc();
    if (ret) {
        ret->_function = func;
    }
    return autoreleased(ret);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector)
{
    CallFunc* ret = new (std::nothrow) CallFunc();
    if (ret) {
        ret->setSelectorTarget(target);
        ret->_callFunc = selector;
    }
    return autoreleased(ret);
}

CallFunc::~CallFunc() { CC_SAFE_RELEASE(_selectorTarget); }

void CallFunc::setSelectorTarget(Ref* target)
{
    if (target != _selectorTarget) {
        // Retain comes before release, in case the old target holds the last reference to the new
        // one.
        CC_SAFE_RETAIN(target);
        CC_SAFE_RELEASE(_selectorTarget);
        _selectorTarget = target;
    }
}

void CallFunc::execute()
{
    // The member function wins when both its parts are set; otherwise the stored function runs,
    // and an empty one is skipped.
    if (_callFunc && _selectorTarget) {
        (_selectorTarget->*_callFunc)();
    } else if (_function) {
        // A copy: the callback may drop the last reference to this action.
        std::function<void()> func = _function;
        func();
    }
}

void CallFunc::update(float time)
{
    ActionInstant::update(time);
    // Keep this action alive while its callback runs.
    retain();
    execute();
    // May destroy this action, so no member can be used after it.
    release();
}

CallFunc* CallFunc::clone() const
{
    if (_selectorTarget && _callFunc) {
        return CallFunc::create(_selectorTarget, _callFunc);
    }
    return CallFunc::create(_function);
}

// clone() is virtual, so a CallFuncN reverses into a CallFuncN.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func)
{
    CallFuncN* ret = new (std::nothrow) CallFuncN();
    if (ret) {
        ret->_functionN = func;
    }
    return autoreleased(ret);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector)
{
    CallFuncN* ret = new (std::nothrow) CallFuncN();
    if (ret) {
        ret->setSelectorTarget(target);
        ret->_callFuncN = selector;
    }
    return autoreleased(ret);
}

void CallFuncN::execute()
{
    // Node, receiver and selector are copied to locals, because the callback may stop this action
    // and clear _target.
    Node* node = _target;
    if (_callFuncN && _selectorTarget) {
        Ref* receiver = _selectorTarget;
        SEL_CallFuncN selector = _callFuncN;
        (receiver->*selector)(node);
    } else if (_functionN) {
        std::function<void(Node*)> func = _functionN;
        func(node);
    }
}

CallFuncN* CallFuncN::clone() const
{
    if (_selectorTarget && _callFuncN) {
        return CallFuncN::create(_selectorTarget, _callFuncN);
    }
    return CallFuncN::create(_functionN);
}

} // namespace cocos2d
