// The landlord card rules (games/ddz/DDZGameLogic.cpp) are shared with the
// client and log through cocos2d::log. The back end does not link the engine,
// so it gives that one function a body of its own here. The definition is weak:
// a program that also links the engine (the test programs) keeps the engine's.
#include <cstdarg>
#include <cstdio>

namespace cocos2d {

__attribute__((weak, format(printf, 1, 2))) void log(const char* format, ...);

void log(const char* format, ...)
{
    if (!format)
        return;
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    fprintf(stderr, "qelserver: card rules: %s\n", line);
}

} // namespace cocos2d
