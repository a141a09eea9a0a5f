#pragma once
// Slows down guessed passwords without locking the owner out. Wrong tries are
// counted per key; after a few in a row each further one makes the key wait
// longer, up to a cap, and a try in the wait is turned away unchecked. Only
// wrong tries are counted; which keys a try answers to:
//  - a machine that has logged in to the account before (the login's machine
//    hash) has a key of its own: guesses from elsewhere never make it wait,
//    so the owner gets in during an attack on the account. Each account
//    keeps its own few machines, so logins to one account, however many and
//    from however many machines, forget no other account's;
//  - any other machine tries under the account's key, which every wrong try
//    of an unknown machine feeds,
//  - and under its address's key, against guesses spread over many
//    accounts; not on loopback, where every local client has one address.
// Safe from any thread; memory stays bounded.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qelserver {

class LoginThrottle {
public:
    struct Attempt {
        std::string account;
        std::string machine; // the login's machine hash
        std::string address; // the client's; "" leaves the address out
    };

    // Milliseconds before the try may be checked (0: now).
    int64_t waitMs(const Attempt& attempt, int64_t nowMs);
    // A wrong password; returns the wrong tries in a row under the try's key.
    int failed(const Attempt& attempt, int64_t nowMs);
    // The right password: the machine is known to the account from now on.
    void succeeded(const Attempt& attempt, int64_t nowMs);

    static bool isLoopback(const std::string& address);

    // Wrong tries in a row let through before a key waits.
    static constexpr int kAccountFreeMisses = 5;
    static constexpr int kMachineFreeMisses = 5;
    static constexpr int kAddressFreeMisses = 20;
    static constexpr int64_t kFirstWaitMs = 500;
    static constexpr int64_t kMaxWaitMs = 30000;
    // A key quiet this long starts afresh.
    static constexpr int64_t kForgetMs = 15 * 60 * 1000;
    static constexpr std::size_t kMaxKeys = 100000;
    // Machines known to each account, the longest unused forgotten first.
    static constexpr std::size_t kKnownMachinesPerAccount = 8;

private:
    struct Entry {
        int misses = 0;
        int64_t lastMs = 0;
        int64_t untilMs = 0;
    };
    static std::string accountKey(const Attempt& a) { return "a" + a.account; }
    static std::string machineKey(const Attempt& a)
    {
        return "m" + std::to_string(a.machine.size()) + a.machine + a.account;
    }
    static std::string addressKey(const Attempt& a) { return "i" + a.address; }
    static bool hasAddressKey(const Attempt& a) { return !a.address.empty() && !isLoopback(a.address); }

    bool knownLocked(const Attempt& a) const;
    int64_t waitLocked(const std::string& key, int64_t nowMs) const;
    int failLocked(const std::string& key, int64_t nowMs, int freeMisses);
    void pruneLocked(int64_t nowMs);

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    struct Known {
        std::string machine;
        int64_t lastMs = 0;
    };
    // Account -> its machines. Only right passwords add to it, so it holds
    // no more accounts than the store has.
    std::unordered_map<std::string, std::vector<Known>> _known;
};

} // namespace qelserver
