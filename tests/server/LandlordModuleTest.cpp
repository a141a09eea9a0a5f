// The landlord room on the module harness: whole games with robots, the
// frames a client reads, refused plays, bombs and spring, hosting, time-outs,
// players who leave and come back, the ready flow and the coins.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "LandlordTestClient.h"
#include "ServerFixture.h"
#include "protocol/DDZProtocol.h"
#include "rules/DDZGameLogic.h"
#include "server/GameCatalog.h"
#include "server/LandlordModule.h"
#include "server/LandlordSettlement.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kDizhu = 3;

int64_t cardCents(AccountStore& store, const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(store.get(account, &info));
    return info.cardCents;
}

class LandlordModuleTest : public ::testing::Test {
protected:
    void start(const LandlordConfig& config = LandlordConfig())
    {
        const RoomInfo* room = findRoom(kDizhu, 301);
        ASSERT_TRUE(room);
        harness = std::make_unique<ModuleHarness>(*room);
        auto owned = std::make_unique<LandlordModule>(config);
        module = owned.get();
        harness->setModule(std::move(owned));
    }

    SessionId enter(LandlordTestClient& client, const std::string& account)
    {
        SessionId s = harness->enter(account);
        if (s != 0)
            clients[s] = &client;
        pump();
        return s;
    }

    void disconnect(SessionId s)
    {
        clients.erase(s);
        harness->disconnect(s);
        pump();
    }

    // Hands every frame the module sent to its client and sends the answers back, until quiet.
    void pump()
    {
        bool more = true;
        while (more) {
            more = false;
            std::map<SessionId, LandlordTestClient*> now = clients;
            for (auto& kv : now) {
                for (const ModuleHarness::Sent& sent : harness->take(kv.first)) {
                    more = true;
                    for (const Frame& answer : kv.second->onFrame(Frame{sent.command, sent.fields}))
                        harness->receive(kv.first, answer.command, answer.fields);
                }
            }
        }
    }

    // Moves the clock in small steps, pumping, until done() or maxMs.
    bool runUntil(const std::function<bool()>& done, int64_t maxMs = 600000)
    {
        for (int64_t t = 0; t <= maxMs; t += 50) {
            pump();
            if (done())
                return true;
            harness->advance(50);
        }
        pump();
        return done();
    }

    AccountStore& store() { return harness->accounts(); }

    std::unique_ptr<ModuleHarness> harness;
    LandlordModule* module = nullptr;
    std::map<SessionId, LandlordTestClient*> clients;
};

} // namespace

