#include "server/LogCopier.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <set>
#include <utility>

#include "protocol/MoneyText.h"
#include "server/Log.h"
#include "server/StoreStatements.h"

namespace qelserver {

struct LogCopier::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* savepoint = nullptr;
    sqlite3_stmt* release = nullptr;
    sqlite3_stmt* rollbackTo = nullptr;
    sqlite3_stmt* touch = nullptr;
    sqlite3_stmt* untouch = nullptr;
    sqlite3_stmt* addBalance[3] = {nullptr, nullptr, nullptr};
    sqlite3_stmt* addHouse = nullptr;
    sqlite3_stmt* ledger = nullptr;
    sqlite3_stmt* addStake = nullptr;
    sqlite3_stmt* takeStake = nullptr;
    sqlite3_stmt* dropEmptyStake = nullptr;
    sqlite3_stmt* dropStake = nullptr;
    sqlite3_stmt* putHand = nullptr;
    sqlite3_stmt* dropHand = nullptr;

    ~Statements()
    {
        for (sqlite3_stmt* s :
            {begin, commit, rollback, savepoint, release, rollbackTo, touch, untouch, addBalance[0], addBalance[1],
                addBalance[2], addHouse, ledger, addStake, takeStake, dropEmptyStake, dropStake, putHand, dropHand})
            sqlite3_finalize(s);
    }
};

struct LogCopier::Batch {
    explicit Batch(std::vector<QueuedMovement> queued) : movements(std::move(queued)), ok(movements.size(), false) {}
    // A movement of the batch will not be stored: as the store undoes it,
    // a stake never stored pays nothing out, and a payout not stored keeps
    // its stake open.
    void failed(const QueuedMovement& m)
    {
        if (m.type != QueuedMovement::Type::Move) {
            return;
        }
        const std::pair<RoundId, std::string> key{m.round, m.account};
        if (m.stakeChange > 0) {
            lostStakes.insert(key);
        } else if (m.stakeChange < 0 && !lostStakes.count(key)) {
            keptStakes.insert(key);
        }
    }

    std::vector<QueuedMovement> movements;
    std::vector<bool> ok;
    std::set<std::pair<RoundId, std::string>> lostStakes;
    std::set<std::pair<RoundId, std::string>> keptStakes;
};

