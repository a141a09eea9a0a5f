/*
 * Cuts byte streams into frames at NUL bytes, checks and parses them, and builds frames for both
 * directions. Each reader appends bytes in feed and then yields one frame per call of next, so a
 * caller repeats next until nothing complete is left. Client input is checked strictly, and
 * encoders for server frames refuse what would break the framing, because field text is never
 * escaped.
 */
#include "server/FrameCodec.h"

#include <cstdlib>

namespace qelserver {
namespace {

const char kPrefix[] = "!^^!";
const char kSuffix[] = "$$";
constexpr std::size_t kPrefixLen = 4;
constexpr std::size_t kSuffixLen = 2;
// Nine digits reach 999999999 at most, which fits a 32-bit int, so the sum in parseCommand cannot
// overflow.
constexpr std::size_t kMaxCommandDigits = 9;

bool parseCommand(const std::string& text, std::size_t begin, std::size_t end, int* out)
{
    if (end <= begin || end - begin > kMaxCommandDigits)
        return false;
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

// Drops the bytes already consumed. Readers move only _pos for each frame and erase later, so a
// burst of small frames does not shift the buffer every time.
void compact(std::string& buf, std::size_t& pos)
{
    if (pos == 0)
        return;
    buf.erase(0, pos);
    pos = 0;
}

} // namespace

// Empty pieces are kept: "a&&b" gives "a", "" and "b", so field positions hold.
Fields splitText(const std::string& text, char delimiter)
{
    Fields out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(delimiter, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Puts no delimiter before the first field, so a caller who chains records adds the separator
// between them itself.
void appendFields(std::string* out, const Fields& fields, char delimiter)
{
    // Records are joined for every frame a table sends: one allocation each.
    std::size_t size = out->size() + fields.size();
    for (const std::string& f : fields)
        size += f.size();
    out->reserve(size);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            *out += delimiter;
        *out += fields[i];
    }
}

std::string joinFields(const Fields& fields, char delimiter)
{
    std::string out;
    appendFields(&out, fields, delimiter);
    return out;
}

// *out is written only on success; a refused frame leaves it as it was and sets *error.
bool parseClientFrame(const std::string& text, Frame* out, std::string* error)
{
    if (text.size() > kMaxClientFrameBytes) {
        *error = "frame longer than " + std::to_string(kMaxClientFrameBytes) + " bytes";
        return false;
    }
    if (text.size() < kPrefixLen + kSuffixLen || text.compare(0, kPrefixLen, kPrefix) != 0) {
        *error = "frame does not start with !^^!";
        return false;
    }
    if (text.compare(text.size() - kSuffixLen, kSuffixLen, kSuffix) != 0) {
        *error = "frame does not end with $$";
        return false;
    }
    const std::size_t end = text.size() - kSuffixLen;
    const std::size_t at = text.find('@', kPrefixLen);
    // The "@" must come before the closing "$$", or the body length computed below would wrap
    // around.
    if (at == std::string::npos || at >= end) {
        *error = "frame has no '@'";
        return false;
    }
    Frame frame;
    if (!parseCommand(text, kPrefixLen, at, &frame.command)) {
        *error = "frame command is not a number";
        return false;
    }
    std::string body = text.substr(at + 1, end - at - 1);
    // splitText would turn an empty body into one empty field, so it is skipped here.
    if (!body.empty()) {
        frame.fields = splitText(body, '&');
        if (frame.fields.size() > kMaxFrameFields) {
            *error = "frame has more than 30 fields";
            return false;
        }
    }
    *out = std::move(frame);
    return true;
}

void ClientFrameReader::feed(const char* data, std::size_t size)
{
    compact(_buf, _pos);
    _buf.append(data, size);
}

ClientFrameReader::Result ClientFrameReader::next(Frame* out, std::string* error)
{
    while (true) {
        const std::size_t nul = _buf.find('\0', _pos);
        if (nul == std::string::npos) {
            // Without this cap a client that never sends a NUL could make the buffer grow without
            // end.
            if (_buf.size() - _pos > kMaxClientFrameBytes) {
                *error = "no frame end within " + std::to_string(kMaxClientFrameBytes) + " bytes";
                return Result::Error;
            }
            compact(_buf, _pos);
            return Result::NeedMore;
        }
        const std::size_t start = _pos;
        // Moved past the NUL before parsing, so a frame that fails is not read again.
        _pos = nul + 1;
        if (nul == start)
            continue; // stray NUL between frames: nothing to dispatch
        if (!parseClientFrame(_buf.substr(start, nul - start), out, error))
            return Result::Error;
        return Result::Frame;
    }
}

bool encodeServerFrameText(const std::string& text, std::string* out)
{
    if (text.size() > kMaxServerFrameBytes || text.find('\0') != std::string::npos)
        return false;
    *out = text;
    out->push_back('\0');
    return true;
}

// Counts the length instead of building the text: command 12 with "a" and "bc" is 1 + 2 + 1 + 3 =
// 7, the size of "12@a&bc".
bool serverFrameFits(int command, const Fields& fields)
{
    if (fields.size() > kMaxFrameFields)
        return false;
    // "cmd@" then the fields joined by "&".
    std::size_t size = 1;
    // A long long, because negating the smallest int would overflow an int.
    long long c = command;
    if (c < 0) {
        ++size;
        c = -c;
    }
    // The do loop runs once even for 0, which still takes one digit.
    do {
        ++size;
        c /= 10;
    } while (c > 0);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        // Either byte inside a field would be read as a boundary by the client.
        if (f.find('&') != std::string::npos || f.find('\0') != std::string::npos)
            return false;
        size += f.size() + (i ? 1 : 0);
    }
    return size <= kMaxServerFrameBytes;
}

bool encodeServerFrame(int command, const Fields& fields, std::string* out)
{
    if (!serverFrameFits(command, fields))
        return false;
    std::string text = std::to_string(command);
    text += '@';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            text += '&';
        text += fields[i];
    }
    return encodeServerFrameText(text, out);
}

// Makes no checks of its own, so tests can also send frames the server must refuse.
std::string encodeClientFrame(int command, const Fields& fields)
{
    std::string text = kPrefix;
    text += std::to_string(command);
    text += '@';
    text += joinFields(fields, '&');
    text += kSuffix;
    text.push_back('\0');
    return text;
}

void ServerFrameReader::feed(const char* data, std::size_t size)
{
    compact(_buf, _pos);
    _buf.append(data, size);
}

// Consumes one frame per call and leaves an incomplete tail in the buffer for the next feed.
bool ServerFrameReader::next(Frame* out)
{
    const std::size_t nul = _buf.find('\0', _pos);
    if (nul == std::string::npos)
        return false;
    std::string piece = _buf.substr(_pos, nul - _pos);
    _pos = nul + 1;
    Frame frame;
    const std::size_t at = piece.find('@');
    // Lenient, unlike the client parser: without "@" the whole piece is taken as the command, and
    // text that is no number gives 0.
    frame.command = atoi(piece.substr(0, at).c_str());
    if (at != std::string::npos && at + 1 < piece.size())
        frame.fields = splitText(piece.substr(at + 1), '&');
    *out = std::move(frame);
    return true;
}

} // namespace qelserver
