// The hold'em room on the module harness: whole hands to the showdown in the
// order of the frames a client reads, a win without showdown, side pots and
// a returned bet, split pots, refused bets, time-outs, players who join,
// leave or come back during a hand, and the coins each of these moves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PokerRoomFixture.h"
#include "ServerFixture.h"
#include "protocol/DZProtocol.h"
#include "server/PokerRules.h"

using namespace qelserver;
using namespace qelservertest;
using poker::CardList;

namespace {

constexpr int kHoldem = 1;
const char kTest01[] = "test01s";
const char kTest02[] = "test02s";

class HoldemModuleTest : public PokerRoomTest {
protected:
    // Seat i's two hole cards, then the five board cards: seat 0 makes three
    // aces; nobody else holds more than a pair.
    static CardList acesDeck()
    {
        return deck({"Ah", "As", "2c", "7d", "3c", "8d", "4c", "9d", "5c", "Td", "Ac", "Kd", "Qh", "6s", "2h"});
    }

    // The player never answers its first turn: the time-out acts for it a
    // second after its clock ran out, with the given action code.
    void leaveTheTurnAlone(int dealer, const char* code)
    {
        PokerConfig config = fastConfig();
        config.firstDealer = dealer;
        start(kHoldem, config);
        PokerTestClient me(false);
        me.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
        enter(me, kTest01);
        ASSERT_TRUE(waitForTurn(me, "0"));
        const int64_t shownAt = harness->nowMs();
        const Frame* own = nullptr;
        ASSERT_TRUE(runUntil([&] {
            for (const Frame& f : me.frames)
                if (f.command == POKER_CMD_ACTION && f.fields[1] == "0")
                    own = &f;
            return own != nullptr;
        }));
        EXPECT_GE(harness->nowMs() - shownAt, 11000);
        EXPECT_LE(harness->nowMs() - shownAt, 11020);
        EXPECT_EQ(own->fields[0], code);
    }
};

} // namespace

