// The hundred-player niuniu room on the module harness: the round's frames
// in order, settlements of dealt hands with their multiples, the stake that
// stays reserved while a round runs, and the can-bet amount of the banker.
#include <gtest/gtest.h>

#include "BankerRoomFixture.h"
#include "server/Niuniu2Module.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kNiuniu2 = 12;

// Banker niu six; tian niu eight, di no niu, xuan niuniu, huang niu six
// with a higher top card (the king of spades).
const Niuniu2Module::Hands kAreasMostlyWin = {{
    {1, 2, 7, 15, 17},
    {3, 20, 36, 4, 30},
    {27, 40, 28, 43, 45},
    {10, 11, 12, 13, 23},
    {52, 5, 18, 16, 29},
}};

// Banker niuniu with the king of clubs; huang's niuniu tops at the king of
// diamonds and loses too.
const Niuniu2Module::Hands kBankerTakesAll = {{
    {10, 11, 12, 13, 23},
    {3, 20, 36, 4, 30},
    {27, 40, 28, 43, 45},
    {1, 2, 7, 15, 17},
    {37, 38, 26, 24, 25},
}};

class Niuniu2ModuleTest : public BankerRoomFixture {
protected:
    void start(const BankerGameConfig& config = quietBankerConfig())
    {
        auto owned = std::make_unique<Niuniu2Module>(config);
        nn2 = owned.get();
        open(kNiuniu2, 1201, std::move(owned));
    }

    Niuniu2Module* nn2 = nullptr;
};

} // namespace

TEST_F(Niuniu2ModuleTest, ARoundSendsItsFramesInOrder)
{
    start();
    SessionId s = enter("test01s");
    std::vector<Sent> got = harness->take(s);
    ASSERT_EQ(commands(got), (std::vector<int>{1, 5, 29}));
    // The stake a player may still lay is half the gold.
    EXPECT_EQ(got[0].fields, (Fields{"10001", "test01s", "", "100000.00", "0.00", "50000.00"}));
    const Fields& st = got[1].fields;
    ASSERT_EQ(st.size(), 9u);
    EXPECT_EQ(st[1], "12");
    EXPECT_EQ(st[5], "-9#1000000.00#0#0.00");
    EXPECT_EQ(st[6], "500000.00"); // the house's purse covers twice every stake
    EXPECT_EQ(st[7], "0.00,0.00,0.00,0.00");
    EXPECT_EQ(st[8], "");

    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    harness->receive(s, 14, {module->roundId(), "0", "100"});
    harness->advance(500);
    nn2->stackHands(kAreasMostlyWin);
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    ASSERT_TRUE(runToState(BJL_STATE_FREE));
    got = harness->take(s);
    ASSERT_EQ(commands(got), (std::vector<int>{15, 14, 16, 17, 20, 12, 92}));
    EXPECT_EQ(got[1].fields, (Fields{"1", "0", "100"}));
    EXPECT_EQ(got[2].fields[0], "499900.00");
    EXPECT_EQ(got[2].fields[2], "0,0,0,0,1,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0");
    const Fields& res = got[4].fields;
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[0], "10");
    EXPECT_EQ(res[1], "b"); // tian, xuan and huang won
    const Fields record = split(res[2], ';');
    ASSERT_EQ(record.size(), 11u);
    // Hand 0 the banker's (beat one area of four), then tian, di, xuan, huang:
    // five cards, the niu type, the multiple, the win flag.
    EXPECT_EQ(record[0], "1,2,7,15,17,6,1,0");
    EXPECT_EQ(record[1], "3,20,36,4,30,8,2,1");
    EXPECT_EQ(record[2], "27,40,28,43,45,0,1,0");
    EXPECT_EQ(record[3], "10,11,12,13,23,10,2,1");
    EXPECT_EQ(record[4], "52,5,18,16,29,6,1,1");
    EXPECT_EQ(record[5], "-200.00");
    EXPECT_EQ(record[7], "200.00");
    EXPECT_EQ(record[9], "100200.00");
    EXPECT_EQ(record[10], "200.00");
    EXPECT_EQ(got[6].fields, Fields{"b"});
    EXPECT_EQ(nn2->history(), "b");
}

