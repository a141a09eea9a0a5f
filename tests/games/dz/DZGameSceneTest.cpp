// The hold'em table against a scripted game server: entering, the rotated
// seats and the role flags, the deal, the own turn with the action buttons
// and the raise panel, folds, the community cards, the showdown, the result
// box and continue, the offline mark, and the ways out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DZSceneFixture.h"
#include "cocostudio/CocoStudio.h"
#include "common/TextTable.h"
#include "games/dz/DZButtonNode.h"
#include "games/dz/DZChipNode.h"
#include "games/dz/DZUIGongpaiNode.h"
#include "games/dz/DZUIOutCardLayer.h"
#include "games/dz/DZUIPlayerNode.h"
#include "games/dz/DZUIResultLayer.h"
#include "games/shared/CardFaceImages.h"
#include "games/shared/CountdownRing.h"
#include "support/RakeTitleCases.h"
#include "support/SlidePresses.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;
using dzscenetest::centreOf;

namespace {

using Raws = std::vector<std::string>;

// The tests share one pattern: serve() plays a raw server message to the table, runSeconds() or
// runFrames() moves the engine on, and the test then compares the widgets and the frames the
// client sent. sent() hands over the frames gathered since the last call, so a call whose result
// is dropped clears the record for the next check. The helpers here turn frames and widgets into
// plain strings and flags that can be compared in one line.
class DZGameSceneTest : public dzscenetest::SceneTest {
protected:
    // The frames without the heartbeats, which may fall anywhere in a long script.
    static Raws requests(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        Raws out;
        for (const auto& f : frames) {
            // The heartbeat runs on its own six-second timer, so a script near or beyond that
            // length can pick one up between two bets. Tests about the heartbeat itself compare
            // with raws() instead, which keeps it.
            if (f.command != 250) {
                out.push_back(f.raw);
            }
        }
        return out;
    }

    // A missing node yields a string no label is expected to hold, so the comparison fails with a
    // readable message instead of a null access.
    std::string textOf(ui::Text* text) const { return text ? text->getString() : "<none>"; }

    // All three conditions are needed: the row is visible while it still slides, and it is also at
    // rest when it lies at OUT_POSITION. Only the three together mean that a click at a button's
    // present centre is a click on the resting row.
    bool buttonsIn() const
    {
        DZButtonNode* buttons = table->getButtonNode();
        return buttons->isVisible() && !buttons->isMoving() && buttons->getPosition() == DZButtonNode::IN_POSITION;
    }

    std::vector<std::string> column(ui::ListView* list) const
    {
        std::vector<std::string> out;
        for (ui::Widget* item : list->getItems()) {
            // An item that is no text still adds an entry, "?", so the length of the result stays
            // the number of rows and a wrong widget shows up at its own place.
            auto* text = dynamic_cast<ui::Text*>(item);
            out.push_back(text ? text->getString() : "?");
        }
        return out;
    }

    // Looks for the box by type among the table's direct children and returns the first one, or
    // null when no box is up. The pointer is good only until the box closes, so tests fetch it
    // again after a click on its button.
    UIWarning* warningBox() const
    {
        for (Node* child : table->getChildren()) {
            if (auto* box = dynamic_cast<UIWarning*>(child)) {
                return box;
            }
        }
        return nullptr;
    }