TEST_F(LandlordModuleTest, WholeGameWithTwoRobotsReachesTheSettlementAndMovesTheCoins)
{
    start();
    const int64_t before = cardCents(store(), "test01s");
    LandlordTestClient me;
    SessionId s = enter(me, "test01s");
    ASSERT_NE(s, 0u);

    // The enter answer, then the table with the own seat, waiting for the deal.
    ASSERT_GE(me.frames.size(), 2u);
    EXPECT_EQ(me.frames[0].command, 1);
    EXPECT_EQ(me.frames[0].fields[1], "test01s");
    EXPECT_EQ(me.frames[0].fields[6], "1.00");
    const Frame& snap = me.frames[1];
    ASSERT_EQ(snap.command, DDZ_CMD_SNAPSHOT);
    ASSERT_EQ(snap.fields.size(), 13u);
    EXPECT_EQ(snap.fields[2], "0");
    EXPECT_EQ(snap.fields[4], std::to_string(DDZ_STATE_WAITING));
    EXPECT_EQ(snap.fields[5], "-1");
    Fields seats = splitText(snap.fields[12], ';');
    ASSERT_EQ(seats.size(), 3u);
    for (const std::string& record : seats)
        EXPECT_EQ(splitText(record, '#').size(), 11u) << record;
    EXPECT_EQ(splitText(seats[0], '#')[1], "test01s");

    ASSERT_TRUE(runUntil([&] { return me.settlements == 1; }));

    // The start of the game in the order the client needs: the own hand before the deal.
    std::vector<int> order;
    for (const Frame& f : me.frames)
        if (f.command == DDZ_CMD_GAME_START || f.command == DDZ_CMD_HOST_BUTTONS || f.command == DDZ_CMD_OWN_HAND
            || f.command == DDZ_CMD_DEAL || f.command == DDZ_CMD_CALL)
            order.push_back(f.command);
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5),
        (std::vector<int>{DDZ_CMD_GAME_START, DDZ_CMD_HOST_BUTTONS, DDZ_CMD_OWN_HAND, DDZ_CMD_DEAL, DDZ_CMD_CALL}));
    const Frame* deal = me.last(DDZ_CMD_DEAL);
    EXPECT_EQ(deal->fields[2], "0#17;1#17;2#17");
    EXPECT_EQ(splitText(me.last(DDZ_CMD_OWN_HAND)->fields[2], ',').size(), 17u);

    // Every play on the table was legal against the play it followed (robots
    // included), and the winner's hand count reached 0 with the game-over message.
    int turnSeat = -1;
    Cards toBeat;
    int checked = 0;
    for (const Frame& f : me.frames) {
        if (f.command == DDZ_CMD_PLAY) {
            turnSeat = atoi(f.fields[1].c_str());
            toBeat.clear();
            if (f.fields[1] != f.fields[2]) {
                ASSERT_EQ(f.fields.size(), 8u);
                for (const std::string& n : splitText(f.fields[3], ','))
                    toBeat.push_back(DDZServerCardToByte[atoi(n.c_str())]);
            }
        } else if (f.command == DDZ_CMD_PLAYED && f.fields[0] == "1" && f.fields[2] != "-1") {
            ASSERT_EQ(atoi(f.fields[1].c_str()), turnSeat);
            Cards play;
            for (const std::string& n : splitText(f.fields[2], ','))
                play.push_back(DDZServerCardToByte[atoi(n.c_str())]);
            EXPECT_TRUE(playBeats(play, toBeat, toBeat.empty())) << f.fields[2];
            EXPECT_EQ(f.fields[3], std::to_string(playType(play)));
            EXPECT_EQ(f.fields[4], std::to_string(play.size()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 3);
    const Frame* over = me.last(DDZ_CMD_GAME_OVER);
    ASSERT_TRUE(over);
    Fields end = splitText(over->fields[0], '#');
    ASSERT_EQ(end.size(), 4u);
    EXPECT_EQ(me.handCounts[atoi(end[0].c_str())], 0);
    const Frame* reveal = me.last(DDZ_CMD_REVEAL);
    ASSERT_TRUE(reveal);
    EXPECT_EQ(splitText(reveal->fields[0], ';').size(), 3u);

    // The settlement: seven totals, three rows whose coins add up to nothing,
    // and the own row is what the account gained or lost.
    ASSERT_EQ(me.lastSettle.size(), 3u);
    Fields totals = splitText(me.lastSettle[1], '#');
    ASSERT_EQ(totals.size(), 7u);
    EXPECT_EQ(totals[0], "1");
    double sum = 0;
    for (int seat = 0; seat < 3; ++seat) {
        double coins = 0;
        ASSERT_TRUE(settlementChange(me.lastSettle, seat, &coins));
        sum += coins;
    }
    EXPECT_NEAR(sum, 0.0, 0.001);
    double mine = 0;
    ASSERT_TRUE(settlementChange(me.lastSettle, me.seat, &mine));
    EXPECT_NE(mine, 0.0);
    EXPECT_EQ(cardCents(store(), "test01s"), before + std::llround(mine * 100));
    EXPECT_TRUE(me.refusals.empty());

    // The client's continue: the table is cleared and the next game is dealt.
    const int starts = me.count(DDZ_CMD_GAME_START);
    ASSERT_TRUE(runUntil([&] { return me.count(DDZ_CMD_GAME_START) == starts + 1; }, 10000));
    int resetAt = -1, startAt = -1;
    for (int i = 0; i < static_cast<int>(me.frames.size()); ++i) {
        if (me.frames[static_cast<std::size_t>(i)].command == DDZ_CMD_RESET)
            resetAt = i;
        if (me.frames[static_cast<std::size_t>(i)].command == DDZ_CMD_GAME_START)
            startAt = i;
    }
    ASSERT_GE(resetAt, 0);
    EXPECT_LT(resetAt, startAt);
    EXPECT_EQ(me.frames[static_cast<std::size_t>(resetAt + 1)].command, DDZ_CMD_SNAPSHOT);
}

TEST_F(LandlordModuleTest, ManyGamesInARowKeepTheBooksStraight)
{
    ServerLogCapture log;
    start();
    const int64_t start = cardCents(store(), "test01s");
    LandlordTestClient me;
    me.callPoints = 2;
    me.doubles = true;
    enter(me, "test01s");
    int64_t expected = start;
    for (int game = 1; game <= 30; ++game) {
        ASSERT_TRUE(runUntil([&] { return me.settlements == game; })) << "game " << game;
        int64_t sum = 0;
        for (int seat = 0; seat < 3; ++seat) {
            double coins = 0;
            ASSERT_TRUE(settlementChange(me.lastSettle, seat, &coins));
            sum += std::llround(coins * 100);
            if (seat == me.seat)
                expected += std::llround(coins * 100);
        }
        EXPECT_EQ(sum, 0) << "game " << game;
        EXPECT_EQ(cardCents(store(), "test01s"), expected) << "game " << game;
    }
    EXPECT_TRUE(me.refusals.empty());
    // Robots and time-outs never broke a rule, and nothing else went wrong.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(LandlordModuleTest, BombsDoubleTheMultipleAndASpringDoublesTheSettlement)
{
    LandlordConfig config;
    config.presetPack = strongSeat0Pack();
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    LandlordTestClient me;
    enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.settlements == 1; }));

    EXPECT_EQ(me.landlord, 0);
    // The bombs in the order they fell: each doubles the multiple in its play message.
    std::vector<std::string> multiples;
    for (const Frame& f : me.frames)
        if (f.command == DDZ_CMD_PLAYED && f.fields[0] == "1" && f.fields[3] == std::to_string(DDZ_TYPE_BOMB))
            multiples.push_back(f.fields[9]);
    EXPECT_EQ(multiples, (std::vector<std::string>{"2", "4", "8", "16"}));
    // The robots never played a card: spring, which doubles once more.
    EXPECT_EQ(me.last(DDZ_CMD_GAME_OVER)->fields[0], "0#1#0#32");
    EXPECT_EQ(me.lastSettle[1], "1#3#4#0#1#0#96");
    // Each farmer pays base 1 x 3 points x 32.
    const Fields rows = splitText(me.lastSettle[2], ';');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "0#10001#1#0#192.00");
    EXPECT_EQ(splitText(rows[1], '#')[4], "-96.00");
    EXPECT_EQ(splitText(rows[2], '#')[4], "-96.00");
    EXPECT_EQ(cardCents(store(), "test01s"), before + 19200);
}

