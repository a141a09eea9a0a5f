// The seated niuniu table against a fake game server: entering, the seats
// in their rotation, the grab, the bets, the deal in its order, the own hand,
// the open phase, the shown hands, the settlement, the result and continue,
// a running round restored, the server's boxes, the offline marks and the
// way back to the hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cocostudio/CocoStudio.h"
#include "games/nn/NNGameScene.h"
#include "net/GameConnection.h"
#include "support/GrabTableSceneFixture.h"
#include "support/Wait.h"

using namespace cocos2d;
using grabtabletest::frameIs;
using grabtabletest::seatRecord;
using grabtabletest::shown;

namespace {

// Drives the niuniu table scene by feeding it numbered frames with serve(), then reads back the
// node states, the played sounds and the frames the client sent. Most tests begin with
// seatAtTableOfThree(), which must enter the table, then the room, then serve the table frame, and
// which empties the frame and sound records so that later checks see just their own step. Frames
// speak of seats while nodes are found by view: with the own seat 1, seat 0 is view 4, seat 1 view
// 0 and seat 2 view 1. Animation is checked by running game time to moments just before and after
// it is due.
class NNGameSceneTest : public grabtabletest::SceneTest<NNGameScene> {
protected:
    int gameType() const override { return GAME_NN; }

    // Entered, the room known and a round of three at the table; the frames
    // sent so far taken off.
    void seatAtTableOfThree(int banker = -1)
    {
        enterTable();
        enterRoom();
        tableOfThree("0,0,0,0,0", 1, banker);
        // The two frames are the notice request of entering the room and the first heartbeat of
        // the table. Left in place they would be counted by the next sent(1) of a test.
        sent(2);
        // The table frame plays the start sound; it is dropped here so that a later check cannot
        // be satisfied by it.
        playedSounds();
    }

    // Takes a view and not a seat: 0 is the own place at the bottom, whatever seat the server
    // gave.
    NNUIPlayerNode* seatView(int v) { return table->getPlayerNode(v); }
};

TEST_F(NNGameSceneTest, EnteringWaitsThenTheTableSeatsThePlayersAroundTheOwnSeat)
{
    enterTable();
    EXPECT_EQ(AudioManager::getInstance()->musicPath, "Sound/niuniu/nn_bg.mp3");
    EXPECT_TRUE(AudioManager::getInstance()->musicLoop);
    enterRoom();
    EXPECT_EQ(textOf(table->getRoomNameText()), "RoomA(抽水:5%)");
    EXPECT_EQ(textOf(table->getGoldText()), "1234.50");
    EXPECT_TRUE(shown(table->getWaitingPanel()));
    EXPECT_TRUE(table->isWaiting());
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{CMD_NOTICE}));
    // The dots come one by one and go together.
    qeltest::runSeconds(0.8f);
    EXPECT_TRUE(table->getWaitingDot(2)->isVisible());
    // This makes about 1.1 s in all: the third dot was up at 0.8 s, and by now the first is hidden
    // again, so the cycle has restarted.
    qeltest::runSeconds(0.3f);
    EXPECT_FALSE(table->getWaitingDot(0)->isVisible());

    // The table frame starts the heartbeat, ends the waiting and replaces the gold of the room
    // entry, 1234.50, with that of the own seat record, 1000.00.
    tableOfThree();
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{CMD_HEARTBEAT}));
    EXPECT_FALSE(table->isWaiting());
    EXPECT_FALSE(shown(table->getWaitingPanel()));
    EXPECT_EQ(textOf(table->getGoldText()), "1000.00");
    // Own seat 1 at the bottom; seat 2 next to the right, seat 0 last.
    const char* names[] = {"test01s", "bob", "", "", "ann"};
    const char* places[] = {"home", "east", "", "", "north"};
    // The arrays are ordered by view. An empty name stands for a free seat, whose view, bet text
    // and bet marker must all stay hidden.
    for (int v = 0; v < 5; ++v) {
        const bool seated = names[v][0] != '\0';
        EXPECT_EQ(shown(seatView(v)), seated) << v;
        EXPECT_EQ(shown(table->betText(v)), seated) << v;
        EXPECT_EQ(shown(table->betMarker(v)), seated) << v;
        if (seated) {
            EXPECT_EQ(textOf(seatView(v)->getIdText()), names[v]);
            EXPECT_EQ(textOf(seatView(v)->getAddressText()), places[v]);
            EXPECT_EQ(textOf(table->betText(v)), "0");
        }
    }
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_game_start.mp3"));
    // The heartbeat every six seconds.
    qeltest::runSeconds(6.1f);
    // One heartbeat went out with the table frame and was taken off above, so exactly one more may
    // have come after 6.1 s.
    EXPECT_EQ(commands(sent()), (std::vector<int>{CMD_HEARTBEAT}));
}

