#include "server/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qelserver {
namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

std::function<void(const std::string&)>& logSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

bool g_quiet = false;

} // namespace

void serverLog(const char* format, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(logMutex());
    if (g_quiet)
        return;
    if (logSink()) {
        logSink()(buf);
        return;
    }
    fprintf(stderr, "qelserver: %s\n", buf);
}

void setServerLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
}

void setServerLogQuiet(bool quiet)
{
    std::lock_guard<std::mutex> lock(logMutex());
    g_quiet = quiet;
}

} // namespace qelserver
