#include "server/LoginThrottle.h"

namespace qelserver {

int64_t LoginThrottle::waitMs(const std::string& key, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _entries.find(key);
    if (it == _entries.end() || it->second.untilMs <= nowMs)
        return 0;
    return it->second.untilMs - nowMs;
}

int LoginThrottle::failed(const std::string& key, int64_t nowMs, int freeMisses)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_entries.size() >= kMaxKeys && !_entries.count(key))
        pruneLocked(nowMs);
    Entry& e = _entries[key];
    if (e.misses > 0 && nowMs - e.lastMs > kForgetMs)
        e = Entry();
    ++e.misses;
    e.lastMs = nowMs;
    if (e.misses > freeMisses) {
        int64_t wait = kFirstWaitMs;
        for (int i = freeMisses + 1; i < e.misses && wait < kMaxWaitMs; ++i)
            wait *= 2;
        e.untilMs = nowMs + (wait < kMaxWaitMs ? wait : kMaxWaitMs);
    }
    return e.misses;
}

void LoginThrottle::succeeded(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.erase(key);
}

void LoginThrottle::pruneLocked(int64_t nowMs)
{
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (nowMs - it->second.lastMs > kForgetMs || it->second.untilMs <= nowMs)
            it = _entries.erase(it);
        else
            ++it;
    }
    // Every key is waiting: start afresh rather than grow without bound.
    if (_entries.size() >= kMaxKeys)
        _entries.clear();
}

} // namespace qelserver
