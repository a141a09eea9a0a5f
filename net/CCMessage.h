#pragma once
// One game-protocol message: a command number and up to thirty text fields.
//
// Wire layout of a frame:
//   client to server: "!^^!" + command + "@" + field1 + "&" + ... + fieldN + "$$" + NUL
//   server to client: command + "@" + field1 + "&" + ... + fieldN + NUL
// A field may itself hold a list, split again with parse() at ';' (records),
// '#' (fields of a record) and ',' (items).
//
// Messages are short-lived stack objects: built, sent and dropped, or filled,
// dispatched and dropped, one per received frame. So the fields share one
// small buffer, each piece ended by its own NUL, rather than a slot of the
// longest size each: a frame is split in place in one pass, and the object
// stays a few kilobytes. A field past the field count reads as the empty text.
// A message dispatched by the frame reader does not even hold its fields: they
// are read where the reader split the frame, and the text stays empty.
#include <cstddef>
#include <cstdint>

namespace cocos2d {

// Fields per message.
constexpr unsigned int MAX_MESSAGE_FIELDS = 30;
// Longest field, and the size of the frame text buffer; a complete outgoing
// frame holds at most MESSAGE_BUFFER_SIZE - 1 characters.
constexpr unsigned int MESSAGE_BUFFER_SIZE = 1024;
// Longest frame the server may send (without its NUL end). Longer frames are
// dropped with a log line.
constexpr size_t MAX_RECEIVED_FRAME = MESSAGE_BUFFER_SIZE - 2;

// The fields of a message, each NUL-ended, in one buffer. Room for the longest
// frame's fields twice over: every field set that can still be sent fits,
// with one field of the longest size on top.
class MessageFieldList {
public:
    static constexpr size_t STORE_SIZE = 2 * (MESSAGE_BUFFER_SIZE + 1) + 1;
    static_assert(STORE_SIZE >= MESSAGE_BUFFER_SIZE + 16 + 1, "room for a split text and its padding");

    MessageFieldList() { clear(); }
    // A copy always holds its fields itself, even when the original reads
    // them from a frame elsewhere: that frame lives only as long as its dispatch.
    MessageFieldList(const MessageFieldList& other);
    MessageFieldList& operator=(const MessageFieldList& other);

    // Field i, or the empty text past the last slot.
    const char* operator[](unsigned int index) const
    {
        return _base + (index < _count && index < MAX_MESSAGE_FIELDS ? _offsets[index] : _emptyOffset);
    }

    // Every slot reads as the empty text, and the buffer is free.
    void clear();

    // Copies length bytes of text to the start of the buffer and splits them
    // there at every delimiter into at most MAX_MESSAGE_FIELDS fields. Empty
    // pieces count, so a text without a delimiter gives one field and the
    // empty text one empty field. A text longer than MESSAGE_BUFFER_SIZE is
    // cut to it. Returns the number of fields; the number of
    // pieces past the limit goes to dropped, and whether the watched
    // character occurs in the text to sawWatch (watch equal to the delimiter
    // watches nothing).
    unsigned int split(const char* text, size_t length, char delimiter, char watch, bool* sawWatch, size_t* dropped);

    // Stores a field for the slot after those in use; false, and nothing
    // changes, when the buffer has no room for it.
    bool append(unsigned int slot, const char* value, size_t length);

private:
    // The frame reader writes the offsets of a frame it splits straight
    // into its message's list, then refers the list to the frame.
    friend class FrameReader;
    friend class CCMessage;

    // Reads the fields from text split elsewhere instead of holding them:
    // the text is the length bytes at base; field i at base + _offsets[i]
    // for i below count (already written); every other slot reads base +
    // empty, which must be a NUL, as must the end of every field. The text
    // must outlive the reads.
    void refer(const char* base, unsigned int count, uint16_t empty, uint16_t length)
    {
        _base = base;
        _count = count;
        _emptyOffset = empty;
        _used = length;
    }
    // Copies text that refer() pointed at into the buffer (at most
    // MESSAGE_BUFFER_SIZE bytes: one received frame between two NULs).
    void own();

    // The last byte is always NUL: the empty text every unused slot reads.
    static constexpr uint16_t EMPTY = static_cast<uint16_t>(STORE_SIZE - 1);
    // Where the offsets count from: the buffer, or text split elsewhere.
    const char* _base;
    uint16_t _offsets[MAX_MESSAGE_FIELDS];
    // Slots read from the offsets; the rest read the empty text.
    unsigned int _count;
    // The offset of the empty text every unused slot reads.
    uint16_t _emptyOffset;
    // Bytes of the buffer in use; of the referred text while there is one.
    uint16_t _used;
    char _store[STORE_SIZE];
};

class CCMessage {
public:
    CCMessage();
    virtual ~CCMessage() = default;

    virtual void* getUserData() { return userData; }
    virtual void setUserData(void* data) { userData = data; }

    // Sets the command, keeps text as the message text and splits it into the
    // fields. Used with command -1 to split one received field into a list.
    // A text longer than MESSAGE_BUFFER_SIZE is cut, and pieces past the
    // thirtieth are dropped, each with a log line. The text may be one of
    // this message's own fields.
    void parse(int command, const char* text, char delimiter);

    // Fills the message from one received frame (without its NUL end): the
    // command before the first "@", the fields after it split at "&". A frame
    // over MAX_RECEIVED_FRAME characters is refused (false, logged); a second
    // "@" stays part of its field and fields past the thirtieth are dropped,
    // both logged.
    bool parseFrame(const char* frame, size_t length);

    // Appends a field; false, and nothing changes, when thirty fields are
    // there already or the value is longer than MESSAGE_BUFFER_SIZE. Fields
    // too long together for any frame are counted but not kept (logged), and
    // build() then refuses the frame.
    bool addParam(const char* value);

    // Writes the outgoing frame into text. False, and the text unchanged, when
    // the command is unset (-1); false, logged, and the text emptied (so that
    // nothing is sent) when the frame would be longer than
    // MESSAGE_BUFFER_SIZE - 1 characters.
    bool build();

    // Field i, or the empty text past the field count.
    const char* getField(unsigned int index) const { return index < fieldCount ? fields[index] : ""; }

    // The command number before a received frame's "@": plain digits, the
    // usual case, are read here; anything else (a sign, spaces, a number
    // beyond int) goes through the general reader, which holds an overlong
    // number at the limit of int.
    static int readCommand(const char* head, size_t length)
    {
        if (length > 0 && length <= 9) {
            int value = 0;
            size_t i = 0;
            for (; i < length; ++i) {
                unsigned int digit = static_cast<unsigned char>(head[i]) - static_cast<unsigned int>('0');
                if (digit > 9) {
                    break;
                }
                value = value * 10 + static_cast<int>(digit);
            }
            if (i == length) {
                return value;
            }
        }
        return readCommandText(head, length);
    }

    // atof at single precision.
    static float toFloat(const char* text);
    // 1.0 when atoi of the text is not 0, else 0.0.
    static float toFlag(const char* text);

    void* userData;
    int command;
    char text[MESSAGE_BUFFER_SIZE + 1];
    MessageFieldList fields;
    unsigned int fieldCount;

private:
    static int readCommandText(const char* head, size_t length);
    // Splits the text into the fields; true when the watched character
    // occurs in it (watch equal to the delimiter watches nothing).
    bool splitText(size_t length, char delimiter, char watch);
};

} // namespace cocos2d
