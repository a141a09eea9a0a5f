// The baccarat table driven by scripted server frames: the build, the full
// state of each phase, betting by touch (confirmed and refused), the chips
// of every player, the result with its dealing and flashing, the panels'
// buttons, the hover, the timers and the ways out.
#include "BJLSceneFixture.h"

#include "common/Utils.h"
#include "games/bjl/BJLBankInfoNode.h"
#include "games/bjl/BJLHistoryCircleNode.h"
#include "games/bjl/BJLLuziNode.h"
#include "games/bjl/BJLOutCardNode.h"
#include "games/bjl/BJLPlayerListNode.h"
#include "games/bjl/BJLResultLayer.h"
#include "games/bjl/BJLRoomInfoNode.h"
#include "net/GameConnection.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIShadeLayer.h"

using namespace cocos2d;
using bjltest::BJLSceneTest;
using bjltest::centreOf;
using bjltest::Fields;
using bjltest::gameStateFields;

namespace {

std::string textOf(const char* key) { return TextTable::getInstance()->getString(key); }

std::string atlasText(ui::TextAtlas* atlas) { return atlas ? atlas->getString() : std::string("(none)"); }

bool visible(Node* node) { return node && node->isVisible(); }

} // namespace

TEST_F(BJLSceneTest, BuildsTheWholeTableAndWaitsForTheFullState)
{
    qeltest::LogCapture log;
    enterTable();
    for (const std::string& line : log.lines()) {
        // Every widget, frame, sheet and char map the table names is there.
        EXPECT_EQ(line.find("LayoutLookup"), std::string::npos) << line;
        EXPECT_EQ(line.find("sprite frame"), std::string::npos) << line;
        EXPECT_EQ(line.find("SpriteFrameCache"), std::string::npos) << line;
        EXPECT_EQ(line.find(".png"), std::string::npos) << line;
        EXPECT_EQ(line.find("CSLoader"), std::string::npos) << line;
    }
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_CONNECTED);
    EXPECT_EQ(AudioManager::getInstance()->musicPath, BJLGameScene::kMusic);

    // Every panel is there; the popups and the road board start hidden and
    // take no touches.
    ASSERT_TRUE(table->getBankInfoNode());
    ASSERT_TRUE(table->getHistoryNode());
    ASSERT_TRUE(table->getOutCardNode());
    ASSERT_TRUE(table->getResultLayer());
    for (PopupPanel* popup :
        std::vector<PopupPanel*>{table->getLuziNode(), table->getRoomInfoNode(), table->getPlayerListNode()}) {
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(popup->isListening());
    }
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_FALSE(table->getOutCardNode()->isVisible());
    EXPECT_EQ(table->getLuziNode()->getDragPoint(), table->getLuziNode()->getPosition());

    // The areas of the layout: player and banker below, the five small ones above.
    EXPECT_EQ(table->getAreaRect(BJL_AREA_PLAYER), Rect(236, 160, 326, 150));
    EXPECT_EQ(table->getAreaRect(BJL_AREA_BANKER), Rect(574, 160, 326, 150));
    EXPECT_EQ(table->getAreaRect(BJL_AREA_TIE), Rect(504, 318, 128, 120));
    EXPECT_EQ(table->getChipAreaRect(), Rect(236, 160, 664, 278));
    for (int i = 0; i < BJLGameScene::kAreas; ++i) {
        EXPECT_EQ(table->hitArea(areaCentre(i)), i);
        EXPECT_FALSE(visible(table->getAreaLight(i)));
        EXPECT_FALSE(visible(table->getMyBetText(i)));
        EXPECT_FALSE(visible(table->getAreaTotalBack(i)));
    }
    EXPECT_EQ(table->hitArea(Vec2(568, 600)), BJLGameScene::kNoArea);

    // No chip can be chosen, no timer runs and no heartbeat goes out yet.
    for (int k = 0; k < BJLGameScene::kChips; ++k) {
        ASSERT_TRUE(table->getChipButton(k));
        EXPECT_FALSE(table->getChipButton(k)->isEnabled());
    }
    EXPECT_EQ(table->getSelectedChip(), BJLGameScene::kNoChip);
    EXPECT_FALSE(table->isHeartbeatRunning());
    EXPECT_FALSE(table->isScheduled(CC_SCHEDULE_SELECTOR(BJLGameScene::onClockTick)));
    qeltest::runSeconds(9.0f, 0.5f);
    EXPECT_TRUE(sentWithCommand(CMD_HEARTBEAT).empty());
    EXPECT_EQ(played(BJLGameScene::kCheerSound), 0);
}

