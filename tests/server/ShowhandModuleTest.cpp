// The showhand room on the module harness: a whole hand with the hole-card
// swap in the order of the frames a client reads, the betting order of the
// showing cards, a win without showdown, the show hand capped by the
// smallest stack, a split pot, refused bets and swap answers, malformed
// requests, a newcomer during a hand, a player who leaves or comes back,
// the continue to the next hand, and the coins each of these moves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PokerRoomFixture.h"
#include "ServerFixture.h"
#include "protocol/SHProtocol.h"
#include "server/PokerRules.h"

using namespace qelserver;
using namespace qelservertest;
using poker::CardList;

namespace {

constexpr int kShowhand = 2;
const char kTest01[] = "test01s";
const char kTest02[] = "test02s";

// Seat i's five cards in the order they come, the first face down: seat 0
// gets three kings; seat 2 shows the ace of spades first.
CardList kingsDeck()
{
    return deck({"Kh", "Kd", "Kc", "2d", "3h", "4c", "5d", "9h", "Js", "6c", "7d", "As", "8c", "2c", "4h", "9c", "Th",
        "3s", "6d", "8h", "Qd", "2h", "5s", "7h", "9d"});
}

std::vector<const Frame*> all(const PokerTestClient& c, int command)
{
    std::vector<const Frame*> out;
    for (const Frame& f : c.frames)
        if (f.command == command)
            out.push_back(&f);
    return out;
}

class ShowhandModuleTest : public PokerRoomTest {};

} // namespace

TEST_F(ShowhandModuleTest, AHandWithTheSwapToTheShowdownInTheFramesOrder)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    start(kShowhand, config);
    const int64_t before = cardCents(kTest01);

    PokerTestClient me(true);
    me.swap = [](const PokerTestClient&) { return std::string("1"); };
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // Enter, table, seats, antes and two cards, the own cards; four rounds
    // with the third, fourth and fifth cards between them and the swap
    // phase before the last; showdown; result.
    std::vector<int> got = withoutHeartbeats(me.commands());
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(std::vector<int>(got.begin(), got.begin() + 5), (std::vector<int>{1, 10, 11, 12, 51}));
    std::vector<int> shape;
    for (int c : got)
        if (c == 13 || c == 14 || c == 15 || c == 31 || c == 33 || c == 22 || c == 60)
            shape.push_back(c);
    EXPECT_EQ(shape, (std::vector<int>{13, 14, 15, 31, 33, 22, 60}));
    EXPECT_EQ(me.count(POKER_CMD_BET), 20);
    EXPECT_EQ(me.count(POKER_CMD_ACTION), 20);
    EXPECT_EQ(me.count(SH_CMD_SWAP), 5);

    // Enter answer: user id, account, -, balance, room, rake, base bet, table limit.
    const Frame& answer = me.frames[0];
    ASSERT_EQ(answer.fields.size(), 8u);
    EXPECT_EQ(answer.fields[0], "10001");
    EXPECT_EQ(answer.fields[3], "100000.00");
    EXPECT_EQ(answer.fields[5], "0.05");
    EXPECT_EQ(answer.fields[6], "1.00");
    EXPECT_EQ(answer.fields[7], "50.00");

    const Frame& table = me.frames[1];
    EXPECT_EQ(table.fields[2], "0");
    EXPECT_EQ(table.fields[3], "100000.00");
    EXPECT_EQ(table.fields[4], "0") << "no hand running";

    // Antes of 1.00; everybody's face-down card hidden; the own cards whole.
    const Frame& handStart = me.frames[3];
    EXPECT_EQ(record(handStart.fields[0], 0), (Fields{"1", "0," + std::to_string(card("Kd")), "99999.00", "1.00"}));
    EXPECT_EQ(record(handStart.fields[0], 2)[1], "0," + std::to_string(card("As")));
    EXPECT_EQ(me.frames[4].fields[0], cardsText({"Kh", "Kd"}));

    // The ace of spades opens the first round; the pair of kings the second.
    const std::vector<const Frame*> turns = all(me, POKER_CMD_BET);
    EXPECT_EQ(turns[0]->fields[1], "2");
    EXPECT_EQ(turns[5]->fields[1], "0");
    const Frame& third = *me.last(SH_CMD_CARD3);
    EXPECT_EQ(third.fields[0], "0");
    EXPECT_EQ(record(third.fields[1], 0), (Fields{"0", "0," + cardsText({"Kd", "Kc"})}));
    // Before the fifth card nothing is owed: a pass; the limit lets a raise
    // add up to ten base bets.
    EXPECT_EQ(turns[0]->fields[2], "0.00");
    EXPECT_EQ(turns[0]->fields[3], "1.00");
    EXPECT_EQ(turns[0]->fields[4], "10.00");
    EXPECT_EQ(all(me, POKER_CMD_ACTION)[0]->fields[0], "1");

    // The swap: the own cards first (face-down 3h now, the king of hearts
    // showing), then the decision as everybody sees it.
    const std::vector<const Frame*> swaps = all(me, SH_CMD_SWAP);
    const Frame* ownSwap = nullptr;
    for (const Frame* f : swaps)
        if (f->fields[0] == "0")
            ownSwap = f;
    ASSERT_TRUE(ownSwap);
    EXPECT_EQ(ownSwap->fields[1], "1");
    EXPECT_EQ(ownSwap->fields[2], "0," + cardsText({"Kd", "Kc", "2d", "Kh"}));
    EXPECT_EQ(me.last(SH_CMD_OWN_CARDS)->fields[0], cardsText({"3h", "Kd", "Kc", "2d", "Kh"}));
    EXPECT_EQ(me.last(SH_CMD_SWAP_PHASE)->fields[0], "3");
    EXPECT_EQ(record(me.last(SH_CMD_OTHER_CARDS)->fields[0], 2), (Fields{"0," + cardsText({"As", "8c", "2c", "4h"})}));

    // The last round opens with the showing three kings; with five cards a
    // check is an open (6), and a bet is the show hand or the fixed one.
    EXPECT_EQ(turns[15]->fields[1], "0");
    EXPECT_EQ(turns[15]->fields[5], "49.00") << "the table limit less the ante";
    EXPECT_EQ(all(me, POKER_CMD_ACTION)[15]->fields[0], "6");

    const Frame& sd = *me.last(POKER_CMD_SHOWDOWN);
    EXPECT_EQ(sd.fields[1], std::to_string(poker::kThreeOfAKind));
    const Fields own = record(sd.fields[2], 0);
    EXPECT_EQ(own, (Fields{"0", cardsText({"3h", "Kd", "Kc", "2d", "Kh"}), "3", "1", "4.80"}));
    double net = 0;
    ASSERT_TRUE(me.lastNet(&net));
    EXPECT_DOUBLE_EQ(net, 3.80);
    EXPECT_EQ(cardCents(kTest01), before + 380);
    // The client's own gold, worked out from the frames, is the account's.
    ASSERT_EQ(me.goldAtResults.size(), 1u);
    EXPECT_EQ(std::llround(me.goldAtResults[0] * 100), cardCents(kTest01));
}

