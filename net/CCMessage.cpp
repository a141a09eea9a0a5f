#include "net/CCMessage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Log.h"
#include "common/FieldText.h"

namespace cocos2d {

namespace {

struct EmptyOffsets {
    uint16_t offsets[MAX_MESSAGE_FIELDS];
};

constexpr EmptyOffsets makeEmptyOffsets(uint16_t empty)
{
    EmptyOffsets e{};
    for (unsigned int i = 0; i < MAX_MESSAGE_FIELDS; ++i) {
        e.offsets[i] = empty;
    }
    return e;
}

} // namespace

void MessageFieldList::clear()
{
    // A copy of fixed size the compiler writes in a few vector stores; a
    // loop here became a string instruction that cost more than a split.
    static constexpr EmptyOffsets kEmpty = makeEmptyOffsets(EMPTY);
    memcpy(_offsets, kEmpty.offsets, sizeof(_offsets));
    _base = _store;
    _count = MAX_MESSAGE_FIELDS;
    _emptyOffset = EMPTY;
    _used = 0;
    _store[EMPTY] = '\0';
}

MessageFieldList::MessageFieldList(const MessageFieldList& other) { *this = other; }

MessageFieldList& MessageFieldList::operator=(const MessageFieldList& other)
{
    if (this == &other) {
        return *this;
    }
    memcpy(_offsets, other._offsets, sizeof(_offsets));
    _count = other._count;
    _emptyOffset = other._emptyOffset;
    _used = other._used;
    if (other._base == other._store) {
        memcpy(_store, other._store, sizeof(_store));
        _base = _store;
    } else {
        _base = other._base;
        own();
    }
    return *this;
}

void MessageFieldList::own()
{
    if (_base == _store) {
        return;
    }
    // Every offset stays valid once the referred text is copied to the start
    // of the buffer.
    size_t length = _used;
    memcpy(_store, _base, length);
    for (unsigned int i = _count; i < MAX_MESSAGE_FIELDS; ++i) {
        _offsets[i] = _emptyOffset;
    }
    _count = MAX_MESSAGE_FIELDS;
    _base = _store;
    _used = static_cast<uint16_t>(length);
    _store[EMPTY] = '\0';
}

namespace {

// Bytes compared at once; the buffer keeps this many NULs after the text so
// that the last block needs no byte-by-byte tail.
constexpr size_t kBlock = 16;

#if !defined(__SSE2__)
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

// One bit per byte of the eight at p (bit i for byte i) that equals c.
inline unsigned int bytesEqual8(const char* p, char c)
{
    unsigned int bits = 0;
    for (unsigned int i = 0; i < 8; ++i) {
        bits |= static_cast<unsigned int>(p[i] == c) << i;
    }
    return bits;
}

// The high bit of every byte of word that equals the repeated byte of
// pattern: exact, so a word without a hit is passed over in a few steps.
inline bool anyByteEqual(uint64_t word, uint64_t pattern)
{
    uint64_t x = word ^ pattern;
    return (~(((x & kLow7) + kLow7) | x | kLow7)) != 0;
}
#endif

// One bit per byte of the block at p (bit i for byte i) that equals c.
inline unsigned int blockEqual(const char* p, char c)
{
#if defined(__SSE2__)
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
#else
    unsigned int bits = 0;
    for (size_t half = 0; half < kBlock; half += 8) {
        uint64_t word;
        memcpy(&word, p + half, 8);
        if (anyByteEqual(word, kOnes * static_cast<unsigned char>(c))) {
            bits |= bytesEqual8(p + half, c) << half;
        }
    }
    return bits;
#endif
}

} // namespace

unsigned int MessageFieldList::split(
    const char* text, size_t length, char delimiter, char watch, bool* sawWatch, size_t* dropped)
{
    clear();
    if (length > MESSAGE_BUFFER_SIZE) {
        length = MESSAGE_BUFFER_SIZE;
    }
    if (length > 0) {
        memcpy(_store, text, length);
    }
    memset(_store + length, 0, kBlock);
    _used = static_cast<uint16_t>(length + 1);

    // Each delimiter becomes the NUL that ends its piece. The text is walked
    // once, a block at a time: most blocks hold no delimiter at all, and the
    // NULs after the text match neither character.
    unsigned int count = 0;
    size_t dropCount = 0;
    size_t start = 0;
    bool seen = false;
    for (size_t i = 0; i < length; i += kBlock) {
        if (watch != delimiter) {
            seen = seen || blockEqual(_store + i, watch) != 0;
        }
        for (unsigned int hits = blockEqual(_store + i, delimiter); hits != 0; hits &= hits - 1) {
            size_t at = i + static_cast<size_t>(__builtin_ctz(hits));
            _store[at] = '\0';
            if (count < MAX_MESSAGE_FIELDS) {
                _offsets[count++] = static_cast<uint16_t>(start);
            } else {
                ++dropCount;
            }
            start = at + 1;
        }
    }
    // The end of the text closes the last piece.
    if (count < MAX_MESSAGE_FIELDS) {
        _offsets[count++] = static_cast<uint16_t>(start);
    } else {
        ++dropCount;
    }
    *sawWatch = seen;
    *dropped = dropCount;
    return count;
}

bool MessageFieldList::append(unsigned int slot, const char* value, size_t length)
{
    own();
    if (slot >= MAX_MESSAGE_FIELDS || length + 1 > static_cast<size_t>(EMPTY - _used)) {
        return false;
    }
    memcpy(_store + _used, value, length);
    _store[_used + length] = '\0';
    _offsets[slot] = _used;
    _used = static_cast<uint16_t>(_used + length + 1);
    return true;
}

CCMessage::CCMessage() : userData(nullptr), command(-1), fieldCount(0) { text[0] = '\0'; }

bool CCMessage::splitText(size_t length, char delimiter, char watch)
{
    size_t dropped = 0;
    bool sawWatch = false;
    fieldCount = fields.split(text, length, delimiter, watch, &sawWatch, &dropped);
    if (dropped > 0) {
        log("message: %zu pieces past the limit of %u were dropped", dropped, MAX_MESSAGE_FIELDS);
    }
    return sawWatch;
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
        // The source may be this message's own text.
        memmove(text, source, length);
    }
    text[length] = '\0';
    splitText(length, delimiter, delimiter);
}

