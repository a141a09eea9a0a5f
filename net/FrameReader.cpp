#include "net/FrameReader.h"

#include <algorithm>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QEL_FRAME_X86 1
#include <immintrin.h>
#endif

#include "base/Log.h"
#include "net/INetDelegate.h"

namespace cocos2d {

namespace {

constexpr size_t NO_HEAD = static_cast<size_t>(-1);
// The widest block of any path: the staging buffer keeps two past its bytes.
constexpr size_t kWidestBlock = 64;
// Bytes of a read walked at once, after the unfinished frame of the last.
constexpr size_t kChunk = 8192;
// A NUL, the longest unfinished frame kept, a piece of a read, and room for
// the widest block and a command read in a word past its end.
constexpr size_t kStageSize = 1 + MAX_RECEIVED_FRAME + kChunk + 2 * kWidestBlock;

// One bit per byte of a block (bit i for byte i) for each mark.
template <class Mask>
struct BlockMarks {
    Mask nul;
    Mask amp;
    Mask at;
};

inline unsigned int lowestBit(uint32_t mask) { return static_cast<unsigned int>(__builtin_ctz(mask)); }
inline unsigned int lowestBit(uint64_t mask) { return static_cast<unsigned int>(__builtin_ctzll(mask)); }

// The set bits of a mask with at most four, without a population count
// instruction, which not every processor has.
template <class Mask>
inline unsigned int fewBits(Mask m)
{
    Mask m1 = m & (m - 1);
    Mask m2 = m1 & (m1 - 1);
    Mask m3 = m2 & (m2 - 1);
    return static_cast<unsigned int>(m != 0) + static_cast<unsigned int>(m1 != 0) + static_cast<unsigned int>(m2 != 0)
        + static_cast<unsigned int>(m3 != 0);
}

// Each path's block step: copyAndMark copies the block at in to out, each
// '&' as the NUL that ends its field, and returns where the block's NULs,
// '&'s and '@'s are. An '&' before the first '@' becomes a NUL too: the
// command is read as a number, which ends at either. copyQuiet copies a
// block and tells whether it has none of them, at a fraction of the cost: a
// long field is mostly such blocks.
struct PlainKernel {
    using Mask = uint32_t;
    static constexpr size_t kBlock = 32;

    static inline BlockMarks<Mask> copyAndMark(const char* in, char* out)
    {
        BlockMarks<Mask> m{0, 0, 0};
        for (size_t i = 0; i < kBlock; ++i) {
            out[i] = in[i] == '&' ? '\0' : in[i];
            m.nul |= static_cast<Mask>(in[i] == '\0') << i;
            m.amp |= static_cast<Mask>(in[i] == '&') << i;
            m.at |= static_cast<Mask>(in[i] == '@') << i;
        }
        return m;
    }

    static inline bool copyQuiet(const char* in, char* out)
    {
        BlockMarks<Mask> m = copyAndMark(in, out);
        return (m.nul | m.amp | m.at) == 0;
    }

    // Set bits of a mask with at most four.
    static inline unsigned int bitCount(Mask m) { return fewBits(m); }
};

#if defined(__SSE2__)
struct Sse2Kernel {
    using Mask = uint32_t;
    static constexpr size_t kBlock = 32;

    static inline Mask bitsEqual(__m128i low, __m128i high, __m128i c)
    {
        return static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, c)))
            | static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, c))) << 16;
    }

    static inline BlockMarks<Mask> copyAndMark(const char* in, char* out)
    {
        __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        const __m128i amp = _mm_set1_epi8('&');
        __m128i ampLow = _mm_cmpeq_epi8(low, amp);
        __m128i ampHigh = _mm_cmpeq_epi8(high, amp);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_andnot_si128(ampLow, low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_andnot_si128(ampHigh, high));
        return {bitsEqual(low, high, _mm_setzero_si128()),
            static_cast<Mask>(_mm_movemask_epi8(ampLow)) | static_cast<Mask>(_mm_movemask_epi8(ampHigh)) << 16,
            bitsEqual(low, high, _mm_set1_epi8('@'))};
    }

    static inline bool copyQuiet(const char* in, char* out)
    {
        __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), high);
        const __m128i zero = _mm_setzero_si128();
        const __m128i amp = _mm_set1_epi8('&');
        const __m128i at = _mm_set1_epi8('@');
        __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(low, zero), _mm_cmpeq_epi8(low, amp)),
            _mm_or_si128(_mm_cmpeq_epi8(low, at), _mm_cmpeq_epi8(high, zero)));
        marks = _mm_or_si128(marks, _mm_or_si128(_mm_cmpeq_epi8(high, amp), _mm_cmpeq_epi8(high, at)));
        return _mm_movemask_epi8(marks) == 0;
    }

    static inline unsigned int bitCount(Mask m) { return fewBits(m); }
};
#endif

