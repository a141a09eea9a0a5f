/*
 * Keeps a count of wrong tries per key and turns those past a free allowance into a growing wait.
 * A caller asks waitMs before checking a password and then reports the outcome through failed or
 * succeeded. A known machine answers to its own key, others to the account's and, off loopback,
 * the address's. One mutex guards both maps, and the methods ending in Locked expect it to be
 * held.
 */
#include "server/LoginThrottle.h"

#include <algorithm>

namespace qelserver {

bool LoginThrottle::isLoopback(const std::string& address)
{
    return address.compare(0, 4, "127.") == 0 || address == "::1" || address.compare(0, 11, "::ffff:127.") == 0;
}

bool LoginThrottle::knownLocked(const Attempt& a) const
{
    auto it = _known.find(a.account);
    if (it == _known.end())
        return false;
    for (const Known& k : it->second)
        if (k.machine == a.machine)
            return true;
    return false;
}

int64_t LoginThrottle::waitMs(const Attempt& attempt, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (knownLocked(attempt))
        return waitLocked(machineKey(attempt), nowMs);
    int64_t wait = waitLocked(accountKey(attempt), nowMs);
    // Either key can hold the try back, so the longer wait counts.
    if (hasAddressKey(attempt))
        wait = std::max(wait, waitLocked(addressKey(attempt), nowMs));
    return wait;
}

int LoginThrottle::failed(const Attempt& attempt, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (knownLocked(attempt))
        return failLocked(machineKey(attempt), nowMs, kMachineFreeMisses);
    // The address is charged too, but only the account's count is returned.
    const int misses = failLocked(accountKey(attempt), nowMs, kAccountFreeMisses);
    if (hasAddressKey(attempt))
        failLocked(addressKey(attempt), nowMs, kAddressFreeMisses);
    return misses;
}

void LoginThrottle::succeeded(const Attempt& attempt, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string key = machineKey(attempt);
    // The machine starts afresh; the account's count of unknown machines'
    // wrong tries stays, so the owner's login gives a guesser no new free tries.
    _entries.erase(key);
    std::vector<Known>& machines = _known[attempt.account];
    for (Known& k : machines) {
        if (k.machine == attempt.machine) {
            k.lastMs = nowMs;
            return;
        }
    }
    if (machines.size() >= kKnownMachinesPerAccount) {
        auto oldest = std::min_element(
            machines.begin(), machines.end(), [](const Known& x, const Known& y) { return x.lastMs < y.lastMs; });
        // The forgotten machine's count goes with it. This must come before the erase below, which
        // invalidates oldest; the address stays empty because the machine key doesn't use it.
        _entries.erase(machineKey({attempt.account, oldest->machine, std::string()}));
        machines.erase(oldest);
    }
    machines.push_back({attempt.machine, nowMs});
}

int64_t LoginThrottle::waitLocked(const std::string& key, int64_t nowMs) const
{
    auto it = _entries.find(key);
    if (it == _entries.end() || it->second.untilMs <= nowMs)
        return 0;
    return it->second.untilMs - nowMs;
}

int LoginThrottle::failLocked(const std::string& key, int64_t nowMs, int freeMisses)
{
    // Only a new key can grow the map, so a key already in it never triggers pruning.
    if (_entries.size() >= kMaxKeys && !_entries.count(key))
        pruneLocked(nowMs);
    Entry& e = _entries[key];
    if (e.misses > 0 && nowMs - e.lastMs > kForgetMs)
        e = Entry();
    ++e.misses;
    e.lastMs = nowMs;
    if (e.misses > freeMisses) {
        // With 5 free misses the 6th waits 500 ms, the 7th 1000 and the 11th 16000; the 12th
        // reaches 32000 and is cut to 30000. The loop stops at the cap, so a long run of misses
        // can't overflow the wait.
        int64_t wait = kFirstWaitMs;
        for (int i = freeMisses + 1; i < e.misses && wait < kMaxWaitMs; ++i)
            wait *= 2;
        e.untilMs = nowMs + std::min(wait, kMaxWaitMs);
    }
    return e.misses;
}

void LoginThrottle::pruneLocked(int64_t nowMs)
{
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Only keys still in a wait survive; one with misses but no running wait loses its count.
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
