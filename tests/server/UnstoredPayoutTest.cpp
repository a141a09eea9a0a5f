// A payout the account store cannot keep, in the rooms where many players
// share a round (the wheels, the banker games, the poker tables, the
// landlord and five-seat tables): the winner is told the round did not
// complete and is shown no win, the other players' results stand, and after
// a restart the winner has the stake back while the losers' stakes stay
// paid. Nothing shown is lost and the sum of all balances plus the house
// does not move. A stake the store cannot keep (the slot, the fishing room)
// is told as the system being busy, never as a purse too short.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BankerRoomFixture.h"
#include "FailingStore.h"
#include "FiveSeatTestPlayers.h"
#include "LandlordTestClient.h"
#include "PokerRoomFixture.h"
#include "SeatedModuleFixture.h"
#include "ServerFixture.h"
#include "server/BaccaratModule.h"
#include "server/FishingModule.h"
#include "server/GameCatalog.h"
#include "server/GrabBankerModule.h"
#include "server/JinhuaModule.h"
#include "server/LandlordModule.h"
#include "server/NiuniuModule.h"
#include "server/SlotModule.h"
#include "server/WheelGameModule.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

int64_t balanceIn(const AccountStore& store, CoinKind kind, const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(store.get(account, &info)) << account;
    return kind == CoinKind::Bank ? info.bankCents : kind == CoinKind::Card ? info.cardCents : info.arcadeCents;
}

bool gotCommand(const std::vector<ModuleHarness::Sent>& sent, int command, const std::string& first = std::string())
{
    for (const ModuleHarness::Sent& s : sent)
        if (s.command == command && (first.empty() || (!s.fields.empty() && s.fields[0] == first)))
            return true;
    return false;
}

// The store of a data folder opened afresh, as the next start does.
struct Restarted {
    int64_t total = 0;
    int64_t open = -1;
    std::vector<int64_t> balances;
};

Restarted restart(const std::string& dir, CoinKind kind, const std::vector<std::string>& accounts)
{
    Restarted r;
    AccountStore again;
    std::string error;
    EXPECT_TRUE(again.open(dir, &error)) << error;
    r.total = again.totalCents();
    r.open = again.openStakeCents();
    for (const std::string& a : accounts)
        r.balances.push_back(balanceIn(again, kind, a));
    return r;
}

TEST(UnstoredPayoutTest, WheelWinnerIsToldAndGetsTheStakeBackAtTheNextStart)
{
    const std::string dir = makeTempDir();
    const RoomInfo* room = findRoom(10, 1001);
    ASSERT_TRUE(room);
    int64_t total = 0, before01 = 0, before02 = 0;
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        total = store.totalCents();
        before01 = balanceIn(store, room->coin, "test01s");
        before02 = balanceIn(store, room->coin, "test02s");
        ModuleHarness harness(*room, &store);
        auto owned = std::make_unique<WheelGameModule>(wheel::animalRules(), WheelGameConfig());
        WheelGameModule* wheelModule = owned.get();
        harness.setModule(std::move(owned));
        const SessionId winner = harness.enter("test01s");
        const SessionId loser = harness.enter("test02s");
        ASSERT_NE(winner, 0u);
        ASSERT_NE(loser, 0u);
        harness.receive(winner, 10, {"0,0,100,0,0,0,0,0,0,0,0"}); // the peacock
        harness.receive(loser, 10, {"0,0,0,0,0,0,0,0,0,0,20"});   // the beasts
        EXPECT_EQ(wheelModule->stakeCents(winner), 10000);
        EXPECT_EQ(wheelModule->stakeCents(loser), 2000);
        harness.take(winner);
        harness.take(loser);

        FailingStore failing(dir, "test01s", "payout");
        ASSERT_TRUE(failing.ok());
        ServerLogCapture log;
        wheelModule->stackResults({3});
        harness.advance(wheelModule->nextDrawMs() - harness.nowMs() + 100);
        const std::vector<ModuleHarness::Sent> mine = harness.take(winner);
        EXPECT_FALSE(gotCommand(mine, 10)) << "a payout that was not stored shown as a result";
        EXPECT_TRUE(gotCommand(mine, CMD_MESSAGE, kTextNotStored));
        EXPECT_TRUE(gotCommand(harness.take(loser), 10)) << "the loser's result is stored and shown";
        EXPECT_TRUE(log.contains("stays open"));
        EXPECT_EQ(store.totalCents(), total);
        EXPECT_EQ(store.openStakeCents(), 10000);
    }
    const Restarted after = restart(dir, room->coin, {"test01s", "test02s"});
    EXPECT_EQ(after.total, total);
    EXPECT_EQ(after.open, 0);
    EXPECT_EQ(after.balances, (std::vector<int64_t>{before01, before02 - 2000}));
    std::filesystem::remove_all(dir);
}

