/*
 * Translates between SDL keycodes and engine key codes from one table, kKeyTable. The forward
 * direction looks up a hash map built from the table on first use; the reverse direction scans the
 * table itself. Several SDL keys can share one engine code, so going there and back may change the
 * key: SDLK_KP_5 gives KEY_5, which goes back to SDLK_5. The order of rows therefore matters, and
 * a new alias belongs below the row that should be returned. Keys outside the table give KEY_NONE,
 * or SDLK_UNKNOWN on the way back.
 */
#include "event/KeyCodeMap.h"

#include <SDL_keycode.h>

#include <unordered_map>

namespace cocos2d {

namespace {

using KeyCode = EventKeyboard::KeyCode;

// One row of the table: an SDL keycode and the engine code it gives. An SDL keycode should appear
// in one row only, while an engine code may appear in several.
struct KeyPair {
    int sdl;
    KeyCode code;
};

// The first row of a key code is the one used to go back to SDL.
const KeyPair kKeyTable[] = {
    {SDLK_ESCAPE, KeyCode::KEY_ESCAPE},
    {SDLK_AC_BACK, KeyCode::KEY_BACK},
    {SDLK_BACKSPACE, KeyCode::KEY_BACKSPACE},
    {SDLK_TAB, KeyCode::KEY_TAB},
    {SDLK_RETURN, KeyCode::KEY_ENTER},
    {SDLK_RETURN2, KeyCode::KEY_ENTER},
    {SDLK_KP_ENTER, KeyCode::KEY_ENTER},
    {SDLK_PAUSE, KeyCode::KEY_PAUSE},
    {SDLK_SCROLLLOCK, KeyCode::KEY_SCROLL_LOCK},
    {SDLK_PRINTSCREEN, KeyCode::KEY_PRINT},
    {SDLK_SYSREQ, KeyCode::KEY_SYSREQ},
    {SDLK_CAPSLOCK, KeyCode::KEY_CAPS_LOCK},
    {SDLK_LSHIFT, KeyCode::KEY_LEFT_SHIFT},
    {SDLK_RSHIFT, KeyCode::KEY_RIGHT_SHIFT},
    {SDLK_LCTRL, KeyCode::KEY_LEFT_CTRL},
    {SDLK_RCTRL, KeyCode::KEY_RIGHT_CTRL},
    {SDLK_LALT, KeyCode::KEY_LEFT_ALT},
    {SDLK_RALT, KeyCode::KEY_RIGHT_ALT},
    {SDLK_MENU, KeyCode::KEY_MENU},
    {SDLK_APPLICATION, KeyCode::KEY_MENU},
    {SDLK_LGUI, KeyCode::KEY_HYPER},
    {SDLK_RGUI, KeyCode::KEY_HYPER},
    {SDLK_INSERT, KeyCode::KEY_INSERT},
    {SDLK_HOME, KeyCode::KEY_HOME},
    {SDLK_PAGEUP, KeyCode::KEY_PG_UP},
    {SDLK_DELETE, KeyCode::KEY_DELETE},
    {SDLK_END, KeyCode::KEY_END},
    {SDLK_PAGEDOWN, KeyCode::KEY_PG_DOWN},
    {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {SDLK_UP, KeyCode::KEY_UP_ARROW},
    {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
    {SDLK_NUMLOCKCLEAR, KeyCode::KEY_NUM_LOCK},
    {SDLK_KP_PLUS, KeyCode::KEY_KP_PLUS},
    {SDLK_KP_MINUS, KeyCode::KEY_KP_MINUS},
    {SDLK_KP_MULTIPLY, KeyCode::KEY_KP_MULTIPLY},
    {SDLK_KP_DIVIDE, KeyCode::KEY_KP_DIVIDE},
    {SDLK_F1, KeyCode::KEY_F1},
    {SDLK_F2, KeyCode::KEY_F2},
    {SDLK_F3, KeyCode::KEY_F3},
    {SDLK_F4, KeyCode::KEY_F4},
    {SDLK_F5, KeyCode::KEY_F5},
    {SDLK_F6, KeyCode::KEY_F6},
    {SDLK_F7, KeyCode::KEY_F7},
    {SDLK_F8, KeyCode::KEY_F8},
    {SDLK_F9, KeyCode::KEY_F9},
    {SDLK_F10, KeyCode::KEY_F10},
    {SDLK_F11, KeyCode::KEY_F11},
    {SDLK_F12, KeyCode::KEY_F12},
    {SDLK_SPACE, KeyCode::KEY_SPACE},
    {SDLK_EXCLAIM, KeyCode::KEY_EXCLAM},
    {SDLK_QUOTEDBL, KeyCode::KEY_QUOTE},
    {SDLK_HASH, KeyCode::KEY_NUMBER},
    {SDLK_DOLLAR, KeyCode::KEY_DOLLAR},
    {SDLK_PERCENT, KeyCode::KEY_PERCENT},
    {SDLK_CARET, KeyCode::KEY_CIRCUMFLEX},
    {SDLK_AMPERSAND, KeyCode::KEY_AMPERSAND},
    {SDLK_QUOTE, KeyCode::KEY_APOSTROPHE},
    {SDLK_LEFTPAREN, KeyCode::KEY_LEFT_PARENTHESIS},
    {SDLK_RIGHTPAREN, KeyCode::KEY_RIGHT_PARENTHESIS},
    {SDLK_ASTERISK, KeyCode::KEY_ASTERISK},
    {SDLK_PLUS, KeyCode::KEY_PLUS},
    {SDLK_COMMA, KeyCode::KEY_COMMA},
    {SDLK_MINUS, KeyCode::KEY_MINUS},
    {SDLK_PERIOD, KeyCode::KEY_PERIOD},
    {SDLK_SLASH, KeyCode::KEY_SLASH},
    {SDLK_0, KeyCode::KEY_0},
    {SDLK_1, KeyCode::KEY_1},
    {SDLK_2, KeyCode::KEY_2},
    {SDLK_3, KeyCode::KEY_3},
    {SDLK_4, KeyCode::KEY_4},
    {SDLK_5, KeyCode::KEY_5},
    {SDLK_6, KeyCode::KEY_6},
    {SDLK_7, KeyCode::KEY_7},
    {SDLK_8, KeyCode::KEY_8},
    {SDLK_9, KeyCode::KEY_9},
    {SDLK_COLON, KeyCode::KEY_COLON},
    {SDLK_SEMICOLON, KeyCode::KEY_SEMICOLON},
    {SDLK_LESS, KeyCode::KEY_LESS_THAN},
    {SDLK_EQUALS, KeyCode::KEY_EQUAL},
    {SDLK_GREATER, KeyCode::KEY_GREATER_THAN},
    {SDLK_QUESTION, KeyCode::KEY_QUESTION},
    {SDLK_AT, KeyCode::KEY_AT},
    {SDLK_LEFTBRACKET, KeyCode::KEY_LEFT_BRACKET},
    {SDLK_BACKSLASH, KeyCode::KEY_BACK_SLASH},
    {SDLK_RIGHTBRACKET, KeyCode::KEY_RIGHT_BRACKET},
    {SDLK_UNDERSCORE, KeyCode::KEY_UNDERSCORE},
    {SDLK_BACKQUOTE, KeyCode::KEY_GRAVE},
    {SDLK_a, KeyCode::KEY_A},
    {SDLK_b, KeyCode::KEY_B},
    {SDLK_c, KeyCode::KEY_C},
    {SDLK_d, KeyCode::KEY_D},
    {SDLK_e, KeyCode::KEY_E},
    {SDLK_f, KeyCode::KEY_F},
    {SDLK_g, KeyCode::KEY_G},
    {SDLK_h, KeyCode::KEY_H},
    {SDLK_i, KeyCode::KEY_I},
    {SDLK_j, KeyCode::KEY_J},
    {SDLK_k, KeyCode::KEY_K},
    {SDLK_l, KeyCode::KEY_L},
    {SDLK_m, KeyCode::KEY_M},
    {SDLK_n, KeyCode::KEY_N},
    {SDLK_o, KeyCode::KEY_O},
    {SDLK_p, KeyCode::KEY_P},
    {SDLK_q, KeyCode::KEY_Q},
    {SDLK_r, KeyCode::KEY_R},
    {SDLK_s, KeyCode::KEY_S},
    {SDLK_t, KeyCode::KEY_T},
    {SDLK_u, KeyCode::KEY_U},
    {SDLK_v, KeyCode::KEY_V},
    {SDLK_w, KeyCode::KEY_W},
    {SDLK_x, KeyCode::KEY_X},
    {SDLK_y, KeyCode::KEY_Y},
    {SDLK_z, KeyCode::KEY_Z},
    {SDLK_KP_0, KeyCode::KEY_0},
    {SDLK_KP_1, KeyCode::KEY_1},
    {SDLK_KP_2, KeyCode::KEY_2},
    {SDLK_KP_3, KeyCode::KEY_3},
    {SDLK_KP_4, KeyCode::KEY_4},
    {SDLK_KP_5, KeyCode::KEY_5},
    {SDLK_KP_6, KeyCode::KEY_6},
    {SDLK_KP_7, KeyCode::KEY_7},
    {SDLK_KP_8, KeyCode::KEY_8},
    {SDLK_KP_9, KeyCode::KEY_9},
    {SDLK_KP_PERIOD, KeyCode::KEY_PERIOD},
    {SDLK_KP_EQUALS, KeyCode::KEY_EQUAL},
};

// Gives the forward index, built by the lambda on the first call and kept for the rest of the run.
// Being a function-local static, it is initialised once even if threads race to the first call,
// and later calls just return the reference.
const std::unordered_map<int, KeyCode>& sdlToCode()
{
    static const std::unordered_map<int, KeyCode> map = [] {
        std::unordered_map<int, KeyCode> m;
        for (const KeyPair& pair : kKeyTable) {
            // emplace does not overwrite, so if a keycode were listed twice its first row would
            // win, the same rule the reverse scan follows.
            m.emplace(pair.sdl, pair.code);
        }
        return m;
    }();
    return map;
}

} // namespace

// SDL keycodes name the key without its modifiers, so Shift with the a key still arrives as SDLK_a
// and gives KEY_A.
EventKeyboard::KeyCode keyCodeFromSDLKeycode(int sdlKeycode)
{
    const auto& map = sdlToCode();
    auto it = map.find(sdlKeycode);
    // find leaves the shared map untouched on a miss; SDLK_F13, for one, has no row and gives
    // KEY_NONE.
    return it == map.end() ? KeyCode::KEY_NONE : it->second;
}

// Walks the table from the top and stops at the first match. KEY_ENTER has rows for SDLK_RETURN,
// SDLK_RETURN2 and SDLK_KP_ENTER, and SDLK_RETURN is returned because it comes first; likewise
// KEY_HYPER gives SDLK_LGUI, not SDLK_RGUI.
int sdlKeycodeFromKeyCode(EventKeyboard::KeyCode keyCode)
{
    for (const KeyPair& pair : kKeyTable) {
        if (pair.code == keyCode) {
            return pair.sdl;
        }
    }
    // KEY_NONE ends up here too, as no row carries it.
    return SDLK_UNKNOWN;
}

} // namespace cocos2d