#if defined(QEL_FRAME_X86)
// Built for AVX2 whatever the rest of the program is built for, and only
// run where the processor has it. Every processor with AVX2 also has the bit
// instructions (BMI1, BMI2, POPCNT) that the walk leans on for its masks;
// they are checked all the same.
#define QEL_AVX2_TARGET "avx2,bmi,bmi2,popcnt"
#define QEL_AVX2_STEP __attribute__((target(QEL_AVX2_TARGET)))
struct Avx2Kernel {
    using Mask = uint64_t;
    static constexpr size_t kBlock = 64;

    QEL_AVX2_STEP static inline Mask bits(__m256i low, __m256i high)
    {
        return static_cast<Mask>(static_cast<uint32_t>(_mm256_movemask_epi8(low)))
            | static_cast<Mask>(static_cast<uint32_t>(_mm256_movemask_epi8(high))) << 32;
    }

    QEL_AVX2_STEP static inline BlockMarks<Mask> copyAndMark(const char* in, char* out)
    {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32));
        const __m256i zero = _mm256_setzero_si256();
        const __m256i amp = _mm256_set1_epi8('&');
        const __m256i at = _mm256_set1_epi8('@');
        __m256i ampLow = _mm256_cmpeq_epi8(low, amp);
        __m256i ampHigh = _mm256_cmpeq_epi8(high, amp);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_andnot_si256(ampLow, low));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), _mm256_andnot_si256(ampHigh, high));
        return {bits(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(high, zero)), bits(ampLow, ampHigh),
            bits(_mm256_cmpeq_epi8(low, at), _mm256_cmpeq_epi8(high, at))};
    }

    QEL_AVX2_STEP static inline bool copyQuiet(const char* in, char* out)
    {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), high);
        const __m256i zero = _mm256_setzero_si256();
        const __m256i amp = _mm256_set1_epi8('&');
        const __m256i at = _mm256_set1_epi8('@');
        __m256i marks = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(low, amp)),
            _mm256_or_si256(_mm256_cmpeq_epi8(low, at), _mm256_cmpeq_epi8(high, zero)));
        marks = _mm256_or_si256(marks, _mm256_or_si256(_mm256_cmpeq_epi8(high, amp), _mm256_cmpeq_epi8(high, at)));
        return _mm256_testz_si256(marks, marks) != 0;
    }

    QEL_AVX2_STEP static inline unsigned int bitCount(Mask m)
    {
        return static_cast<unsigned int>(__builtin_popcountll(m));
    }
};

// The same in one 64-byte register, its compares giving the masks directly
// and the copy clearing the '&'s by mask: a third of the instructions.
#define QEL_AVX512_TARGET "avx512f,avx512bw,bmi,bmi2,popcnt"
#define QEL_AVX512_STEP __attribute__((target(QEL_AVX512_TARGET)))
struct Avx512Kernel {
    using Mask = uint64_t;
    static constexpr size_t kBlock = 64;

    QEL_AVX512_STEP static inline BlockMarks<Mask> copyAndMark(const char* in, char* out)
    {
        __m512i block = _mm512_loadu_si512(in);
        Mask amp = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('&'));
        _mm512_storeu_si512(out, _mm512_maskz_mov_epi8(~amp, block));
        return {_mm512_testn_epi8_mask(block, block), amp, _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('@'))};
    }

    QEL_AVX512_STEP static inline bool copyQuiet(const char* in, char* out)
    {
        __m512i block = _mm512_loadu_si512(in);
        _mm512_storeu_si512(out, block);
        return (_mm512_testn_epi8_mask(block, block) | _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('&'))
                   | _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('@')))
            == 0;
    }

    QEL_AVX512_STEP static inline unsigned int bitCount(Mask m)
    {
        return static_cast<unsigned int>(__builtin_popcountll(m));
    }
};
#endif

