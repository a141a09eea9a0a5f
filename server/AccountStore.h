#pragma once
// Accounts, balances, the house and a ledger of every coin movement, kept in
// one SQLite database ("accounts.db" under the data folder, WAL mode). Every
// movement is one transaction: the balance, the house's opposite change, the
// ledger line and (for a stake) the open stake of its round are stored
// together, and the balance the caller sees changes only after the commit.
// The web service and the game servers run on different threads and share
// one store: every operation takes the store's lock. Balances are in cents.
//
// Rounds: a game opens a round, records each stake with it, credits payouts
// to it and settles it. A stake stays open until its round settles or
// payouts to that account have covered it; open stakes found at start-up
// belong to rounds the server never finished and are refunded.
//
// Hands: what an account holds in a game between visits (the slot's bonus
// rounds), kept as the game's own short text and stored in the transaction
// of the movement that changes it.
//
// A data folder is one store's alone while it is open: the folder and a
// lock file in it are held from open (or lockDataDir) to close.
//
// The write-ahead log is copied into the database from a thread of its own
// and started again from its beginning once it passes a bound (LogCopier),
// so the log stays a few MB under any load and a start after the process
// was killed reads little. While the log is started again, movements made
// inside a QueueScope (the game loops) are decided in memory and stored by
// the copier right after; others wait for it.
//
// Session keys live in memory only: a key exists after a successful login.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "protocol/MoneyText.h"
#include "server/DataFolder.h"
#include "server/LogCopier.h"
#include "server/StoreTypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qelserver {

struct SeedAccount {
    const char* account;
    const char* password;
    int userId;
    int64_t bankCents, cardCents, arcadeCents;
};

// The accounts a new data folder starts with.
const std::vector<SeedAccount>& seedAccounts();

// Money text as the back end writes it: "%.2f" of the cents, the same text
// the client writes (protocol/MoneyText.h).
using ::formatCents;

class AccountStore : private LogCopier::Host {
public:
    enum class LoginResult { Ok, UnknownAccount, WrongPassword };

    // Tuning of the database; the defaults are what the server runs with.
    struct Options {
        // "NORMAL": a commit survives the process being killed (WAL), an
        // operating-system crash may lose the last few. "FULL": fsync per commit.
        std::string synchronous = "NORMAL";
        // Past this size the write-ahead log is copied and started again.
        int64_t walRestartBytes = INT64_C(2) << 20;
        // Tests: called on the copier's thread once movements are being
        // queued, before the log is started again.
        std::function<void()> onQueueing;
        // Tests: called on the copier's thread as a pass begins, before the
        // log is copied (a copier whose thread is late).
        std::function<void()> onCopying;
    };

    // A game loop runs inside one on its thread: while the log is being
    // started again its movements are decided in memory and queued instead
    // of waited for, and the loop holds every frame to a player whose
    // movement is not stored yet (queueState) until it is. A queued
    // movement that cannot be stored is undone in memory, counted as lost,
    // and a payout of its stake is refused from then on.
    class QueueScope {
    public:
        QueueScope();
        ~QueueScope();
        QueueScope(const QueueScope&) = delete;
        QueueScope& operator=(const QueueScope&) = delete;
    };
    struct QueueState {
        uint64_t lastTicket = 0; // the account's latest queued movement since open; 0: none
        bool done = true;        // every queued movement up to it is stored or was given up
        uint64_t lost = 0;       // the account's queued movements given up since open
    };
    QueueState queueState(const std::string& account) const;
    // fn runs on the copier's thread, with no lock of the store held, each
    // time a queued movement was stored or given up.
    void addStoredListener(const void* owner, std::function<void()> fn);
    void removeStoredListener(const void* owner);
    // How often the log was started again since open.
    uint64_t logRestarts() const { return _copier.restarts(); }

    AccountStore();
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Opens dataDir/accounts.db. A new data folder is seeded; an
    // "accounts.json" of an older server is migrated once and kept aside as
    // "accounts.json.migrated". A database or file that cannot be read in
    // full, or an entry with a bad value, fails with *error naming it and
    // nothing written; so do a folder that was used before and lost its
    // database, a read-only folder and a folder another store holds.
    // Stakes of rounds that never settled are refunded here.
    // An empty dataDir keeps everything in memory (seeded).
    bool open(const std::string& dataDir, std::string* error);
    bool open(const std::string& dataDir, const Options& options, std::string* error);
    // Takes the data folder for this store before open(), for what must
    // happen after nobody else can have it and before anything in it is read
    // (the back end binds its ports there). A folder another store or back
    // end holds is refused with *error naming it, nothing in it changed.
    // open() takes the folder itself when this was not called.
    bool lockDataDir(const std::string& dataDir, std::string* error);
    // Closes the database and gives the data folder back.
    void close();

