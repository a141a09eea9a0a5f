#include "net/CCMessage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "common/FieldText.h"

namespace cocos2d {

CCMessage::CCMessage()
    : userData(nullptr)
    , command(-1)
    , fieldCount(0)
{
    text[0] = '\0';
    clearFields();
}

void CCMessage::clearFields()
{
    // Every reader stops at the first NUL, so an empty slot needs only its first byte.
    for (unsigned int i = 0; i < MAX_MESSAGE_FIELDS; ++i) {
        fields[i][0] = '\0';
    }
    fieldCount = 0;
}

unsigned int CCMessage::split(MessageField* slots, unsigned int slotCount, const char* text, size_t length,
                              char delimiter)
{
    unsigned int count = 0;
    size_t start = 0;
    bool cut = false;
    size_t dropped = 0;
    // The end of the text closes the last piece, as if a delimiter followed it.
    // memchr finds each delimiter a word at a time rather than a byte.
    for (;;) {
        const char* hit = start < length
                              ? static_cast<const char*>(memchr(text + start, delimiter, length - start))
                              : nullptr;
        size_t i = hit ? static_cast<size_t>(hit - text) : length;
        if (count < slotCount) {
            size_t n = i - start;
            if (n > MESSAGE_BUFFER_SIZE) {
                n = MESSAGE_BUFFER_SIZE;
                cut = true;
            }
            memcpy(slots[count], text + start, n);
            slots[count][n] = '\0';
            ++count;
        } else {
            ++dropped;
        }
        if (!hit) {
            break;
        }
        start = i + 1;
    }
    if (cut) {
        log("message: a piece longer than %u characters was cut", MESSAGE_BUFFER_SIZE);
    }
    if (dropped > 0) {
        log("message: %zu pieces past the limit of %u were dropped", dropped, slotCount);
    }
    return count;
}

unsigned int CCMessage::split(MessageField* slots, unsigned int slotCount, const char* text, char delimiter)
{
    if (!text) {
        text = "";
    }
    return split(slots, slotCount, text, strlen(text), delimiter);
}

void CCMessage::parse(int cmd, const char* source, char delimiter)
{
    command = cmd;
    size_t length = source ? strlen(source) : 0;
    if (length > MESSAGE_BUFFER_SIZE) {
        log("message: a text of %zu characters was cut to %u before splitting", length, MESSAGE_BUFFER_SIZE);
        length = MESSAGE_BUFFER_SIZE;
    }
    if (length > 0) {
        memcpy(text, source, length);
    }
    text[length] = '\0';
    clearFields();
    fieldCount = split(fields, MAX_MESSAGE_FIELDS, text, length, delimiter);
}

bool CCMessage::parseFrame(const char* frame, size_t length)
{
    if (length > MAX_RECEIVED_FRAME) {
        log("message: a received frame of %zu bytes is over the limit of %zu and was dropped", length,
            MAX_RECEIVED_FRAME);
        return false;
    }
    if (!frame) {
        frame = "";
        length = 0;
    }
    userData = nullptr;
    const char* at = static_cast<const char*>(memchr(frame, '@', length));
    size_t head = at ? static_cast<size_t>(at - frame) : length;

    char number[MESSAGE_BUFFER_SIZE];
    memcpy(number, frame, head);
    number[head] = '\0';
    // A command number beyond int is held at its limit (and so unknown).
    command = readFieldInt(number);

    size_t restLength = at ? length - head - 1 : 0;
    if (restLength > 0) {
        memcpy(text, at + 1, restLength);
        if (memchr(at + 1, '@', restLength)) {
            log("message: received frame of command %d has a second '@'; it stays in its field", command);
        }
    }
    text[restLength] = '\0';
    clearFields();
    fieldCount = split(fields, MAX_MESSAGE_FIELDS, text, restLength, '&');
    return true;
}

bool CCMessage::addParam(const char* value)
{
    if (!value || fieldCount >= MAX_MESSAGE_FIELDS) {
        return false;
    }
    size_t length = strlen(value);
    if (length > MESSAGE_BUFFER_SIZE) {
        return false;
    }
    memcpy(fields[fieldCount], value, length + 1);
    ++fieldCount;
    return true;
}

bool CCMessage::build()
{
    if (command == -1) {
        return false;
    }
    char number[16];
    int numberLength = snprintf(number, sizeof(number), "%d", command);
    size_t total = 4 + static_cast<size_t>(numberLength) + 1 + 2;
    for (unsigned int i = 0; i < fieldCount; ++i) {
        total += strlen(fields[i]) + (i > 0 ? 1 : 0);
    }
    if (total > MESSAGE_BUFFER_SIZE - 1) {
        log("message: frame of command %d would be %zu characters, over the limit of %u; not sent", command, total,
            MESSAGE_BUFFER_SIZE - 1);
        text[0] = '\0';
        return false;
    }
    char* out = text;
    memcpy(out, "!^^!", 4);
    out += 4;
    memcpy(out, number, static_cast<size_t>(numberLength));
    out += numberLength;
    *out++ = '@';
    for (unsigned int i = 0; i < fieldCount; ++i) {
        if (i > 0) {
            *out++ = '&';
        }
        size_t n = strlen(fields[i]);
        memcpy(out, fields[i], n);
        out += n;
    }
    memcpy(out, "$$", 3);
    return true;
}

const char* CCMessage::getField(unsigned int index) const
{
    if (index >= fieldCount || index >= MAX_MESSAGE_FIELDS) {
        return "";
    }
    return fields[index];
}

float CCMessage::toFloat(const char* value)
{
    return readFieldFloat(value);
}

float CCMessage::toFlag(const char* value)
{
    return readFieldInt(value) != 0 ? 1.0f : 0.0f;
}

} // namespace cocos2d
