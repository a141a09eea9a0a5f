#include "net/FrameReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Log.h"
#include "net/INetDelegate.h"

namespace cocos2d {

namespace {

// Bytes looked at in one step: two SSE2 registers, one bit of a mark each.
constexpr size_t kBlock = 32;
constexpr size_t NO_HEAD = static_cast<size_t>(-1);

#if defined(__SSE2__)
inline unsigned int bitsEqual(__m128i low, __m128i high, __m128i c)
{
    return static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, c)))
        | static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, c))) << 16;
}
#endif

// Copies the block at in to out, each '&' as the NUL that ends its field,
// and returns one bit per byte (bit i for byte i) that ends a frame, a field
// or the command. An '&' before the first '@' becomes a NUL too: the command
// is read as a number, which ends at either.
inline unsigned int copyAndMark(const char* in, char* out)
{
#if defined(__SSE2__)
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i zero = _mm_setzero_si128();
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i at = _mm_set1_epi8('@');
    __m128i ampLow = _mm_cmpeq_epi8(low, amp);
    __m128i ampHigh = _mm_cmpeq_epi8(high, amp);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_andnot_si128(ampLow, low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_andnot_si128(ampHigh, high));
    __m128i markLow = _mm_or_si128(_mm_cmpeq_epi8(low, zero), _mm_or_si128(ampLow, _mm_cmpeq_epi8(low, at)));
    __m128i markHigh = _mm_or_si128(_mm_cmpeq_epi8(high, zero), _mm_or_si128(ampHigh, _mm_cmpeq_epi8(high, at)));
    return static_cast<unsigned int>(_mm_movemask_epi8(markLow))
        | static_cast<unsigned int>(_mm_movemask_epi8(markHigh)) << 16;
#else
    unsigned int bits = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        out[i] = in[i] == '&' ? '\0' : in[i];
        bits |= static_cast<unsigned int>(in[i] == '\0' || in[i] == '&' || in[i] == '@') << i;
    }
    return bits;
#endif
}

// One bit per byte of the block at p (bit i for byte i) for each mark.
struct BlockMarks {
    unsigned int nul;
    unsigned int amp;
    unsigned int at;
};

inline BlockMarks classify(const char* p)
{
#if defined(__SSE2__)
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    return {bitsEqual(low, high, _mm_setzero_si128()), bitsEqual(low, high, _mm_set1_epi8('&')),
        bitsEqual(low, high, _mm_set1_epi8('@'))};
#else
    BlockMarks m{0, 0, 0};
    for (size_t i = 0; i < kBlock; ++i) {
        m.nul |= static_cast<unsigned int>(p[i] == '\0') << i;
        m.amp |= static_cast<unsigned int>(p[i] == '&') << i;
        m.at |= static_cast<unsigned int>(p[i] == '@') << i;
    }
    return m;
#endif
}

} // namespace

FrameReader::FrameReader()
    : _frame(new char[MESSAGE_BUFFER_SIZE + 2 * kBlock])
    , _frameLength(0)
    , _headLength(NO_HEAD)
    , _fieldCount(0)
    , _dropped(0)
    , _secondAt(false)
    , _dispatching(false)
    , _generation(0)
{
}

FrameReader::~FrameReader() { delete[] _frame; }

void FrameReader::startFrame()
{
    _frameLength = 0;
    _headLength = NO_HEAD;
    _fieldCount = 0;
    _dropped = 0;
    _secondAt = false;
}

void FrameReader::reset()
{
    startFrame();
    _deferred.clear();
    ++_generation;
}