TEST_F(BJLSceneTest, FullStateRebuildsTheTableForItsPhase)
{
    struct Case {
        int state;
        bool chips;
        bool buttons;
        bool result;
        const char* stateFrame;
    };
    const Case cases[] = {
        {BJL_STATE_FREE, false, false, false, "baccarat/baijia_xs_time_02.png"},
        {BJL_STATE_BETTING, true, true, false, "baccarat/baijia_xs_time_01.png"},
        {BJL_STATE_BETTING_2, true, true, false, "baccarat/baijia_xs_time_01.png"},
        {BJL_STATE_RESULT, true, false, true, "baccarat/baijia_xs_time_03.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        if (&c != &cases[0]) {
            // A fresh table for each phase.
            TearDown();
            SetUp();
        }
        enterTable();
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
        Fields state = gameStateFields(c.state);
        state[7] = "0,25,0,0,0,0,0"; // my bets: 25 on the banker
        seat(c.state, state);

        // The banker, the limits, my texts and the clock.
        BJLBankInfoNode* bank = table->getBankInfoNode();
        EXPECT_EQ(bank->panelText("Text_zhuangjia")->getString(), textOf("bjl_system_is_banker"));
        EXPECT_EQ(bank->panelText("Text_zongfen")->getString(), "1000000.00");
        EXPECT_EQ(bank->panelText("Text_jushu")->getString(), "3");
        EXPECT_EQ(bank->panelText("Text_zhuangkexiafen")->getString(), "200.00");
        EXPECT_EQ(bank->panelText("Text_xiankexiafen")->getString(), "100.00");
        EXPECT_EQ(bank->panelText("Text_pingkexiafen")->getString(), "300.00");
        EXPECT_TRUE(frameIs(bank->getStateSprite(), c.stateFrame));
        EXPECT_FLOAT_EQ(table->getCountdown(), 10.0f);
        EXPECT_EQ(atlasText(LayoutLookup::child<ui::TextAtlas>(bank->getTextPanel(), "Text_xiazhushijian")), "10");
        EXPECT_EQ(table->getMyText("Text_myid")->getString(), "test01s");
        // The result record carries the gold and score after the round.
        EXPECT_EQ(table->getMyText("Text_myjinbi")->getString(), c.result ? "900.00" : "1000.00");
        EXPECT_EQ(table->getMyText("Text_mychengji")->getString(), c.result ? "12" : "50");
        EXPECT_EQ(atlasText(table->getMyBetText(BJL_AREA_BANKER)), "25");
        EXPECT_TRUE(visible(table->getMyBetText(BJL_AREA_BANKER)));
        EXPECT_TRUE(visible(table->getMyBetBack(BJL_AREA_BANKER)));
        EXPECT_FALSE(visible(table->getMyBetText(BJL_AREA_PLAYER)));
        EXPECT_EQ(atlasText(LayoutLookup::child<ui::TextAtlas>(table->getChipButton(5), "TextAtlas_value")), "500");
        EXPECT_EQ(
            LayoutLookup::child<ui::Text>(table->getRoomInfoNode()->getRoot(), "Text_arealimit")->getString(), "50000");

        // The chips on the table at once, with the server's totals.
        EXPECT_EQ(chipsOn(BJL_AREA_PLAYER), c.chips ? 1 : 0);
        EXPECT_EQ(chipsOn(BJL_AREA_BANKER), c.chips ? 2 : 0);
        EXPECT_EQ(chipsOn(BJL_AREA_BANKER_PAIR), c.chips ? 3 : 0);
        EXPECT_EQ(table->getShownChipCount(BJL_AREA_BANKER_PAIR, 5), c.chips ? 3 : 0);
        EXPECT_EQ(atlasText(table->getAreaTotalText(BJL_AREA_TIE)), c.chips ? "30" : "0");
        EXPECT_EQ(visible(table->getAreaTotalText(BJL_AREA_TIE)), c.chips);
        for (int k = 0; k < BJLGameScene::kChips; ++k) {
            EXPECT_EQ(table->getChipButton(k)->isEnabled(), c.buttons) << k;
        }

        // The road board and the history from the road "i1e2a0".
        EXPECT_EQ(table->getLuziNode()->getBeadCount(), 3);
        EXPECT_EQ(table->getHistoryNode()->getOutcomes(), (std::vector<int>{2, 0, 1}));
        EXPECT_EQ(LayoutLookup::childByTag<ui::Text>(bank->getPlayerPointList(), 5001)->getString(), "9");
        EXPECT_EQ(LayoutLookup::childByTag<ui::Text>(bank->getBankerPointList(), 6002)->getString(), "3");

        // In the result phase the cards and the popup come at once, without
        // dealing, flashing or the result's sounds.
        BJLOutCardNode* cards = table->getOutCardNode();
        EXPECT_EQ(cards->isVisible(), c.result);
        EXPECT_EQ(table->getResultLayer()->isVisible(), c.result);
        if (c.result) {
            EXPECT_TRUE(visible(cards->cardOfStep(0)));
            EXPECT_TRUE(visible(cards->cardOfStep(5)));
            EXPECT_FALSE(visible(cards->cardOfStep(4)));
            EXPECT_EQ(cards->getFlyingCards(), 0);
            EXPECT_EQ(cards->getPlayerPointsText()->getString(), "8");
            EXPECT_EQ(cards->getBankerPointsText()->getString(), "3");
            EXPECT_EQ(LayoutLookup::child<ui::Text>(table->getResultLayer()->getPanel(), "Text_myselfwin")->getString(),
                "200");
            EXPECT_TRUE(table->getResultLayer()->getShadeLayer()->getTouchListener()->isRegistered());
        }
        for (int i = 0; i < BJLGameScene::kAreas; ++i) {
            EXPECT_FALSE(visible(table->getAreaLight(i)));
        }
        EXPECT_EQ(played(BJLGameScene::kGameOverSound), 0);
        EXPECT_EQ(played(BJLOutCardNode::kDealSound), 0);

        // The same full state again (a reconnect) draws no chip twice.
        serve(5, state);
        EXPECT_EQ(chipsOn(BJL_AREA_PLAYER), c.chips ? 1 : 0);
        EXPECT_EQ(chipsOn(BJL_AREA_BANKER), c.chips ? 2 : 0);
        EXPECT_EQ(chipsOn(BJL_AREA_BANKER_PAIR), c.chips ? 3 : 0);
        EXPECT_EQ(table->getShownChipCount(BJL_AREA_BANKER_PAIR, 5), c.chips ? 3 : 0);

        // The timers and the heartbeat run from here on.
        EXPECT_TRUE(table->isHeartbeatRunning());
        EXPECT_TRUE(table->isScheduled(CC_SCHEDULE_SELECTOR(BJLGameScene::onClockTick)));
        EXPECT_TRUE(table->isScheduled(CC_SCHEDULE_SELECTOR(BJLGameScene::onChipTick)));
    }
}

