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
// dispatched and dropped. Every field slot keeps one byte more than the
// longest field, so a field is always NUL-terminated and a field past the
// field count reads as the empty text.
#include <cstddef>

namespace cocos2d {

// Fields per message.
constexpr unsigned int MAX_MESSAGE_FIELDS = 30;
// Longest field, and the size of the frame text buffer; a complete outgoing
// frame holds at most MESSAGE_BUFFER_SIZE - 1 characters.
constexpr unsigned int MESSAGE_BUFFER_SIZE = 1024;
// Longest frame the server may send (without its NUL end). Longer frames are
// dropped with a log line.
constexpr size_t MAX_RECEIVED_FRAME = MESSAGE_BUFFER_SIZE - 2;

// One field slot: a field of up to MESSAGE_BUFFER_SIZE characters and its NUL.
typedef char MessageField[MESSAGE_BUFFER_SIZE + 1];

class CCMessage {
public:
    CCMessage();
    virtual ~CCMessage() = default;

    virtual void* getUserData() { return userData; }
    virtual void setUserData(void* data) { userData = data; }

    // Splits length bytes of text at every delimiter into at most slotCount
    // slots, each written with its terminator. Empty pieces count, so a text
    // without a delimiter gives one piece and the empty text one empty piece.
    // Pieces past slotCount are dropped and pieces longer than a slot are cut,
    // each with a log line. Returns the number of pieces stored.
    static unsigned int split(MessageField* slots, unsigned int slotCount, const char* text, size_t length,
                              char delimiter);
    static unsigned int split(MessageField* slots, unsigned int slotCount, const char* text, char delimiter);

    // Sets the command, keeps text as the message text and splits it into the
    // fields. Used with command -1 to split one received field into a list.
    void parse(int command, const char* text, char delimiter);

    // Fills the message from one received frame (without its NUL end): the
    // command before the first "@", the fields after it split at "&". A frame
    // over MAX_RECEIVED_FRAME characters is refused (false, logged); a second
    // "@" stays part of its field and fields past the thirtieth are dropped,
    // both logged.
    bool parseFrame(const char* frame, size_t length);

    // Appends a field; false, and nothing changes, when thirty fields are
    // there already or the value is longer than MESSAGE_BUFFER_SIZE.
    bool addParam(const char* value);

    // Writes the outgoing frame into text. False, and the text unchanged, when
    // the command is unset (-1); false, logged, and the text emptied (so that
    // nothing is sent) when the frame would be longer than
    // MESSAGE_BUFFER_SIZE - 1 characters.
    bool build();

    // Field i, or the empty text past the field count.
    const char* getField(unsigned int index) const;

    // atof at single precision.
    static float toFloat(const char* text);
    // 1.0 when atoi of the text is not 0, else 0.0.
    static float toFlag(const char* text);

    void* userData;
    int command;
    char text[MESSAGE_BUFFER_SIZE + 1];
    MessageField fields[MAX_MESSAGE_FIELDS];
    unsigned int fieldCount;

private:
    void clearFields();
};

} // namespace cocos2d