TEST_F(NNGameSceneTest, TheOwnGrabTurnOffersThePanelAndTheGrabMovesTheBankerMark)
{
    seatAtTableOfThree();
    // The second field is the seat whose turn it is. Seat 0 is view 4, so another player counts
    // down and the own grab panel stays closed.
    serve(12, {"5", "0"});
    EXPECT_TRUE(seatView(4)->isCountingDown());
    EXPECT_FALSE(shown(table->getGrabPanel()));
    // Here the first field is the seat and the second its answer: 0 declines, which gives a tip
    // and a sound but no banker, and 1 further down makes the seat banker.
    serve(13, {"0", "0"});
    EXPECT_FALSE(seatView(4)->isCountingDown());
    EXPECT_TRUE(frameIs(seatView(4)->getTipSprite(), "Niuniu/niuniu_tsbuqiang.png"));
    EXPECT_FALSE(shown(table->getBankerMark()));
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_buqiang_femal.mp3"));

    serve(12, {"5", "1"});
    EXPECT_TRUE(seatView(0)->isCountingDown());
    ASSERT_TRUE(shown(table->getGrabPanel()));
    clickNode(table->grabButton(true));
    auto frames = sent(1);
    ASSERT_EQ(commands(frames), (std::vector<int>{12}));
    EXPECT_EQ(frames[0].fields, (grabtabletest::Fields{"1"}));
    // The panel closes on the click itself, before any answer is served. The countdown is checked
    // only after frame 13 has come.
    EXPECT_FALSE(shown(table->getGrabPanel()));
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_btn_click.mp3"));

    serve(13, {"1", "1"});
    EXPECT_FALSE(seatView(0)->isCountingDown());
    EXPECT_TRUE(frameIs(seatView(0)->getTipSprite(), "Niuniu/niuniu_tsqiangzhuang.png"));
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_qiangzhuang_femal.mp3"));
    // The mark takes the place of the banker's bet.
    ASSERT_TRUE(shown(table->getBankerMark()));
    EXPECT_FALSE(shown(table->betMarker(0)));
    EXPECT_FALSE(shown(table->betText(0)));
    // The marker and the banker mark may hang under different parents, so their positions are
    // compared in world space.
    const Vec2 marker = table->betMarker(0)->getParent()->convertToWorldSpace(table->betMarker(0)->getPosition());
    EXPECT_EQ(table->getBankerMark()->getParent()->convertToWorldSpace(table->getBankerMark()->getPosition()), marker);
    // The tips fade.
    qeltest::runSeconds(3.2f);
    EXPECT_EQ(seatView(0)->getTipSprite()->getOpacity(), 0);

    // The banker gets no bet panel; the bettors count down; the banner shows.
    serve(14, {"5", "1,2,3,4,5"});
    EXPECT_FALSE(shown(table->getBetPanel()));
    EXPECT_FALSE(seatView(0)->isCountingDown());
    EXPECT_TRUE(seatView(1)->isCountingDown());
    EXPECT_TRUE(seatView(4)->isCountingDown());
    EXPECT_TRUE(shown(table->getStatusSprite()));
    EXPECT_TRUE(frameIs(table->getStatusSprite(), "Niuniu/niuniu_xiazhu.png"));
}

