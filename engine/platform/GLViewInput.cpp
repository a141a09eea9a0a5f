#include "platform/GLView.h"

// Input reaches the engine here, from the windowed view's event pump or from
// tests. Positions arrive in window pixels (origin top left) and leave in
// design points (origin bottom left). The left button is both a touch (one
// touch at a time: began, moved, ended) and a mouse event; the other buttons
// are mouse events only. Keys become keyboard events, and Backspace and typed
// text also go to the text field attached to the input method.
#include <cstring>
#include <unordered_map>

#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventKeyboard.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/IMEDispatcher.h"
#include "event/KeyCodeMap.h"
#include "event/Touch.h"

namespace cocos2d {

namespace {

const int kSdlButtonLeft = 1;
const int kSdlButtonMiddle = 2;
const int kSdlButtonRight = 3;
const int kSdlButtonMax = 8;
// SDL sends at most a few dozen bytes of text per event; anything longer is not typing.
const size_t kMaxTextInput = 1024;

// The pointer's state per view, kept here so that the view's own class stays
// free of input details.
struct PointerState {
    Vec2 cursor;
    unsigned int buttons = 0;
    Touch* touch = nullptr;
};

std::unordered_map<const GLView*, PointerState>& pointerStates()
{
    static auto* states = new std::unordered_map<const GLView*, PointerState>();
    return *states;
}

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

EventMouse::MouseButton engineButton(int sdlButton)
{
    switch (sdlButton) {
    case kSdlButtonLeft: return EventMouse::BUTTON_LEFT;
    case kSdlButtonMiddle: return EventMouse::BUTTON_MIDDLE;
    case kSdlButtonRight: return EventMouse::BUTTON_RIGHT;
    default:
        // SDL's extra buttons (4 and up) follow the engine's BUTTON_4 and up.
        return static_cast<EventMouse::MouseButton>(sdlButton - 1);
    }
}

bool validButton(int sdlButton)
{
    if (sdlButton < 1 || sdlButton > kSdlButtonMax) {
        log("GLView: mouse button %d ignored", sdlButton);
        return false;
    }
    return true;
}

void dispatchTouch(EventTouch::EventCode code, Touch* touch)
{
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({touch});
    dispatcher()->dispatchEvent(&event);
}

void dispatchMouse(EventMouse::MouseEventType type, const Vec2& point, EventMouse::MouseButton button)
{
    EventMouse event(type);
    event.setCursorPosition(point.x, point.y);
    event.setMouseButton(button);
    dispatcher()->dispatchEvent(&event);
}

// The button a move reports: the lowest one held, if any.
EventMouse::MouseButton heldButton(unsigned int buttons)
{
    for (int b = 1; b <= kSdlButtonMax; ++b) {
        if (buttons & (1u << b)) {
            return engineButton(b);
        }
    }
    return EventMouse::BUTTON_UNSET;
}

} // namespace

void GLView::onMouseDown(int button, float x, float y)
{
    if (!validButton(button)) {
        return;
    }
    PointerState& state = pointerStates()[this];
    Vec2 point = convertFramePointToDesign(Vec2(x, y));
    state.cursor = point;
    state.buttons |= 1u << button;
    if (button == kSdlButtonLeft && state.touch) {
        // A press while the last one never ended (its release was lost): that
        // touch is cancelled so that no listener waits for it for ever.
        Touch* stale = state.touch;
        state.touch = nullptr;
        dispatchTouch(EventTouch::EventCode::CANCELLED, stale);
        stale->release();
    }
    if (button == kSdlButtonLeft && !state.touch) {
        state.touch = new (std::nothrow) Touch();
        if (state.touch) {
            state.touch->setTouchInfo(0, point, Vec2(x, y));
            // Hold the touch for this dispatch: a callback may end the press.
            Touch* touch = state.touch;
            touch->retain();
            dispatchTouch(EventTouch::EventCode::BEGAN, touch);
            touch->release();
        }
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, point, engineButton(button));
}

void GLView::onMouseUp(int button, float x, float y)
{
    if (!validButton(button)) {
        return;
    }
    PointerState& state = pointerStates()[this];
    Vec2 point = convertFramePointToDesign(Vec2(x, y));
    state.cursor = point;
    state.buttons &= ~(1u << button);
    if (button == kSdlButtonLeft && state.touch) {
        Touch* touch = state.touch;
        state.touch = nullptr;
        touch->setTouchInfo(0, point, Vec2(x, y));
        dispatchTouch(EventTouch::EventCode::ENDED, touch);
        touch->release();
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, point, engineButton(button));
}

void GLView::onMouseMove(float x, float y)
{
    PointerState& state = pointerStates()[this];
    Vec2 point = convertFramePointToDesign(Vec2(x, y));
    state.cursor = point;
    if (state.touch) {
        Touch* touch = state.touch;
        touch->retain();
        touch->setTouchInfo(0, point, Vec2(x, y));
        dispatchTouch(EventTouch::EventCode::MOVED, touch);
        touch->release();
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, point, heldButton(state.buttons));
}

void GLView::onMouseScroll(float dx, float dy)
{
    PointerState& state = pointerStates()[this];
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    event.setCursorPosition(state.cursor.x, state.cursor.y);
    event.setMouseButton(heldButton(state.buttons));
    // SDL counts a turn away from the user as positive; the engine's y is the other way.
    event.setScrollData(dx, -dy);
    dispatcher()->dispatchEvent(&event);
}

void GLView::onKeyDown(int sdlKeycode)
{
    EventKeyboard::KeyCode code = keyCodeFromSDLKeycode(sdlKeycode);
    EventKeyboard event(code, true);
    dispatcher()->dispatchEvent(&event);

    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
    switch (code) {
    case EventKeyboard::KeyCode::KEY_BACKSPACE: ime->dispatchDeleteBackward(); break;
    case EventKeyboard::KeyCode::KEY_HOME:
    case EventKeyboard::KeyCode::KEY_END:
    case EventKeyboard::KeyCode::KEY_DELETE:
    case EventKeyboard::KeyCode::KEY_LEFT_ARROW:
    case EventKeyboard::KeyCode::KEY_RIGHT_ARROW:
    case EventKeyboard::KeyCode::KEY_ESCAPE: ime->dispatchControlKey(code); break;
    default: break;
    }
}

void GLView::onKeyUp(int sdlKeycode)
{
    EventKeyboard event(keyCodeFromSDLKeycode(sdlKeycode), false);
    dispatcher()->dispatchEvent(&event);
}

void GLView::onTextInput(const char* utf8)
{
    if (!utf8) {
        return;
    }
    size_t len = strnlen(utf8, kMaxTextInput + 1);
    if (len > kMaxTextInput) {
        log("GLView: text input of more than %zu bytes ignored", kMaxTextInput);
        return;
    }
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8, len);
}

} // namespace cocos2d
