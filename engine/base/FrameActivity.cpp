#include "base/FrameActivity.h"

#include <atomic>

namespace cocos2d {

namespace {
// Atomic so that a stray note from another thread is never torn; the count
// is read on the main thread only.
std::atomic<uint64_t> s_activity{0};
} // namespace

void noteFrameActivity() { s_activity.fetch_add(1, std::memory_order_relaxed); }

uint64_t getFrameActivity() { return s_activity.load(std::memory_order_relaxed); }

} // namespace cocos2d