bool FrameReader::endFrame(size_t length, size_t head, unsigned int count, INetDelegate* const& delegate)
{
    if (length == 0) {
        // Two NULs in a row: an empty frame, skipped.
        return true;
    }
    if (length > MAX_RECEIVED_FRAME) {
        log("message: a received frame of %zu bytes is over the limit of %zu and was dropped", length,
            MAX_RECEIVED_FRAME);
        startFrame();
        return true;
    }
    // Slots past the count read a NUL of their own, one past the frame's:
    // an empty last field stays told apart from them (build() relies on it).
    _frame[length] = '\0';
    _frame[length + 1] = '\0';
    if (head == NO_HEAD) {
        // All command: one empty field, read at the frame's NUL.
        head = length;
        count = 1;
        _message.fields._offsets[0] = static_cast<uint16_t>(length);
    }
    _message.userData = nullptr;
    _message.text[0] = '\0';
    _message.command = CCMessage::readCommand(_frame, head);
    _message.fields.refer(_frame, count, static_cast<uint16_t>(length + 1));
    _message.fieldCount = count;
    if (_dropped > 0) {
        log("message: %zu pieces past the limit of %u were dropped", _dropped, MAX_MESSAGE_FIELDS);
    }
    if (_secondAt) {
        log("message: received frame of command %d has a second '@'; it stays in its field", _message.command);
    }
    // The frame is consumed before the dispatch, so that a reset inside it
    // finds nothing stale; its bytes stay in the buffer until the next one.
    startFrame();
    INetDelegate* target = delegate;
    if (!target) {
        log("socket: frame of command %d arrived with no delegate set; dropped", _message.command);
        return true;
    }
    unsigned int generation = _generation;
    _dispatching = true;
    target->onMessage(&_message);
    _dispatching = false;
    return generation == _generation;
}

