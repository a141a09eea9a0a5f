// While the store's log copier starts the write-ahead log again, a game
// loop's movements are decided in memory and stored right after: the loop
// never waits for the copy, its syncs or an outside reader, every coin told
// to a player is stored before the frame telling it leaves, and a queued
// movement that cannot be stored gives nothing away. The copier is stopped
// inside that moment by the store's test hook, so nothing here hangs on time.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "FailingStore.h"
#include "ServerFixture.h"
#include "server/AccountStore.h"
#include "server/GameModule.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kSlot = 8;

// Holds the copier at the moment movements start being queued, once armed.
class Gate {
public:
    void arm()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _armed = true;
        _inside = false;
        _open = false;
    }
    // On the copier's thread.
    void pass()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (!_armed)
            return;
        _armed = false;
        _inside = true;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    // False when the copier never got there (the test fails rather than hangs).
    bool waitInside()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(60), [this] { return _inside; });
    }
    bool inside()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _inside;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _armed = false;
    bool _inside = false;
    bool _open = false;
};

// Every store option a test here opens with: each commit asks for the log
// to start again, and the gate can hold the copier there.
AccountStore::Options gatedOptions(Gate* gate)
{
    AccountStore::Options options;
    options.walRestartBytes = 1;
    options.onQueueing = [gate] { gate->pass(); };
    return options;
}