// The command before a frame's '@', the frame at the start of a buffer with
// eight bytes to read there. Up to eight plain digits, the usual case, are
// checked and read as one word, with no branch on each digit; anything else
// goes to the message's own reader.
inline int readHead(const char* frame, size_t length)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (length - 1 < 8) {
        uint64_t word;
        memcpy(&word, frame, sizeof(word));
        // The digits moved to the top of the word, '0's below them.
        word = (word << ((8 - length) * 8)) | ((0x3030303030303030ULL >> ((length - 1) * 8)) >> 8);
        uint64_t digitHigh = word & 0xF0F0F0F0F0F0F0F0ULL;
        uint64_t belowTen = ((word + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4;
        if ((digitHigh | belowTen) == 0x3333333333333333ULL) {
            word -= 0x3030303030303030ULL;
            word = word * 10 + (word >> 8);
            word = (((word & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)))
                       + (((word >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))))
                >> 32;
            return static_cast<int>(word);
        }
    }
#endif
    return CCMessage::readCommand(frame, length);
}

} // namespace

FrameReader::FrameReader()
    : _path(bestScanPath())
    // Cleared: the NUL at its start, and bytes past a frame read in whole words, are defined.
    , _stage(new char[kStageSize]())
    , _frameLength(0)
    , _headLength(NO_HEAD)
    , _fieldCount(0)
    , _dropped(0)
    , _secondAt(false)
    , _dispatching(false)
    , _generation(0)
{
}

FrameReader::~FrameReader() { delete[] _stage; }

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

void FrameReader::dropFrame(size_t length)
{
    log("message: a received frame of %zu bytes is over the limit of %zu and was dropped", length, MAX_RECEIVED_FRAME);
    startFrame();
}

