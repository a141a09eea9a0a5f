/*
 * Keeps accounts, open stakes, hands and session keys in memory and stores all but the keys in an
 * SQLite database. open locks the data folder, checks and loads the database, refunds stakes left
 * by an earlier run and starts the log copier. Balances then change through moveLocked, which
 * writes one transaction or queues the movement before it updates the maps. A round goes through
 * openRound, stake, credit and settleRound. The state is guarded by _mutex, and methods ending in
 * Locked expect the caller to hold it.
 */
#include "server/AccountStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "server/AccountStatements.h"
#include "server/AtomicFile.h"
#include "server/DataFolder.h"
#include "server/Log.h"
#include "server/Md5.h"
#include "server/StoreStatements.h"

namespace qelserver {
namespace {

constexpr std::size_t kMaxKeysPerAccount = 16;
constexpr std::size_t kMaxAccountName = 64;
// Has to equal the user_version set by kAccountSchema and by the last upgrade step. Raising it
// calls for a new upgrade script and new entries in kSchemaProbes.
constexpr int kSchemaVersion = 2;
constexpr std::size_t kMaxHandGame = 64;
constexpr std::size_t kMaxHandText = 256;
// What the log file is cut back to once it is started again.
constexpr int64_t kWalMostBytes = INT64_C(8) << 20;
// SQLite's write-ahead log puts a header of this size before each page, so a page of 4096 bytes
// takes 4120 bytes in the log.
constexpr int64_t kWalFrameHeaderBytes = 24;

// What a database of version 1 lacks.
const char kSchema1To2[] = "BEGIN;"
                           "CREATE TABLE hands(game TEXT NOT NULL, account TEXT NOT NULL, state TEXT NOT NULL,"
                           " PRIMARY KEY(game, account));"
                           "PRAGMA user_version = 2;"
                           "COMMIT;";

// Every column the server reads or writes, by the version that has it.
struct Probe {
    // The first schema version that has these columns; isOursLocked skips the probe for an older
    // file.
    int since;
    const char* sql;
};
const Probe kSchemaProbes[] = {
    {1, "SELECT account, password, user_id, bank_cents, card_cents, arcade_cents FROM accounts"},
    {1, "SELECT id, cents FROM house"},
    {1, "SELECT round_id, account, kind, cents, label FROM stakes"},
    {1, "SELECT id, at, account, kind, delta_cents, balance_cents, round_id, what FROM ledger"},
    {1, "SELECT key, value FROM meta"},
    {2, "SELECT game, account, state FROM hands"},
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

// The value later indexes the three setBalance statements, so a number read from the database is
// checked before it becomes a CoinKind.
bool kindFromInt(int64_t v, CoinKind* out)
{
    if (v < 0 || v > 2)
        return false;
    *out = static_cast<CoinKind>(v);
    return true;
}

// Both texts are hashes of equal length; compare every byte anyway.
bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of all positions and is tested once at the end, so the loop
    // takes the same steps wherever the first difference lies.
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned>(a[i] ^ b[i]);
    return diff == 0;
}

// Accepts 32 hexadecimal digits in either case. The callers that store a hash pass it through
// upper, and login does the same with the one it is given.
bool isPasswordHash(const std::string& h)
{
    if (h.size() != 32)
        return false;
    for (char c : h)
        if (!isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The limit counts bytes, not characters. Control characters are refused while bytes above 127
// pass, so a UTF-8 name is accepted.
bool isAccountName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxAccountName)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
    return true;
}

bool isBalance(int64_t v) { return v >= 0 && v <= kMaxBalanceCents; }

// An empty text is valid and means that the hand is removed; an empty game name is not valid.
bool isHand(const HandChange& hand)
{
    return !hand.game.empty() && hand.game.size() <= kMaxHandGame && hand.text.size() <= kMaxHandText
        && hand.text.find('\0') == std::string::npos;
}

} // namespace

const std::vector<SeedAccount>& seedAccounts()
{
    static const std::vector<SeedAccount> seeds = {
        {"test01s", "k908172", 10001, 2000000, 10000000, 5000000},
        {"test02s", "test0202", 10002, 0, 500000, 500000},
    };
    return seeds;
}

// Turns 16 random bytes into 32 uppercase hexadecimal digits.
std::string AccountStore::newSessionKey()
{
    unsigned char bytes[16] = {0};
    std::size_t got = 0;
    while (got < sizeof(bytes)) {
        // getrandom may deliver fewer bytes than asked for, so the loop goes on from where the
        // last call stopped and repeats a call that gave nothing.
        ssize_t n = getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n <= 0)
            continue;
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string key;
    for (unsigned char b : bytes) {
        // The high half comes first: byte 0xA7 becomes A7.
        key += digits[b >> 4];
        key += digits[b & 15];
    }
    return key;
}

AccountStore::AccountStore() = default;

AccountStore::~AccountStore() { close(); }

// Takes _mutex for dropCap and gives it back before stop, so callers must not hold the lock when
// they call this.
void AccountStore::stopCopier()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _copier.dropCap();
    }
    _copier.stop();
}

// The copier goes first because it was started with a pointer to this store, and resetLocked takes
// the connection away. The folder is unlocked last, once the database is closed.
void AccountStore::close()
{
    stopCopier();
    std::lock_guard<std::mutex> lock(_mutex);
    resetLocked();
    unlockDataDirLocked();
}

// Lets a caller hold the folder before open. Asking again for the folder already held succeeds at
// once; asking for another one gives up the first, even if the new lock then fails.
bool AccountStore::lockDataDir(const std::string& dataDir, std::string* error)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!dataDir.empty() && dataDir == _folder.dir())
        return true;
    unlockDataDirLocked();
    return lockDataDirLocked(dataDir, error);
}

// Brings the store back to its unopened state, except for the folder lock, which the callers
// release themselves.
void AccountStore::resetLocked()
{
    // When recycling succeeds, the connection and its statements live on for another store. The
    // pointers are cleared so that the lines below neither finalize nor close them.
    if (_pooled && _db && _stmts && recycleLocked()) {
        _db = nullptr;
        _stmts = nullptr;
    }
    _pooled = false;
    // The statements go before the connection, since sqlite3_close refuses to close one that still
    // has unfinalized statements.
    delete _stmts;
    _stmts = nullptr;
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
    _accounts.clear();
    _openStakes.clear();
    _roundLabels.clear();
    _hands.clear();
    _houseCents = 0;
    _queueing = false;
    _queue.clear();
    _lostStakes.clear();
    _keptStakes.clear();
    _path.clear();
}

// Runs all statements in the text and stops at the first that fails. A BEGIN earlier in the text
// may then leave a transaction open, which the caller has to roll back or end by closing.
bool AccountStore::execLocked(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    serverLog("accounts database: %s failed: %s", sql, message ? message : "?");
    sqlite3_free(message);
    return false;
}

