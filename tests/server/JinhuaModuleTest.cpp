// The zha jin hua room on the module harness: whole hands with robots and
// their frames in order, each action (look, follow, add, compare, give up),
// refused requests, the turn clock, players who leave and come back, a
// newcomer during a hand, the showdown and the coins.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "FiveSeatTestPlayers.h"
#include "SeatedModuleFixture.h"
#include "ServerFixture.h"
#include "server/GameCatalog.h"
#include "server/JinhuaModule.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;
using namespace qelserver::fiveseat;
using namespace qelserver::jinhua;
using namespace qelservertest;

namespace {

constexpr int kJinhua = 4;

int card(int rank, int suit) { return 1 + 13 * suit + (rank - 1); }

std::vector<int> dealOf(const std::vector<Hand>& hands)
{
    std::vector<int> cards;
    for (const Hand& h : hands)
        cards.insert(cards.end(), h.begin(), h.end());
    return cards;
}

// Seat 0 holds three aces; the others hold high cards.
std::vector<int> acesForSeat0()
{
    return dealOf({{card(1, 0), card(1, 1), card(1, 2)}, {card(2, 0), card(4, 1), card(7, 2)},
        {card(3, 0), card(5, 1), card(9, 2)}, {card(6, 0), card(8, 1), card(11, 2)},
        {card(2, 1), card(6, 2), card(10, 3)}});
}

JinhuaConfig fastConfig()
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
    return c;
}

int64_t cardCents(AccountStore& store, const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(store.get(account, &info));
    return info.cardCents;
}

class JinhuaModuleTest : public SeatedModuleTest<JinhuaTestPlayer, JinhuaModule> {
protected:
    // A hand of zha jin hua may run for two minutes of the clock.
    JinhuaModuleTest() : SeatedModuleTest(120000) {}

    void start(const JinhuaConfig& config, unsigned seed = 1)
    {
        const RoomInfo* room = findRoom(kJinhua, 401);
        ASSERT_TRUE(room);
        startModule(*room, std::make_unique<JinhuaModule>(config), seed);
    }

    JinhuaTable* table() { return module->jinhuaTable(0); }
};

} // namespace

TEST_F(JinhuaModuleTest, AHandWhoseRobotsGiveUpGoesToThePlayerInTheFramesOrder)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::GiveUp;
    config.firstBanker = 0;
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    JinhuaTestPlayer me;
    me.play = JinhuaTestPlayer::Play::Nothing;
    me.answerReady = false;
    ASSERT_NE(enter(me, "test01s"), 0u);

    // The enter answer, then the table that waits for the hand.
    ASSERT_GE(me.frames.size(), 4u);
    EXPECT_EQ(me.frames[0].fields,
        (Fields{"10001", "test01s", "", formatCents(before), findRoom(kJinhua, 401)->name, "0.05", "1.00", "200.00",
            "10.00"}));
    EXPECT_EQ(me.seat, 0);
    EXPECT_EQ(fieldOf(me.frames[2], 4), "0");
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    EXPECT_EQ(me.commands(), (std::vector<int>{1, 9, 10, 11, 9, 10, 11, 12, 17, 18, 17, 18, 17, 18, 17, 18, 22, 60}));
    const Frame& starting = me.frames[5];
    EXPECT_EQ(fieldOf(starting, 3), formatCents(before)); // the gold before the ante
    EXPECT_EQ(fieldOf(starting, 4), "1");
    EXPECT_EQ(fieldOf(starting, 5), "0");
    ASSERT_EQ(splitText(fieldOf(starting, 9), ';').size(), 5u);
    EXPECT_EQ(itemOf(itemOf(fieldOf(starting, 9), ';', 0), '#', 1), "test01s");
    EXPECT_EQ(fieldOf(me.frames[6], 0), "5");
    EXPECT_EQ(me.frames[7].fields,
        (Fields{"0", "1.00", "10.00", "5.00",
            "0#1#" + formatCents(before - 100)
                + "#1.00;1#1#999.00#1.00;2#1#999.00#1.00;"
                  "3#1#999.00#1.00;4#1#999.00#1.00"}));
    // The turn goes downwards from the banker; no seat may compare before it has bet.
    const Frame& firstTurn = me.frames[8];
    EXPECT_EQ(firstTurn.fields, (Fields{"2", "4", "1.00", "10.00", "999.00", "0", "0", "1"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fieldOf(me.frames[8 + 2 * i], 1), std::to_string(4 - i));
        const Frame& action = me.frames[9 + 2 * i];
        EXPECT_EQ(fieldOf(action, 0), "0");
        EXPECT_EQ(fieldOf(action, 1), std::to_string(4 - i));
        EXPECT_EQ(fieldOf(action, 2), "0.00");
        EXPECT_EQ(fieldOf(action, 8), "5.00");
    }
    // The pot of 5 less the rake of 5% on the gain of 4.
    const Frame& reveal = me.frames[16];
    EXPECT_EQ(itemOf(fieldOf(reveal, 0), ';', 0).substr(0, 7), "0#4.80#");
    EXPECT_EQ(itemOf(fieldOf(reveal, 0), ';', 1).substr(0, 7), "1#0.00#");
    EXPECT_EQ(splitText(itemOf(itemOf(fieldOf(reveal, 0), ';', 0), '#', 2), ',').size(), 4u);
    EXPECT_EQ(fieldOf(me.frames[17], 0).substr(0, 15), "0#10001#1#3.80;");
    EXPECT_TRUE(me.myResultFlag);
    EXPECT_EQ(me.myResultWin, 380);
    EXPECT_EQ(cardCents(store(), "test01s"), before + 380);
    EXPECT_EQ(me.gold, before + 380);
}

