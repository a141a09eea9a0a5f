#pragma once
// Cuts the received byte stream into NUL-ended frames and hands each, as a
// CCMessage, to the current delegate.
//
// TCP keeps no message boundaries: a frame may arrive in pieces, and one read
// may hold several frames. The unfinished tail is kept until its NUL arrives;
// it is bounded, and a stream that runs past the bound without a NUL is
// reported so the connection can be dropped. Empty frames (two NULs in a row)
// are skipped.
#include <cstddef>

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

    FrameReader();
    ~FrameReader();

    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    // Dispatches every frame that the bytes complete, in order, to the
    // delegate that `delegate` points at when the frame is dispatched (it is
    // read again for each frame, so a delegate changed or cleared during a
    // dispatch is honoured). A null delegate gets nothing.
    FeedResult feed(const char* data, size_t length, INetDelegate* const& delegate);

    // Forgets the unfinished tail; a feed running at the time stops after
    // its current dispatch.
    void reset();

    size_t pendingBytes() const { return _pendingLength; }

private:
    bool dispatch(const char* frame, size_t length, INetDelegate* const& delegate);

    char* _pending;
    size_t _pendingLength;
    unsigned int _generation;
};

} // namespace cocos2d
