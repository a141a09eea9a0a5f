#include "server/Log.h"

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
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

namespace {

constexpr int64_t kRepeatWindowMs = 10000;
constexpr int kRepeatsLogged = 20;

struct RepeatCount {
    int64_t windowStartMs = 0;
    int lines = 0;
    int dropped = 0;
};

std::map<const char*, RepeatCount>& repeats()
{
    static std::map<const char*, RepeatCount> counts;
    return counts;
}

void emitLocked(const char* text)
{
    if (g_quiet)
        return;
    std::string line;
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == 127) {
            static const char digits[] = "0123456789ABCDEF";
            line += "\\x";
            line += digits[c >> 4];
            line += digits[c & 15];
        } else {
            line += static_cast<char>(c);
        }
    }
    if (logSink()) {
        logSink()(line);
        return;
    }
    fprintf(stderr, "qelserver: %s\n", line.c_str());
}

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void serverLog(const char* format, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(logMutex());
    emitLocked(buf);
}

void serverLogRepeat(const char* format, ...)
{
    std::lock_guard<std::mutex> lock(logMutex());
    RepeatCount& r = repeats()[format];
    const int64_t now = nowMs();
    if (r.lines == 0 || now - r.windowStartMs >= kRepeatWindowMs) {
        if (r.dropped > 0) {
            char summary[1100];
            snprintf(summary, sizeof(summary), "%d more lines like \"%s\" were not logged", r.dropped, format);
            emitLocked(summary);
        }
        r.windowStartMs = now;
        r.lines = 0;
        r.dropped = 0;
    }
    if (r.lines < kRepeatsLogged) {
        ++r.lines;
        // Only a line that is written is formatted: a flood of one refusal
        // mostly counts.
        char buf[1024];
        va_list args;
        va_start(args, format);
        vsnprintf(buf, sizeof(buf), format, args);
        va_end(args);
        emitLocked(buf);
    } else {
        ++r.dropped;
    }
}

std::string logQuote(const std::string& bytes, std::size_t maxBytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "\"";
    std::size_t n = bytes.size() < maxBytes ? bytes.size() : maxBytes;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 32 || c > 126 || c == '"' || c == '\\') {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (bytes.size() > n)
        out += "...";
    return out;
}

void setServerLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
    repeats().clear(); // a new reader sees each kind of line afresh
}

void setServerLogQuiet(bool quiet)
{
    std::lock_guard<std::mutex> lock(logMutex());
    g_quiet = quiet;
}

} // namespace qelserver