bool FrameReader::endFrame(
    const char* base, size_t length, size_t head, unsigned int count, INetDelegate* const& delegate)
{
    uint16_t* const offsets = _message.fields._offsets;
    if (head == NO_HEAD) {
        // All command: one empty field, read at the frame's NUL.
        head = length;
        count = 1;
        offsets[0] = static_cast<uint16_t>(length + 1);
    }
    _message.userData = nullptr;
    _message.text[0] = '\0';
    _message.command = readHead(base + 1, head);
    // Slots past the count read the NUL before the frame: an empty last
    // field stays told apart from them (build() relies on it).
    _message.fields.refer(base, count, 0, static_cast<uint16_t>(length + 2));
    _message.fieldCount = count;
    if (_dropped > 0 || _secondAt) {
        if (_dropped > 0) {
            log("message: %zu pieces past the limit of %u were dropped", _dropped, MAX_MESSAGE_FIELDS);
        }
        if (_secondAt) {
            log("message: received frame of command %d has a second '@'; it stays in its field", _message.command);
        }
        _dropped = 0;
        _secondAt = false;
    }
    // The frame is consumed before the dispatch, so that nothing is pending
    // during it (the walk keeps the rest of its state in locals); its bytes
    // stay where they are until the next read.
    _frameLength = 0;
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

template <class Kernel>
inline FrameReader::FeedResult FrameReader::scanWith(const char* data, size_t length, INetDelegate* const& delegate)
{
    using Mask = typename Kernel::Mask;
    constexpr size_t kBlock = Kernel::kBlock;
    constexpr Mask kOne = 1;
    static_assert(kBlock == 8 * sizeof(Mask) && kBlock <= kWidestBlock, "one bit of a mask per byte of a block");
    static_assert(kChunk % kBlock == 0, "a read is cut into whole blocks");
    uint16_t* const offsets = _message.fields._offsets;
    const char* in = data;
    const char* const end = data + length;
    // The unfinished frame's state in locals while the bytes are walked; in
    // the members only between feeds and during a dispatch.
    size_t frameLength = _frameLength;
    size_t head = _headLength;
    unsigned int count = _fieldCount;
    while (in < end) {
        if (frameLength > MAX_RECEIVED_FRAME) {
            // Too long to dispatch: only its end matters, and whether it
            // comes before the bound.
            size_t left = static_cast<size_t>(end - in);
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
            dropFrame(frameLength);
            frameLength = 0;
            head = NO_HEAD;
            count = 0;
            continue;
        }
        // A piece of the read at a time, after the unfinished frame at the
        // start of the staging buffer; base is the NUL before the frame
        // being read, out where the next block goes.
        const char* const pieceEnd = in + std::min(static_cast<size_t>(end - in), kChunk);
        const char* base = _stage;
        char* out = _stage + 1 + frameLength;
        while (in < pieceEnd) {
            size_t left = static_cast<size_t>(pieceEnd - in);
            BlockMarks<Mask> m;
            size_t step = kBlock;
            Mask valid = ~Mask(0);
            if (left >= kBlock) {
                // Blocks without a mark, most of a long field, pass in a few
                // instructions; the loop stops at a mark or at the last whole
                // block of the piece.
                m = Kernel::copyAndMark(in, out);
                size_t more = left / kBlock - 1;
                if ((m.nul | m.amp | m.at) == 0 && more > 0) {
                    do {
                        in += kBlock;
                        out += kBlock;
                        --more;
                    } while (more > 0 && Kernel::copyQuiet(in, out));
                    m = Kernel::copyAndMark(in, out);
                }
            } else {
                // The last few bytes of the read, padded to a block; the
                // marks of the bytes past them are cleared.
                char last[kBlock];
                memset(last, 0, kBlock);
                memcpy(last, in, left);
                m = Kernel::copyAndMark(last, out);
                step = left;
                valid = (kOne << left) - 1;
            }
            Mask nul = m.nul & valid;
            Mask amp = m.amp;
            Mask at = m.at;
            // Each frame that ends in the block, then the start of the one
            // still open, with the marks before its end.
            for (;;) {
                Mask lowNul = nul & (Mask(0) - nul);
                Mask before = lowNul - 1; // every bit when there is no NUL
                Mask a = at & before;
                Mask p = amp & before;
                // Offsets count from the NUL before the frame, so that a
                // frame moved to the start of the staging buffer keeps them.
                size_t first = static_cast<size_t>(out - base) + 1;
                if (head == NO_HEAD) {
                    if (a != 0) {
                        unsigned int i = lowestBit(a);
                        head = first - 2 + i;
                        offsets[0] = static_cast<uint16_t>(first + i);
                        count = 1;
                        // An '&' before the first '@' is part of the command.
                        p &= ~((Mask(2) << i) - 1);
                        a &= a - 1;
                    } else {
                        p = 0;
                    }
                }
                if (a != 0) {
                    _secondAt = true;
                }
                // Fields begin after each '&' (already a NUL in the copy).
                // Up to four in a block, the usual case, are written without
                // a branch per field: slots past the new count get values
                // nobody reads.
                Mask p1 = p & (p - 1);
                Mask p2 = p1 & (p1 - 1);
                Mask p3 = p2 & (p2 - 1);
                if ((p3 & (p3 - 1)) == 0 && count + 4 <= MAX_MESSAGE_FIELDS) {
                    // The top bit keeps the count of trailing zeros defined for a spent mask.
                    constexpr Mask kTop = kOne << (kBlock - 1);
                    offsets[count] = static_cast<uint16_t>(first + lowestBit(p | kTop));
                    offsets[count + 1] = static_cast<uint16_t>(first + lowestBit(p1 | kTop));
                    offsets[count + 2] = static_cast<uint16_t>(first + lowestBit(p2 | kTop));
                    offsets[count + 3] = static_cast<uint16_t>(first + lowestBit(p3 | kTop));
                    count += Kernel::bitCount(p);
                } else {
                    for (; p != 0; p &= p - 1) {
                        if (count < MAX_MESSAGE_FIELDS) {
                            offsets[count++] = static_cast<uint16_t>(first + lowestBit(p));
                        } else {
                            ++_dropped;
                        }
                    }
                }
                if (nul == 0) {
                    break;
                }
                const char* frameEnd = out + lowestBit(nul);
                size_t frameBytes = static_cast<size_t>(frameEnd - base) - 1;
                if (frameBytes - 1 < MAX_RECEIVED_FRAME) {
                    if (!endFrame(base, frameBytes, head, count, delegate)) {
                        return FEED_STOPPED;
                    }
                } else if (frameBytes > MAX_PENDING_BYTES) {
                    startFrame();
                    return FEED_OVERFLOW;
                } else if (frameBytes > 0) {
                    dropFrame(frameBytes);
                } // else two NULs in a row: an empty frame, skipped
                base = frameEnd;
                head = NO_HEAD;
                count = 0;
                Mask done = ~(before | lowNul);
                amp &= done;
                at &= done;
                nul &= nul - 1;
            }
            in += step;
            out += step;
        }
        frameLength = static_cast<size_t>(out - base) - 1;
        if (frameLength > MAX_PENDING_BYTES) {
            startFrame();
            return FEED_OVERFLOW;
        }
        if (frameLength <= MAX_RECEIVED_FRAME) {
            // The unfinished frame goes to the start of the staging buffer,
            // where the next piece joins it.
            memmove(_stage + 1, base + 1, frameLength);
        }
    }
    _frameLength = frameLength;
    _headLength = head;
    _fieldCount = count;
    return FEED_OK;
}

// Each path's walk in a function of its own, built for its instructions,
// with the walk and its steps inlined there (flatten): a block step built for
// AVX2 cannot be inlined into a walk that is not.
struct FrameReader::Paths {
    __attribute__((flatten)) static FeedResult plain(
        FrameReader& r, const char* data, size_t length, INetDelegate* const& delegate)
    {
        return r.scanWith<PlainKernel>(data, length, delegate);
    }
#if defined(__SSE2__)
    __attribute__((flatten)) static FeedResult sse2(
        FrameReader& r, const char* data, size_t length, INetDelegate* const& delegate)
    {
        return r.scanWith<Sse2Kernel>(data, length, delegate);
    }
#endif
#if defined(QEL_FRAME_X86)
    __attribute__((target(QEL_AVX2_TARGET), flatten)) static FeedResult avx2(
        FrameReader& r, const char* data, size_t length, INetDelegate* const& delegate)
    {
        return r.scanWith<Avx2Kernel>(data, length, delegate);
    }
    __attribute__((target(QEL_AVX512_TARGET), flatten)) static FeedResult avx512(
        FrameReader& r, const char* data, size_t length, INetDelegate* const& delegate)
    {
        return r.scanWith<Avx512Kernel>(data, length, delegate);
    }
#endif
};

bool FrameReader::scanPathAvailable(ScanPath path)
{
    switch (path) {
    case SCAN_PLAIN: return true;
    case SCAN_SSE2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case SCAN_AVX2:
#if defined(QEL_FRAME_X86)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")
            && __builtin_cpu_supports("popcnt");
#else
        return false;
#endif
    case SCAN_AVX512:
#if defined(QEL_FRAME_X86)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi")
            && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#else
        return false;
#endif
    }
    return false;
}

FrameReader::ScanPath FrameReader::bestScanPath()
{
    static const ScanPath best = scanPathAvailable(SCAN_AVX512) ? SCAN_AVX512
        : scanPathAvailable(SCAN_AVX2)                          ? SCAN_AVX2
        : scanPathAvailable(SCAN_SSE2)                          ? SCAN_SSE2
                                                                : SCAN_PLAIN;
    return best;
}

bool FrameReader::setScanPath(ScanPath path)
{
    if (!scanPathAvailable(path)) {
        return false;
    }
    _path = path;
    return true;
}

FrameReader::FeedResult FrameReader::scan(const char* data, size_t length, INetDelegate* const& delegate)
{
    switch (_path) {
#if defined(QEL_FRAME_X86)
    case SCAN_AVX512: return Paths::avx512(*this, data, length, delegate);
    case SCAN_AVX2: return Paths::avx2(*this, data, length, delegate);
#endif
#if defined(__SSE2__)
    case SCAN_SSE2: return Paths::sse2(*this, data, length, delegate);
#endif
    default: return Paths::plain(*this, data, length, delegate);
    }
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
