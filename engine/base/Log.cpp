/*
 * Formats each line before taking the mutex, so callers on several threads wait for each other
 * only during delivery.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace cocos2d {

namespace {
std::mutex g_logMutex;
std::function<void(const std::string&)> g_handler;
} // namespace

void setLogHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_handler = std::move(handler);
}

void log(const char* format, ...)
{
    if (!format) {
        return;
    }
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it gets a copy and args stays fresh for writing.
    va_list copy;
    va_copy(copy, args);
    int needed = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buf(static_cast<size_t>(needed) + 1);
        vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(needed));
    }
    va_end(args);

    // The handler runs under this lock, so it must not call log or setLogHandler itself.
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_handler) {
        g_handler(line);
    } else {
        fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace cocos2d
