// The zha jin hua table against a scripted game server: the frame of the
// table (seats by rotation, texts, waiting dots, heartbeat), the course of
// a hand (ante and deal, turns, the panel's requests, look, compare, give
// up, reveal, result, continue), the way back to the hall, and the faults
// the table guards against (long texts, no base bet, a new hand arriving
// while the last one still animates).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include <string>
#include <vector>

#include "JHSceneFixture.h"
#include "cocostudio/CocoStudio.h"
#include "common/TextTable.h"
#include "games/jh/JHBipaiShowNode.h"
#include "games/jh/JHHandCardNode.h"
#include "games/jh/JHMainOperatorNode.h"
#include "games/jh/JHUIOutCardLayer.h"
#include "games/jh/JHUIPlayerNode.h"
#include "games/jh/JHUIResultLayer.h"
#include "support/Wait.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;
using namespace jhtest;

namespace {

using Op = JHMainOperatorNode;

class JHGameSceneTest : public SceneTest {
protected:
    ui::Button* button(int tag) { return table->getOperatorNode()->getButton(tag); }
    bool usable(int tag)
    {
        ui::Button* b = button(tag);
        return b && b->isVisible() && b->isEnabled() && b->getParent()->isVisible();
    }
    std::string text(const char* name) { return table->getText(name)->getString(); }
    // The visible cards of a view's hand.
    int visibleCards(int view)
    {
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            n += table->getHandNode(view)->getCardSprite(k)->isVisible() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(JHGameSceneTest, RoomInfoWaitsAndTableInfoSeatsThePlayersRoundTheTable)
{
    enterTable();
    serve("1@0&1001&&500.00&RoomA&0.05&2&400&20");
    EXPECT_TRUE(table->isWaiting());
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    EXPECT_EQ(text("Text_roomname"), "RoomA(抽水:5%)");
    EXPECT_EQ(text("Text_dizhu"), "2");
    EXPECT_EQ(text("Text_dingzhu"), "20");
    EXPECT_EQ(text("Text_shangxian"), "400");
    EXPECT_EQ(text("Text_gold"), "500.00");
    EXPECT_EQ(table->getPlayerNode(0)->getIdText()->getString(), "1001");
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"91"}));

    // Own seat 3; seat 1 sits at view (1 - 3) mod 5 = 3, seat 4 at view 1.
    serve("10@1&1&3&480.00&1&-1&2&20&0&" + tableSeat("s0", 1) + ";" + tableSeat("s1", 1, "0,0,0,-1", "4", true, "成都")
        + ";0##0#0#0,0,0,-1#0#0#0#;" + tableSeat("me", 1) + ";" + tableSeat("s4", 2));
    EXPECT_FALSE(table->isWaiting());
    EXPECT_FALSE(table->getWaitingPanel()->isVisible());
    EXPECT_TRUE(table->isHeartbeatRunning());
    EXPECT_EQ(summary(sent(1, 1.0, true)), (std::vector<std::string>{"250"}));
    EXPECT_EQ(table->getPlayerNode(3)->getIdText()->getString(), "s1");
    EXPECT_EQ(table->getPlayerNode(3)->getAddressText()->getString(), "成都");
    EXPECT_EQ(table->getBetText(3)->getString(), "4 / 4"); // looked: twice the stake
    EXPECT_EQ(table->getBetText(2)->getString(), "2 / 0");
    EXPECT_TRUE(table->getPlayerNode(0)->isVisible());
    EXPECT_FALSE(table->getPlayerNode(4)->isVisible()); // seat 2 is empty
    EXPECT_FALSE(table->getBetText(4)->isVisible());
    EXPECT_FALSE(table->getPlaceSprite(4)->isVisible());
    EXPECT_TRUE(table->getPlayerNode(1)->getMask()->isVisible()); // seat 4 is out
    EXPECT_EQ(text("Text_gold"), "480.00");
    EXPECT_EQ(text("Text_anma"), "2");
    EXPECT_EQ(text("Text_mingma"), "4");
    EXPECT_FALSE(table->getGroupButton()->isVisible());
}