TEST_F(NNGameSceneTest, ABettorPicksAnAmountAndTheBetsLandOnTheSeats)
{
    seatAtTableOfThree();
    // Seat 0 takes the bank, which makes the own seat a bettor and view 4 the one without a
    // countdown.
    serve(13, {"0", "1"});
    serve(14, {"5", "1,2,2.5,4,5"});
    ASSERT_TRUE(shown(table->getBetPanel()));
    // The buttons take their titles from the comma list of the frame in its order, and a fraction
    // such as 2.5 is kept as written.
    const char* titles[] = {"1", "2", "2.5", "4", "5"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(table->betButton(i));
        EXPECT_EQ(table->betButton(i)->getTitleText(), titles[i]);
    }
    EXPECT_TRUE(seatView(0)->isCountingDown());
    EXPECT_FALSE(seatView(4)->isCountingDown());

    clickNode(table->betButton(2));
    auto frames = sent(1);
    ASSERT_EQ(commands(frames), (std::vector<int>{15}));
    // The request carries two decimals, "2.50", although the button reads "2.5".
    EXPECT_EQ(frames[0].fields, (grabtabletest::Fields{"2.50"}));
    EXPECT_FALSE(shown(table->getBetPanel()));
    playedSounds();

    // The confirmed bet comes off the shown gold: 1000.00 - 2.5 = 997.50.
    serve(15, {"1", "2.5"});
    EXPECT_FALSE(seatView(0)->isCountingDown());
    EXPECT_EQ(textOf(table->betText(0)), "2.5");
    EXPECT_EQ(textOf(table->getGoldText()), "997.50");
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_chip.mp3"));
    // A chip flies from the seat to its bet and is gone.
    const ssize_t before = seatView(0)->getChildrenCount();
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(seatView(0)->getChildrenCount(), before - 1);

    // Frame 16 joins seat and amount with '#'. Seat 2 is view 1, and since the bet is another
    // player's the own gold stays at 997.50.
    serve(16, {"2#4"});
    EXPECT_EQ(textOf(table->betText(1)), "4");
    EXPECT_EQ(textOf(table->getGoldText()), "997.50");
}

// Deals with the banker given (none with -1) and checks that the first card
// of each view lands in the order given, and the last one at 2.1 s.
class NNDealTest : public NNGameSceneTest {
protected:
    // views holds the three seated views in the order they are dealt to. Its last entry therefore
    // also gets the last card of the whole deal, which the end of the check relies on.
    void checkDeal(int banker, const std::vector<int>& views)
    {
        seatAtTableOfThree();
        // With -1 no grab frame is served, so the table goes into the deal without a banker.
        if (banker >= 0) {
            serve(13, {std::to_string(banker), "1"});
        }
        serve(17, {});
        EXPECT_FALSE(shown(table->getStatusSprite()));
        // Card n lands at n x 0.14 s: look half way between landings.
        qeltest::runSeconds(0.07f);
        // Step 0 looks at about 0.21 s, when card 1 (0.14 s) has landed and card 2 (0.28 s) has
        // not. Step n must therefore show the first card of views 0 to n in the list and of none
        // after them.
        for (size_t n = 0; n < views.size(); ++n) {
            qeltest::runSeconds(0.14f);
            for (size_t m = 0; m < views.size(); ++m) {
                Sprite* card = table->getHandNode(views[m])->getCardSprite(0);
                EXPECT_EQ(card->isVisible(), m <= n) << "step " << n << " view " << views[m];
            }
        }
        // Fifteen cards in all: the last one lands at 2.1 s (frames round
        // each wait up: about 0.53 s have passed).
        qeltest::runSeconds(1.45f);
        // At about 1.98 s card 14 (1.96 s) is down and card 15 (2.10 s) is still flying. The next
        // wait reaches about 2.13 s, just past it.
        EXPECT_FALSE(table->getHandNode(views[2])->getCardSprite(4)->isVisible());
        qeltest::runSeconds(0.15f);
        EXPECT_TRUE(table->getHandNode(views[2])->getCardSprite(4)->isVisible());
        // View 2 is a free seat and must get no card; the empty deal layer below shows that the
        // flying cards were removed once they had landed.
        EXPECT_FALSE(table->getHandNode(2)->getCardSprite(0)->isVisible());
        EXPECT_EQ(table->getDealLayer()->getChildrenCount(), 0);
        EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_outCard.mp3"));
    }
};

// Own seat 1: seat 0 is view 4, seat 1 view 0, seat 2 view 1.
TEST_F(NNDealTest, EachRoundStartsAtTheBankerAndGoesDownTheSeats) { checkDeal(1, {0, 4, 1}); }

