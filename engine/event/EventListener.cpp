/*
 * Builds the concrete listener types and connects each to the dispatcher's generic call. Mouse,
 * keyboard and custom listeners store a small function in _onEvent that casts the event and picks
 * the user's callback, while touch listeners leave it empty because the dispatcher calls their
 * callbacks directly. A listener is made by create(), given its callbacks, and then registered, at
 * which point checkAvailable can refuse it. clone() makes a fresh, unregistered listener with the
 * same callbacks, as one listener cannot be registered twice.
 */
#include "event/EventListener.h"

#include "event/EventCustom.h"
#include "event/EventKeyboard.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"

namespace cocos2d {

namespace {
// Ends every create(): a good listener is handed to the autorelease pool, so the caller must
// register or retain it before the pool is drained. On failure it is deleted; `listener` may be
// null here, and deleting null does nothing.
template <class T>
T* finishListener(T* listener, bool ok)
{
    if (listener && ok) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}
} // namespace

// Shared last step of the init methods. The id decides which list of the dispatcher the listener
// joins, and the type must fit the concrete class because the dispatcher casts by it.
bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback)
{
    _onEvent = callback;
    _type = type;
    _listenerID = listenerID;
    _isRegistered = false;
    _paused = false;
    _isEnabled = true;
    return true;
}

// --- touch, one by one ---

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__cc_touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* ret = new (std::nothrow) EventListenerTouchOneByOne();
    // The nothrow form of new gives null when memory runs out, hence the test before init().
    return finishListener(ret, ret && ret->init());
}

bool EventListenerTouchOneByOne::init()
{
    // Touch events are delivered by the dispatcher itself, not through _onEvent.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

// onTouchBegan is required because its true result is the only way to claim a touch; without it
// the other three callbacks would never run.
bool EventListenerTouchOneByOne::checkAvailable()
{
    if (!onTouchBegan) {
        log("EventListenerTouchOneByOne: onTouchBegan must be set");
        return false;
    }
    return true;
}

// Copies the callbacks and settings but not the registration, node, priority, pause state or
// claimed touches, so the copy can be registered on another node right away.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const
{
    auto* ret = EventListenerTouchOneByOne::create();
    if (ret) {
        ret->onTouchBegan = onTouchBegan;
        ret->onTouchMoved = onTouchMoved;
        ret->onTouchEnded = onTouchEnded;
        ret->onTouchCancelled = onTouchCancelled;
        ret->_needSwallow = _needSwallow;
        ret->_isEnabled = _isEnabled;
    }
    return ret;
}

// --- touch, all at once ---

const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__cc_touch_all_at_once";

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    auto* ret = new (std::nothrow) EventListenerTouchAllAtOnce();
    return finishListener(ret, ret && ret->init());
}

bool EventListenerTouchAllAtOnce::init() { return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr); }

// Any one callback is enough, since touches are not claimed here and each phase is delivered
// independently.
bool EventListenerTouchAllAtOnce::checkAvailable()
{
    if (!onTouchesBegan && !onTouchesMoved && !onTouchesEnded && !onTouchesCancelled) {
        log("EventListenerTouchAllAtOnce: no callback is set");
        return false;
    }
    return true;
}

// Starts from create() so that the id and type are set by init(), then copies what the user can
// change.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const
{
    auto* ret = EventListenerTouchAllAtOnce::create();
    if (ret) {
        ret->onTouchesBegan = onTouchesBegan;
        ret->onTouchesMoved = onTouchesMoved;
        ret->onTouchesEnded = onTouchesEnded;
        ret->onTouchesCancelled = onTouchesCancelled;
        ret->_isEnabled = _isEnabled;
    }
    return ret;
}

// --- mouse ---

const std::string EventListenerMouse::LISTENER_ID = "__cc_mouse";

EventListenerMouse* EventListenerMouse::create()
{
    auto* ret = new (std::nothrow) EventListenerMouse();
    return finishListener(ret, ret && ret->init());
}

