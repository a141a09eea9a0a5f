#pragma once
// A frame a test feeds or expects, written from its command and the named
// field positions of protocol/*Protocol.h instead of a raw string:
//
//   FrameBuilder(GRAB_CMD_GRAB, GrabField::GrabTurn::FIELD_COUNT)
//       .set(GrabField::GrabTurn::SECONDS, 5)
//       .set(GrabField::GrabTurn::SEAT, 1)
//       .text()                                    // "12@5&1"
//
// Every field of the frame is there, empty until set. A record inside a
// field is built the same way (FrameBuilder::record) and joined by "#";
// records are joined with joinRecords.
#include <string>
#include <type_traits>
#include <vector>

namespace qeltest {

class FrameBuilder {
public:
    // fieldCount: the message's FIELD_COUNT.
    FrameBuilder(int command, int fieldCount);
    // The fields of one record inside a field.
    static FrameBuilder record(int fieldCount) { return FrameBuilder(-1, fieldCount); }

    // A field outside the message is a fault of the test: it fails there and
    // the frame is left as it was.
    FrameBuilder& set(int field, const std::string& value);
    FrameBuilder& set(int field, const char* value) { return set(field, std::string(value)); }
    template <typename N, typename = std::enable_if_t<std::is_integral<N>::value>>
    FrameBuilder& set(int field, N value)
    {
        return set(field, std::to_string(value));
    }

    int command() const { return _command; }
    const std::vector<std::string>& fields() const { return _fields; }
    // A server frame without its NUL: "cmd@f0&f1...".
    std::string text() const;
    // The frame as the client sends it: "!^^!cmd@f0&f1...$$".
    std::string sentText() const { return "!^^!" + text() + "$$"; }
    // The fields alone, split by the separator: a record.
    std::string joined(const std::string& separator = "#") const;

private:
    int _command;
    std::vector<std::string> _fields;
};

// Records (or items) split by the separator.
std::string joinRecords(const std::vector<std::string>& records, const std::string& separator = ";");

} // namespace qeltest