TEST_F(Niuniu2ModuleTest, SettlementPaysTheWinningHandsMultiple)
{
    struct Case {
        const char* what;
        const Niuniu2Module::Hands& hands;
        const char* digit;
        int64_t net; // over 100 on each area
    };
    const Case cases[] = {
        {"three areas win: 2x, 2x and 1x; di loses once to niu six", kAreasMostlyWin, "b", 200 - 100 + 200 + 100},
        {"the banker's niuniu takes every area twice", kBankerTakesAll, "0", -800},
    };
    start();
    SessionId s = enter("test01s");
    for (const Case& c : cases) {
        ASSERT_TRUE(runToNext(BJL_STATE_BETTING));
        const int64_t before = cents("test01s");
        for (int area = 0; area < 4; ++area)
            ASSERT_EQ(bet(s, area, "100"), (Fields{"1", std::to_string(area), "100"})) << c.what;
        // Each stake keeps twice its value aside while the round runs ...
        EXPECT_EQ(cents("test01s"), before - 80000) << c.what;
        // ... and a client coming back sees the gold with the stakes in it.
        SessionId again = enter("test01s");
        std::vector<Sent> got = harness->take(again);
        EXPECT_EQ(got[0].fields[3], formatCents(before)) << c.what;
        EXPECT_EQ(got[0].fields[5], formatCents((before - 80000) / 2)) << c.what;
        EXPECT_EQ(got[1].fields[0], "1") << c.what;
        EXPECT_EQ(got[1].fields[7], "100.00,100.00,100.00,100.00") << c.what;
        harness->disconnect(again);

        nn2->stackHands(c.hands);
        ASSERT_TRUE(runToState(BJL_STATE_RESULT));
        std::optional<Sent> res = last(harness->take(s), 20);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->fields[1], c.digit) << c.what;
        const Fields record = split(res->fields[2], ';');
        EXPECT_EQ(record[7], formatCents(c.net * 100)) << c.what;
        EXPECT_EQ(record[5], formatCents(-c.net * 100)) << c.what;
        EXPECT_EQ(cents("test01s"), before + c.net * 100) << c.what;
        EXPECT_EQ(record[9], formatCents(cents("test01s"))) << c.what;
    }
    EXPECT_EQ(nn2->history(), "b0");
}

TEST_F(Niuniu2ModuleTest, TheStakeAndTheBankersPurseLimitBets)
{
    BankerGameConfig config = quietBankerConfig();
    config.systemBankerGold = 1000;
    start(config);
    SessionId a = enter("test01s");
    SessionId b = enter("test02s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    // test02s holds 5000: five stakes of 500 reserve all of it.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(bet(b, i % 4, "100")[0], "1");
    EXPECT_EQ(cents("test02s"), 500000 - 100000);
    // The house holds 1000, so it takes 500 in stakes in all; 500 are laid.
    EXPECT_EQ(bet(a, 0, "1"), Fields{"55"});
    EXPECT_EQ(bet(b, 0, "1"), Fields{"55"});
    harness->take(a);
    harness->advance(600);
    std::optional<Sent> up = last(harness->take(a), 16);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->fields[0], "0.00");
    EXPECT_EQ(up->fields[2], "0,0,0,0,2,0;0,0,0,0,1,0;0,0,0,0,1,0;0,0,0,0,1,0");
}

TEST_F(Niuniu2ModuleTest, TooLittleGoldForTheStakeIsRefused)
{
    start();
    SessionId b = enter("test02s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(bet(b, 0, "500")[0], "1");
    EXPECT_EQ(cents("test02s"), 0);
    EXPECT_EQ(bet(b, 1, "1"), Fields{"52"});
    // The banker game lost nothing on the way: the stakes come back with the result.
    nn2->stackHands(kAreasMostlyWin); // tian wins twice
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    EXPECT_EQ(cents("test02s"), 500000 + 500000);
}

TEST_F(Niuniu2ModuleTest, APlayerBankerCoversTwiceTheStakesAndPaysTheFeeOnItsWin)
{
    BankerGameConfig config = quietBankerConfig();
    config.bankerLimit = 1000;
    config.feeRate = 0.05;
    start(config);
    SessionId a = enter("test01s");
    SessionId b = enter("test02s");
    EXPECT_EQ(request(b, 24), Fields{"1"});
    ASSERT_TRUE(runToNext(BJL_STATE_FREE));
    ASSERT_EQ(module->banker(), "test02s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    // test02s holds 5000: it covers 2500 of stakes.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(bet(a, 3, "500")[0], "1");
    EXPECT_EQ(bet(a, 3, "1"), Fields{"55"});
    EXPECT_EQ(bet(b, 0, "1"), Fields{"61"});
    const int64_t a0 = cents("test01s") + 500000; // the reserve comes back
    nn2->stackHands(kBankerTakesAll);             // huang loses twice to the banker's niuniu
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    EXPECT_EQ(cents("test01s"), a0 - 500000);
    EXPECT_EQ(cents("test02s"), 1000000 - 25000); // 5% of its 5000
    const Fields record = split(last(harness->take(b), 20)->fields[2], ';');
    EXPECT_EQ(record[5], "5000.00");
    EXPECT_EQ(record[6], "250.00");
    EXPECT_EQ(record[9], "9750.00");
}
