// The showhand room on the module harness: a whole hand with the hole-card
// swap in the order of the frames a client reads, the betting order of the
// showing cards, a win without showdown, the show hand capped by the
// smallest stack, a split pot, refused bets and swap answers, a newcomer
// during a hand, and the coins each of these moves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PokerRoomFixture.h"
#include "ServerFixture.h"
#include "server/PokerRules.h"
#include "server/ShowhandProtocol.h"

using namespace qelserver;
using namespace qelserver::showhand;
using namespace qelservertest;
using poker::CardList;
using poker::makeCard;

namespace {

constexpr int kShowhand = 2;
const char kTest01[] = "test01s";
const char kTest02[] = "test02s";

int card(const char* text)
{
    static const std::string faces = "A23456789TJQK";
    static const std::string suits = "cdhs";
    return makeCard(static_cast<int>(faces.find(text[0])) + 1, static_cast<int>(suits.find(text[1])));
}

// Seat i's five cards in the order they come, the first face down.
CardList deck(std::initializer_list<const char*> names)
{
    CardList out;
    for (const char* n : names)
        out.push_back(card(n));
    return out;
}

std::string cardsText(std::initializer_list<const char*> names)
{
    return poker::cardListText(deck(names));
}

// Seat 0 gets three kings; seat 2 shows the ace of spades first.
CardList kingsDeck()
{
    return deck({"Kh", "Kd", "Kc", "2d", "3h", "4c", "5d", "9h", "Js", "6c", "7d", "As", "8c", "2c", "4h",
                 "9c", "Th", "3s", "6d", "8h", "Qd", "2h", "5s", "7h", "9d"});
}

std::vector<int> withoutHeartbeats(const std::vector<int>& commands)
{
    std::vector<int> out;
    for (int c : commands)
        if (c != 250 && c != 91)
            out.push_back(c);
    return out;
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
    EXPECT_EQ(me.count(kCmdTurn), 20);
    EXPECT_EQ(me.count(kCmdAction), 20);
    EXPECT_EQ(me.count(kCmdSwap), 5);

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
    const std::vector<const Frame*> turns = all(me, kCmdTurn);
    EXPECT_EQ(turns[0]->fields[1], "2");
    EXPECT_EQ(turns[5]->fields[1], "0");
    const Frame& third = *me.last(kCmdCard3);
    EXPECT_EQ(third.fields[0], "0");
    EXPECT_EQ(record(third.fields[1], 0), (Fields{"0", "0," + cardsText({"Kd", "Kc"})}));
    // Before the fifth card nothing is owed: a pass; the limit lets a raise
    // add up to ten base bets.
    EXPECT_EQ(turns[0]->fields[2], "0.00");
    EXPECT_EQ(turns[0]->fields[3], "1.00");
    EXPECT_EQ(turns[0]->fields[4], "10.00");
    EXPECT_EQ(all(me, kCmdAction)[0]->fields[0], "1");

    // The swap: the own cards first (face-down 3h now, the king of hearts
    // showing), then the decision as everybody sees it.
    const std::vector<const Frame*> swaps = all(me, kCmdSwap);
    const Frame* ownSwap = nullptr;
    for (const Frame* f : swaps)
        if (f->fields[0] == "0")
            ownSwap = f;
    ASSERT_TRUE(ownSwap);
    EXPECT_EQ(ownSwap->fields[1], "1");
    EXPECT_EQ(ownSwap->fields[2], "0," + cardsText({"Kd", "Kc", "2d", "Kh"}));
    EXPECT_EQ(me.last(kCmdOwnCards)->fields[0], cardsText({"3h", "Kd", "Kc", "2d", "Kh"}));
    EXPECT_EQ(me.last(kCmdSwapPhase)->fields[0], "3");
    EXPECT_EQ(record(me.last(kCmdOtherCards)->fields[0], 2), (Fields{"0," + cardsText({"As", "8c", "2c", "4h"})}));

    // The last round opens with the showing three kings; with five cards a
    // check is an open (6), and a bet is the show hand or the fixed one.
    EXPECT_EQ(turns[15]->fields[1], "0");
    EXPECT_EQ(turns[15]->fields[5], "49.00") << "the table limit less the ante";
    EXPECT_EQ(all(me, kCmdAction)[15]->fields[0], "6");

    const Frame& sd = *me.last(kCmdShowdown);
    EXPECT_EQ(sd.fields[1], std::to_string(poker::kThreeOfAKind));
    const Fields own = record(sd.fields[2], 0);
    EXPECT_EQ(own, (Fields{"0", cardsText({"3h", "Kd", "Kc", "2d", "Kh"}), "3", "1", "4.80"}));
    double net = 0;
    ASSERT_TRUE(me.lastNet(&net));
    EXPECT_DOUBLE_EQ(net, 3.80);
    EXPECT_EQ(cardCents(kTest01), before + 380);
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

    EXPECT_EQ(me.count(kCmdShowdown), 0);
    EXPECT_EQ(me.count(kCmdCard3), 0);
    // A fold reports the seat's total in field 2.
    const Frame* fold = all(me, kCmdAction)[0];
    EXPECT_EQ(fold->fields[0], "0");
    EXPECT_EQ(fold->fields[2], "1.00");
    const Frame& win = *me.last(kCmdWin);
    EXPECT_EQ(win.fields[0], "0");
    EXPECT_EQ(win.fields[1], "4.80");
    EXPECT_EQ(win.fields[2], "3.80");
    EXPECT_EQ(win.fields[3], "0#" + cardsText({"Kh", "Kd"}));
    EXPECT_EQ(other.last(kCmdWin)->fields[3], "0#0," + std::to_string(card("Kd")));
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
        return self.count(kCmdCard5) == 1 ? turn.fields[5] : callOrCheck(turn);
    };
    enter(me, kTest01);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // Every robot holds 10.00, so no player can have more than that in.
    const std::vector<const Frame*> turns = all(me, kCmdTurn);
    EXPECT_EQ(turns.front()->fields[4], "9.00") << "the raise limit stops at the show hand";
    EXPECT_EQ(turns.front()->fields[5], "9.00");
    const Frame* showHand = nullptr;
    for (const Frame* f : all(me, kCmdAction))
        if (f->fields[1] == "0" && f->fields[0] == "5")
            showHand = f;
    ASSERT_TRUE(showHand);
    EXPECT_EQ(showHand->fields[2], "9.00");
    EXPECT_EQ(showHand->fields[5], "10.00");
    // The robots answer in full: one pot, no chips given back.
    EXPECT_EQ(me.count(kCmdGold), 0);
    EXPECT_EQ(me.last(kCmdShowdown)->fields[1], std::to_string(poker::kThreeOfAKind));
    // 50.00 in the pot, 40.00 won, 2.00 rake.
    EXPECT_EQ(cardCents(kTest01), before + 3800);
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