TEST_F(HoldemModuleTest, AHandToTheShowdownInTheFramesOrder)
{
    PokerConfig config = fastConfig();
    config.presetDeck = acesDeck();
    start(kHoldem, config);
    const int64_t before = cardCents(kTest01);

    PokerTestClient me(false);
    const SessionId s = enter(me, kTest01);
    ASSERT_NE(s, 0u);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // The enter answer, the table, the deal, the turns and actions of four
    // rounds with the flop, turn and river between them, the showdown and
    // the result.
    std::vector<int> expected = {1, 10, 11, 21, 12};
    for (int round = 0; round < 4; ++round) {
        if (round > 0)
            expected.push_back(12 + round);
        for (int k = 0; k < 5; ++k) {
            expected.push_back(16);
            expected.push_back(17);
        }
    }
    expected.push_back(22);
    expected.push_back(25);
    EXPECT_EQ(withoutHeartbeats(me.commands()), expected);

    // Enter answer: balance, account, user id, room name, rake rate.
    const Frame& enterAnswer = me.frames[0];
    ASSERT_GE(enterAnswer.fields.size(), 5u);
    EXPECT_EQ(enterAnswer.fields[0], "100000.00");
    EXPECT_EQ(enterAnswer.fields[4], "0.05");

    // The table before the hand: seat 0 is the player's, every seat taken,
    // no dealer yet, base bet 1.00.
    const Frame& table = me.frames[1];
    ASSERT_EQ(table.fields.size(), 13u);
    EXPECT_EQ(table.fields[2], "0");
    EXPECT_EQ(table.fields[5], "1.00");
    EXPECT_EQ(table.fields[9], "-1");
    for (std::size_t i = 0; i < 5; ++i) {
        Fields r = record(table.fields[12], i);
        ASSERT_EQ(r.size(), 8u);
        EXPECT_NE(atoi(r[0].c_str()), 0) << "seat " << i;
        EXPECT_EQ(r[3], "1");
    }
    EXPECT_EQ(record(table.fields[12], 0)[0], "10001");
    EXPECT_EQ(record(table.fields[12], 0)[2], "100000.00");

    // Five dealt in, status 9 so that the client deals; only the own cards shown.
    EXPECT_EQ(me.frames[2].fields, (Fields{"5", "9,9,9,9,9"}));
    EXPECT_EQ(me.frames[3].fields[0], cardsText({"Ah", "As"}) + ";0,0;0,0;0,0;0,0");
    // Dealer 0, small blind 1 (1.00), big blind 2 (2.00).
    const Frame& handStart = me.frames[4];
    EXPECT_EQ(handStart.fields[0], "0");
    EXPECT_EQ(handStart.fields[1], "1");
    EXPECT_EQ(handStart.fields[2], "2");
    EXPECT_EQ(record(handStart.fields[3], 1)[2], "1.00");
    EXPECT_EQ(record(handStart.fields[3], 2)[2], "2.00");
    EXPECT_EQ(record(handStart.fields[3], 0)[2], "0.00");

    // The first turn is seat 3's: 2.00 to call, 3.00 the least raise, its
    // whole purse the most.
    const Frame& firstTurn = me.frames[5];
    EXPECT_EQ(firstTurn.fields[0], "10");
    EXPECT_EQ(firstTurn.fields[1], "3");
    EXPECT_EQ(firstTurn.fields[2], "2.00");
    EXPECT_EQ(firstTurn.fields[3], "3.00");
    EXPECT_EQ(firstTurn.fields[4], "1000.00");
    // The own call: code 2, 2.00, 2.00 in this hand.
    const Frame* ownCall = nullptr;
    for (const Frame& f : me.frames)
        if (f.command == 17 && f.fields[1] == "0" && !ownCall)
            ownCall = &f;
    ASSERT_TRUE(ownCall);
    EXPECT_EQ(ownCall->fields[0], "2");
    EXPECT_EQ(ownCall->fields[2], "2.00");
    EXPECT_EQ(ownCall->fields[5], "2.00");

    EXPECT_EQ(me.last(13)->fields[0], cardsText({"Ac", "Kd", "Qh"}));
    EXPECT_EQ(me.last(14)->fields[0], std::to_string(card("6s")));
    EXPECT_EQ(me.last(15)->fields[0], std::to_string(card("2h")));

    // Showdown: three of a kind; the three board aces and kings... the
    // winning five are A A A K Q: the flop cards are framed, the own hole
    // cards too; 10.00 less the 5% rake of the 8.00 won.
    const Frame& sd = *me.last(22);
    ASSERT_EQ(sd.fields.size(), 6u);
    EXPECT_EQ(sd.fields[1], "0");
    EXPECT_EQ(sd.fields[2], std::to_string(poker::kThreeOfAKind));
    EXPECT_EQ(sd.fields[3], "5");
    EXPECT_EQ(sd.fields[4], "1,1,1,0,0");
    const Fields own = record(sd.fields[5], 0);
    ASSERT_EQ(own.size(), 6u);
    EXPECT_EQ(own[0], "0");
    EXPECT_EQ(own[1], cardsText({"Ah", "As"}));
    EXPECT_EQ(own[2], "1,1");
    EXPECT_EQ(own[4], "1");
    EXPECT_EQ(own[5], "9.60");
    EXPECT_EQ(record(sd.fields[5], 1)[4], "0") << "only the own record is marked";
    EXPECT_EQ(record(sd.fields[5], 1)[5], "0.00");

    double net = 0;
    ASSERT_TRUE(me.lastNet(&net));
    EXPECT_DOUBLE_EQ(net, 7.60);
    EXPECT_EQ(record(me.lastResult.fields[0], 3)[2], "-2.00");
    EXPECT_EQ(cardCents(kTest01), before + 760);
    // The client's own gold, worked out from the frames, is the account's.
    ASSERT_EQ(me.goldAtResults.size(), 1u);
    EXPECT_EQ(std::llround(me.goldAtResults[0] * 100), cardCents(kTest01));
}