TEST_F(LandlordModuleTest, RefusedPlaysKeepTheTurn)
{
    LandlordConfig config;
    config.presetPack = strongSeat0Pack();
    start(config);
    LandlordTestClient me;
    me.answerTurns = false;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    ASSERT_EQ(me.landlord, 0);
    ASSERT_TRUE(me.lastPlay.empty()); // the landlord leads

    struct Case {
        const char* field;
        int code;
    };
    const Case cases[] = {
        {"-1", DDZ_REFUSE_MUST_LEAD},     // a pass when leading
        {"54,40", DDZ_REFUSE_NO_PATTERN}, // big joker and the A of spades
        {"3", DDZ_REFUSE_BAD_CARDS},      // a '3' the player does not hold
        {"54,54", DDZ_REFUSE_BAD_CARDS},  // a card twice
        {"", DDZ_REFUSE_BAD_CARDS},
        {"54,,53", DDZ_REFUSE_BAD_CARDS},
        {"55", DDZ_REFUSE_BAD_CARDS},
        {"x", DDZ_REFUSE_BAD_CARDS},
    };
    for (const Case& c : cases) {
        harness->receive(s, DDZ_CMD_PLAY, {c.field});
        pump();
        ASSERT_FALSE(me.refusals.empty()) << c.field;
        EXPECT_EQ(me.refusals.back(), c.code) << c.field;
    }
    // Nothing reached the others and the turn is still the player's.
    EXPECT_EQ(me.count(DDZ_CMD_PLAYED), static_cast<int>(std::size(cases)));
    EXPECT_TRUE(me.myTurn);

    // A flood of plays that do not parse: a few log lines, the text quoted.
    {
        ServerLogCapture log;
        for (int i = 0; i < 2000; ++i)
            harness->receive(s, DDZ_CMD_PLAY, {"5\"x"});
        pump();
        EXPECT_LE(log.lines().size(), 30u);
        EXPECT_TRUE(log.contains("play \"5\\x22x\" from seat 0 does not parse"));
        EXPECT_TRUE(me.myTurn);
        me.refusals.resize(std::size(cases));
    }

    // A legal lead is taken; a pair the robots cannot beat comes back to the player.
    const int turns = me.count(DDZ_CMD_PLAY);
    harness->receive(s, DDZ_CMD_PLAY, {LandlordTestClient::playRequest({0x1A, 0x3A}).fields[0]}); // J J
    pump();
    EXPECT_EQ(me.refusals.size(), std::size(cases));
    EXPECT_FALSE(me.myTurn);
    EXPECT_EQ(me.count(DDZ_CMD_PLAY), turns + 1);
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }, 10000));
    EXPECT_TRUE(me.lastPlay.empty()); // both passed: the player leads again

    // Out of turn: refused with its own code.
    harness->receive(s, DDZ_CMD_PLAY, {"53"}); // the small joker alone
    pump();
    ASSERT_EQ(me.turnSeat, 1);
    harness->receive(s, DDZ_CMD_PLAY, {"54"});
    pump();
    EXPECT_EQ(me.refusals.back(), DDZ_REFUSE_NOT_YOUR_TURN);
    EXPECT_EQ(me.turnSeat, 1);
}

