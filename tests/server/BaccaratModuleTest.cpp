// The baccarat room on the module harness: the round's frames in order, the
// answers to bets, the settlement of dealt rounds, the banker queue and its
// turn-over, players who join or leave mid-round, the robots and the lists.
#include <gtest/gtest.h>

#include "BankerRoomFixture.h"
#include "ServerFixture.h"
#include "server/BaccaratModule.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kBaccarat = 7;

int card(int rank, int suit = 0) { return 1 + 13 * suit + (rank - 1); }

class BaccaratModuleTest : public BankerRoomFixture {
protected:
    void start(const BankerGameConfig& config = quietBankerConfig())
    {
        auto owned = std::make_unique<BaccaratModule>(config);
        bjl = owned.get();
        open(kBaccarat, 701, std::move(owned));
    }

    BaccaratModule* bjl = nullptr;
};

} // namespace

TEST_F(BaccaratModuleTest, ARoundSendsItsFramesInOrder)
{
    start();
    SessionId s = enter("test01s");
    ASSERT_NE(s, 0u);
    std::vector<Sent> got = harness->take(s);
    ASSERT_EQ(commands(got), (std::vector<int>{1, 5, 29}));

    // The enter answer: name, id, -, gold, score, stake.
    EXPECT_EQ(got[0].fields, (Fields{"10001", "test01s", "", "100000.00", "0.00", "100000.00"}));
    // The full state of the free phase: no totals, chips or result.
    const Fields& st = got[1].fields;
    ASSERT_EQ(st.size(), 10u);
    EXPECT_EQ(st[0], "0");
    EXPECT_EQ(st[1], "12");
    EXPECT_EQ(st[2], "5");
    EXPECT_EQ(st[3], module->roundId());
    const Fields config = split(st[4], '#');
    ASSERT_EQ(config.size(), 14u);
    EXPECT_EQ(config[7], "1,5,10,50,100,500");
    EXPECT_EQ(config[8], "10000.00");  // banker minimum
    EXPECT_EQ(config[9], "10000.00");  // one player's stake in a round
    EXPECT_EQ(config[10], "50000.00"); // one area
    EXPECT_EQ(config[12], "3000");
    EXPECT_EQ(config[13], "3000");
    EXPECT_EQ(st[5], "-9#1000000.00#0#0.00");
    EXPECT_EQ(split(st[6], ',').size(), 7u);
    EXPECT_EQ(split(st[6], ',')[2], "50000.00");
    EXPECT_EQ(st[7], "0.00,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(got[2].fields, (Fields{"1", ""}));

    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    const std::string round = module->roundId();
    harness->receive(s, 14, {round, "0", "100"});
    harness->advance(500);
    ASSERT_TRUE(runToState(BJL_STATE_BETTING_2));
    bjl->stackCards({card(4), card(3), card(5), card(4, 1)}); // player natural nine against seven
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    ASSERT_TRUE(runToState(BJL_STATE_FREE));
    got = harness->take(s);
    ASSERT_EQ(commands(got), (std::vector<int>{15, 14, 16, 17, 20, 12, 92}));

    EXPECT_EQ(got[0].fields, Fields{"15"});
    EXPECT_EQ(got[1].fields, (Fields{"1", "0", "100"}));
    // The update: limits, totals, and the one chip of 100 (kind 4) on the player area.
    const Fields& up = got[2].fields;
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(split(up[0], ',')[0], "49900.00");
    EXPECT_EQ(split(up[1], ',')[0], "100.00");
    EXPECT_EQ(up[2], "0,0,0,0,1,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0");
    // The second betting phase carries no new chips.
    EXPECT_EQ(split(got[3].fields[2], ';')[0], "0,0,0,0,0,0");
    // The result: time, road entry, points, and the record.
    const Fields& res = got[4].fields;
    ASSERT_EQ(res.size(), 4u);
    EXPECT_EQ(res[0], "10");
    EXPECT_EQ(res[1], "a1");
    EXPECT_EQ(res[2], "97");
    EXPECT_EQ(
        split(res[3], ';'), (Fields{"4,5,0", "3,17,0", "-100.00", "0.00", "100.00", "0.00", "100100.00", "100.00"}));
    // The next round: a new id, and the road with the round just played.
    EXPECT_EQ(got[5].fields[0], "5");
    EXPECT_EQ(got[5].fields[1], module->roundId());
    EXPECT_NE(module->roundId(), round);
    EXPECT_EQ(got[5].fields[3], "-9#1000000.00#1#-100.00");
    EXPECT_EQ(got[6].fields, Fields{"a1"});
    EXPECT_EQ(cents("test01s"), 10010000);
}

TEST_F(BaccaratModuleTest, BetsAreCheckedBeforeTheyTouchAnything)
{
    ServerLogCapture log;
    start();
    SessionId s = enter("test01s");
    const int64_t before = cents("test01s");
    EXPECT_EQ(bet(s, 0, "100"), Fields{"60"}); // not in the betting phase

    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    struct Case {
        Fields request; // empty round id: the running one
        int code;
    };
    const Case cases[] = {
        {{"", "7", "100"}, BANKER_REPLY_OTHER_ERROR}, // no such area
        {{"", "-1", "100"}, BANKER_REPLY_OTHER_ERROR},
        {{"", "x", "100"}, BANKER_REPLY_OTHER_ERROR},
        {{"", "0", "abc"}, BANKER_REPLY_OTHER_ERROR},
        {{"", "0", "0"}, BANKER_REPLY_OTHER_ERROR},
        {{"", "0", "-100"}, BANKER_REPLY_OTHER_ERROR},
        {{"", "0", "3"}, BANKER_REPLY_OTHER_ERROR}, // not a chip of the room
        {{"", "0", "100.5"}, BANKER_REPLY_OTHER_ERROR},
        {{"", "0", "1e999"}, BANKER_REPLY_OTHER_ERROR},
        {{""}, BANKER_REPLY_OTHER_ERROR}, // fields missing
        {{"1", "0", "100"}, BANKER_REPLY_WRONG_ROUND},
    };
    for (const Case& c : cases) {
        Fields request = c.request;
        if (request[0].empty())
            request[0] = module->roundId();
        harness->take(s);
        harness->receive(s, 14, request);
        std::vector<Sent> got = harness->take(s);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].fields, Fields{std::to_string(c.code)}) << request.size();
    }
    EXPECT_TRUE(log.contains("malformed bet"));
    EXPECT_TRUE(log.contains("no chip of the room"));
    EXPECT_EQ(cents("test01s"), before);
    EXPECT_EQ(module->areaTotalCents(0), 0);

    // A bet in the client's float form ("1e+06" style) is read whole.
    EXPECT_EQ(bet(s, 1, "5e+02"), (Fields{"1", "1", "500"}));
    EXPECT_EQ(cents("test01s"), before - 50000);
    // A command the game does not know is logged and ignored.
    harness->receive(s, 77, {"x"});
    EXPECT_TRUE(log.contains("command 77"));

    // Too little money: test02s holds 5000.
    SessionId poor = enter("test02s");
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(bet(poor, 1, "500"), (Fields{"1", "1", "500"}));
    EXPECT_EQ(bet(poor, 1, "1"), Fields{"52"});
    EXPECT_EQ(cents("test02s"), 0);
}