TEST_F(JHGameSceneTest, TheDealStartsAtTheBankerAndShowsEachCardAsItsBackLands)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    EXPECT_TRUE(table->getOperatorNode()->isVisible());
    EXPECT_EQ(text("Text_caichi"), "4");
    EXPECT_TRUE(table->getBankerFlag(1)->isVisible());
    EXPECT_FALSE(table->getBankerFlag(0)->isVisible());
    EXPECT_EQ(table->getBetText(2)->getString(), "1 / 1");
    EXPECT_EQ(text("Text_gold"), "499.00");
    // Nothing has landed yet; the order is seats 1, 0, 3, 2, three times.
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(visibleCards(v), 0) << v;
    }
    const int order[4] = {1, 0, 3, 2};
    float elapsed = 1.0f / 60.0f; // the frame of serve()
    for (int n = 1; n <= 4; ++n) {
        const float lands = n * 0.171f;
        qeltest::runSeconds(lands - 0.05f - elapsed);
        EXPECT_EQ(visibleCards(order[n - 1]), 0) << "card " << n << " too early";
        qeltest::runSeconds(0.1f);
        elapsed = lands + 0.05f;
        EXPECT_EQ(visibleCards(order[n - 1]), 1) << "card " << n;
    }
    qeltest::runSeconds(2.0f);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(visibleCards(v), 3) << v;
        EXPECT_TRUE(frameIs(table->getHandNode(v)->getCardSprite(0), "Public/Card/poker4.png"));
    }
    EXPECT_EQ(visibleCards(4), 0);
    EXPECT_EQ(table->getOutCardLayer()->getChildrenCount(), 0u);
}

TEST_F(JHGameSceneTest, TheOwnTurnEnablesThePanelAndEachButtonSendsItsAmountOnce)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    sent();
    // Another seat's turn: the panel shows but nothing works but auto-follow.
    turn(1);
    EXPECT_TRUE(table->getPlayerNode(1)->isCountingDown());
    EXPECT_FALSE(usable(Op::TAG_FOLLOW));
    EXPECT_TRUE(usable(Op::TAG_AUTO_ON));

    // Stake 2, base 1, limit 4: add with one and two steps, not three.
    turn(0, "2", "4");
    EXPECT_TRUE(usable(Op::TAG_FOLLOW));
    EXPECT_TRUE(usable(Op::TAG_GIVE_UP));
    EXPECT_TRUE(usable(Op::TAG_LOOK));
    EXPECT_FALSE(usable(Op::TAG_COMPARE) && button(Op::TAG_COMPARE)->isEnabled());
    EXPECT_TRUE(usable(Op::TAG_ADD));
    clickNode(button(Op::TAG_ADD));
    EXPECT_TRUE(usable(Op::TAG_ADD_1));
    EXPECT_TRUE(usable(Op::TAG_ADD_2));
    EXPECT_FALSE(button(Op::TAG_ADD_3)->isEnabled());

    // The look: sent, and the panel waits for the answer.
    clickNode(button(Op::TAG_LOOK));
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"15"}));
    EXPECT_FALSE(table->getOperatorNode()->isActive());
    serve("51@1#1,14,27");
    EXPECT_TRUE(frameIs(table->getHandNode(0)->getCardSprite(1), "Public/Card/diamond1.png"));
    serve("16@0&2&4&1&0");
    EXPECT_TRUE(table->getOperatorNode()->isActive());
    EXPECT_FALSE(button(Op::TAG_LOOK)->isVisible());
    EXPECT_TRUE(frameIs(button(Op::TAG_ADD_1)->getRendererNormal(), "Jinhua/jinhua_btn2_01.png"));
    EXPECT_TRUE(frameIs(button(Op::TAG_ADD_3)->getRendererNormal(), "Jinhua/jinhua_btn6_01.png"));
    EXPECT_EQ(table->getBetText(0)->getString(), "4 / 1");

    // Looked: one step is 2, the stake 4 -> 6; a second click sends nothing.
    clickNode(button(Op::TAG_ADD_1));
    clickNode(button(Op::TAG_ADD_1));
    clickNode(button(Op::TAG_FOLLOW));
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"17 6.00"}));

    // The action comes back: chip sound and flight, texts, add buttons hidden.
    serve("18@2&0&6&6&493&7&3&10&17");
    EXPECT_FALSE(button(Op::TAG_ADD_1)->isVisible());
    EXPECT_EQ(text("Text_gold"), "493.00");
    EXPECT_EQ(text("Text_caichi"), "17");
    EXPECT_EQ(table->getBetText(0)->getString(), "6 / 7");
    EXPECT_FALSE(table->getPlayerNode(0)->isCountingDown());
    EXPECT_TRUE(table->getPlayerNode(0)->getTip()->isVisible());

    // Giving up on the next turn sends -1.00.
    turn(0, "3", "10", false, true);
    clickNode(button(Op::TAG_GIVE_UP));
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"17 -1.00"}));
}