bool EventListenerMouse::init()
{
    // The callbacks are read when the event arrives, so they may be set after create().
    auto listener = [this](Event* event) {
        // Valid because the dispatcher hands events of type MOUSE only to listeners of type MOUSE.
        auto* mouseEvent = static_cast<EventMouse*>(event);
        switch (mouseEvent->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN:
            if (onMouseDown) {
                onMouseDown(mouseEvent);
            }
            break;
        case EventMouse::MouseEventType::MOUSE_UP:
            if (onMouseUp) {
                onMouseUp(mouseEvent);
            }
            break;
        case EventMouse::MouseEventType::MOUSE_MOVE:
            if (onMouseMove) {
                onMouseMove(mouseEvent);
            }
            break;
        case EventMouse::MouseEventType::MOUSE_SCROLL:
            if (onMouseScroll) {
                onMouseScroll(mouseEvent);
            }
            break;
        // Other mouse event types are ignored.
        default: break;
        }
    };
    // The function captures `this` and is stored in the same object, so it lives no longer than
    // the listener it points to.
    return EventListener::init(Type::MOUSE, LISTENER_ID, listener);
}

// Does not copy _onEvent: that function holds the original's `this` and would call the original's
// callbacks. create() builds one bound to the copy.
EventListenerMouse* EventListenerMouse::clone() const
{
    auto* ret = EventListenerMouse::create();
    if (ret) {
        ret->onMouseDown = onMouseDown;
        ret->onMouseUp = onMouseUp;
        ret->onMouseMove = onMouseMove;
        ret->onMouseScroll = onMouseScroll;
        ret->_isEnabled = _isEnabled;
    }
    return ret;
}

// --- keyboard ---

const std::string EventListenerKeyboard::LISTENER_ID = "__cc_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* ret = new (std::nothrow) EventListenerKeyboard();
    return finishListener(ret, ret && ret->init());
}

bool EventListenerKeyboard::init()
{
    auto listener = [this](Event* event) {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        // One event leads to at most one callback; a press without onKeyPressed set is dropped and
        // does not fall through to onKeyReleased.
        if (keyEvent->isPressed()) {
            if (onKeyPressed) {
                onKeyPressed(keyEvent->getKeyCode(), event);
            }
        } else if (onKeyReleased) {
            onKeyReleased(keyEvent->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, listener);
}

// Either callback will do, because the function made in init() tests each before calling it.
bool EventListenerKeyboard::checkAvailable()
{
    if (!onKeyPressed && !onKeyReleased) {
        log("EventListenerKeyboard: onKeyPressed or onKeyReleased must be set");
        return false;
    }
    return true;
}

// As with the mouse listener, the bound function is made anew by create() and not copied.
EventListenerKeyboard* EventListenerKeyboard::clone() const
{
    auto* ret = EventListenerKeyboard::create();
    if (ret) {
        ret->onKeyPressed = onKeyPressed;
        ret->onKeyReleased = onKeyReleased;
        ret->_isEnabled = _isEnabled;
    }
    return ret;
}

// --- custom ---

EventListenerCustom* EventListenerCustom::create(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback)
{
    auto* ret = new (std::nothrow) EventListenerCustom();
    return finishListener(ret, ret && ret->init(eventName, callback));
}

// The event name itself serves as the listener id, which is how dispatchEvent finds the listeners
// of a custom event.
bool EventListenerCustom::init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback)
{
    // Kept as a member of its own so that checkAvailable can test it and clone() can pass it on;
    // the wrapper below is never empty and would hide a missing callback.
    _onCustomEvent = callback;
    auto listener = [this](Event* event) {
        if (_onCustomEvent) {
            _onCustomEvent(static_cast<EventCustom*>(event));
        }
    };
    return EventListener::init(Type::CUSTOM, listenerId, listener);
}

// create() accepts an empty callback, so the refusal comes only when the listener is registered.
bool EventListenerCustom::checkAvailable()
{
    if (!_onCustomEvent) {
        log("EventListenerCustom: the callback of \"%s\" is empty", _listenerID.c_str());
        return false;
    }
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const
{
    // The name and callback go through create(), which wraps the callback again for the new
    // object; only the enabled flag is left to copy.
    auto* ret = EventListenerCustom::create(_listenerID, _onCustomEvent);
    if (ret) {
        ret->_isEnabled = _isEnabled;
    }
    return ret;
}

} // namespace cocos2d