TEST_F(BaccaratModuleTest, LimitsRefuseWithTheirCodes)
{
    struct Case {
        const char* what;
        void (*configure)(BankerGameConfig&);
        int secondArea;
        const char* secondAccount;
        int code;
    };
    const Case cases[] = {
        {"one player's stake", [](BankerGameConfig& c) { c.playerLimit = 150; }, 1, "test01s",
            BANKER_REPLY_OVER_PLAYER_LIMIT},
        {"one area", [](BankerGameConfig& c) { c.areaLimit = 150; }, 0, "test02s", BANKER_REPLY_OVER_AREA_LIMIT},
        // The house holds 1000: 100 on the tie costs 800 when it comes, the next 100 would cost 1600.
        {"the banker's purse", [](BankerGameConfig& c) { c.systemBankerGold = 1000; }, 2, "test01s",
            BANKER_REPLY_OVER_BANKER},
    };
    for (const Case& c : cases) {
        BankerGameConfig config = quietBankerConfig();
        c.configure(config);
        start(config);
        SessionId a = enter("test01s");
        SessionId b = enter("test02s");
        ASSERT_TRUE(runToState(BJL_STATE_BETTING));
        const int firstArea = c.code == BANKER_REPLY_OVER_BANKER ? 2 : 0;
        EXPECT_EQ(bet(a, firstArea, "100"), (Fields{"1", std::to_string(firstArea), "100"})) << c.what;
        const int64_t before = cents(c.secondAccount);
        EXPECT_EQ(
            bet(std::string(c.secondAccount) == "test01s" ? a : b, c.secondArea, "100"), Fields{std::to_string(c.code)})
            << c.what;
        EXPECT_EQ(cents(c.secondAccount), before) << c.what;
    }
}