TEST_F(JHGameSceneTest, AutoFollowSendsTheFollowTwoSecondsIntoTheOwnTurn)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    clickNode(button(Op::TAG_AUTO_ON));
    EXPECT_TRUE(table->getOperatorNode()->isAutoFollow());
    EXPECT_TRUE(usable(Op::TAG_AUTO_OFF));
    sent();
    turn(0, "2");
    EXPECT_FALSE(usable(Op::TAG_FOLLOW)); // auto-follow: only the switch works
    qeltest::runSeconds(1.9f);
    EXPECT_TRUE(sent().empty());
    qeltest::runSeconds(0.2f);
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"17 2.00"}));
    // Switched off during the next turn: the buttons work and nothing goes.
    turn(0, "2");
    clickNode(button(Op::TAG_AUTO_OFF));
    EXPECT_TRUE(usable(Op::TAG_FOLLOW));
    qeltest::runSeconds(2.5f);
    EXPECT_TRUE(sent().empty());
}

TEST_F(JHGameSceneTest, TheChooserOffersSeatsStillInAndTheCompareShowMarksTheLoser)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    serve("18@0&2&0&0&499&1&1&10&4"); // seat 2 gives up
    EXPECT_EQ(table->getHandNode(2)->getGiveUpMark()->isVisible(), true);
    EXPECT_TRUE(frameIs(table->getHandNode(2)->getCardSprite(0), JHHandCardNode::kGiveUpFace));
    sent();
    turn(0, "1", "10", true, true);
    clickNode(button(Op::TAG_COMPARE));
    JHMainOperatorNode* panel = table->getOperatorNode();
    EXPECT_TRUE(panel->isChooserShown());
    EXPECT_FALSE(panel->getLayout()->isVisible());
    EXPECT_TRUE(usable(202));               // seat 1
    EXPECT_FALSE(button(203)->isVisible()); // seat 2 is out
    EXPECT_TRUE(usable(204));               // seat 3
    EXPECT_FALSE(button(205)->isVisible()); // seat 4 is empty
    clickNode(button(201));                 // closes
    EXPECT_FALSE(panel->isChooserShown());
    EXPECT_TRUE(usable(Op::TAG_FOLLOW));
    clickNode(button(Op::TAG_COMPARE));
    clickNode(button(204));
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"13 3"}));
    EXPECT_FALSE(panel->isActive());

    // The server: the own (looked) seat challenged seat 3 and lost.
    serve("14@0&3&0&4&4&495&5&1&10&12");
    JHBipaiShowNode* show = table->getShowNode();
    EXPECT_TRUE(show->isVisible());
    EXPECT_FALSE(show->isTargetLoser());
    EXPECT_FALSE(table->getHandNode(0)->isVisible());
    EXPECT_FALSE(table->getHandNode(3)->isVisible());
    EXPECT_EQ(table->getBetText(0)->getString(), "4 / 5"); // four times the stake while shown
    EXPECT_EQ(text("Text_gold"), "495.00");
    qeltest::runSeconds(0.9f);
    EXPECT_TRUE(show->getMiddleCard(101)->isVisible());
    EXPECT_TRUE(show->getLeftLightning()->isVisible());
    qeltest::runSeconds(1.7f);
    // The challenger lost: the left cards turn.
    EXPECT_TRUE(frameIs(show->getMiddleCard(101), JHBipaiShowNode::kLoseCard));
    EXPECT_TRUE(frameIs(show->getMiddleCard(104), JHBipaiShowNode::kMiddleCard));
    qeltest::runSeconds(1.2f);
    EXPECT_FALSE(show->isVisible());
    EXPECT_TRUE(table->getHandNode(0)->isVisible());
    EXPECT_TRUE(table->getHandNode(3)->isVisible());
    EXPECT_TRUE(frameIs(table->getHandNode(0)->getCardSprite(0), JHHandCardNode::kLostFace));
    EXPECT_TRUE(table->getPlayerNode(0)->getMask()->isVisible());
    EXPECT_EQ(table->getBetText(0)->getString(), "2 / 5");
    EXPECT_FALSE(table->getOperatorNode()->isVisible());
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    qeltest::runSeconds(3.1f);
    EXPECT_TRUE(table->getGroupButton()->isVisible());
    // The continue button: ready, and the table waits again.
    clickNode(table->getGroupButton());
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"101"}));
    EXPECT_TRUE(table->isWaiting());
    EXPECT_FALSE(table->getGroupButton()->isVisible());
}