// Down from the last seat the order is 2, 1, 0, which is views 1, 0, 4. The free seats 4 and 3 are
// skipped without taking up a time step.
TEST_F(NNDealTest, WithoutABankerEachRoundStartsAtTheLastSeat) { checkDeal(-1, {1, 0, 4}); }

TEST_F(NNGameSceneTest, TheOwnHandTheOpenButtonAndTheShownHands)
{
    seatAtTableOfThree(-1);
    serve(13, {"0", "1"});
    serve(17, {});
    // The record holds the seat first, the cards third and the hand type fourth. Cards count in
    // suits of thirteen: 1 to 13 are the clubs and 14 to 26 the diamonds, so 14 is diamond1 and 13
    // is club13.
    serve(51, {"1#0#1,14,27,40,13#3#0"});
    NNHandCardNode* own = table->getHandNode(0);
    EXPECT_TRUE(frameIs(own->getCardSprite(0), "Public/Card/club1.png"));
    EXPECT_TRUE(frameIs(own->getCardSprite(1), "Public/Card/diamond1.png"));
    EXPECT_TRUE(frameIs(own->getCardSprite(4), "Public/Card/club13.png"));
    EXPECT_TRUE(shown(own));
    // The type, 3, is already known from the frame, but the result stays hidden until the hand is
    // opened.
    EXPECT_FALSE(own->getResultSprite()->isVisible());
    EXPECT_FALSE(table->getHandNode2(0)->isVisible());
    // Fifteen cards take 15 x 0.14 = 2.1 s, so the deal is over before the open phase begins.
    qeltest::runSeconds(2.2f);

    // Three players: the open button comes after 1.5 s, with the banner.
    serve(18, {"10"});
    for (int v : {0, 1, 4}) {
        EXPECT_TRUE(seatView(v)->isCountingDown()) << v;
    }
    // The two waits bracket the delay: no button at 1.4 s, the button at 1.6 s.
    qeltest::runSeconds(1.4f);
    EXPECT_FALSE(shown(table->getOpenButton()));
    qeltest::runSeconds(0.2f);
    ASSERT_TRUE(shown(table->getOpenButton()));
    EXPECT_TRUE(frameIs(table->getStatusSprite(), "Niuniu/niuniu_kaishipinniu.png"));
    // Drops whatever was sent during the waits, so that the open request is the one frame read
    // after the click.
    sent();
    clickNode(table->getOpenButton());
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{19}));
    EXPECT_FALSE(shown(table->getOpenButton()));
    playedSounds();

    // No niu keeps the plain hand with its picture; a niuniu takes the second node.
    serve(20, {"0#0#2,3,4,5,6#0#0;2#0#10,11,12,13,26#10#0"});
    EXPECT_FALSE(seatView(4)->isCountingDown());
    EXPECT_TRUE(shown(table->getHandNode(4)));
    EXPECT_TRUE(table->getHandNode(4)->getResultSprite()->isVisible());
    EXPECT_TRUE(table->getHandNode(4)->getCardSprite(4)->isVisible());
    EXPECT_FALSE(table->getHandNode2(4)->isVisible());
    EXPECT_FALSE(table->getHandNode(1)->isVisible());
    ASSERT_TRUE(shown(table->getHandNode2(1)));
    EXPECT_TRUE(frameIs(table->getHandNode2(1)->getResultSprite(), "Niuniu/niuniu_niu.png"));
    EXPECT_TRUE(frameIs(table->getHandNode2(1)->getCardSprite(4), "Public/Card/diamond13.png"));
    const auto sounds = playedSounds();
    EXPECT_TRUE(played(sounds, "Sound/niuniu/nn_wuniu_femal.mp3"));
    EXPECT_TRUE(played(sounds, "Sound/niuniu/nn_niuniu_femal.mp3"));

    // Frame 19 opens a single hand and its record is one field shorter than those of frame 20: the
    // cards follow the seat directly. The picture follows the type sent, here 3.
    serve(19, {"1#1,14,27,40,13#3#0"});
    EXPECT_TRUE(shown(table->getHandNode2(0)));
    EXPECT_TRUE(frameIs(table->getHandNode2(0)->getResultSprite(), "Niuniu/niuniu_niu_03.png"));
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_niu3_femal.mp3"));

    // The second field of each settlement record is the gain or loss. Seat 1 wins 30, so the own
    // gold goes from 1000.00 to 1030.00, and the banner of the open phase goes away.
    serve(22, {"1#30#1,14,27,40,13#3#0;0#-10#2,3,4,5,6#0#0;2#-20#10,11,12,13,26#10#0"});
    EXPECT_EQ(textOf(table->getGoldText()), "1030.00");
    EXPECT_FALSE(shown(table->getStatusSprite()));
}