TEST_F(BaccaratModuleTest, LimitsFollowTheStakesAndTheHousesPurse)
{
    // What an area can still take: its own limit less its stakes, or what the
    // house's 1000 can pay at the area's odds after the worst outcome that
    // pays it. Each stake moves the limits of other areas too.
    BankerGameConfig config = quietBankerConfig();
    config.systemBankerGold = 1000;
    config.areaLimit = 600;
    start(config);
    SessionId s = enter("test01s");
    const std::string empty = "600.00,600.00,125.00,500.00,500.00,90.90,90.90";
    std::optional<Sent> state = last(harness->take(s), BJL_CMD_GAME_STATE);
    ASSERT_TRUE(state && state->fields.size() > BankerField::GameState::LIMITS);
    EXPECT_EQ(state->fields[BankerField::GameState::LIMITS], empty);
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));

    struct Step {
        int area;
        const char* limits;
    };
    const Step steps[] = {
        // 100 on the tie: a tie costs 800, a player win earns the house 100.
        {2, "600.00,600.00,25.00,550.00,550.00,18.18,18.18"},
        // 100 on the player: the player's win is even again, the banker's earns 200.
        {0, "500.00,600.00,25.00,500.00,600.00,18.18,18.18"},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(bet(s, step.area, "100"), (Fields{"1", std::to_string(step.area), "100"}));
        harness->advance(500);
        std::optional<Sent> update = last(harness->take(s), BJL_CMD_BET_UPDATE);
        ASSERT_TRUE(update && !update->fields.empty()) << step.area;
        EXPECT_EQ(update->fields[0], step.limits) << step.area;
    }
    // A newcomer's full state shows the same limits.
    SessionId late = enter("test02s");
    state = last(harness->take(late), BJL_CMD_GAME_STATE);
    ASSERT_TRUE(state && state->fields.size() > BankerField::GameState::LIMITS);
    EXPECT_EQ(state->fields[BankerField::GameState::LIMITS], steps[1].limits);
    // The next round starts from an empty table again.
    ASSERT_TRUE(runToNext(BJL_STATE_FREE));
    std::optional<Sent> opened = last(harness->take(s), BJL_CMD_FREE);
    ASSERT_TRUE(opened && opened->fields.size() > 4);
    EXPECT_EQ(opened->fields[4], empty);
}