TEST_F(ShowhandModuleTest, TheLastPlayerInWinsWithoutShowdown)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    config.robotPolicy = foldAlways;
    start(kShowhand, config);
    const int64_t before = cardCents(kTest01);
    PokerTestClient me(true);
    PokerTestClient other(true);
    enter(me, kTest01);
    enter(other, kTest02);
    ASSERT_EQ(other.seat, 4);
    // test02s folds at its turn.
    other.decide = [](const PokerTestClient&, const Frame&) { return std::string("-1.00"); };
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    EXPECT_EQ(me.count(POKER_CMD_SHOWDOWN), 0);
    EXPECT_EQ(me.count(SH_CMD_CARD3), 0);
    // A fold reports the seat's total in field 2.
    const Frame* fold = all(me, POKER_CMD_ACTION)[0];
    EXPECT_EQ(fold->fields[0], "0");
    EXPECT_EQ(fold->fields[2], "1.00");
    const Frame& win = *me.last(POKER_CMD_WIN);
    EXPECT_EQ(win.fields[0], "0");
    EXPECT_EQ(win.fields[1], "4.80");
    EXPECT_EQ(win.fields[2], "3.80");
    // One record per player; the winner's face-down card goes to the winner only.
    EXPECT_EQ(splitText(win.fields[3], ';').size(), 5u);
    EXPECT_EQ(record(win.fields[3], 0), (Fields{"0", cardsText({"Kh", "Kd"})}));
    EXPECT_EQ(record(win.fields[3], 4), (Fields{"4", "0," + std::to_string(card("2h"))}));
    EXPECT_EQ(record(other.last(POKER_CMD_WIN)->fields[3], 0), (Fields{"0", "0," + std::to_string(card("Kd"))}));
    EXPECT_EQ(cardCents(kTest01), before + 380);
    EXPECT_EQ(cardCents(kTest02), 500000 - 100);
}

