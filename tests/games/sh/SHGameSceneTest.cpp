// The showhand table against a fake game server: entering, the hand as the
// server plays it, the panels' requests, the swap phase, the showdown and
// the result, continuing and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SHSceneFixture.h"
#include "cocostudio/CocoStudio.h"
#include "games/sh/SHChipOperatorNode.h"
#include "games/sh/SHHandCardNode.h"
#include "games/sh/SHMainOperatorNode.h"
#include "games/sh/SHTables.h"
#include "games/sh/SHUIOutCardLayer.h"
#include "games/sh/SHUIPlayerNode.h"
#include "games/sh/SHUIResultLayer.h"
#include "games/shared/CardFaceImages.h"
#include "games/shared/CountdownRing.h"
#include "support/NoOverlap.h"
#include "support/RakeTitleCases.h"
#include "support/SlidePresses.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

// Drives the table scene with server messages of the form number@fields, then reads back labels,
// card pictures, visibility and the requests the table sends. The scripts build on each other:
// enter the table, seat the players, start a hand, give a turn, and later messages assume what
// earlier ones set up. Each read of the sent requests takes them away, so a bare sent() before a
// press leaves only that press's request to compare. Waits let flights, slides and timers run, and
// their lengths are part of what is tested. A second fixture deals five full hands and compares
// the world rectangles of what is drawn.
USING_NS_CC;