TEST_F(BJLSceneTest, TimersCountDownBeatAndCheer)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    // The delegate's heartbeat at the full state; the scene's every 8 s.
    EXPECT_EQ(sentWithCommand(CMD_HEARTBEAT, 1).size(), 1u);
    cocos2d::experimental::AudioEngine::clearRecordedEvents();

    qeltest::runSeconds(1.05f, 0.05f);
    EXPECT_FLOAT_EQ(table->getCountdown(), 9.0f);
    EXPECT_EQ(
        atlasText(LayoutLookup::child<ui::TextAtlas>(table->getBankInfoNode()->getTextPanel(), "Text_xiazhushijian")),
        "9");
    qeltest::runSeconds(11.0f, 0.05f);
    // The clock ticked audibly at 4, 3, 2, 1 and 0 seconds left, then stopped at 0.
    EXPECT_EQ(played(BJLGameScene::kClockSound), 5);
    EXPECT_FLOAT_EQ(table->getCountdown(), 0.0f);
    EXPECT_EQ(
        atlasText(LayoutLookup::child<ui::TextAtlas>(table->getBankInfoNode()->getTextPanel(), "Text_xiazhushijian")),
        "0");
    EXPECT_EQ(played(BJLGameScene::kCheerSound), 3);
    EXPECT_EQ(sentWithCommand(CMD_HEARTBEAT, 1).size(), 1u);

    // A second full state (free) changes the periods, not the count; the
    // clock keeps quiet outside betting.
    cocos2d::experimental::AudioEngine::clearRecordedEvents();
    serve(5, gameStateFields(BJL_STATE_FREE));
    EXPECT_EQ(sentWithCommand(CMD_HEARTBEAT, 1).size(), 1u);
    qeltest::runSeconds(8.2f, 0.05f);
    EXPECT_EQ(played(BJLGameScene::kClockSound), 0);
    EXPECT_EQ(sentWithCommand(CMD_HEARTBEAT, 1).size(), 1u);
}

TEST_F(BJLSceneTest, BetsGoOutOnlyWithAChipDuringBetting)
{
    enterTable();
    seat(BJL_STATE_FREE);
    sent();
    // Free: the chip buttons are off and a touch is not the table's.
    clickNode(table->getChipButton(2));
    EXPECT_EQ(table->getSelectedChip(), BJLGameScene::kNoChip);

    serve(15, {"20"});
    EXPECT_TRUE(frameIs(table->getTipSprite(), "baccarat/baijia_ts_kaishixz.png"));
    EXPECT_GT(table->getTipSprite()->getOpacity(), 200); // fading from 255
    EXPECT_EQ(played(BJLGameScene::kStartSound), 1);
    // No chip chosen: nothing goes out.
    qeltest::click(areaCentre(BJL_AREA_BANKER));
    EXPECT_TRUE(sentWithCommand(BJL_CMD_BET).empty());

    clickNode(table->getChipButton(2));
    EXPECT_EQ(table->getSelectedChip(), 2);
    EXPECT_TRUE(visible(table->getGlow()));
    EXPECT_EQ(table->getGlow()->getPosition(), table->getChipButton(2)->getPosition() + Vec2(-1, 4));
    EXPECT_TRUE(frameIs(table->getChipCursor(), BJLChipButtonImages[2]));
    EXPECT_EQ(table->getChipCursor()->getValueText()->getString(), "10");

    qeltest::click(areaCentre(BJL_AREA_BANKER));
    qeltest::click(areaCentre(BJL_AREA_TIE));
    auto bets = sentWithCommand(BJL_CMD_BET, 2);
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[0].fields, (std::vector<std::string>{"1001", "1", "10.00"}));
    EXPECT_EQ(bets[1].fields, (std::vector<std::string>{"1001", "2", "10.00"}));
    // Nothing is drawn or paid before the answer.
    EXPECT_EQ(chipsOn(BJL_AREA_BANKER), 0);
    EXPECT_EQ(table->getMyText("Text_myjinbi")->getString(), "1000.00");

    // On the table but on no area: nothing goes out.
    qeltest::click(Vec2(568, 500));
    EXPECT_TRUE(sentWithCommand(BJL_CMD_BET).empty());

    // The second betting phase bets the same way; the result closes it.
    serve(17, {"1,1,1,1,1,1,1", "", ""});
    qeltest::click(areaCentre(BJL_AREA_PLAYER_PAIR));
    EXPECT_EQ(sentWithCommand(BJL_CMD_BET, 1).size(), 1u);
    serve(20, {"12", "a0", "94", bjltest::resultRecord("3,17", "25,40")});
    EXPECT_EQ(table->getSelectedChip(), BJLGameScene::kNoChip);
    qeltest::click(areaCentre(BJL_AREA_PLAYER));
    EXPECT_TRUE(sentWithCommand(BJL_CMD_BET).empty());
}