TEST_F(LandlordModuleTest, APlayThatDoesNotBeatTheTableIsRefused)
{
    start();
    LandlordTestClient me;
    me.answerTurns = false;
    SessionId s = enter(me, "test01s");
    // Wait for a turn with a play to beat.
    ASSERT_TRUE(runUntil([&] {
        if (me.myTurn && me.lastPlay.empty()) {
            // Leading: play the lowest card so that others follow.
            harness->receive(s, DDZ_CMD_PLAY, {LandlordTestClient::playRequest(timeoutPlay(me.hand, true)).fields[0]});
        }
        return me.myTurn && !me.lastPlay.empty();
    }));
    // The lowest card of the hand cannot beat what a robot just played on it unless it is higher.
    const Cards last = me.lastPlay;
    Cards wrong;
    for (unsigned char c : me.hand) {
        Cards one = {c};
        if (!playBeats(one, last, false) && playType(last) == DDZ_TYPE_SINGLE) {
            wrong = one;
            break;
        }
    }
    if (wrong.empty()) {
        // A different shape never beats (unless a bomb): two singles of different values.
        for (std::size_t i = 0; i + 1 < me.hand.size() && wrong.empty(); ++i)
            if (DDZ::DDZGameLogic::getCardValue(me.hand[i]) != DDZ::DDZGameLogic::getCardValue(me.hand[i + 1]))
                wrong = {me.hand[i], me.hand[i + 1]};
    }
    ASSERT_FALSE(wrong.empty());
    const std::size_t refusals = me.refusals.size();
    harness->receive(s, DDZ_CMD_PLAY, {LandlordTestClient::playRequest(wrong).fields[0]});
    pump();
    ASSERT_EQ(me.refusals.size(), refusals + 1);
    EXPECT_TRUE(me.refusals.back() == DDZ_REFUSE_TOO_SMALL || me.refusals.back() == DDZ_REFUSE_NO_PATTERN);
    EXPECT_TRUE(me.myTurn);
    // A pass is accepted when following.
    harness->receive(s, DDZ_CMD_PLAY, {"-1"});
    pump();
    EXPECT_FALSE(me.myTurn);
    const Frame* played = me.last(DDZ_CMD_PLAYED);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->fields[0], "1");
    EXPECT_EQ(played->fields[1], std::to_string(me.seat));
    EXPECT_EQ(played->fields[2], "-1");
}

TEST_F(LandlordModuleTest, HostingPlaysForThePlayerUntilHandedBack)
{
    LandlordConfig config;
    config.presetPack = strongSeat0Pack();
    start(config);
    LandlordTestClient me;
    me.answerTurns = false;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    EXPECT_EQ(me.last(DDZ_CMD_HOST_BUTTONS)->fields[0], "1,0,0");

    harness->receive(s, DDZ_CMD_HOSTING, {"1"});
    pump();
    ASSERT_TRUE(me.last(DDZ_CMD_HOSTING_STATE));
    EXPECT_EQ(me.last(DDZ_CMD_HOSTING_STATE)->fields, (Fields{"0", "1", "1"}));
    // The robot logic plays the seat within a robot's delay.
    harness->advance(1600);
    pump();
    EXPECT_FALSE(me.myTurn);
    const int handAfterFirst = static_cast<int>(me.hand.size());
    EXPECT_LT(handAfterFirst, 20);
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }, 10000));
    harness->advance(1600);
    pump();
    EXPECT_LT(static_cast<int>(me.hand.size()), handAfterFirst);

    // Handed back on the player's own turn, before the robot's delay: the
    // turn is offered again with the whole time.
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }, 10000));
    const int turns = me.count(DDZ_CMD_PLAY);
    harness->receive(s, DDZ_CMD_HOSTING, {"0"});
    pump();
    EXPECT_EQ(me.last(DDZ_CMD_HOSTING_STATE)->fields, (Fields{"0", "0", "1"}));
    ASSERT_EQ(me.count(DDZ_CMD_PLAY), turns + 1);
    EXPECT_EQ(me.last(DDZ_CMD_PLAY)->fields[0], "20");
    EXPECT_EQ(me.last(DDZ_CMD_PLAY)->fields[1], "0");
    const std::size_t handNow = me.hand.size();
    harness->advance(5000);
    pump();
    EXPECT_TRUE(me.myTurn); // nobody plays for the player any more
    EXPECT_EQ(me.hand.size(), handNow);
}

