// Stores in memory (an empty data folder), which exist for the speed of the
// tests, benchmarks and fuzzers that open thousands of them: each starts
// from one seeded database made once a process, and takes a copy of it, or
// one a closed store gave back to the pool, at its first movement.
#include <cstring>

#include "server/AccountStatements.h"
#include "server/Log.h"

namespace qelserver {

// Databases in memory that closed stores gave back, seeded again, with their
// statements: a few, for the stores a process has open at once.
struct AccountStore::MemoryPool {
    static constexpr std::size_t kMost = 4;
    std::mutex mutex;
    std::vector<std::pair<sqlite3*, Statements*>> free;

    // Never destroyed: a store that a static owns may close after the
    // statics; the databases left at exit are memory the process gives back.
    static MemoryPool& get()
    {
        static MemoryPool* pool = new MemoryPool();
        return *pool;
    }
};

struct AccountStore::SeededMemory {
    std::string image; // empty: every store in memory builds its own database
    std::map<std::string, Account> accounts;
    int64_t houseCents = 0;
    RoundId nextRound = 1;
};

bool AccountStore::openInMemoryLocked(std::string* error)
{
    // Tests, benchmarks and fuzzers open thousands of these, and most
    // never move a coin: the store starts from the accounts of a seeded
    // database made once a process, and a copy of that database's pages
    // becomes its own at the first movement (ensureDatabaseLocked).
    unlockDataDirLocked();
    const SeededMemory& seeded = seededMemory();
    if (!seeded.image.empty()) {
        _path = ":memory:";
        _accounts = seeded.accounts;
        _houseCents = seeded.houseCents;
        _nextRound = seeded.nextRound;
        return true;
    }
    return buildSeededLocked(error);
}

const AccountStore::SeededMemory& AccountStore::seededMemory()
{
    static const SeededMemory seeded = [] {
        // Built the long way once.
        SeededMemory out;
        AccountStore built;
        std::string error;
        if (!built.buildSeededLocked(&error)) {
            serverLog(
                "accounts: no image of the seeded database (%s); each store in memory seeds its own", error.c_str());
            return out;
        }
        sqlite3_int64 size = 0;
        unsigned char* pages = sqlite3_serialize(built._db, "main", &size, 0);
        if (pages && size > 0) {
            out.image.assign(reinterpret_cast<const char*>(pages), static_cast<std::size_t>(size));
            out.accounts = built._accounts;
            out.houseCents = built._houseCents;
            out.nextRound = built._nextRound;
        } else {
            serverLog("accounts: no image of the seeded database (%s); each store in memory seeds its own",
                sqlite3_errmsg(built._db));
        }
        sqlite3_free(pages);
        return out;
    }();
    return seeded;
}

bool AccountStore::buildSeededLocked(std::string* error)
{
    _path = ":memory:";
    if (!openDatabase(_path, true, error))
        return false;
    if (!execLocked(kAccountSchema) || !prepareLocked(error)) {
        if (error->empty())
            *error = sqlite3_errmsg(_db);
        return false;
    }
    for (const Account& a : seedRecords()) {
        if (!insertAccountLocked(a)) {
            *error = "cannot seed the accounts in memory";
            return false;
        }
    }
    return loadLocked(error);
}

bool AccountStore::recycleLocked()
{
    MemoryPool& pool = MemoryPool::get();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.free.size() >= MemoryPool::kMost)
            return false;
    }
    // The database goes back to what the seeded image holds: the same rows,
    // so the next store cannot tell it from a fresh copy.
    if (_stmts->clear.empty()) {
        for (const char* sql : {"DELETE FROM ledger", "DELETE FROM stakes", "DELETE FROM meta", "DELETE FROM hands",
                 "DELETE FROM accounts", "UPDATE house SET cents = 0"}) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) {
                sqlite3_finalize(st);
                return false;
            }
            _stmts->clear.push_back(st);
        }
    }
    bool ok = sqlite3_step(_stmts->begin) == SQLITE_DONE;
    sqlite3_reset(_stmts->begin);
    for (sqlite3_stmt* st : _stmts->clear) {
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    for (const auto& seed : seededMemory().accounts)
        ok = ok && insertAccountLocked(seed.second);
    sqlite3_stmt* end = ok ? _stmts->commit : _stmts->rollback;
    ok = sqlite3_step(end) == SQLITE_DONE && ok;
    sqlite3_reset(end);
    if (!ok)
        return false;
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.free.size() >= MemoryPool::kMost)
        return false;
    pool.free.emplace_back(_db, _stmts);
    return true;
}

bool AccountStore::ensureDatabaseLocked()
{
    if (_db && _stmts)
        return true;
    if (_db || _path != ":memory:")
        return false;
    const SeededMemory& seeded = seededMemory();
    if (seeded.image.empty())
        return false;
    {
        MemoryPool& pool = MemoryPool::get();
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.free.empty()) {
            _db = pool.free.back().first;
            _stmts = pool.free.back().second;
            pool.free.pop_back();
            _pooled = true;
            return true;
        }
    }
    std::string error;
    auto* pages = static_cast<unsigned char*>(sqlite3_malloc64(seeded.image.size()));
    if (pages)
        memcpy(pages, seeded.image.data(), seeded.image.size());
    const auto size = static_cast<sqlite3_int64>(seeded.image.size());
    // With FREEONCLOSE the pages are the database's even when this fails.
    if (!pages || !openDatabase(_path, true, &error)
        || sqlite3_deserialize(
               _db, "main", pages, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE)
            != SQLITE_OK
        || !prepareLocked(&error)) {
        if (!_db)
            sqlite3_free(pages);
        serverLog("accounts: the database in memory cannot be set up (%s); nothing is stored",
            !error.empty() ? error.c_str()
                : _db      ? sqlite3_errmsg(_db)
                           : "out of memory");
        delete _stmts;
        _stmts = nullptr;
        if (_db)
            sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    _pooled = true;
    return true;
}

} // namespace qelserver
