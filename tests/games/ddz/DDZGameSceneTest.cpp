// The landlord table against a scripted game server: entering and the
// heartbeat, the deal, the call and double prompts, plays and passes, the
// effects, the result box and continue, the snapshot after a reconnect, and
// the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DDZSceneFixture.h"
#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "games/ddz/DDZAutoNode.h"
#include "games/ddz/DDZCardDipaiNode.h"
#include "games/ddz/DDZCardOutList.h"
#include "games/ddz/DDZClockNode.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZPokerCard.h"
#include "games/ddz/DDZUIResultLayer.h"
#include "rules/DDZGameLogic.h"
#include "server/LandlordSettlement.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;
using namespace DDZ;
using ddztest::centreOf;
using ddztest::numbersOf;
using ddztest::seatRecord;

namespace {

using Cards = std::vector<unsigned char>;

class DDZGameSceneTest : public ddztest::SceneTest {
protected:
    // The panel has finished its slide.
    void settlePanel() { qeltest::runSeconds(DDZOperatorNode::SLIDE_TIME + 0.05f); }

    bool panelShown() const
    {
        DDZOperatorNode* panel = table->getOperatorNode();
        return panel->isVisible() && !panel->isMoving() && panel->getPosition() == DDZOperatorNode::SHOWN_POSITION;
    }

    // Deals, calls 3 points for the own seat and makes it the landlord with
    // the bottom cards 'K' of suit 1 and both jokers.
    void dealAndBecomeLandlord()
    {
        seatAtFreshTable();
        startGame();
        qeltest::runSeconds(4.0f);
        serve("15@15&0&0&0");
        serve("16@0&6");
        serve("19@0#26,53,54");
        sent();
    }

    DDZUIResultLayer* resultLayer() const
    {
        for (Node* child : table->getChildren()) {
            if (auto* layer = dynamic_cast<DDZUIResultLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
};

TEST_F(DDZGameSceneTest, EnteringSendsNoticeAndTwoHeartbeatsThenOneEveryTenSeconds)
{
    enterTable();
    serve("1@1001&test01s&&1234567&RoomA&0.05&2&0");

    EXPECT_EQ(commands(sent(3)), (std::vector<int>{91, 250, 250}));
    EXPECT_EQ(table->getRoomTitle()->getString(), "RoomA(抽水:5%)");
    EXPECT_EQ(table->getBaseText()->getString(), "2");
    EXPECT_EQ(table->getGoldText()->getString(), "1234567.00");
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    EXPECT_TRUE(table->isWaiting());

    // The dots light one after the other and go out together after a second.
    qeltest::runSeconds(0.3f);
    EXPECT_TRUE(table->getWaitingDot(0)->isVisible());
    EXPECT_FALSE(table->getWaitingDot(2)->isVisible());
    qeltest::runSeconds(0.5f);
    EXPECT_TRUE(table->getWaitingDot(2)->isVisible());

    qeltest::runSeconds(9.0f);
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{250}));

    serve("10@RoomA&T1&0&1234567&10&-1&0&1&2&&0&1&" + seatRecord("test01s", "本地") + ";"
        + seatRecord("robot_1", "杭州") + ";" + seatRecord("robot_2", "成都"));
    EXPECT_FALSE(table->getWaitingPanel()->isVisible());
    EXPECT_FALSE(table->isWaiting());
    const char* ids[] = {"test01s", "robot_1", "robot_2"};
    for (int i = 0; i < 3; ++i) {
        DDZPlayerNode* seat = table->getPlayerNode(i);
        EXPECT_TRUE(seat->isVisible()) << i;
        EXPECT_EQ(seat->getIdText()->getString(), ids[i]);
        EXPECT_FALSE(seat->getLeftRoleIcon()->isVisible());
        EXPECT_FALSE(seat->getRightRoleIcon()->isVisible());
    }
    EXPECT_EQ(table->getPlayerNode(1)->getAddressText()->getString(), "杭州");
    EXPECT_FALSE(table->getHostingButton()->isVisible());

    // A table reset starts the heartbeat again with one at once and the dots.
    serve("9@");
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{250}));
    EXPECT_TRUE(table->isWaiting());
}