TEST_F(HoldemModuleTest, ContinueClearsTheTableAndTheNextHandMovesTheButton)
{
    PokerConfig config = fastConfig();
    start(kHoldem, config);
    PokerTestClient me(false);
    const SessionId s = enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    me.clear();
    harness->advance(5000);
    pump();
    EXPECT_EQ(me.count(11), 0) << "no hand before the player continues";

    send(s, DZ_CMD_CONTINUE, {});
    ASSERT_GE(me.frames.size(), 2u);
    EXPECT_EQ(me.frames[0].command, POKER_CMD_RESET);
    EXPECT_EQ(me.frames[1].command, POKER_CMD_TABLE_INFO);
    EXPECT_EQ(me.frames[1].fields[9], "-1") << "a fresh table between hands";
    EXPECT_EQ(me.frames[1].fields[10], "0,0,0,0,0");
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_HAND_START) == 1; }));
    EXPECT_EQ(me.last(POKER_CMD_HAND_START)->fields[0], "1") << "the dealer moves on";
    EXPECT_EQ(me.last(POKER_CMD_HAND_START)->fields[1], "2");
    EXPECT_EQ(me.last(POKER_CMD_HAND_START)->fields[2], "3");
}

TEST_F(HoldemModuleTest, EverybodyFoldsToARaise)
{
    PokerConfig config = fastConfig();
    config.presetDeck = acesDeck();
    config.robotPolicy = foldAlways;
    start(kHoldem, config);
    const int64_t before1 = cardCents(kTest01);
    const int64_t before2 = cardCents(kTest02);

    PokerTestClient me(false);
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string("6.00"); };
    PokerTestClient other(false);
    other.decide = [](const PokerTestClient&, const Frame&) { return std::string("-1.00"); };
    enter(me, kTest01);
    enter(other, kTest02);
    ASSERT_EQ(other.seat, 4) << "the newcomer takes the last robot's seat";
    ASSERT_TRUE(runUntil([&] { return me.results == 1 && other.results == 1; }));

    // Seat 3 folds, seat 4 folds, seat 0 raises to 6.00, the blinds fold.
    std::vector<Frame> actions;
    for (const Frame& f : me.frames)
        if (f.command == POKER_CMD_ACTION)
            actions.push_back(f);
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[1].fields[0], "0");
    EXPECT_EQ(actions[1].fields[1], "4");
    EXPECT_EQ(actions[2].fields[0], "4");
    EXPECT_EQ(actions[2].fields[2], "6.00");
    EXPECT_EQ(me.count(POKER_CMD_SHOWDOWN), 0);
    EXPECT_EQ(me.count(DZ_CMD_FLOP), 0);

    // The pot is 9.00; 3.00 of it won, less 0.15 rake. Only the winner sees its cards.
    const Frame& win = *me.last(POKER_CMD_WIN);
    EXPECT_EQ(win.fields[0], "0");
    EXPECT_EQ(win.fields[2], "8.85");
    EXPECT_EQ(win.fields[4], "9.00");
    EXPECT_EQ(win.fields[5], cardsText({"Ah", "As"}));
    EXPECT_EQ(other.last(POKER_CMD_WIN)->fields[5], "0,0");
    EXPECT_EQ(withoutHeartbeats(me.commands()).back(), DZ_CMD_RESULT);

    EXPECT_EQ(cardCents(kTest01), before1 + 285);
    EXPECT_EQ(cardCents(kTest02), before2);
    double net = 0;
    ASSERT_TRUE(other.lastNet(&net));
    EXPECT_DOUBLE_EQ(net, 0.0);
}