TEST_F(LandlordModuleTest, TimeOutsPlayForAPlayerAndThenTheServerHostsIt)
{
    start();
    LandlordTestClient me;
    me.answerTurns = false;
    me.callPoints = 0;
    enter(me, "test01s");
    // Calls and doubles are answered; turns time out: a pass when following,
    // the lowest card when leading, after the 20 s on the clock and a grace second.
    ASSERT_TRUE(runUntil([&] { return me.myTurn; }));
    const Frame turn = *me.last(DDZ_CMD_PLAY);
    EXPECT_EQ(turn.fields[0], "20");
    const bool leading = me.lastPlay.empty();
    const Cards handBefore = me.hand;
    // The turn came within the last 50 ms step.
    harness->advance(20900);
    pump();
    EXPECT_TRUE(me.myTurn);
    harness->advance(150);
    pump();
    EXPECT_FALSE(me.myTurn);
    const Frame* played = me.last(DDZ_CMD_PLAYED);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->fields[1], std::to_string(me.seat));
    if (leading)
        EXPECT_EQ(played->fields[2], cardListText(timeoutPlay(handBefore, true)));
    else
        EXPECT_EQ(played->fields[2], "-1");
    EXPECT_EQ(me.count(DDZ_CMD_HOSTING_STATE), 0);

    // The second time-out in a row makes the server host the player.
    ASSERT_TRUE(runUntil([&] { return me.count(DDZ_CMD_HOSTING_STATE) == 1; }, 120000));
    EXPECT_EQ(me.last(DDZ_CMD_HOSTING_STATE)->fields, (Fields{std::to_string(me.seat), "1", "1"}));
    // From then on the seat plays at a robot's pace to the end of the game.
    ASSERT_TRUE(runUntil([&] { return me.settlements == 1; }, 120000));
}

TEST_F(LandlordModuleTest, APlayerWhoComesBackMidGameGetsTheWholeTable)
{
    start();
    LandlordTestClient a, b;
    SessionId sa = enter(a, "test01s");
    SessionId sb = enter(b, "test02s");
    ASSERT_NE(sb, 0u);
    EXPECT_EQ(module->tableCount(), 1u); // the second player joined the first one's table
    EXPECT_EQ(a.seat, 0);
    ASSERT_EQ(b.seat, 2); // in the place of the last robot
    const std::string bSeat = std::to_string(b.seat);
    // The first player saw the newcomer take the robot's seat.
    EXPECT_EQ(splitText(splitText(a.last(DDZ_CMD_SNAPSHOT)->fields[12], ';')[2], '#')[1], "test02s");

    // Into the playing stage, then B drops.
    b.answerTurns = false;
    ASSERT_TRUE(runUntil([&] { return a.count(DDZ_CMD_PLAY) >= 3 && !b.myTurn; }));
    const Cards handAtLeave = b.hand;
    disconnect(sb);
    EXPECT_EQ(a.last(DDZ_CMD_OFFLINE)->fields, (Fields{bSeat}));

    // B's seat is played by time-outs meanwhile; B comes back.
    harness->advance(3000);
    pump();
    LandlordTestClient b2;
    b2.answerTurns = false;
    SessionId sb2 = enter(b2, "test02s");
    ASSERT_NE(sb2, 0u);
    ASSERT_GE(b2.frames.size(), 3u);
    EXPECT_EQ(b2.frames[0].command, 1);
    const Frame& snap = b2.frames[1];
    ASSERT_EQ(snap.command, DDZ_CMD_SNAPSHOT);
    EXPECT_EQ(snap.fields[2], bSeat);
    EXPECT_EQ(snap.fields[4], std::to_string(DDZ_STATE_PLAYING));
    EXPECT_EQ(snap.fields[5], std::to_string(a.landlord));
    EXPECT_EQ(splitText(snap.fields[9], ',').size(), 3u); // the bottom cards are known
    // Hand counts in the snapshot match what the other player saw played.
    Fields seats = splitText(snap.fields[12], ';');
    ASSERT_EQ(seats.size(), 3u);
    for (int seat = 0; seat < 3; ++seat) {
        Fields record = splitText(seats[static_cast<std::size_t>(seat)], '#');
        ASSERT_EQ(record.size(), 11u);
        const int count = atoi(record[8].c_str());
        if (a.handCounts.count(seat)) {
            EXPECT_EQ(count, a.handCounts[seat]) << seat;
        }
    }
    // The own hand follows, then what the table waits for.
    EXPECT_EQ(b2.frames[2].command, DDZ_CMD_OWN_HAND);
    Cards hand = b2.hand;
    EXPECT_LE(hand.size(), handAtLeave.size());
    EXPECT_TRUE(handHolds(handAtLeave, hand));
    EXPECT_EQ(b2.frames.back().command, DDZ_CMD_PLAY);
    EXPECT_EQ(a.last(DDZ_CMD_ONLINE)->fields, (Fields{bSeat}));

    // The game goes on to its end with both.
    b2.answerTurns = true;
    ASSERT_TRUE(runUntil([&] { return a.settlements == 1 && b2.settlements == 1; }));
    EXPECT_EQ(a.lastSettle, b2.lastSettle);
    (void)sa;
}