int CCMessage::readCommandText(const char* head, size_t length)
{
    if (length >= MESSAGE_BUFFER_SIZE) {
        length = MESSAGE_BUFFER_SIZE - 1;
    }
    char number[MESSAGE_BUFFER_SIZE];
    memcpy(number, head, length);
    number[length] = '\0';
    return readFieldInt(number);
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
    // The command is short: find its end byte by byte rather than set up a search.
    size_t head = 0;
    while (head < length && frame[head] != '@') {
        ++head;
    }
    command = readCommand(frame, head);

    size_t restLength = head < length ? length - head - 1 : 0;
    if (restLength > 0) {
        memcpy(text, frame + head + 1, restLength);
    }
    text[restLength] = '\0';
    if (splitText(restLength, '&', '@')) {
        log("message: received frame of command %d has a second '@'; it stays in its field", command);
    }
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
    if (!fields.append(fieldCount, value, length)) {
        // No frame can carry these fields, so the message can never be sent:
        // the field is counted but not kept, and build() refuses the frame.
        log("message: fields of command %d are too long together for any frame; it will not be sent", command);
    }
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
    bool notKept = false;
    for (unsigned int i = 0; i < fieldCount; ++i) {
        total += strlen(fields[i]) + (i > 0 ? 1 : 0);
        // A field that did not fit reads the shared empty text past the last slot.
        notKept = notKept || fields[i] == fields[MAX_MESSAGE_FIELDS];
    }
    if (total > MESSAGE_BUFFER_SIZE - 1 || notKept) {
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

float CCMessage::toFloat(const char* value) { return readFieldFloat(value); }

float CCMessage::toFlag(const char* value) { return readFieldInt(value) != 0 ? 1.0f : 0.0f; }

} // namespace cocos2d