TEST_F(JHGameSceneTest, RevealAndResultShowTheWinnerAndTheBoxThenContinue)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    serve("22@0#0#1,2,3,2;1#12#14,27,40,5;2#0#5,6,7,0;3#0#8,9,10,0");
    EXPECT_FALSE(table->getOperatorNode()->isVisible());
    EXPECT_TRUE(frameIs(table->getHandNode(1)->getCardSprite(0), "Public/Card/diamond1.png"));
    EXPECT_TRUE(table->getHandNode(1)->getWinMark()->isVisible());
    EXPECT_FALSE(table->getHandNode(0)->getWinMark()->isVisible());
    EXPECT_TRUE(table->getHandTypeSprite()->isVisible());
    EXPECT_TRUE(frameIs(table->getHandTypeSprite(), "Jinhua/jinhua_xs_baozi.png"));
    EXPECT_EQ(text("Text_gold"), "499.00"); // the own seat did not win

    serve("60@0#1001#0#-1;1#1002#1#3;2#1003#0#-1;3#1004#0#0");
    // Kept: a player reading the result stays connected.
    EXPECT_TRUE(table->isHeartbeatRunning());
    JHUIResultLayer* box = table->getResultLayer();
    EXPECT_TRUE(box->isVisible());
    ASSERT_EQ(box->getNicknameList()->getItems().size(), 4u);
    // The rows name the players as their seats do, not by their ids.
    EXPECT_EQ(static_cast<ui::Text*>(box->getNicknameList()->getItems().at(0))->getString(), "alice");
    EXPECT_EQ(static_cast<ui::Text*>(box->getNicknameList()->getItems().at(1))->getString(), "bob");
    EXPECT_EQ(static_cast<ui::Text*>(box->getCoinList()->getItems().at(1))->getString(), "3");
    EXPECT_EQ(static_cast<ui::Text*>(box->getCoinList()->getItems().at(2))->getString(), "0");
    ASSERT_EQ(box->getWinList()->getItems().size(), 4u);
    EXPECT_TRUE(frameIs(
        dynamic_cast<Sprite*>(static_cast<ui::ImageView*>(box->getWinList()->getItems().at(2))->getVirtualRenderer()),
        JHUIResultLayer::kNullFlag));
    EXPECT_FALSE(frameIs(
        dynamic_cast<Sprite*>(static_cast<ui::ImageView*>(box->getWinList()->getItems().at(1))->getVirtualRenderer()),
        JHUIResultLayer::kNullFlag));

    // Dragged aside, then continue: ready sent, box hidden and home again.
    const Vec2 home = box->getBox()->getPosition();
    qeltest::drag(Vec2(568, 420), Vec2(668, 460));
    qeltest::runFrames(1);
    EXPECT_NE(box->getBox()->getPosition(), home);
    sent();
    clickNode(box->getContinueButton());
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"101"}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getBox()->getPosition(), home);
    EXPECT_FALSE(box->isDraggable());
    EXPECT_EQ(box->getNicknameList()->getItems().size(), 0u);
    EXPECT_TRUE(table->isWaiting());
    for (int v = 0; v < 5; ++v) {
        EXPECT_EQ(visibleCards(v), 0);
    }
}

