#pragma once
// Synthetic input for tests, injected through the view's entry points exactly
// as the window's event pump does. Points are design points (origin bottom
// left); the helpers turn them into window pixels for the running view.
#include <string>

#include "cocos2d.h"

namespace qeltest {

// Window pixels (origin top left) of a design point.
cocos2d::Vec2 toWindow(const cocos2d::Vec2& designPoint);

// Left button: a touch and a mouse event.
void touchDown(const cocos2d::Vec2& designPoint);
void touchMove(const cocos2d::Vec2& designPoint);
void touchUp(const cocos2d::Vec2& designPoint);
// Left press and release at one point.
void click(const cocos2d::Vec2& designPoint);
// Press at `from`, move in `steps` equal steps to `to`, release there.
void drag(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int steps = 4);

// SDL button numbers: 1 left, 2 middle, 3 right.
void mouseDown(int sdlButton, const cocos2d::Vec2& designPoint);
void mouseUp(int sdlButton, const cocos2d::Vec2& designPoint);
void rightClick(const cocos2d::Vec2& designPoint);
void mouseMove(const cocos2d::Vec2& designPoint);
// SDL wheel numbers: dy > 0 is a turn away from the user.
void scroll(float dx, float dy);

// SDL keycodes (SDLK_*).
void keyDown(int sdlKeycode);
void keyUp(int sdlKeycode);
void pressKey(int sdlKeycode);
// The same by engine key code, for tests that do not include SDL.
void keyDown(cocos2d::EventKeyboard::KeyCode keyCode);
void keyUp(cocos2d::EventKeyboard::KeyCode keyCode);
void pressKey(cocos2d::EventKeyboard::KeyCode keyCode);

// Text as the input method delivers it (UTF-8), to the attached text field.
void typeText(const std::string& utf8);
// Backspace pressed n times.
void backspace(int times = 1);

} // namespace qeltest
