#pragma once
// One-shot timers on a millisecond clock, run in due order (ties in the order
// they were scheduled). A callback may schedule or cancel timers, itself too.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace qelserver {

using TimerId = uint64_t;

class TimerQueue {
public:
    TimerId schedule(int64_t dueMs, std::function<void()> fn);
    void cancel(TimerId id);
    // Runs every timer due at or before now, including ones scheduled by the
    // callbacks with a due time not after now. Returns how many ran.
    int runDue(int64_t nowMs);
    // -1 when empty.
    int64_t nextDueMs() const;
    bool empty() const { return _timers.empty(); }
    void clear();

private:
    std::map<std::pair<int64_t, TimerId>, std::function<void()>> _timers;
    std::map<TimerId, int64_t> _due;
    TimerId _next = 1;
};

} // namespace qelserver