TEST_F(HoldemModuleTest, AllInRobotTakesTheMainPotAndAPlayerTheSidePot)
{
    PokerConfig config = fastConfig();
    // Seat 3 (a robot with 10.00) has four kings, seat 4 (test02s) kings
    // full of sevens... sevens full of kings, seat 0 (test01s) two pairs.
    config.presetDeck
        = deck({"Ac", "Ad", "3h", "4s", "5d", "6c", "Kh", "Ks", "7c", "7d", "Kc", "Kd", "7h", "2s", "9c"});
    config.robotPurseCents = 1000;
    config.robotPolicy
        = robots({{1, foldAlways}, {2, foldAlways}, {3, [](const poker::RobotTurn& t) { return t.allIn; }}});
    start(kHoldem, config);
    const int64_t before1 = cardCents(kTest01);
    const int64_t before2 = cardCents(kTest02);

    PokerTestClient one(false);
    PokerTestClient two(false);
    // test02s raises the all-in to 30.00 before the flop, then checks.
    two.decide = [](const PokerTestClient& me, const Frame& turn) {
        return me.count(DZ_CMD_FLOP) == 0 ? std::string("30.00") : callOrCheck(turn);
    };
    enter(one, kTest01);
    enter(two, kTest02);
    ASSERT_EQ(two.seat, 4);
    ASSERT_TRUE(runUntil([&] { return one.results == 1 && two.results == 1; }));

    const Frame* allIn = nullptr;
    for (const Frame& f : one.frames)
        if (f.command == POKER_CMD_ACTION && f.fields[1] == "3")
            allIn = &f;
    ASSERT_TRUE(allIn);
    EXPECT_EQ(allIn->fields[0], "5");
    EXPECT_EQ(allIn->fields[2], "10.00");
    EXPECT_EQ(one.count(POKER_CMD_GOLD), 0) << "every bet was matched";

    // Main pot 33.00 to seat 3 (31.85 after rake); side pot 40.00 to seat 4 (39.50).
    const Frame& sd = *one.last(POKER_CMD_SHOWDOWN);
    EXPECT_EQ(sd.fields[1], "3");
    EXPECT_EQ(sd.fields[2], std::to_string(poker::kFourOfAKind));
    std::map<std::string, std::string> paid;
    for (std::size_t i = 0; i < 3; ++i) {
        Fields r = record(sd.fields[5], i);
        ASSERT_EQ(r.size(), 6u);
        paid[r[0]] = r[5];
    }
    EXPECT_EQ(paid["0"], "0.00");
    EXPECT_EQ(paid["3"], "31.85");
    EXPECT_EQ(paid["4"], "39.50");
    EXPECT_EQ(cardCents(kTest01), before1 - 3000);
    EXPECT_EQ(cardCents(kTest02), before2 + 950);
    // Both clients' own gold, worked out from the frames, is their account's.
    EXPECT_EQ(std::llround(one.goldAtResults.at(0) * 100), cardCents(kTest01));
    EXPECT_EQ(std::llround(two.goldAtResults.at(0) * 100), cardCents(kTest02));
}

TEST_F(HoldemModuleTest, ABetNobodyCanMatchGoesBackAndTheBoardRunsOut)
{
    PokerConfig config = fastConfig();
    config.presetDeck
        = deck({"Ac", "Ad", "3h", "4s", "5d", "6c", "Kh", "Ks", "7c", "7d", "Kc", "Kd", "7h", "2s", "9c"});
    config.robotPurseCents = 1000;
    config.robotPolicy = robots(
        {{1, foldAlways}, {2, foldAlways}, {4, foldAlways}, {3, [](const poker::RobotTurn& t) { return t.allIn; }}});
    start(kHoldem, config);
    const int64_t before = cardCents(kTest01);
    PokerTestClient me(false);
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string("50.00"); };
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // Nobody is left to bet: the flop, turn and river come without turns.
    EXPECT_EQ(me.count(POKER_CMD_BET), 5) << "the five turns before the flop only";
    EXPECT_EQ(me.count(DZ_CMD_FLOP), 1);
    EXPECT_EQ(me.count(DZ_CMD_RIVER_CARD), 1);
    // 40.00 of the 50.00 could not be called and comes back before the showdown.
    const Frame& back = *me.last(POKER_CMD_GOLD);
    EXPECT_EQ(back.fields[0], "0");
    EXPECT_EQ(back.fields[2], "40.00");
    std::vector<int> commands = withoutHeartbeats(me.commands());
    EXPECT_EQ(commands[commands.size() - 3], POKER_CMD_GOLD);
    EXPECT_EQ(commands[commands.size() - 2], POKER_CMD_SHOWDOWN);
    // The robot's four kings win 10 + 10 + 1 + 2.
    EXPECT_EQ(cardCents(kTest01), before - 1000);
    EXPECT_EQ(std::llround(me.goldAtResults.at(0) * 100), cardCents(kTest01)) << "the returned bet counted";
}