FrameReader::FeedResult FrameReader::scan(const char* data, size_t length, INetDelegate* const& delegate)
{
    char* const frame = _frame;
    uint16_t* const offsets = _message.fields._offsets;
    const char* in = data;
    const char* const end = data + length;
    // The frame's state in locals while its bytes are walked; in the members
    // only between feeds.
    size_t frameLength = _frameLength;
    size_t head = _headLength;
    unsigned int count = _fieldCount;
    while (in < end) {
        size_t left = static_cast<size_t>(end - in);
        if (frameLength > MAX_RECEIVED_FRAME) {
            // Too long to dispatch: only its end matters, and whether it
            // comes before the bound.
            const char* nul = static_cast<const char*>(memchr(in, '\0', left));
            size_t piece = nul ? static_cast<size_t>(nul - in) : left;
            if (piece > MAX_PENDING_BYTES - frameLength) {
                startFrame();
                return FEED_OVERFLOW;
            }
            frameLength += piece;
            if (!nul) {
                break;
            }
            in = nul + 1;
            endFrame(frameLength, head, count, delegate);
            frameLength = 0;
            head = NO_HEAD;
            count = 0;
            continue;
        }
        unsigned int marks;
        size_t step = kBlock;
        size_t base = frameLength;
        // The last few bytes of the data, padded to a block.
        char last[kBlock];
        if (left >= kBlock) {
            // Blocks without a mark, most of a long field, pass in a few
            // instructions; the loop stops at a mark, at the last whole block
            // of the data and before the frame outgrows its buffer.
            size_t more = std::min((MAX_RECEIVED_FRAME - base) / kBlock, left / kBlock - 1);
            marks = copyAndMark(in, frame + base);
            for (; marks == 0 && more > 0; --more) {
                in += kBlock;
                base += kBlock;
                marks = copyAndMark(in, frame + base);
            }
        } else {
            // The marks of the bytes past them are cleared.
            memset(last, 0, kBlock);
            memcpy(last, in, left);
            marks = copyAndMark(last, frame + base) & ((1u << left) - 1);
            step = left;
        }
        if (marks == 0) {
            frameLength = base + step;
            in += step;
            continue;
        }
        // Bytes past the data read as NULs in the last block and are masked off.
        BlockMarks m = classify(step < kBlock ? last : in);
        unsigned int valid = step == kBlock ? 0xFFFFFFFFu : (1u << step) - 1;
        unsigned int nul = m.nul & valid;
        // Only the bytes before the frame's end, and within the longest frame, count.
        unsigned int inFrame = nul ? (nul & (0u - nul)) - 1 : valid;
        if (base + kBlock > MAX_RECEIVED_FRAME) {
            inFrame &= (1u << (MAX_RECEIVED_FRAME - base)) - 1;
        }
        unsigned int at = m.at & inFrame;
        unsigned int amp = m.amp & inFrame;
        if (head == NO_HEAD) {
            if (at != 0) {
                unsigned int i = static_cast<unsigned int>(__builtin_ctz(at));
                head = base + i;
                offsets[0] = static_cast<uint16_t>(base + i + 1);
                count = 1;
                // An '&' before the first '@' is part of the command.
                amp &= ~((2u << i) - 1);
                at &= at - 1;
            } else {
                amp = 0;
            }
        }
        if (at != 0) {
            _secondAt = true;
        }
        // Fields begin after each '&' (already a NUL in the copy). Up to four
        // in a block, the usual case, are written without a branch per field:
        // slots past the new count get values nobody reads.
        unsigned int amp1 = amp & (amp - 1);
        unsigned int amp2 = amp1 & (amp1 - 1);
        unsigned int amp3 = amp2 & (amp2 - 1);
        if ((amp3 & (amp3 - 1)) == 0 && count + 4 <= MAX_MESSAGE_FIELDS) {
            // The top bit keeps the count of trailing zeros defined for a spent mask.
            constexpr unsigned int kTop = 1u << 31;
            size_t first = base + 1;
            offsets[count] = static_cast<uint16_t>(first + static_cast<size_t>(__builtin_ctz(amp | kTop)));
            offsets[count + 1] = static_cast<uint16_t>(first + static_cast<size_t>(__builtin_ctz(amp1 | kTop)));
            offsets[count + 2] = static_cast<uint16_t>(first + static_cast<size_t>(__builtin_ctz(amp2 | kTop)));
            offsets[count + 3] = static_cast<uint16_t>(first + static_cast<size_t>(__builtin_ctz(amp3 | kTop)));
            count += static_cast<unsigned int>(amp != 0) + static_cast<unsigned int>(amp1 != 0)
                + static_cast<unsigned int>(amp2 != 0) + static_cast<unsigned int>(amp3 != 0);
        } else {
            for (; amp != 0; amp &= amp - 1) {
                if (count < MAX_MESSAGE_FIELDS) {
                    offsets[count++] = static_cast<uint16_t>(base + static_cast<size_t>(__builtin_ctz(amp)) + 1);
                } else {
                    ++_dropped;
                }
            }
        }
        if (nul == 0) {
            frameLength = base + step;
            in += step;
            continue;
        }
        size_t i = static_cast<size_t>(__builtin_ctz(nul));
        in += i + 1;
        if (!endFrame(base + i, head, count, delegate)) {
            return FEED_STOPPED;
        }
        frameLength = 0;
        head = NO_HEAD;
        count = 0;
    }
    _frameLength = frameLength;
    _headLength = head;
    _fieldCount = count;
    return FEED_OK;
}

FrameReader::FeedResult FrameReader::feed(const char* data, size_t length, INetDelegate* const& delegate)
{
    if (!data || length == 0) {
        return FEED_OK;
    }
    if (_dispatching) {
        if (length > MAX_DEFERRED_BYTES - _deferred.size()) {
            log("socket: more than %zu bytes were read from inside a dispatch; they were dropped", MAX_DEFERRED_BYTES);
            _deferred.clear();
            return FEED_OVERFLOW;
        }
        _deferred.append(data, length);
        return FEED_OK;
    }
    FeedResult result = scan(data, length, delegate);
    while (result == FEED_OK && !_deferred.empty()) {
        std::string waiting;
        waiting.swap(_deferred);
        result = scan(waiting.data(), waiting.size(), delegate);
    }
    if (result != FEED_OK) {
        _deferred.clear();
    }
    return result;
}

} // namespace cocos2d