bool AccountStore::openDatabase(const std::string& path, bool create, std::string* error)
{
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        *error = "accounts database " + path + " cannot be opened: " + (_db ? sqlite3_errmsg(_db) : "out of memory");
        // SQLite usually hands out a connection even when opening fails; it carries the error text
        // and still has to be closed.
        if (_db)
            sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    return true;
}

// Replaces any earlier set of statements. On failure the partly filled set stays in _stmts, and
// resetLocked or createFreshLocked deletes it.
bool AccountStore::prepareLocked(std::string* error)
{
    delete _stmts;
    _stmts = new Statements();
    const StatementSql items[] = {
        {&_stmts->begin, "BEGIN IMMEDIATE"},
        {&_stmts->commit, "COMMIT"},
        {&_stmts->rollback, "ROLLBACK"},
        {&_stmts->setBalance[0], "UPDATE accounts SET bank_cents = ?1 WHERE account = ?2"},
        {&_stmts->setBalance[1], "UPDATE accounts SET card_cents = ?1 WHERE account = ?2"},
        {&_stmts->setBalance[2], "UPDATE accounts SET arcade_cents = ?1 WHERE account = ?2"},
        {&_stmts->setHouse, "UPDATE house SET cents = ?1 WHERE id = 1"},
        {&_stmts->ledger,
            "INSERT INTO ledger(at, account, kind, delta_cents, balance_cents, round_id, what)"
            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"},
        {&_stmts->putStake,
            "INSERT INTO stakes(round_id, account, kind, cents, label) VALUES(?1, ?2, ?3, ?4, ?5)"
            " ON CONFLICT(round_id, account) DO UPDATE SET cents = excluded.cents"},
        {&_stmts->dropStake, "DELETE FROM stakes WHERE round_id = ?1 AND account = ?2"},
        {&_stmts->dropRound, "DELETE FROM stakes WHERE round_id = ?1"},
        {&_stmts->insertAccount,
            "INSERT INTO accounts(account, password, user_id, bank_cents, card_cents,"
            " arcade_cents) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"},
        {&_stmts->putHand,
            "INSERT INTO hands(game, account, state) VALUES(?1, ?2, ?3)"
            " ON CONFLICT(game, account) DO UPDATE SET state = excluded.state"},
        {&_stmts->dropHand, "DELETE FROM hands WHERE game = ?1 AND account = ?2"},
    };
    // Compiling checks table and column names, so a database with another layout fails here and
    // not at the first movement.
    if (!prepareStatements(_db, items)) {
        *error = "accounts database " + _path + " is not one of this server (" + sqlite3_errmsg(_db) + ")";
        return false;
    }
    return true;
}

// The seed list holds plain passwords; they are hashed here so that login can compare them like
// any other account's.
std::vector<AccountStore::Account> AccountStore::seedRecords()
{
    std::vector<Account> seeds;
    for (const SeedAccount& s : seedAccounts()) {
        Account a;
        a.info.account = s.account;
        a.info.userId = s.userId;
        a.info.bankCents = s.bankCents;
        a.info.cardCents = s.cardCents;
        a.info.arcadeCents = s.arcadeCents;
        a.passwordHash = md5UpperHex(s.password);
        seeds.push_back(a);
    }
    return seeds;
}

bool AccountStore::lockDataDirLocked(const std::string& dataDir, std::string* error)
{
    return _folder.lock(dataDir, error);
}

void AccountStore::unlockDataDirLocked() { _folder.unlock(); }

bool AccountStore::open(const std::string& dataDir, std::string* error) { return open(dataDir, Options(), error); }

// Opening again drops the earlier state first. stopCopier must come before the lock because it
// takes _mutex itself.
bool AccountStore::open(const std::string& dataDir, const Options& options, std::string* error)
{
    stopCopier();
    std::lock_guard<std::mutex> lock(_mutex);
    resetLocked();
    if (openLocked(dataDir, options, error)) {
        // An empty folder name means a database in memory, which has no folder to mark as owned
        // and no log file to copy.
        if (!dataDir.empty()) {
            _folder.nameOwner();
            LogCopier::Settings copy;
            copy.path = _path;
            copy.synchronous = options.synchronous;
            // Worked out from the page size in openForWritingLocked, so the copier can be set up
            // only after openLocked has succeeded.
            copy.frameBytes = _walFrameBytes;
            copy.restartBytes = options.walRestartBytes;
            copy.onQueueing = options.onQueueing;
            copy.onCopying = options.onCopying;
            _copier.start(this, copy);
        }
        return true;
    }
    // Nothing half-loaded stays usable, and the folder is free again.
    resetLocked();
    unlockDataDirLocked();
    return false;
}

bool AccountStore::openLocked(const std::string& dataDir, const Options& options, std::string* error)
{
    _options = options;
    if (options.synchronous != "NORMAL" && options.synchronous != "FULL" && options.synchronous != "OFF") {
        *error = "unknown synchronous setting " + options.synchronous;
        return false;
    }
    if (dataDir.empty())
        return openInMemoryLocked(error);
    _path = dataDir + "/accounts.db";
    int schemaVersion = 0;
    // The order matters: the folder is locked before anything is created in it, the file is
    // checked read-only before it is opened for writing, and refunds need the loaded accounts as
    // well as the prepared statements. The first step that fails stops the chain with its reason
    // in *error.
    return takeWritableFolderLocked(dataDir, error) && seedOrRefuseLocked(dataDir, error)
        && loadWholeAndOursLocked(&schemaVersion, error) && openForWritingLocked(schemaVersion, error)
        && refundOpenStakesLocked(error);
}

bool AccountStore::takeWritableFolderLocked(const std::string& dataDir, std::string* error)
{
    // A folder already locked through lockDataDir is kept, so no other process can slip in between
    // that call and open.
    if (dataDir != _folder.dir()) {
        unlockDataDirLocked();
        if (!lockDataDirLocked(dataDir, error))
            return false;
    }
    // The database cannot be opened for writing there; said before SQLite
    // reads it as a damaged file.
    std::string readOnly = readOnlyReason(dataDir);
    if (!readOnly.empty()) {
        *error = "data folder " + dataDir + " is read-only (" + readOnly + "); nothing was changed";
        return false;
    }
    // A database that does not exist yet is no obstacle here; seedOrRefuseLocked decides whether
    // to create it.
    readOnly = pathExists(_path) ? readOnlyReason(_path) : std::string();
    if (!readOnly.empty()) {
        *error = "accounts database " + _path + " is read-only (" + readOnly + "); nothing was changed";
        return false;
    }
    return true;
}

// Decides what a missing database means. An accounts.json is migrated, a file set aside by an
// earlier migration or a sign of earlier use refuses the start, and an untouched folder gets the
// seed accounts. With the database present, nothing is created.
bool AccountStore::seedOrRefuseLocked(const std::string& dataDir, std::string* error)
{
    const std::string& dbPath = _path;
    const std::string jsonPath = dataDir + "/accounts.json";
    const std::string asidePath = jsonPath + ".migrated";
    if (!pathExists(dbPath)) {
        if (pathExists(jsonPath)) {
            // An older server's accounts: every entry must be read and valid
            // before anything is written; the file is kept aside afterwards.
            std::vector<Account> accounts;
            if (!readOlderAccounts(jsonPath, &accounts, error))
                return false;
            if (!createFreshLocked(dbPath, accounts, "accounts.json", error))
                return false;
            // The database is complete by now, so a failed rename is only logged. The next start
            // finds both files, takes the last branch below and tries the rename again without
            // reading the old balances.
            std::string aside = freeName(asidePath);
            if (::rename(jsonPath.c_str(), aside.c_str()) != 0)
                serverLog("accounts: migrated %s but cannot set it aside (%s); the database is used from now on",
                    jsonPath.c_str(), strerror(errno));
            else
                serverLog("accounts: %zu accounts migrated from %s into %s; the file is kept as %s", accounts.size(),
                    jsonPath.c_str(), dbPath.c_str(), aside.c_str());
        } else if (pathExists(asidePath)) {
            *error = "accounts database " + dbPath + " is missing, but the accounts were migrated into it before ("
                + asidePath + " exists); refusing to start on seed balances";
            return false;
        } else {
            // Seeded only where no back end has run: elsewhere the accounts
            // are gone, and a killed server's log beside a new database
            // would be read into it.
            const std::string sign = signOfUse(dataDir);
            // Any non-empty sign refuses, so lost accounts are not quietly replaced by seed
            // balances.
            if (!sign.empty()) {
                *error = "accounts database " + dbPath + " is missing from a data folder that was used before (" + sign
                    + " is there); refusing to start on seed balances, nothing was changed";
                return false;
            }
            if (!createFreshLocked(dbPath, seedRecords(), "seed", error))
                return false;
            serverLog("accounts: new data folder; seeded %s", dbPath.c_str());
        }
    } else if (pathExists(jsonPath)) {
        // Migrated before, and the file was not set aside then.
        std::string aside = freeName(asidePath);
        // A failure is ignored here: the database is the one that counts, and the next start tries
        // again.
        if (::rename(jsonPath.c_str(), aside.c_str()) == 0)
            serverLog("accounts: %s is already in the database; kept as %s", jsonPath.c_str(), aside.c_str());
    }
    return true;
}

// Checks the file, its version and its columns, then fills the maps through a read-only
// connection. On failure _db stays open for its error text, and open closes it through
// resetLocked.
bool AccountStore::loadWholeAndOursLocked(int* schemaVersion, std::string* error)
{
    const std::string& dbPath = _path;
    // Nothing is written until the file is known to be whole and ours: it is
    // read on a connection that writes neither the file nor its log and
    // index, so a file refused here stays as it was, byte for byte.
    struct MadeFile {
        std::string path;
        bool made = false;
        // Removes the -shm file on every refusal if the flag is set. The successful path clears
        // the flag first, because the file then stays for the writing connection.
        ~MadeFile()
        {
            if (made)
                ::unlink(path.c_str());
        }
    } madeShm{dbPath + "-shm"};
    const std::string uri = readOnlyUri(dbPath, &madeShm.made);
    if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        *error = "accounts database " + dbPath + " cannot be opened: " + (_db ? sqlite3_errmsg(_db) : "out of memory");
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to two seconds for a lock held by another connection before a read fails as busy.
    sqlite3_busy_timeout(_db, 2000);
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
        int rc;
        // A sound file gives a single row with the text ok, a damaged one gives rows of findings.
        // The first row is kept, and an error while stepping replaces it. With no row at all the
        // verdict stays empty and is refused as well.
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(check, 0);
            if (verdict.empty())
                verdict = t ? reinterpret_cast<const char*>(t) : "?";
        }
        if (rc != SQLITE_DONE)
            verdict = sqlite3_errmsg(_db);
    } else {
        verdict = sqlite3_errmsg(_db);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        *error = "accounts database " + dbPath + " is damaged or not a database (" + verdict + "); nothing was changed";
        return false;
    }
    sqlite3_stmt* version = nullptr;
    // Stays -1 when the version cannot be read, which the range test below refuses. A plain SQLite
    // file with version 0 and a file from a later version 3 are refused too.
    int userVersion = -1;
    if (sqlite3_prepare_v2(_db, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK
        && sqlite3_step(version) == SQLITE_ROW)
        userVersion = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    if (userVersion < 1 || userVersion > kSchemaVersion) {
        *error = "accounts database " + dbPath + " has schema version " + std::to_string(userVersion) + ", not "
            + std::to_string(kSchemaVersion) + "; nothing was changed";
        return false;
    }
    // The columns are probed first because the loaders select them. Accounts come before hands,
    // since a hand must belong to a loaded account, and a version 1 file has no hands table to
    // read.
    if (!isOursLocked(userVersion, error) || !loadLocked(error) || (userVersion >= 2 && !loadHandsLocked(error)))
        return false;
    *schemaVersion = userVersion;
    // Whole and ours: from here on it is written.
    madeShm.made = false;
    // The read-only connection has done its work; openForWritingLocked puts a new one in _db.
    sqlite3_close(_db);
    _db = nullptr;
    return true;
}

