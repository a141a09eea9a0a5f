// A payout the account store cannot keep, in the rooms where many players
// share a round (the wheels, the banker games, the poker tables): the
// winner is told the round did not complete instead of a result, the other
// players' results stand, and after a restart the winner has the stake back
// while the losers' stakes stay with the house. Nothing shown is lost and
// the sum of all balances plus the house does not move.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BankerRoomFixture.h"
#include "FailingStore.h"
#include "PokerRoomFixture.h"
#include "ServerFixture.h"
#include "server/BaccaratModule.h"
#include "server/GameCatalog.h"
#include "server/ModuleHarness.h"
#include "server/WheelGameModule.h"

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

class UnstoredBankerPayoutTest : public BankerRoomFixture {};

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

} // namespace