    // Own seat 0 of three, the hand started with the dealer at seat 2 (own
    // seat the small blind, 10; seat 1 the big blind, 20).
    void playingHand()
    {
        enterTable();
        seatAtTable(0);
        startHand(2);
        // Drops the frames sent while entering and sitting down, so that a later sent(1) holds
        // just what the test itself caused.
        sent();
    }
};

// Follows the table from the empty room to a seated player. The first message fills in the room
// and the player's gold while the waiting panel stays up; the seat message then ends the waiting,
// starts the heartbeat and lays the seats out as seen from the own one.
TEST_F(DZGameSceneTest, EnteringShowsTheRoomThenTheTableWithTheOwnSeatAtTheBottom)
{
    enterTable();
    serve("1@1000&u100&x&RoomA&0.05");
    EXPECT_EQ(raws(sent(1)), (Raws{"!^^!91@$$"}));
    // The rate arrives as a fraction and is shown as a percentage: 0.05 becomes 5%.
    EXPECT_EQ(textOf(table->getRoomNameText()), "RoomA(抽水:5%)");
    EXPECT_EQ(textOf(table->getGoldText()), "1000.00");
    EXPECT_EQ(textOf(table->getPotText()), "0");
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    // The waiting dots come up one after another. At 0.55 s the dot with index 1 is lit and the
    // one with index 2 is not yet, which pins the pace from both sides.
    qeltest::runSeconds(0.55f);
    EXPECT_TRUE(table->getWaitingDot(1)->isVisible());
    EXPECT_FALSE(table->getWaitingDot(2)->isVisible());

    seatAtTable(2); // its enter-room reply asks for the notice again
    EXPECT_EQ(raws(sent(2)), (Raws{"!^^!91@$$", "!^^!250@$$"}));
    EXPECT_FALSE(table->getWaitingPanel()->isVisible());
    EXPECT_FALSE(table->isWaiting());
    EXPECT_TRUE(table->isHeartbeatRunning());

    // Seat 2 is the own seat: view 0; seat 0 at view 3, seat 1 at view 4.
    const char* nicks[5] = {"cat", nullptr, nullptr, "ann", "bob"};
    // Indexed by view, not by seat. With own seat 2 of five, the view is (seat - 2 + 5) % 5, so
    // seat 0 gives 3 and seat 1 gives 4. The three bets 5, 10 and 15 add up to the pot of 30
    // checked below.
    const char* bets[5] = {"15", nullptr, nullptr, "5", "10"};
    for (int v = 0; v < 5; ++v) {
        DZUIPlayerNode* seat = table->getPlayerNode(v);
        ASSERT_TRUE(seat);
        EXPECT_EQ(seat->isVisible(), nicks[v] != nullptr) << v;
        EXPECT_EQ(table->getBetText(v)->isVisible(), nicks[v] != nullptr) << v;
        EXPECT_EQ(table->getBetChip(v)->isVisible(), nicks[v] != nullptr) << v;
        if (nicks[v]) {
            EXPECT_EQ(dynamic_cast<ui::Text*>(seat->findPart("Text_id"))->getString(), nicks[v]);
            EXPECT_EQ(textOf(table->getBetText(v)), bets[v]);
        }
        // No roles in the table message: no flags at all.
        EXPECT_FALSE(table->getRoleFlag(v)->isVisible()) << v;
    }
    EXPECT_EQ(dynamic_cast<ui::Text*>(table->getPlayerNode(3)->findPart("Text_address"))->getString(), "north");
    EXPECT_EQ(textOf(table->getPotText()), "30");
    EXPECT_EQ(textOf(table->getGoldText()), "700.00");
    EXPECT_FALSE(table->getGroupButton()->isVisible());

    // The heartbeat every six seconds.
    qeltest::runSeconds(6.1f);
    // The heartbeat sent on sitting down was already taken by sent(2) above, so this one can only
    // come from the timer.
    EXPECT_EQ(raws(sent(1)), (Raws{"!^^!250@$$"}));
}

TEST_F(DZGameSceneTest, AHostileRakeRateIsHeldWithinTheWholeAndLogged)
{
    // The shared cases supply the rates; the lambda puts each one into a room message on the same
    // table and returns the title it produced, so the check covers what the player reads and not
    // just the parsed number.
    enterTable();
    qeltest::expectRakeRatesHeldInTheTitle([this](const std::string& rate) {
        serve("1@1000&u100&x&RoomA&" + rate);
        return textOf(table->getRoomNameText());
    });
}

TEST_F(DZGameSceneTest, RoleFlagsAndASecondRoleShowAtTheirOwnSeat)
{
    enterTable();
    // Two roles on seat 0 (dealer and small blind), seat 0 at view 3.
    seatAtTable(2, 0, 0, 1);
    EXPECT_TRUE(table->getRoleFlag(3)->isVisible());
    // The pictures are indexed by role: 0 is the dealer, 2 the big blind. Seat 0 holds two roles,
    // so the dealer's picture takes its first flag and the other role moves to the second flag of
    // the same view.
    EXPECT_EQ(table->getRoleFlag(3)->getRenderFile(), DZRoleFlagImages[0]);
    EXPECT_TRUE(table->getSecondFlag(3)->isVisible());
    EXPECT_TRUE(table->getRoleFlag(4)->isVisible());
    EXPECT_EQ(table->getRoleFlag(4)->getRenderFile(), DZRoleFlagImages[2]);
    for (int v : {0, 1, 2, 4}) {
        EXPECT_FALSE(table->getSecondFlag(v)->isVisible()) << v;
    }

    // A folded own seat on entering may go on to the next hand at once.
    serve("10@x&y&2&&&10&&0&0&1&&&" + dzscenetest::seatRecord("11", "ann", 1, 0, 9, "n") + ";"
        + dzscenetest::seatRecord("22", "bob", 1, 0, 9, "s") + ";"
        + dzscenetest::seatRecord("33", "cat", 2, 0, 9, "e"));
    // In this table message the own record carries state 2 where the other two carry 1. That alone
    // must bring up the fold marks and the continue button, with no fold action having been served
    // in this session.
    EXPECT_TRUE(table->getGroupButton()->isVisible());
    EXPECT_TRUE(table->getPlayerNode(0)->isPartVisible("Sprite_mask"));
    EXPECT_TRUE(table->getPlayerNode(0)->isPartVisible("Sprite_qipai"));
}

// Checks the deal twice: first the list of flight targets, which is complete as soon as the hand
// starts, then the moments at which the seat cards appear as the flying cards arrive.
TEST_F(DZGameSceneTest, TheDealGoesRoundFromTheDealerAndTheSeatCardsTurnUpInOrder)
{
    enterTable();
    seatAtTable(0);
    startHand(2);
    DZUIOutCardLayer* deal = table->getOutCardLayer();
    ASSERT_EQ(deal->targets.size(), 6u);
    // Seats 2, 0, 1, then again: the left cards first, the right ones after.
    const int order[6] = {2, 0, 1, 2, 0, 1};
    for (int k = 0; k < 6; ++k) {
        // Targets are recorded by seat order but the nodes are found by view, hence viewOf. For k
        // = 4 the order gives seat 0, and as k is not below 3 the target must be that seat's right
        // card.
        DZUIPlayerNode* seat = table->getPlayerNode(table->viewOf(order[k]));
        Sprite* card = k < 3 ? seat->getLeftCard() : seat->getRightCard();
        EXPECT_EQ(deal->targets[static_cast<size_t>(k)], card->convertToWorldSpace(Vec2::ZERO)) << k;
    }
    // Blinds: the own seat (small) 10, seat 1 (big) 20; the pot has 3 base bets more.
    EXPECT_EQ(textOf(table->getBetText(0)), "10");
    EXPECT_EQ(textOf(table->getBetText(1)), "20");
    EXPECT_EQ(textOf(table->getPotText()), "60");
    EXPECT_TRUE(table->getRoleFlag(table->viewOf(2))->isVisible());

    Sprite* dealerLeft = table->getPlayerNode(table->viewOf(2))->getLeftCard();
    Sprite* ownLeft = table->getPlayerNode(0)->getLeftCard();
    Sprite* dealerRight = table->getPlayerNode(table->viewOf(2))->getRightCard();
    EXPECT_FALSE(dealerLeft->isVisible());
    // Samples the deal between arrivals. After 0.35 s the dealer's first card has landed and the
    // own one, second in line, has not; by 0.95 s at least four have landed, the fourth being the
    // dealer's right card.
    qeltest::runSeconds(0.35f);
    EXPECT_TRUE(dealerLeft->isVisible());
    EXPECT_FALSE(ownLeft->isVisible());
    EXPECT_GT(deal->getChildrenCount(), 0);
    qeltest::runSeconds(0.6f);
    EXPECT_TRUE(ownLeft->isVisible());
    EXPECT_TRUE(dealerRight->isVisible());
    qeltest::runSeconds(1.5f);
    // Each flying card has to remove itself on landing; a child left here would lie over the seat
    // cards for the rest of the hand.
    EXPECT_EQ(deal->getChildrenCount(), 0);
    // The own cards land with picture 0 like everybody's, because the hand start carries no card
    // values. They turn into faces only with message 30 below, which must leave the dealer's cards
    // at picture 0.
    EXPECT_TRUE(frameIs(ownLeft, cardFaceImage(0)));

    // The own cards of a player back at a running hand (big blind set).
    seatAtTable(0, 2, 0, 1);
    serve("30@1,14");
    EXPECT_TRUE(frameIs(table->getPlayerNode(0)->getLeftCard(), cardFaceImage(1)));
    EXPECT_TRUE(frameIs(table->getPlayerNode(0)->getRightCard(), cardFaceImage(14)));
    EXPECT_TRUE(frameIs(dealerLeft, cardFaceImage(0)));
}

TEST_F(DZGameSceneTest, AHandStartWithoutTheDealStatusOrADealerDealsNothing)
{
    struct Case {
        const char* status;
        const char* start;
    };
    // Each row breaks one condition for dealing and keeps the rest plausible. In the first, seats
    // 1 and 2 are marked 9 and could be dealt to, yet the missing own seat stops the whole deal.
    const Case cases[] = {
        {"11@3&1,9,9", "12@2&0&1&1#500#10;1#500#20;1#500#0;"},  // seat 0 not dealt in
        {"11@3&9,9,9", "12@-1&0&1&1#500#10;1#500#20;1#500#0;"}, // no dealer seat
        {"11@0&9", "12@0&1&2&"},                                // nobody at the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        enterTable();
        seatAtTable(0);
        serve(c.status);
        serve(c.start);
        // Longer than the three-player deal takes in the test above, so a card that came up late
        // would still be caught.
        qeltest::runSeconds(2.5f);
        EXPECT_TRUE(table->getOutCardLayer()->targets.empty());
        EXPECT_FALSE(table->getPlayerNode(0)->getLeftCard()->isVisible());
        // Gives the next case a new table by running the fixture's own steps by hand. The order
        // matters: the loop ends on SetUp, so the TearDown that gtest runs after the test again
        // has a live fixture to take down.
        TearDown();
        SetUp();
    }
}

// The turn message carries the seconds, the seat, the amount to call and, in the fifth field, the
// most the player can put in: here 15 s, seat 0, 20 and 500. Sending a bet does not take the row
// away; only the server's action report does, which is why several buttons can be pressed in one
// turn here.
TEST_F(DZGameSceneTest, TheOwnTurnSlidesTheButtonsInAndEachButtonSendsItsBet)
{
    playingHand();
    serve("16@15&0&20&0&500&1");
    EXPECT_EQ(table->getButtonNode()->getState(), DZButtonNode::STATE_CALL);
    // The raise starts from the call plus one base bet: 20 + 10 = 30.
    EXPECT_FLOAT_EQ(table->getChipNode()->getValue(), 30.0f);
    EXPECT_TRUE(table->getPlayerNode(0)->getCountdown()->isCounting());
    qeltest::runSeconds(0.35f);
    ASSERT_TRUE(buttonsIn());

    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_MID));
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@20.00$$"}));
    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_FOLD));
    // A fold travels in the same message as a bet, with -1.00 as the amount; 0.00 is taken, since
    // it stands for a check.
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@-1.00$$"}));
    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_ALL_IN));
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@500.00$$"}));

    // Raise: the panel slides in; two base bets more and confirm.
    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_RAISE));
    qeltest::runSeconds(0.25f);
    DZChipNode* panel = table->getChipNode();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), DZChipNode::IN_POSITION);
    clickNode(LayoutLookup::child(panel->getOperatorPanel(), "Button_bet2"));
    // The button adds two base bets to the starting value: 30 + 2 * 10 = 50.
    EXPECT_EQ(panel->getValueText()->getString(), "50");
    clickNode(LayoutLookup::child(panel->getOperatorPanel(), "Button_confirm"));
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@50.00$$"}));

    // The server reports the raise: buttons and panel go, the bet and pot change.
    serve("17@4&0&50&0&0&60");
    EXPECT_FALSE(table->getPlayerNode(0)->getCountdown()->isCounting());
    EXPECT_TRUE(table->getPlayerNode(0)->isPartVisible("Sprite_jiazhu"));
    // The small blind of 10 already lay in front of the seat, so 50 more makes 60. The pot grows
    // by the 50 alone, from 60 to 110.
    EXPECT_EQ(textOf(table->getBetText(0)), "60");
    EXPECT_EQ(textOf(table->getPotText()), "110");
    qeltest::runSeconds(0.35f);
    EXPECT_FALSE(table->getButtonNode()->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(table->getButtonNode()->getPosition(), DZButtonNode::OUT_POSITION);
}