// Opens without the create flag, so a file that vanished since the check is an error and not a new
// empty database.
bool AccountStore::openForWritingLocked(int userVersion, std::string* error)
{
    const std::string& dbPath = _path;
    if (!openDatabase(dbPath, false, error))
        return false;
    sqlite3_busy_timeout(_db, 2000);

    // Automatic checkpoints are turned off because the log copier takes over moving the log into
    // the database. The size limit lets SQLite cut the log file back to 8 MiB when the log starts
    // again.
    const std::string pragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = " + _options.synchronous
        + "; PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = " + std::to_string(kWalMostBytes) + ";";
    if (!execLocked(pragmas.c_str())) {
        *error = "accounts database " + dbPath + " cannot be set up: " + sqlite3_errmsg(_db);
        return false;
    }
    // A version 1 file gains the hands table in a transaction of its own, so it is left at version
    // 1 if a statement fails.
    if (userVersion < kSchemaVersion) {
        if (!execLocked(kSchema1To2)) {
            *error = "accounts database " + dbPath + " cannot be brought to schema version "
                + std::to_string(kSchemaVersion) + ": " + sqlite3_errmsg(_db);
            // Autocommit is off while a transaction is open, so this rolls back only if the script
            // got past its BEGIN.
            if (!sqlite3_get_autocommit(_db))
                execLocked("ROLLBACK");
            return false;
        }
        serverLog("accounts: %s brought to schema version %d", dbPath.c_str(), kSchemaVersion);
    }
    // Has to follow the upgrade, because putHand and dropHand cannot be compiled without the hands
    // table.
    if (!prepareLocked(error))
        return false;
    sqlite3_stmt* pageSize = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA page_size", -1, &pageSize, nullptr) == SQLITE_OK
        && sqlite3_step(pageSize) == SQLITE_ROW && sqlite3_column_int64(pageSize, 0) > 0)
        _walFrameBytes = sqlite3_column_int64(pageSize, 0) + kWalFrameHeaderBytes;
    sqlite3_finalize(pageSize);
    // SQLite calls the hook after each commit to the log and passes this store along, so the store
    // must outlive the connection.
    sqlite3_wal_hook(_db, &AccountStore::onCommitted, this);
    return true;
}