// Until the copier has dealt with every queued movement of the account (or a minute went by).
bool waitStored(const AccountStore& store, const std::string& account)
{
    for (int i = 0; i < 60000; ++i) {
        if (store.queueState(account).done)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Ledger lines of an account as another connection reads the folder's database.
int ledgerLines(const std::string& dir, const std::string& account)
{
    sqlite3* db = nullptr;
    int count = -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2((dir + "/accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ledger WHERE account = ?1", -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(s, 1, account.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            count = sqlite3_column_int(s, 0);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return count;
}

int64_t cents(const std::string& text) { return std::llround(std::atof(text.c_str()) * 100.0); }

int64_t card(const AccountStore& store, const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(store.get(account, &info));
    return info.cardCents;
}

// The frames in the log, as a passive checkpoint on db counts them (-1
// when it cannot).
int walFrames(sqlite3* db)
{
    int frames = -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(PASSIVE)", -1, &s, nullptr) == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW) {
        frames = sqlite3_column_int(s, 1);
    }
    sqlite3_finalize(s);
    return frames;
}

class StoreQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        gate.release();
        store.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void openGated()
    {
        std::string error;
        ASSERT_TRUE(store.open(dir, gatedOptions(&gate), &error)) << error;
    }
    // Arms the gate and makes a movement, which sends the copier to the gate
    // (queued itself if a pass was already on its way there).
    void holdCopier()
    {
        gate.arm();
        AccountStore::QueueScope loop;
        ASSERT_TRUE(store.adjust("test02s", CoinKind::Card, 100));
        ASSERT_TRUE(gate.waitInside());
    }

    // The size of the store's log file (0 when there is none).
    std::uintmax_t walBytes() const
    {
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir + "/accounts.db-wal", ec);
        return ec ? std::uintmax_t(0) : size;
    }
    // An outside reader inside a read transaction: it holds its snapshot
    // until it commits.
    void openReader(sqlite3** reader)
    {
        ASSERT_EQ(sqlite3_open_v2((dir + "/accounts.db").c_str(), reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(*reader, "BEGIN; SELECT COUNT(*) FROM ledger;", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    std::string dir;
    Gate gate;
    AccountStore store;
};

TEST_F(StoreQueueTest, MovementsMadeWhileTheLogStartsAgainAreStoredRightAfter)
{
    openGated();
    holdCopier();
    const int64_t before = card(store, "test01s");
    const int64_t total = store.totalCents();

    AccountStore::QueueScope loop;
    const RoundId round = store.openRound("wheel/1");
    int64_t after = 0;
    ASSERT_TRUE(store.stake(round, "test01s", CoinKind::Card, 500, &after));
    EXPECT_EQ(after, before - 500);
    ASSERT_TRUE(store.credit(round, "test01s", CoinKind::Card, 1200, &after));
    EXPECT_EQ(after, before + 700);
    ASSERT_TRUE(store.settleRound(round));
    ASSERT_TRUE(store.putHand("test01s", {"shuihu/802", "b=2"}));

    // Decided, told to nobody yet: the loop holds its frames on this.
    const AccountStore::QueueState queued = store.queueState("test01s");
    EXPECT_GT(queued.lastTicket, 0u);
    EXPECT_FALSE(queued.done);
    EXPECT_EQ(ledgerLines(dir, "test01s"), 0);

    gate.release();
    ASSERT_TRUE(waitStored(store, "test01s"));
    EXPECT_EQ(store.queueState("test01s").lost, 0u);
    EXPECT_EQ(ledgerLines(dir, "test01s"), 2);
    EXPECT_GE(store.logRestarts(), 1u);
    EXPECT_EQ(store.totalCents(), total);

    // And the loop's own connection goes on writing after the copier's.
    ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, -1));
    store.close();
    AccountStore again;
    std::string error;
    ASSERT_TRUE(again.open(dir, &error)) << error;
    EXPECT_EQ(card(again, "test01s"), before + 699);
    EXPECT_EQ(again.openStakeCents(), 0);
    EXPECT_EQ(again.totalCents(), total);
    EXPECT_EQ(again.hand("shuihu/802", "test01s"), "b=2");
}

// The new log's first commit syncs its header: the copier makes that commit
// itself, so the sync never falls on the loop whose movement comes next.
TEST_F(StoreQueueTest, TheCopierWritesTheFirstFrameOfANewLog)
{
    openGated();
    holdCopier();
    // Another connection that read once and holds no snapshot: the log is
    // not removed at the store's close, and it can count the log's frames.
    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir + "/accounts.db").c_str(), &outside, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outside, "SELECT cents FROM house", nullptr, nullptr, nullptr), SQLITE_OK);
    gate.release();
    // Joins the copier's thread once its pass is done; nothing else writes.
    store.close();
    const int logFrames = walFrames(outside);
    sqlite3_close(outside);
    EXPECT_GE(store.logRestarts(), 1u);
    EXPECT_GE(logFrames, 1);
}

// Movements queued while the log starts again are stored together: they
// share the frames of the few pages they change, so the new log starts
// small however many of them came.
TEST_F(StoreQueueTest, MovementsQueuedTogetherShareTheFramesOfTheNewLog)
{
    constexpr int kQueued = 300;
    // Far above what the queued movements would take one frame each, so no
    // second pass starts the log again before it is counted.
    constexpr std::uintmax_t kBound = 4 * 1024 * 1024;
    AccountStore::Options options;
    options.walRestartBytes = kBound;
    options.onQueueing = [this] { gate.pass(); };
    gate.arm();
    std::string error;
    ASSERT_TRUE(store.open(dir, options, &error)) << error;
    const int64_t before = card(store, "test01s");
    const int linesBefore = ledgerLines(dir, "test01s");
    int made = 0;
    {
        AccountStore::QueueScope loop;
        // Up to the bound, and no further: then exactly kQueued are queued.
        for (; walBytes() < kBound && !gate.inside() && made < 100000; ++made) {
            ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, made % 2 ? 100 : -100));
        }
        ASSERT_TRUE(gate.waitInside());
        for (int i = 0; i < kQueued; ++i, ++made) {
            ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, made % 2 ? 100 : -100));
        }
    }
    gate.release();
    ASSERT_TRUE(waitStored(store, "test01s"));
    EXPECT_EQ(store.queueState("test01s").lost, 0u);

    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir + "/accounts.db").c_str(), &outside, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int logFrames = walFrames(outside);
    sqlite3_close(outside);
    EXPECT_GE(store.logRestarts(), 1u);
    // A few pages (the account's, the house's, the ledger's last ones), not
    // a frame or three for each movement.
    EXPECT_GT(logFrames, 0);
    EXPECT_LT(logFrames, kQueued / 10);

    store.close();
    ASSERT_TRUE(store.open(dir, &error)) << error;
    EXPECT_EQ(card(store, "test01s"), before + (made % 2 ? -100 : 0));
    EXPECT_EQ(ledgerLines(dir, "test01s"), linesBefore + made);
}