// A player aims at where the button is going, not at where it is in that frame. A press on the
// resting place must therefore finish the slide and count as a press on the button, while a press
// elsewhere must leave the slide running.
TEST_F(DZGameSceneTest, APressWhereAButtonWillRestTakesItWhileThePanelSlidesIn)
{
    playingHand();
    serve("16@15&0&20&0&500&1");
    DZButtonNode* buttons = table->getButtonNode();
    ASSERT_TRUE(buttons->isMoving());
    // Where a button of a sliding panel will be once the panel rests.
    auto resting = [](PokerSlidePanel* panel, Node* button) {
        // A button moves with its panel, so the distance the panel still has to go is also the
        // button's. A panel 100 below its rest puts the button's target 100 above its present
        // centre.
        return centreOf(button) + (panel->getInPosition() - panel->getPosition());
    };
    // A press away from the row leaves the slide alone.
    qeltest::click(Vec2(568.0f, 420.0f));
    EXPECT_TRUE(buttons->isMoving());
    EXPECT_TRUE(requests(sent()).empty());

    // Pressed just after it came up, where the call button will rest.
    ASSERT_LT(buttons->getPositionY(), DZButtonNode::OUT_POSITION.y + 40.0f);
    qeltest::click(resting(buttons, buttons->getButton(DZButtonNode::TAG_MID)));
    // No time is run between the click and this check: the press itself has to bring the row to
    // rest.
    EXPECT_TRUE(buttonsIn());
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@20.00$$"}));

    // The raise panel alike: confirm pressed as it starts to come in.
    clickNode(buttons->getButton(DZButtonNode::TAG_RAISE));
    DZChipNode* panel = table->getChipNode();
    ASSERT_TRUE(panel->isMoving());
    qeltest::click(resting(panel, LayoutLookup::child(panel->getOperatorPanel(), "Button_confirm")));
    EXPECT_FALSE(panel->isMoving());
    EXPECT_EQ(panel->getPosition(), DZChipNode::IN_POSITION);
    // Confirm sends the untouched starting value, 20 + 10 = 30, so the press has reached the
    // button without changing the amount.
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@30.00$$"}));
}