TEST_F(JinhuaModuleTest, LookFollowAddCompareAndGiveUp)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 1;
    config.maxCircles = 5;
    config.presetDeals = {acesForSeat0()};
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    JinhuaTestPlayer me;
    me.play = JinhuaTestPlayer::Play::Nothing;
    me.answerReady = false;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    EXPECT_EQ(me.turnSeat, 0);

    // Looking shows the own cards and keeps the turn; the stake doubles for the seat.
    request(s, JH_CMD_LOOK);
    ASSERT_NE(me.last(JH_CMD_OWN_CARDS), nullptr);
    EXPECT_EQ(me.last(JH_CMD_OWN_CARDS)->fields, (Fields{"1#1,14,27"}));
    EXPECT_EQ(me.last(JH_CMD_LOOKED)->fields, (Fields{"0", "1.00", "10.00", "1", "0"}));
    EXPECT_EQ(table()->turnSeat(), 0);
    request(s, JH_CMD_BET, {"2.00"});
    const Frame* follow = me.last(JH_CMD_ACTION);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(
        follow->fields, (Fields{"1", "0", "2.00", "2.00", formatCents(before - 300), "3.00", "1.00", "10.00", "7.00"}));

    // The next circle: compare is allowed now; add two steps (looked: twice 1 + 2).
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_BET), 5), "1");
    EXPECT_EQ(table()->potCents(), 1100);
    request(s, JH_CMD_BET, {"6.00"});
    const Frame* add = me.last(JH_CMD_ACTION);
    EXPECT_EQ(
        add->fields, (Fields{"2", "0", "6.00", "6.00", formatCents(before - 900), "9.00", "3.00", "10.00", "17.00"}));

    // Compare with seat 4 costs twice the looked stake; three aces win.
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    EXPECT_EQ(table()->potCents(), 2900);
    request(s, JH_CMD_COMPARE, {"4"});
    const Frame* compare = me.last(JH_CMD_COMPARE_RESULT);
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->fields,
        (Fields{"0", "4", "1", "12.00", "12.00", formatCents(before - 2100), "21.00", "3.00", "10.00", "41.00"}));
    EXPECT_EQ(table()->seatState(4), JH_STATE_OUT);
    EXPECT_EQ(table()->phase(), JinhuaTable::Phase::Comparing);

    // The hand goes on without seat 4; giving up ends the player's part.
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    EXPECT_NE(fieldOf(*me.last(JH_CMD_BET), 1), "4");
    request(s, JH_CMD_BET, {"-1.00"});
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_ACTION), 0), "0");
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_ACTION), 2), "0.00");
    EXPECT_EQ(table()->seatState(0), JH_STATE_OUT);

    // The robots follow until the circles run out; the best of them takes the pot.
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    EXPECT_EQ(me.myResultWin, -2100);
    EXPECT_FALSE(me.myResultFlag);
    EXPECT_EQ(cardCents(store(), "test01s"), before - 2100);
    EXPECT_EQ(me.gold, before - 2100);
    // Seat 3 (J high) beats seats 1 (7 high) and 2 (9 high) at the showdown.
    const std::string reveal = fieldOf(*me.last(JH_CMD_REVEAL), 0);
    EXPECT_GT(frameCents(itemOf(itemOf(reveal, ';', 3), '#', 1)), 0);
    EXPECT_EQ(itemOf(itemOf(reveal, ';', 1), '#', 1), "0.00");
    EXPECT_EQ(itemOf(itemOf(reveal, ';', 0), '#', 2), "1,14,27,5");
}