// A queued movement the disk refuses: undone in memory, nothing paid out of
// a stake that was never stored, a stake whose payout was lost refunded at
// the next start; the books balance at every step.
TEST_F(StoreQueueTest, AQueuedMovementThatCannotBeStoredGivesNothingAway)
{
    struct Case {
        const char* failing;       // the ledger word the disk refuses
        int64_t balanceAfterStore; // test01s's change once the copier is done
        uint64_t lost;
        int64_t openAfterStore;
    };
    const Case cases[] = {
        // The stake fails, so its payout is refused too: as if the spin never happened.
        {"stake", 0, 2, 0},
        // The payout fails: the stake stays open and comes back at the next start.
        {"payout", -500, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        TearDown();
        SetUp();
        openGated();
        FailingStore failing(dir, "test01s", c.failing);
        ASSERT_TRUE(failing.ok());
        holdCopier();
        const int64_t before = card(store, "test01s");
        const int64_t total = store.totalCents();
        // Counted for the store's life, across a close and an open.
        const uint64_t lostBefore = store.queueState("test01s").lost;
        {
            AccountStore::QueueScope loop;
            const RoundId round = store.openRound("wheel/1");
            ASSERT_TRUE(store.stake(round, "test01s", CoinKind::Card, 500));
            ASSERT_TRUE(store.credit(round, "test01s", CoinKind::Card, 1200));
            ASSERT_TRUE(store.settleRound(round));
            gate.release();
            ASSERT_TRUE(waitStored(store, "test01s"));
            // A payout to a stake that was never stored is refused from now on too.
            if (c.lost == 2) {
                EXPECT_FALSE(store.credit(round, "test01s", CoinKind::Card, 100));
            }
        }
        EXPECT_EQ(store.queueState("test01s").lost - lostBefore, c.lost);
        EXPECT_EQ(card(store, "test01s"), before + c.balanceAfterStore);
        EXPECT_EQ(store.openStakeCents(), c.openAfterStore);
        EXPECT_EQ(store.totalCents() + store.openStakeCents(), total + c.openAfterStore);
        store.close();
        failing.heal();

        AccountStore again;
        std::string error;
        ASSERT_TRUE(again.open(dir, &error)) << error;
        EXPECT_EQ(card(again, "test01s"), before);
        EXPECT_EQ(again.openStakeCents(), 0);
        EXPECT_EQ(again.totalCents(), total);
    }
}

// An outside reader's snapshot keeps the log from being copied past it: the
// log grows while it reads, movements go on, and the log is started again
// once the reader is done.
TEST_F(StoreQueueTest, AReaderLetsTheLogGrowAndItComesBackOnceTheReaderGoes)
{
    AccountStore::Options options;
    options.walRestartBytes = 64 * 1024;
    std::string error;
    ASSERT_TRUE(store.open(dir, options, &error)) << error;

    ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, -100));
    sqlite3* reader = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReader(&reader));
    AccountStore::QueueScope loop;
    for (int i = 0; walBytes() < 4 * 64 * 1024 && i < 20000; ++i)
        ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, i % 2 ? 100 : -100));
    EXPECT_GE(walBytes(), 4u * 64 * 1024);
    EXPECT_EQ(store.logRestarts(), 0u);

    ASSERT_EQ(sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    // The next commit (or the copier's timer) finds the log free.
    for (int i = 0; store.logRestarts() == 0 && i < 60000; ++i) {
        ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, i % 2 ? 100 : -100));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(store.logRestarts(), 1u);
    EXPECT_LT(walBytes(), 64u * 1024);
}

// A log that a reader let grow past its bound but not past its cap comes
// back under the bound too once the reader goes: its file is cut back, not
// written over in place.
TEST_F(StoreQueueTest, ALogAReaderHeldUnderItsCapIsCutBackOnceTheReaderGoes)
{
    constexpr std::uintmax_t kBound = 64 * 1024;
    Gate late;
    late.arm();
    gate.arm();
    AccountStore::Options options;
    options.walRestartBytes = kBound;
    options.onCopying = [&late] { late.pass(); };
    options.onQueueing = [this] { gate.pass(); };
    std::string error;
    ASSERT_TRUE(store.open(dir, options, &error)) << error;
    ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, -100));
    sqlite3* reader = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReader(&reader));
    // The copier waits to begin its pass while the log grows to twice its bound.
    for (int i = 0; walBytes() < 2 * kBound && i < 20000; ++i) {
        ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, i % 2 ? 100 : -100));
    }
    ASSERT_TRUE(late.waitInside());
    ASSERT_LT(walBytes(), 3 * kBound);
    late.release();
    // The pass tries to start the log again under the reader, and gives up;
    // a movement queued meanwhile is stored once it has.
    ASSERT_TRUE(gate.waitInside());
    {
        AccountStore::QueueScope loop;
        ASSERT_TRUE(store.adjust("test02s", CoinKind::Card, 100));
    }
    gate.release();
    ASSERT_TRUE(waitStored(store, "test02s"));
    EXPECT_EQ(store.logRestarts(), 0u);

    ASSERT_EQ(sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    // No movement now: the copier's timer finds the log free, as big as the reader left it.
    const std::uintmax_t left = walBytes();
    for (int i = 0; store.logRestarts() == 0 && i < 60000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(left, kBound);
    EXPECT_GE(store.logRestarts(), 1u);
    EXPECT_LT(walBytes(), kBound);
}

// However late the copier's thread runs, the log stops growing at its cap:
// past it the loop's movements are queued until the copier has started the
// log again, and then every one of them is stored.
TEST_F(StoreQueueTest, TheLogStopsAtItsCapWhileTheCopierIsLate)
{
    constexpr std::uintmax_t kBound = 64 * 1024;
    Gate late;
    late.arm();
    AccountStore::Options options;
    options.walRestartBytes = kBound;
    options.onCopying = [&late] { late.pass(); };
    std::string error;
    ASSERT_TRUE(store.open(dir, options, &error)) << error;
    const int64_t total = store.totalCents();
    const int64_t before = card(store, "test01s");
    const int linesBefore = ledgerLines(dir, "test01s");
    {
        AccountStore::QueueScope loop;
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(store.adjust("test01s", CoinKind::Card, i % 2 ? 100 : -100));
    }
    ASSERT_TRUE(late.waitInside());
    std::error_code ec;
    // Three times the bound, and the frames of the movement that passed it.
    EXPECT_LT(std::filesystem::file_size(dir + "/accounts.db-wal", ec), 3 * kBound + 16 * 1024);
    EXPECT_FALSE(store.queueState("test01s").done);

    late.release();
    ASSERT_TRUE(waitStored(store, "test01s"));
    EXPECT_EQ(store.queueState("test01s").lost, 0u);
    store.close();
    ASSERT_TRUE(store.open(dir, &error)) << error;
    EXPECT_EQ(card(store, "test01s"), before);
    EXPECT_EQ(store.totalCents(), total);
    EXPECT_EQ(ledgerLines(dir, "test01s"), linesBefore + 2000);
}

class HeldFramesTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override { config.store = gatedOptions(&gate); }
    void TearDown() override
    {
        gate.release();
        BackEndTest::TearDown();
    }
    // Makes a movement from the test's thread (never queued), which sends the copier to the gate.
    void holdCopier()
    {
        gate.arm();
        AccountStore::QueueScope loop;
        ASSERT_TRUE(backEnd->accounts().adjust("test02s", CoinKind::Card, 100));
        ASSERT_TRUE(gate.waitInside());
    }
    // test01s in slot room 801, ready to spin.
    void enterSlot(LoopbackClient& c)
    {
        enter01s(c, kSlot, "801");
        Frame f;
        ASSERT_TRUE(c.receiveCommand(250, &f, 5000));
    }
    int64_t arcade(const std::string& account)
    {
        AccountInfo info;
        EXPECT_TRUE(backEnd->accounts().get(account, &info));
        return info.arcadeCents;
    }

    Gate gate;
};