// Repeats the press for each frame of the slide, with different frame lengths, because the row's
// position when the press is handled depends on both. The game object gives the shared driver the
// row, the button and the three steps it needs: serve a turn, read the bets, answer them.
TEST_F(DZGameSceneTest, APressAtEveryFrameOfTheSlideCallsOnceWithShortAndLongFrames)
{
    playingHand();
    qeltest::SlidePressGame game;
    game.row = table->getButtonNode();
    game.button = table->getButtonNode()->getButton(DZButtonNode::TAG_MID);
    game.serveTurn = [this](float frame) { serveInFrames("16@15&0&20&0&500&1", frame); };
    game.sentBets = [this] { return requests(sent(1, 0.5)); };
    game.answer = [this] {
        // The server's report sends the row out again, and the wait lets it get there, so the next
        // attempt starts from a full slide.
        serve("17@1&0&20&0&0&40");
        qeltest::runSeconds(0.35f);
    };
    qeltest::pressAtEveryFrameOfTheSlide(game, "!^^!16@20.00$$");
}

TEST_F(DZGameSceneTest, APressAsTheRowSlidesOutWithTheNextTurnWaitingCallsOnce)
{
    playingHand();
    qeltest::SlidePressGame game;
    game.row = table->getButtonNode();
    game.button = table->getButtonNode()->getButton(DZButtonNode::TAG_MID);
    game.serveTurn = [this](float frame) { serveInFrames("16@15&0&20&0&500&1", frame); };
    // The clock checked for the seat; the table went round to it again.
    game.serveActionAndNextTurn = [this](float frame) {
        // Both messages are delivered together, so the new turn is already waiting while the row
        // still slides out for the old one. A press in that gap must give one call, neither lost
        // nor sent twice.
        serveTogetherInFrames({"17@2&0&0&0&0&20", "16@15&0&20&0&500&1"}, frame);
    };
    game.sentBets = [this] { return requests(sent(1, 0.5)); };
    game.answer = [this] {
        serve("17@1&0&20&0&0&40");
        qeltest::runSeconds(0.35f);
    };
    qeltest::pressAsTheRowSlidesOutWithTheNextTurnWaiting(game, "!^^!16@20.00$$");
}