TEST_F(ShowhandModuleTest, TheShowHandIsCappedByTheSmallestStack)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    config.robotPurseCents = 1000;
    start(kShowhand, config);
    const int64_t before = cardCents(kTest01);
    PokerTestClient me(true);
    me.decide = [](const PokerTestClient& self, const Frame& turn) {
        // Show hand on the last round, else pass or call.
        return self.count(SH_CMD_CARD5) == 1 ? turn.fields[5] : callOrCheck(turn);
    };
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // Every robot holds 10.00, so no player can have more than that in.
    const std::vector<const Frame*> turns = all(me, POKER_CMD_BET);
    EXPECT_EQ(turns.front()->fields[4], "9.00") << "the raise limit stops at the show hand";
    EXPECT_EQ(turns.front()->fields[5], "9.00");
    const Frame* showHand = nullptr;
    for (const Frame* f : all(me, POKER_CMD_ACTION))
        if (f->fields[1] == "0" && f->fields[0] == "5")
            showHand = f;
    ASSERT_TRUE(showHand);
    EXPECT_EQ(showHand->fields[2], "9.00");
    EXPECT_EQ(showHand->fields[5], "10.00");
    // The robots answer in full: one pot, no chips given back.
    EXPECT_EQ(me.count(POKER_CMD_GOLD), 0);
    EXPECT_EQ(me.last(POKER_CMD_SHOWDOWN)->fields[1], std::to_string(poker::kThreeOfAKind));
    // 50.00 in the pot, 40.00 won, 2.00 rake.
    EXPECT_EQ(cardCents(kTest01), before + 3800);
    EXPECT_EQ(std::llround(me.goldAtResults.at(0) * 100), cardCents(kTest01));
}

TEST_F(ShowhandModuleTest, EqualHandsSplitThePot)
{
    PokerConfig config = fastConfig();
    // Seats 0 and 3 hold a nine-high straight each; the others fold at once.
    config.presetDeck = deck({"5h", "6d", "7c", "8s", "9h", "Ac", "Ad", "2c", "3d", "Jc", "Kc", "Kd", "Qc", "Qh", "Js",
        "5c", "6h", "7d", "8c", "9s", "2h", "3s", "4d", "Th", "Jh"});
    config.robotPolicy = robots({{1, foldAlways}, {2, foldAlways}, {4, foldAlways}});
    start(kShowhand, config);
    const int64_t before = cardCents(kTest01);
    PokerTestClient me(true);
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    const Frame& sd = *me.last(POKER_CMD_SHOWDOWN);
    EXPECT_EQ(sd.fields[1], std::to_string(poker::kStraight));
    EXPECT_EQ(record(sd.fields[2], 0)[4], "2.43") << "2.50 each; 0.07 rake of the 1.50 won";
    EXPECT_EQ(record(sd.fields[2], 3)[0], "3");
    EXPECT_EQ(record(sd.fields[2], 3)[4], "2.43");
    EXPECT_EQ(record(sd.fields[2], 1)[4], "0.00") << "a folded seat";
    EXPECT_EQ(cardCents(kTest01), before + 143);
}