TEST_F(BJLSceneTest, ConfirmedBetDrawsTheChipAndRefusedBetShowsTheReason)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    const int before = chipsOn(BJL_AREA_BANKER);
    cocos2d::experimental::AudioEngine::clearRecordedEvents();

    serve(14, {"1", "1", "100"});
    EXPECT_EQ(chipsOn(BJL_AREA_BANKER), before + 1);
    EXPECT_EQ(table->getShownChipCount(BJL_AREA_BANKER, 4), 1);
    EXPECT_EQ(atlasText(table->getMyBetText(BJL_AREA_BANKER)), "100");
    EXPECT_TRUE(visible(table->getMyBetBack(BJL_AREA_BANKER)));
    EXPECT_EQ(table->getMyText("Text_myjinbi")->getString(), "900.00");
    EXPECT_EQ(played(BJLGameScene::kChipSound), 1);
    // The standard value has its numbered chip, inside the banker's area.
    Sprite* mine = dynamic_cast<Sprite*>(table->getChipLayer()->getChildren().back());
    ASSERT_TRUE(mine);
    EXPECT_TRUE(frameIs(mine, "baccarat/baijia_touchouma_num100.png"));
    EXPECT_TRUE(table->getAreaRect(BJL_AREA_BANKER).containsPoint(mine->getPosition()));

    // The server's next counts include the chip: it is not drawn twice.
    serve(16, {"1,2,3,4,5,6,7", "", "0,0,0,0,0,0;0,0,0,0,1,0"});
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(chipsOn(BJL_AREA_BANKER), before + 1);
    EXPECT_EQ(table->getBankInfoNode()->panelText("Text_zhuangkexiafen")->getString(), "2.00");

    // A refusal changes nothing on the table and shows its reply code's text.
    serve(14, {"52"});
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0]->getText(), textOf("bjl_nomoney"));
    EXPECT_EQ(chipsOn(BJL_AREA_BANKER), before + 1);
    EXPECT_EQ(table->getMyText("Text_myjinbi")->getString(), "900.00");
    pressBox(warnings()[0], "Node_warning", "Button_ok");
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_CONNECTED);

    // Gold equal to a chip disables it; a chip chosen earlier stays chosen.
    clickNode(table->getChipButton(4));
    serve(14, {"1", "0", "500"});
    EXPECT_TRUE(table->getChipButton(4)->isEnabled());
    for (int i = 0; i < 3; ++i) {
        serve(14, {"1", "0", "100"});
    }
    EXPECT_EQ(table->getMyText("Text_myjinbi")->getString(), "100.00");
    EXPECT_FALSE(table->getChipButton(4)->isEnabled());
    EXPECT_TRUE(table->getChipButton(3)->isEnabled());
    EXPECT_EQ(table->getSelectedChip(), 4);
}