// A button that was pressed but not released on itself must drop its pressed look and its hold on
// the touch. Each case ends the press in another way, then shows that nothing was sent and that
// the next plain click calls.
TEST_F(DZGameSceneTest, APressAfterOneWhoseReleaseWentElsewhereStillCalls)
{
    playingHand();
    DZButtonNode* buttons = table->getButtonNode();
    ui::Button* call = buttons->getButton(DZButtonNode::TAG_MID);
    const Vec2 away(568.0f, 420.0f);
    struct Case {
        const char* name;
        // What happens between the press on the call button and its release.
        std::function<void()> meanwhile;
        Vec2 release;
    };
    // The last release point is computed here, before any turn is served and so with the row still
    // at OUT_POSITION. Adding IN minus OUT to the button's centre gives the spot where it will lie
    // when it is pressed.
    const Case cases[] = {
        {"the pointer slid off the button", [] {}, away},
        {"the clock acted for the seat and the row went",
            [this] {
                serve("17@2&0&0&0&0&20");
                qeltest::runSeconds(0.35f);
                EXPECT_FALSE(table->getButtonNode()->isVisible());
            },
            away},
        {"the row went, released where the button was",
            [this] {
                serve("17@2&0&0&0&0&20");
                qeltest::runSeconds(0.35f);
            },
            centreOf(call) + (DZButtonNode::IN_POSITION - DZButtonNode::OUT_POSITION)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve("16@15&0&20&0&500&1");
        qeltest::runSeconds(0.35f);
        ASSERT_TRUE(buttonsIn());
        qeltest::touchDown(centreOf(call));
        // The touch needs a frame to reach the button; the highlight checked next proves that the
        // press was really taken before it is broken off.
        qeltest::runFrames(1);
        EXPECT_TRUE(call->isHighlighted());
        c.meanwhile();
        qeltest::touchUp(c.release);
        qeltest::runFrames(1);
        EXPECT_TRUE(requests(sent()).empty());
        EXPECT_FALSE(call->isHighlighted()) << "the button stays pressed with no finger on it";

        // The next press on it calls, at once or on the next turn.
        if (!buttons->isVisible()) {
            serve("16@15&0&20&0&500&1");
            qeltest::runSeconds(0.35f);
        }
        EXPECT_FALSE(call->isHighlighted());
        clickNode(call);
        EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@20.00$$"}));
        serve("17@1&0&20&0&0&40");
        qeltest::runSeconds(0.35f);
    }
}

// The same broken press, followed through to the end of the hand: the pressed call button is
// hidden by the fold, and the result box comes up later. Its continue button must act on the first
// click, not lose it to the earlier touch.
TEST_F(DZGameSceneTest, ContinueOnTheResultActsAtTheFirstPressAfterTheClockFolded)
{
    playingHand();
    DZButtonNode* buttons = table->getButtonNode();
    serve("16@15&0&20&0&500&1");
    // Pressed as the row came up, released off it: nothing sent.
    qeltest::runFrames(2);
    qeltest::touchDown(qeltest::restingCentre(buttons, buttons->getButton(DZButtonNode::TAG_MID)));
    qeltest::runFrames(1);
    qeltest::touchUp(Vec2(568.0f, 420.0f));
    qeltest::runSeconds(0.5f);
    EXPECT_TRUE(requests(sent()).empty());
    // The clock folds the seat; the table's own continue comes up during
    // the showdown, then the result box takes its place.
    serve("17@0&0&0&0&0&0");
    // Just past the three seconds after which an own fold offers the table's continue button.
    qeltest::runSeconds(3.2f);
    EXPECT_TRUE(qeltest::shown(table->getGroupButton()));
    serve("22@x&x&3&x&1,1,0,0,0&0#2,3#1,0#0#1#40");
    qeltest::runSeconds(1.0f);
    serve("25@1#22#40;0#11#-20;2#33#-20");
    DZUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(result->isVisible());
    EXPECT_FALSE(qeltest::shown(table->getGroupButton()));
    qeltest::runSeconds(1.0f);
    // Clears the record, as several seconds have passed since it was last read and the frames of
    // that time are no part of the check.
    sent();

    clickNode(result->getContinueButton());
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!26@$$"}));
    EXPECT_FALSE(result->isVisible());
}

TEST_F(DZGameSceneTest, TheMiddleButtonChecksCallsOrGoesAllInByTheTurn)
{
    playingHand();
    // The state follows from the amount to call against the most the player has: 0 to call is a
    // check, 20 of 500 a call, and 100 of 100 leaves only all in, with the raise and all-in
    // buttons hidden.
    struct Case {
        const char* turn;
        int state;
        bool raiseShown;
        const char* sentFrame;
    };
    const Case cases[] = {
        {"16@15&0&0&0&500&1", DZButtonNode::STATE_CHECK, true, "!^^!16@0.00$$"},
        {"16@15&0&20&0&500&1", DZButtonNode::STATE_CALL, true, "!^^!16@20.00$$"},
        {"16@15&0&100&0&100&1", DZButtonNode::STATE_ALL_IN_ONLY, false, "!^^!16@100.00$$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        // A marker no turn here would set, since the base bet alone is 10. The check turn replaces
        // it with 10 and the call turn with 10 + 20 = 30; if 7 is still there afterwards, the turn
        // did not touch the value.
        table->getChipNode()->setValue(7.0f);
        serve(c.turn);
        qeltest::runSeconds(0.35f);
        ASSERT_TRUE(buttonsIn());
        EXPECT_EQ(table->getButtonNode()->getState(), c.state);
        EXPECT_EQ(table->getButtonNode()->getButton(DZButtonNode::TAG_RAISE)->isVisible(), c.raiseShown);
        EXPECT_EQ(table->getButtonNode()->getButton(DZButtonNode::TAG_ALL_IN)->isVisible(), c.raiseShown);
        // Calling everything leaves the raise value as it was.
        EXPECT_FLOAT_EQ(
            table->getChipNode()->getValue(), c.raiseShown ? 10.0f + 0.0f + (c.state == 1 ? 20.0f : 0.0f) : 7.0f);
        clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_MID));
        EXPECT_EQ(requests(sent(1)), (Raws{c.sentFrame}));
        // Sends the row out, so the next case's turn slides it in afresh.
        serve("17@1&0&0&0&0&10");
        qeltest::runSeconds(0.35f);
    }
}

TEST_F(DZGameSceneTest, TheRaisePanelStaysWithinWhatThePlayerCanPutIn)
{
    playingHand();
    // Base 10, call 20, at most 65: the value starts at 30.
    serve("16@15&0&20&0&65&1");
    qeltest::runSeconds(0.35f);
    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_RAISE));
    qeltest::runSeconds(0.25f);
    DZChipNode* panel = table->getChipNode();
    Node* ops = panel->getOperatorPanel();
    clickNode(LayoutLookup::child(ops, "Button_bet3"));
    // Three base bets on top of the start: 30 + 30 = 60, still within 65.
    EXPECT_FLOAT_EQ(panel->getValue(), 60.0f);
    clickNode(LayoutLookup::child(ops, "Button_bet1")); // 70 is too much
    // A step that would pass the limit is refused whole. The value stays at 60 and is not cut to
    // 65.
    EXPECT_FLOAT_EQ(panel->getValue(), 60.0f);
    clickNode(LayoutLookup::child(ops, "Button_clear"));
    EXPECT_FLOAT_EQ(panel->getValue(), 30.0f);
    clickNode(LayoutLookup::child(ops, "Button_bet3"));
    clickNode(LayoutLookup::child(ops, "Button_confirm"));
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!16@60.00$$"}));

    // Clear may set more than the player has; confirm then sends nothing and the panel stays.
    serve("16@15&0&60&0&65&1");
    clickNode(LayoutLookup::child(ops, "Button_clear"));
    // Clear goes back to the call plus one base bet, 60 + 10 = 70, and does not look at the limit
    // of 65. The check sits in confirm, so that is where the bet is stopped.
    EXPECT_FLOAT_EQ(panel->getValue(), 70.0f);
    clickNode(LayoutLookup::child(ops, "Button_confirm"));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(panel->isVisible());

    // A second raise press while the panel slides is dropped.
    qeltest::runSeconds(0.35f);
    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_RAISE));
    // The panel is open, so the first press starts closing it. Were the second one taken during
    // the slide, it would open the panel again and the check below would find it visible.
    clickNode(table->getButtonNode()->getButton(DZButtonNode::TAG_RAISE));
    qeltest::runSeconds(0.25f);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DZGameSceneTest, FoldsThrowTheCardsAndTheOwnFoldOffersContinueAfterThreeSeconds)
{
    playingHand();
    // Time for the deal to bring up seat 1's cards; without them the fold would have nothing to
    // throw and the check that they are hidden would prove nothing.
    qeltest::runSeconds(2.0f);
    DZUIPlayerNode* other = table->getPlayerNode(1);
    ASSERT_TRUE(other->getLeftCard()->isVisible());
    serve("17@0&1&99&0&0&0");
    EXPECT_TRUE(other->isPartVisible("Sprite_mask"));
    EXPECT_TRUE(other->isPartVisible("Sprite_qipai"));
    EXPECT_FALSE(other->getLeftCard()->isVisible());
    EXPECT_EQ(textOf(table->getBetText(1)), "20"); // a fold changes no bet
    EXPECT_EQ(textOf(table->getPotText()), "60");  // and moves no chips
    qeltest::runSeconds(0.6f);

    serve("17@0&0&0&0&0&0");
    // The two waits bracket the delay: hidden at 2.9 s, shown at 3.1 s.
    qeltest::runSeconds(2.9f);
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    qeltest::runSeconds(0.2f);
    EXPECT_TRUE(table->getGroupButton()->isVisible());
    clickNode(table->getGroupButton());
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!26@$$"}));
    EXPECT_TRUE(table->isWaiting());
    EXPECT_FALSE(table->getGroupButton()->isVisible());

    // An own fold whose result comes first never shows the button.
    seatAtTable(0);
    startHand(2);
    serve("17@0&0&0&0&0&0");
    serve("25@0#11#-10;2#33#30");
    // Runs past the three seconds again. The result must cancel the button still pending from the
    // fold, or it would come up beside the result box.
    qeltest::runSeconds(3.5f);
    EXPECT_FALSE(table->getGroupButton()->isVisible());
}