TEST_F(HoldemModuleTest, TiedHandsSplitThePotAndTheOddCent)
{
    PokerConfig config = fastConfig();
    // The board is a broadway straight that nobody improves.
    config.presetDeck
        = deck({"2c", "3d", "7h", "8h", "4c", "5d", "2d", "3c", "9h", "9s", "As", "Kh", "Qd", "Jc", "Ts"});
    config.robotPolicy = robots({{1, foldAlways}, {4, foldAlways}});
    start(kHoldem, config);
    const int64_t before = cardCents(kTest01);
    PokerTestClient me(false);
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // 7.00 in three: 2.34 to seat 2 (first after the dealer), 2.33 to seats 0 and 3.
    const Frame& sd = *me.last(POKER_CMD_SHOWDOWN);
    EXPECT_EQ(sd.fields[2], std::to_string(poker::kStraight));
    EXPECT_EQ(sd.fields[4], "1,1,1,1,1");
    std::map<std::string, std::string> paid;
    for (std::size_t i = 0; i < 3; ++i) {
        Fields r = record(sd.fields[5], i);
        paid[r[0]] = r[5];
        EXPECT_EQ(r[2], "0,0") << "the board plays";
    }
    EXPECT_EQ(paid["0"], "2.32") << "0.33 won, 0.01 rake";
    EXPECT_EQ(paid["2"], "2.33");
    EXPECT_EQ(paid["3"], "2.32");
    EXPECT_EQ(cardCents(kTest01), before + 32);
}

TEST_F(HoldemModuleTest, BetsOutOfTurnOrOutOfBoundsAreRefused)
{
    ServerLogCapture log;
    PokerConfig config = fastConfig();
    config.robotMinMs = config.robotMaxMs = 500;
    start(kHoldem, config);
    PokerTestClient me(false);
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
    const SessionId s = enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_BET) == 1; }));

    // Seat 3 is to act: the player's call comes too early.
    send(s, POKER_CMD_BET, {"2.00"});
    EXPECT_EQ(me.count(POKER_CMD_ACTION), 0);
    EXPECT_TRUE(log.contains("out of turn"));

    ASSERT_TRUE(waitForTurn(me, "0"));
    const int actions = me.count(POKER_CMD_ACTION);
    // 2.00 to call, raises from 3.00 to the whole 100000.00.
    for (const Fields& bad : std::vector<Fields>{{}, {""}, {"abc"}, {"2.00x"}, {"1.005"}, {"0"}, {"0.00"}, {"1.00"},
             {"2.50"}, {"100000.01"}, {"-2.00"}, {"nan"}, {"1e300"}}) {
        send(s, POKER_CMD_BET, bad);
        EXPECT_EQ(me.count(POKER_CMD_ACTION), actions) << (bad.empty() ? "(none)" : bad[0]);
    }
    EXPECT_TRUE(log.contains("is not an amount"));
    EXPECT_TRUE(log.contains("not allowed now"));
    EXPECT_EQ(cardCents(kTest01), 10000000) << "nothing was taken";

    // Asking for the next hand in the middle of an own hand changes nothing.
    send(s, DZ_CMD_CONTINUE, {});
    EXPECT_TRUE(log.contains("while playing this one"));

    send(s, POKER_CMD_BET, {"3.00"});
    ASSERT_EQ(me.count(POKER_CMD_ACTION), actions + 1);
    EXPECT_EQ(me.last(POKER_CMD_ACTION)->fields[0], "4");
    EXPECT_EQ(me.last(POKER_CMD_ACTION)->fields[2], "3.00");
    EXPECT_EQ(cardCents(kTest01), 10000000 - 300);
    // Once acted, the same bet again is out of turn.
    send(s, POKER_CMD_BET, {"3.00"});
    EXPECT_EQ(me.count(POKER_CMD_ACTION), actions + 1);
}

TEST_F(HoldemModuleTest, ATurnLeftAloneFoldsWhenItOwes)
{
    // Seat 0 on the button owes the big blind.
    leaveTheTurnAlone(0, "0");
}

TEST_F(HoldemModuleTest, ATurnLeftAloneChecksWhenNothingIsOwed)
{
    // Seat 0 is the big blind and everybody only called.
    leaveTheTurnAlone(3, "1");
}