TEST(UnstoredPayoutTest, WheelStakeThatCannotBeStoredKeepsTheListBefore)
{
    const std::string dir = makeTempDir();
    const RoomInfo* room = findRoom(10, 1001);
    ASSERT_TRUE(room);
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        const int64_t before = balanceIn(store, room->coin, "test01s");
        ModuleHarness harness(*room, &store);
        auto owned = std::make_unique<WheelGameModule>(wheel::animalRules(), WheelGameConfig());
        WheelGameModule* wheelModule = owned.get();
        harness.setModule(std::move(owned));
        const SessionId me = harness.enter("test01s");
        harness.receive(me, 10, {"0,0,10,0,0,0,0,0,0,0,0"});
        harness.take(me);
        {
            FailingStore failing(dir, "test01s", "stake");
            ASSERT_TRUE(failing.ok());
            harness.receive(me, 10, {"0,0,50,0,0,0,0,0,0,0,0"});
            // Told the truth (not "too few coins"), and the stored stake stands.
            EXPECT_TRUE(gotCommand(harness.take(me), CMD_MESSAGE, kTextNotStored));
            EXPECT_EQ(wheelModule->stakeCents(me), 1000);
            EXPECT_EQ(balanceIn(store, room->coin, "test01s"), before - 1000);
        }
    }
    std::filesystem::remove_all(dir);
}

// A spin and a double-up whose stake cannot be stored: the player is told
// the system is busy, not that the purse is short, and no coin moves.
TEST(UnstoredPayoutTest, ASlotStakeThatCannotBeStoredSaysBusyNotPoor)
{
    const std::string dir = makeTempDir();
    const RoomInfo* room = findRoom(8, 802);
    ASSERT_TRUE(room);
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        ModuleHarness harness(*room, &store);
        auto owned = std::make_unique<SlotModule>();
        SlotModule* slot = owned.get();
        harness.setModule(std::move(owned));
        const SessionId me = harness.enter("test01s");
        harness.take(me);
        slot->queueIcons({2, 3, 4, 5, 6, 1, 1, 1, 7, 8, 6, 5, 4, 3, 2}); // three axes: a win to double
        harness.receive(me, 10, {"5", "9"});
        ASSERT_TRUE(gotCommand(harness.take(me), 10));
        const int64_t before = balanceIn(store, room->coin, "test01s");

        FailingStore failing(dir, "test01s", "stake");
        ASSERT_TRUE(failing.ok());
        harness.receive(me, 10, {"1", "9"});
        EXPECT_TRUE(gotCommand(harness.take(me), CMD_MESSAGE, kTextNotStored));
        harness.receive(me, 20, {"5.000000", "1"});
        EXPECT_TRUE(gotCommand(harness.take(me), CMD_MESSAGE, kTextNotStored));
        EXPECT_EQ(balanceIn(store, room->coin, "test01s"), before);
        EXPECT_EQ(store.openStakeCents(), 0);
    }
    std::filesystem::remove_all(dir);
}

// The fishing room on a store that cannot keep one kind of movement: a hit
// is announced only as it was stored. The hit that cannot be stored frees
// its fish with nothing paid or won, and the player is sent away with the
// busy text; the balance is what the stored hits left.
TEST(UnstoredPayoutTest, AFishingHitIsAnnouncedOnlyAsItWasStored)
{
    for (const char* failing : {"credit", "debit"}) {
        SCOPED_TRACE(failing);
        const std::string dir = makeTempDir();
        const RoomInfo* room = findRoom(6, 601);
        ASSERT_TRUE(room);
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        {
            ModuleHarness harness(*room, &store);
            auto owned = std::make_unique<FishingModule>();
            FishingModule* fishing = owned.get();
            harness.setModule(std::move(owned));
            const SessionId me = harness.enter("test01s");
            harness.take(me);
            const int64_t before = balanceIn(store, room->coin, "test01s");
            const std::string price = formatCents(fishing->unitCents());
            FailingStore broken(dir, "test01s", failing); // a catch is a credit, a miss a debit
            ASSERT_TRUE(broken.ok());
            int64_t announced = 0;
            bool sentAway = false;
            for (int fish = 1; fish <= 200 && !sentAway; ++fish) {
                harness.receive(me, 10, {std::to_string(fish), "1", "1", price});
                for (const ModuleHarness::Sent& f : harness.take(me)) {
                    if (f.command == 10 && f.fields.size() == 5) {
                        const int64_t cost = std::llround(std::atof(f.fields[2].c_str()) * 100);
                        const int64_t bonus = std::llround(std::atof(f.fields[3].c_str()) * 100);
                        announced += bonus > 0 ? bonus : -cost;
                    }
                    if (f.command == 255) {
                        EXPECT_EQ(f.fields, Fields{kTextNotStored});
                        sentAway = true;
                    }
                }
            }
            EXPECT_TRUE(sentAway);
            EXPECT_EQ(balanceIn(store, room->coin, "test01s"), before + announced);
        }
        store.close();
        std::filesystem::remove_all(dir);
    }
}

