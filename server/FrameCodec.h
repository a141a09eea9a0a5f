#pragma once
// The game servers' side of the text protocol.
//
// A client writes "!^^!" + command + "@" + fields joined by "&" + "$$" and one
// NUL byte; a server answers with command + "@" + fields joined by "&" and one
// NUL byte. TCP is a stream, so the readers below join pieces across reads and
// cut at the NUL bytes, with a hard cap on what one frame may hold.
#include <cstddef>
#include <string>
#include <vector>

namespace qelserver {

using Fields = std::vector<std::string>;

struct Frame {
    int command = 0;
    Fields fields;
};

// A client frame, NUL excluded, never needs more than this (its own limit is
// 1023 characters); anything longer is hostile or broken.
constexpr std::size_t kMaxClientFrameBytes = 1024;
// A client reads at most this many characters of one frame.
constexpr std::size_t kMaxServerFrameBytes = 1022;
constexpr std::size_t kMaxFrameFields = 30;

// Parses one client frame without its NUL: "!^^!12@a&b$$". No fields after the
// "@" gives an empty field list (the client sends the same bytes for "no field"
// and "one empty field").
bool parseClientFrame(const std::string& text, Frame* out, std::string* error);

// Joins the bytes of one connection and yields its frames one by one.
class ClientFrameReader {
public:
    enum class Result { Frame, NeedMore, Error };

    void feed(const char* data, std::size_t size);
    // Frame: *out holds the next frame. NeedMore: wait for bytes. Error: the
    // stream is broken (*error says why) and the connection should be closed.
    Result next(Frame* out, std::string* error);
    std::size_t pendingBytes() const { return _buf.size() - _pos; }

private:
    std::string _buf;
    std::size_t _pos = 0;
};

// "cmd@f1&f2" + NUL into *out. False (and *out untouched) when a field holds
// "&" or a NUL, when there are more than 30 fields or when the frame would be
// longer than a client reads.
bool encodeServerFrame(int command, const Fields& fields, std::string* out);
// Whether encodeServerFrame would take the frame, without building it: a
// room that writes one frame to many players checks it once.
bool serverFrameFits(int command, const Fields& fields);
// A ready frame text ("9@", "1@a&b") + NUL, with the same length and NUL checks.
bool encodeServerFrameText(const std::string& text, std::string* out);

// The client's side, for tests, the benchmark and the scripted tools.
std::string encodeClientFrame(int command, const Fields& fields);

class ServerFrameReader {
public:
    void feed(const char* data, std::size_t size);
    // True with the next complete frame in *out; false when none is complete.
    bool next(Frame* out);

private:
    std::string _buf;
    std::size_t _pos = 0;
};

// Splits at every delimiter; the empty text gives one empty piece.
Fields splitText(const std::string& text, char delimiter);
std::string joinFields(const Fields& fields, char delimiter);
// joinFields onto the end of *out, for records built one after another.
void appendFields(std::string* out, const Fields& fields, char delimiter);

} // namespace qelserver