// Every entry of an older server's accounts file, each read and checked;
// false with *error naming the first bad one.
bool AccountStore::readOlderAccounts(const std::string& jsonPath, std::vector<Account>* accounts, std::string* error)
{
    std::string text;
    if (!readWholeFile(jsonPath, &text, SIZE_MAX)) {
        *error = "accounts file " + jsonPath + " cannot be read (" + strerror(errno) + "); nothing was changed";
        return false;
    }
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot use up the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        *error = "accounts file " + jsonPath + " is not valid JSON ("
            + (doc.HasParseError() ? std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte "
                        + std::to_string(doc.GetErrorOffset())
                                   : std::string("not an object"))
            + "); nothing was changed";
        return false;
    }
    auto list = doc.FindMember("accounts");
    if (list == doc.MemberEnd() || !list->value.IsArray()) {
        *error = "accounts file " + jsonPath + " has no \"accounts\" list; nothing was changed";
        return false;
    }
    std::map<std::string, bool> seen;
    std::size_t index = 0;
    // Entries are numbered from 1 for the messages. Accounts already appended stay in the list
    // when a later entry fails, so the caller must drop the list on false.
    for (const auto& e : list->value.GetArray()) {
        ++index;
        // Read before the entry is checked so that every message can name the account; it stays
        // empty when there is no usable name.
        std::string name = e.IsObject() && e.HasMember("account") && e["account"].IsString()
            ? std::string(e["account"].GetString(), e["account"].GetStringLength())
            : std::string();
        auto bad = [&](const char* what) {
            *error = "accounts file " + jsonPath + ": entry " + std::to_string(index)
                + (name.empty() ? std::string() : " (" + logQuote(name) + ")") + " has a bad " + what
                + "; nothing was changed";
            return false;
        };
        // Accepts whole numbers within the balance range; 12.5, text or a missing key makes the
        // entry bad.
        auto cents = [&](const char* key, int64_t* out) {
            if (!e.HasMember(key) || !e[key].IsInt64() || !isBalance(e[key].GetInt64()))
                return false;
            *out = e[key].GetInt64();
            return true;
        };
        // Must come before the checks below, because rapidjson allows member lookup on objects
        // only.
        if (!e.IsObject())
            return bad("entry (not an object)");
        Account a;
        if (!isAccountName(name))
            return bad("\"account\"");
        // A second entry with the same name would break the primary key or hide one of two
        // balances, so the whole migration stops.
        if (seen.count(name))
            return bad("\"account\" (listed twice)");
        seen[name] = true;
        a.info.account = name;
        if (!e.HasMember("password") || !e["password"].IsString() || !isPasswordHash(e["password"].GetString()))
            return bad("\"password\" (not an MD5 in hexadecimal)");
        a.passwordHash = upper(e["password"].GetString());
        if (!e.HasMember("user_id") || !e["user_id"].IsInt() || e["user_id"].GetInt() <= 0)
            return bad("\"user_id\"");
        a.info.userId = e["user_id"].GetInt();
        if (!cents("bank_cents", &a.info.bankCents))
            return bad("\"bank_cents\"");
        if (!cents("card_cents", &a.info.cardCents))
            return bad("\"card_cents\"");
        if (!cents("arcade_cents", &a.info.arcadeCents))
            return bad("\"arcade_cents\"");
        accounts->push_back(a);
    }
    return true;
}

// Compiles each probe without running it. SQLite reports a missing table or column at that point,
// so the rows are not touched.
bool AccountStore::isOursLocked(int version, std::string* error)
{
    for (const Probe& p : kSchemaProbes) {
        if (p.since > version)
            continue;
        sqlite3_stmt* s = nullptr;
        const bool ok = sqlite3_prepare_v2(_db, p.sql, -1, &s, nullptr) == SQLITE_OK;
        sqlite3_finalize(s);
        if (!ok) {
            *error = "accounts database " + _path + " is not one of this server (" + sqlite3_errmsg(_db)
                + "); nothing was changed";
            return false;
        }
    }
    return true;
}