TEST_F(ShowhandModuleTest, BetsAndSwapAnswersOutOfPlaceAreRefused)
{
    ServerLogCapture log;
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    // Seat 2 opens with a bet of one base bet; the others follow.
    config.robotPolicy = robots({{2, [](const poker::RobotTurn& t) { return t.toCall == 0 ? t.minRaise : t.toCall; }}});
    start(kShowhand, config);
    PokerTestClient me(true);
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
    const SessionId s = enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_BET) == 1; }));

    send(s, POKER_CMD_BET, {"0"});
    send(s, SH_CMD_SWAP, {"1"});
    EXPECT_EQ(me.count(POKER_CMD_ACTION), 0);
    EXPECT_EQ(me.count(SH_CMD_SWAP), 0);
    EXPECT_TRUE(log.contains("out of turn"));
    EXPECT_TRUE(log.contains("out of the swap phase"));

    ASSERT_TRUE(waitForTurn(me, "0"));
    // 1.00 owed; a raise adds one base bet at least and ten at most.
    const int actions = me.count(POKER_CMD_ACTION);
    for (const char* bad : {"0", "0.50", "1.50", "12.00", "-2.00", "x", "1,00"}) {
        send(s, POKER_CMD_BET, {bad});
        EXPECT_EQ(me.count(POKER_CMD_ACTION), actions) << bad;
    }
    send(s, POKER_CMD_BET, {"11.00"});
    ASSERT_EQ(me.count(POKER_CMD_ACTION), actions + 1);
    EXPECT_EQ(me.last(POKER_CMD_ACTION)->fields[0], "4");
    EXPECT_EQ(me.last(POKER_CMD_ACTION)->fields[5], "12.00");

    // The swap phase takes one answer per player; the client's own "keep"
    // just before the end comes after a swap and is dropped.
    me.decide = [](const PokerTestClient&, const Frame& turn) { return callOrCheck(turn); };
    ASSERT_TRUE(runUntil([&] { return me.count(SH_CMD_SWAP_PHASE) == 1; }));
    for (const Fields& bad : std::vector<Fields>{{}, {"2"}, {"yes"}, {"01"}})
        send(s, SH_CMD_SWAP, bad);
    EXPECT_TRUE(log.contains("neither 0 nor 1"));
    EXPECT_EQ(me.count(SH_CMD_SWAP), 0);
    send(s, SH_CMD_SWAP, {"1"});
    send(s, SH_CMD_SWAP, {"0"});
    int own = 0;
    for (const Frame* f : all(me, SH_CMD_SWAP))
        if (f->fields[0] == "0") {
            ++own;
            EXPECT_EQ(f->fields[1], "1");
        }
    EXPECT_EQ(own, 1);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
}

TEST_F(ShowhandModuleTest, AnUnansweredSwapKeepsTheCardWhenThePhaseEnds)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    start(kShowhand, config);
    PokerTestClient me(true);
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(SH_CMD_SWAP_PHASE) == 1; }));
    const int64_t shownAt = harness->nowMs();
    ASSERT_TRUE(runUntil([&] { return me.count(SH_CMD_OTHER_CARDS) == 1; }));
    EXPECT_GE(harness->nowMs() - shownAt, 4000) << "the phase's 3 s and the grace";
    const Frame* ownSwap = nullptr;
    for (const Frame* f : all(me, SH_CMD_SWAP))
        if (f->fields[0] == "0")
            ownSwap = f;
    ASSERT_TRUE(ownSwap);
    EXPECT_EQ(ownSwap->fields[1], "0");
}

TEST_F(ShowhandModuleTest, ANewcomerDuringAHandWatchesFromAFoldedRobotsSeat)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    config.robotPolicy = robots({{2, foldAlways}});
    start(kShowhand, config);
    PokerTestClient me(true);
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(POKER_CMD_ACTION) == 1; }));

    PokerTestClient late(true);
    enter(late, kTest02);
    EXPECT_EQ(late.seat, 2);
    const Frame& snap = *late.last(POKER_CMD_TABLE_INFO);
    EXPECT_EQ(snap.fields[4], std::to_string(SH_STATE_RUNNING));
    const Fields own = record(snap.fields[5], 2);
    EXPECT_EQ(own[0], "10002");
    EXPECT_EQ(own[3], "0");
    EXPECT_EQ(own[4], "");
    EXPECT_EQ(own[6], "1.00") << "the ante stays in the pot";
    const Fields mine = record(snap.fields[5], 0);
    EXPECT_EQ(mine[3], "1");
    EXPECT_EQ(mine[4], "0," + std::to_string(card("Kd")));
    EXPECT_EQ(late.count(SH_CMD_OWN_CARDS), 0);
    ASSERT_TRUE(runUntil([&] { return late.results == 1; }));
}

TEST_F(ShowhandModuleTest, AContinueClearsTheTableAndDealsTheNextHand)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    start(kShowhand, config);
    PokerTestClient me(true);
    me.continueAfterResult = true;
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 2; }));

    // After the result the continue (101) brings a reset and the table with
    // no hand running, then the next hand's seats, antes and own cards.
    std::vector<int> got = withoutHeartbeats(me.commands());
    std::size_t result = 0;
    while (result < got.size() && got[result] != SH_CMD_RESULT)
        ++result;
    ASSERT_LT(result + 6, got.size());
    EXPECT_EQ(
        std::vector<int>(got.begin() + static_cast<long>(result) + 1, got.begin() + static_cast<long>(result) + 6),
        (std::vector<int>{
            POKER_CMD_RESET, POKER_CMD_TABLE_INFO, POKER_CMD_SEAT_STATUS, POKER_CMD_HAND_START, SH_CMD_OWN_CARDS}));
    const std::vector<const Frame*> tables = all(me, POKER_CMD_TABLE_INFO);
    ASSERT_GE(tables.size(), 2u);
    EXPECT_EQ(tables[1]->fields[1], "1") << "the hand number of the last hand";
    EXPECT_EQ(tables[1]->fields[4], "0");
    EXPECT_EQ(record(tables[1]->fields[5], 0)[4], "") << "no cards between hands";
    EXPECT_EQ(record(tables[1]->fields[5], 0)[6], "0.00");

    // The client's own gold, worked out from the frames, is the account's
    // at each result.
    ASSERT_EQ(me.goldAtResults.size(), 2u);
    EXPECT_DOUBLE_EQ(me.goldAtResults[0], 100003.80);
    EXPECT_EQ(std::llround(me.goldAtResults[1] * 100), cardCents(kTest01));
}