TEST_F(BaccaratModuleTest, SettlementMovesTheCoinsOfEveryArea)
{
    struct Case {
        const char* what;
        std::vector<int> cards;
        const char* entry;
        const char* points;
        const char* cardsField; // "player;banker"
        int64_t net;            // over 100 on each of the seven areas
    };
    const Case cases[] = {
        {"player natural", {card(4), card(3), card(5), card(4, 1)}, "a1", "97", "4,5,0;3,17,0", -200},
        {"banker natural", {card(2), card(8), card(3), card(13)}, "e2", "58", "2,3,0;8,13,0", -200},
        {"tie of naturals", {card(8), card(8, 1), card(13, 2), card(12, 3)}, "i3", "88", "8,39,0;21,51,0", 600},
        {"player pair, player draws, banker stands", {card(2), card(3, 1), card(2, 2), card(13, 1), card(8)}, "f0",
            "23", "2,28,8;16,26,0", 700},
        {"both pairs, banker draws", {card(3), card(2, 1), card(3, 2), card(2, 3), card(3, 1)}, "h0", "67",
            "3,29,0;15,41,16", 1900},
        {"both draw, player wins", {card(1), card(4, 1), card(2), card(2, 1), card(6), card(13)}, "a0", "96",
            "1,2,6;17,15,13", -500},
    };
    start();
    SessionId s = enter("test01s");
    for (const Case& c : cases) {
        ASSERT_TRUE(runToNext(BJL_STATE_BETTING));
        const int64_t before = cents("test01s");
        for (int area = 0; area < 7; ++area)
            ASSERT_EQ(bet(s, area, "100"), (Fields{"1", std::to_string(area), "100"})) << c.what;
        EXPECT_EQ(cents("test01s"), before - 70000) << c.what;
        bjl->stackCards(c.cards);
        ASSERT_TRUE(runToState(BJL_STATE_RESULT));
        std::optional<Sent> res = last(harness->take(s), 20);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->fields[1], c.entry) << c.what;
        EXPECT_EQ(res->fields[2], c.points) << c.what;
        const Fields record = split(res->fields[3], ';');
        ASSERT_EQ(record.size(), 8u);
        EXPECT_EQ(record[0] + ";" + record[1], c.cardsField) << c.what;
        EXPECT_EQ(record[2], formatCents(-c.net * 100)) << c.what; // the house banks
        EXPECT_EQ(record[4], formatCents(c.net * 100)) << c.what;
        EXPECT_EQ(cents("test01s"), before + c.net * 100) << c.what;
        EXPECT_EQ(record[6], formatCents(cents("test01s"))) << c.what;
    }
    EXPECT_EQ(bjl->road(), "a1e2i3f0h0a0");
    EXPECT_EQ(bjl->points(), "975888236796");
}