TEST_F(NNGameSceneTest, AHandShownBeforeTheOpenButtonCameStopsIt)
{
    seatAtTableOfThree(0);
    serve(51, {"1#0#1,2,3,4,5#7#0"});
    serve(18, {"10"});
    // The own hand is opened while the button is still waiting for its delay. That has to cancel
    // the pending button, or it would appear at 1.5 s over a hand already shown; the 2.0 s wait
    // covers that moment.
    serve(19, {"1#1,2,3,4,5#7#0"});
    EXPECT_FALSE(seatView(0)->isCountingDown());
    qeltest::runSeconds(2.0f);
    EXPECT_FALSE(shown(table->getOpenButton()));
}

TEST_F(NNGameSceneTest, TheResultListsTheRowsAndContinueGoesBackToWaiting)
{
    seatAtTableOfThree();
    // The leading 1 says that there is a result to show. Each row then has the seat, the name, the
    // banker flag, the bet, the gain and the hand type, so seat 1 is the banker with a gain of 6
    // and type 3.
    serve(60, {"1", "0#20001#0#2#-4#0;1#test01s#1#0#6#3;2#20002#0#2#-2#10"});
    EXPECT_TRUE(played(playedSounds(), "Sound/niuniu/nn_win.mp3"));
    NNUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(shown(result));
    EXPECT_EQ(
        columnTexts(result->getList("ListView_nickname")), (std::vector<std::string>{"test01s", "20002", "20001"}));
    EXPECT_EQ(columnTexts(result->getList("ListView_paixing")), (std::vector<std::string>{"牛三", "牛牛", "无牛"}));
    // The banker has no bet, and his cell holds a blank instead of 0.
    EXPECT_EQ(columnTexts(result->getList("ListView_dizhu")), (std::vector<std::string>{" ", "2", "2"}));
    EXPECT_EQ(columnTexts(result->getList("ListView_coin")), (std::vector<std::string>{"6", "-2", "-4"}));
    auto flags = result->getList("ListView_win")->getItems();
    // The win and banker columns need an item for each row, even where a row has no banker mark,
    // because the columns are separate lists whose items line up by index.
    ASSERT_EQ(flags.size(), 3u);
    auto* zhuang = result->getList("ListView_zhuang");
    ASSERT_EQ(zhuang->getItems().size(), 3u);
    EXPECT_TRUE(result->isDragAttached());
    // The heartbeat goes on under the result: a player reading it stays
    // connected.
    EXPECT_TRUE(table->isHeartbeatRunning());

    // A second result before continue replaces the rows.
    serve(60, {"1", "1#test01s#1#0#6#3"});
    // One row and not four: the old items are cleared from the columns before the new ones are
    // added.
    EXPECT_EQ(columnTexts(result->getList("ListView_nickname")), (std::vector<std::string>{"test01s"}));
    EXPECT_EQ(result->getList("ListView_win")->getItems().size(), 1u);

    clickNode(LayoutLookup::find(result, "Button_continue"));
    // With the connection still open, continue just reports ready. It also empties the lists,
    // detaches the drag handling and hides the seats until the next table frame.
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{CMD_READY}));
    EXPECT_FALSE(shown(result));
    EXPECT_TRUE(result->getList("ListView_nickname")->getItems().empty());
    EXPECT_FALSE(result->isDragAttached());
    EXPECT_TRUE(table->isWaiting());
    EXPECT_FALSE(shown(seatView(0)));
}

TEST_F(NNGameSceneTest, AResultWithoutAResultContinuesAtOnce)
{
    seatAtTableOfThree();
    // A leading 0 means that there is nothing to show, so the table does by itself what the
    // continue button does, without opening the result layer.
    serve(60, {"0"});
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{CMD_READY}));
    EXPECT_FALSE(shown(table->getResultLayer()));
    EXPECT_TRUE(table->isWaiting());
}

