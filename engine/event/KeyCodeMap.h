#pragma once
// SDL keycodes to the engine's key codes and back. Both Enter keys (the main
// one and the keypad's) give KEY_ENTER; keypad digits give KEY_0 to KEY_9.
#include "event/EventKeyboard.h"

namespace cocos2d {

// KEY_NONE for a key without an engine code.
EventKeyboard::KeyCode keyCodeFromSDLKeycode(int sdlKeycode);
// The first SDL keycode that gives the key code; 0 (SDLK_UNKNOWN) when none does.
int sdlKeycodeFromKeyCode(EventKeyboard::KeyCode keyCode);

} // namespace cocos2d