TEST_F(JHGameSceneTest, RestoreShowsARunningHandAndAnOwnSeatThatIsOut)
{
    enterTable();
    serve("1@0&1001&&500.00&RoomA&0.05&1&200&10");
    serve("10@3&1&0&500.00&12&2&3&10&20&" + tableSeat("me", 2, "0,0,0,-1", "3") + ";"
        + tableSeat("bob", 1, "0,0,0,-1", "6", true) + ";" + tableSeat("carol", 2, "0,0,0,-1", "3") + ";"
        + tableSeat("dave", 1, "0,0,0,-1", "6"));
    EXPECT_TRUE(table->getGroupButton()->isVisible()); // the own seat is out
    EXPECT_TRUE(table->getBankerFlag(2)->isVisible());
    EXPECT_EQ(visibleCards(1), 3);
    EXPECT_TRUE(table->getHandNode(1)->getLookedMark()->isVisible());
    EXPECT_FALSE(table->getHandNode(3)->getLookedMark()->isVisible());
    EXPECT_TRUE(table->getHandNode(2)->getGiveUpMark()->isVisible());
    EXPECT_TRUE(table->getPlayerNode(2)->getMask()->isVisible());
}

TEST_F(JHGameSceneTest, OfflineMarkStaysUntilTheSeatIsBackAndNoticesScroll)
{
    enterTable();
    seatAtTable(0, 1);
    serve("119@2");
    JHUIPlayerNode* seat = table->getPlayerNode(2);
    EXPECT_TRUE(seat->getTip()->isVisible());
    EXPECT_TRUE(frameIs(seat->getTip(), JHPromptImageTable[4]));
    qeltest::runSeconds(4.0f);
    EXPECT_EQ(seat->getTip()->getOpacity(), 255);
    serve("120@2");
    EXPECT_FALSE(seat->getTip()->isVisible());
    serve("91@Welcome to the table#2");
    EXPECT_EQ(table->getNotice()->getPassesLeft(), 2);
}

// --- The way back to the hall --------------------------------------------------------