TEST_F(DDZGameSceneTest, TheDealShowsTheFirstCardDealsEveryBoardAndTheBottomBacksAfterFourSeconds)
{
    enterTable();
    seatAtFreshTable();
    startGame(1);

    EXPECT_TRUE(table->getHostingButton()->isVisible());
    // The first card stands at seat 1's marker for two seconds.
    int firstCards = 0;
    for (Node* child : table->getChildren()) {
        auto* card = dynamic_cast<DDZPokerCard*>(child);
        if (card && card->getPosition() == marker("Node_firstcard1")) {
            ++firstCards;
            EXPECT_EQ(card->getCard(), DDZServerCardToByte[20]);
        }
    }
    EXPECT_EQ(firstCards, 1);

    DDZHandCardNode* own = table->getHandBoard(0);
    EXPECT_TRUE(own->isDealing());
    qeltest::runSeconds(1.0f);
    EXPECT_GT(own->getCardCount(), 3);
    EXPECT_LT(own->getCardCount(), 17);
    EXPECT_FALSE(table->getBottomCards()->getCard(0)->isVisible());

    qeltest::runSeconds(3.1f);
    EXPECT_EQ(own->getCardCount(), 17);
    EXPECT_FALSE(own->isDealing());
    EXPECT_EQ(table->getHandBoard(1)->getCardCount(), 17);
    EXPECT_EQ(table->getHandBoard(2)->getCountText()->getString(), "17");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(table->getBottomCards()->getCard(i)->isVisible());
        EXPECT_EQ(table->getBottomCards()->getCard(i)->getCard(), 0x00);
    }
    // The hand lies in row order: the '2' first, the lowest '3' last.
    EXPECT_EQ(own->getCards().front()->getCard(), 0x11);
    EXPECT_EQ(own->getCards().back()->getCard(), 0x02);
    EXPECT_EQ(table->getChildByTag(DDZGameScene::TAG_TIP), nullptr);
}

TEST_F(DDZGameSceneTest, CallAndDoublePromptsDriveThePanelAndTheButtonsSendTheChoice)
{
    enterTable();
    seatAtFreshTable();
    startGame();
    qeltest::runSeconds(4.0f);
    sent();

    // Another seat calls first: its clock and the tip.
    serve("15@15&1&0&0");
    EXPECT_TRUE(table->getClock(1)->isVisible());
    EXPECT_EQ(table->getClock(1)->getTimeText()->getString(), "15");
    EXPECT_TRUE(table->getPlayerNode(1)->isCountingDown());
    EXPECT_TRUE(frameIs(table->getTip(), DDZGameScene::kTipCalling));
    serve("16@1&2");
    EXPECT_FALSE(table->getClock(1)->isVisible());
    EXPECT_FALSE(table->getPlayerNode(1)->isCountingDown());
    EXPECT_EQ(table->getCallText()->getString(), "1");
    EXPECT_EQ(spritesShowing("Dizhu/dizhu_ts_1fen.png"), 1);

    // The own call: 1 point is taken, so "1分" cannot be pressed.
    serve("15@15&0&2&1");
    EXPECT_EQ(table->getTip(), nullptr);
    DDZOperatorNode* panel = table->getOperatorNode();
    EXPECT_EQ(panel->getMode(), DDZOperatorNode::MODE_CALL);
    settlePanel();
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(panel->getButton(DDZOperatorNode::TAG_CALL_1)->isEnabled());
    EXPECT_TRUE(panel->getButton(DDZOperatorNode::TAG_CALL_2)->isEnabled());
    clickNode(panel->getButton(DDZOperatorNode::TAG_CALL_3));
    auto frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].raw, "!^^!15@6$$"); // base 2 x 3 points

    // 2.5 x the base shows 2 points; the panel slides out.
    serve("16@0&5");
    EXPECT_EQ(table->getCallText()->getString(), "2");
    EXPECT_EQ(spritesShowing("Dizhu/dizhu_ts_2fen.png"), 1);
    settlePanel();
    EXPECT_FALSE(panel->isVisible());
    // The prompt fades and goes after 1.5 s.
    qeltest::runSeconds(1.6f);
    EXPECT_EQ(spritesShowing("Dizhu/dizhu_ts_2fen.png"), 0);

    serve("19@0#26,53,54");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(table->getBottomCards()->getCard(i)->isVisible());
    }
    EXPECT_EQ(table->getBottomCards()->getCard(1)->getCard(), 0x4E);
    EXPECT_TRUE(table->getPlayerNode(0)->getRightRoleIcon()->isVisible());
    EXPECT_TRUE(table->getPlayerNode(2)->getLeftRoleIcon()->isVisible());
    EXPECT_EQ(table->getHandBoard(0)->getCardCount(), 20);
    EXPECT_EQ(table->getHandBoard(0)->getCards().front()->getCard(), 0x4F);
    EXPECT_EQ(table->getHandBoard(1)->getCardCount(), 17);

    // Doubling: the others are waited for with a tip, the own choice is sent.
    serve("17@10&1");
    EXPECT_TRUE(frameIs(table->getTip(), DDZGameScene::kTipDoubling));
    serve("17@10&0");
    EXPECT_EQ(panel->getMode(), DDZOperatorNode::MODE_DOUBLE);
    settlePanel();
    clickNode(panel->getButton(DDZOperatorNode::TAG_DOUBLE));
    frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].raw, "!^^!17@1$$");
    serve("18@0&1");
    EXPECT_TRUE(table->getPlayerNode(0)->getDoubledMark()->isVisible());
    EXPECT_EQ(spritesShowing("Dizhu/dizhu_ts_jiabei.png"), 1);
    serve("18@1&0");
    EXPECT_FALSE(table->getPlayerNode(1)->getDoubledMark()->isVisible());
    EXPECT_EQ(spritesShowing("Dizhu/dizhu_ts_bujiabei.png"), 1);
}