TEST_F(DZGameSceneTest, CommunityCardsFlipAndTheShowdownMarksTheWinningHand)
{
    playingHand();
    serve("13@1,14,27");
    DZUIGongpaiNode* board = table->getBoardNode();
    qeltest::runSeconds(0.45f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(board->getCard(i)->isVisible()) << i;
        // A flip squeezes the card sideways, so its horizontal scale must be back at 0.7 once the
        // flip is over.
        EXPECT_NEAR(board->getCard(i)->getScaleX(), 0.7f, 0.01f) << i;
    }
    EXPECT_TRUE(frameIs(board->getCard(2), cardFaceImage(27)));
    EXPECT_FALSE(board->getCard(3)->isVisible());
    serve("14@40");
    serve("15@52");
    qeltest::runSeconds(0.45f);
    EXPECT_TRUE(frameIs(board->getCard(4), cardFaceImage(52)));

    serve("17@0&1&0&0&0&0"); // seat 1 folds
    // Taken before the showdown, because the cards that belong to the winning hand are raised by
    // 20 from where they lay.
    const float slot0 = board->getSlot(0)->getPositionY();
    // The third field is the hand type, 8. The marks 1,1,0,0,1 frame community cards 0, 1 and 4.
    // Then come the seats, each with its two cards and their own marks: seat 0 holds 2 and 3 with
    // 1,0, so only its left card is framed.
    serve("22@x&x&8&x&1,1,0,0,1&0#2,3#1,0#0#1#40;1#4,5#1,1#0#0#9;2#6,7#0,1#0#0#0");
    EXPECT_TRUE(board->getFrame(0)->isVisible());
    EXPECT_FALSE(board->getFrame(2)->isVisible());
    EXPECT_TRUE(board->getFrame(4)->isVisible());
    EXPECT_FLOAT_EQ(board->getSlot(0)->getPositionY(), slot0 + 20.0f);
    EXPECT_TRUE(board->getCardTypeNode()->getChildByTag(8)->isVisible());
    EXPECT_FALSE(board->getCardTypeNode()->getChildByTag(0)->isVisible());

    DZUIPlayerNode* own = table->getPlayerNode(0);
    EXPECT_TRUE(frameIs(own->getLeftCard(), cardFaceImage(2)));
    EXPECT_TRUE(own->getLeftFrame()->isVisible());
    EXPECT_FALSE(own->getRightFrame()->isVisible());
    EXPECT_TRUE(own->getWinMark()->isVisible());
    // The folded seat shows no cards and no winner mark, though it "won".
    DZUIPlayerNode* folded = table->getPlayerNode(1);
    EXPECT_FALSE(folded->getLeftCard()->isVisible());
    EXPECT_FALSE(folded->getWinMark()->isVisible());
    EXPECT_TRUE(frameIs(table->getPlayerNode(2)->getRightCard(), cardFaceImage(7)));
    EXPECT_FALSE(table->getPlayerNode(2)->getWinMark()->isVisible());

    // A win message marks the seat.
    serve("24@2&x&15&x&0&6,7");
    // The showdown left this seat without a mark, so it can only come from the win message.
    EXPECT_TRUE(table->getPlayerNode(2)->getWinMark()->isVisible());
}

