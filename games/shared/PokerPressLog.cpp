/*
 * Formats a trace line and logs it with a steady-clock time, after a switch read once from the
 * environment.
 */
#include "games/shared/PokerPressLog.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

bool pokerPressLogOn()
{
    // A change to the variable after the first call has no effect.
    static const bool on = [] {
        const char* value = std::getenv("QEL_PRESS_LOG");
        return value && value[0] != '\0' && std::strcmp(value, "0") != 0;
    }();
    return on;
}

void pokerPressLog(const char* format, ...)
{
    if (!pokerPressLogOn() || !format) {
        return;
    }
    // Longer text is cut to 255 characters plus the terminating zero.
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    cocos2d::log("press %.1f %s", ms, text);
}