    // Checks the upper-case MD5 of the password; on success *key is a fresh
    // session key that stays valid with the account's few latest keys.
    LoginResult login(const std::string& account, const std::string& passwordHash, std::string* key);
    bool checkKey(const std::string& account, const std::string& key) const;

    bool get(const std::string& account, AccountInfo* out) const;
    // Adds delta to one balance (the house takes the opposite). Refused
    // (false, nothing changes) for an unknown account, a balance that would
    // drop below zero, or a movement that could not be stored.
    // With a hand, the hand is stored in the same transaction.
    bool adjust(const std::string& account, CoinKind kind, int64_t deltaCents, int64_t* balanceAfter = nullptr,
        const HandChange* hand = nullptr);

    // A new round; label names it in the log and the ledger ("wheel/1").
    // Costs nothing until a stake is recorded with it.
    RoundId openRound(const std::string& label);
    // Takes a stake (cents > 0) for a round; as adjust, and the stake stays open.
    bool stake(
        RoundId round, const std::string& account, CoinKind kind, int64_t cents, int64_t* balanceAfter = nullptr);
    // Pays cents (>= 0) out of a round; the account's open stake of that
    // round shrinks by the amount. A hand is stored with it, also with 0 cents.
    bool credit(RoundId round, const std::string& account, CoinKind kind, int64_t cents,
        int64_t* balanceAfter = nullptr, const HandChange* hand = nullptr);
    // What the round owes an account whose payout could not be stored (cents
    // > 0), kept as an open stake of the account in the round: settleRound
    // keeps it open for that account and the next start pays it. No coin
    // moves; false when it cannot be stored.
    bool owe(RoundId round, const std::string& account, CoinKind kind, int64_t cents);
    // The round is over: its remaining open stakes are the house's, except
    // those of the accounts in keepOpen (a payout to them could not be
    // stored), which stay open and are refunded at the next start.
    bool settleRound(RoundId round, const std::vector<std::string>& keepOpen = {});

    // The hand an account keeps in a game; "" when it keeps none.
    std::string hand(const std::string& game, const std::string& account) const;
    // Stores a hand alone; false (the stored one stands) for an unknown
    // account or a hand that cannot be stored.
    bool putHand(const std::string& account, const HandChange& hand);

    // A new account (tests, benchmarks, tools); false when it exists or cannot be stored.
    bool createAccount(const std::string& account, const std::string& passwordHash, int userId, int64_t bankCents,
        int64_t cardCents, int64_t arcadeCents);

    // The house's balance: what players lost minus what they won, since the start.
    int64_t houseCents() const;
    // Every balance of every account plus the house: constant under play.
    int64_t totalCents() const;
    std::size_t accountCount() const;
    // The sum of stakes still open (rounds in play).
    int64_t openStakeCents() const;

    // 32 upper-case hexadecimal characters from the system's random source.
    static std::string newSessionKey();

private:
    struct Account {
        AccountInfo info;
        std::string passwordHash;
        std::vector<std::string> keys;
    };
    struct Statements;