// Fills _hands from the database. Needs _accounts loaded, because a hand of an unknown account
// refuses the start.
bool AccountStore::loadHandsLocked(std::string* error)
{
    _hands.clear();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT game, account, state FROM hands", -1, &s, nullptr) != SQLITE_OK) {
        *error = "accounts database " + _path + ": hands cannot be read: " + sqlite3_errmsg(_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // The length is taken from SQLite and not from the first zero byte, so a text with a zero
        // inside arrives whole and isHand can refuse it.
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(s, col);
            return t
                ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, col)))
                : std::string();
        };
        HandChange hand{text(0), text(2)};
        const std::string account = text(1);
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 2) != SQLITE_TEXT || !isHand(hand)
            || !_accounts.count(account)) {
            *error = "accounts database " + _path + ": the hand of " + logQuote(account) + " in " + logQuote(hand.game)
                + " has a bad value; refusing to start, nothing was changed";
            sqlite3_finalize(s);
            return false;
        }
        // An empty text and a missing row mean the same to the rest of the store, so the empty one
        // is left out of the map.
        if (!hand.text.empty())
            _hands[{hand.game, account}] = hand.text;
    }
    sqlite3_finalize(s);
    // The loop also ends on an error, so anything but SQLITE_DONE means that rows may be missing.
    if (rc != SQLITE_DONE) {
        *error = "accounts database " + _path + ": hands cannot be read in full: " + sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

// Writes one row and leaves _accounts alone. It opens no transaction: createFreshLocked wraps many
// calls in one, while in createAccount the insert commits by itself. A name that exists already
// breaks the primary key and gives false.
bool AccountStore::insertAccountLocked(const Account& a)
{
    sqlite3_stmt* s = _stmts->insertAccount;
    sqlite3_reset(s);
    // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on the account
    // after this call.
    sqlite3_bind_text(s, 1, a.info.account.c_str(), static_cast<int>(a.info.account.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, a.passwordHash.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 3, a.info.userId);
    sqlite3_bind_int64(s, 4, a.info.bankCents);
    sqlite3_bind_int64(s, 5, a.info.cardCents);
    sqlite3_bind_int64(s, 6, a.info.arcadeCents);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

// The file appears under its final name only when all accounts are in it. Leaves no connection
// open; openLocked opens the finished file anew.
bool AccountStore::createFreshLocked(
    const std::string& path, const std::vector<Account>& accounts, const char* origin, std::string* error)
{
    // Built under a temporary name and renamed: a crash half-way leaves no
    // database that looks whole.
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    ::unlink((tmp + "-journal").c_str());
    if (!openDatabase(tmp, true, error))
        return false;
    // The accounts and the meta row share one transaction, which the COMMIT in the meta text ends.
    // Any failure before that skips the remaining steps.
    bool ok = execLocked(kAccountSchema) && prepareLocked(error) && execLocked("BEGIN");
    for (std::size_t i = 0; ok && i < accounts.size(); ++i)
        ok = insertAccountLocked(accounts[i]);
    if (ok) {
        // origin goes into the SQL as it stands, so it must not contain a single quote.
        std::string meta = std::string("INSERT INTO meta VALUES('origin', '") + origin + "'); COMMIT;";
        ok = execLocked(meta.c_str());
    }
    // Read before the connection is closed, because the message belongs to it.
    std::string why = _db ? sqlite3_errmsg(_db) : "";
    delete _stmts;
    _stmts = nullptr;
    // Closing comes before the rename, so the file is moved only when SQLite has finished with it.
    // A transaction left open by a failure is rolled back here.
    if (sqlite3_close(_db) != SQLITE_OK)
        ok = false;
    _db = nullptr;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        why = strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        // An earlier step such as prepareLocked may have given a more exact reason already, which
        // is kept.
        if (error->empty())
            *error = "cannot create accounts database " + path + " (" + why + "); nothing was changed";
        return false;
    }
    syncFolderOf(path);
    return true;
}

// Fills the accounts, the house balance and the next round number, and refuses the file at the
// first bad value. Open stakes are left to refundOpenStakesLocked.
bool AccountStore::loadLocked(std::string* error)
{
    _accounts.clear();
    _openStakes.clear();
    _roundLabels.clear();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT account, password, user_id, bank_cents, card_cents, arcade_cents FROM accounts",
            -1, &s, nullptr)
        != SQLITE_OK) {
        *error = "accounts database " + _path + " cannot be read: " + sqlite3_errmsg(_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Account a;
        const unsigned char* name = sqlite3_column_text(s, 0);
        a.info.account = name
            ? std::string(reinterpret_cast<const char*>(name), static_cast<std::size_t>(sqlite3_column_bytes(s, 0)))
            : std::string();
        // Names the first bad column. The stored type is tested as well as the value, because
        // SQLite can keep text in an INTEGER column and would convert it silently on reading.
        const char* what = nullptr;
        if (!isAccountName(a.info.account))
            what = "account";
        else if (sqlite3_column_type(s, 1) != SQLITE_TEXT
            || !isPasswordHash(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))))
            what = "password";
        else if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || sqlite3_column_int64(s, 2) <= 0
            || sqlite3_column_int64(s, 2) > INT_MAX)
            what = "user_id";
        // Skipped when a bad column was found already, so the message names the first one.
        for (int col = 3; col <= 5 && !what; ++col)
            if (sqlite3_column_type(s, col) != SQLITE_INTEGER || !isBalance(sqlite3_column_int64(s, col)))
                what = col == 3 ? "bank_cents" : col == 4 ? "card_cents" : "arcade_cents";
        if (what) {
            *error = "accounts database " + _path + ": account " + logQuote(a.info.account) + " has a bad " + what
                + "; refusing to start, nothing was changed";
            sqlite3_finalize(s);
            return false;
        }
        a.passwordHash = upper(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        a.info.userId = sqlite3_column_int(s, 2);
        a.info.bankCents = sqlite3_column_int64(s, 3);
        a.info.cardCents = sqlite3_column_int64(s, 4);
        a.info.arcadeCents = sqlite3_column_int64(s, 5);
        _accounts[a.info.account] = a;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *error = "accounts database " + _path + " cannot be read in full: " + sqlite3_errmsg(_db);
        return false;
    }

    bool ok = sqlite3_prepare_v2(_db, "SELECT cents FROM house WHERE id = 1", -1, &s, nullptr) == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER;
    // The house balance may be negative, since it pays out what accounts win; unlike an account's
    // balance it is not held to a range.
    _houseCents = ok ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    if (!ok) {
        *error = "accounts database " + _path + ": the house balance cannot be read; nothing was changed";
        return false;
    }

    // Round numbers go on from the last one used, so a ledger line never
    // names two rounds with one number.
    _nextRound = 1;
    // With 41 as the last round in the ledger and 43 in stakes, the number goes from 1 to 42 and
    // then to 44. Stakes are asked as well so that the new number also lies above every round
    // still open there.
    const char* const lastRound[] = {"SELECT round_id FROM ledger WHERE round_id > 0 ORDER BY id DESC LIMIT 1",
        "SELECT IFNULL(MAX(round_id), 0) FROM stakes"};
    for (const char* sql : lastRound) {
        if (sqlite3_prepare_v2(_db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW
            && sqlite3_column_int64(s, 0) >= _nextRound)
            _nextRound = sqlite3_column_int64(s, 0) + 1;
        sqlite3_finalize(s);
    }
    return true;
}

// A row left in stakes belongs to a round that was not settled before the last stop, so its amount
// goes back to the account.
bool AccountStore::refundOpenStakesLocked(std::string* error)
{
    struct Open {
        RoundId round;
        std::string account;
        int64_t kind;
        int64_t cents;
        std::string label;
    };
    // All rows are collected before the first refund, because each refund deletes a row from the
    // table being read.
    std::vector<Open> open;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(
            _db, "SELECT round_id, account, kind, cents, label FROM stakes ORDER BY round_id", -1, &s, nullptr)
        != SQLITE_OK) {
        *error = "accounts database " + _path + ": open stakes cannot be read: " + sqlite3_errmsg(_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Open o;
        o.round = sqlite3_column_int64(s, 0);
        const unsigned char* a = sqlite3_column_text(s, 1);
        o.account = a ? reinterpret_cast<const char*>(a) : "";
        o.kind = sqlite3_column_int64(s, 2);
        o.cents = sqlite3_column_int64(s, 3);
        const unsigned char* l = sqlite3_column_text(s, 4);
        o.label = l ? reinterpret_cast<const char*>(l) : "";
        open.push_back(o);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *error = "accounts database " + _path + ": open stakes cannot be read in full: " + sqlite3_errmsg(_db);
        return false;
    }
    for (const Open& o : open) {
        CoinKind kind;
        // Checked before any map is touched, as the kind becomes an array index and the amount is
        // paid out.
        if (!_accounts.count(o.account) || !kindFromInt(o.kind, &kind) || o.cents <= 0 || o.cents > kMaxBalanceCents) {
            *error = "accounts database " + _path + ": open stake of round " + std::to_string(o.round) + " for "
                + logQuote(o.account) + " has a bad value; refusing to start, nothing was changed";
            return false;
        }
        // moveLocked works from these maps. With the stake of 500 entered here, a refund of 500
        // brings it to 0, so the stakes row is deleted in the transaction that pays the money, and
        // a crash between two refunds cannot pay one twice.
        _openStakes[{o.round, o.account}] = o.cents;
        _roundLabels[o.round] = o.label;
        if (!moveLocked(o.account, kind, o.cents, o.round, "refund", nullptr)) {
            *error = "accounts database " + _path + ": the stake of round " + std::to_string(o.round)
                + " cannot be refunded: " + sqlite3_errmsg(_db);
            return false;
        }
        serverLog("accounts: round %lld of %s never settled; refunded %s to %s", static_cast<long long>(o.round),
            logQuote(o.label).c_str(), formatCents(o.cents).c_str(), logQuote(o.account).c_str());
    }
    _openStakes.clear();
    _roundLabels.clear();
    return true;
}