TEST_F(LandlordModuleTest, AnAbsentPlayerIsPlayedByTimeOutsAndPays)
{
    start();
    const int64_t before = cardCents(store(), "test02s");
    LandlordTestClient a, b;
    enter(a, "test01s");
    SessionId sb = enter(b, "test02s");
    ASSERT_EQ(b.seat, 2);
    ASSERT_TRUE(runUntil([&] { return a.count(DDZ_CMD_PLAY) >= 1 && a.turnSeat != 2; }));
    disconnect(sb);

    // Each of B's turns is decided 2 s after it comes (the absent time-out),
    // and after two of them the server hosts the seat.
    ASSERT_TRUE(runUntil([&] { return a.turnSeat == 2; }, 120000));
    const int turnsBefore = a.count(DDZ_CMD_PLAY);
    const std::size_t seen = a.frames.size();
    // The turn came within the last 50 ms step.
    harness->advance(1940);
    pump();
    EXPECT_EQ(a.count(DDZ_CMD_PLAY), turnsBefore);
    harness->advance(100);
    pump();
    ASSERT_GT(a.frames.size(), seen);
    const Frame& played = a.frames[seen];
    EXPECT_EQ(played.command, DDZ_CMD_PLAYED);
    EXPECT_EQ(played.fields[1], "2");
    ASSERT_TRUE(runUntil([&] { return a.count(DDZ_CMD_HOSTING_STATE) >= 1; }, 120000));
    EXPECT_EQ(a.last(DDZ_CMD_HOSTING_STATE)->fields, (Fields{"2", "1", "1"}));

    ASSERT_TRUE(runUntil([&] { return a.settlements == 1; }));
    double change = 0;
    ASSERT_TRUE(settlementChange(a.lastSettle, 2, &change));
    EXPECT_EQ(cardCents(store(), "test02s"), before + std::llround(change * 100));

    // The absent player's seat goes to a robot for the next game.
    ASSERT_TRUE(runUntil([&] { return a.count(DDZ_CMD_GAME_START) == 2; }, 10000));
    Fields seats = splitText(a.last(DDZ_CMD_SNAPSHOT)->fields[12], ';');
    EXPECT_NE(splitText(seats[2], '#')[1], "test02s");
}

TEST_F(LandlordModuleTest, NoCallEndsWithAnEmptySettlementAndANewDeal)
{
    LandlordConfig config;
    config.presetPack = strongSeat0Pack(); // the robots never call
    start(config);
    LandlordTestClient me;
    me.callPoints = 0;
    enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.emptySettlements == 1; }));
    EXPECT_EQ(me.count(DDZ_CMD_CALLED), 3);
    EXPECT_EQ(me.count(DDZ_CMD_LANDLORD), 0);
    // The client's own ready brings the reset and the next deal.
    ASSERT_TRUE(runUntil([&] { return me.count(DDZ_CMD_GAME_START) == 2; }, 10000));
    EXPECT_EQ(me.count(DDZ_CMD_RESET), 1);
}