TEST_F(BaccaratModuleTest, TheFeeIsTakenFromAPositiveWinOnly)
{
    BankerGameConfig config = quietBankerConfig();
    config.feeRate = 0.05;
    start(config);
    SessionId s = enter("test01s");
    const int64_t start01 = cents("test01s");
    // A tie: 100 on the tie wins 800, the fee is 40.
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    ASSERT_EQ(bet(s, 2, "100")[0], "1");
    bjl->stackCards({card(8), card(8, 1), card(13, 2), card(12, 3)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    Fields record = split(last(harness->take(s), 20)->fields[3], ';');
    EXPECT_EQ(record[4], "800.00");
    EXPECT_EQ(record[5], "40.00");
    EXPECT_EQ(record[2], "-800.00"); // the house pays and pays no fee
    EXPECT_EQ(record[3], "0.00");
    EXPECT_EQ(cents("test01s"), start01 + 76000);
    // A loss pays no fee.
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    ASSERT_EQ(bet(s, 2, "100")[0], "1");
    bjl->stackCards({card(4), card(3), card(5), card(4, 1)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    record = split(last(harness->take(s), 20)->fields[3], ';');
    EXPECT_EQ(record[4], "-100.00");
    EXPECT_EQ(record[5], "0.00");
    EXPECT_EQ(record[2], "100.00");
    EXPECT_EQ(record[3], "0.00");   // nor does the house on its wins
    EXPECT_EQ(record[7], "660.00"); // the score: 760 - 100
    EXPECT_EQ(cents("test01s"), start01 + 66000);
}

TEST_F(BaccaratModuleTest, TheBankerQueueTurnsOver)
{
    ServerLogCapture log;
    BankerGameConfig config = quietBankerConfig();
    config.bankerRounds = 2;
    config.bankerLimit = 1000;
    config.bankerQueueMax = 1;
    config.applyIntervalMs = 1000;
    start(config);
    SessionId a = enter("test01s");
    SessionId b = enter("test02s");
    harness->take(a);
    harness->take(b);

    harness->receive(a, 24);
    std::vector<Sent> got = harness->take(a);
    ASSERT_EQ(commands(got), (std::vector<int>{24, 29}));
    EXPECT_EQ(got[0].fields, Fields{"1"});
    EXPECT_EQ(got[1].fields, (Fields{"1", "test01s,100000.00"}));
    EXPECT_EQ(last(harness->take(b), 29)->fields[1], "test01s,100000.00");
    EXPECT_EQ(request(a, 24), Fields{"62"}); // too soon
    harness->advance(1000);
    EXPECT_EQ(request(a, 24), Fields{"56"}); // already applying
    EXPECT_EQ(request(b, 24), Fields{"58"}); // the queue holds one

    // The next free phase: test01s banks.
    ASSERT_TRUE(runToNext(BJL_STATE_FREE));
    EXPECT_EQ(module->banker(), "test01s");
    got = harness->take(a);
    EXPECT_EQ(last(got, 12)->fields[3], "test01s#100000.00#0#0.00");
    ASSERT_TRUE(last(got, 254));
    EXPECT_EQ(last(got, 254)->fields[0], "您已成为庄家");
    EXPECT_EQ(last(got, 29)->fields[1], "");
    harness->advance(1000);
    EXPECT_EQ(request(b, 24), Fields{"1"});
    EXPECT_EQ(request(a, 24), Fields{"56"}); // the banker

    // Two rounds against test02s: a player win, then a banker win.
    const int64_t a0 = cents("test01s"), b0 = cents("test02s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    EXPECT_EQ(bet(a, 0, "100"), Fields{"61"});
    ASSERT_EQ(bet(b, 0, "500")[0], "1");
    bjl->stackCards({card(4), card(3), card(5), card(4, 1)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    EXPECT_EQ(cents("test01s"), a0 - 50000);
    EXPECT_EQ(cents("test02s"), b0 + 50000);
    // The banker's own record: its win in the round.
    Fields record = split(last(harness->take(a), 20)->fields[3], ';');
    EXPECT_EQ(record[2], "-500.00");
    EXPECT_EQ(record[4], "-500.00");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    ASSERT_EQ(bet(b, 0, "500")[0], "1");
    bjl->stackCards({card(2), card(8), card(3), card(13)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    EXPECT_EQ(cents("test01s"), a0);
    EXPECT_EQ(cents("test02s"), b0);
    EXPECT_EQ(module->bankerRoundsPlayed(), 2);

    // Two rounds played: test02s takes over from the queue.
    harness->take(a);
    ASSERT_TRUE(runToState(BJL_STATE_FREE));
    EXPECT_EQ(module->banker(), "test02s");
    got = harness->take(a);
    EXPECT_EQ(last(got, 254)->fields[0], "您已坐庄2局，轮换下庄");
    EXPECT_EQ(last(got, 12)->fields[3], "test02s#5000.00#0#0.00");

    // A banker who leaves hands over at the next free phase, to the house.
    harness->disconnect(b);
    ASSERT_TRUE(runToNext(BJL_STATE_FREE));
    EXPECT_EQ(module->banker(), "");
    EXPECT_EQ(last(harness->take(a), 12)->fields[3], "-9#1000000.00#0#0.00");
    EXPECT_TRUE(log.contains("steps down"));

    // Too little gold to bank.
    ASSERT_TRUE(harness->accounts().adjust("test01s", CoinKind::Card, -(cents("test01s") - 50000)));
    harness->advance(1000);
    EXPECT_EQ(request(a, 24), Fields{"57"});
}

TEST_F(BaccaratModuleTest, AnApplicantWhoLeavesLeavesTheQueue)
{
    BankerGameConfig config = quietBankerConfig();
    config.bankerLimit = 1000;
    start(config);
    SessionId a = enter("test01s");
    SessionId b = enter("test02s");
    harness->receive(b, 24);
    harness->take(a);
    harness->disconnect(b);
    EXPECT_TRUE(module->bankerQueue().empty());
    EXPECT_EQ(last(harness->take(a), 29)->fields, (Fields{"1", ""}));
    ASSERT_TRUE(runToNext(BJL_STATE_FREE));
    EXPECT_EQ(module->banker(), "");
}

TEST_F(BaccaratModuleTest, ABankerWhoCannotPayHasTheWinnersShareItsPurse)
{
    ServerLogCapture log;
    BankerGameConfig config = quietBankerConfig();
    config.bankerLimit = 1000;
    start(config);
    SessionId a = enter("test01s");
    SessionId b = enter("test02s");
    harness->receive(b, 24);
    ASSERT_TRUE(runToNext(BJL_STATE_FREE));
    ASSERT_EQ(module->banker(), "test02s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    const int64_t a0 = cents("test01s");
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(bet(a, 0, "500")[0], "1");
    // The banker's purse shrinks elsewhere while the round runs.
    ASSERT_TRUE(harness->accounts().adjust("test02s", CoinKind::Card, -400000));
    ASSERT_EQ(cents("test02s"), 100000);
    bjl->stackCards({card(4), card(3), card(5), card(4, 1)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    EXPECT_EQ(cents("test02s"), 0);
    EXPECT_EQ(cents("test01s"), a0 + 100000); // 2000 owed, 1000 there
    Fields record = split(last(harness->take(a), 20)->fields[3], ';');
    EXPECT_EQ(record[4], "1000.00");
    EXPECT_EQ(record[2], "-1000.00");
    EXPECT_TRUE(log.contains("the winners share it"));
    // A banker left with nothing steps down.
    ASSERT_TRUE(runToState(BJL_STATE_FREE));
    EXPECT_EQ(module->banker(), "");
    EXPECT_EQ(last(harness->take(b), 254)->fields[0], "您的金币已不足1000.00，自动下庄");
}

TEST_F(BaccaratModuleTest, AClientJoiningMidRoundGetsTheWholeTable)
{
    start();
    SessionId a = enter("test01s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    ASSERT_EQ(bet(a, 1, "100")[0], "1");
    ASSERT_EQ(bet(a, 1, "5")[0], "1");
    // test02s enters before the chips went out: test01s gets them first,
    // test02s finds them in its full state, and neither counts them twice.
    SessionId b = enter("test02s");
    std::vector<Sent> gotA = harness->take(a);
    ASSERT_EQ(commands(gotA), (std::vector<int>{16}));
    EXPECT_EQ(split(gotA[0].fields[2], ';')[1], "0,1,0,0,1,0");
    std::vector<Sent> gotB = harness->take(b);
    ASSERT_EQ(commands(gotB), (std::vector<int>{1, 5, 29}));
    const Fields& st = gotB[1].fields;
    ASSERT_EQ(st.size(), 12u);
    EXPECT_EQ(st[0], "0");
    EXPECT_EQ(st[1], "15");
    EXPECT_EQ(st[3], module->roundId());
    EXPECT_EQ(split(st[10], ',')[1], "105.00");
    EXPECT_EQ(split(st[11], ';')[1], "0,1,0,0,1,0");
    ASSERT_EQ(bet(b, 1, "10")[0], "1");
    harness->advance(600);
    gotA = harness->take(a);
    ASSERT_EQ(count(gotA, 16), 1);
    EXPECT_EQ(split(last(gotA, 16)->fields[2], ';')[1], "0,0,1,0,0,0");

    // Joining in the result phase brings the cards and the own record.
    bjl->stackCards({card(2), card(8), card(3), card(13)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    harness->disconnect(b);
    b = enter("test02s");
    gotB = harness->take(b);
    ASSERT_EQ(commands(gotB), (std::vector<int>{1, 5, 29}));
    const Fields& st2 = gotB[1].fields;
    ASSERT_EQ(st2.size(), 13u);
    EXPECT_EQ(st2[0], "1"); // back in a round it has a stake in
    EXPECT_EQ(st2[1], "20");
    EXPECT_EQ(st2[7], "0.00,10.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(st2[8], "58");
    EXPECT_EQ(st2[9], "e2");
    EXPECT_EQ(split(st2[11], ';')[1], "0,1,1,0,1,0");
    const Fields record = split(st2[12], ';');
    ASSERT_EQ(record.size(), 8u);
    EXPECT_EQ(record[0], "2,3,0");
    EXPECT_EQ(record[4], "10.00");
}

TEST_F(BaccaratModuleTest, AClientLeavingMidRoundKeepsItsStakeInPlay)
{
    start();
    SessionId a = enter("test01s");
    const int64_t a0 = cents("test01s");
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    ASSERT_EQ(bet(a, 0, "100")[0], "1");
    harness->disconnect(a);
    // Back in the same round: the stake is there.
    a = enter("test01s");
    std::optional<Sent> st = last(harness->take(a), 5);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->fields[0], "1");
    EXPECT_EQ(st->fields[7], "100.00,0.00,0.00,0.00,0.00,0.00,0.00");
    harness->disconnect(a);
    bjl->stackCards({card(4), card(3), card(5), card(4, 1)});
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    EXPECT_EQ(cents("test01s"), a0 + 10000);
    ASSERT_TRUE(runToState(BJL_STATE_FREE));
    // The next visit starts clean.
    a = enter("test01s");
    st = last(harness->take(a), 5);
    EXPECT_EQ(st->fields[0], "0");
    EXPECT_EQ(st->fields[7], "0.00,0.00,0.00,0.00,0.00,0.00,0.00");
}

TEST_F(BaccaratModuleTest, RobotsBetAndListsAreServed)
{
    ServerLogCapture log;
    BankerGameConfig config; // the defaults: robots and a made-up history
    config.robotCount = 40;
    config.historyLength = 40;
    config.seedRounds = 40;
    start(config);
    SessionId s = enter("test01s");
    std::vector<Sent> got = harness->take(s);
    const Fields& st = got[1].fields;
    EXPECT_EQ(st[8].size(), 80u);
    EXPECT_EQ(st[9].size(), 80u);

    harness->receive(s, 93);
    got = harness->take(s);
    ASSERT_EQ(commands(got), (std::vector<int>{93, 94}));
    EXPECT_EQ(got[0].fields[0], "1");
    EXPECT_EQ(split(got[0].fields[1], ';').size(), 30u);
    EXPECT_EQ(split(got[0].fields[1], ';')[0], "test01s,100000.00");
    EXPECT_EQ(split(got[1].fields[1], ';').size(), 11u);
    harness->receive(s, 93);
    EXPECT_EQ(harness->take(s)[0].fields, (Fields{"0", "63"}));

    // Robots' chips reach the table during betting.
    ASSERT_TRUE(runToState(BJL_STATE_RESULT));
    got = harness->take(s);
    int chips = 0;
    for (const Sent& f : got) {
        if (f.command != 16 && f.command != 17)
            continue;
        for (const std::string& area : split(f.fields[2], ';'))
            for (const std::string& n : split(area, ','))
                chips += atoi(n.c_str());
    }
    EXPECT_GT(chips, 0);
    ASSERT_TRUE(last(got, 20));
    // The fullest full state there is still fits one frame.
    SessionId again = enter("test01s");
    std::optional<Sent> full = last(harness->take(again), 5);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->fields.size(), 13u);
    EXPECT_FALSE(log.contains("cannot be encoded"));
    // The road keeps its length as rounds go by.
    ASSERT_TRUE(runToState(BJL_STATE_FREE));
    EXPECT_EQ(last(harness->take(s), 92)->fields[0].size(), 80u);
}