TEST_F(HoldemModuleTest, ANewcomerDuringAHandTakesAFoldedRobotsSeatAndWatches)
{
    PokerConfig config = fastConfig();
    config.robotPolicy = robots({{3, foldAlways}});
    start(kHoldem, config);
    PokerTestClient me(false);
    me.continueAfterResult = true;
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_ACTION) == 1; }));
    ASSERT_EQ(me.last(POKER_CMD_ACTION)->fields[1], "3");

    PokerTestClient late(false);
    late.continueAfterResult = true;
    const SessionId s2 = enter(late, kTest02);
    ASSERT_NE(s2, 0u);
    EXPECT_EQ(module->tableCount(), 1u);
    ASSERT_GE(late.frames.size(), 3u);
    EXPECT_EQ(late.frames[0].command, 1);
    const Frame& snap = late.frames[1];
    ASSERT_EQ(snap.command, POKER_CMD_TABLE_INFO);
    EXPECT_EQ(snap.fields[2], "3");
    EXPECT_EQ(snap.fields[4], "1");
    EXPECT_EQ(snap.fields[7], "0");
    EXPECT_EQ(snap.fields[8], "1");
    EXPECT_EQ(snap.fields[9], "2") << "the big blind marks a running hand";
    const Fields own = record(snap.fields[12], 3);
    EXPECT_EQ(own[0], "10002");
    EXPECT_EQ(own[3], "0") << "not in this hand";
    EXPECT_EQ(record(snap.fields[12], 2)[5], "2.00") << "the blinds are in the pot";
    // The turn under way follows, so that its clock shows.
    EXPECT_EQ(late.frames[2].command, POKER_CMD_BET);
    EXPECT_EQ(late.frames[2].fields[1], "4");
    EXPECT_EQ(late.count(DZ_CMD_OWN_CARDS), 0);

    ASSERT_TRUE(runUntil([&] { return late.results == 1; }));
    EXPECT_EQ(me.results, 1);
    // Both continue; the next hand deals the newcomer in.
    ASSERT_TRUE(runUntil([&] { return late.count(POKER_CMD_HAND_START) == 1 && me.count(POKER_CMD_HAND_START) == 2; }));
    const Frame& holes = *late.last(DZ_CMD_HOLE_CARDS);
    EXPECT_EQ(record(holes.fields[0], 0), (Fields{"0,0"}));
    EXPECT_NE(record(holes.fields[0], 3), (Fields{"0,0"}));
}

TEST_F(HoldemModuleTest, APlayerWhoLeavesFoldsAndTheSeatIsFreeAfterTheHand)
{
    PokerConfig config = fastConfig();
    start(kHoldem, config);
    PokerTestClient me(false);
    PokerTestClient other(false);
    other.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
    const SessionId s1 = enter(me, kTest01);
    const SessionId s2 = enter(other, kTest02);
    ASSERT_EQ(other.seat, 4);
    ASSERT_TRUE(waitForTurn(other, "4"));
    // The client leaves with 8, then 27, then closes.
    send(s2, 8, {});
    send(s2, DZ_CMD_LEAVE, {});
    EXPECT_FALSE(harness->inRoom(s2));
    // The fold, the offline mark, then the next turn.
    const std::size_t fold = lastActionOf(me, "4");
    ASSERT_GT(fold, 0u);
    ASSERT_LT(fold + 2, me.frames.size());
    EXPECT_EQ(me.frames[fold].fields[0], "0");
    EXPECT_EQ(me.frames[fold + 1].command, POKER_CMD_OFFLINE);
    EXPECT_EQ(me.frames[fold + 1].fields[0], "4");
    EXPECT_EQ(me.frames[fold + 2].command, POKER_CMD_BET);
    EXPECT_EQ(me.frames[fold + 2].fields[1], "0");

    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    EXPECT_EQ(record(me.lastResult.fields[0], 4)[1], "10002") << "the hand was still test02s's";
    EXPECT_EQ(cardCents(kTest02), 500000);
    send(s1, DZ_CMD_CONTINUE, {});
    const Fields seat4 = record(me.last(POKER_CMD_TABLE_INFO)->fields[12], 4);
    EXPECT_GE(atoi(seat4[0].c_str()), 90000) << "a robot sits there now";
}