TEST_F(JinhuaModuleTest, RequestsOutOfTurnOrOffTheRulesAreRefused)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 1;
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    JinhuaTestPlayer me;
    me.play = JinhuaTestPlayer::Play::Nothing;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));

    ServerLogCapture log;
    struct Bad {
        int command;
        Fields fields;
        bool resendsTurn;
    };
    const std::vector<Bad> bad = {
        {JH_CMD_BET, {"abc"}, true},
        {JH_CMD_BET, {}, true},
        {JH_CMD_BET, {"1.50"}, true},
        {JH_CMD_BET, {"0.50"}, true},
        {JH_CMD_BET, {"11.00"}, true},
        {JH_CMD_BET, {"-2.00"}, true},
        {JH_CMD_BET, {"1e400"}, true},
        {JH_CMD_COMPARE, {"3"}, true},
        {JH_CMD_COMPARE, {"0"}, true},
        {JH_CMD_COMPARE, {"7"}, true},
        {JH_CMD_COMPARE, {"x"}, true},
        {JH_CMD_COMPARE, {"-1"}, true},
        {99, {"1"}, false},
    };
    for (const Bad& b : bad) {
        const std::size_t mark = me.frames.size();
        request(s, b.command, b.fields);
        std::vector<int> answer;
        for (std::size_t i = mark; i < me.frames.size(); ++i)
            answer.push_back(me.frames[i].command);
        EXPECT_EQ(answer, b.resendsTurn ? std::vector<int>{JH_CMD_BET} : std::vector<int>{})
            << b.command << " " << (b.fields.empty() ? "" : b.fields[0]);
        EXPECT_EQ(table()->turnSeat(), 0);
    }
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_TRUE(log.contains("ignored"));
    EXPECT_EQ(table()->potCents(), 500);

    // A valid follow, then nothing counts out of turn: not a bet, not a look.
    request(s, JH_CMD_BET, {"1.00"});
    ASSERT_EQ(table()->turnSeat(), -1);
    const std::size_t mark = me.frames.size();
    request(s, JH_CMD_BET, {"1.00"});
    request(s, JH_CMD_LOOK);
    request(s, JH_CMD_COMPARE, {"4"});
    EXPECT_EQ(me.frames.size(), mark);
    EXPECT_EQ(cardCents(store(), "test01s"), before - 200);

    // Looking twice on one turn: the second is ignored.
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    request(s, JH_CMD_LOOK);
    EXPECT_EQ(me.count(JH_CMD_LOOKED), 1);
    request(s, JH_CMD_LOOK);
    EXPECT_EQ(me.count(JH_CMD_LOOKED), 1);
    EXPECT_EQ(me.count(JH_CMD_OWN_CARDS), 1);
}