namespace shtest {
namespace {

using Texts = std::vector<std::string>;

// Own seat 1 of three: seat 0 at view 4, seat 2 at view 1.
constexpr int kViewOfSeat0 = 4;
// Views count round five places from the own seat, which is view 0: (seat - own + 5) % 5. Here (0
// - 1 + 5) % 5 = 4 and (2 - 1 + 5) % 5 = 1, which leaves views 2 and 3 for the empty seats 3 and
// 4. Messages name seats while the getters take views, so mixing the two checks the wrong player.
constexpr int kViewOfSeat2 = 1;

// Short names for the lookups and presses the cases repeat. They take views, not seats, and go
// through the current table pointer, so they hold only while a table is up.
class SHGameSceneTest : public SHSceneTest {
protected:
    SHHandCardNode* hand(int view) { return table->getHandCardNode(view); }
    SHUIPlayerNode* seatView(int view) { return table->getPlayerNode(view); }
    // Compares the picture only, not whether the card is visible: a hidden card can still match.
    // Cases that care about both ask isVisible() as well. Value 0 stands for a card lying face
    // down.
    bool cardShows(int view, int index, int value) { return frameIs(hand(view)->getCard(index), cardFaceImage(value)); }
    // Presses one of the row's buttons (0 left .. 3 add).
    void pressRow(int index) { clickNode(table->getOperatorNode()->getButton(index)); }
    // Takes one of the SHChipOperatorNode tags, unlike pressRow, which takes a position in the
    // row.
    void pressChip(int tag) { clickNode(table->getChipNode()->getButton(tag)); }
};

// Two stages: the room message fills the title, gold and limits while the waiting panel stays up,
// and the table message then seats the players and takes the panel away.
TEST_F(SHGameSceneTest, EnteringShowsTheRoomThenTheTable)
{
    enterTable();
    // The rate 0.05 becomes 5% in the title. The 10 and the 1000 go to the two limit labels
    // unchanged, while the gold of 800 is shown with two decimals.
    serve("1@x&u100&x&800&RoomA&0.05&10&1000");
    EXPECT_EQ(table->getText("Text_roomname"), "RoomA(抽水:5%)");
    EXPECT_EQ(table->getText("Text_gold"), "800.00");
    EXPECT_EQ(table->getText("Text_dizhu"), "10");
    EXPECT_EQ(table->getText("Text_shangxian"), "1000");
    EXPECT_EQ(table->getText("Text_chipmiss"), "0");
    EXPECT_EQ(seatView(0)->getIdText()->getString(), "u100");
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    // The notice is asked for.
    EXPECT_EQ(sentTexts(1), (Texts{"91@"}));

    // Seats are split by semicolons and their fields by #; "0#" is an empty seat. The field before
    // the 1 s of each seat's stake is its bet in this round and the next its total, so ann's 2 and
    // 10 read "2 / 10". The pot of 30 is the three totals of 10, without the 2 and the 3. The own
    // gold of 500 replaces the 800 from the room message.
    serve("10@x&y&1&500&0&11#ann#0#1#0#2#10#north;22#bob#0#1#0#0#10#south;33#cat#0#1#0#3#10#east;0#;0#");
    EXPECT_FALSE(table->getWaitingPanel()->isVisible());
    EXPECT_TRUE(table->isHeartbeatRunning());
    EXPECT_EQ(table->getText("Text_chipmiss"), "30");
    EXPECT_EQ(table->getText("Text_gold"), "500.00");
    EXPECT_EQ(seatView(kViewOfSeat0)->getIdText()->getString(), "ann");
    EXPECT_EQ(seatView(kViewOfSeat0)->getAddressText()->getString(), "north");
    EXPECT_EQ(table->getBetText(kViewOfSeat0)->getString(), "2 / 10");
    EXPECT_TRUE(seatView(kViewOfSeat2)->isVisible());
    // Seats 3 and 4 are empty: view, bet text and chip hidden.
    for (int view : {2, 3}) {
        EXPECT_FALSE(seatView(view)->isVisible()) << view;
        EXPECT_FALSE(table->getBetText(view)->isVisible()) << view;
        EXPECT_FALSE(table->getBetChip(view)->isVisible()) << view;
    }
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    // A heartbeat went out on the table message.
    bool heartbeat = false;
    // Looks for at least one heartbeat anywhere among the frames, since its place between the
    // other requests depends on timing.
    for (const auto& f : sent()) {
        heartbeat = heartbeat || f.command == 250;
    }
    EXPECT_TRUE(heartbeat);
}

// The shared helper chooses the rates and judges the titles; the lambda puts each rate into the
// sixth field of a fresh room message and hands back the title it gave. One table serves for the
// whole run because a new room message rewrites the title.
TEST_F(SHGameSceneTest, AHostileRakeRateIsHeldWithinTheWholeAndLogged)
{
    enterTable();
    qeltest::expectRakeRatesHeldInTheTitle([this](const std::string& rate) {
        serve("1@x&u100&x&800&RoomA&" + rate + "&10&1000");
        return table->getText("Text_roomname");
    });
}

// The "2" seats the player as already folded, so there is no hand to wait for: the mask and the
// continue button are there without the delay that follows a fold during play.
TEST_F(SHGameSceneTest, ATableWhereThePlayerHasFoldedOffersContinueAtOnce)
{
    enterTable();
    seatAtTable("2");
    EXPECT_TRUE(table->getGroupButton()->isVisible());
    EXPECT_TRUE(seatView(0)->getMask()->isVisible());
    sent();
    clickNode(table->getGroupButton());
    EXPECT_EQ(sentTexts(1), (Texts{"101@"}));
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    EXPECT_FALSE(table->getGroupButton()->isVisible());

    // Only the tag 1104 continues.
    table->getGroupButton()->setVisible(true);
    // The first press hid the button, so it is shown again before its tag is changed. The silence
    // after the second press then comes from the tag, not from a button that could not be pressed.
    table->getGroupButton()->setTag(7);
    clickNode(table->getGroupButton());
    EXPECT_TRUE(sentTexts().empty());
}

// The order counts down from the given seat and wraps past 0 to the last: for five players from
// seat 2 it is 2, 1, 0, 4, 3. Both 0 and a number equal to the player count start at the last
// seat, so (3, 0) and (3, 3) give 2, 1, 0. No players give an empty list.
TEST_F(SHGameSceneTest, DealOrderOfTheHandStart)
{
    EXPECT_EQ(SHGameScene::dealOrder(3, 0), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SHGameScene::dealOrder(3, 3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SHGameScene::dealOrder(3, 1), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(SHGameScene::dealOrder(5, 2), (std::vector<int>{2, 1, 0, 4, 3}));
    EXPECT_TRUE(SHGameScene::dealOrder(0, 0).empty());
}

// The entries of message 12 stand in seat order, each with its two cards, and 0 is a card whose
// value is not told. The own entry holds 0,0 because the own values come apart from it, in message
// 51.
TEST_F(SHGameSceneTest, TheHandStartDealsTheHoleCardDownAndTheSecondUp)
{
    enterTable();
    seatAtTable();
    serve("11@3&1,1,1");
    serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10");
    // The cards wait for their flights.
    EXPECT_FALSE(hand(kViewOfSeat0)->getCard(0)->isVisible());
    // The flying cards are children of the out-card layer, so its child count tells whether a
    // flight is still under way. The hand's own cards become visible only once theirs has landed,
    // which is why they are hidden here and shown after two seconds.
    EXPECT_GT(table->getOutCardLayer()->getChildrenCount(), 0u);
    qeltest::runSeconds(2.0f);
    EXPECT_EQ(table->getOutCardLayer()->getChildrenCount(), 0u);
    for (int view : {0, kViewOfSeat0, kViewOfSeat2}) {
        EXPECT_TRUE(hand(view)->getCard(0)->isVisible()) << view;
        EXPECT_TRUE(hand(view)->getCard(1)->isVisible()) << view;
        EXPECT_TRUE(cardShows(view, 0, 0)) << view;
        EXPECT_EQ(table->getBetText(view)->getString(), "0 / 10") << view;
    }
    EXPECT_TRUE(cardShows(kViewOfSeat0, 1, 5));
    EXPECT_TRUE(cardShows(kViewOfSeat2, 1, 20));
    EXPECT_TRUE(hand(0)->isLive());
    // Three stakes of 10 make the pot of 30, and the own stake comes off the gold, leaving 490.00.
    // Later cases start from this 490 when they add a win.
    EXPECT_EQ(table->getText("Text_chipmiss"), "30");
    EXPECT_EQ(table->getText("Text_gold"), "490.00");

    // The own cards: the face card shows, the hole card stays down.
    serve("51@13,40");
    // Message 51 gives the hole card first: 13 is kept for peeking and the showdown, and only 40
    // is shown at once.
    EXPECT_TRUE(cardShows(0, 1, 40));
    EXPECT_TRUE(cardShows(0, 0, 0));
}

// Peeking is tied to a live hand, to the own view and to no swap running. Each refusal is tried
// separately, since any one of them missing would show a hole card at the wrong time.
TEST_F(SHGameSceneTest, PeekShowsTheOwnHoleCardOnlyWhileAllowed)
{
    enterTable();
    seatAtTable();
    Vec2 hole = centreOf(hand(0)->getCard(0));
    // Before the hand: nothing.
    qeltest::mouseMove(hole);
    EXPECT_TRUE(cardShows(0, 0, 0));

    startHand();
    hole = centreOf(hand(0)->getCard(0));
    qeltest::mouseMove(hole);
    // Now 13 from the own-card message shows under the mouse; moving 200 units up leaves the card
    // and turns it down again.
    EXPECT_TRUE(cardShows(0, 0, 13));
    qeltest::mouseMove(hole + Vec2(0, 200));
    EXPECT_TRUE(cardShows(0, 0, 0));
    // Other views never peek.
    hand(kViewOfSeat0)->peek(true);
    EXPECT_TRUE(cardShows(kViewOfSeat0, 0, 0));

    // Not while a swap runs.
    hand(0)->playSwap(1);
    // The swap moves the very card that peeking would turn up, so a peek in the middle is ignored.
    // Half a second later the movement is over and both cards are back in view.
    EXPECT_TRUE(hand(0)->isAnimating());
    hand(0)->peek(true);
    EXPECT_FALSE(frameIs(hand(0)->getCard(0), cardFaceImage(13)));
    qeltest::runSeconds(0.5f);
    EXPECT_FALSE(hand(0)->isAnimating());
    EXPECT_TRUE(hand(0)->getCard(0)->isVisible());
    EXPECT_TRUE(hand(0)->getCard(1)->isVisible());

    // Not after the showdown.
    serve("22@x&1&0#5,5,6,7,8#0#0#0;1#13,40,41,42,43#0#0#30;2#0,20,21,22,23#0#0#0");
    // The showdown has already turned the hole card up. It is put face down by hand first,
    // otherwise a refused peek could not be told from one that worked.
    hand(0)->setCard(0, 0);
    hand(0)->peek(true);
    EXPECT_TRUE(cardShows(0, 0, 0));
}

// One turn as the server gives it and what the table should make of it. The cases run one after
// another on the same table, so a case depends on the number of cards dealt by then, not only on
// its own figures.
struct TurnCase {
    const char* name;
    float call;
    float limit;
    int mode;    // expected operator mode; -1: left as it was
    float value; // expected chip value
};

// The same call and limit mean different buttons before and after the fifth card: early turns
// offer a raise, the last round offers open, call or show hand. The cases are therefore run in two
// groups, with message 15 between them.
TEST_F(SHGameSceneTest, TheOwnTurnSetsButtonsAndRaiseValue)
{
    enterTable();
    seatAtTable();
    startHand();
    auto check = [this](const TurnCase& c) {
        SCOPED_TRACE(c.name);
        // The mode is set to the swap phase before each turn, as a value that no case expects from
        // the turn itself. With mode -1 the check can then tell that the turn left the mode alone.
        table->getOperatorNode()->setMode(SH_MODE_SWAP);
        turn(1, c.call, c.limit);
        EXPECT_EQ(table->getOperatorNode()->getMode(), c.mode < 0 ? SH_MODE_SWAP : c.mode);
        EXPECT_FLOAT_EQ(table->getChipNode()->getValue(), c.value);
        EXPECT_TRUE(table->getOperatorNode()->isShown());
        EXPECT_TRUE(seatView(0)->getCountdown()->isCounting());
        // Gives the row time to finish sliding in before the next case hands out another turn.
        qeltest::runSeconds(0.4f);
    };
    // Two cards, base bet 10.
    const TurnCase early[] = {
        {"nothing to call", 0, 200, SH_MODE_PASS_RAISE, 10},
        {"a call", 20, 200, SH_MODE_CALL_RAISE, 30},
        {"base and call above the limit", 20, 25, SH_MODE_FOLD_CALL, 25},
    };
    // With the base bet of 10, the raise starts at base plus call: 10 + 0 = 10 and 10 + 20 = 30.
    // In the third case 30 passes the limit of 25, so the value is held at 25 and only fold and
    // call are left.
    for (const TurnCase& c : early) {
        check(c);
    }
    // Five cards.
    serve("15@0&0#0,5,6,7,8;1#0,40,41,42,43;2#0,20,21,22,23");
    const TurnCase last[] = {
        {"nothing to call, limit 0", 0, 0, SH_MODE_OPEN, 0},
        {"limit equals call", 40, 40, SH_MODE_FOLD_SHOW, 40},
        {"limit above call", 40, 500, SH_MODE_CALL_SHOW, 200},
        {"limit below call", 5, 3, -1, 3},
    };
    // With five cards the base bet is no longer added: call 0 and limit 0 give 0, and call 40 with
    // limit 40 gives 40. A limit of 3 under a call of 5 fits no choice of buttons, so the mode
    // stays while the value still follows the limit.
    for (const TurnCase& c : last) {
        check(c);
    }
}

// The turn of seat 2 must not bring in the own row, or the player could bet out of turn.
TEST_F(SHGameSceneTest, AnotherSeatsTurnRunsItsRingOnly)
{
    enterTable();
    seatAtTable();
    startHand();
    turn(2, 0, 200);
    EXPECT_TRUE(seatView(kViewOfSeat2)->getCountdown()->isCounting());
    EXPECT_FALSE(table->getOperatorNode()->isShown());
}

// What a button sends depends on the mode and on the figures of the latest turn. Amounts go out
// with two decimals, a fold goes out as -1.00, and a press leaves the mode as it was, which is why
// one turn can serve several presses.
TEST_F(SHGameSceneTest, RowButtonsSendTheirRequests)
{
    enterTable();
    seatAtTable();
    startHand();
    turn(1, 20, 200, 500);
    qeltest::runSeconds(0.5f);
    sent();
    pressRow(1); // call
    EXPECT_EQ(sentTexts(1), (Texts{"16@20.00"}));
    pressRow(0); // fold
    EXPECT_EQ(sentTexts(1), (Texts{"16@-1.00"}));
    // A call above the show-hand amount is not sent.
    turn(1, 600, 700, 500);
    // The call is 600 and the show-hand amount only 500, so the button is there but its request is
    // held back.
    pressRow(1);
    EXPECT_TRUE(sentTexts().empty());

    // Modes 6 and 7 show hand from the add and the right buttons.
    turn(1, 0, 200, 480);
    // The mode is set by hand because two cards and nothing to call would give pass and raise. The
    // amounts still come from the turn just served: 480 to show hand, 0 to open.
    table->getOperatorNode()->setMode(SH_MODE_OPEN);
    pressRow(3);
    EXPECT_EQ(sentTexts(1), (Texts{"16@480.00"}));
    pressRow(1); // open: the call amount, 0
    EXPECT_EQ(sentTexts(1), (Texts{"16@0.00"}));
    table->getOperatorNode()->setMode(SH_MODE_CALL_SHOW);
    pressRow(2);
    EXPECT_EQ(sentTexts(1), (Texts{"16@480.00"}));
    // Mode 1: swap and keep.
    table->getOperatorNode()->setMode(SH_MODE_SWAP);
    pressRow(0);
    pressRow(1);
    EXPECT_EQ(sentTexts(2), (Texts{"32@1", "32@0"}));
    // A mode beyond the table changes no button.
    table->getOperatorNode()->setMode(SH_MODE_SWAP);
    // Setting the swap mode first gives the buttons a known state. Mode 9 is stored as the current
    // mode, but the buttons keep the look of the swap phase.
    table->getOperatorNode()->setMode(9);
    EXPECT_EQ(table->getOperatorNode()->getMode(), 9);
    EXPECT_TRUE(table->getOperatorNode()->getButton(0)->isVisible());
}

// The danger is a press while the row is still moving: it could be lost, or count twice. The
// helper repeats turn, press and answer with the press on different frames, and expects exactly
// one call of 20.00 each time.
TEST_F(SHGameSceneTest, APressAtEveryFrameOfTheSlideCallsOnceWithShortAndLongFrames)
{
    enterTable();
    seatAtTable();
    startHand();
    sent();
    qeltest::SlidePressGame game;
    game.row = table->getOperatorNode();
    game.button = table->getOperatorNode()->getButton(1);
    // The frame length is passed on so that the slide is cut into many short or few long steps,
    // which changes the frames on which a press can land.
    game.serveTurn = [this](float frame) { serveInFrames("16@15&1&20&0&200&500&1", frame); };
    game.sentBets = [this] { return sentTexts(1, 0.5); };
    // The server's word that seat 1 has called sends the row out again. The wait lets that slide
    // end, so the next round starts with the row away.
    game.answer = [this] {
        serve("17@1&1&20&0&0&40");
        qeltest::runSeconds(0.35f);
    };
    qeltest::pressAtEveryFrameOfTheSlide(game, "16@20.00");
}

// The opposite edge of the slide: the row is going out while a new turn for the same seat is
// already there. A press then must not be counted for the old turn and the new one.
TEST_F(SHGameSceneTest, APressAsTheRowSlidesOutWithTheNextTurnWaitingCallsOnce)
{
    enterTable();
    seatAtTable();
    startHand();
    sent();
    qeltest::SlidePressGame game;
    game.row = table->getOperatorNode();
    game.button = table->getOperatorNode()->getButton(1);
    game.serveTurn = [this](float frame) { serveInFrames("16@15&1&20&0&200&500&1", frame); };
    // The seat called; the table went round to it again.
    game.serveActionAndNextTurn = [this](float frame) {
        // Both messages are served together, so the next turn is waiting while the row still has
        // to slide out for the call.
        serveTogetherInFrames({"17@1&1&20&0&0&40", "16@15&1&20&0&200&500&1"}, frame);
    };
    game.sentBets = [this] { return sentTexts(1, 0.5); };
    game.answer = [this] {
        serve("17@1&1&20&0&0&40");
        qeltest::runSeconds(0.35f);
    };
    qeltest::pressAsTheRowSlidesOutWithTheNextTurnWaiting(game, "16@20.00");
}

// The raise value lives in the chip panel and is bounded twice, when a step is added and again on
// confirm. The limit of 35 is chosen so that one step fits, the next does not, and the top is no
// multiple of a step.
TEST_F(SHGameSceneTest, RaisePanelStepsWithinTheLimitAndConfirms)
{
    enterTable();
    seatAtTable();
    startHand();
    turn(1, 0, 35);
    qeltest::runSeconds(0.5f);
    pressRow(2); // raise: the panel comes in
    qeltest::runSeconds(0.4f);
    ASSERT_TRUE(table->getChipNode()->isVisible());
    sent();
    EXPECT_EQ(table->getChipNode()->getValueText()->getString(), "10.00");
    // Starting from 10, this step adds 20 and gives 30. The smaller step of 10 would give 40, past
    // 35, and is refused outright, not cut down to the limit. The third button goes to 35 itself,
    // and clear returns to the starting 10.
    pressChip(SHChipOperatorNode::TAG_BET2); // 30
    pressChip(SHChipOperatorNode::TAG_BET1); // 40 > 35: stays
    EXPECT_FLOAT_EQ(table->getChipNode()->getValue(), 30.0f);
    pressChip(SHChipOperatorNode::TAG_BET3);
    EXPECT_FLOAT_EQ(table->getChipNode()->getValue(), 35.0f);
    pressChip(SHChipOperatorNode::TAG_CLEAR);
    EXPECT_FLOAT_EQ(table->getChipNode()->getValue(), 10.0f);
    pressChip(SHChipOperatorNode::TAG_CONFIRM);
    EXPECT_EQ(sentTexts(1), (Texts{"16@10.00"}));
    // Above the limit nothing goes.
    table->getChipNode()->setValue(50.0f);
    // setValue puts in 50 past the steps and their bound, so only the check made on confirm can
    // stop the request.
    pressChip(SHChipOperatorNode::TAG_CONFIRM);
    EXPECT_TRUE(sentTexts().empty());

    // Five cards out: only confirm acts.
    serve("15@0&0#0,5,6,7,8;1#0,40,41,42,43;2#0,20,21,22,23");
    // With five cards the amount is no longer the player's to choose. The value 20 is put in by
    // hand, the three steps and clear leave it alone, and confirm still sends it.
    table->getChipNode()->setValue(20.0f);
    for (int tag : {SHChipOperatorNode::TAG_BET1, SHChipOperatorNode::TAG_BET2, SHChipOperatorNode::TAG_BET3,
             SHChipOperatorNode::TAG_CLEAR}) {
        pressChip(tag);
    }
    EXPECT_FLOAT_EQ(table->getChipNode()->getValue(), 20.0f);
    pressChip(SHChipOperatorNode::TAG_CONFIRM);
    EXPECT_EQ(sentTexts(1), (Texts{"16@20.00"}));

    // The own action: the row slides out and takes the raise panel with it.
    serve("17@3&1&20&0&0&30");
    // The panel belongs to the turn: once the seat has acted, leaving it open would offer a bet
    // that no longer counts.
    qeltest::runSeconds(0.5f);
    EXPECT_FALSE(table->getOperatorNode()->isVisible());
    EXPECT_FALSE(table->getChipNode()->isVisible());
}

// Message 17 carries the action, the seat, the bet of this round and, last, the seat's total. The
// three actions here follow each other in one hand, so the pot is carried on from one to the next.
TEST_F(SHGameSceneTest, ActionsShowTipsBetsAndTheFold)
{
    enterTable();
    seatAtTable();
    startHand();
    turn(0, 0, 200);
    // Seat 0 raises by 30 on top of its stake of 10, which gives "30 / 40". The pot grows by the
    // same 30, from 30 to 60.
    serve("17@4&0&30&0&0&40");
    EXPECT_FALSE(seatView(kViewOfSeat0)->getCountdown()->isCounting());
    EXPECT_EQ(seatView(kViewOfSeat0)->getTipCode(), POKER_ACTION_RAISE);
    EXPECT_EQ(table->getBetText(kViewOfSeat0)->getString(), "30 / 40");
    EXPECT_EQ(table->getText("Text_chipmiss"), "60");

    // Another seat folds: its cards turn to the folded picture.
    serve("17@0&2&10&0&0&0");
    // A fold's total of 0 takes nothing back out of the pot, which stays at 60. What the seat had
    // put in is lost to it.
    EXPECT_TRUE(frameIs(hand(kViewOfSeat2)->getCard(0), SH_FOLDED_CARD));
    EXPECT_TRUE(frameIs(hand(kViewOfSeat2)->getCard(1), SH_FOLDED_CARD));
    EXPECT_TRUE(seatView(kViewOfSeat2)->getMask()->isVisible());
    EXPECT_EQ(table->getText("Text_chipmiss"), "60");

    // The own fold: no more peeking, continue offered 2 s later.
    turn(1, 30, 200);
    qeltest::runSeconds(0.5f);
    serve("17@0&1&10&0&0&0");
    EXPECT_FALSE(hand(0)->isLive());
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    // After one second the button is still away and after 2.2 seconds it is there, which places
    // the delay between the two.
    qeltest::runSeconds(1.0f);
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    qeltest::runSeconds(1.2f);
    EXPECT_TRUE(table->getGroupButton()->isVisible());
    EXPECT_FALSE(table->getOperatorNode()->isVisible());
}

TEST_F(SHGameSceneTest, TheDelayedContinueNeverPopsUpAfterTheResultOrAReset)
{
    enterTable();
    seatAtTable();
    startHand();
    serve("17@0&1&10&0&0&0");
    serve("24@0&30&x&0#0,5;2#0,20");
    qeltest::runSeconds(2.5f);
    EXPECT_FALSE(table->getGroupButton()->isVisible());

    // A fold followed at once by a continue: the next hand stays clean.
    serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10");
    serve("17@0&1&10&0&0&0");
    table->onContinue();
    qeltest::runSeconds(2.5f);
    EXPECT_FALSE(table->getGroupButton()->isVisible());
}

// Message 13 lists the cards of the folded seat too, so the table must remember who folded and
// cannot go by the list. A new round also sets the round's bets to 0 and keeps the totals, hence
// "0 / 10".
TEST_F(SHGameSceneTest, NextCardsFlyToThePlayersStillIn)
{
    enterTable();
    seatAtTable();
    startHand();
    serve("17@0&2&10&0&0&0");
    serve("13@-1&0#0,5,9;1#0,40,41;2#0,20,30");
    qeltest::runSeconds(2.0f);
    EXPECT_TRUE(hand(kViewOfSeat0)->getCard(2)->isVisible());
    EXPECT_TRUE(cardShows(kViewOfSeat0, 2, 9));
    EXPECT_TRUE(cardShows(0, 2, 41));
    EXPECT_EQ(table->getBetText(kViewOfSeat0)->getString(), "0 / 10");
    // The folded seat gets no card.
    EXPECT_FALSE(hand(kViewOfSeat2)->getCard(2)->isVisible());

    // Message 33: the other seats' face-up cards; a 0 hides its card.
    serve("33@0,5,0,11;0,0,0,0;0,20,30,31");
    // Seat 0 has 0,5,0,11: its third card, shown before, is hidden again by the 0, and its fourth
    // appears as 11 without a flight.
    EXPECT_FALSE(hand(kViewOfSeat0)->getCard(2)->isVisible());
    EXPECT_TRUE(hand(kViewOfSeat0)->getCard(3)->isVisible());
    EXPECT_TRUE(cardShows(kViewOfSeat0, 3, 11));
}

// The phase lasts as many seconds as message 31 says, and the table answers for a silent player
// one second before that. Three things can come first or instead: the player's own press, the
// server's answer, or a phase too short for the wait.
TEST_F(SHGameSceneTest, TheSwapPhaseAnswersKeepASecondBeforeItsEnd)
{
    enterTable();
    seatAtTable();
    startHand();
    serve("13@0&0#0,5,9;1#0,40,41;2#0,20,30");
    qeltest::runSeconds(1.5f);
    sent();
    serve("31@10");
    EXPECT_EQ(table->getOperatorNode()->getMode(), SH_MODE_SWAP);
    EXPECT_TRUE(seatView(0)->getCountdown()->isCounting());
    qeltest::runSeconds(0.5f);
    pressRow(0); // swap
    // Unlike the automatic keep below, a press leaves the mode in the swap phase. The row goes
    // only when the server answers, so until then the player can still send the other choice.
    EXPECT_EQ(sentTexts(1), (Texts{"32@1"}));
    // Sending changes nothing on the row: a second click answers again.
    EXPECT_EQ(table->getOperatorNode()->getMode(), SH_MODE_SWAP);
    EXPECT_TRUE(table->getOperatorNode()->getButton(1)->isVisible());
    pressRow(1); // keep
    EXPECT_EQ(sentTexts(1), (Texts{"32@0"}));
    // Answered: the phase's own keep does not follow.
    qeltest::runSeconds(9.0f);
    EXPECT_TRUE(sentTexts().empty());

    // Unanswered, the keep goes out a second before the end.
    serve("31@10");
    // For ten seconds the keep is due at nine: nothing at 8.8, sent by 9.2. It also clears the
    // mode, so no late press can send a second answer.
    qeltest::runSeconds(8.8f);
    EXPECT_TRUE(sentTexts().empty());
    qeltest::runSeconds(0.4f);
    EXPECT_EQ(sentTexts(1), (Texts{"32@0"}));
    EXPECT_EQ(table->getOperatorNode()->getMode(), SH_MODE_NONE);

    // The server's answer for the own seat: the row goes, the ring stops;
    // the hole card and the newest card change places.
    serve("32@1&1&");
    // The own answer comes with an empty card list, so the table moves the cards it already has.
    // The new hole card goes face down, like the old one.
    qeltest::runSeconds(0.5f);
    EXPECT_FALSE(table->getOperatorNode()->isVisible());
    EXPECT_FALSE(seatView(0)->getCountdown()->isCounting());
    EXPECT_TRUE(cardShows(0, 0, 0));
    EXPECT_TRUE(hand(0)->getCard(2)->isVisible());

    // Another seat swaps: its new cards.
    serve("32@0&1&0,5,12");
    // For another seat the new cards come with the message: the last one, 12, takes the newest
    // place and the first stays 0, face down.
    EXPECT_TRUE(hand(kViewOfSeat0)->isAnimating());
    qeltest::runSeconds(0.5f);
    EXPECT_TRUE(cardShows(kViewOfSeat0, 2, 12));
    EXPECT_TRUE(cardShows(kViewOfSeat0, 0, 0));

    // A phase of under a second answers at once.
    serve("31@0.5");
    // One second before the end of a phase of 0.5 seconds lies in the past, so the keep goes out
    // within a few frames and not after a wait.
    qeltest::runFrames(3);
    EXPECT_EQ(sentTexts(1), (Texts{"32@0"}));
}

// Follows one hand from the last card to the start of the next, because each stage has to undo
// what the one before put on the table.
TEST_F(SHGameSceneTest, ShowdownAndResultThenContinue)
{
    enterTable();
    seatAtTable();
    startHand();
    serve("15@0&0#0,5,6,7,8;1#0,40,41,42,43;2#0,20,21,22,23");
    qeltest::runSeconds(2.0f);
    // Each entry holds the seat, its five cards and, last, what it won. Hand type 4 picks the
    // picture, the winner's five cards pick the frame ending in 05, and the win of 30 brings the
    // gold from 490 to 520. The hole cards turn up here for everyone.
    serve("22@x&4&0#5,5,6,7,8#0#0#0;1#13,40,41,42,43#0#0#30;2#1,20,21,22,23#0#0#0");
    EXPECT_TRUE(table->getHandTypeSprite()->isVisible());
    EXPECT_TRUE(frameIs(table->getHandTypeSprite(), "Showhand/suoha_pxshunzi.png"));
    EXPECT_TRUE(cardShows(0, 0, 13));
    EXPECT_TRUE(cardShows(kViewOfSeat2, 0, 1));
    EXPECT_TRUE(hand(0)->getWinFrame()->isVisible());
    EXPECT_TRUE(frameIs(hand(0)->getWinFrame(), "Showhand/suoha_kuang_05.png"));
    EXPECT_TRUE(hand(0)->getWinMark()->isVisible());
    EXPECT_FALSE(hand(kViewOfSeat0)->getWinFrame()->isVisible());
    EXPECT_EQ(table->getText("Text_gold"), "520.00");

    // The entries come in seat order with an id and a win but no name; the names are those from
    // the table message. The box sorts by win, so bob with 30 comes before ann with -10, and the
    // third row has rank 3.
    serve("60@0#11#-10;1#22#30;2#33#-20");
    SHUIResultLayer* result = table->getResultLayer();
    EXPECT_TRUE(result->isVisible());
    // Kept: a player reading the result stays connected.
    EXPECT_TRUE(table->isHeartbeatRunning());
    ASSERT_EQ(result->getNicknameList()->getItems().size(), 3u);
    auto textOf = [](ui::Widget* w) { return dynamic_cast<ui::Text*>(w)->getString(); };
    EXPECT_EQ(textOf(result->getNicknameList()->getItems().at(0)), "bob");
    EXPECT_EQ(textOf(result->getWinList()->getItems().at(0)), "30");
    EXPECT_EQ(textOf(result->getWinList()->getItems().at(1)), "-10");
    EXPECT_EQ(textOf(result->getRankList()->getItems().at(2)), "3");
    EXPECT_TRUE(result->isDragEnabled());

    sent();
    // Continue sends the request and clears the table at once, without waiting for the server. The
    // result lists are emptied too, otherwise the next result would be added below the old rows.
    clickNode(result->getContinueButton());
    EXPECT_EQ(sentTexts(1), (Texts{"101@"}));
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(result->getWinList()->getItems().empty());
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    EXPECT_FALSE(hand(0)->getCard(0)->isVisible());
    EXPECT_FALSE(table->getHandTypeSprite()->isVisible());
    EXPECT_EQ(table->getText("Text_chipmiss"), "0");

    // The next hand starts with no table message after continue: the
    // waiting dots go and the heartbeat keeps going.
    EXPECT_TRUE(table->isWaiting());
    serve("11@3&1,1,1");
    serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10");
    // The start of a hand has to end the waiting by itself. If only the table message did so, the
    // dots would stay over the new hand.
    EXPECT_FALSE(table->isWaiting());
    EXPECT_FALSE(table->getWaitingPanel()->isVisible());
    EXPECT_TRUE(table->isHeartbeatRunning());
}

// The keep is held by a timer, and two events besides a press must stop it: the server's answer
// for the own seat, and a reset through continue. A keep sent later would answer a phase that is
// over.
TEST_F(SHGameSceneTest, AResetCancelsTheSwapPhasesKeep)
{
    enterTable();
    seatAtTable();
    startHand();
    serve("13@0&0#0,5,9;1#0,40,41;2#0,20,30");
    qeltest::runSeconds(1.5f);
    sent();
    // The server's word for the own seat (a keep the player gave where the
    // panel could not see it) ends the phase for the timer too.
    serve("31@10");
    serve("32@1&0&");
    // Ten seconds pass the ninth, at which the keep was due, so an empty list shows that the timer
    // is gone.
    qeltest::runSeconds(10.0f);
    EXPECT_EQ(sentTexts(), Texts{});

    serve("31@10");
    table->onContinue();
    EXPECT_EQ(sentTexts(1), (Texts{"101@"}));
    // The same wait after the reset: 101@ was the only request, and no 32@0 follows it into the
    // next hand.
    qeltest::runSeconds(10.0f);
    EXPECT_TRUE(sentTexts().empty());
}

// Message 24 ends a hand without a hand type. The frame is chosen by the number of cards held, two
// here, so it is the picture ending in 02. The winner's hole card is shown, and 490 + 30 gives
// 520.00.
TEST_F(SHGameSceneTest, AWinWithoutShowdownFramesTheWinner)
{
    enterTable();
    seatAtTable();
    startHand();
    serve("17@0&0&10&0&0&0");
    serve("24@1&30&x&0#0,5;1#13,40;2#0,20");
    EXPECT_TRUE(hand(0)->getWinFrame()->isVisible());
    EXPECT_TRUE(frameIs(hand(0)->getWinFrame(), "Showhand/suoha_kuang_02.png"));
    EXPECT_FALSE(hand(0)->isLive());
    EXPECT_TRUE(cardShows(0, 0, 13));
    EXPECT_EQ(table->getText("Text_gold"), "520.00");
}

// Someone who comes in during a hand gets no deal messages, so cards, folds and the live hand all
// come from the table message, and the cards stand there at once without flights. Seat 0 has state
// 2, folded, and is masked though its cards are listed.
TEST_F(SHGameSceneTest, ARunningHandIsRebuiltFromTheTable)
{
    enterTable();
    serve("1@x&u100&x&800&RoomA&0.05&10&1000");
    serve("10@x&y&1&500&20&11#ann#0#2#0,5,6#0#20#north;22#bob#0#1#0,40,41#0#20#south;0#;0#;0#");
    EXPECT_TRUE(hand(kViewOfSeat0)->getCard(2)->isVisible());
    EXPECT_TRUE(cardShows(kViewOfSeat0, 2, 6));
    EXPECT_TRUE(cardShows(0, 1, 40));
    EXPECT_TRUE(seatView(kViewOfSeat0)->getMask()->isVisible());
    EXPECT_TRUE(hand(0)->isLive());
}

// An offline mark stays until the server says the seat is back: after 3.5 seconds it is still
// fully opaque.
TEST_F(SHGameSceneTest, OfflineMarksAndMessages)
{
    enterTable();
    seatAtTable();
    serve("119@0");
    SHUIPlayerNode* seat0 = seatView(kViewOfSeat0);
    EXPECT_TRUE(seat0->getTip()->isVisible());
    EXPECT_TRUE(frameIs(seat0->getTip(), "DZPoke/dezhou_tsdiaoxian.png"));
    qeltest::runSeconds(3.5f);
    EXPECT_EQ(seat0->getTip()->getOpacity(), 255);
    serve("120@0");
    EXPECT_FALSE(seat0->getTip()->isVisible());
    // Codes beyond the tips show nothing.
    seat0->showAction(11);
    EXPECT_FALSE(seat0->getTip()->isVisible());

    serve("254@hello");
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), "hello");
    // Message 254 only informs, so OK closes the box and the player stays. Message 255 ends the
    // visit, and its OK asks for the hall. The first box is closed before the second message
    // because both are looked up under the same tag.
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_TRUE(hallRequests.empty());

    serve("255@bye");
    box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

// Numbers from messages are used as indices into seats, pictures and cards, so each one outside
// its range has to be dropped without disturbing the rest. Several of these steps have no check of
// their own: getting past them without a crash is the test.
TEST_F(SHGameSceneTest, BadNumbersFromTheServerAreSkipped)
{
    enterTable();
    seatAtTable();
    startHand();
    // A first seat beyond the players and a hand type beyond the pictures.
    serve("13@4&0#0,5,9;1#0,40,41;2#0,20,30");
    qeltest::runSeconds(2.0f);
    serve("22@x&12&0#5,5,6#0#0#0");
    EXPECT_FALSE(table->getHandTypeSprite()->isVisible());
    // A win frame needs 2 to 5 cards; swap needs a newest card.
    hand(0)->showWinFrame(1);
    hand(0)->showWinFrame(6);
    EXPECT_FALSE(hand(0)->getWinFrame()->isVisible());
    hand(0)->playSwap(0);
    hand(0)->playSwap(7);
    EXPECT_FALSE(hand(0)->isAnimating());
    // A tenth card does not exist, so the call does nothing. For an existing card an unknown value
    // such as 99 falls back to 0, the face-down picture.
    hand(0)->setCard(9, 3);
    hand(0)->setCard(2, 99);
    EXPECT_TRUE(cardShows(0, 2, 0));
}

// Leaving goes through a question, and the order matters: the scene marks itself as leaving, so
// that the closing connection is not reported to the player as a loss.
TEST_F(SHGameSceneTest, EscapeAsksAndOkLeavesQuietlyForTheHall)
{
    enterTable();
    seatAtTable();
    sent();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_TAB);
    qeltest::runFrames(1);
    EXPECT_EQ(table->getChildByTag(UIDialog::kTag), nullptr);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    uncount();
    clickNode(LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    // No "Disconnect" box on the way out.
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr);
    // Read while the scene is still at hand; from the next line on only the fake server and the
    // socket are asked.
    EXPECT_TRUE(table->isLeaving());
    table = nullptr;
    ASSERT_TRUE(fake->waitForClientClosed());
    std::vector<int> commands;
    for (const auto& f : fake->frames()) {
        if (f.command != 250) {
            commands.push_back(f.command);
        }
    }
    // Exactly two requests, in this order, before the connection closes. Heartbeats are left out
    // because their number depends on timing, and the sent() before the keys removed those from
    // entering.
    EXPECT_EQ(commands, (std::vector<int>{8, 102}));
    qeltest::runFrames(2);
    // The socket outlives the scene, so its delegate must be cleared; a pointer left behind would
    // be called after the scene is gone.
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

// The counterpart of the quiet leave: here the server closes first, so the player is told, and the
// way to the hall waits for OK.
TEST_F(SHGameSceneTest, ALostConnectionShowsABoxWhoseOkLeaves)
{
    enterTable();
    seatAtTable();
    fake->closeClient();
    qeltest::runFrames(5);
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

} // namespace
} // namespace shtest

namespace shtest {
namespace {

// The world rectangle of a node's content.
Rect worldRect(Node* node)
{
    // Two opposite corners are taken into world space and then put in order, so a mirrored node
    // still gives a positive size: corners at x 300 and 200 become origin 200 and width 100. This
    // is the content box, exact for nodes that are upright or turned by quarter turns.
    const Size& s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Checks the picture instead of the messages: it asks for the places of nodes after everything has
// come to rest, with the table as full as it gets.
class SHTablePictureTest : public SHSceneTest {
protected:
    // Five players, the own seat 1 (view 0), each with five cards.
    void dealFiveHands()
    {
        // The messages are written out because five seats are needed, with place names in Chinese
        // to give the labels real widths. Each wait lets the flights land before the next cards
        // come; cards still in the air would be measured in the wrong place.
        enterTable();
        serve("1@x&u100&x&800&初级场&0.05&10&1000");
        serve("10@x&y&1&500&0&11#ann#0#1#0#0#10#北京;22#bob#0#1#0#0#10#上海;33#cat#0#1#0#0#10#广州;"
              "44#dan#0#1#0#0#10#深圳;55#eve#0#1#0#0#10#杭州");
        serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10;1#0,33#0#10;1#0,46#0#10");
        serve("51@13,40");
        qeltest::runSeconds(2.5f);
        serve("13@0&0#0,5,6;1#0,40,41;2#0,20,21;3#0,33,34;4#0,46,47");
        qeltest::runSeconds(1.5f);
        serve("14@0&0#0,5,6,7;1#0,40,41,42;2#0,20,21,22;3#0,33,34,35;4#0,46,47,48");
        qeltest::runSeconds(1.5f);
        serve("15@0&0#0,5,6,7,8;1#0,40,41,42,43;2#0,20,21,22,23;3#0,33,34,35,36;4#0,46,47,48,49");
        qeltest::runSeconds(1.5f);
    }
};

// A full table of five with five cards each: every seat panel and every
// card lies inside the window, and no seat's panel or cards cover another
// seat's. The frame is saved when SH_SHOTS_DIR names a folder.
TEST_F(SHTablePictureTest, FiveSeatsFitTheWindowWithoutCoveringEachOther)
{
    dealFiveHands();
    // Puts a raise tip at seat 3 and the button row at the own seat, so the table is measured with
    // a turn running.
    serve("17@4&3&20&0&0&30");
    turn(1, 20, 400);
    qeltest::runSeconds(0.5f);

    const Rect window(0, 0, 1136, 640);
    std::vector<Rect> seats;
    std::vector<Rect> hands;
    for (int v = 0; v < 5; ++v) {
        Node* bg = LayoutLookup::seekByName(table->getPlayerNode(v), "Sprite_bg");
        ASSERT_TRUE(bg);
        seats.push_back(worldRect(bg));
        // The first and the fifth card are the ends of the row, so their merged rectangle covers
        // the cards between them.
        Rect cards = worldRect(table->getHandCardNode(v)->getCard(0));
        cards.merge(worldRect(table->getHandCardNode(v)->getCard(4)));
        hands.push_back(cards);
        EXPECT_TRUE(window.containsPoint(seats[v].origin)) << v;
        EXPECT_TRUE(window.containsPoint(Vec2(seats[v].getMaxX(), seats[v].getMaxY()))) << v;
        EXPECT_TRUE(window.containsPoint(hands[v].origin)) << v;
        EXPECT_TRUE(window.containsPoint(Vec2(hands[v].getMaxX(), hands[v].getMaxY()))) << v;
    }
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            // A seat's cards may touch its own panel, so only different views are compared. Both
            // orders of a pair are needed because panel a against cards b is not the same question
            // as panel b against cards a.
            if (a == b) {
                continue;
            }
            EXPECT_FALSE(seats[a].intersectsRect(seats[b])) << a << " " << b;
            EXPECT_FALSE(hands[a].intersectsRect(hands[b])) << a << " " << b;
            EXPECT_FALSE(seats[a].intersectsRect(hands[b])) << a << " " << b;
        }
    }
    // Each seat's cards lie nearer its own panel than any other seat's, and
    // the bet pills and the room's name cover no seat and no cards.
    // (The gap between two boxes: 0 when they touch.)
    auto gap = [](const Rect& a, const Rect& b) {
        // On each axis the distance is 0 when the boxes overlap there. Boxes 30 apart sideways and
        // 40 apart in height are 50 apart; boxes that overlap on both axes give 0.
        const float dx = std::max({0.0f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX()});
        const float dy = std::max({0.0f, b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY()});
        return std::sqrt(dx * dx + dy * dy);
    };
    for (int v = 0; v < 5; ++v) {
        const float own = gap(hands[v], seats[v]);
        EXPECT_LT(own, 40.0f) << "the cards of view " << v << " lie away from their seat";
        for (int w = 0; w < 5; ++w) {
            if (w != v) {
                // A fixed bound alone would still allow cards halfway between two players, so the
                // own panel must also be strictly the nearest.
                EXPECT_LT(own, gap(hands[v], seats[w]))
                    << "the cards of view " << v << " lie nearer the seat of view " << w;
            }
        }
    }
    std::vector<std::pair<Node*, std::string>> labels;
    for (int v = 0; v < 5; ++v) {
        labels.emplace_back(table->getBetText(v), "bet text " + std::to_string(v));
        labels.emplace_back(table->getBetChip(v), "bet chip " + std::to_string(v));
        // What the two figures are, shown with the chip.
        Node* caption = table->getBetChip(v) ? table->getBetChip(v)->getChildByName("Text_betcaption") : nullptr;
        // Added even when it is null: the loop below then fails with this name, which tells what
        // is missing and at which view.
        labels.emplace_back(caption, "bet caption " + std::to_string(v));
        if (caption) {
            EXPECT_TRUE(qeltest::noOverlap(qeltest::worldBox(caption), "bet caption " + std::to_string(v),
                qeltest::worldBox(table->getBetText(v)), "bet text " + std::to_string(v)));
        }
    }
    labels.emplace_back(LayoutLookup::seekByName(table, "Text_roomname"), "room name");
    for (const auto& label : labels) {
        ASSERT_TRUE(label.first) << label.second;
        EXPECT_TRUE(qeltest::insideBox(qeltest::worldBox(label.first), label.second, window, "the window"));
        for (int w = 0; w < 5; ++w) {
            EXPECT_TRUE(qeltest::noOverlap(
                qeltest::worldBox(label.first), label.second, seats[w], "seat " + std::to_string(w)));
            EXPECT_TRUE(qeltest::noOverlap(
                qeltest::worldBox(label.first), label.second, hands[w], "hand " + std::to_string(w)));
        }
    }
    // Comes after the checks, because the showdown served for the second picture changes the
    // table. Without the variable neither message nor picture happens, and the result of the test
    // is the same.
    if (const char* dir = std::getenv("SH_SHOTS_DIR")) {
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/sh-table.png");
        serve("22@x&6&0#5,5,6,7,8#0#0#0;1#13,40,41,42,43#0#0#60;2#1,20,21,22,23#0#0#0;3#2,33,34,35,36#0#0#0;"
              "4#3,46,47,48,49#0#0#0");
        qeltest::runSeconds(0.2f);
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/sh-showdown.png");
    }
}

// Every seat has just acted and the hand ends: each action's tip stands clear
// of every avatar, every hand and every bet; then the result box comes above
// the own cards and bet, and its continue button stands below the box, clear of its
// edge and of the own cards.
TEST_F(SHTablePictureTest, TheTipsAndTheResultsContinueButtonCoverNothingAPlayerReads)
{
    // The five actions use codes 2, 4, 2, 0 and 1, so tips with different pictures are up
    // together. The short wait keeps them all on show while they are measured.
    dealFiveHands();
    serve("17@2&0&10&0&0&20");
    serve("17@4&1&20&0&0&30");
    serve("17@2&2&20&0&0&30");
    serve("17@0&3&0&0&0&10");
    serve("17@1&4&0&0&0&10");
    qeltest::runSeconds(0.3f);

    // What a player reads at each seat: the avatar in its ring, the name and
    // the place; and round the table the cards, the bets and the room.
    auto seatParts = [this](int v) {
        SHUIPlayerNode* seat = table->getPlayerNode(v);
        const std::string n = std::to_string(v);
        return std::vector<std::pair<Rect, std::string>>{{worldRect(seat->getCountdown()), "avatar " + n},
            {worldRect(seat->getIdText()), "name " + n}, {worldRect(seat->getAddressText()), "place " + n}};
    };
    std::vector<std::pair<Rect, std::string>> around;
    for (int v = 0; v < 5; ++v) {
        const std::string n = std::to_string(v);
        Rect cards = worldRect(table->getHandCardNode(v)->getCard(0));
        cards.merge(worldRect(table->getHandCardNode(v)->getCard(4)));
        around.emplace_back(cards, "cards " + n);
        around.emplace_back(worldRect(table->getBetText(v)), "bet text " + n);
        around.emplace_back(worldRect(table->getBetChip(v)->getChildByName("Text_betcaption")), "bet caption " + n);
    }
    around.emplace_back(worldRect(LayoutLookup::seekByName(table, "Text_gold")), "own gold");
    around.emplace_back(worldRect(LayoutLookup::seekByName(table, "Sprite_titlebg")), "room name");
    const Rect window(0, 0, 1136, 640);
    for (int v = 0; v < 5; ++v) {
        Sprite* tip = table->getPlayerNode(v)->getTip();
        ASSERT_TRUE(qeltest::shown(tip)) << v;
        const std::string name = "tip " + std::to_string(v);
        const Rect box = worldRect(tip);
        EXPECT_TRUE(qeltest::insideBox(box, name, window, "the window"));
        std::vector<std::pair<Rect, std::string>> read = around;
        for (int w = 0; w < 5; ++w) {
            if (w == v) {
                // A tip belongs to its own seat and may lie on that panel, so there only the
                // avatar, name and place must stay clear. Of the other seats the whole panel
                // counts.
                for (const auto& part : seatParts(w)) {
                    read.push_back(part);
                }
            } else {
                read.emplace_back(worldRect(LayoutLookup::seekByName(table->getPlayerNode(w), "Sprite_bg")),
                    "seat " + std::to_string(w));
            }
        }
        for (const auto& part : read) {
            EXPECT_TRUE(qeltest::noOverlap(box, name, part.first, part.second));
        }
    }
    if (const char* dir = std::getenv("SH_SHOTS_DIR")) {
        // Taken before the showdown, which replaces this state of the table.
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/sh-tips.png");
    }

    serve("22@x&6&0#5,5,6,7,8#0#0#0;1#13,40,41,42,43#0#0#60;2#1,20,21,22,23#0#0#0;3#2,33,34,35,36#0#0#0;"
          "4#3,46,47,48,49#0#0#0");
    // Seat 1 wins 60, the sum of the four losses 10, 20, 10 and 20. Five rows give the result box
    // its fullest list, the case in which it is most likely to reach the own cards.
    serve("60@0#11#-10;1#22#60;2#33#-20;3#44#-10;4#55#-20");
    qeltest::runSeconds(0.3f);
    SHUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(qeltest::shown(result));
    ui::Button* next = result->getContinueButton();
    ASSERT_TRUE(qeltest::shown(next));
    const Rect button = worldRect(next);
    EXPECT_TRUE(qeltest::insideBox(button, "continue button", window, "the window"));
    Rect own = worldRect(table->getHandCardNode(0)->getCard(0));
    own.merge(worldRect(table->getHandCardNode(0)->getCard(4)));
    EXPECT_TRUE(qeltest::noOverlap(button, "continue button", worldRect(result->getBox()), "result box"));
    EXPECT_TRUE(qeltest::noOverlap(button, "continue button", own, "own cards"));
    // The box leaves the own cards and bet readable, with a gap, and stays
    // whole.
    const Rect box = worldRect(result->getBox());
    // The last argument asks for a gap of 4 units, so the box may not even touch the own cards;
    // the button checks above only ask for no overlap.
    EXPECT_TRUE(qeltest::noOverlap(box, "result box", own, "own cards", 4.0f));
    EXPECT_TRUE(qeltest::noOverlap(box, "result box", worldRect(table->getBetText(0)), "own bet", 4.0f));
    EXPECT_TRUE(qeltest::noOverlap(box, "result box",
        worldRect(table->getBetChip(0)->getChildByName("Text_betcaption")), "own bet caption", 4.0f));
    EXPECT_TRUE(qeltest::insideBox(box, "result box", window, "the window"));
    EXPECT_TRUE(qeltest::noOverlap(button, "continue button", worldRect(table->getHandTypeSprite()), "hand type"));
    if (const char* dir = std::getenv("SH_SHOTS_DIR")) {
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/sh-result.png");
    }
}

} // namespace
} // namespace shtest