TEST_F(DDZGameSceneTest, TheLandlordKnownEarlyKeepsTheBottomBacksAway)
{
    enterTable();
    seatAtFreshTable();
    startGame();
    qeltest::runSeconds(3.0f);
    serve("19@1#26,53,54");
    EXPECT_EQ(table->getBottomCards()->getCard(2)->getCard(), 0x4F);
    EXPECT_EQ(table->getHandBoard(1)->getCardCount(), 20);
    qeltest::runSeconds(2.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(table->getBottomCards()->getCard(i)->getCard(), 0x00) << i;
    }
}

TEST_F(DDZGameSceneTest, ATurnRightAfterTheOwnDoubleStillBringsThePanel)
{
    enterTable();
    dealAndBecomeLandlord();
    serve("17@10&0");
    settlePanel();
    ASSERT_TRUE(panelShown());
    // The double's answer slides the panel out and the own lead follows at
    // once, while the panel still moves.
    serve("18@0&0");
    serve("24@20&0&0");
    DDZOperatorNode* panel = table->getOperatorNode();
    EXPECT_TRUE(panel->isMoving());
    settlePanel();
    settlePanel();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(panel->getMode(), DDZOperatorNode::MODE_PLAY);

    // Likewise a hide asked for during the slide in is not lost.
    serve("25@1&0&3&1&1&3&0&19&1&1");
    serve("24@20&1&0&3&1&1&3&0");
    serve("24@20&0&1&4&1&1&4&0");
    serve("25@1&0&-1&0&0&0&0&19&1&1");
    settlePanel();
    settlePanel();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DDZGameSceneTest, PlayingSendsTheRaisedCardsOnlyWhenTheyMakeALegalPlayInTurn)
{
    enterTable();
    dealAndBecomeLandlord();
    DDZHandCardNode* own = table->getHandBoard(0);
    DDZOperatorNode* panel = table->getOperatorNode();

    // Leading: no pass.
    serve("24@20&0&0");
    EXPECT_TRUE(table->getSortButton()->isVisible());
    EXPECT_EQ(panel->getMode(), DDZOperatorNode::MODE_PLAY);
    EXPECT_FALSE(panel->getButton(DDZOperatorNode::TAG_PASS)->isEnabled());
    EXPECT_FALSE(panel->getButton(DDZOperatorNode::TAG_PASS)->isBright());
    settlePanel();

    // 'A' and '3' together are no play: a tip, nothing sent.
    table->selectCards(0, Cards{0x0D, 0x02});
    qeltest::runSeconds(0.25f);
    clickNode(panel->getButton(DDZOperatorNode::TAG_PLAY));
    EXPECT_TRUE(frameIs(table->getTip(), DDZGameScene::kTipBadPlay));
    EXPECT_TRUE(sent().empty());

    // Touching the lowest card raises what the delegate makes of it.
    table->selectCards(0, Cards{});
    qeltest::runSeconds(0.25f);
    DDZPokerCard* lowest = own->getCards().back();
    qeltest::click(lowest->convertToWorldSpace(Vec2(lowest->getContentSize().width - 20, 40)));
    qeltest::runSeconds(0.25f);
    const Cards raised = own->getRaisedCards();
    ASSERT_FALSE(raised.empty());
    EXPECT_NE(std::find(raised.begin(), raised.end(), 0x02), raised.end());

    // A right click while a message box is open plays nothing.
    table->showMessage("busy");
    qeltest::rightClick(Vec2(568, 400));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(table->isModalOpen());
    table->removeChildByTag(UIWarning::kFirstTag);
    EXPECT_FALSE(table->isModalOpen());

    qeltest::rightClick(Vec2(568, 400));
    auto frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].command, 24);
    ASSERT_EQ(frames[0].fields.size(), 1u);

    // The server takes the play: it leaves the hand and lies on the table.
    const std::string played = numbersOf(raised);
    DDZGameLogic logic;
    const int type = logic.getCardType(raised.data(), static_cast<int>(raised.size()));
    EXPECT_NE(type, DDZ_TYPE_INVALID);
    serve("25@1&0&" + played + "&" + std::to_string(type) + "&" + std::to_string(raised.size()) + "&3&0&"
        + std::to_string(20 - raised.size()) + "&1&2");
    EXPECT_EQ(own->getCardCount(), 20 - static_cast<int>(raised.size()));
    EXPECT_EQ(table->getOutList(0)->getCards().size(), raised.size());
    settlePanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(table->getMultipleText()->getString(), "12"); // 3 points x 2, against both farmers

    // Another seat's turn: a right click does nothing.
    serve("24@20&1&0&" + played + "&1&1&3&0");
    table->selectCards(0, Cards{0x0C});
    qeltest::rightClick(Vec2(568, 400));
    EXPECT_TRUE(sent().empty());

    // Seat 1 plays a bomb of backs down to 13 cards, then seat 2 passes.
    serve("25@1&1&5,18,31,44&39&4&6&0&13&0&4");
    EXPECT_EQ(table->getHandBoard(1)->getCardCount(), 13);
    EXPECT_EQ(table->getOutList(1)->getCards().size(), 4u);
    serve("24@20&2&1&5,18,31,44&39&4&6&0");
    serve("25@1&2&-1&0&0&0&0&17&0&4");
    EXPECT_EQ(table->getOutList(2)->getCards().size(), 0u);
    EXPECT_EQ(spritesShowing("Dizhu/dizhu_ts_buyao.png"), 1);

    // Following: the pass is open and sends "-1".
    serve("24@20&0&1&5,18,31,44&39&4&6&0");
    EXPECT_TRUE(panel->getButton(DDZOperatorNode::TAG_PASS)->isEnabled());
    EXPECT_TRUE(table->getOutList(1)->getCards().size() == 4u);
    EXPECT_TRUE(table->getOutList(0)->getCards().empty());
    settlePanel();
    clickNode(panel->getButton(DDZOperatorNode::TAG_PASS));
    frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].raw, "!^^!24@-1$$");

    // A refused play shows its box; the raised cards stay up.
    table->selectCards(0, Cards{0x0C});
    serve("25@0&4");
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), TextTable::getInstance()->getString("ddz_play_refused_small"));
    EXPECT_NE(box->getText(), "");

    // Both others passed after seat 1's play: a new round clears every row.
    serve("24@20&1&1");
    EXPECT_TRUE(table->getOutList(1)->getCards().empty());
}