class UnstoredBankerPayoutTest : public BankerRoomFixture {
protected:
    // A baccarat room on the store with test02s as its banker (a limit of
    // 1000) and test01s to bet against it, at the start of a betting phase.
    void openWithPlayerBanker(const RoomInfo& room, AccountStore& store)
    {
        harness = std::make_unique<ModuleHarness>(room, &store);
        BankerGameConfig config = quietBankerConfig();
        config.bankerLimit = 1000;
        auto owned = std::make_unique<BaccaratModule>(config);
        bjl = owned.get();
        module = bjl;
        harness->setModule(std::move(owned));
        player = enter("test01s");
        banker = enter("test02s");
        harness->receive(banker, 24);
        ASSERT_TRUE(runToNext(BJL_STATE_FREE));
        ASSERT_EQ(module->banker(), "test02s");
        ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    }

    BaccaratModule* bjl = nullptr;
    SessionId player = 0;
    SessionId banker = 0;
};

// A player banker's loss is a stake of the round, taken before any winner
// is paid. When it cannot be stored, nobody is paid: the players are told
// the round did not complete, and a restart gives every stake back.
TEST_F(UnstoredBankerPayoutTest, APlayerBankersLossIsTakenInTheRoundBeforeTheWinnersArePaid)
{
    const std::string dir = makeTempDir();
    const RoomInfo* room = findRoom(7, 701);
    ASSERT_TRUE(room);
    int64_t total = 0, before01 = 0, before02 = 0;
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        total = store.totalCents();
        ASSERT_NO_FATAL_FAILURE(openWithPlayerBanker(*room, store));

        // A player natural on the first area: the banker loses 100.
        ASSERT_EQ(bet(player, 0, "100"), (Fields{"1", "0", "100"}));
        bjl->stackCards({4, 3, 5, 17});
        ASSERT_TRUE(runToState(BJL_STATE_RESULT));
        struct Line {
            int64_t id;
            std::string account, what;
            int64_t round;
        };
        std::vector<Line> ledger;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((dir + "/accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT id, account, what, round_id FROM ledger ORDER BY id", -1, &st, nullptr),
            SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            ledger.push_back({sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_int64(st, 3)});
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_EQ(ledger.size(), 3u);
        EXPECT_EQ(ledger[0].account, "test01s");
        EXPECT_EQ(ledger[0].what, "stake");
        EXPECT_EQ(ledger[1].account, "test02s");
        EXPECT_EQ(ledger[1].what, "stake");
        EXPECT_EQ(ledger[1].round, ledger[0].round);
        EXPECT_EQ(ledger[2].account, "test01s");
        EXPECT_EQ(ledger[2].what, "payout");
        EXPECT_EQ(store.openStakeCents(), 0);

        // The next round: the banker's loss cannot be stored.
        ASSERT_TRUE(runToState(BJL_STATE_BETTING));
        before01 = balanceIn(store, room->coin, "test01s");
        before02 = balanceIn(store, room->coin, "test02s");
        ASSERT_EQ(bet(player, 0, "100"), (Fields{"1", "0", "100"}));
        bjl->stackCards({4, 3, 5, 17});
        harness->take(player);
        harness->take(banker);
        FailingStore failing(dir, "test02s", "stake");
        ASSERT_TRUE(failing.ok());
        ServerLogCapture log;
        ASSERT_TRUE(runToState(BJL_STATE_RESULT));
        for (SessionId s : {player, banker}) {
            const std::vector<Sent> got = harness->take(s);
            EXPECT_FALSE(gotCommand(got, 20)) << "a round without the banker's loss shown as a result";
            EXPECT_TRUE(gotCommand(got, CMD_MESSAGE, kTextNotStored));
        }
        EXPECT_EQ(balanceIn(store, room->coin, "test01s"), before01 - 10000);
        EXPECT_EQ(balanceIn(store, room->coin, "test02s"), before02);
        EXPECT_TRUE(log.contains("nobody is paid"));
        EXPECT_EQ(store.totalCents(), total);
        harness.reset();
    }
    const Restarted after = restart(dir, room->coin, {"test01s", "test02s"});
    EXPECT_EQ(after.total, total);
    EXPECT_EQ(after.open, 0);
    EXPECT_EQ(after.balances, (std::vector<int64_t>{before01, before02}));
    std::filesystem::remove_all(dir);
}

