/*
 * Turns printf-style events into single lines and sends each to one place: the installed sink if
 * there is one, otherwise the open log file, otherwise stderr. One mutex guards the sink, the
 * file, the quiet flag and the repeat counts; functions ending in Locked expect the caller to hold
 * it. Both logging calls end in emitLocked, which escapes the text and picks the output, while the
 * repeat variant first decides whether the line is written or just counted.
 */
#include "server/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace qelserver {
namespace {

// Built on first use, so code that logs during static initialization finds it ready.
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

// With fd at -1 the lines go to stderr. The size is counted here as lines are written, so no line
// needs a stat call.
struct LogFile {
    std::string path;
    std::size_t cap = 0;
    int fd = -1;
    std::size_t size = 0;
};

LogFile& logFile()
{
    static LogFile file;
    return file;
}

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take just part of the text; the loop goes on from what was taken.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // a full disk loses the line, never the server
        done += static_cast<std::size_t>(n);
    }
}

// The line in the log file, which is moved aside first when it would grow past its cap.
void writeToFileLocked(LogFile& f, const std::string& text)
{
    // With a cap of 100 and 90 bytes held, a 10-byte line still fits and an 11-byte one moves the
    // file. An empty file is never moved, so a line longer than the cap is written whole.
    if (f.size > 0 && f.size + text.size() > f.cap) {
        const std::string older = f.path + ".1";
        ::close(f.fd);
        ::rename(f.path.c_str(), older.c_str());
        // O_TRUNC keeps the cap even when the rename failed and the old file is still at this
        // path.
        f.fd = ::open(f.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        f.size = 0;
        if (f.fd < 0) {
            fprintf(stderr, "qelserver: cannot start the log file %s again (%s); logging to stderr\n", f.path.c_str(),
                strerror(errno));
            f.path.clear();
            return;
        }
    }
    writeAll(f.fd, text);
    f.size += text.size();
}

} // namespace

namespace {

constexpr int64_t kRepeatWindowMs = 10000;
constexpr int kRepeatsLogged = 20;

struct RepeatCount {
    int64_t windowStartMs = 0;
    int lines = 0;
    int dropped = 0;
};

// Keyed by the address of the format, not its text: pass string literals, which stay valid for the
// life of the map.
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
        // A newline (10) becomes \x0A. Bytes from 128 up pass through, so UTF-8 text stays
        // readable.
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
        // Runs with the mutex held, so a sink must not log itself.
        logSink()(line);
        return;
    }
    LogFile& f = logFile();
    if (f.fd >= 0) {
        writeToFileLocked(f, "qelserver: " + line + "\n");
        // The file may have been lost while starting it afresh; this line then goes to stderr.
        if (f.fd >= 0)
            return;
    }
    fprintf(stderr, "qelserver: %s\n", line.c_str());
}

int64_t nowMs()
{
    // The steady clock keeps the windows right when the system time is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void summarizeLocked(const char* format, RepeatCount& r)
{
    if (r.dropped > 0) {
        char summary[1100];
        // The format is passed as an argument, so its own % conversions are printed as they stand.
        snprintf(summary, sizeof(summary), "%d more lines like \"%s\" were not logged", r.dropped, format);
        emitLocked(summary);
    }
    r.dropped = 0;
}

} // namespace

void serverLog(const char* format, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Formatted before the lock is taken; text past 1023 bytes is cut.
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
    // The window is fixed from its first line. Of 50 lines within it 20 are written and 30
    // counted; the first one after 10 seconds writes the sum, then itself.
    if (r.lines == 0 || now - r.windowStartMs >= kRepeatWindowMs) {
        summarizeLocked(format, r);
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

void serverLogSummarize()
{
    std::lock_guard<std::mutex> lock(logMutex());
    // Just the dropped counts go back to 0: a window already at its limit stays closed until its
    // time is up.
    for (auto& kv : repeats())
        summarizeLocked(kv.first, kv.second);
}

std::string logQuote(const std::string& bytes, std::size_t maxBytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "\"";
    // The limit counts input bytes; escaped, each can take four characters.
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

bool setServerLogFile(const std::string& path, std::size_t capBytes, std::string* error)
{
    int fd = -1;
    struct stat st {};
    if (!path.empty()) {
        // Opened before the current log is touched, so a failure leaves logging as it was.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            *error = "cannot open the log file " + path + " (" + strerror(errno) + ")";
            if (fd >= 0)
                ::close(fd);
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(logMutex());
    LogFile& f = logFile();
    if (f.fd >= 0)
        ::close(f.fd);
    f.path = path;
    f.cap = capBytes;
    f.fd = fd;
    // Appending to an existing file, what it already holds counts towards the cap.
    f.size = fd >= 0 ? static_cast<std::size_t>(st.st_size) : 0;
    repeats().clear();
    return true;
}

void setServerLogQuiet(bool quiet)
{
    std::lock_guard<std::mutex> lock(logMutex());
    // Repeats are still counted while quiet, and sums that fall due then are dropped too.
    g_quiet = quiet;
}

} // namespace qelserver