TEST_F(JinhuaModuleTest, ABetThePlayerCannotPayIsRefusedWithAMessage)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 1;
    start(config);
    JinhuaTestPlayer me;
    me.play = JinhuaTestPlayer::Play::Nothing;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    // The balance was spent elsewhere down to 50 cents.
    ASSERT_TRUE(store().adjust("test01s", CoinKind::Card, -(cardCents(store(), "test01s") - 50)));
    const std::size_t mark = me.frames.size();
    request(s, JH_CMD_BET, {"1.00"});
    ASSERT_EQ(me.frames.size(), mark + 2);
    EXPECT_EQ(me.frames[mark].command, CMD_MESSAGE);
    EXPECT_EQ(me.frames[mark + 1].command, JH_CMD_BET);
    EXPECT_EQ(cardCents(store(), "test01s"), 50);
    EXPECT_EQ(table()->turnSeat(), 0);
    request(s, JH_CMD_BET, {"-1.00"});
    EXPECT_EQ(table()->seatState(0), JH_STATE_OUT);
    EXPECT_EQ(cardCents(store(), "test01s"), 50);
}

TEST_F(JinhuaModuleTest, WhenTheClockRunsOutThePlayerGivesUp)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 1;
    start(config);
    JinhuaTestPlayer me;
    me.play = JinhuaTestPlayer::Play::Nothing;
    enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    const int64_t turnAt = harness->nowMs();
    ASSERT_TRUE(runUntil([&] { return table()->seatState(0) == JH_STATE_OUT; }));
    // The clock shows 2 s; the server waits the grace of 0.1 s longer.
    EXPECT_GE(harness->nowMs() - turnAt, 2090);
    EXPECT_LE(harness->nowMs() - turnAt, 2120);
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_ACTION), 0), "0");
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_ACTION), 1), "0");
}

TEST_F(JinhuaModuleTest, APlayerWhoLeavesDuringAHandKeepsTheSeatAndComesBackToIt)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 2;
    config.seats.startDelayMs = 500;
    config.seats.absentMs = 1000;
    config.presetDeals = {acesForSeat0()};
    start(config);
    JinhuaTestPlayer me, other;
    me.play = JinhuaTestPlayer::Play::Nothing;
    SessionId mine = enter(me, "test01s");
    enter(other, "test02s");
    ASSERT_EQ(module->tableCount(), 1u);
    EXPECT_EQ(other.seat, 4);

    // Seat 1 plays first (after the banker, seat 2), then the player at seat 0.
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    request(mine, JH_CMD_LOOK);
    disconnect(mine);
    ASSERT_NE(other.last(JH_CMD_OFFLINE), nullptr);
    EXPECT_EQ(other.last(JH_CMD_OFFLINE)->fields, (Fields{"0"}));
    EXPECT_TRUE(table()->running());
    EXPECT_EQ(table()->seatState(0), JH_STATE_PLAYING);

    // Back before the absent turn runs out: the hand as it stands, the own
    // looked cards, and the whole turn again.
    JinhuaTestPlayer back;
    back.play = JinhuaTestPlayer::Play::Nothing;
    SessionId again = enter(back, "test01s");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(back.commands(), (std::vector<int>{1, 9, 10, 11, 17, 17}));
    EXPECT_TRUE(back.restored);
    EXPECT_EQ(back.seat, 0);
    const std::string own = itemOf(fieldOf(*back.last(JH_CMD_TABLE_INFO), 9), ';', 0);
    EXPECT_EQ(itemOf(own, '#', 3), "1");
    EXPECT_EQ(itemOf(own, '#', 4), "1,14,27,5");
    EXPECT_EQ(itemOf(own, '#', 7), "1");
    EXPECT_EQ(itemOf(itemOf(fieldOf(*back.last(JH_CMD_TABLE_INFO), 9), ';', 1), '#', 4), "0,0,0,-1");
    EXPECT_TRUE(back.myTurn);
    EXPECT_EQ(other.last(JH_CMD_ONLINE)->fields, (Fields{"0"}));
    request(again, JH_CMD_BET, {"2.00"});
    EXPECT_EQ(fieldOf(*back.last(JH_CMD_ACTION), 1), "0");

    // Gone again: the absent turn gives up, and the seat is a robot's after the hand.
    disconnect(again);
    ASSERT_TRUE(runUntil([&] { return table()->seatState(0) == JH_STATE_OUT; }));
    other.play = JinhuaTestPlayer::Play::GiveUp;
    other.answerReady = false;
    ASSERT_TRUE(runUntil([&] { return other.results == 1; }));
    EXPECT_EQ(table()->seatOfAccount("test01s"), -1);
    EXPECT_EQ(table()->onlineHumans(), 1);
}