TEST_F(NNGameSceneTest, ARunningRoundIsRestoredWithTheBankerAndTheOpenHands)
{
    enterTable();
    enterRoom();
    // The sixth field is the banker's seat, 0, so the mark belongs to view 4. In the seat records
    // the flag before the cards says whether the hand is open; the type and the bet follow the
    // cards.
    serve(10,
        {"T", "0", "1", "1000", "11", "0",
            seatRecord("20001", "ann", 1, false, "2,3,4,5,6", 0, 0, "north") + ";"
                + seatRecord("10001", "test01s", 1, true, "1,14,27,40,13", 7, 3, "home") + ";"
                + seatRecord("20002", "bob", 1, true, "10,11,12,13,26", 0, 2, "east")});
    ASSERT_TRUE(shown(table->getBankerMark()));
    EXPECT_FALSE(shown(table->betMarker(4)));
    EXPECT_EQ(textOf(table->betText(0)), "3");
    // The own niu seven and bob's no niu open, ann's cards dealt and closed.
    EXPECT_TRUE(shown(table->getHandNode2(0)));
    EXPECT_TRUE(frameIs(table->getHandNode2(0)->getResultSprite(), "Niuniu/niuniu_niu_07.png"));
    // Bob's hand is open with type 0, so it keeps the first node and shows its result there,
    // unlike the own type 7 in the second node.
    EXPECT_TRUE(table->getHandNode(1)->getResultSprite()->isVisible());
    EXPECT_TRUE(table->getHandNode(4)->getCardSprite(0)->isVisible());
    EXPECT_FALSE(table->getHandNode(4)->getResultSprite()->isVisible());
    EXPECT_TRUE(frameIs(table->getHandNode(4)->getCardSprite(0), "Public/Card/club2.png"));

    // The own hand is open: no button, no countdown in the open phase.
    serve(18, {"10"});
    EXPECT_FALSE(seatView(0)->isCountingDown());
    EXPECT_TRUE(seatView(4)->isCountingDown());
    qeltest::runSeconds(2.0f);
    EXPECT_FALSE(shown(table->getOpenButton()));
}

TEST_F(NNGameSceneTest, OfflineMarksStayUntilTheSeatIsBack)
{
    seatAtTableOfThree();
    serve(119, {"2"});
    ASSERT_TRUE(seatView(1)->getTipSprite()->isVisible());
    EXPECT_TRUE(frameIs(seatView(1)->getTipSprite(), "Public/tsdiaoxian.png"));
    // The grab tips have faded out after 3.2 s; the offline tip must still be fully opaque after 4
    // s, since only frame 120 takes it away.
    qeltest::runSeconds(4.0f);
    EXPECT_EQ(seatView(1)->getTipSprite()->getOpacity(), 255);
    serve(120, {"2"});
    EXPECT_FALSE(seatView(1)->getTipSprite()->isVisible());
}

TEST(GrabTableRakeTest, TheRateReadsAsAWholePercentCutButNotBelowItsFloat)
{
    // Valid rates run from 0 to 1 with both ends included; negative, larger, NaN and infinite ones
    // give "0". A plain cut would turn 0.53 into 52, while 0.035, which is 3.5 percent, must
    // really be cut to 3.
    const std::pair<float, const char*> cases[] = {
        {0.05f, "5"},
        {0.1f, "10"},
        {0.53f, "53"}, // 0.53 arrives as 0.52999997
        {0.59f, "59"},
        {0.035f, "3"}, // the fraction of a percent is cut
        {0.0f, "0"},
        {1.0f, "100"},
        {-0.1f, "0"},
        {2.0f, "0"},
        {std::nanf(""), "0"},
        {INFINITY, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GrabTableScene::rakePercentText(c.first), c.second) << c.first;
}

TEST_F(NNGameSceneTest, ServerTextsShowInBoxesAndOnlyTheLeavingOneLeaves)
{
    seatAtTableOfThree();
    serve(254, {"hello"});
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), "hello");
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_TRUE(hallRequests.empty());
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr);

    serve(255, {"bye"});
    // The first box was removed by its button, so the old pointer is dead and the new box has to
    // be looked up again.
    box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

