#pragma once
// Accounts, balances and live session keys of the local back end. The web
// service and the game servers run on different threads and share one store:
// every operation takes the store's lock. Balances are kept in cents.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qelserver {

// The three balances the hall shows: bank, card-game coins, arcade coins.
enum class CoinKind { Bank, Card, Arcade };

struct AccountInfo {
    std::string account;
    int userId = 0;
    int64_t bankCents = 0;
    int64_t cardCents = 0;   // "qpcoin"
    int64_t arcadeCents = 0; // "dwcoin"
};

struct SeedAccount {
    const char* account;
    const char* password;
    int userId;
    int64_t bankCents, cardCents, arcadeCents;
};

// The accounts a new data folder starts with.
const std::vector<SeedAccount>& seedAccounts();

// The session key the client holds before any login; accepted for the first
// seeded account when the back end is started with it.
extern const char* const kDefaultSessionKey;

// Money text as the back end writes it: "%.2f" of the cents.
std::string formatCents(int64_t cents);

class AccountStore {
public:
    enum class LoginResult { Ok, UnknownAccount, WrongPassword };

    // Loads dataDir/accounts.json, creating and seeding it when absent. A file
    // that does not parse is moved aside and the seeds are used. An empty
    // dataDir keeps everything in memory.
    bool open(const std::string& dataDir, std::string* error);

    // Checks the upper-case MD5 of the password; on success *key is a fresh
    // session key that stays valid with the account's few latest keys.
    LoginResult login(const std::string& account, const std::string& passwordHash, std::string* key);
    bool checkKey(const std::string& account, const std::string& key) const;
    void addKey(const std::string& account, const std::string& key);

    bool get(const std::string& account, AccountInfo* out) const;
    // Adds delta to one balance and saves; refused (false, nothing changes)
    // for an unknown account or when the balance would drop below zero.
    bool adjust(const std::string& account, CoinKind kind, int64_t deltaCents, int64_t* balanceAfter = nullptr);

    // 32 upper-case hexadecimal characters from the system's random source.
    static std::string newSessionKey();

private:
    struct Account {
        AccountInfo info;
        std::string passwordHash;
        std::vector<std::string> keys;
    };

    void seedLocked();
    bool loadLocked(const std::string& text, std::string* error);
    bool saveLocked();

    mutable std::mutex _mutex;
    std::map<std::string, Account> _accounts;
    std::string _path;
};

} // namespace qelserver