TEST_F(ShowhandModuleTest, APlayerWhoLeavesFoldsAndARobotTakesTheSeatAfterTheHand)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    start(kShowhand, config);
    PokerTestClient me(true);
    PokerTestClient other(true);
    other.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
    const SessionId s1 = enter(me, kTest01);
    const SessionId s2 = enter(other, kTest02);
    ASSERT_EQ(other.seat, 4);
    ASSERT_TRUE(waitForTurn(other, "4"));
    // The client leaves with 8, then 102.
    send(s2, CMD_LEAVE_TABLE, {});
    send(s2, CMD_LEAVE_ROOM, {});
    EXPECT_FALSE(harness->inRoom(s2));
    // The fold (the ante is what the seat has in), the offline mark, the next turn.
    const std::size_t fold = lastActionOf(me, "4");
    ASSERT_GT(fold, 0u);
    ASSERT_LT(fold + 2, me.frames.size());
    EXPECT_EQ(me.frames[fold].fields, (Fields{"0", "4", "1.00", "0", "0", "1.00"}));
    EXPECT_EQ(me.frames[fold + 1].command, POKER_CMD_OFFLINE);
    EXPECT_EQ(me.frames[fold + 1].fields[0], "4");
    EXPECT_EQ(me.frames[fold + 2].command, POKER_CMD_BET);
    EXPECT_EQ(me.frames[fold + 2].fields[1], "0");

    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    // The hand was still test02s's: its row is in the result and its ante lost.
    EXPECT_EQ(record(me.lastResult.fields[0], 4), (Fields{"4", "10002", "-1.00"}));
    EXPECT_EQ(cardCents(kTest02), 500000 - 100);
    // The folded seat's record: its face-down card hidden, no win.
    const Fields folded = record(me.last(POKER_CMD_SHOWDOWN)->fields[2], 4);
    ASSERT_EQ(folded.size(), 5u);
    EXPECT_EQ(folded[0], "4");
    EXPECT_EQ(folded[1].substr(0, 2), "0,");
    EXPECT_EQ(folded[4], "0.00");
    EXPECT_EQ(std::llround(me.goldAtResults[0] * 100), cardCents(kTest01));
    send(s1, CMD_READY, {});
    const Fields seat4 = record(me.last(POKER_CMD_TABLE_INFO)->fields[5], 4);
    EXPECT_GE(atoi(seat4[0].c_str()), 90000) << "a robot sits there now";
}

TEST_F(ShowhandModuleTest, TheSameAccountBackDuringTheSwapGetsItsCardsAndTheTimeLeft)
{
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    start(kShowhand, config);
    PokerTestClient me(true);
    const SessionId first = enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.count(SH_CMD_SWAP_PHASE) == 1; }));
    harness->advance(1000);
    pump();

    // The client comes back on a new connection before the server saw the
    // old one drop: the old one is closed and the hand goes on here.
    PokerTestClient back(true);
    back.swap = [](const PokerTestClient&) { return std::string("1"); };
    const SessionId again = enter(back, kTest01);
    ASSERT_NE(again, 0u);
    EXPECT_FALSE(harness->inRoom(first));
    std::vector<int> got = withoutHeartbeats(back.commands());
    // Enter answer, table, own cards, the phase's time left; then its own
    // swap: the own cards, the decision, and (everybody has answered) the
    // cards of the table.
    EXPECT_EQ(got,
        (std::vector<int>{CMD_ENTER_ROOM, POKER_CMD_TABLE_INFO, SH_CMD_OWN_CARDS, SH_CMD_SWAP_PHASE, SH_CMD_OWN_CARDS,
            SH_CMD_SWAP, SH_CMD_OTHER_CARDS}));
    const Frame& table = *back.last(POKER_CMD_TABLE_INFO);
    EXPECT_EQ(table.fields[4], std::to_string(SH_STATE_RUNNING));
    EXPECT_EQ(record(table.fields[5], 0)[3], "1");
    EXPECT_EQ(record(table.fields[5], 0)[4], "0," + cardsText({"Kd", "Kc", "2d", "3h"}))
        << "the own face-down card hidden in the table, as for everybody";
    EXPECT_EQ(back.frames[2].fields[0], cardsText({"Kh", "Kd", "Kc", "2d", "3h"}));
    EXPECT_EQ(back.frames[3].fields[0], "2") << "3 s of phase, 1 s gone";
    // The answer on the new connection counts.
    EXPECT_EQ(back.last(SH_CMD_SWAP)->fields[0], "0");
    EXPECT_EQ(back.last(SH_CMD_SWAP)->fields[1], "1");
    ASSERT_TRUE(runUntil([&] { return back.results == 1; }));
    EXPECT_EQ(std::llround(back.goldAtResults[0] * 100), cardCents(kTest01));
}