    const Frame& sd = *me.last(kCmdShowdown);
    EXPECT_EQ(sd.fields[1], std::to_string(poker::kStraight));
    EXPECT_EQ(record(sd.fields[2], 0)[4], "2.43") << "2.50 each; 0.07 rake of the 1.50 won";
    EXPECT_EQ(record(sd.fields[2], 1)[0], "3");
    EXPECT_EQ(record(sd.fields[2], 1)[4], "2.43");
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
    ASSERT_TRUE(runUntil([&] { return me.count(kCmdTurn) == 1; }));

    send(s, kCmdBet, {"0"});
    send(s, kCmdSwap, {"1"});
    EXPECT_EQ(me.count(kCmdAction), 0);
    EXPECT_EQ(me.count(kCmdSwap), 0);
    EXPECT_TRUE(log.contains("out of turn"));
    EXPECT_TRUE(log.contains("out of the swap phase"));

    ASSERT_TRUE(runUntil([&] {
        const Frame* turn = me.last(kCmdTurn);
        return turn && turn->fields[1] == "0";
    }));
    // 1.00 owed; a raise adds one base bet at least and ten at most.
    const int actions = me.count(kCmdAction);
    for (const char* bad : {"0", "0.50", "1.50", "12.00", "-2.00", "x", "1,00"}) {
        send(s, kCmdBet, {bad});
        EXPECT_EQ(me.count(kCmdAction), actions) << bad;
    }
    send(s, kCmdBet, {"11.00"});
    ASSERT_EQ(me.count(kCmdAction), actions + 1);
    EXPECT_EQ(me.last(kCmdAction)->fields[0], "4");
    EXPECT_EQ(me.last(kCmdAction)->fields[5], "12.00");

    // The swap phase takes one answer per player; the client's own "keep"
    // just before the end comes after a swap and is dropped.
    me.decide = [](const PokerTestClient&, const Frame& turn) { return callOrCheck(turn); };
    ASSERT_TRUE(runUntil([&] { return me.count(kCmdSwapPhase) == 1; }));
    for (const Fields& bad : std::vector<Fields>{{}, {"2"}, {"yes"}, {"01"}})
        send(s, kCmdSwap, bad);
    EXPECT_TRUE(log.contains("neither 0 nor 1"));
    EXPECT_EQ(me.count(kCmdSwap), 0);
    send(s, kCmdSwap, {"1"});
    send(s, kCmdSwap, {"0"});
    int own = 0;
    for (const Frame* f : all(me, kCmdSwap))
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
    ASSERT_TRUE(runUntil([&] { return me.count(kCmdSwapPhase) == 1; }));
    const int64_t shownAt = harness->nowMs();
    ASSERT_TRUE(runUntil([&] { return me.count(kCmdOtherCards) == 1; }));
    EXPECT_GE(harness->nowMs() - shownAt, 4000) << "the phase's 3 s and the grace";
    const Frame* ownSwap = nullptr;
    for (const Frame* f : all(me, kCmdSwap))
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
    ASSERT_TRUE(runUntil([&] { return me.count(kCmdAction) == 1; }));

    PokerTestClient late(true);
    enter(late, kTest02);
    EXPECT_EQ(late.seat, 2);
    const Frame& snap = *late.last(kCmdTable);
    EXPECT_EQ(snap.fields[4], std::to_string(kStateRunning));
    const Fields own = record(snap.fields[5], 2);
    EXPECT_EQ(own[0], "10002");
    EXPECT_EQ(own[3], "0");
    EXPECT_EQ(own[4], "");
    EXPECT_EQ(own[6], "1.00") << "the ante stays in the pot";
    const Fields mine = record(snap.fields[5], 0);
    EXPECT_EQ(mine[3], "1");
    EXPECT_EQ(mine[4], "0," + std::to_string(card("Kd")));
    EXPECT_EQ(late.count(kCmdOwnCards), 0);
    ASSERT_TRUE(runUntil([&] { return late.results == 1; }));
}