TEST_F(NNGameSceneTest, EscapeAsksAndOkLeavesWithTheLeaveRequestsAndNoBox)
{
    seatAtTableOfThree();
    // Another key must not open the dialog; only then does the same lookup after Escape prove
    // anything.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_SPACE);
    qeltest::runFrames(1);
    EXPECT_EQ(table->getChildByTag(UIDialog::kTag), nullptr);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    // The round is under way: leaving now lets the hand be finished for the player.
    EXPECT_EQ(dialog->getText(), TextTable::getInstance()->getString("WantToExitGameInHand"));
    uncount();
    // The click alone: the table is still there until the next frame swaps the scene.
    qeltest::click(grabtabletest::centreOf(
        LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok")));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    // The disconnection of leaving shows nothing.
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->musicPath, "");
    ASSERT_TRUE(fake->waitForClientClosed());
    // Both requests must have gone out before the socket was closed, the table first and then the
    // room.
    EXPECT_EQ(commands(fake->frames()), (std::vector<int>{CMD_LEAVE_TABLE, CMD_LEAVE_ROOM}));
    // The table goes with its scene and leaves the socket without a delegate.
    table = nullptr;
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

TEST_F(NNGameSceneTest, ALostConnectionShowsABoxWhoseOkLeavesButNotAfterTheResult)
{
    seatAtTableOfThree();
    serve(60, {"1", "1#test01s#1#0#6#3"});
    fake->closeClient();
    qeltest::runFrames(5);
    // A connection lost while the result is on display is kept quiet, since continue can open a
    // new one.
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr);

    // Continue with the socket closed connects again and enters the room.
    clickNode(LayoutLookup::find(table->getResultLayer(), "Button_continue"));
    ASSERT_TRUE(fake->waitForFrames(1));
    EXPECT_EQ(commands(fake->frames()), (std::vector<int>{CMD_ENTER_ROOM}));
    // Cleared so that the second half starts afresh. With a round at the table again, the same
    // loss of connection now has to show the box.
    fake->clearFrames();
    tableOfThree();
    fake->closeClient();
    qeltest::runFrames(5);
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), TextTable::getInstance()->getString("Disconnect"));
    clickNode(LayoutLookup::seekByName(box, "Button_ok"));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

TEST_F(NNGameSceneTest, ADealWithoutPlayersAndBadSeatsChangeNothing)
{
    enterTable();
    enterRoom();
    // Five empty records seat nobody, so the deal has no one to deal to. Seats 9 and -1 in the
    // frames below lie outside 0 to 4 and must not reach a view.
    serve(10, {"T", "0", "1", "1000", "1", "-1", ";;;;"});
    EXPECT_EQ(table->getDelegate()->getRoomInfo().getPlayerCount(), 0);
    serve(17, {});
    EXPECT_EQ(table->getDealLayer()->getChildrenCount(), 0);
    serve(12, {"5", "9"});
    serve(119, {"-1"});
    for (int v = 0; v < 5; ++v) {
        EXPECT_FALSE(seatView(v)->isCountingDown());
    }
}

} // namespace