TEST_F(DZGameSceneTest, TheResultListsTheRowsKeepsTheHeartbeatAndContinueStartsAfresh)
{
    playingHand();
    serve("13@1,14,27");
    serve("22@x&x&3&x&1,1,0,0,0&0#2,3#1,0#0#1#40");
    // The rows arrive as 0, 40, -40 and must be listed by winnings. Seat 2 comes with the id -1
    // and is still listed as "cat", so its name cannot depend on that id.
    serve("25@1#22#0;0#11#40;2#-1#-40");
    sent();
    DZUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(result->isVisible());
    EXPECT_EQ(column(result->getNicknameList()), (std::vector<std::string>{"ann", "bob", "cat"}));
    EXPECT_EQ(column(result->getRankList()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(column(result->getWinList()), (std::vector<std::string>{"40", "0", "-40"}));
    auto& flags = result->getFlagList()->getItems();
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_NE(dynamic_cast<ui::ImageView*>(flags.at(0))->getRenderFile(), DZUIResultLayer::kEmptyFlag);
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(flags.at(1))->getRenderFile(), DZUIResultLayer::kEmptyFlag);
    // The player reading the result stays connected.
    EXPECT_TRUE(table->isHeartbeatRunning());
    qeltest::runSeconds(6.5f);
    // raws() is used because the heartbeat is what is looked for: 6.5 s under the open box must
    // give exactly one.
    EXPECT_EQ(raws(sent()), (Raws{"!^^!250@$$"}));

    // The box drags with the pointer, by the pointer's own movement.
    Node* box = result->getBox();
    const Vec2 start = box->getPosition();
    qeltest::drag(start, start + Vec2(40, -30));
    EXPECT_EQ(box->getPosition(), start + Vec2(40, -30));

    // Held so that the old board stays a live object to compare with.
    Node* oldBoard = table->getBoardNode();
    // Without the extra reference the reset could free the old board and the new one might get the
    // same address, so comparing the pointers would mean nothing. The release below pairs with it
    // and has to come after the last use.
    oldBoard->retain();
    clickNode(result->getContinueButton());
    EXPECT_EQ(requests(sent(1)), (Raws{"!^^!26@$$"}));
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(result->getNicknameList()->getItems().empty());
    // Continue undoes the drag too: the box is back at the middle of the 1136 by 640 window for
    // the next result.
    EXPECT_EQ(box->getPosition(), Vec2(568, 320));
    EXPECT_NE(table->getBoardNode(), oldBoard);
    EXPECT_EQ(oldBoard->getParent(), nullptr);
    oldBoard->release();
    EXPECT_FALSE(table->getBoardNode()->getCard(0)->isVisible());
    EXPECT_FALSE(table->getPlayerNode(0)->isVisible());
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    EXPECT_EQ(textOf(table->getPotText()), "0");

    // The next table restarts the heartbeat with one at once.
    seatAtTable(0);
    EXPECT_EQ(raws(sent(2)), (Raws{"!^^!91@$$", "!^^!250@$$"}));
    EXPECT_TRUE(table->isHeartbeatRunning());
}

// Showing the result twice must not stack two drag handlers. If both moved the box, a drag of (50,
// 20) would carry it by (100, 40).
TEST_F(DZGameSceneTest, TwoResultsBeforeAResetStillDragTheBoxOnce)
{
    playingHand();
    serve("25@0#11#40;1#22#-40");
    serve("25@0#11#40;1#22#-40");
    Node* box = table->getResultLayer()->getBox();
    const Vec2 start = box->getPosition();
    qeltest::drag(start, start + Vec2(50, 20));
    EXPECT_EQ(box->getPosition(), start + Vec2(50, 20));
}

TEST_F(DZGameSceneTest, TheOfflineMarkStaysThroughActionsUntilOnlineOrAFold)
{
    playingHand();
    DZUIPlayerNode* seat = table->getPlayerNode(1);
    serve("119@1");
    EXPECT_TRUE(seat->isPartVisible("Sprite_diaoxian"));
    // An action of an offline seat is still booked, 20 + 20 = 40, but its action sign must not
    // replace the offline mark. A fold, further down, does replace it.
    serve("17@2&1&20&0&0&40");
    EXPECT_TRUE(seat->isPartVisible("Sprite_diaoxian"));
    EXPECT_FALSE(seat->isPartVisible("Sprite_genzhu"));
    EXPECT_EQ(textOf(table->getBetText(1)), "40");
    serve("120@1");
    EXPECT_FALSE(seat->isPartVisible("Sprite_diaoxian"));
    serve("119@1");
    serve("17@0&1&0&0&0&0");
    EXPECT_FALSE(seat->isPartVisible("Sprite_diaoxian"));
    EXPECT_TRUE(seat->isPartVisible("Sprite_qipai"));
}

TEST_F(DZGameSceneTest, EscapeAsksAndOkSendsLeaveTableThenLeaveAndGoesToTheHallQuietly)
{
    playingHand();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_TAB);
    qeltest::runFrames(2);
    EXPECT_EQ(table->getChildByTag(UIDialog::kTag), nullptr);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(2);
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    // Mid-hand, the question says the computer plays the hand out.
    EXPECT_EQ(dialog->getText(), TextTable::getInstance()->getString("WantToExitGameInHand"));
    // Makes the table's delegate the socket's own, so the null check at the end shows that the
    // table's going has cleared it and not that none was set.
    CCSocketServer::getInstance()->setDelegate(table->getDelegate());
    counter.target = nullptr;
    clickNode(LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok"));
    // Leaving disconnects at once and quietly: no "Disconnect" box.
    EXPECT_EQ(warningBox(), nullptr);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    // Going to the hall destroys the table with its scene, so the pointer is dropped before
    // anything can read it.
    table = nullptr; // goes with the old scene
    ASSERT_TRUE(fake->waitForClientClosed());
    // The order counts: the table is left with 8 before 27 is sent. Both must reach the server
    // although the client closes the connection at once.
    EXPECT_EQ(requests(fake->frames()), (Raws{"!^^!8@$$", "!^^!27@$$"}));
    qeltest::runFrames(3);
    // The table is gone with the old scene and has cleared the socket's delegate.
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

// Both messages open the same kind of box. After 254, OK only closes it and the game goes on;
// after 255, OK leaves for the hall with the same two messages as Escape.
TEST_F(DZGameSceneTest, ServerMessagesOpenBoxesAndOnlyALeavingOneLeaves)
{
    playingHand();
    serve("254@hello");
    UIWarning* box = warningBox();
    ASSERT_TRUE(box);
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    qeltest::runFrames(2);
    EXPECT_EQ(warningBox(), nullptr);
    EXPECT_TRUE(hallRequests.empty());

    serve("255@bye");
    box = warningBox();
    ASSERT_TRUE(box);
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    table = nullptr;
    EXPECT_EQ(requests(sent(2)), (Raws{"!^^!8@$$", "!^^!27@$$"}));
}

TEST_F(DZGameSceneTest, BadSeatsAndAZeroTurnAreLeftOutSafely)
{
    playingHand();
    // A turn without time runs out at once rather than dividing by zero.
    serve("16@0&1&20&0&500&1");
    qeltest::runFrames(3);
    EXPECT_FALSE(table->getPlayerNode(1)->getCountdown()->isCounting());
    // A hand type without a picture shows none.
    table->getBoardNode()->showCardType(12);
    table->getBoardNode()->showCardType(-1);
    // The pictures are children tagged 0 to 9, so 12 and -1 match none. Going through all ten
    // makes sure that no neighbour is shown in their place.
    for (int t = 0; t < 10; ++t) {
        EXPECT_FALSE(table->getBoardNode()->getCardTypeNode()->getChildByTag(t)->isVisible());
    }
    // Seats the table does not have.
    table->setRoleFlag(7, 0);
    table->setRoleFlag(-1, 1);
    // These calls leave no value to check; getting past them without touching a seat is the test.
    // The table has five views, and a seat outside the range maps to -1.
    table->showSeatCard(9, true, 3, 0.0f);
    table->onPlayerOffline(5);
    EXPECT_EQ(table->viewOf(-3), -1);
}

} // namespace

namespace {

// Five players mid-hand and at the showdown: every seat view, bet and flag
// inside the window and clear of the others, the board and the pot clear of
// the seats. QEL_SAVE_FRAMES names a folder to get the pictures.
TEST_F(DZGameSceneTest, AFullTableKeepsItsSeatsBetsAndBoardApart)
{
    enterTable();
    serve("1@1000&u100&x&德州一号房&0.05");
    std::string records;
    const char* nicks[5] = {"玩家小明", "robot_1", "robot_2", "robot_3", "robot_4"};
    const char* places[5] = {"本地", "杭州", "成都", "北京", "上海"};
    for (int s = 0; s < 5; ++s) {
        // The gold falls by 250 from seat to seat, 5000 down to 4000, which keeps the labels
        // different and four digits long.
        records += dzscenetest::seatRecord(
                       std::to_string(100 + s), nicks[s], 1, 0, 5000.0f - 250.0f * static_cast<float>(s), places[s])
            + ";";
    }
    serve("10@x&y&0&&&10&&-1&-1&-1&&&" + records);
    serve("11@5&9,9,9,9,9");
    serve("21@1,27;0,0;0,0;0,0;0,0");
    serve("12@4&0&1&1#500#10;1#500#20;1#500#0;1#500#0;1#500#0");
    qeltest::runSeconds(2.5f);
    serve("17@2&2&20&0&0&20");
    serve("17@4&3&60&0&0&60");
    serve("17@0&4&0&0&0&0");
    serve("13@13,26,39");
    serve("16@15&0&50&0&800&1");
    qeltest::runSeconds(1.0f);
    // The pictures are optional: without the variable the test skips them and runs the same
    // checks.
    if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/dz_table_turn.png");
    }

    const Rect window(0, 0, 1136, 640);
    std::vector<Rect> boxes;
    for (int v = 0; v < 5; ++v) {
        DZUIPlayerNode* seat = table->getPlayerNode(v);
        ASSERT_TRUE(seat->isVisible()) << v;
        Node* bg = seat->findPart("Sprite_bg");
        const Rect box = bg->getBoundingBox();
        // The background's box is relative to its seat view. Only the origin is converted and the
        // size is kept, which holds as long as the seat view is not scaled.
        const Rect world(seat->convertToWorldSpace(box.origin), box.size);
        EXPECT_TRUE(window.containsPoint(world.origin) && window.containsPoint(Vec2(world.getMaxX(), world.getMaxY())))
            << "seat view " << v << " leaves the window";
        // Compares with the views before this one only, which covers each of the ten pairs once.
        for (const Rect& other : boxes) {
            EXPECT_FALSE(world.intersectsRect(other)) << "seat view " << v << " overlaps another";
        }
        boxes.push_back(world);
    }
    for (int v = 0; v < 5; ++v) {
        const Rect bet = table->getBetText(v)->getBoundingBox();
        for (const Rect& seat : boxes) {
            EXPECT_FALSE(bet.intersectsRect(seat)) << "bet text " << v << " under a seat view";
        }
    }
    DZUIGongpaiNode* board = table->getBoardNode();
    for (int i = 0; i < 5; ++i) {
        Sprite* card = board->getCard(i);
        const Rect local = card->getBoundingBox();
        const Rect world(card->getParent()->convertToWorldSpace(local.origin), local.size);
        for (const Rect& seat : boxes) {
            EXPECT_FALSE(world.intersectsRect(seat)) << "community card " << i << " under a seat view";
        }
        EXPECT_FALSE(world.intersectsRect(table->getPotText()->getBoundingBox())) << i;
    }

    serve("14@40");
    serve("15@8");
    qeltest::runSeconds(0.5f);
    // Board marks 1,1,1,0,0 and both cards of seat 0 make five framed cards, so the showdown
    // picture has raised cards and frames next to the seats.
    serve("22@x&x&3&x&1,1,1,0,0&0#1,27#1,1#0#1#300;1#2,3#0,0#0#0#0;2#5,6#0,0#0#0#0;3#45,46#0,0#0#0#0");
    qeltest::runSeconds(0.3f);
    if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/dz_table_showdown.png");
    }
    serve("25@0#100#300;1#101#-20;2#102#-20;3#103#-60;4#104#-10");
    qeltest::runSeconds(0.2f);
    if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
        Director::getInstance()->renderFrameToPNG(std::string(dir) + "/dz_table_result.png");
    }
    // The rows come in seat order and are sorted by winnings, so seat 4 with -10 moves up to
    // second. The two rows of -20 must both stay.
    EXPECT_EQ(
        column(table->getResultLayer()->getWinList()), (std::vector<std::string>{"300", "-10", "-20", "-20", "-60"}));
}

} // namespace