TEST_F(HeldFramesTest, ASpinIsToldOnlyOnceItsCoinsAreStoredAndOthersAreNotHeld)
{
    LoopbackClient spinner, other;
    enterSlot(spinner);
    ASSERT_TRUE(other.connect(gamePort(kSlot)));
    ASSERT_TRUE(other.send(1, {"802", "player7", playerKey("player7")}));
    Frame f;
    ASSERT_TRUE(other.receiveCommand(1, &f, 5000));
    holdCopier();

    ASSERT_TRUE(spinner.send(10, {"1", "9"}));
    ASSERT_TRUE(spinner.send(250, {}));
    // The loop took the stake without waiting for the copier ...
    for (int i = 0; i < 60000 && backEnd->accounts().queueState("test01s").lastTicket == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(backEnd->accounts().queueState("test01s").done);
    // ... and goes on serving everybody else ...
    ASSERT_TRUE(other.send(250, {}));
    ASSERT_TRUE(other.receiveCommand(250, &f, 5000));
    // ... while nothing reaches the spinner before its coins are stored.
    EXPECT_FALSE(spinner.receive(&f, 300)) << "frame " << f.command << " came before its movement was stored";

    gate.release();
    ASSERT_TRUE(spinner.receive(&f, 5000));
    ASSERT_EQ(f.command, 10);
    ASSERT_GE(f.fields.size(), 3u);
    ASSERT_TRUE(waitStored(backEnd->accounts(), "test01s"));
    EXPECT_EQ(cents(f.fields[2]), arcade("test01s"));
    EXPECT_TRUE(spinner.receiveCommand(250, &f, 5000)) << "the heartbeat after the spin is answered after it";
}

TEST_F(HeldFramesTest, ASpinWhoseStakeCannotBeStoredIsNeverToldAndTakesNothing)
{
    LoopbackClient spinner;
    enterSlot(spinner);
    const int64_t before = arcade("test01s");
    FailingStore failing(dataDir, "test01s", "stake");
    ASSERT_TRUE(failing.ok());
    holdCopier();

    ASSERT_TRUE(spinner.send(10, {"1", "9"}));
    for (int i = 0; i < 60000 && backEnd->accounts().queueState("test01s").lastTicket == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gate.release();

    Frame f;
    ASSERT_TRUE(spinner.receive(&f, 5000));
    EXPECT_NE(f.command, 10) << "the spin's result went out although its stake was not stored";
    ASSERT_FALSE(f.fields.empty());
    EXPECT_EQ(f.fields[0], kTextNotStored);
    EXPECT_EQ(arcade("test01s"), before);
    // The stake, and the win of a spin that won: refused as its stake was never stored.
    EXPECT_GE(backEnd->accounts().queueState("test01s").lost, 1u);
}

} // namespace