TEST_F(JinhuaModuleTest, ANewcomerDuringAHandTakesARobotsSeatOutOfTheHand)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 1;
    config.maxCircles = 3;
    start(config);
    JinhuaTestPlayer me, newcomer;
    me.play = JinhuaTestPlayer::Play::Nothing;
    me.answerReady = false;
    SessionId mine = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    const int64_t newcomerBefore = cardCents(store(), "test02s");
    enter(newcomer, "test02s");

    // The robot at seat 1 gives up its cards; the newcomer sees the hand with its own seat out.
    EXPECT_EQ(module->tableCount(), 1u);
    EXPECT_EQ(newcomer.seat, 1);
    EXPECT_EQ(newcomer.commands(), (std::vector<int>{1, 9, 10, 11, 17}));
    EXPECT_TRUE(newcomer.restored);
    EXPECT_EQ(newcomer.ownState, JH_STATE_OUT);
    EXPECT_EQ(itemOf(itemOf(fieldOf(*newcomer.last(JH_CMD_TABLE_INFO), 9), ';', 1), '#', 1), "test02s");
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_ACTION), 0), "0");
    EXPECT_EQ(fieldOf(*me.last(JH_CMD_ACTION), 1), "1");
    EXPECT_EQ(table()->turnSeat(), 0);

    request(mine, JH_CMD_BET, {"-1.00"});
    ASSERT_TRUE(runUntil([&] { return me.results == 1 && newcomer.results == 1; }));
    // What the robot lost is not the newcomer's.
    EXPECT_EQ(newcomer.myResultWin, 0);
    EXPECT_EQ(cardCents(store(), "test02s"), newcomerBefore);
    EXPECT_EQ(newcomer.gold, newcomerBefore);

    // The newcomer has continued; the next hand waits for the first player's continue.
    EXPECT_FALSE(table()->running());
    harness->advance(1000);
    pump();
    EXPECT_FALSE(table()->running());
    request(mine, CMD_READY);
    ASSERT_TRUE(runUntil([&] { return table()->running(); }));
    EXPECT_EQ(fieldOf(*newcomer.last(JH_CMD_TABLE_INFO), 4), "1");
    EXPECT_EQ(newcomer.ownState, JH_STATE_PLAYING);
}

TEST_F(JinhuaModuleTest, AtTheUpperLimitEqualBestHandsShareThePot)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::Follow;
    config.firstBanker = 1;
    config.upperLimitBets = 10;
    config.presetDeals = {dealOf({{card(4, 0), card(5, 1), card(6, 2)}, {card(2, 0), card(7, 1), card(9, 2)},
        {card(3, 0), card(8, 1), card(11, 2)}, {card(4, 1), card(5, 2), card(6, 3)},
        {card(2, 1), card(10, 2), card(13, 3)}})};
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    JinhuaTestPlayer me;
    me.answerReady = false;
    enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    // One circle of follows brings the pot to 10: every hand is opened.
    EXPECT_EQ(me.count(JH_CMD_ACTION), 5);
    const std::string reveal = fieldOf(*me.last(JH_CMD_REVEAL), 0);
    // 10 shared by two: 5 each, less 5% of the gain of 3.
    EXPECT_EQ(itemOf(itemOf(reveal, ';', 0), '#', 1), "4.85");
    EXPECT_EQ(itemOf(itemOf(reveal, ';', 3), '#', 1), "4.85");
    EXPECT_EQ(itemOf(itemOf(reveal, ';', 2), '#', 1), "0.00");
    EXPECT_EQ(itemOf(itemOf(reveal, ';', 0), '#', 2), "4,18,32,2");
    EXPECT_EQ(me.myResultWin, 285);
    EXPECT_EQ(cardCents(store(), "test01s"), before + 285);
    EXPECT_EQ(me.gold, before + 285);
}

