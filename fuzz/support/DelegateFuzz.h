#pragma once
// What the game delegates' fuzz targets share: the input read as a program,
// texts and lists made from its bytes, server frames built from them and
// fed to a delegate's onMessage, and the failure of a broken invariant.
// Header only: every .cpp under fuzz/ is a target of its own.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "net/CCMessage.h"

namespace qelfuzz {

// What the target checks ("baccarat delegate"), named when an invariant breaks.
inline const char*& subjectName()
{
    static const char* name = "delegate";
    return name;
}

// For LLVMFuzzerInitialize: names the subject and silences the log (kept
// with QEL_FUZZ_LOG=1, to see what an input does).
inline void initialize(const char* subject)
{
    subjectName() = subject;
    const char* keep = getenv("QEL_FUZZ_LOG");
    if (!keep || std::string(keep) != "1") {
        cocos2d::setLogHandler([](const std::string&) {});
    }
}

[[noreturn]] inline void fail(const char* what)
{
    fprintf(stderr, "%s invariant broken: %s\n", subjectName(), what);
    abort();
}

inline void checkFinite(double value, const char* what)
{
    if (!std::isfinite(value)) {
        fail(what);
    }
}

// Reads the input byte by byte; past its end every read gives 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool done() const { return _pos >= _size; }
    uint8_t byte() { return _pos < _size ? _data[_pos++] : 0; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

// A small integer from -1 to span - 2: seats, areas, flags, counts, codes.
inline std::string smallInt(Input& in, int span) { return std::to_string(static_cast<int>(in.byte() % span) - 1); }

// Up to 15 characters of any kind, except the NUL and the field separator.
inline std::string text(Input& in)
{
    int n = in.byte() % 16;
    std::string out;
    for (int i = 0; i < n; ++i) {
        char c = static_cast<char>(in.byte());
        if (c == '\0' || c == '&') {
            c = ';';
        }
        out += c;
    }
    return out;
}

// Fewer than maxItems items made by item(), joined by the delimiter.
template <class Item>
std::string joined(Input& in, char delimiter, int maxItems, Item item)
{
    int n = in.byte() % maxItems;
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i ? std::string(1, delimiter) : std::string()) + item();
    }
    return out;
}

// One field of a seated table's frame: small integers from -2 to 6 (seats,
// counts, flags, codes), reals from number(in), texts, ','-lists, '#'
// records and ';' record lists of fewer than 12 items, nested twice at most.
template <class Number>
std::string seatedField(Input& in, int depth, Number number)
{
    auto item = [&] { return seatedField(in, depth + 1, number); };
    switch (in.byte() % (depth < 2 ? 8 : 5)) {
    case 0:
    case 1:
    case 2: return std::to_string(static_cast<int>(in.byte() % 9) - 2);
    case 3: return number(in);
    case 4: return text(in);
    case 5: return joined(in, ',', 12, item);
    case 6: return joined(in, '#', 12, item);
    default: return joined(in, ';', 12, item);
    }
}

// A server frame of one of the commands (picked by op) with fewer than
// fieldSpan fields made by field(in, 0).
template <size_t N, class Field>
std::string commandFrame(Input& in, uint8_t op, const int (&commands)[N], int fieldSpan, Field field)
{
    int command = commands[op % N];
    int fields = in.byte() % fieldSpan;
    std::string frame = std::to_string(command) + "@";
    for (int i = 0; i < fields; ++i) {
        frame += (i ? "&" : "") + field(in, 0);
    }
    return frame;
}

// One received frame as the socket server hands it over; a frame the
// message refuses is dropped, as the socket server drops it.
template <class Delegate>
void feed(Delegate& d, const std::string& frame)
{
    cocos2d::CCMessage m;
    if (m.parseFrame(frame.c_str(), frame.size())) {
        d.onMessage(&m);
    }
}

// Runs the input as a program of at most 64 steps: check() first, then for
// each step its opcode byte to step(op) and check() again.
template <class Step, class Check>
void runProgram(Input& in, Step step, Check check)
{
    check();
    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        step(in.byte());
        check();
    }
}

// The connection events that end a program's opcodes: below timeoutFrom the
// connection is lost, below errorFrom it times out, from there it fails.
template <class Delegate>
void connectionEvent(Delegate& d, uint8_t op, int timeoutFrom, int errorFrom)
{
    if (op < timeoutFrom) {
        d.onDisconnected();
    } else if (op < errorFrom) {
        d.onConnectTimeout();
    } else {
        d.onConnectError(4);
    }
}

} // namespace qelfuzz