TEST_F(BJLSceneTest, OtherPlayersChipsArriveTickByTick)
{
    enterTable();
    seat(BJL_STATE_FREE);
    serve(15, {"20"});
    serve(16, {"1,2,3,4,5,6,7", "", "0,0,0,12,0,2"});
    // At most one chip of a kind per area and tick.
    qeltest::runFrames(1, 0.05f);
    EXPECT_LE(chipsOn(BJL_AREA_PLAYER), 4);
    qeltest::runSeconds(1.0f, 0.05f);
    EXPECT_EQ(chipsOn(BJL_AREA_PLAYER), 14);
    EXPECT_EQ(table->getShownChipCount(BJL_AREA_PLAYER, 3), 12);
    // The area's text shows the value of the chips drawn.
    EXPECT_EQ(atlasText(table->getAreaTotalText(BJL_AREA_PLAYER)), "1600");
    EXPECT_TRUE(visible(table->getAreaTotalBack(BJL_AREA_PLAYER)));
    for (Node* chip : table->getChipLayer()->getChildren()) {
        const Rect& area = table->getAreaRect(BJL_AREA_PLAYER);
        EXPECT_TRUE(area.containsPoint(chip->getPosition())) << chip->getPositionX() << "," << chip->getPositionY();
    }

    // A chip value of its own is written on its chip; a standard one has its picture.
    Fields config = gameStateFields(BJL_STATE_BETTING);
    config[4] = "room#1.5#2#3#4#5#6#1,2,10,50,100,500#1000#20000#50000#7#3000#5000";
    serve(12, {"5", "1002", config[4], "-9#1000000#3#0", "1,2,3,4,5,6,7"});
    serve(15, {"20"});
    table->addChipSprite(BJL_AREA_TIE, 1);
    table->addChipSprite(BJL_AREA_TIE, 4);
    auto& chips = table->getChipLayer()->getChildren();
    ASSERT_EQ(chips.size(), 2u);
    auto* two = dynamic_cast<Sprite*>(chips.at(0));
    EXPECT_TRUE(frameIs(two, BJLChipImages[1]));
    ASSERT_EQ(two->getChildrenCount(), 1);
    auto* label = dynamic_cast<ui::Text*>(two->getChildren().at(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "2");
    EXPECT_EQ(label->getTextColor(), Color4B::BLACK);
    EXPECT_TRUE(frameIs(dynamic_cast<Sprite*>(chips.at(1)), "baccarat/baijia_touchouma_num100.png"));
    EXPECT_EQ(chips.at(1)->getChildrenCount(), 0);
}

TEST_F(BJLSceneTest, ResultDealsTheCardsThenShowsFlashesAndSounds)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    clickNode(table->getChipButton(1));
    cocos2d::experimental::AudioEngine::clearRecordedEvents();
    // The banker wins 7 to 4 with a banker natural on the road; the banker
    // draws a third card: five cards, 2.75 s of dealing.
    serve(20, {"12", "e2", "47", bjltest::resultRecord("3,17", "25,40,51", "300;15;-10;0;950;40")});
    EXPECT_EQ(table->getSelectedChip(), BJLGameScene::kNoChip);
    for (int k = 0; k < BJLGameScene::kChips; ++k) {
        EXPECT_FALSE(table->getChipButton(k)->isEnabled());
    }
    EXPECT_TRUE(frameIs(table->getBankInfoNode()->getStateSprite(), "baccarat/baijia_xs_time_03.png"));
    BJLOutCardNode* cards = table->getOutCardNode();
    EXPECT_TRUE(cards->isVisible());
    EXPECT_EQ(cards->getFlyingCards(), 1);
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_TRUE(table->isResultPending());

    qeltest::runSeconds(2.7f);
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getLuziNode()->getBeadCount(), 3);
    qeltest::runSeconds(0.1f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_FALSE(table->isResultPending());
    EXPECT_EQ(played(BJLOutCardNode::kDealSound), 5);
    for (int step : {0, 1, 2, 3, 5}) {
        EXPECT_TRUE(visible(cards->cardOfStep(step))) << step;
    }
    EXPECT_FALSE(visible(cards->cardOfStep(4)));
    EXPECT_EQ(cards->getPlayerPointsText()->getString(), "4");
    EXPECT_EQ(cards->getBankerPointsText()->getString(), "7");

    // The popup's amounts, my new gold, the road (full: the oldest dropped),
    // the history and the point lists.
    Node* panel = table->getResultLayer()->getPanel();
    EXPECT_EQ(LayoutLookup::child<ui::Text>(panel, "Text_bankerwin")->getString(), "300");
    EXPECT_EQ(LayoutLookup::child<ui::Text>(panel, "Text_myselfwin")->getString(), "-10");
    EXPECT_EQ(table->getMyText("Text_myjinbi")->getString(), "950.00");
    EXPECT_EQ(table->getDelegate()->getRoomInfo().getRoad(), "e2a0e2");
    EXPECT_EQ(table->getLuziNode()->getBeadCount(), 3);
    EXPECT_EQ(table->getHistoryNode()->getOutcomes(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(
        LayoutLookup::childByTag<ui::Text>(table->getBankInfoNode()->getPlayerPointList(), 5003)->getString(), "4");

    // The banker's area and its natural flash; the player's do not.
    EXPECT_TRUE(visible(table->getAreaLight(BJL_AREA_BANKER)));
    EXPECT_TRUE(visible(table->getAreaLight(BJL_AREA_BANKER_NATURAL)));
    for (int area :
        {BJL_AREA_PLAYER, BJL_AREA_TIE, BJL_AREA_PLAYER_NATURAL, BJL_AREA_PLAYER_PAIR, BJL_AREA_BANKER_PAIR}) {
        EXPECT_FALSE(visible(table->getAreaLight(area))) << area;
    }
    EXPECT_EQ(played("Sound/baccarat/BJL_Banker_Win.mp3"), 1);
    EXPECT_EQ(played(BJLGameScene::kGameOverSound), 1);
    qeltest::runSeconds(0.6f);
    EXPECT_FALSE(visible(table->getAreaLight(BJL_AREA_BANKER)));
    qeltest::runSeconds(2.0f);
    EXPECT_FALSE(visible(table->getAreaLight(BJL_AREA_BANKER)));
    EXPECT_EQ(table->getAreaLight(BJL_AREA_BANKER)->getNumberOfRunningActions(), 0);

    // The next round closes the popup and clears the table.
    table->getResultLayer()->getPanel()->setPosition(Vec2(100, 100));
    serve(12, {"5", "1002", bjltest::kRoomConfig, "u9#5000#0#0", "1,2,3,4,5,6,7"});
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getResultLayer()->getPanel()->getPosition(), Vec2(568, 270));
    EXPECT_FALSE(table->getResultLayer()->getShadeLayer()->getTouchListener()->isRegistered());
    EXPECT_FALSE(cards->isVisible());
    EXPECT_FALSE(visible(cards->cardOfStep(0)));
    EXPECT_EQ(table->getChipLayer()->getChildrenCount(), 0);
    // A new banker: its tip.
    EXPECT_TRUE(frameIs(table->getTipSprite(), "baccarat/baijia_ts_qiehuanxzj.png"));
    EXPECT_EQ(table->getBankInfoNode()->panelText("Text_zhuangjia")->getString(), "u9");
}

TEST_F(BJLSceneTest, TieAndPairsFlashTheirAreasAndATwoCardRoundTakesTwoSeconds)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    // 'l': a tie with both pairs; digit 3: no natural area on a tie.
    serve(20, {"12", "l3", "88", bjltest::resultRecord("1,14", "2,15")});
    qeltest::runSeconds(2.15f);
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    qeltest::runSeconds(0.1f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    for (int area : {BJL_AREA_TIE, BJL_AREA_PLAYER_PAIR, BJL_AREA_BANKER_PAIR}) {
        EXPECT_TRUE(visible(table->getAreaLight(area))) << area;
    }
    for (int area : {BJL_AREA_PLAYER, BJL_AREA_BANKER, BJL_AREA_PLAYER_NATURAL, BJL_AREA_BANKER_NATURAL}) {
        EXPECT_FALSE(visible(table->getAreaLight(area))) << area;
    }
    EXPECT_EQ(played("Sound/baccarat/BJL_HeJu.mp3"), 1);
}

TEST_F(BJLSceneTest, ANewRoundDuringTheDealingStillKeepsTheHistory)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    serve(20, {"12", "a1", "90", bjltest::resultRecord("3,17", "25,40")});
    qeltest::runSeconds(0.5f);
    serve(12, {"5", "1002", bjltest::kRoomConfig, "-9#1000000#4#0", "1,2,3,4,5,6,7"});
    EXPECT_FALSE(table->isResultPending());
    EXPECT_EQ(table->getOutCardNode()->getFlyingCards(), 0);
    qeltest::runSeconds(3.0f);
    // No popup in the new round and no card turning up late; the round still
    // reached the history and the road.
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_FALSE(visible(table->getOutCardNode()->cardOfStep(1)));
    EXPECT_EQ(table->getHistoryNode()->getOutcomes().back(), BJL_WINNER_PLAYER);
    EXPECT_EQ(table->getLuziNode()->getBeadCount(), 3);
}