TEST_F(DDZGameSceneTest, SortAndHostingButtonsAskTheDelegate)
{
    enterTable();
    dealAndBecomeLandlord();
    serve("24@20&0&0");
    settlePanel();
    DDZHandCardNode* own = table->getHandBoard(0);

    clickNode(table->getSortButton());
    EXPECT_EQ(table->getDelegate()->getSortMode(), 1);
    // By groups: the hand holds pairs of '2', 'A', 'K', '4' and '3', which
    // lead, the highest ('2') first.
    EXPECT_EQ(own->getCardCount(), 20);
    EXPECT_EQ(own->getCards()[0]->getCard() & 0x0F, 0x01);
    clickNode(table->getSortButton());
    EXPECT_EQ(table->getDelegate()->getSortMode(), 0);
    EXPECT_EQ(own->getCards()[0]->getCard(), 0x4F);

    clickNode(table->getHostingButton());
    auto frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].raw, "!^^!21@1$$");

    // The server hosts the player: the overlay, and the panel slides out.
    serve("22@0&1&1");
    EXPECT_TRUE(table->getHostingOverlay()->isVisible());
    settlePanel();
    EXPECT_FALSE(table->getOperatorNode()->isVisible());

    // Hosting off while another seat is to play keeps the panel away.
    serve("24@20&1&0&3&1&1&3&0");
    serve("22@0&0&1");
    EXPECT_FALSE(table->getHostingOverlay()->isVisible());
    settlePanel();
    EXPECT_FALSE(table->getOperatorNode()->isVisible());
}