namespace {

// The rectangle a node's content covers on the screen.
Rect screenRect(Node* node)
{
    // Two opposite corners are converted, and min and abs put them in order, so a mirrored node
    // still gives a positive size. The result is exact for upright or quarter-turned nodes, not
    // for slanted ones.
    const Size& s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The smallest rectangle around both, including any gap between them: (0,0,10,10) and (20,5,10,10)
// give (0,0,30,15).
Rect unite(const Rect& a, const Rect& b)
{
    const float x0 = std::min(a.getMinX(), b.getMinX());
    const float y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX());
    const float y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

TEST_F(NNGameSceneTest, AFullTableKeepsEverySeatsPartsApartAndOnTheScreen)
{
    enterTable();
    enterRoom();
    std::string records;
    const char* names[] = {"ann", "test01s", "bob", "cat", "dan"};
    for (int s = 0; s < 5; ++s) {
        records += (s ? ";" : "")
            + seatRecord("2000" + std::to_string(s), names[s], 1, false, "0,0,0,0,0", 0, s == 0 ? 0 : 5 * s,
                "city" + std::to_string(s));
    }
    serve(10, {"T", "0", "1", "1000", "1", "0", records});
    serve(13, {"0", "1"});
    serve(17, {});
    serve(51, {"1#0#1,14,27,40,13#3#0"});
    // Five players take 25 x 0.14 = 3.5 s to deal, so the cards are at rest when they are
    // measured.
    qeltest::runSeconds(3.6f);
    serve(20, {"0#0#2,3,4,5,6#0#0;2#0#10,11,12,13,26#10#0;3#0#20,21,22,23,24#8#0;4#0#30,31,32,33,34#11#0"});

    const Rect screen(0.0f, 0.0f, 1136.0f, 640.0f);
    std::vector<Rect> parts;
    std::vector<std::string> names2;
    for (int v = 0; v < 5; ++v) {
        Node* avatar = LayoutLookup::child(seatView(v)->getRoot(), "Sprite_bg");
        Node* nameBox = LayoutLookup::child(seatView(v)->getRoot(), "Sprite_namebg");
        ASSERT_TRUE(avatar && nameBox);
        // The own unopened hand and the hand without niu lie in the first node, the opened niu
        // hands in the second. Measuring whichever is visible covers both layouts.
        GrabTableHandNode* hand = table->getHandNode(v)->isVisible()
            ? static_cast<GrabTableHandNode*>(table->getHandNode(v))
            : table->getHandNode2(v);
        Rect cards = screenRect(hand->getCardSprite(0));
        for (int k = 1; k < 5; ++k) {
            cards = unite(cards, screenRect(hand->getCardSprite(k)));
        }
        parts.push_back(unite(screenRect(avatar), screenRect(nameBox)));
        parts.push_back(cards);
        // Seat 0 is the banker and sits at view 4, where the banker mark stands in place of the
        // bet marker.
        parts.push_back(screenRect(v == 4 ? static_cast<Node*>(table->getBankerMark()) : table->betMarker(v)));
        // The labels must keep the order in which the parts were pushed, three for each view: part
        // 7 is "cards 2".
        for (const char* what : {"seat", "cards", "bet"}) {
            names2.push_back(std::string(what) + " " + std::to_string(v));
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(screen.containsPoint(Vec2(parts[i].getMinX(), parts[i].getMinY()))
            && screen.containsPoint(Vec2(parts[i].getMaxX(), parts[i].getMaxY())))
            << names2[i];
        // Each pair is compared once. Rectangles that merely touch already count as intersecting,
        // so the parts need a real gap.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].intersectsRect(parts[j])) << names2[i] << " / " << names2[j];
        }
    }
    // The own cards are drawn large enough to read: at least 75 points wide.
    EXPECT_GE(screenRect(table->getHandNode(0)->getCardSprite(0)).size.width, 75.0f);

    // Writes a picture of the table only when the variable names a folder; no check depends on it.
    if (const char* folder = std::getenv("QEL_SHOTS")) {
        Director::getInstance()->renderFrameToPNG(std::string(folder) + "/nn-table.png");
    }
}

} // namespace

namespace {

TEST_F(NNGameSceneTest, TheRakeShowsAsAWholePercentAndAHostileRateNotAtAll)
{
    struct Case {
        const char* rate;
        const char* shown;
    };
    const Case cases[] = {
        {"0.05", "RoomA(抽水:5%)"},
        {"0.29", "RoomA(抽水:29%)"},  // 28.999998 in single precision
        {"0.575", "RoomA(抽水:57%)"}, // cut, as the room writes it
        {"0", "RoomA(抽水:0%)"},
        {"nan", "RoomA(抽水:0%)"}, // the field reader takes it as 0
        {"-0.1", "RoomA"},
        {"1e30", "RoomA"},
    };
    enterTable();
    for (const Case& c : cases) {
        // The same table gets one room frame after another, so the text must be rebuilt each time
        // and not appended to. A rate outside 0 to 1 drops the whole bracket, although
        // rakePercentText() alone would answer "0" for it.
        serve(1, {"10001", "test01s", "", "1234.5", "RoomA", c.rate, "1.00", "0"});
        EXPECT_EQ(textOf(table->getRoomNameText()), c.shown) << c.rate;
    }
}

} // namespace