TEST_F(JHGameSceneTest, EscapeAndOkLeaveWithEightThenOneHundredAndTwo)
{
    enterTable();
    seatAtTable(0, 1);
    sent();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    clickNode(LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok"));
    fake->waitForClientClosed();
    EXPECT_EQ(summary(fake->frames()), (std::vector<std::string>{"8", "102"}));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    // The table is gone with its timers: no heartbeat follows.
    qeltest::runSeconds(7.0f);
    fake->pump();
    EXPECT_TRUE(fake->framesWithCommand(250).empty());
}

TEST_F(JHGameSceneTest, ALeaveMessageAndALostConnectionOfferOnlyTheWayBack)
{
    enterTable();
    seatAtTable(0, 1);
    serve("254@just a word");
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), "just a word");
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr);
    EXPECT_TRUE(hallRequests.empty());

    fake->closeClient();
    ASSERT_TRUE(qeltest::runFramesUntil([&] { return table->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

// --- Faults the table guards against --------------------------------------------------

TEST_F(JHGameSceneTest, ALongRoomNameIsCutNotWrittenPastItsBuffer)
{
    enterTable();
    serve("1@0&1001&&500.00&" + std::string(400, 'R') + "&0.05&1&200&10");
    const std::string shown = table->getText("Text_roomname")->getString();
    EXPECT_LE(shown.size(), 127u);
    EXPECT_EQ(shown.substr(0, 10), "RRRRRRRRRR");
}

TEST_F(JHGameSceneTest, ARoomWithoutABaseBetOffersNoAddStep)
{
    enterTable();
    seatAtTable(0, 1, "0");
    ante(1);
    qeltest::runSeconds(2.7f);
    turn(0, "1", "10");
    EXPECT_TRUE(usable(Op::TAG_FOLLOW));
    for (int tag : {Op::TAG_ADD_1, Op::TAG_ADD_2, Op::TAG_ADD_3}) {
        EXPECT_FALSE(button(tag)->isEnabled()) << tag;
    }
}

TEST_F(JHGameSceneTest, ANewHandCancelsTheLastOnesDealCompareAndContinueButton)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(0.5f); // the deal is under way
    // The own seat gives up (continue button due in 3 s) and a compare
    // starts (its end due in 3.67 s), then the next hand's table comes.
    serve("18@0&0&0&0&499&1&1&10&4");
    serve("14@1&2&1&2&2&497&3&1&10&6");
    seatAtTable(0, 1);
    qeltest::runSeconds(5.0f);
    for (int v = 0; v < 5; ++v) {
        EXPECT_EQ(visibleCards(v), 0) << v;
        EXPECT_TRUE(table->getHandNode(v)->isVisible()) << v;
    }
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    EXPECT_FALSE(table->getShowNode()->isVisible());
    EXPECT_FALSE(table->getPlayerNode(2)->getMask()->isVisible());
    EXPECT_TRUE(frameIs(table->getHandNode(2)->getCardSprite(0), "Public/Card/poker4.png"));
    EXPECT_EQ(table->getOutCardLayer()->getChildrenCount(), 0u);
}

TEST_F(JHGameSceneTest, AddStepsRoundDownSoNoRaiseGoesPastTheLimit)
{
    struct Case {
        float stake, limit, base;
        int steps;
    };
    const Case cases[] = {
        {2, 4, 1, 2},          // the worked example: one and two steps
        {2, 4.6f, 1, 2},       // 2.6 steps: a third would go past the limit
        {2, 4.5f, 1, 2},       // exactly half a step: still down
        {2, 2.9f, 1, 0},       // less than one step
        {0.2f, 0.8f, 0.2f, 3}, // cents: 0.6 / 0.2 is three, not 2.9999
        {1, 100, 1, 3},        // never more than the three buttons
        {5, 4, 1, 0},          // a stake above the limit
        {2, 4, 0, 0},          // no base bet
        {2, 4, -1, 0},
        {2, std::numeric_limits<float>::infinity(), 1, 0},
        {std::nanf(""), 4, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JHMainOperatorNode::addSteps(c.stake, c.limit, c.base), c.steps)
            << c.stake << " " << c.limit << " " << c.base;
    }

    // At the table: stake 2, limit 4.6, base 1 offers one and two steps.
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    turn(0, "2", "4.6");
    clickNode(button(Op::TAG_ADD));
    EXPECT_TRUE(usable(Op::TAG_ADD_2));
    EXPECT_FALSE(button(Op::TAG_ADD_3)->isEnabled());
}

TEST_F(JHGameSceneTest, TheRakeShowsExactly)
{
    const std::pair<float, const char*> cases[] = {
        {0.05f, "5"},
        {0.035f, "3.5"},
        {0.0125f, "1.25"},
        {0.1f, "10"},
        {0.0f, "0"},
        {0.29f, "29"}, // 0.29 * 100 is 28.999... in floats
        {-0.1f, "0"},
        {2.0f, "0"},
        {std::nanf(""), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JHGameScene::rakePercentText(c.first), c.second) << c.first;
    }
    enterTable();
    serve("1@0&1001&&500.00&RoomA&0.035&2&400&20");
    EXPECT_EQ(text("Text_roomname"), "RoomA(抽水:3.5%)");
}

TEST_F(JHGameSceneTest, EachPassOfTheDealStartsAtTheBankerAndGoesDownModuloTheSeats)
{
    struct Case {
        int n, banker;
        std::vector<int> seats;
    };
    const Case cases[] = {
        {4, 1, {1, 0, 3, 2}},
        {5, 0, {0, 4, 3, 2, 1}},
        {5, 4, {4, 3, 2, 1, 0}},
        {3, 2, {2, 1, 0}},
        {2, 1, {1, 0}},
        {1, 0, {0}},
        {4, -1, {3, 2, 1, 0}}, // no banker: (b + j) mod n all the same
        {3, -1, {2, 1, 0}},
        {1, -1, {0}},
        {4, 7, {0, 3, 2, 1}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JHGameScene::dealPass(c.n, c.banker), c.seats) << c.n << " seats, banker " << c.banker;
    }

    // An empty seat inside the table is passed over: five seats, seat 2
    // empty, banker 3: 3, 1, 0, 4 (view = seat here), three times.
    enterTable();
    serve("1@0&1001&&500.00&RoomA&0.05&1&200&10");
    std::string records;
    for (int s = 0; s < 5; ++s) {
        records += (s ? ";" : "")
            + (s != 2 ? tableSeat("p" + std::to_string(s), 1) : std::string("0##0#0#0,0,0,-1#0#0#0#"));
    }
    serve("10@1&1&0&500.00&1&3&0&10&0&" + records);
    serve("11@5&1,1,0,1,1");
    serve("12@3&1&10&4&0#1#499#1;1#1#499#1;3#1#499#1;4#1#499#1");
    EXPECT_EQ(table->getOutCardLayer()->queuedCount(), 0u); // handed to the flights
    const int order[4] = {3, 1, 0, 4};
    float elapsed = 1.0f / 60.0f;
    for (int k = 1; k <= 4; ++k) {
        const float lands = k * 0.171f;
        qeltest::runSeconds(lands - 0.05f - elapsed);
        EXPECT_EQ(visibleCards(order[k - 1]), 0) << "card " << k << " too early";
        qeltest::runSeconds(0.1f);
        elapsed = lands + 0.05f;
        EXPECT_EQ(visibleCards(order[k - 1]), 1) << "card " << k;
    }
    qeltest::runSeconds(2.0f);
    EXPECT_EQ(visibleCards(2), 0);
}

TEST_F(JHGameSceneTest, ACompareThatEndsTheHandLeavesTheResultBoxUncovered)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    // The own seat challenges seat 3 and loses; the server ends the hand
    // while the compare show still runs.
    serve("14@0&3&0&4&4&495&5&1&10&12");
    serve("22@0#0#1,2,3,2;1#0#5,6,7,0;2#0#8,9,10,0;3#12#14,27,40,5");
    serve("60@0#1001#0#-5;1#1002#0#-1;2#1003#0#-1;3#1004#1#7");
    JHUIResultLayer* box = table->getResultLayer();
    ASSERT_TRUE(box->isVisible());
    // Past the show's end and the continue button's 3 s.
    qeltest::runSeconds(3.8f);
    qeltest::runSeconds(3.5f);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    // The box's own continue is the way on.
    ASSERT_TRUE(box->getContinueButton());
    sent();
    clickNode(box->getContinueButton());
    EXPECT_EQ(summary(sent(1)), (std::vector<std::string>{"101"}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(table->getGroupButton()->isVisible());
}

TEST_F(JHGameSceneTest, TheHeartbeatGoesOnUnderTheResultAndAfterGivingUp)
{
    enterTable();
    serve("1@0&1001&&500.00&RoomA&0.05&1&200&10");
    // Waiting for a table already beats.
    EXPECT_TRUE(table->isHeartbeatRunning());
    seatAtTable(0, 1);
    ante(1);
    qeltest::runSeconds(2.7f);
    // Given up: watching the rest of the hand.
    serve("16@0&0&0&1&0");
    sent(0, 0.0, true);
    qeltest::runFrames(130, 0.5f); // 65 s
    EXPECT_GE(summary(sent(0, 0.0, true)).size(), 10u);
    // The result: a minute and a half on the box.
    serve("22@0#0#1,2,3,2;1#12#14,27,40,5;2#0#5,6,7,0;3#0#8,9,10,0");
    serve("60@0#1001#0#-1;1#1002#1#3;2#1003#0#-1;3#1004#0#0");
    sent(0, 0.0, true);
    qeltest::runFrames(180, 0.5f); // 90 s
    const auto beats = summary(sent(0, 0.0, true));
    EXPECT_GE(beats.size(), 14u);
    for (const std::string& b : beats) {
        EXPECT_EQ(b, "250");
    }
}

TEST_F(JHGameSceneTest, TheExitQuestionSaysWhetherAHandIsLeftToTheComputer)
{
    enterTable();
    seatAtTable(0, 1);
    ante(1);
    TextTable* texts = TextTable::getInstance();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    auto* dialog = dynamic_cast<UIDialog*>(table->getOpenDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), texts->getString("WantToExitGameInHand"));
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    EXPECT_EQ(table->getOpenDialog(), nullptr);

    serve("22@0#0#1,2,3,2;1#12#14,27,40,5;2#0#5,6,7,0;3#0#8,9,10,0");
    serve("60@0#1001#0#-1;1#1002#1#3;2#1003#0#-1;3#1004#0#0");
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    dialog = dynamic_cast<UIDialog*>(table->getOpenDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), texts->getString("WantToExitGame"));
}

TEST_F(JHGameSceneTest, ATurnWithoutTimeShowsNoRing)
{
    enterTable();
    seatAtTable(0, 1);
    turn(1, "1", "10", false, false, 0.0f);
    EXPECT_FALSE(table->getPlayerNode(1)->isCountingDown());
    EXPECT_FALSE(table->getPlayerNode(1)->getRing()->isVisible());
}

} // namespace
