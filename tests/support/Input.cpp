/*
 * Turns design points into window pixels and hands them, like key codes and text, straight to the
 * running view's event handlers. Touches, clicks and drags are built from the mouse helpers, and
 * whole key presses from a down and an up. No helper runs a frame, so a test runs frames itself
 * when it waits for something that a frame does.
 */
#include "support/Input.h"

#include "event/KeyCodeMap.h"

namespace qeltest {

namespace {

// Looked up on each call, so a view that a test replaces is never kept; the Director must have one
// by then.
cocos2d::GLView* view() { return cocos2d::Director::getInstance()->getOpenGLView(); }

const int kSdlLeft = 1;
const int kSdlRight = 3;
// SDLK_BACKSPACE.
const int kSdlBackspace = 8;

} // namespace

cocos2d::Vec2 toWindow(const cocos2d::Vec2& designPoint) { return view()->convertDesignPointToFrame(designPoint); }

void mouseDown(int sdlButton, const cocos2d::Vec2& designPoint)
{
    cocos2d::Vec2 p = toWindow(designPoint);
    view()->onMouseDown(sdlButton, p.x, p.y);
}

void mouseUp(int sdlButton, const cocos2d::Vec2& designPoint)
{
    cocos2d::Vec2 p = toWindow(designPoint);
    view()->onMouseUp(sdlButton, p.x, p.y);
}

void mouseMove(const cocos2d::Vec2& designPoint)
{
    cocos2d::Vec2 p = toWindow(designPoint);
    view()->onMouseMove(p.x, p.y);
}

void touchDown(const cocos2d::Vec2& designPoint) { mouseDown(kSdlLeft, designPoint); }

void touchMove(const cocos2d::Vec2& designPoint) { mouseMove(designPoint); }

void touchUp(const cocos2d::Vec2& designPoint) { mouseUp(kSdlLeft, designPoint); }

void click(const cocos2d::Vec2& designPoint)
{
    touchDown(designPoint);
    touchUp(designPoint);
}

void drag(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int steps)
{
    touchDown(from);
    // At least one move is made, which also keeps the division below from dividing by zero.
    if (steps < 1) {
        steps = 1;
    }
    for (int i = 1; i <= steps; ++i) {
        // The last move has fraction 1 and lands on `to` before the release: from x 0 to 100 in 4
        // steps, the moves are at 25, 50, 75 and 100.
        touchMove(from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    touchUp(to);
}

void rightClick(const cocos2d::Vec2& designPoint)
{
    mouseDown(kSdlRight, designPoint);
    mouseUp(kSdlRight, designPoint);
}

void scroll(float dx, float dy) { view()->onMouseScroll(dx, dy); }

void keyDown(int sdlKeycode) { view()->onKeyDown(sdlKeycode); }

void keyUp(int sdlKeycode) { view()->onKeyUp(sdlKeycode); }

void pressKey(int sdlKeycode)
{
    keyDown(sdlKeycode);
    keyUp(sdlKeycode);
}

void keyDown(cocos2d::EventKeyboard::KeyCode keyCode) { keyDown(cocos2d::sdlKeycodeFromKeyCode(keyCode)); }

void keyUp(cocos2d::EventKeyboard::KeyCode keyCode) { keyUp(cocos2d::sdlKeycodeFromKeyCode(keyCode)); }

void pressKey(cocos2d::EventKeyboard::KeyCode keyCode) { pressKey(cocos2d::sdlKeycodeFromKeyCode(keyCode)); }

void typeText(const std::string& utf8) { view()->onTextInput(utf8.c_str()); }

void backspace(int times)
{
    // Each round is a full press and release; zero or a negative count presses nothing.
    for (int i = 0; i < times; ++i) {
        pressKey(kSdlBackspace);
    }
}

} // namespace qeltest
