#pragma once
#include <functional>
#include <string>

namespace cocos2d {

// printf-style diagnostics; one call is one line.
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Tests capture log lines through this hook; an empty function restores stderr.
void setLogHandler(std::function<void(const std::string&)> handler);

} // namespace cocos2d