TEST_F(LandlordModuleTest, CallsAndDoublesFollowTheRules)
{
    LandlordConfig config;
    config.presetPack = strongSeat0Pack();
    start(config);
    LandlordTestClient me;
    me.answerCalls = false;
    me.doubles = true;
    SessionId s = enter(me, "test01s");
    // The call is answered by hand.
    ASSERT_TRUE(runUntil([&] {
        const Frame* p = me.last(DDZ_CMD_CALL);
        return p && p->fields[1] == "0";
    }));
    const int called = me.count(DDZ_CMD_CALLED);
    for (const char* bad : {"4", "-1", "1.5", "x", "", "2&"})
        harness->receive(s, DDZ_CMD_CALL, {bad});
    pump();
    EXPECT_EQ(me.count(DDZ_CMD_CALLED), called);
    harness->receive(s, DDZ_CMD_CALL, {"2"});
    pump();
    EXPECT_EQ(me.last(DDZ_CMD_CALLED)->fields, (Fields{"0", "2"}));
    // The robots pass; two points make the landlord.
    ASSERT_TRUE(runUntil([&] { return me.count(DDZ_CMD_LANDLORD) == 1; }, 10000));
    EXPECT_EQ(splitText(me.last(DDZ_CMD_LANDLORD)->fields[0], '#')[0], "0");
    EXPECT_EQ(me.hand.size(), 20u);
    // All three are asked to double at once, each player's own seat last.
    std::vector<std::string> asked;
    for (const Frame& f : me.frames)
        if (f.command == DDZ_CMD_DOUBLE)
            asked.push_back(f.fields[1]);
    EXPECT_EQ(asked, (std::vector<std::string>{"1", "2", "0"}));
    // The client doubled at the prompt; a second decision is not taken.
    harness->receive(s, DDZ_CMD_DOUBLE, {"0"});
    pump();
    int mine = 0;
    for (const Frame& f : me.frames)
        if (f.command == DDZ_CMD_DOUBLED && f.fields[0] == "0") {
            ++mine;
            EXPECT_EQ(f.fields[1], "1");
        }
    EXPECT_EQ(mine, 1);
    ASSERT_TRUE(runUntil([&] { return me.settlements == 1; }));
    // Two points, the landlord doubled: every farmer pays twice as much.
    EXPECT_EQ(splitText(me.lastSettle[1], '#')[1], "2");
    EXPECT_EQ(splitText(splitText(me.lastSettle[2], ';')[0], '#')[3], "1");
}

TEST_F(LandlordModuleTest, APlayerShortOfTheRoomsMinimumIsTurnedAway)
{
    start();
    const int64_t have = cardCents(store(), "test02s");
    ASSERT_TRUE(store().adjust("test02s", CoinKind::Card, -(have - 4999)));
    std::string refusal;
    EXPECT_EQ(harness->enter("test02s", &refusal), 0u);
    EXPECT_NE(refusal.find("金币不足"), std::string::npos) << refusal;
    EXPECT_EQ(module->tableCount(), 0u);

    // A player whose coins fall below the minimum between games is sent away at the continue.
    LandlordTestClient me;
    me.answerReady = false;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.settlements == 1; }));
    const int64_t now = cardCents(store(), "test01s");
    ASSERT_TRUE(store().adjust("test01s", CoinKind::Card, -(now - 100)));
    harness->receive(s, 101);
    pump();
    EXPECT_FALSE(harness->inRoom(s));
    ASSERT_TRUE(me.last(255));
    EXPECT_NE(me.last(255)->fields[0].find("金币不足"), std::string::npos);
    harness->advance(200);
    EXPECT_EQ(module->tableCount(), 0u);
}

TEST_F(LandlordModuleTest, TheSameAccountOnANewConnectionTakesTheSeatOver)
{
    start();
    LandlordTestClient first, second;
    SessionId s1 = enter(first, "test01s");
    SessionId s2 = enter(second, "test01s");
    ASSERT_NE(s2, 0u);
    EXPECT_FALSE(harness->inRoom(s1));
    EXPECT_EQ(module->tableCount(), 1u);
    EXPECT_EQ(second.seat, 0);
    clients.erase(s1);
    ASSERT_TRUE(runUntil([&] { return second.settlements == 1; }));
    // Leaving between games empties the table.
    harness->receive(s2, 102);
    harness->advance(200);
    EXPECT_EQ(module->tableCount(), 0u);
}