TEST_F(BJLSceneTest, RoadBankerQueueAndPlayerList)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    fake->clearFrames();

    serve(92, {"e0e0e0e0e0e0e0a0"});
    EXPECT_EQ(table->getLuziNode()->getBeadCount(), 8);
    EXPECT_TRUE(table->getLuziNode()->getBead(2, 0));

    serve(29, {"1", "a1,500;b2,1234.5"});
    auto& rows = table->getBankInfoNode()->getBankerQueueList()->getItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(rows.at(1))->getString(), "b2             1234.50");
    serve(29, {"2", "a1,waiting"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(rows.at(0))->getString(), "a1             waiting");

    // The players button asks once, shows the list, and hides it again.
    ui::Button* players = table->getPanelButton(BJLGameScene::TAG_PLAYERS_BUTTON);
    clickNode(players);
    EXPECT_EQ(sentWithCommand(BJL_CMD_PLAYER_LIST, 1).size(), 1u);
    EXPECT_TRUE(table->getPlayerListNode()->isVisible());
    EXPECT_TRUE(table->getPlayerListNode()->isListening());
    serve(93, {"1", "u1,hello;u2,there"});
    ui::ListView* list = table->getPlayerListNode()->getList();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItems().at(0))->getString(), "u1  hello");
    serve(94, {"1", "u3,more"});
    EXPECT_EQ(list->getItems().size(), 3u);
    clickNode(players);
    EXPECT_FALSE(table->getPlayerListNode()->isVisible());
    EXPECT_FALSE(table->getPlayerListNode()->isListening());
    // Reopened within the throttle: the last list, no request.
    clickNode(players);
    EXPECT_TRUE(table->getPlayerListNode()->isVisible());
    EXPECT_TRUE(sentWithCommand(BJL_CMD_PLAYER_LIST).empty());
    EXPECT_EQ(list->getItems().size(), 3u);
    clickNode(players);
    // The throttle waits the room's interval (5 s) and one second more.
    qeltest::runSeconds(6.2f, 0.1f);
    EXPECT_TRUE(table->canRequestPlayerList());
    clickNode(players);
    EXPECT_EQ(sentWithCommand(BJL_CMD_PLAYER_LIST, 1).size(), 1u);

    // The road and room buttons toggle their panels.
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROAD_BUTTON));
    EXPECT_TRUE(table->getLuziNode()->isVisible());
    EXPECT_TRUE(table->getLuziNode()->isListening());
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROAD_BUTTON));
    EXPECT_FALSE(table->getLuziNode()->isVisible());
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROOM_BUTTON));
    EXPECT_TRUE(table->getRoomInfoNode()->isVisible());
}