TEST_F(JinhuaModuleTest, TheWinnerDealsTheNextHandAfterEveryoneContinues)
{
    JinhuaConfig config = fastConfig();
    config.robots = JinhuaConfig::Robots::GiveUp;
    config.firstBanker = 3;
    start(config);
    JinhuaTestPlayer me;
    me.play = JinhuaTestPlayer::Play::Follow;
    enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.results == 2; }));
    // The continue brings back the waiting table, then the next hand dealt by seat 0.
    std::vector<Frame> tables;
    int results = 0;
    for (const Frame& f : me.frames) {
        if (f.command == JH_CMD_TABLE_INFO)
            tables.push_back(f);
        if (f.command == JH_CMD_RESULT && ++results == 2)
            break;
    }
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(fieldOf(tables[1], 5), "3");
    EXPECT_EQ(fieldOf(tables[2], 4), "0");
    EXPECT_EQ(fieldOf(tables[3], 5), "0");
    EXPECT_EQ(me.gold, cardCents(store(), "test01s"));
}

TEST_F(JinhuaModuleTest, EnteringNeedsTheRoomsMinimum)
{
    start(fastConfig());
    std::string why;
    ASSERT_TRUE(store().adjust("test02s", CoinKind::Card, -(cardCents(store(), "test02s") - 4999)));
    EXPECT_EQ(harness->enter("test02s", &why), 0u);
    EXPECT_NE(why.find("金币不足"), std::string::npos);
    EXPECT_EQ(harness->enter("nobody", &why), 0u);
    EXPECT_EQ(module->tableCount(), 0u);
}

TEST_F(JinhuaModuleTest, ManyHandsWithThinkingRobotsEndAndKeepTheMoneyWhole)
{
    // What the robots did over all hands: looks, adds, compares, give-ups.
    int looks = 0, adds = 0, compares = 0, giveUps = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start(fastConfig(), seed);
        JinhuaTestPlayer me;
        me.look = seed % 2 == 1;
        SessionId s = enter(me, "test01s");
        for (int hand = 1; hand <= 15; ++hand) {
            ASSERT_TRUE(runUntil([&] { return me.results == hand; })) << "hand " << hand;
            EXPECT_EQ(me.gold, cardCents(store(), "test01s"));
            // What the pot held last is paid out, less at most the rake.
            int64_t pot = 0, paid = 0;
            for (const Frame& f : me.frames) {
                const bool robot = fieldOf(f, f.command == JH_CMD_ACTION ? 1 : 0) != std::to_string(me.seat);
                if (f.command == JH_CMD_ANTE) {
                    pot = frameCents(fieldOf(f, 3));
                } else if (f.command == JH_CMD_ACTION) {
                    pot = frameCents(fieldOf(f, 8));
                    adds += robot && fieldOf(f, 0) == "2";
                    giveUps += robot && fieldOf(f, 0) == "0";
                } else if (f.command == JH_CMD_COMPARE_RESULT) {
                    pot = frameCents(fieldOf(f, 9));
                    compares += robot;
                } else if (f.command == JH_CMD_LOOKED) {
                    looks += robot;
                }
            }
            for (const std::string& rec : splitText(fieldOf(*me.last(JH_CMD_REVEAL), 0), ';'))
                paid += frameCents(itemOf(rec, '#', 1));
            EXPECT_LE(paid, pot);
            EXPECT_GE(paid * 100, pot * 95 - 100);
            me.frames.clear();
        }
        disconnect(s);
    }
    EXPECT_GT(looks, 0);
    EXPECT_GT(adds, 0);
    EXPECT_GT(compares, 0);
    EXPECT_GT(giveUps, 0);
}