TEST(LandlordSettlementTest, StakesDoublingsAndCaps)
{
    struct Case {
        const char* name;
        int points, bombs, rockets;
        bool spring, anti, landlordWon;
        bool doubled[3];
        int64_t balance[3];
        int64_t change[3];
        int64_t total;
    };
    // Seat 0 is the landlord throughout; base 1.00.
    const Case cases[] = {
        {"landlord wins", 1, 0, 0, false, false, true, {false, false, false}, {10000, 10000, 10000}, {200, -100, -100},
            1},
        {"farmers win, 3 points", 3, 0, 0, false, false, false, {false, false, false}, {10000, 10000, 10000},
            {-600, 300, 300}, 3},
        {"a bomb and a rocket", 2, 1, 1, false, false, true, {false, false, false}, {10000, 10000, 10000},
            {1600, -800, -800}, 8},
        {"spring", 3, 0, 0, true, false, true, {false, false, false}, {10000, 10000, 10000}, {1200, -600, -600}, 6},
        {"anti-spring", 1, 0, 0, false, true, false, {false, false, false}, {10000, 10000, 10000}, {-400, 200, 200}, 2},
        {"one farmer doubled", 1, 0, 0, false, false, true, {false, true, false}, {10000, 10000, 10000},
            {300, -200, -100}, 1},
        {"landlord and a farmer doubled", 1, 0, 0, false, false, false, {true, true, false}, {10000, 10000, 10000},
            {-600, 400, 200}, 1},
        {"a poor farmer pays what he has", 3, 0, 0, false, false, true, {false, false, false}, {10000, 50, 10000},
            {350, -50, -300}, 3},
        {"a poor landlord is shared by stake", 1, 0, 0, false, false, false, {false, true, false}, {150, 0, 0},
            {-150, 100, 50}, 1},
        {"an empty landlord pays nothing", 3, 2, 0, false, false, false, {false, false, false}, {0, 10, 10}, {0, 0, 0},
            12},
        {"odd cents go to the first farmer", 1, 0, 0, false, false, false, {false, false, false}, {101, 0, 0},
            {-101, 51, 50}, 1},
    };
    for (const Case& c : cases) {
        LandlordStakes st;
        st.baseCents = 100;
        st.callPoints = c.points;
        st.bombs = c.bombs;
        st.rockets = c.rockets;
        st.spring = c.spring;
        st.antiSpring = c.anti;
        st.landlord = 0;
        st.landlordWon = c.landlordWon;
        for (int s = 0; s < 3; ++s) {
            st.doubled[s] = c.doubled[s];
            st.balanceCents[s] = c.balance[s];
        }
        LandlordSettlement r = settleLandlordGame(st);
        EXPECT_EQ(r.totalMultiple, c.total) << c.name;
        int64_t sum = 0;
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(r.changeCents[s], c.change[s]) << c.name << " seat " << s;
            EXPECT_GE(c.balance[s] + r.changeCents[s], 0) << c.name;
            sum += r.changeCents[s];
        }
        EXPECT_EQ(sum, 0) << c.name;
    }
    // Absurd counts do not overflow.
    LandlordStakes wild;
    wild.baseCents = 1000000;
    wild.callPoints = 3;
    wild.bombs = 1000;
    wild.landlordWon = false;
    wild.balanceCents[0] = INT64_MAX / 4;
    LandlordSettlement r = settleLandlordGame(wild);
    EXPECT_EQ(r.changeCents[0] + r.changeCents[1] + r.changeCents[2], 0);
    EXPECT_LT(r.changeCents[0], 0);
}

TEST(LandlordSettlementTest, SpringAndAntiSpring)
{
    struct Case {
        int landlord;
        bool landlordWon;
        int plays[3];
        bool spring, anti;
    };
    const Case cases[] = {
        {0, true, {5, 0, 0}, true, false},
        {0, true, {5, 1, 0}, false, false},
        {1, true, {0, 7, 0}, true, false},
        {2, false, {3, 2, 1}, false, true}, // the landlord led once and never again
        {2, false, {3, 2, 2}, false, false},
    };
    for (const Case& c : cases) {
        bool spring = false, anti = false;
        springFlags(c.landlord, c.landlordWon, c.plays, &spring, &anti);
        EXPECT_EQ(spring, c.spring);
        EXPECT_EQ(anti, c.anti);
    }
}