TEST_F(DDZGameSceneTest, EffectsOfPlaysAndTheEnd)
{
    enterTable();
    dealAndBecomeLandlord();

    // A straight by seat 1 animates at its marker; a rocket always at seat 0's.
    serve("24@20&1&0");
    serve("25@1&1&3,4,5,6,7&4&5&7&0&12&0&2");
    int atSeat1 = 0;
    for (Node* child : table->getChildren()) {
        atSeat1 += (dynamic_cast<Sprite*>(child) && child->getPosition() == marker("Node_animation1")) ? 1 : 0;
    }
    EXPECT_EQ(atSeat1, 1);

    // Seat 2 down to 2 cards: the light flashes at once.
    serve("24@20&2&1&3,4,5,6,7&4&5&7&0");
    serve("25@1&2&53,54&41&2&17&0&2&0&4");
    EXPECT_TRUE(table->getPlayerNode(2)->getWarningHolderInUse());
    EXPECT_TRUE(table->getPlayerNode(2)->getWarningHolderInUse()->getChildByTag(DDZPlayerNode::WARNING_TAG));
    Sprite* rocket = nullptr;
    for (Node* child : table->getChildren()) {
        if (dynamic_cast<Sprite*>(child) && child->getPosition() == marker("Node_animation0")) {
            rocket = static_cast<Sprite*>(child);
        }
    }
    ASSERT_TRUE(rocket);
    rocket->retain();
    qeltest::runSeconds(0.8f);
    EXPECT_GT(rocket->getPositionY(), marker("Node_animation0").y);
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(rocket->getParent(), nullptr);
    rocket->release();

    // Spring and anti-spring together: both at the centre, gone after 2.2 s.
    auto atCentre = [this] {
        int n = 0;
        for (Node* child : table->getChildren()) {
            n += (dynamic_cast<Sprite*>(child) && child->getPosition() == Vec2(568, 320)) ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(atCentre(), 0);
    serve("26@0#1#1#8");
    EXPECT_EQ(atCentre(), 2);
    EXPECT_EQ(table->getMultipleText()->getString(), "48"); // 3 points x 8, against both farmers
    qeltest::runSeconds(2.3f);
    EXPECT_EQ(atCentre(), 0);

    // The hands are shown in the other seats' rows.
    serve("27@0#1300#0#;1#900#3#3,16,29;2#800#2#40,41");
    EXPECT_EQ(table->getOutList(1)->getCards().size(), 3u);
    EXPECT_EQ(table->getOutList(2)->getCards().size(), 2u);
    EXPECT_EQ(table->getHandBoard(1)->getCardCount(), 0);
    EXPECT_EQ(table->getGoldText()->getString(), "1300.00");
    EXPECT_FALSE(table->getPlayerNode(2)->getWarningHolderInUse()->getChildByTag(DDZPlayerNode::WARNING_TAG));
}

TEST(DDZCardTypeSound, NamesFollowTheTypeAndTheRank)
{
    struct Case {
        int type;
        int value;
        const char* sound;
    };
    const Case cases[] = {
        {DDZ_TYPE_PAIR, 15, "dizhu/dui1.mp3"},
        {DDZ_TYPE_SINGLE, 14, "dizhu/dan13.mp3"},
        {DDZ_TYPE_SINGLE, 3, "dizhu/dan2.mp3"},
        {DDZ_TYPE_SINGLE, 16, "dizhu/xiaowang.mp3"},
        {DDZ_TYPE_SINGLE, 17, "dizhu/dawang.mp3"},
        {DDZ_TYPE_TRIPLE, 13, "dizhu/san12.mp3"},
        {DDZ_TYPE_STRAIGHT, 7, "dizhu/shunzi.mp3"},
        {DDZ_TYPE_CHAIN_ONES, 4, "dizhu/feiji.mp3"},
        {DDZ_TYPE_CHAIN_PAIRS, 4, ""},
        {DDZ_TYPE_FOUR_ONE, 4, ""},
        {DDZ_TYPE_FOUR_TWO_PAIRS, 4, "dizhu/4dai2dui.mp3"},
        {DDZ_TYPE_BOMB, 6, "dizhu/zhadan.mp3"},
        {DDZ_TYPE_ROCKET, 17, "dizhu/huojian.mp3"},
        // A rank the server never names gives no file name to look for.
        {DDZ_TYPE_SINGLE, -1, ""},
        {DDZ_TYPE_PAIR, 40, ""},
        // The ends of the int range (the lowest once overflowed the rank's arithmetic).
        {DDZ_TYPE_SINGLE, std::numeric_limits<int>::min(), ""},
        {DDZ_TYPE_TRIPLE, std::numeric_limits<int>::max(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DDZGameScene::cardTypeSoundName(c.type, c.value), c.sound) << c.type << " " << c.value;
    }
}

// 倍数 is the own hand's multiple: the base times it is what the back end's
// settlement moves for the own seat, whoever is the landlord, whoever
// doubled, with the bombs, rockets and springs of the hand.
TEST_F(DDZGameSceneTest, TheMultipleIsWhatTheSettlementCountsForTheOwnHand)
{
    struct Case {
        const char* what;
        int landlord; // the own seat is 0
        int points;
        bool doubled[3];
        int bombs;
        int rockets;
        bool spring;
    };
    const Case cases[] = {
        {"own landlord, one farmer doubled, a bomb", 0, 3, {false, true, false}, 1, 0, false},
        {"own farmer doubled against a doubling landlord, a rocket", 1, 2, {true, true, false}, 0, 1, false},
        {"own farmer, nobody doubled, a spring", 2, 1, {false, false, false}, 0, 0, true},
        {"own landlord, everybody doubled, a bomb and a rocket", 0, 3, {true, true, true}, 1, 1, false},
    };
    enterTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seatAtFreshTable();
        startGame();
        qelserver::LandlordStakes stakes;
        stakes.baseCents = 200; // the fresh table's base of 2
        stakes.callPoints = c.points;
        stakes.landlord = c.landlord;
        stakes.landlordWon = true;
        for (int s = 0; s < 3; ++s) {
            stakes.doubled[s] = c.doubled[s];
            stakes.balanceCents[s] = 100000000;
        }
        // What the settlement moves for the own seat, in bases.
        auto ownMultiple = [&stakes] {
            const qelserver::LandlordSettlement result = qelserver::settleLandlordGame(stakes);
            return formatMoney(
                std::abs(static_cast<double>(result.changeCents[0])) / static_cast<double>(stakes.baseCents));
        };
        const std::string lord = std::to_string(c.landlord);
        serve("16@" + lord + "&" + std::to_string(2 * c.points));
        serve("19@" + lord + "#26,53,54");
        for (int s = 0; s < 3; ++s) {
            serve("18@" + std::to_string(s) + "&" + (c.doubled[s] ? "1" : "0"));
        }
        EXPECT_EQ(table->getMultipleText()->getString(), ownMultiple()) << "after the doubles";

        // Another seat lays the bombs and rockets; each play carries the
        // server's multiple so far.
        const std::string other = c.landlord == 1 ? "2" : "1";
        for (int b = 0; b < c.bombs; ++b) {
            ++stakes.bombs;
            serve("25@1&" + other + "&5,18,31,44&39&4&6&0&10&0&" + std::to_string(qelserver::landlordMultiple(stakes)));
        }
        for (int r = 0; r < c.rockets; ++r) {
            ++stakes.rockets;
            serve("25@1&" + other + "&53,54&41&2&17&0&8&0&" + std::to_string(qelserver::landlordMultiple(stakes)));
        }
        EXPECT_EQ(table->getMultipleText()->getString(), ownMultiple()) << "after the plays";

        stakes.spring = c.spring;
        serve(
            "26@" + lord + "#" + (c.spring ? "1" : "0") + "#0#" + std::to_string(qelserver::landlordMultiple(stakes)));
        EXPECT_EQ(table->getMultipleText()->getString(), ownMultiple()) << "at the end";

        // The result box's 总倍数 is the same figure, worked out from the
        // settlement's own totals and rows.
        const qelserver::LandlordSettlement result = qelserver::settleLandlordGame(stakes);
        std::string settle = "60@1&2#" + std::to_string(c.points) + "#" + std::to_string(stakes.bombs) + "#"
            + std::to_string(stakes.rockets) + "#" + (c.spring ? "1" : "0") + "#0#"
            + std::to_string(result.totalMultiple) + "&";
        for (int s = 0; s < 3; ++s) {
            settle += (s > 0 ? ";" : "") + std::to_string(s) + "#" + std::to_string(1001 + s) + "#"
                + (s == c.landlord ? "1" : "0") + "#" + (c.doubled[s] ? "1" : "0") + "#"
                + formatMoney(static_cast<double>(result.changeCents[s]) / 100.0);
        }
        serve(settle);
        qeltest::runSeconds(0.12f);
        DDZUIResultLayer* box = resultLayer();
        ASSERT_TRUE(box);
        EXPECT_EQ(static_cast<ui::Text*>(box->getBox()->getChildByName("Text_zongbeishu"))->getString(), ownMultiple())
            << "in the result box";
        clickNode(box->getContinueButton());
        ASSERT_EQ(resultLayer(), nullptr);
        serve("9@");
    }
}

TEST_F(DDZGameSceneTest, TheResultBoxShowsTheSettlementAndContinueStartsTheNextGame)
{
    enterTable();
    dealAndBecomeLandlord();
    serve("24@20&0&0");
    serve("26@0#0#0#2");
    serve("60@1&2.00#3#1#0#0#0#6&0#1001#1#1#12.00;1#2001#0#0#-6.00;2#2002#0#0#-6.5");

    DDZUIResultLayer* result = resultLayer();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getLocalZOrder(), DDZGameScene::Z_RESULT);
    // Made at once, shown 0.1 s later.
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(table->isModalOpen());
    qeltest::runSeconds(0.12f);
    EXPECT_TRUE(result->isVisible());

    auto texts = [](ui::ListView* list) {
        std::vector<std::string> out;
        for (ui::Widget* item : list->getItems()) {
            out.push_back(static_cast<ui::Text*>(item)->getString());
        }
        return out;
    };
    // The names the seats show, not the ids of the settlement rows.
    EXPECT_EQ(texts(result->getNumberColumn()), (std::vector<std::string>{"test01s", "robot_1", "robot_2"}));
    EXPECT_EQ(texts(result->getDoubledColumn()), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(texts(result->getCoinColumn()), (std::vector<std::string>{"12", "-6", "-6.5"}));
    EXPECT_TRUE(result->getLandlordColumn()->getChildByTag(100)->isVisible());
    EXPECT_FALSE(result->getLandlordColumn()->getChildByTag(101)->isVisible());
    auto* firstWin = static_cast<ui::ImageView*>(result->getWinColumn()->getItem(0)->getChildByName("Image_result"));
    auto* secondWin = static_cast<ui::ImageView*>(result->getWinColumn()->getItem(1)->getChildByName("Image_result"));
    EXPECT_EQ(firstWin->getRenderFile(), DDZUIResultLayer::kWinFrame);
    EXPECT_EQ(secondWin->getRenderFile(), DDZUIResultLayer::kLoseFrame);
    auto total = [result](const char* name) {
        return static_cast<ui::Text*>(result->getBox()->getChildByName(name))->getString();
    };
    EXPECT_EQ(total("Text_dizhu"), "2");
    EXPECT_EQ(total("Text_jiaofen"), "3");
    EXPECT_EQ(total("Text_zhadan"), "1");
    // The own hand's: the landlord doubled, against two farmers.
    EXPECT_EQ(total("Text_zongbeishu"), "24");

    // The table below takes no touch while the box is up.
    sent();
    clickNode(table->getSortButton());
    EXPECT_EQ(table->getDelegate()->getSortMode(), 0);

    clickNode(result->getContinueButton());
    EXPECT_EQ(resultLayer(), nullptr);
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{101}));

    // The server clears the table for the next game.
    serve("9@");
    serve("10@RoomA&T1&0&1234579&10&-1&0&1&2&&0&1&" + seatRecord("test01s", "本地") + ";"
        + seatRecord("robot_1", "杭州") + ";" + seatRecord("robot_2", "成都"));
    EXPECT_EQ(table->getHandBoard(0)->getCardCount(), 0);
    EXPECT_FALSE(table->getBottomCards()->getCard(0)->isVisible());
    EXPECT_EQ(table->getCallText()->getString(), "0");
    startGame();
    qeltest::runSeconds(3.6f);
    EXPECT_EQ(table->getHandBoard(0)->getCardCount(), 17);
}