TEST_F(HoldemModuleTest, APlayerBackDuringTheHandGetsTheTableAndTheOwnCards)
{
    PokerConfig config = fastConfig();
    config.presetDeck = acesDeck();
    start(kHoldem, config);
    PokerTestClient me(false);
    PokerTestClient other(false);
    other.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
    enter(me, kTest01);
    const SessionId s2 = enter(other, kTest02);
    ASSERT_TRUE(waitForTurn(other, "4"));
    disconnect(s2);

    PokerTestClient back(false);
    back.decide = other.decide;
    const SessionId s3 = enter(back, kTest02);
    ASSERT_NE(s3, 0u);
    ASSERT_GE(back.frames.size(), 3u);
    EXPECT_EQ(back.frames[1].command, POKER_CMD_TABLE_INFO);
    EXPECT_EQ(back.frames[1].fields[2], "4");
    EXPECT_EQ(record(back.frames[1].fields[12], 4)[3], "2") << "folded when it left";
    EXPECT_EQ(back.frames[2].command, DZ_CMD_OWN_CARDS);
    EXPECT_EQ(back.frames[2].fields[0], cardsText({"5c", "Td"}));
    EXPECT_EQ(me.last(POKER_CMD_ONLINE)->fields[0], "4");

    ASSERT_TRUE(runUntil([&] { return back.results == 1; }));
    back.clear();
    send(s3, DZ_CMD_CONTINUE, {});
    EXPECT_EQ(record(back.last(POKER_CMD_TABLE_INFO)->fields[12], 4)[0], "10002") << "the seat stayed the player's";
}

TEST_F(HoldemModuleTest, ARoomClosingInTheMiddleOfAHandGivesTheStakesBack)
{
    PokerConfig config = fastConfig();
    start(kHoldem, config);
    PokerTestClient me(false);
    // All in: nothing more to decide, so leaving does not fold the hand.
    me.decide = [](const PokerTestClient&, const Frame& turn) { return turn.fields[4]; };
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return cardCents(kTest01) == 0; }));
    clients.clear();
    harness.reset();
    EXPECT_EQ(cardCents(kTest01), 10000000);
}

TEST_F(HoldemModuleTest, AFoldedPlayerWhoContinuesEarlyWaitsForTheNextHand)
{
    PokerConfig config = fastConfig();
    start(kHoldem, config);
    PokerTestClient me(false);
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string("-1.00"); };
    const SessionId s = enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_ACTION) == 3; }));
    ASSERT_EQ(me.last(POKER_CMD_ACTION)->fields[1], "0");
    ASSERT_EQ(me.last(POKER_CMD_ACTION)->fields[0], "0");

    // The continue button shows after a fold: the client clears its table
    // and waits; the rest of this hand is not its business.
    send(s, DZ_CMD_CONTINUE, {});
    me.clear();
    me.decide = nullptr;
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_TABLE_INFO) == 1; }));
    EXPECT_EQ(withoutHeartbeats(me.commands()), (std::vector<int>{POKER_CMD_RESET, POKER_CMD_TABLE_INFO}));
    EXPECT_EQ(me.results, 0);
    EXPECT_EQ(me.last(POKER_CMD_TABLE_INFO)->fields[9], "-1");
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_HAND_START) == 1; }));
}

TEST_F(HoldemModuleTest, ANewcomerBeforeTheHandIsShownToThoseWaitingWithTheirOwnSeats)
{
    start(kHoldem, fastConfig());
    PokerTestClient me(false);
    PokerTestClient you(false);
    enter(me, kTest01);
    me.clear();
    enter(you, kTest02);
    // The one waiting sees the newcomer sit; each table names its own seat
    // and gold, and both show the same seats.
    const Frame* mine = me.last(POKER_CMD_TABLE_INFO);
    const Frame* yours = you.last(POKER_CMD_TABLE_INFO);
    ASSERT_TRUE(mine && yours);
    ASSERT_EQ(mine->fields.size(), yours->fields.size());
    ASSERT_GT(mine->fields.size(), 12u);
    EXPECT_NE(mine->fields[2], yours->fields[2]);
    EXPECT_EQ(mine->fields[12], yours->fields[12]);
    EXPECT_EQ(record(mine->fields[12], std::stoul(mine->fields[2]))[0], "10001");
    EXPECT_EQ(record(mine->fields[12], std::stoul(yours->fields[2]))[0], "10002");
    EXPECT_EQ(mine->fields[3], "100000.00");
    EXPECT_EQ(yours->fields[3], "5000.00");
}
