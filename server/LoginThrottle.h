#pragma once
// Slows down guessed passwords: after a few wrong tries in a row for one key
// (an account, an address) each further wrong try makes the next one wait
// longer, up to a cap. Safe from any thread; memory stays bounded.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qelserver {

class LoginThrottle {
public:
    // Milliseconds before the key may try again (0: now).
    int64_t waitMs(const std::string& key, int64_t nowMs);
    // A wrong try; freeMisses in a row pass without a wait. Returns the misses in a row.
    int failed(const std::string& key, int64_t nowMs, int freeMisses);
    void succeeded(const std::string& key);

    static constexpr int64_t kFirstWaitMs = 500;
    static constexpr int64_t kMaxWaitMs = 30000;
    // A key quiet this long starts afresh.
    static constexpr int64_t kForgetMs = 15 * 60 * 1000;
    static constexpr std::size_t kMaxKeys = 100000;

private:
    struct Entry {
        int misses = 0;
        int64_t lastMs = 0;
        int64_t untilMs = 0;
    };
    void pruneLocked(int64_t nowMs);

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace qelserver