TEST_F(DDZGameSceneTest, ASnapshotAfterAReconnectRestoresTheTableWithTheCallInPoints)
{
    enterTable();
    serve("1@1001&test01s&&1000&RoomA&0.05&2&0");
    // Mid-game: seat 1 is the landlord, the call stands at 3 points (6 coins
    // at a base of 2), seat 2 has two cards on the table, the own seat is
    // hosted.
    serve("10@RoomA&T1&0&990&3&1&6&4&2&26,53,54&1&1&" + seatRecord("test01s", "本地", true, true, "0", true, 15) + ";"
        + seatRecord("robot_1", "杭州", false, false, "0", false, 20) + ";"
        + seatRecord("robot_2", "成都", false, false, "40,41", false, 15));
    EXPECT_EQ(table->getCallText()->getString(), "3");
    EXPECT_EQ(table->getMultipleText()->getString(), "24"); // 3 points x 4, doubled by the own seat
    EXPECT_EQ(table->getBaseText()->getString(), "2");
    EXPECT_EQ(table->getGoldText()->getString(), "990.00");
    EXPECT_EQ(table->getBottomCards()->getCard(0)->getCard(), 0x1C);
    EXPECT_TRUE(table->getPlayerNode(1)->getRightRoleIcon()->isVisible());
    EXPECT_TRUE(table->getPlayerNode(0)->getDoubledMark()->isVisible());
    EXPECT_EQ(table->getOutList(2)->getCards().size(), 2u);
    EXPECT_TRUE(table->getOutList(1)->getCards().empty());
    EXPECT_TRUE(table->getHostingButton()->isVisible());
    EXPECT_TRUE(table->getHostingOverlay()->isVisible());

    // The own hand arrives mid-game: laid out at once, the others as backs.
    serve("51@0&15&1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    EXPECT_EQ(table->getHandBoard(0)->getCardCount(), 15);
    EXPECT_FALSE(table->getHandBoard(0)->isDealing());
}

TEST_F(DDZGameSceneTest, EscapeAsksAndOkLeavesWithLeaveRequestsForTheHall)
{
    enterTable();
    seatAtFreshTable();
    sent(3);

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), "确定要退出游戏吗？");
    // A second Escape answers "no"; a third asks again, with one box.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    EXPECT_EQ(table->getChildByTag(UIDialog::kTag), nullptr);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    int dialogs = 0;
    for (Node* child : table->getChildren()) {
        dialogs += dynamic_cast<UIDialog*>(child) ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);

    // Cancel closes it and nothing is sent.
    clickNode(LayoutLookup::seekByName(dialog, "Button_cancel"));
    qeltest::runFrames(1);
    EXPECT_EQ(table->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(hallRequests.empty());

    table->promptExit();
    qeltest::runFrames(1);
    dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    uncount();
    DDZGameDelegate* delegate = table->getDelegate();
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), delegate);
    clickNode(LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    ASSERT_TRUE(fake->waitForClientClosed());
    EXPECT_EQ(commands(fake->frames()), (std::vector<int>{102, 8}));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);

    // The table goes with its scene and leaves the socket server without a delegate.
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

