#pragma once
// Cuts the received byte stream into NUL-ended frames and hands each, as a
// CCMessage, to the current delegate.
//
// TCP keeps no message boundaries: a frame may arrive in pieces, and one read
// may hold several frames. The unfinished tail is kept until its NUL arrives;
// it is bounded, and a stream that runs past the bound without a NUL is
// reported so the connection can be dropped. Empty frames (two NULs in a row)
// are skipped.
//
// The bytes are walked once, a block at a time: each block is copied into one
// staging buffer and its NULs, '&'s and '@'s found in the same step, the '&'s
// becoming the NULs that end the fields there. Every frame that a block ends
// is handed on from that same block, reading its fields where they lie in the
// staging buffer: no frame is copied again nor a message built per frame.
// Only a frame left unfinished at the end of a read, or of a piece of a long
// one, is moved: to the start of the buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/CCMessage.h"

namespace cocos2d {

class INetDelegate;

class FrameReader {
public:
    enum FeedResult {
        FEED_OK,      // every complete frame was dispatched
        FEED_STOPPED, // reset() was called during a dispatch; the rest of the data was dropped
        FEED_OVERFLOW // more than MAX_PENDING_BYTES without a NUL; the tail was dropped
    };

    // Longest unfinished tail kept between reads.
    static constexpr size_t MAX_PENDING_BYTES = 8192;
    // Most bytes fed from inside a dispatch that may wait for it to return.
    static constexpr size_t MAX_DEFERRED_BYTES = 64 * MAX_PENDING_BYTES;

    // How the bytes are walked: the same frames on every path, the widest
    // the processor runs chosen by default.
    enum ScanPath {
        SCAN_PLAIN, // a byte at a time, anywhere
        SCAN_SSE2,  // 32-byte blocks in two 16-byte registers
        SCAN_AVX2,  // 64-byte blocks in two 32-byte registers
        SCAN_AVX512 // 64-byte blocks in one register, marks in mask registers
    };
    static bool scanPathAvailable(ScanPath path);
    static ScanPath bestScanPath();

    FrameReader();
    ~FrameReader();

    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    // Dispatches every frame that the bytes complete, in order, to the
    // delegate that `delegate` points at when the frame is dispatched (it is
    // read again for each frame, so a delegate changed or cleared during a
    // dispatch is honoured). A null delegate gets nothing.
    //
    // Called from inside a dispatch (a delegate that reads the connection
    // again), the bytes are kept and read, in the order they came, once that
    // dispatch returns, by the feed that made it: the frame being handled is
    // read in place and must stay as it is. FEED_OVERFLOW, logged, when more
    // than MAX_DEFERRED_BYTES wait that way.
    FeedResult feed(const char* data, size_t length, INetDelegate* const& delegate);

    // Forgets the unfinished tail and any bytes waiting; a feed running at
    // the time stops after its current dispatch.
    void reset();

    size_t pendingBytes() const { return _frameLength; }

    // False, and the path stays, when this processor cannot run the one asked for.
    bool setScanPath(ScanPath path);
    ScanPath scanPath() const { return _path; }

private:
    FeedResult scan(const char* data, size_t length, INetDelegate* const& delegate);
    // The walk itself, one copy for each block width; inlined into the
    // function of each path (in Paths) so that its block steps, built for
    // that path's instructions, are inlined there too.
    template <class Kernel>
    FeedResult scanWith(const char* data, size_t length, INetDelegate* const& delegate);
    struct Paths;
    // The frame after the NUL at base is complete, with its length (1 to
    // MAX_RECEIVED_FRAME), the length of its command (NO_HEAD without an
    // '@') and its field count: dispatches it. False when reset() was called
    // during the dispatch.
    bool endFrame(const char* base, size_t length, size_t head, unsigned int count, INetDelegate* const& delegate);
    // The same for a frame too long to dispatch, of which nothing is kept.
    void dropFrame(size_t length);
    void startFrame();

    ScanPath _path;
    // A NUL, then the unfinished frame of the last read, then the bytes of
    // the read being walked, split in place, and one block of the widest
    // path past them. Every frame has a NUL right before it: the empty text
    // that slots past its field count read.
    char* _stage;
    // Bytes of the unfinished frame so far, kept after the staging buffer's
    // NUL; counted on without keeping them for a frame too long to dispatch,
    // until its end or MAX_PENDING_BYTES.
    size_t _frameLength;
    // Bytes before the first '@', or NO_HEAD while there is none.
    size_t _headLength;
    // Fields so far; their offsets, from the NUL before the frame, go
    // straight to the message's field list.
    unsigned int _fieldCount;
    // Pieces past the field limit.
    size_t _dropped;
    bool _secondAt;

    // Serves every frame; it reads its fields from _stage. Nothing else
    // writes it between frames: a feed from inside a dispatch waits.
    CCMessage _message;
    bool _dispatching;
    std::string _deferred;
    unsigned int _generation;
};

} // namespace cocos2d