TEST_F(BJLSceneTest, BankerApplicationIsThrottledAndFollowsTheGoldRule)
{
    enterTable();
    seat(BJL_STATE_FREE); // gold 1000, banker limit 1000, the system banks
    fake->clearFrames();
    ui::Button* apply = table->getApplyButton();
    ASSERT_TRUE(apply);
    EXPECT_TRUE(apply->isEnabled());

    clickNode(apply);
    EXPECT_EQ(sentWithCommand(BJL_CMD_APPLY_BANKER, 1).size(), 1u);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(table->canApplyBanker());
    serve(24, {"1"});
    EXPECT_FALSE(apply->isEnabled());
    // In the queue: the button stays as it is, whatever the gold.
    serve(12, {"5", "1002", bjltest::kRoomConfig, "-9#1000000#3#0", "1,2,3,4,5,6,7"});
    EXPECT_FALSE(apply->isEnabled());

    // Out of the queue again: the gold rule; pressed before the room's 3 s,
    // it only tells the player to wait.
    serve(29, {"1", "a1,500"});
    serve(12, {"5", "1003", bjltest::kRoomConfig, "-9#1000000#3#0", "1,2,3,4,5,6,7"});
    EXPECT_TRUE(apply->isEnabled());
    clickNode(apply);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0]->getText(), textOf("bjl_upspeed_apply_banker"));
    EXPECT_TRUE(sentWithCommand(BJL_CMD_APPLY_BANKER).empty());
    pressBox(warnings()[0], "Node_warning", "Button_ok");
    qeltest::runSeconds(3.1f, 0.1f);
    EXPECT_TRUE(table->canApplyBanker());

    // Too little gold, or the player banks: off.
    serve(14, {"1", "0", "10"});
    EXPECT_FALSE(apply->isEnabled());
    serve(12, {"5", "1004", bjltest::kRoomConfig, "test01s#990#0#0", "1,2,3,4,5,6,7"});
    EXPECT_FALSE(apply->isEnabled());
}

TEST_F(BJLSceneTest, HoverLightsTheAreaUnderTheChipThatFollowsTheMouse)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    GLView* view = Director::getInstance()->getOpenGLView();
    ChipCursor* cursor = table->getChipCursor();

    // Without a chip the system cursor stays.
    qeltest::mouseMove(areaCentre(BJL_AREA_PLAYER));
    EXPECT_FALSE(visible(table->getAreaLight(BJL_AREA_PLAYER)));
    EXPECT_TRUE(view->isCursorVisible());

    clickNode(table->getChipButton(3));
    qeltest::mouseMove(areaCentre(BJL_AREA_PLAYER));
    EXPECT_TRUE(visible(table->getAreaLight(BJL_AREA_PLAYER)));
    EXPECT_FALSE(visible(table->getAreaLight(BJL_AREA_BANKER)));
    EXPECT_TRUE(cursor->isVisible());
    EXPECT_EQ(cursor->getPosition(), areaCentre(BJL_AREA_PLAYER));
    EXPECT_FLOAT_EQ(cursor->getScale(), 0.7f);
    EXPECT_FALSE(view->isCursorVisible());
    qeltest::mouseMove(areaCentre(BJL_AREA_BANKER));
    EXPECT_FALSE(visible(table->getAreaLight(BJL_AREA_PLAYER)));
    EXPECT_TRUE(visible(table->getAreaLight(BJL_AREA_BANKER)));

    // Off the table: the chip goes, the system cursor comes back, the last
    // light stays.
    qeltest::mouseMove(Vec2(60, 300));
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_TRUE(view->isCursorVisible());
    EXPECT_TRUE(visible(table->getAreaLight(BJL_AREA_BANKER)));

    // An open panel over the table blocks the hover.
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROAD_BUTTON));
    qeltest::mouseMove(centreOf(table->getLuziNode()));
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_TRUE(view->isCursorVisible());
    // A touch on the open board is the board's: no bet.
    fake->clearFrames();
    qeltest::click(centreOf(table->getLuziNode()));
    EXPECT_TRUE(sentWithCommand(BJL_CMD_BET).empty());
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROAD_BUTTON));

    // The result ends the chip: the system cursor is back.
    qeltest::mouseMove(areaCentre(BJL_AREA_TIE));
    EXPECT_FALSE(view->isCursorVisible());
    serve(20, {"12", "a0", "94", bjltest::resultRecord("3,17", "25,40")});
    EXPECT_TRUE(view->isCursorVisible());
    EXPECT_FALSE(cursor->isVisible());
}