// In the middle of a hand the exit question says that the hand is played on
// for the player; before the first hand, after its end and before the next
// one it is the plain question.
TEST_F(DDZGameSceneTest, TheExitQuestionInTheMiddleOfAHandSaysTheHandIsPlayedOn)
{
    const std::string plain = TextTable::getInstance()->getString("WantToExitGame");
    const std::string inHand = TextTable::getInstance()->getString("WantToExitGameInHand");
    ASSERT_NE(inHand, plain);
    auto askAndCancel = [this] {
        qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
        qeltest::runFrames(1);
        auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
        std::string text = dialog ? dialog->getText() : "<no question>";
        if (dialog) {
            clickNode(LayoutLookup::seekByName(dialog, "Button_cancel"));
            qeltest::runFrames(1);
        }
        return text;
    };
    enterTable();
    seatAtFreshTable();
    EXPECT_EQ(askAndCancel(), plain);
    startGame();
    EXPECT_EQ(askAndCancel(), inHand);
    serve("16@0&6");
    serve("19@0#26,53,54");
    serve("24@20&0&0");
    EXPECT_EQ(askAndCancel(), inHand);
    serve("26@0#0#0#1");
    EXPECT_EQ(askAndCancel(), plain);
    serve("60@1&2.00#3#0#0#0#0#3&0#1001#1#0#12.00;1#2001#0#0#-6.00;2#2002#0#0#-6.00");
    EXPECT_EQ(askAndCancel(), plain);

    // Back at a table in the middle of a hand (the snapshot's state 3).
    serve("9@");
    serve("10@RoomA&T1&0&990&3&1&6&4&2&26,53,54&1&1&" + seatRecord("test01s", "本地", true, true, "0", false, 15) + ";"
        + seatRecord("robot_1", "杭州", false, false, "0", false, 20) + ";"
        + seatRecord("robot_2", "成都", false, false, "40,41", false, 15));
    EXPECT_EQ(askAndCancel(), inHand);
    // Cancelled every time: the table was never left.
    const std::vector<int> out = commands(sent());
    EXPECT_EQ(std::count(out.begin(), out.end(), 102), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), 8), 0);
    EXPECT_TRUE(hallRequests.empty());
}

TEST_F(DDZGameSceneTest, ALostConnectionShowsABoxWhoseOkLeaves)
{
    enterTable();
    seatAtFreshTable();
    startGame();
    fake->closeClient();
    qeltest::runFrames(5);
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), "与游戏服务器的连接已断开。");
    EXPECT_TRUE(table->isModalOpen());
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

TEST_F(DDZGameSceneTest, ADyingTableLeavesAnotherDelegateInPlace)
{
    enterTable();
    cocos2d::INetDelegate* other = new DDZGameDelegate(nullptr);
    CCSocketServer::getInstance()->setDelegate(other);
    Director::getInstance()->replaceScene(Scene::create());
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), other);
    CCSocketServer::getInstance()->clearDelegate(other);
    delete static_cast<DDZGameDelegate*>(other);
}

} // namespace
