#include "net/FrameReader.h"

#include <cstring>

#include "base/Log.h"
#include "net/CCMessage.h"
#include "net/INetDelegate.h"

namespace cocos2d {

FrameReader::FrameReader() : _pending(new char[MAX_PENDING_BYTES]), _pendingLength(0), _generation(0) {}

FrameReader::~FrameReader() { delete[] _pending; }

void FrameReader::reset()
{
    _pendingLength = 0;
    ++_generation;
}

bool FrameReader::dispatch(const char* frame, size_t length, INetDelegate* const& delegate)
{
    unsigned int generation = _generation;
    CCMessage message;
    if (!message.parseFrame(frame, length)) {
        return true;
    }
    INetDelegate* target = delegate;
    if (!target) {
        log("socket: frame of command %d arrived with no delegate set; dropped", message.command);
        return true;
    }
    target->onMessage(&message);
    return generation == _generation;
}

FrameReader::FeedResult FrameReader::feed(const char* data, size_t length, INetDelegate* const& delegate)
{
    size_t pos = 0;
    while (pos < length) {
        const char* start = data + pos;
        size_t left = length - pos;
        const char* nul = static_cast<const char*>(memchr(start, '\0', left));
        if (!nul) {
            if (left > MAX_PENDING_BYTES - _pendingLength) {
                _pendingLength = 0;
                return FEED_OVERFLOW;
            }
            memcpy(_pending + _pendingLength, start, left);
            _pendingLength += left;
            return FEED_OK;
        }
        size_t piece = static_cast<size_t>(nul - start);
        pos += piece + 1;
        if (_pendingLength > 0) {
            // The NUL ends the frame begun by earlier reads.
            if (piece > MAX_PENDING_BYTES - _pendingLength) {
                _pendingLength = 0;
                return FEED_OVERFLOW;
            }
            memcpy(_pending + _pendingLength, start, piece);
            size_t frameLength = _pendingLength + piece;
            // The tail is consumed before the dispatch, so that a reset inside it finds nothing stale.
            _pendingLength = 0;
            if (!dispatch(_pending, frameLength, delegate)) {
                return FEED_STOPPED;
            }
        } else if (piece > MAX_PENDING_BYTES) {
            // Judged as if it had come in pieces, so the outcome never depends on how reads cut the stream.
            return FEED_OVERFLOW;
        } else if (piece > 0) {
            if (!dispatch(start, piece, delegate)) {
                return FEED_STOPPED;
            }
        }
        // An empty piece is an empty frame: skipped, and what follows it still counts.
    }
    return FEED_OK;
}

} // namespace cocos2d
