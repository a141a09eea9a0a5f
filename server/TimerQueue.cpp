/*
 * Keeps one-shot callbacks ordered by due time, then id, beside a second map from id to due time
 * that lets cancel rebuild the ordered key.
 */
#include "server/TimerQueue.h"

namespace qelserver {

TimerId TimerQueue::schedule(int64_t dueMs, std::function<void()> fn)
{
    TimerId id = _next++;
    _timers.emplace(std::make_pair(dueMs, id), std::move(fn));
    _due[id] = dueMs;
    return id;
}

void TimerQueue::cancel(TimerId id)
{
    auto it = _due.find(id);
    if (it == _due.end())
        return;
    _timers.erase(std::make_pair(it->second, id));
    _due.erase(it);
}

int TimerQueue::runDue(int64_t nowMs)
{
    int ran = 0;
    while (!_timers.empty()) {
        auto it = _timers.begin();
        if (it->first.first > nowMs)
            break;
        // The callback is moved out and both entries erased before it runs, so it may schedule,
        // cancel or clear without upsetting this loop.
        std::function<void()> fn = std::move(it->second);
        _due.erase(it->first.second);
        _timers.erase(it);
        ++ran;
        if (fn)
            fn();
    }
    return ran;
}

int64_t TimerQueue::nextDueMs() const { return _timers.empty() ? -1 : _timers.begin()->first.first; }

void TimerQueue::clear()
{
    _timers.clear();
    _due.clear();
}

} // namespace qelserver