namespace {

// Movements stored in one transaction at most.
constexpr size_t kBatchMovements = 256;

bool step(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

void bindText(sqlite3_stmt* s, int index, const std::string& text)
{
    sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace

LogCopier::~LogCopier() { stop(); }

bool LogCopier::start(Host* host, const Settings& settings)
{
    stop();
    _host = host;
    _settings = settings;
    _stop = false;
    _wanted = false;
    _pinned = false;
    // A killed back end may have left a long log.
    struct stat wal {};
    _frames = ::stat((settings.path + "-wal").c_str(), &wal) == 0 && settings.frameBytes > 0
        ? static_cast<int64_t>(wal.st_size) / settings.frameBytes
        : 0;
    if (sqlite3_open_v2(settings.path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !prepare()) {
        serverLog("accounts: the log of %s cannot be copied in the background (%s); it grows until the next start",
            settings.path.c_str(), _db ? sqlite3_errmsg(_db) : "out of memory");
        delete _stmts;
        _stmts = nullptr;
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_wal_hook(_db, &LogCopier::onCommitted, this);
    holdCap(true);
    _running = true;
    _thread = std::thread([this] { run(); });
    return true;
}

bool LogCopier::prepare()
{
    const std::string pragmas = "PRAGMA synchronous = " + _settings.synchronous + ";";
    if (sqlite3_exec(_db, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    _stmts = new Statements();
    // Differences, not values: a movement queued after one that failed is still right.
    const StatementSql items[] = {
        {&_stmts->begin, "BEGIN IMMEDIATE"},
        {&_stmts->commit, "COMMIT"},
        {&_stmts->rollback, "ROLLBACK"},
        {&_stmts->savepoint, "SAVEPOINT queued"},
        {&_stmts->release, "RELEASE queued"},
        {&_stmts->rollbackTo, "ROLLBACK TO queued"},
        // A page is written only when its bytes change: the house row changes
        // and comes back, so the commit writes a frame of the same house.
        {&_stmts->touch, "UPDATE house SET cents = cents + 1 WHERE id = 1"},
        {&_stmts->untouch, "UPDATE house SET cents = cents - 1 WHERE id = 1"},
        {&_stmts->addBalance[0],
            "UPDATE accounts SET bank_cents = bank_cents + ?1 WHERE account = ?2 AND bank_cents + ?1 BETWEEN 0 AND ?3"},
        {&_stmts->addBalance[1],
            "UPDATE accounts SET card_cents = card_cents + ?1 WHERE account = ?2 AND card_cents + ?1 BETWEEN 0 AND ?3"},
        {&_stmts->addBalance[2],
            "UPDATE accounts SET arcade_cents = arcade_cents + ?1 WHERE account = ?2"
            " AND arcade_cents + ?1 BETWEEN 0 AND ?3"},
        {&_stmts->addHouse, "UPDATE house SET cents = cents - ?1 WHERE id = 1"},
        {&_stmts->ledger,
            "INSERT INTO ledger(at, account, kind, delta_cents, balance_cents, round_id, what)"
            " SELECT ?1, account, ?3, ?4, CASE ?3 WHEN 0 THEN bank_cents WHEN 1 THEN card_cents ELSE arcade_cents END,"
            " ?5, ?6 FROM accounts WHERE account = ?2"},
        {&_stmts->addStake,
            "INSERT INTO stakes(round_id, account, kind, cents, label) VALUES(?1, ?2, ?3, ?4, ?5)"
            " ON CONFLICT(round_id, account) DO UPDATE SET cents = cents + excluded.cents"},
        {&_stmts->takeStake, "UPDATE stakes SET cents = cents - ?3 WHERE round_id = ?1 AND account = ?2"},
        {&_stmts->dropEmptyStake, "DELETE FROM stakes WHERE round_id = ?1 AND account = ?2 AND cents <= 0"},
        {&_stmts->dropStake, "DELETE FROM stakes WHERE round_id = ?1 AND account = ?2"},
        {&_stmts->putHand,
            "INSERT INTO hands(game, account, state) VALUES(?1, ?2, ?3)"
            " ON CONFLICT(game, account) DO UPDATE SET state = excluded.state"},
        {&_stmts->dropHand, "DELETE FROM hands WHERE game = ?1 AND account = ?2"},
    };
    return prepareStatements(_db, items);
}

void LogCopier::dropCap() { _capFrames = INT64_MAX; }

void LogCopier::stop()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
    _running = false;
    delete _stmts;
    _stmts = nullptr;
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
}

void LogCopier::committed(int frames)
{
    _frames = frames;
    if (!_running.load() || !pastBound(frames))
        return;
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_wanted) {
        _wanted = true;
        _wake.notify_one();
    }
}

int LogCopier::onCommitted(void* self, sqlite3* db, const char* name, int frames)
{
    (void)db;
    (void)name;
    static_cast<LogCopier*>(self)->committed(frames);
    return SQLITE_OK;
}

void LogCopier::run()
{
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stop) {
        // Also on a timer: a reader that held the log may have gone while nobody moved a coin.
        _wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return _stop || _wanted; });
        if (_stop)
            break;
        _wanted = false;
        lock.unlock();
        pass();
        lock.lock();
    }
    lock.unlock();
    // The store may have started queueing at the cap since the last pass.
    storeQueued();
}

int64_t LogCopier::capBytes() const { return _settings.capBytes > 0 ? _settings.capBytes : 3 * _settings.restartBytes; }

void LogCopier::holdCap(bool on)
{
    const int64_t cap = capBytes();
    _capFrames = on && _settings.frameBytes > 0 ? std::max<int64_t>(cap / _settings.frameBytes, 1) : INT64_MAX;
}

void LogCopier::pass()
{
    if (!pastBound(_frames.load()))
        return;
    // A reader's snapshot keeps the log from starting again (and from being
    // copied past it); tried again a little later, not at every commit.
    const auto now = std::chrono::steady_clock::now();
    if (_pinned && now - _pinnedAt < std::chrono::milliseconds(250))
        return;
    // A connection that has not read since it opened has not opened the log
    // either, and its checkpoint copies nothing.
    if (_settings.onCopying)
        _settings.onCopying();
    sqlite3_exec(_db, "SELECT cents FROM house", nullptr, nullptr, nullptr);
    int frames = 0, copied = 0;
    // The copy and its syncs while the loops go on writing: the queueing
    // moment below copies only what they wrote meanwhile.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);

    // The log is started again in place (its blocks written over, not freed
    // and taken again); a log that grew past the cap, or that a reader held
    // past its bound, is cut back to nothing so that its file comes back
    // under the bound.
    struct stat wal {};
    const bool cutBack = _pinned || ::stat((_settings.path + "-wal").c_str(), &wal) != 0 || wal.st_size > capBytes();
    _host->startQueueing();
    if (_settings.onQueueing)
        _settings.onQueueing();
    // Copies the rest of the log and syncs the database with no writer but
    // this one; no busy wait: a reader makes it give up at once, having
    // copied what the reader lets it (with a reader still there, nothing new).
    const int rc = sqlite3_wal_checkpoint_v2(
        _db, nullptr, cutBack ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_RESTART, &frames, &copied);
    if (rc == SQLITE_OK) {
        _pinned = false;
        holdCap(true);
        startedAgain();
    } else {
        // The log grows while a reader holds it or the disk fails: the
        // store's movements go on past the cap until it can start again.
        holdCap(false);
        if ((rc & 0xff) == SQLITE_BUSY) {
            if (!_pinned)
                serverLog("accounts: a reader holds the log of %s (%lld KB); it grows until the reader is done",
                    _settings.path.c_str(), static_cast<long long>(frames * _settings.frameBytes / 1024));
        } else {
            serverLogRepeat(
                "accounts: the log of %s cannot be started again (%s)", _settings.path.c_str(), sqlite3_errmsg(_db));
        }
        _pinned = true;
        _pinnedAt = now;
    }
    storeQueued();
}

void LogCopier::startedAgain()
{
    ++_restarts;
    _frames = 0;
    // The first frame of the new log syncs its header: here, not on a game loop.
    if (!(step(_stmts->begin) && step(_stmts->touch) && step(_stmts->untouch) && step(_stmts->commit))) {
        serverLogRepeat("accounts: the log of %s cannot be written (%s)", _settings.path.c_str(), sqlite3_errmsg(_db));
        if (!sqlite3_get_autocommit(_db))
            step(_stmts->rollback);
    }
}

void LogCopier::storeQueued()
{
    for (;;) {
        std::vector<QueuedMovement> queued = _host->takeQueued();
        if (queued.empty()) {
            return;
        }
        // A batch holds its first movement's frames until its last one is
        // stored: a long queue (a copier that ran late) goes in several.
        // While a reader holds the log it grows with every movement anyway:
        // then each is stored alone and told as soon as it is, as a loop
        // writing it would have.
        const size_t perBatch = _pinned ? 1 : kBatchMovements;
        for (size_t from = 0; from < queued.size(); from += perBatch) {
            const size_t to = std::min(queued.size(), from + perBatch);
            Batch batch({std::make_move_iterator(queued.begin() + from), std::make_move_iterator(queued.begin() + to)});
            storeBatch(batch);
            // In order, and only once the batch's commit is on disk: a
            // player is told of a movement once its ticket is done.
            for (size_t i = 0; i < batch.movements.size(); ++i) {
                _host->stored(batch.movements[i], batch.ok[i]);
            }
        }
        // Players told of a stored movement make the next one while the
        // store still queues: the copier's own frames are capped too, the
        // log started again here with nobody else writing.
        int frames = 0, copied = 0;
        if (_frames.load() >= _capFrames.load()
            && sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_RESTART, &frames, &copied) == SQLITE_OK) {
            startedAgain();
        }
    }
}

void LogCopier::storeBatch(Batch& batch)
{
    // One transaction for the batch, a savepoint for each movement: a
    // movement the database refuses is undone alone, and however many
    // movements came while the log started again they cost one sync and a
    // frame for each page they changed, so the new log starts small.
    const size_t count = batch.movements.size();
    size_t first = 0; // the first movement of the open transaction
    bool open = false;
    for (size_t i = 0; i < count; ++i) {
        const QueuedMovement& m = batch.movements[i];
        if (!open) {
            first = i;
            open = step(_stmts->begin);
            if (!open) {
                serverLogRepeat("accounts: queued movements cannot be stored (%s)", sqlite3_errmsg(_db));
            }
        }
        bool ok = open && step(_stmts->savepoint) && storeOne(m, batch);
        if (open && !sqlite3_get_autocommit(_db) && !(ok && step(_stmts->release))) {
            ok = false;
            // A movement that cannot be undone alone takes the transaction with it.
            if (!(step(_stmts->rollbackTo) && step(_stmts->release))) {
                step(_stmts->rollback);
            }
        }
        if (open && sqlite3_get_autocommit(_db)) {
            // The transaction was rolled back whole (as by a full or failing
            // disk): what it held so far is not stored either.
            ok = false;
            open = false;
            size_t undone = 0;
            for (size_t j = first; j < i; ++j) {
                if (batch.ok[j]) {
                    batch.ok[j] = false;
                    batch.failed(batch.movements[j]);
                    ++undone;
                }
            }
            serverLog("accounts: the store of queued movements was rolled back (%s); %zu stored before are undone",
                sqlite3_errmsg(_db), undone);
        }
        batch.ok[i] = ok;
        if (!ok) {
            batch.failed(m);
        }
    }
    if (open && !step(_stmts->commit)) {
        serverLog("accounts: %zu queued movements not stored: %s", count - first, sqlite3_errmsg(_db));
        if (!sqlite3_get_autocommit(_db)) {
            step(_stmts->rollback);
        }
        for (size_t j = first; j < count; ++j) {
            batch.ok[j] = false;
        }
    }
}

bool LogCopier::storeOne(const QueuedMovement& m, const Batch& batch)
{
    const std::pair<RoundId, std::string> key{m.round, m.account};
    if (m.type == QueuedMovement::Type::Move && m.round > 0 && m.stakeChange < 0
        && (batch.lostStakes.count(key) || _host->stakeLost(m.round, m.account))) {
        return false;
    }
    bool ok = true;
    switch (m.type) {
    case QueuedMovement::Type::Move: {
        sqlite3_stmt* b = _stmts->addBalance[static_cast<int>(m.kind)];
        sqlite3_bind_int64(b, 1, m.delta);
        bindText(b, 2, m.account);
        sqlite3_bind_int64(b, 3, kMaxBalanceCents);
        ok = step(b) && sqlite3_changes(_db) == 1;
        if (ok) {
            sqlite3_bind_int64(_stmts->addHouse, 1, m.delta);
            ok = step(_stmts->addHouse);
        }
        if (ok) {
            sqlite3_stmt* l = _stmts->ledger;
            sqlite3_bind_int64(l, 1, static_cast<int64_t>(time(nullptr)));
            bindText(l, 2, m.account);
            sqlite3_bind_int(l, 3, static_cast<int>(m.kind));
            sqlite3_bind_int64(l, 4, m.delta);
            sqlite3_bind_int64(l, 5, m.round);
            bindText(l, 6, m.what);
            ok = step(l) && sqlite3_changes(_db) == 1;
        }
        if (ok && m.stakeChange > 0) {
            sqlite3_stmt* s = _stmts->addStake;
            sqlite3_bind_int64(s, 1, m.round);
            bindText(s, 2, m.account);
            sqlite3_bind_int(s, 3, static_cast<int>(m.kind));
            sqlite3_bind_int64(s, 4, m.stakeChange);
            bindText(s, 5, m.label);
            ok = step(s);
        } else if (ok && m.stakeChange < 0) {
            for (sqlite3_stmt* s : {_stmts->takeStake, _stmts->dropEmptyStake}) {
                sqlite3_bind_int64(s, 1, m.round);
                bindText(s, 2, m.account);
                if (s == _stmts->takeStake)
                    sqlite3_bind_int64(s, 3, -m.stakeChange);
                ok = ok && step(s);
            }
        }
        break;
    }
    case QueuedMovement::Type::Settle:
        for (const std::string& account : m.settled) {
            if (batch.keptStakes.count({m.round, account}) || _host->stakeKept(m.round, account)) {
                continue;
            }
            sqlite3_bind_int64(_stmts->dropStake, 1, m.round);
            bindText(_stmts->dropStake, 2, account);
            ok = ok && step(_stmts->dropStake);
        }
        break;
    case QueuedMovement::Type::Owe: {
        sqlite3_stmt* s = _stmts->addStake;
        sqlite3_bind_int64(s, 1, m.round);
        bindText(s, 2, m.account);
        sqlite3_bind_int(s, 3, static_cast<int>(m.kind));
        sqlite3_bind_int64(s, 4, m.stakeChange);
        bindText(s, 5, m.label);
        ok = step(s);
        break;
    }
    case QueuedMovement::Type::Hand: break;
    }
    if (ok && m.withHand) {
        sqlite3_stmt* h = m.hand.text.empty() ? _stmts->dropHand : _stmts->putHand;
        bindText(h, 1, m.hand.game);
        bindText(h, 2, m.account);
        if (!m.hand.text.empty())
            bindText(h, 3, m.hand.text);
        ok = step(h);
    }
    if (!ok) {
        serverLog("accounts: queued %s of %s for %s not stored: %s", m.what.c_str(), formatCents(m.delta).c_str(),
            logQuote(m.account).c_str(), sqlite3_errmsg(_db));
    }
    return ok;
}

} // namespace qelserver