TEST_F(ShowhandModuleTest, MalformedRequestsAreLoggedAndChangeNothing)
{
    ServerLogCapture log;
    PokerConfig config = fastConfig();
    config.presetDeck = kingsDeck();
    start(kShowhand, config);
    PokerTestClient me(true);
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string(); };
    const SessionId s = enter(me, kTest01);
    ASSERT_TRUE(waitForTurn(me, "0"));

    struct Case {
        int command;
        Fields fields;
        const char* logged;
    };
    const std::string longNumber(40, '1');
    const std::vector<Case> cases = {
        {POKER_CMD_BET, {}, "is not an amount"},
        {POKER_CMD_BET, {""}, "is not an amount"},
        {POKER_CMD_BET, {"nan"}, "is not an amount"},
        {POKER_CMD_BET, {"inf"}, "is not an amount"},
        {POKER_CMD_BET, {"1e400"}, "is not an amount"},
        {POKER_CMD_BET, {"2.00x"}, "is not an amount"},
        {POKER_CMD_BET, {longNumber}, "is not an amount"},
        {POKER_CMD_BET, {"1.005"}, "not in whole cents"},
        {POKER_CMD_BET, {"-0.50"}, "not allowed now"},
        {POKER_CMD_BET, {"1000000.00"}, "not allowed now"},
        {26, {}, "not a showhand request"},
        {77, {"1", "2"}, "not a showhand request"},
        {SH_CMD_SWAP, {"1"}, "out of the swap phase"},
    };
    const int actions = me.count(POKER_CMD_ACTION);
    for (const Case& c : cases) {
        send(s, c.command, c.fields);
        EXPECT_TRUE(log.contains(c.logged)) << c.command << " " << (c.fields.empty() ? "-" : c.fields[0]);
        EXPECT_EQ(me.count(POKER_CMD_ACTION), actions);
        EXPECT_EQ(me.count(SH_CMD_SWAP), 0);
    }
    // The turn is still the player's and takes a good answer.
    send(s, POKER_CMD_BET, {"0.00"});
    ASSERT_EQ(me.count(POKER_CMD_ACTION), actions + 1);
    EXPECT_EQ(me.last(POKER_CMD_ACTION)->fields, (Fields{"1", "0", "0.00", "99999.00", "0.00", "1.00"}));
    ASSERT_TRUE(waitForTurn(me, "1"));
    // Out of turn now.
    send(s, POKER_CMD_BET, {"0.00"});
    EXPECT_TRUE(log.contains("out of turn"));
    EXPECT_EQ(me.count(POKER_CMD_ACTION), actions + 1);

    // A player who folded has no say in the swap.
    me.decide = [](const PokerTestClient&, const Frame&) { return std::string("-1.00"); };
    ASSERT_TRUE(runUntil([&] { return me.count(SH_CMD_SWAP_PHASE) == 1; }));
    EXPECT_EQ(me.last(SH_CMD_SWAP_PHASE)->fields[0], "3");
    const int swaps = me.count(SH_CMD_SWAP);
    send(s, SH_CMD_SWAP, {"1"});
    EXPECT_EQ(me.count(SH_CMD_SWAP), swaps);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    EXPECT_EQ(record(me.lastResult.fields[0], 0), (Fields{"0", "10001", "-1.00"}));
}