    bool openLocked(const std::string& dataDir, const Options& options, std::string* error);
    // The steps of opening a data folder, each false with *error when the
    // store cannot open there. The folder is this store's and writable.
    bool takeWritableFolderLocked(const std::string& dataDir, std::string* error);
    // Without a database the folder gets one (an older server's accounts
    // migrated, or the seed accounts where no back end has run) or is refused.
    bool seedOrRefuseLocked(const std::string& dataDir, std::string* error);
    // The database is read whole on a connection that writes nothing, found
    // undamaged and of a schema of ours, and loaded.
    bool loadWholeAndOursLocked(int* schemaVersion, std::string* error);
    // Opened for writing: the log's settings, the schema brought up to date,
    // the statements prepared.
    bool openForWritingLocked(int schemaVersion, std::string* error);
    // An empty data folder: everything in memory, seeded (AccountStoreMemory.cpp).
    bool openInMemoryLocked(std::string* error);
    // A new database with the seed accounts, made once a process: its pages
    // and what loadLocked read from it.
    struct SeededMemory;
    static const SeededMemory& seededMemory();
    bool buildSeededLocked(std::string* error);
    static std::vector<Account> seedRecords();
    // A store in memory gets its database at the first write, a fresh copy
    // of the seeded one or one a closed store gave back; false (logged) when
    // there is none and cannot be one.
    bool ensureDatabaseLocked();
    // Gives the store's database in memory back, seeded again; false when
    // the pool is full or it cannot be made fresh (the caller closes it).
    bool recycleLocked();
    struct MemoryPool;
    void resetLocked();
    // Stops the copier once no commit can start queueing at the cap any more.
    void stopCopier();
    bool openDatabase(const std::string& path, bool create, std::string* error);
    bool prepareLocked(std::string* error);
    // Every table and column of the given schema version can be read: the
    // file is one of ours, and may be written.
    bool isOursLocked(int version, std::string* error);
    static bool readOlderAccounts(const std::string& jsonPath, std::vector<Account>* accounts, std::string* error);
    bool loadLocked(std::string* error);
    bool loadHandsLocked(std::string* error);
    bool refundOpenStakesLocked(std::string* error);
    bool lockDataDirLocked(const std::string& dataDir, std::string* error);
    void unlockDataDirLocked();
    bool insertAccountLocked(const Account& a);
    bool createFreshLocked(
        const std::string& path, const std::vector<Account>& accounts, const char* origin, std::string* error);
    // One movement in one transaction; see adjust.
    // queued: decided in memory and queued for the copier (queueNowLocked).
    bool moveLocked(const std::string& account, CoinKind kind, int64_t delta, RoundId round, const char* what,
        int64_t* balanceAfter, const HandChange* hand = nullptr, bool queued = false);
    // Inside a transaction: the hand's row as the change says (nothing when it is unchanged).
    bool writeHandLocked(const std::string& account, const HandChange& hand);
    bool execLocked(const char* sql);

    // Whether this movement is to be queued; a caller outside a QueueScope
    // waits (lock released) until the queue is drained instead.
    bool queueNowLocked(std::unique_lock<std::mutex>& lock);
    void startQueueing() override;
    std::vector<QueuedMovement> takeQueued() override;
    bool stakeLost(RoundId round, const std::string& account) override;
    bool stakeKept(RoundId round, const std::string& account) override;
    void stored(const QueuedMovement& movement, bool ok) override;
    void undoLocked(const QueuedMovement& m);
    // After every commit to the database on disk, with the frames now in its log.
    static int onCommitted(void* store, sqlite3* db, const char* name, int frames);

    mutable std::mutex _mutex;
    std::map<std::string, Account> _accounts;
    std::map<std::pair<RoundId, std::string>, int64_t> _openStakes; // (round, account) -> cents; one kind a round
    std::map<RoundId, std::string> _roundLabels;
    std::map<std::pair<std::string, std::string>, std::string> _hands; // (game, account) -> text
    int64_t _houseCents = 0;
    RoundId _nextRound = 1;
    std::string _path;
    Options _options;
    sqlite3* _db = nullptr;
    Statements* _stmts = nullptr;
    bool _pooled = false; // _db is a copy of the seeded database in memory
    DataFolder _folder;

    // One frame of the write-ahead log: a page and its header.
    int64_t _walFrameBytes = 4096 + 24;
    LogCopier _copier;

    // Movements decided while the copier starts the log again, oldest first.
    bool _queueing = false;
    std::vector<QueuedMovement> _queue;
    std::condition_variable _queueDrained;
    // Tickets, what is done and what was lost count on across a close and open:
    // a game server's connections remember them.
    uint64_t _nextTicket = 1;
    uint64_t _doneThrough = 0;                             // queued movements are stored in ticket order
    std::map<std::string, uint64_t> _tickets;              // account -> its latest ticket
    std::atomic<bool> _anyQueued{false};                   // until the first queue, frames pass without the lock
    std::map<std::string, uint64_t> _lost;                 // account -> queued movements given up
    std::set<std::pair<RoundId, std::string>> _lostStakes; // stake not stored: its payouts are refused
    std::set<std::pair<RoundId, std::string>> _keptStakes; // payout not stored: the stake stays open
    std::mutex _listenersMutex;
    std::vector<std::pair<const void*, std::function<void()>>> _listeners;
};

} // namespace qelserver