// A player banker's win that cannot be paid stays owed with the round and
// is paid at the next start; when even that cannot be stored, the losers'
// stakes stay open and go back to them. The house keeps nothing either way.
TEST_F(UnstoredBankerPayoutTest, APlayerBankersWinThatCannotBePaidIsPaidAtTheNextStart)
{
    struct Case {
        const char* what;
        bool oweFails;  // the round cannot keep the win owed either
        int64_t banker; // what the banker has after the restart, beyond its start
        int64_t player; // and the player who bet against it
        const char* logged;
    } cases[] = {
        {"the payout fails", false, 10000, -10000, "it stays owed"},
        {"the payout and what is owed fail", true, 0, 0, "the losers' stakes come back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = makeTempDir();
        const RoomInfo* room = findRoom(7, 701);
        ASSERT_TRUE(room);
        int64_t total = 0, before01 = 0, before02 = 0;
        {
            AccountStore store;
            std::string error;
            ASSERT_TRUE(store.open(dir, &error)) << error;
            total = store.totalCents();
            before01 = balanceIn(store, room->coin, "test01s");
            before02 = balanceIn(store, room->coin, "test02s");
            ASSERT_NO_FATAL_FAILURE(openWithPlayerBanker(*room, store));

            // A player natural: the second area loses, the banker wins 100.
            ASSERT_EQ(bet(player, 1, "100"), (Fields{"1", "1", "100"}));
            bjl->stackCards({4, 3, 5, 17});
            harness->take(player);
            harness->take(banker);
            FailingStore failing(dir, "test02s", "payout");
            ASSERT_TRUE(failing.ok());
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2((dir + "/accounts.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            if (c.oweFails) {
                EXPECT_EQ(sqlite3_exec(db,
                              "CREATE TRIGGER failing_owed BEFORE INSERT ON stakes WHEN NEW.account = 'test02s' "
                              "BEGIN SELECT RAISE(ABORT, 'disk I/O error (test)'); END;",
                              nullptr, nullptr, nullptr),
                    SQLITE_OK);
            }
            ServerLogCapture log;
            ASSERT_TRUE(runToState(BJL_STATE_RESULT));
            const std::vector<Sent> bankers = harness->take(banker);
            EXPECT_FALSE(gotCommand(bankers, 20)) << "a win that was not paid shown as a result";
            EXPECT_TRUE(gotCommand(bankers, CMD_MESSAGE, kTextNotStored));
            EXPECT_EQ(gotCommand(harness->take(player), CMD_MESSAGE, kTextNotStored), c.oweFails);
            EXPECT_TRUE(log.contains(c.logged));
            EXPECT_EQ(balanceIn(store, room->coin, "test02s"), before02);
            EXPECT_EQ(store.totalCents(), total);
            sqlite3_exec(db, "DROP TRIGGER IF EXISTS failing_owed;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            harness.reset();
        }
        const Restarted after = restart(dir, room->coin, {"test01s", "test02s"});
        EXPECT_EQ(after.total, total);
        EXPECT_EQ(after.open, 0);
        EXPECT_EQ(after.balances, (std::vector<int64_t>{before01 + c.player, before02 + c.banker}));
        std::filesystem::remove_all(dir);
    }
}

TEST_F(UnstoredBankerPayoutTest, BaccaratWinnerIsToldAndGetsTheStakeBackAtTheNextStart)
{
    const std::string dir = makeTempDir();
    const RoomInfo* room = findRoom(7, 701);
    ASSERT_TRUE(room);
    int64_t total = 0, before01 = 0, before02 = 0;
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        total = store.totalCents();
        before01 = balanceIn(store, room->coin, "test01s");
        before02 = balanceIn(store, room->coin, "test02s");
        harness = std::make_unique<ModuleHarness>(*room, &store);
        auto owned = std::make_unique<BaccaratModule>(quietBankerConfig());
        BaccaratModule* bjl = owned.get();
        module = bjl;
        harness->setModule(std::move(owned));
        const SessionId winner = enter("test01s");
        const SessionId loser = enter("test02s");
        ASSERT_TRUE(runToNext(15));
        // Cards of a player natural: the first area wins, the second loses.
        ASSERT_EQ(bet(winner, 0, "100"), (Fields{"1", "0", "100"}));
        ASSERT_EQ(bet(loser, 1, "100"), (Fields{"1", "1", "100"}));
        bjl->stackCards({4, 3, 5, 17});
        harness->take(winner);
        harness->take(loser);

        FailingStore failing(dir, "test01s", "payout");
        ASSERT_TRUE(failing.ok());
        ServerLogCapture log;
        ASSERT_TRUE(runToState(20));
        const std::vector<Sent> mine = harness->take(winner);
        EXPECT_FALSE(gotCommand(mine, 20)) << "a payout that was not stored shown as a result";
        EXPECT_TRUE(gotCommand(mine, CMD_MESSAGE, kTextNotStored));
        std::optional<Sent> theirs = last(harness->take(loser), 20);
        ASSERT_TRUE(theirs) << "the loser's result is stored and shown";
        EXPECT_EQ(split(theirs->fields.back(), ';').at(4), "-100.00");
        EXPECT_TRUE(log.contains("stays open"));
        EXPECT_EQ(store.totalCents(), total);
        harness.reset();
    }
    const Restarted after = restart(dir, room->coin, {"test01s", "test02s"});
    EXPECT_EQ(after.total, total);
    EXPECT_EQ(after.open, 0);
    EXPECT_EQ(after.balances, (std::vector<int64_t>{before01, before02 - 10000}));
    std::filesystem::remove_all(dir);
}

class UnstoredPokerPayoutTest : public PokerRoomTest {};

TEST_F(UnstoredPokerPayoutTest, HoldemWinnerIsToldAndGetsTheStakeBackAtTheNextStart)
{
    const std::string dir = makeTempDir();
    PokerConfig config = fastConfig();
    // The player's aces win at the showdown against robots that call.
    static const std::string faces = "A23456789TJQK", suits = "cdhs";
    config.presetDeck = poker::CardList();
    for (const char* c : {"Ah", "As", "2c", "7d", "3c", "8d", "4c", "9d", "5c", "Td", "Ac", "Kd", "Qh", "6s", "2h"})
        config.presetDeck.push_back(
            poker::makeCard(static_cast<int>(faces.find(c[0])) + 1, static_cast<int>(suits.find(c[1]))));
    start(1, config, dir);
    const int64_t total = store.totalCents();
    const int64_t before = cardCents("test01s");

    PokerTestClient me(false);
    const SessionId s = enter(me, "test01s");
    ASSERT_NE(s, 0u);
    // After the flop every player checks: the stakes are all in.
    ASSERT_TRUE(runUntil([&] { return me.count(13) > 0; }));
    const int64_t staked = before - cardCents("test01s");
    ASSERT_GT(staked, 0);
    {
        FailingStore failing(dir, "test01s", "payout");
        ASSERT_TRUE(failing.ok());
        ServerLogCapture log;
        ASSERT_TRUE(runUntil([&] { return me.count(CMD_MESSAGE) > 0 || me.results > 0; }));
        runUntil([] { return false; }, 500);
        EXPECT_EQ(me.results, 0) << "a payout that was not stored shown as a result";
        ASSERT_NE(me.last(CMD_MESSAGE), nullptr);
        EXPECT_EQ(me.last(CMD_MESSAGE)->fields, (Fields{kTextNotStored}));
        EXPECT_TRUE(log.contains("stays open"));
        EXPECT_EQ(store.openStakeCents(), staked);
        EXPECT_EQ(store.totalCents(), total);
    }
    harness.reset();
    store.close();
    const Restarted after = restart(dir, CoinKind::Card, {"test01s"});
    EXPECT_EQ(after.total, total);
    EXPECT_EQ(after.open, 0);
    EXPECT_EQ(after.balances, (std::vector<int64_t>{before}));
    std::filesystem::remove_all(dir);
}

// The seated tables: a module on a store in a data folder of its own.
template <class Player, class Module>
class UnstoredSeatedTest : public SeatedModuleTest<Player, Module> {
protected:
    // A zha jin hua hand may run for two minutes of the clock.
    UnstoredSeatedTest() : SeatedModuleTest<Player, Module>(120000) {}
    void SetUp() override { fresh(); }
    void TearDown() override { drop(); }
    // A new data folder with the seed accounts (one per case of a table).
    void fresh()
    {
        drop();
        dir = makeTempDir();
        accounts = std::make_unique<AccountStore>();
        std::string error;
        ASSERT_TRUE(accounts->open(dir, &error)) << error;
        total = accounts->totalCents();
        before01 = cents("test01s");
        before02 = cents("test02s");
    }
    void start(const RoomInfo* room, std::unique_ptr<Module> module)
    {
        ASSERT_TRUE(room);
        this->startModule(*room, std::move(module), 1, accounts.get());
    }
    int64_t cents(const std::string& account) { return balanceIn(*accounts, CoinKind::Card, account); }
    // The table is dropped and the folder opened afresh, as the next start does.
    Restarted restartWith(const std::vector<std::string>& who)
    {
        this->harness.reset();
        accounts.reset();
        return restart(dir, CoinKind::Card, who);
    }

    std::string dir;
    std::unique_ptr<AccountStore> accounts;
    int64_t total = 0, before01 = 0, before02 = 0;

private:
    void drop()
    {
        this->harness.reset();
        accounts.reset();
        if (!dir.empty())
            std::filesystem::remove_all(dir);
        dir.clear();
    }
};

bool told(const std::vector<Frame>& frames, std::size_t from = 0)
{
    for (std::size_t i = from; i < frames.size(); ++i)
        if (frames[i].command == CMD_MESSAGE && frames[i].fields == Fields{kTextNotStored})
            return true;
    return false;
}

// Told with the last frame of `command` (the table's result) or after it.
bool toldWith(const FrameLog& log, int command)
{
    for (std::size_t i = log.frames.size(); i-- > 0;)
        if (log.frames[i].command == command)
            return told(log.frames, i);
    return false;
}

class UnstoredLandlordPayoutTest : public UnstoredSeatedTest<LandlordTestClient, LandlordModule> {};

// The landlord who wins has nothing staked: a win that cannot be paid stays
// owed with the game's round and is paid at the next start; when even that
// cannot be stored, the farmers' payments come back instead. Either way the
// winner is shown no win now, the house keeps nothing and the table goes on.
TEST_F(UnstoredLandlordPayoutTest, AWinThatCannotBePaidIsPaidAtTheNextStartAndTheTableGoesOn)
{
    for (const bool oweFails : {false, true}) {
        SCOPED_TRACE(oweFails ? "the payout and what is owed fail" : "the payout fails");
        fresh();
        LandlordConfig config;
        config.presetPack = strongSeat0Pack(); // seat 0 calls and wins by a spring
        start(findRoom(3, 301), std::make_unique<LandlordModule>(config));
        LandlordTestClient lord, farmer;
        farmer.callPoints = 0;
        ASSERT_NE(enter(lord, "test01s"), 0u);
        ASSERT_NE(enter(farmer, "test02s"), 0u);
        ASSERT_EQ(lord.seat, 0);
        ASSERT_GT(farmer.seat, 0) << "both players at one table";

        FailingStore failing(dir, "test01s", "payout");
        ASSERT_TRUE(failing.ok());
        std::optional<FailingStore> failingOwed;
        if (oweFails) {
            failingOwed.emplace(FailingStore::stakes(dir, "test01s"));
            ASSERT_TRUE(failingOwed->ok());
        }
        ServerLogCapture log;
        ASSERT_TRUE(runUntil([&] { return lord.settlements == 1 && farmer.settlements == 1; }, 600000));
        double lordCoins = -1, farmerCoins = 0;
        ASSERT_TRUE(settlementChange(lord.lastSettle, 0, &lordCoins));
        ASSERT_TRUE(settlementChange(lord.lastSettle, farmer.seat, &farmerCoins));
        EXPECT_EQ(lordCoins, 0) << "a win that was not stored shown as paid";
        EXPECT_EQ(farmer.lastSettle, lord.lastSettle);
        const int64_t paid = before02 - cents("test02s");
        EXPECT_GT(paid, 0);
        // A farmer whose payment comes back at the next start is shown none and told so.
        EXPECT_EQ(std::llround(-farmerCoins * 100), oweFails ? 0 : paid);
        EXPECT_TRUE(told(lord.frames));
        EXPECT_EQ(told(farmer.frames), oweFails);
        EXPECT_TRUE(log.contains(oweFails ? "the losers' payments come back" : "it stays owed"));
        EXPECT_EQ(cents("test01s"), before01);
        EXPECT_EQ(accounts->totalCents(), total);
        // Owed: the landlord's whole win (the robot farmer's payment too); else the farmer's payment.
        const int64_t open = accounts->openStakeCents();
        if (oweFails) {
            EXPECT_EQ(open, paid);
        } else {
            EXPECT_GT(open, paid);
        }

        // Both continue; the next game is paid once the store keeps payouts again.
        failing.heal();
        failingOwed.reset();
        ASSERT_TRUE(runUntil([&] { return lord.settlements == 2; }, 600000));
        ASSERT_TRUE(settlementChange(lord.lastSettle, 0, &lordCoins));
        ASSERT_TRUE(settlementChange(lord.lastSettle, farmer.seat, &farmerCoins));
        EXPECT_GT(lordCoins, 0);
        const int64_t won = std::llround(lordCoins * 100);
        const int64_t paidAgain = std::llround(-farmerCoins * 100);
        EXPECT_EQ(cents("test01s"), before01 + won);
        const Restarted after = restartWith({"test01s", "test02s"});
        EXPECT_EQ(after.total, total);
        EXPECT_EQ(after.open, 0);
        EXPECT_EQ(after.balances[0], before01 + won + (oweFails ? 0 : open));
        EXPECT_EQ(after.balances[1], before02 - paidAgain - (oweFails ? 0 : paid));
    }
}

JinhuaConfig quickJinhua()
{
    JinhuaConfig c;
    c.seats.robotMinMs = 10;
    c.seats.robotMaxMs = 20;
    c.seats.graceMs = 100;
    c.seats.absentMs = 50;
    c.seats.startDelayMs = 20;
    c.turnMs = 2000;
    c.dealDelayMs = 100;
    c.actionDelayMs = 10;
    c.compareShowMs = 100;
    c.revealDelayMs = 30;
    c.resultDelayMs = 30;
    c.robots = JinhuaConfig::Robots::GiveUp;
    c.firstBanker = 0;
    return c;
}

class UnstoredJinhuaPayoutTest : public UnstoredSeatedTest<JinhuaTestPlayer, JinhuaModule> {};

// The row of a seat in a zha jin hua result: seat#user#won#net.
Fields jinhuaRow(const JinhuaTestPlayer& p, int seat)
{
    return splitText(itemOf(fieldOf(*p.last(60), 0), ';', static_cast<std::size_t>(seat)), '#');
}

TEST_F(UnstoredJinhuaPayoutTest, TheWinnerGetsTheStakesBackNotThePotAndTheOtherLossStands)
{
    start(findRoom(4, 401), std::make_unique<JinhuaModule>(quickJinhua()));
    // Everybody else gives up: the pot goes to the player at the banker's seat.
    JinhuaTestPlayer winner, loser;
    winner.play = JinhuaTestPlayer::Play::Nothing;
    loser.play = JinhuaTestPlayer::Play::GiveUp;
    ASSERT_NE(enter(winner, "test01s"), 0u);
    ASSERT_NE(enter(loser, "test02s"), 0u);
    ASSERT_EQ(winner.seat, 0);

    FailingStore failing(dir, "test01s", "payout");
    ASSERT_TRUE(failing.ok());
    ServerLogCapture log;
    ASSERT_TRUE(runUntil([&] { return winner.results == 1 && loser.results == 1; }));
    EXPECT_EQ(jinhuaRow(winner, 0), (Fields{"0", "10001", "0", "0.00"})) << "a pot that was not stored shown as won";
    EXPECT_EQ(jinhuaRow(winner, loser.seat).at(3), "-1.00");
    EXPECT_TRUE(toldWith(winner, 60));
    EXPECT_FALSE(told(loser.frames));
    // The reveal gives the seat its stakes back, as the next start does.
    EXPECT_EQ(itemOf(fieldOf(*winner.last(22), 0), ';', 0).substr(0, 7), "0#1.00#");
    EXPECT_TRUE(log.contains("stays open"));
    EXPECT_EQ(cents("test01s"), before01 - 100);
    EXPECT_EQ(cents("test02s"), before02 - 100);
    EXPECT_EQ(accounts->openStakeCents(), 100);
    EXPECT_EQ(accounts->totalCents(), total);

    failing.heal();
    ASSERT_TRUE(runUntil([&] { return winner.results == 2; }));
    const int64_t won = frameCents(jinhuaRow(winner, 0).at(3));
    EXPECT_GT(won, 0);
    EXPECT_FALSE(toldWith(winner, 60));
    const Restarted after = restartWith({"test01s", "test02s"});
    EXPECT_EQ(after.total, total);
    EXPECT_EQ(after.open, 0);
    EXPECT_EQ(after.balances, (std::vector<int64_t>{before01 + won, before02 - 200}));
}

// Seat 0: golden niu; 1: no niu; 2: niu three; 3: niu seven; 4: no niu.
std::vector<int> goldenNiuForSeat0()
{
    auto card = [](int rank, int suit) { return 1 + 13 * suit + (rank - 1); };
    return {card(11, 0), card(12, 0), card(13, 0), card(11, 1), card(13, 1), //
        card(1, 2), card(2, 2), card(4, 2), card(6, 2), card(8, 2),          //
        card(3, 3), card(7, 3), card(10, 3), card(1, 3), card(2, 1),         //
        card(5, 0), card(5, 1), card(10, 0), card(9, 0), card(8, 1),         //
        card(2, 0), card(3, 0), card(4, 0), card(6, 0), card(7, 1)};
}

class UnstoredGrabPayoutTest : public UnstoredSeatedTest<GrabBankerTestPlayer, GrabBankerModule> {};

// The own row of a banker-grab result: seat#name#banker#bet#net#type.
Fields grabRow(const GrabBankerTestPlayer& p, const std::string& name)
{
    for (const std::string& r : splitText(fieldOf(*p.last(60), 1), ';'))
        if (itemOf(r, '#', 1) == name)
            return splitText(r, '#');
    return {};
}

// A payout that cannot be stored is not shown. A bettor has its reserve
// staked: that stays open and comes back at the next start. The banker has
// nothing staked: its win stays owed with the round and is paid at the next
// start, and when even that cannot be stored the losers' stakes come back
// instead, so the house keeps nothing of the round.
TEST_F(UnstoredGrabPayoutTest, AWinThatCannotBePaidIsNotShownAndTheNextStartSettlesIt)
{
    struct Case {
        const char* name;
        bool grabs;           // test01s holds the golden niu as the banker, or bets against a robot banker
        int robotGrabPercent; // 100: a robot takes the bank
        bool oweFails;        // the round cannot keep the banker's win owed either
    };
    for (const Case& c : {Case{"banker", true, 0, false}, Case{"banker, owing fails too", true, 0, true},
             Case{"bettor", false, 100, false}}) {
        SCOPED_TRACE(c.name);
        fresh();
        GrabBankerConfig config;
        config.seats.robotMinMs = 10;
        config.seats.robotMaxMs = 20;
        config.seats.graceMs = 100;
        config.seats.absentMs = 50;
        config.seats.startDelayMs = 20;
        config.grabMs = config.betMs = config.openMs = 1000;
        config.grabGapMs = 5;
        config.bankerShowMs = config.dealDelayMs = config.settleDelayMs = config.resultDelayMs = 20;
        config.robotGrabPercent = c.robotGrabPercent;
        config.presetDeals = {goldenNiuForSeat0()};
        start(findRoom(5, 501), std::make_unique<GrabBankerModule>(niuniuGameRules(), config));
        GrabBankerTestPlayer me, other;
        me.grab = c.grabs;
        me.betIndex = 2;
        ASSERT_NE(enter(me, "test01s"), 0u);
        ASSERT_NE(enter(other, "test02s"), 0u);
        ASSERT_EQ(me.seat, 0);

        FailingStore failing(dir, "test01s", "payout");
        ASSERT_TRUE(failing.ok());
        std::optional<FailingStore> failingOwed;
        if (c.oweFails) {
            failingOwed.emplace(FailingStore::stakes(dir, "test01s"));
            ASSERT_TRUE(failingOwed->ok());
        }
        ServerLogCapture log;
        ASSERT_TRUE(runUntil([&] { return me.results == 1 && other.results == 1; }));
        ASSERT_EQ(grabRow(me, "test01s").at(2), c.grabs ? "1" : "0");
        const int64_t held = before01 - cents("test01s"); // the bettor's reserve stays open
        EXPECT_EQ(held, c.grabs ? 0 : 5 * 300);
        EXPECT_EQ(grabRow(me, "test01s").at(4), "0.00") << "a win that was not stored shown";
        EXPECT_EQ(me.myResultWin, 0);
        EXPECT_TRUE(toldWith(me, 60));
        // The settlement gives back what is paid now: the bet, or nothing to the banker.
        EXPECT_EQ(itemOf(itemOf(fieldOf(*me.last(22), 0), ';', 0), '#', 1), c.grabs ? "0.00" : "3.00");
        EXPECT_TRUE(log.contains("cannot pay"));
        EXPECT_TRUE(log.contains(!c.grabs ? "the stake stays open"
                : c.oweFails              ? "the losers' stakes come back"
                                          : "stays owed"));
        // The other player's result is stored as shown, unless its loss comes back at the next start.
        const int64_t otherNet = frameCents(grabRow(me, "test02s").at(4));
        EXPECT_EQ(told(other.frames), c.oweFails);
        EXPECT_EQ(otherNet == 0, c.oweFails);
        const int64_t otherStored = cents("test02s") - before02;
        if (!c.oweFails) {
            EXPECT_EQ(otherStored, otherNet);
        }
        // Open: the bettor's reserve, the banker's win owed, or the loser's stake.
        const int64_t open = accounts->openStakeCents();
        if (!c.grabs) {
            EXPECT_EQ(open, held);
        } else if (c.oweFails) {
            EXPECT_EQ(open, -otherStored);
        } else {
            EXPECT_GT(open, -otherStored) << "the banker's win from the robots as well";
        }
        EXPECT_EQ(accounts->totalCents(), total);

        // The table goes on: the next round is dealt and settled.
        failing.heal();
        failingOwed.reset();
        ASSERT_TRUE(runUntil([&] { return me.results == 2; }));
        const int64_t net01 = frameCents(grabRow(me, "test01s").at(4));
        const int64_t net02 = frameCents(grabRow(me, "test02s").at(4));
        const Restarted after = restartWith({"test01s", "test02s"});
        EXPECT_EQ(after.total, total);
        EXPECT_EQ(after.open, 0);
        const int64_t owed = c.grabs && !c.oweFails ? open : 0;
        EXPECT_EQ(after.balances,
            (std::vector<int64_t>{before01 + owed + net01, before02 + (c.oweFails ? 0 : otherStored) + net02}));
    }
}

} // namespace
