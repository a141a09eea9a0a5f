#pragma once
// Limits of the Scheduler's timers, apart from its header so that tests and
// tools can name them.
//
// A timer whose interval is shorter than the frame is called once for every
// whole interval that has passed in that frame (fast ticks keep their
// designed rate at any frame rate), but at most this many times a frame: the
// backlog of a long stall beyond it is dropped.

namespace cocos2d {

constexpr unsigned int kSchedulerMaxCatchUpCalls = 32;

} // namespace cocos2d