TEST_F(BJLSceneTest, EscapeAsksAndOkLeavesForTheHallWithoutADisconnectBox)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    clickNode(table->getChipButton(0));
    qeltest::mouseMove(areaCentre(BJL_AREA_PLAYER));
    ASSERT_FALSE(Director::getInstance()->getOpenGLView()->isCursorVisible());
    cocos2d::CCSocketServer::getInstance()->setDelegate(table->getDelegate());

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), textOf("WantToExitGame"));
    pressBox(dialog, "Node_dialog", "Button_cancel");
    EXPECT_EQ(table->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_CONNECTED);
    EXPECT_TRUE(hallRequests.empty());

    // The corner menu's return asks the same.
    UIMainMenu* menu = nullptr;
    for (Node* child : table->getChildren()) {
        menu = menu ? menu : dynamic_cast<UIMainMenu*>(child);
    }
    ASSERT_TRUE(menu);
    clickNode(menu->getReturnButton());
    dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    fake->clearFrames();
    // Kept alive to look at it after the hall has replaced it.
    table->retain();
    pressBox(dialog, "Node_dialog", "Button_ok");
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(AudioManager::getInstance()->musicPath.empty());
    EXPECT_TRUE(Director::getInstance()->getOpenGLView()->isCursorVisible());
    EXPECT_TRUE(fake->waitForClientClosed());
    // No leave request goes to the game server.
    fake->pump();
    EXPECT_TRUE(fake->framesWithCommand(CMD_LEAVE_ROOM).empty());
    EXPECT_TRUE(fake->framesWithCommand(CMD_LEAVE_TABLE).empty());

    // Once the table is gone, the socket server forgets its delegate.
    table->release();
    table = nullptr;
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

TEST_F(BJLSceneTest, ServerTextsAndALostConnectionShowBoxesWhoseOkMayLeave)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    serve(254, {"notice text"});
    ASSERT_EQ(warnings().size(), 1u);
    pressBox(warnings()[0], "Node_warning", "Button_ok");
    EXPECT_TRUE(hallRequests.empty());

    fake->closeClient();
    ASSERT_TRUE(fake->waitUntil([this] { return !warnings().empty(); }));
    EXPECT_EQ(warnings()[0]->getText(), textOf("Disconnect"));
    EXPECT_TRUE(hallRequests.empty());
    pressBox(warnings()[0], "Node_warning", "Button_ok");
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
}

TEST_F(BJLSceneTest, OutOfRangeCallsAndLongListsAreHeldSafe)
{
    enterTable();
    seat(BJL_STATE_BETTING);
    qeltest::LogCapture log;
    table->onBetPlaced(7, 0);
    table->onBetPlaced(0, 6);
    table->onBetPlaced(-1, -1);
    table->addChipSprite(9, 1);
    table->setMyBetText(7, 5.0f);
    table->setAreaTotalText(-1, 5.0f);
    table->setAreaHighlight(12, true);
    table->flashArea(-3);
    table->flashWinAreas("z9");
    table->flashWinAreas("");
    table->selectChip(8, nullptr);
    table->showTip(9);
    EXPECT_TRUE(log.contains("no betting area"));
    EXPECT_TRUE(log.contains("no chip"));
    EXPECT_TRUE(log.contains("no road entry"));

    // The most chips the delegate keeps: far fewer sprites, the full value.
    std::string counts;
    for (int a = 0; a < 7; ++a) {
        counts += std::string(a ? ";" : "") + (a == 2 ? "500,500,500,500,500,500" : "0,0,0,0,0,0");
    }
    serve(16, {"1,2,3,4,5,6,7", "", counts});
    qeltest::runSeconds(26.0f, 0.05f);
    EXPECT_LE(chipsOn(BJL_AREA_TIE), 150);
    EXPECT_EQ(table->getShownChipCount(BJL_AREA_TIE, 5), 500);
    EXPECT_EQ(atlasText(table->getAreaTotalText(BJL_AREA_TIE)), toString(500.0f * 666.0f));

    // A long player list draws what fits.
    std::string entries;
    for (int i = 0; i < 29; ++i) {
        entries += (i ? ";" : "") + std::string("player") + std::to_string(i) + ",text";
    }
    for (int i = 0; i < 20; ++i) {
        serve(94, {"1", entries});
    }
    EXPECT_LE(table->getPlayerListNode()->getList()->getItems().size(), BankerPlayerListNode::kMaxRows);
}

TEST_F(BJLSceneTest, DestroyingTheTableClearsTheSocketServersDelegate)
{
    enterTable();
    BJLGameDelegate* delegate = table->getDelegate();
    CCSocketServer::getInstance()->setDelegate(delegate);
    counter.target = nullptr;
    table = nullptr;
    Director::getInstance()->replaceScene(Scene::create());
    qeltest::runFrames(2);
    EXPECT_NE(CCSocketServer::getInstance()->getDelegate(), delegate);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getOpenGLView()->isCursorVisible());
}