// Moves delta cents between one account and the house, with the ledger line, the open stake and,
// if given, the hand. It works out all new values first, then stores or queues them, and changes
// memory last, so a false return leaves balances, stakes and hands as they were.
bool AccountStore::moveLocked(const std::string& account, CoinKind kind, int64_t delta, RoundId round, const char* what,
    int64_t* balanceAfter, const HandChange* hand, bool queued)
{
    if (!ensureDatabaseLocked())
        return false;
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return false;
    int64_t* balance = balanceOf(it->second.info, kind);
    // The size of delta is tested before it is added, so an extreme value is refused before it
    // reaches the sum.
    if (delta < -kMaxBalanceCents || delta > kMaxBalanceCents || (hand && !isHand(*hand)))
        return false;
    const int64_t after = *balance + delta;
    if (after < 0 || after > kMaxBalanceCents)
        return false;
    // The house takes the opposite side, so a movement leaves the sum reported by totalCents
    // unchanged.
    const int64_t houseAfter = _houseCents - delta;

    // The open stake of this account in this round afterwards (-1: none kept).
    int64_t stakeBefore = 0, stakeAfter = 0;
    auto open = _openStakes.end();
    if (round > 0) {
        open = _openStakes.find({round, account});
        stakeBefore = open == _openStakes.end() ? 0 : open->second;
        // A stake has a negative delta and adds to what is open: 500 open and a delta of -200 give
        // 700. A payout or refund uses the stake up without going below zero: 300 against 500
        // leaves 200, and 900 leaves 0.
        if (!strcmp(what, "stake"))
            stakeAfter = stakeBefore - delta;
        else
            stakeAfter = delta >= stakeBefore ? 0 : stakeBefore - delta;
    }

    // Writes the movement as one transaction. It reads the maps but does not change balances,
    // stakes or hands in them.
    auto storeNow = [&]() -> bool {
        sqlite3_stmt* st[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        auto step = [](sqlite3_stmt* s) {
            int rc = sqlite3_step(s);
            sqlite3_reset(s);
            return rc == SQLITE_DONE;
        };
        // BEGIN IMMEDIATE takes the write lock at once, so a busy database shows up here, before
        // there is anything to roll back.
        if (!step(_stmts->begin)) {
            serverLog("accounts: %s of %s for %s not stored: %s", what, formatCents(delta).c_str(),
                logQuote(account).c_str(), sqlite3_errmsg(_db));
            return false;
        }
        bool ok = true;
        st[0] = _stmts->setBalance[static_cast<int>(kind)];
        sqlite3_bind_int64(st[0], 1, after);
        // The text is not copied. That holds because each statement is stepped before the text
        // goes away, and the next use binds new text.
        sqlite3_bind_text(st[0], 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
        // An UPDATE that matches no row still succeeds, so the count makes a missing account row a
        // failure.
        ok = step(st[0]) && sqlite3_changes(_db) == 1;
        if (ok) {
            sqlite3_bind_int64(_stmts->setHouse, 1, houseAfter);
            ok = step(_stmts->setHouse);
        }
        if (ok) {
            sqlite3_stmt* l = _stmts->ledger;
            sqlite3_bind_int64(l, 1, static_cast<int64_t>(time(nullptr)));
            sqlite3_bind_text(l, 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
            sqlite3_bind_int(l, 3, static_cast<int>(kind));
            sqlite3_bind_int64(l, 4, delta);
            sqlite3_bind_int64(l, 5, after);
            sqlite3_bind_int64(l, 6, round);
            sqlite3_bind_text(l, 7, what, -1, SQLITE_STATIC);
            ok = step(l);
        }
        // A movement outside a round, or a zero change, needs no stakes row touched.
        if (ok && round > 0 && stakeAfter != stakeBefore) {
            if (stakeAfter > 0) {
                sqlite3_stmt* p = _stmts->putStake;
                const std::string& label = _roundLabels[round];
                sqlite3_bind_int64(p, 1, round);
                sqlite3_bind_text(p, 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
                sqlite3_bind_int(p, 3, static_cast<int>(kind));
                sqlite3_bind_int64(p, 4, stakeAfter);
                sqlite3_bind_text(p, 5, label.c_str(), static_cast<int>(label.size()), SQLITE_STATIC);
                ok = step(p);
            } else {
                sqlite3_bind_int64(_stmts->dropStake, 1, round);
                sqlite3_bind_text(
                    _stmts->dropStake, 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
                ok = step(_stmts->dropStake);
            }
        }
        // Has to run while _hands still holds the old text, because writeHandLocked compares with
        // it and skips the write when nothing changed.
        if (ok && hand)
            ok = writeHandLocked(account, *hand);
        if (ok)
            ok = step(_stmts->commit);
        if (!ok) {
            serverLog("accounts: %s of %s for %s not stored: %s", what, formatCents(delta).c_str(),
                logQuote(account).c_str(), sqlite3_errmsg(_db));
            // Some errors make SQLite roll back by itself, and a second ROLLBACK would fail, so
            // the state of the transaction is asked first.
            if (!sqlite3_get_autocommit(_db))
                step(_stmts->rollback);
            return false;
        }
        return true;
    };
    // Nothing is written now, but memory moves on below, so the next movement starts from the new
    // balance. The entry carries its own copies of the names and texts and does not depend on the
    // caller's strings.
    if (queued) {
        QueuedMovement m;
        m.ticket = _nextTicket++;
        m.account = account;
        m.kind = kind;
        m.delta = delta;
        m.round = round;
        m.what = what;
        if (round > 0) {
            m.label = _roundLabels[round];
            // Stored as a difference, not as the new amount: a stake going from 500 to 700 gives
            // 200, and one paid off gives -500.
            m.stakeChange = stakeAfter - stakeBefore;
        }
        if (hand) {
            auto h = _hands.find({hand->game, account});
            // The earlier text is kept beside the new one, and withHand is set only when the two
            // differ.
            m.handBefore = h == _hands.end() ? std::string() : h->second;
            m.withHand = m.handBefore != hand->text;
            m.hand = *hand;
        }
        // Remembers the newest ticket of the account; a later movement overwrites it with its
        // higher number.
        _tickets[account] = m.ticket;
        _anyQueued = true;
        _queue.push_back(std::move(m));
    } else if (!storeNow()) {
        return false;
    }
    *balance = after;
    // Reached when the movement is committed or queued; from here to the end nothing can refuse
    // it.
    _houseCents = houseAfter;
    if (hand) {
        if (hand->text.empty())
            _hands.erase({hand->game, account});
        else
            _hands[{hand->game, account}] = hand->text;
    }
    if (round > 0) {
        if (stakeAfter > 0)
            _openStakes[{round, account}] = stakeAfter;
        else if (open != _openStakes.end())
            _openStakes.erase(open);
    }
    if (balanceAfter)
        *balanceAfter = after;
    return true;
}

// Checks the hash and hands out a new session key in *key, which is untouched on failure. Keys
// live in memory and are not written to the database, so reopening the store ends all sessions.
AccountStore::LoginResult AccountStore::login(
    const std::string& account, const std::string& passwordHash, std::string* key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return LoginResult::UnknownAccount;
    if (!sameText(it->second.passwordHash, upper(passwordHash)))
        return LoginResult::WrongPassword;
    *key = newSessionKey();
    auto& keys = it->second.keys;
    keys.push_back(*key);
    // The list is in order of login, so the 17th key pushes out the oldest.
    if (keys.size() > kMaxKeysPerAccount)
        keys.erase(keys.begin());
    return LoginResult::Ok;
}

// Any of the account's remembered keys is accepted, so several sessions can be open at once. An
// empty key is refused before the comparison.
bool AccountStore::checkKey(const std::string& account, const std::string& key) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end() || key.empty())
        return false;
    for (const std::string& k : it->second.keys)
        if (sameText(k, key))
            return true;
    return false;
}

bool AccountStore::get(const std::string& account, AccountInfo* out) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return false;
    *out = it->second.info;
    return true;
}

// A movement outside any round: round 0 leaves the open stakes alone, and the sign picks the
// ledger text, with zero counted as a credit.
bool AccountStore::adjust(
    const std::string& account, CoinKind kind, int64_t deltaCents, int64_t* balanceAfter, const HandChange* hand)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // queueNowLocked receives the lock object itself and so is able to release it. It is therefore
    // called before any balance or iterator is read.
    const bool queued = queueNowLocked(lock);
    return moveLocked(account, kind, deltaCents, 0, deltaCents < 0 ? "debit" : "credit", balanceAfter, hand, queued);
}

// Writes the hand inside a transaction the caller has begun, and leaves _hands to the caller. An
// unchanged text counts as success without a write; an empty one deletes the row.
bool AccountStore::writeHandLocked(const std::string& account, const HandChange& hand)
{
    auto it = _hands.find({hand.game, account});
    const std::string& stored = it == _hands.end() ? std::string() : it->second;
    if (stored == hand.text)
        return true;
    sqlite3_stmt* s = hand.text.empty() ? _stmts->dropHand : _stmts->putHand;
    sqlite3_bind_text(s, 1, hand.game.c_str(), static_cast<int>(hand.game.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
    // The delete statement has two parameters, so the third is bound for the insert alone.
    if (!hand.text.empty())
        sqlite3_bind_text(s, 3, hand.text.c_str(), static_cast<int>(hand.text.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

// Gives an empty text for an unknown account or game as well as for a removed hand.
std::string AccountStore::hand(const std::string& game, const std::string& account) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _hands.find({game, account});
    return it == _hands.end() ? std::string() : it->second;
}

// Stores a hand without moving money. An unchanged text returns true before anything is queued or
// written, so repeated calls add no work to the log.
bool AccountStore::putHand(const std::string& account, const HandChange& hand)
{
    std::unique_lock<std::mutex> lock(_mutex);
    const bool queued = queueNowLocked(lock);
    if (!_accounts.count(account) || !isHand(hand))
        return false;
    auto it = _hands.find({hand.game, account});
    const std::string before = it == _hands.end() ? std::string() : it->second;
    if (before == hand.text)
        return true;
    // Queued like a movement, with a ticket, but as its own type because it has no amount and no
    // ledger line.
    if (queued) {
        QueuedMovement m;
        m.type = QueuedMovement::Type::Hand;
        m.ticket = _nextTicket++;
        m.account = account;
        m.what = "hand";
        m.withHand = true;
        m.hand = hand;
        m.handBefore = before;
        _tickets[account] = m.ticket;
        _anyQueued = true;
        _queue.push_back(std::move(m));
        if (hand.text.empty())
            _hands.erase({hand.game, account});
        else
            _hands[{hand.game, account}] = hand.text;
        return true;
    }
    if (!ensureDatabaseLocked())
        return false;
    auto step = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    // writeHandLocked compares with _hands, so the map is updated after the commit; on failure it
    // still agrees with the database.
    bool ok = step(_stmts->begin) && writeHandLocked(account, hand) && step(_stmts->commit);
    if (!ok) {
        serverLog("accounts: the hand of %s in %s not stored: %s", logQuote(account).c_str(),
            logQuote(hand.game).c_str(), sqlite3_errmsg(_db));
        if (!sqlite3_get_autocommit(_db))
            step(_stmts->rollback);
        return false;
    }
    if (hand.text.empty())
        _hands.erase({hand.game, account});
    else
        _hands[{hand.game, account}] = hand.text;
    return true;
}

// Exists in memory only until the first stake puts the number and label into the stakes table. A
// round without stakes leaves no trace, so its number may be given out again after a restart.
RoundId AccountStore::openRound(const std::string& label)
{
    std::lock_guard<std::mutex> lock(_mutex);
    RoundId id = _nextRound++;
    _roundLabels[id] = label;
    return id;
}

// Takes cents as a positive amount and moves it as a negative delta. The round must come from
// openRound and still have its label. Several stakes of one account in a round add up to one open
// stake.
bool AccountStore::stake(RoundId round, const std::string& account, CoinKind kind, int64_t cents, int64_t* balanceAfter)
{
    std::unique_lock<std::mutex> lock(_mutex);
    const bool queued = queueNowLocked(lock);
    if (cents <= 0 || round <= 0 || !_roundLabels.count(round))
        return false;
    return moveLocked(account, kind, -cents, round, "stake", balanceAfter, nullptr, queued);
}

// Pays cents out of the house and counts them against the account's open stake. After a partial
// payout the rest stays in the stakes table, so an interrupted round refunds the part not yet paid
// back.
bool AccountStore::credit(RoundId round, const std::string& account, CoinKind kind, int64_t cents,
    int64_t* balanceAfter, const HandChange* hand)
{
    // With nothing to pay, the hand is saved through putHand. This happens before the lock is
    // taken because putHand locks the same mutex, and a hand that cannot be saved fails the whole
    // call.
    if (cents < 0 || (cents == 0 && hand && !putHand(account, *hand)))
        return false;
    std::unique_lock<std::mutex> lock(_mutex);
    const bool queued = queueNowLocked(lock);
    if (_lostStakes.count({round, account}))
        return false; // the stake was never stored: the round pays nothing to it
    if (round <= 0 || !_roundLabels.count(round))
        round = 0;    // paid after the round closed: an ordinary credit
    if (cents == 0) { // nothing paid: an open stake stays open until the round settles
        auto it = _accounts.find(account);
        if (it == _accounts.end())
            return false;
        // No ledger line is written for a payout of zero; the caller still gets the current
        // balance.
        if (balanceAfter)
            *balanceAfter = *balanceOf(it->second.info, kind);
        return true;
    }
    return moveLocked(account, kind, cents, round, "payout", balanceAfter, hand, queued);
}

// Ends a round by dropping its open stakes; the money is already with the house, so no balance
// changes. An unknown or already settled round gives false. Accounts in keepOpen keep their stake,
// which the next start refunds.
bool AccountStore::settleRound(RoundId round, const std::vector<std::string>& keepOpen)
{
    std::unique_lock<std::mutex> lock(_mutex);
    const bool queued = queueNowLocked(lock);
    auto label = _roundLabels.find(round);
    if (label == _roundLabels.end())
        return false;
    // The store's own list counts too: a stake in _keptStakes stays open even if the caller did
    // not name it.
    auto keptByStore = [&](const std::string& account) { return _keptStakes.count({round, account}) > 0; };
    auto kept = [&](const std::string& account) {
        return std::find(keepOpen.begin(), keepOpen.end(), account) != keepOpen.end() || keptByStore(account);
    };
    // The map is ordered by round and then account, and an empty name sorts first, so this finds
    // the first stake of the round. The loops below stop at the next round number.
    auto first = _openStakes.lower_bound({round, std::string()});
    bool any = first != _openStakes.end() && first->first.first == round;
    bool ok = true;
    // The accounts to settle are copied into the entry, because their stakes leave the map further
    // down, before the entry is written.
    if (any && queued) {
        QueuedMovement m;
        m.type = QueuedMovement::Type::Settle;
        m.ticket = _nextTicket++;
        m.round = round;
        m.what = "settle";
        m.label = label->second;
        for (auto it = first; it != _openStakes.end() && it->first.first == round; ++it)
            if (!kept(it->first.second))
                m.settled.push_back(it->first.second);
        _anyQueued = true;
        _queue.push_back(std::move(m));
    } else if (any && ensureDatabaseLocked()) {
        bool anyKeptByStore = false;
        for (auto it = first; it != _openStakes.end() && it->first.first == round; ++it)
            anyKeptByStore = anyKeptByStore || keptByStore(it->first.second);
        // Without exceptions a single DELETE clears the round, and one statement is a transaction
        // by itself.
        if (keepOpen.empty() && !anyKeptByStore) {
            sqlite3_bind_int64(_stmts->dropRound, 1, round);
            ok = sqlite3_step(_stmts->dropRound) == SQLITE_DONE;
            sqlite3_reset(_stmts->dropRound);
        } else {
            // One transaction: either every settled stake goes or none does.
            auto step = [](sqlite3_stmt* s) {
                const int rc = sqlite3_step(s);
                sqlite3_reset(s);
                return rc == SQLITE_DONE;
            };
            ok = step(_stmts->begin);
            for (auto it = first; ok && it != _openStakes.end() && it->first.first == round; ++it) {
                if (kept(it->first.second))
                    continue;
                const std::string& account = it->first.second;
                sqlite3_bind_int64(_stmts->dropStake, 1, round);
                sqlite3_bind_text(
                    _stmts->dropStake, 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
                ok = step(_stmts->dropStake);
            }
            if (ok)
                ok = step(_stmts->commit);
            if (!ok && !sqlite3_get_autocommit(_db))
                step(_stmts->rollback);
        }
        if (!ok)
            serverLog("accounts: round %lld of %s settled but not stored (%s); its stakes would be refunded at the "
                      "next start",
                static_cast<long long>(round), logQuote(label->second).c_str(), sqlite3_errmsg(_db));
    }
    bool anyKept = false;
    // Runs whether or not the write succeeded, so in memory the round ends here either way; ok
    // tells the caller about the database.
    while (first != _openStakes.end() && first->first.first == round) {
        if (kept(first->first.second)) {
            serverLog("accounts: the stake of %s in round %lld of %s stays open: its payout was not stored; it is "
                      "refunded at the next start",
                logQuote(first->first.second).c_str(), static_cast<long long>(round), logQuote(label->second).c_str());
            anyKept = true;
            ++first;
        } else {
            // erase returns the following element, which keeps the walk valid while entries
            // disappear.
            first = _openStakes.erase(first);
        }
    }
    // While a stake is kept the label stays, so a later credit or settleRound still recognises the
    // round.
    if (!anyKept)
        _roundLabels.erase(label);
    return ok;
}

// Adds an account with starting balances, which are not taken from the house, so totalCents grows
// by their sum. An existing name or any bad value gives false.
bool AccountStore::createAccount(const std::string& account, const std::string& passwordHash, int userId,
    int64_t bankCents, int64_t cardCents, int64_t arcadeCents)
{
    std::unique_lock<std::mutex> lock(_mutex);
    queueNowLocked(lock); // a new account is never queued: it waits for the log
    if (_accounts.count(account) || !isAccountName(account) || !isPasswordHash(passwordHash) || userId <= 0
        || !isBalance(bankCents) || !isBalance(cardCents) || !isBalance(arcadeCents) || !ensureDatabaseLocked())
        return false;
    Account a;
    a.info.account = account;
    a.info.userId = userId;
    a.info.bankCents = bankCents;
    a.info.cardCents = cardCents;
    a.info.arcadeCents = arcadeCents;
    a.passwordHash = upper(passwordHash);
    if (!insertAccountLocked(a))
        return false;
    // Entered in memory after the insert succeeded, so an account that was not stored cannot log
    // in.
    _accounts[account] = a;
    return true;
}

int64_t AccountStore::houseCents() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _houseCents;
}

// Movements and settled rounds leave this sum unchanged, because the house loses what an account
// gains; creating an account raises it.
int64_t AccountStore::totalCents() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    int64_t total = _houseCents;
    for (const auto& kv : _accounts)
        total += kv.second.info.bankCents + kv.second.info.cardCents + kv.second.info.arcadeCents;
    return total;
}

std::size_t AccountStore::accountCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _accounts.size();
}

// This amount is already part of the house balance, since stake moved it there, so it must not be
// added to totalCents.
int64_t AccountStore::openStakeCents() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    int64_t total = 0;
    for (const auto& kv : _openStakes)
        total += kv.second;
    return total;
}

} // namespace qelserver
