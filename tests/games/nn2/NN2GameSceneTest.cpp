// The hundred-player niuniu table driven by a scripted game server: the
// build, betting by touch with the chosen chip, the chip cursor, the round
// flow with its timers, the deal and the result, the banker application,
// the panels and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NN2SceneFixture.h"
#include "common/TextTable.h"
#include "games/nn2/NN2BankInfoNode.h"
#include "games/nn2/NN2HandCardNode.h"
#include "games/nn2/NN2HandCardNode2.h"
#include "games/nn2/NN2HistoryCircleNode.h"
#include "games/nn2/NN2PlayerListNode.h"
#include "games/nn2/NN2ResultLayer.h"
#include "games/nn2/NN2RoomInfoNode.h"
#include "games/nn2/NN2UIOutCardLayer.h"
#include "widgets/UIMainMenu.h"

using namespace cocos2d;
using nn2test::kResult;

namespace {

class NN2GameSceneTest : public nn2test::SceneTest {
protected:
    std::string text(const char* key) const { return TextTable::getInstance()->getString(key); }

    // Chooses chip k with a click on its button.
    void chooseChip(int k)
    {
        clickNode(table->getChipButton(k));
        qeltest::runFrames(1);
        ASSERT_EQ(table->getSelectedChip(), k);
    }

    std::string bankText(const char* name) const { return table->getBankInfo()->panelText(name)->getString(); }
};

TEST_F(NN2GameSceneTest, BuildsTheEmptyTableAndConnects)
{
    qeltest::LogCapture logs;
    enterTable();
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("LayoutLookup"), std::string::npos) << line;
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    }
    EXPECT_EQ(AudioManager::getInstance()->musicPath, NN2MusicFile);

    // Four areas side by side, none overlapping, each holding its highlight.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Rect& r = table->getAreaRect(i);
        EXPECT_GT(r.size.width, 100.0f);
        EXPECT_GT(r.size.height, 100.0f);
        if (i > 0) {
            EXPECT_GT(r.getMinX(), table->getAreaRect(i - 1).getMaxX());
        }
        EXPECT_FALSE(table->getHighlight(i)->isVisible());
        EXPECT_FALSE(table->getMyBetText(i)->isVisible());
        EXPECT_FALSE(table->getAreaTotalText(i)->isVisible());
    }
    EXPECT_FALSE(table->getHighlight(NN2GameScene::BANKER_FLASH)->isVisible());
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(table->getChipButton(k)->isEnabled()) << k;
    }
    EXPECT_FALSE(table->getPlayersButton()->isVisible());
    EXPECT_FALSE(table->getPlayersButton()->isEnabled());
    EXPECT_FALSE(table->getChipCursor()->isVisible());
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_FALSE(table->getRoomInfo()->isVisible());
    EXPECT_FALSE(table->getPlayerList()->isVisible());
    EXPECT_EQ(table->getTipSprite()->getOpacity(), 0);
    for (int h = 0; h < 5; ++h) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_FALSE(table->getHandNode(h)->getCard(c)->isVisible());
        }
        EXPECT_FALSE(table->getNiuHandNode(h)->isVisible());
    }
    EXPECT_EQ(table->getOutCardLayer()->getOriginPosition(), Vec2(568, 320));
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getDelegate(), &counter);

    // No timer runs and no heartbeat goes out before the first full state.
    EXPECT_FALSE(table->isScheduled(CC_SCHEDULE_SELECTOR(NN2GameScene::onClockTick)));
    qeltest::runSeconds(9.0f);
    EXPECT_TRUE(sent().empty());
}

TEST_F(NN2GameSceneTest, FullStateWhileBettingRebuildsTheTableAndStartsTheTimers)
{
    enterTable();
    enterReply();
    EXPECT_EQ(table->getMyIdText()->getString(), "test01s");
    EXPECT_EQ(table->getMyGoldText()->getString(), "1000.00");
    // Tian holds two chips of 10 and one of 50, di three of 20, my own 10 on tian.
    fullState(BJL_STATE_BETTING, 12, "a3f0", "70,60,0,0", "2,1,0,0,0,0;0,0,0,0,0,3;0,0,0,0,0,0;0,0,0,0,0,0", "10,0,0,0",
        true);
    EXPECT_EQ(sent(1).size(), 1u) << "the delegate's heartbeat";

    EXPECT_EQ(chipCount(), 6u);
    EXPECT_EQ(table->getShownChipCount(0, 0), 2);
    EXPECT_EQ(table->getShownChipCount(1, 5), 3);
    EXPECT_FLOAT_EQ(table->getShownAreaTotal(0), 70.0f);
    EXPECT_EQ(table->getAreaTotalText(0)->getString(), "70");
    EXPECT_EQ(table->getAreaTotalText(1)->getString(), "60");
    EXPECT_FALSE(table->getAreaTotalText(2)->isVisible());
    EXPECT_EQ(table->getMyBetText(0)->getString(), "10");
    EXPECT_FALSE(table->getMyBetText(1)->isVisible());
    // The reconnection tip is up and fading.
    EXPECT_TRUE(frameIs(table->getTipSprite(), NN2TipImages[2]));
    EXPECT_GT(table->getTipSprite()->getOpacity(), 200);

    // The panels: chip values, banker, can-bet, phase and clock, history.
    const char* values[6] = {"10", "50", "100", "500", "1000", "20"};
    for (int k = 0; k < 6; ++k) {
        auto* value = dynamic_cast<ui::TextAtlas*>(table->getChipButton(k)->getChildByName("TextAtlas_value"));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->getString(), values[k]);
        // Gold 1000: the chip of 1000 stays disabled, the others are enabled.
        EXPECT_EQ(table->getChipButton(k)->isEnabled(), k != 4) << k;
    }
    EXPECT_EQ(bankText("Text_zhuangjia"), "u5");
    EXPECT_EQ(bankText("Text_zongfen"), "20000.00");
    EXPECT_EQ(bankText("Text_jushu"), "4");
    EXPECT_EQ(bankText("Text_chengji"), "100");
    EXPECT_EQ(bankText("Text_kexiafen"), "8000.00");
    EXPECT_TRUE(frameIs(table->getBankInfo()->getStateSprite(), NN2StateImageBetting));
    EXPECT_FLOAT_EQ(table->getCountdown(), 12.0f);
    EXPECT_EQ(table->getHistory()->getDigits(), "0f3a");

    for (SEL_SCHEDULE timer :
        {CC_SCHEDULE_SELECTOR(NN2GameScene::onClockTick), CC_SCHEDULE_SELECTOR(NN2GameScene::onChipTick),
            CC_SCHEDULE_SELECTOR(TableFrame::heartbeat), CC_SCHEDULE_SELECTOR(NN2GameScene::rearmPlayerListRequest),
            CC_SCHEDULE_SELECTOR(NN2GameScene::rearmApplyBanker), CC_SCHEDULE_SELECTOR(NN2GameScene::onCheerTick)}) {
        EXPECT_TRUE(table->isScheduled(timer));
    }
    // The heartbeat every 8 s; the crowd every 4 s.
    cocos2d::experimental::AudioEngine::clearRecordedEvents();
    qeltest::runSeconds(8.05f);
    EXPECT_EQ(commands(sent()), std::vector<int>{250});
    EXPECT_EQ(played(NN2SoundCheer), 2);

    // A second full state draws no chip twice: the same counts leave the
    // table as it is, a larger count adds only the missing chip.
    fullState(BJL_STATE_BETTING, 12, "a3f0", "70,60,0,0", "2,1,0,0,0,0;0,0,0,0,0,3;0,0,0,0,0,0;0,0,0,0,0,0");
    EXPECT_EQ(chipCount(), 6u);
    EXPECT_EQ(table->getShownChipCount(0, 0), 2);
    EXPECT_FLOAT_EQ(table->getShownAreaTotal(0), 70.0f);
    fullState(BJL_STATE_BETTING, 12, "a3f0", "80,60,0,0", "3,1,0,0,0,0;0,0,0,0,0,3;0,0,0,0,0,0;0,0,0,0,0,0");
    EXPECT_EQ(chipCount(), 7u);
    EXPECT_EQ(table->getShownChipCount(0, 0), 3);
    EXPECT_EQ(table->getShownChipCount(1, 5), 3);
    EXPECT_EQ(table->getAreaTotalText(0)->getString(), "80");
}

TEST_F(NN2GameSceneTest, FullStateInTheFreePhaseDrawsNoChips)
{
    enterTable();
    enterReply();
    fullState(BJL_STATE_FREE, 5, "a", "70,60,0,0", "2,1,0,0,0,0;0,0,0,0,0,3;0,0,0,0,0,0;0,0,0,0,0,0", "10,0,0,0");
    qeltest::runSeconds(0.5f);
    EXPECT_EQ(chipCount(), 0u);
    EXPECT_FALSE(table->getAreaTotalText(0)->isVisible());
    EXPECT_FALSE(table->getMyBetText(0)->isVisible());
    EXPECT_TRUE(frameIs(table->getBankInfo()->getStateSprite(), NN2StateImageFree));
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(table->getChipButton(k)->isEnabled());
    }
}

TEST_F(NN2GameSceneTest, BetsGoOutOnlyWithAChipWhileBettingAndOnAnArea)
{
    enterTable();
    enterReply();
    fullState(BJL_STATE_FREE);
    sent(1);

    // Free: the buttons are off and a touch on an area is not the table's.
    qeltest::click(areaCentre(1));
    EXPECT_TRUE(sent().empty());

    serve(15, {"15"});
    EXPECT_TRUE(frameIs(table->getTipSprite(), NN2TipImages[3]));
    EXPECT_EQ(played(NN2SoundBetStart), 1);
    // Betting, no chip chosen: nothing goes out.
    qeltest::click(areaCentre(1));
    EXPECT_TRUE(sent().empty());

    chooseChip(1);
    EXPECT_TRUE(table->getGlow()->isVisible());
    EXPECT_EQ(table->getGlow()->getPosition(), table->getChipButton(1)->getPosition() + Vec2(-1.0f, 4.0f));
    // One click on di, one on the gap between areas.
    qeltest::click(areaCentre(1));
    const Rect& di = table->getAreaRect(1);
    qeltest::click(Vec2(di.getMaxX() + 4.0f, di.getMidY()));
    auto frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].command, 14);
    EXPECT_EQ(frames[0].fields, (std::vector<std::string>{"R100", "1", "50.00"}));
    // Nothing is drawn before the answer.
    EXPECT_EQ(chipCount(), 0u);

    // The touch that hits no area is claimed: nothing below it sees it.
    EXPECT_EQ(table->hitArea(Vec2(di.getMaxX() + 4.0f, di.getMidY())), NN2GameScene::NO_AREA);

    // Result: the buttons go off and the chip with them.
    serve(20, {"10", "a", kResult});
    EXPECT_EQ(table->getSelectedChip(), NN2GameScene::NO_CHIP);
    qeltest::click(areaCentre(1));
    EXPECT_TRUE(sent().empty());
}

TEST_F(NN2GameSceneTest, AnAcceptedBetDrawsTheChipAndLowersTheStakeNotTheGold)
{
    enterTable();
    enterBetting();
    chooseChip(2);
    qeltest::click(areaCentre(3));
    ASSERT_EQ(sent(1).size(), 1u);

    serve(14, {"1", "3", "100"});
    EXPECT_EQ(chipCount(), 1u);
    EXPECT_EQ(played(NN2SoundChip), 1);
    EXPECT_EQ(table->getMyBetText(3)->getString(), "100");
    EXPECT_TRUE(table->getMyBetText(3)->isVisible());
    EXPECT_EQ(table->getShownChipCount(3, 2), 1);
    // The gold shown stays; the stake carries the bet.
    EXPECT_EQ(table->getMyGoldText()->getString(), "1000.00");
    EXPECT_DOUBLE_EQ(table->getDelegate()->getPlayerInfo().getStake(), 400.0);
    EXPECT_EQ(table->getSelectedChip(), 2) << "the chip stays chosen";

    // The server's counts that include it draw nothing more for it.
    serve(16, {"7000", "", "0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,1,0,0,0"});
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(chipCount(), 1u);
    // Other players' chips arrive over the chip ticks: one of each kind per
    // area and tick.
    serve(16, {"6000", "", "3,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0"});
    EXPECT_EQ(bankText("Text_kexiafen"), "6000.00");
    qeltest::runSeconds(0.06f);
    EXPECT_LT(table->getShownChipCount(0, 0), 3) << "one a tick, not all at once";
    qeltest::runSeconds(0.2f);
    EXPECT_EQ(table->getShownChipCount(0, 0), 3);
    EXPECT_EQ(table->getAreaTotalText(0)->getString(), "30");
    EXPECT_EQ(chipCount(), 4u);
}

TEST_F(NN2GameSceneTest, ARefusedBetShowsItsTextAndChangesNothing)
{
    enterTable();
    enterBetting();
    chooseChip(0);
    serve(14, {"52"});
    UIWarning* box = warning();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), text("niuniu2_nomoney") + "500");
    EXPECT_EQ(chipCount(), 0u);
    EXPECT_FALSE(table->getMyBetText(0)->isVisible());

    // The box does not end the game: Escape still only asks.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_TRUE(hallRequests.empty());
}

TEST_F(NN2GameSceneTest, ChipValuesOffTheStandardSetGetTheirOwnPictureAndText)
{
    enterTable();
    enterBetting();
    // Chip 5 is worth 20: its own picture with a black 20 on it.
    serve(14, {"1", "0", "20"});
    ASSERT_EQ(chipCount(), 1u);
    auto* chip = dynamic_cast<Sprite*>(table->getChipLayer()->getChildren().at(0));
    ASSERT_TRUE(chip);
    EXPECT_TRUE(frameIs(chip, NN2ChipImages[5]));
    ASSERT_EQ(chip->getChildrenCount(), 1u);
    auto* label = dynamic_cast<ui::Text*>(chip->getChildren().at(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "20");
    EXPECT_EQ(label->getTextColor(), Color4B::BLACK);
    // Chip 2 is worth 100: the standard picture, no text. Both fall inside tian.
    serve(14, {"1", "0", "100"});
    auto* standard = dynamic_cast<Sprite*>(table->getChipLayer()->getChildren().at(1));
    ASSERT_TRUE(standard);
    EXPECT_TRUE(frameIs(standard, "Niuniu2/baibian_chouma_xiao_num100.png"));
    EXPECT_EQ(standard->getChildrenCount(), 0u);
    for (Node* c : table->getChipLayer()->getChildren()) {
        EXPECT_TRUE(table->getAreaRect(0).containsPoint(c->getPosition()));
    }
    // An accepted bet whose amount is no chip draws nothing.
    serve(14, {"1", "0", "7"});
    EXPECT_EQ(chipCount(), 2u);
    EXPECT_FLOAT_EQ(table->getDelegate()->getPlayerInfo().myBets[0], 127.0f);
    EXPECT_EQ(table->getMyBetText(0)->getString(), "120") << "no chip, no change on the table";
}

TEST_F(NN2GameSceneTest, GoldEqualToAChipDisablesItButAChosenChipStaysChosen)
{
    enterTable();
    enterBetting("500");
    EXPECT_TRUE(table->getChipButton(2)->isEnabled());
    EXPECT_FALSE(table->getChipButton(3)->isEnabled()) << "gold 500, chip 500";
    chooseChip(2);
    // A bet brings nothing to the gold; a new gold from the server would.
    serve(14, {"1", "0", "100"});
    EXPECT_EQ(table->getSelectedChip(), 2);
    qeltest::click(areaCentre(0));
    auto frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].fields[2], "100.00");
}

TEST_F(NN2GameSceneTest, TheChipFollowsTheMouseOverTheAreasOnly)
{
    enterTable();
    enterBetting();
    // No chip: the window's cursor and no highlight.
    qeltest::mouseMove(areaCentre(0));
    qeltest::runFrames(1);
    EXPECT_TRUE(cursorShown());
    EXPECT_FALSE(table->getHighlight(0)->isVisible());

    chooseChip(3);
    qeltest::mouseMove(areaCentre(2));
    qeltest::runFrames(1);
    EXPECT_TRUE(table->getChipCursor()->isVisible());
    EXPECT_FALSE(cursorShown());
    EXPECT_TRUE(table->getChipCursor()->getPosition().fuzzyEquals(areaCentre(2), 1.0f));
    EXPECT_TRUE(frameIs(table->getChipCursor(), NN2ChipButtonImages[3]));
    auto* cursorText
        = dynamic_cast<ui::TextAtlas*>(table->getChipCursor()->getChildByTag(NN2GameScene::TAG_CURSOR_TEXT));
    ASSERT_TRUE(cursorText);
    EXPECT_EQ(cursorText->getString(), "500");
    EXPECT_TRUE(table->getHighlight(2)->isVisible());
    EXPECT_FALSE(table->getHighlight(1)->isVisible());

    // Off the areas: the window's cursor is back, the last highlight goes.
    qeltest::mouseMove(Vec2(568, 620));
    qeltest::runFrames(1);
    EXPECT_FALSE(table->getChipCursor()->isVisible());
    EXPECT_TRUE(cursorShown());
    EXPECT_FALSE(table->getHighlight(2)->isVisible());

    // Over the open room panel the pointer is the panel's.
    clickNode(table->getRoomButton());
    ASSERT_TRUE(table->getRoomInfo()->isVisible());
    const Rect panel = cocos2d::Rect(table->getRoomInfo()->getPosition(), table->getRoomInfo()->getContentSize());
    const Vec2 onPanel(panel.getMidX(), panel.getMidY());
    ASSERT_TRUE(table->getAreaRect(3).containsPoint(onPanel));
    qeltest::mouseMove(onPanel);
    qeltest::runFrames(1);
    EXPECT_FALSE(table->getChipCursor()->isVisible());
    EXPECT_TRUE(cursorShown());
    // ...and a click there is the panel's, not a bet.
    qeltest::click(onPanel);
    EXPECT_TRUE(sent().empty());
    clickNode(table->getRoomButton());
    EXPECT_FALSE(table->getRoomInfo()->isVisible());
    EXPECT_FALSE(table->getRoomInfo()->isListening());

    // When betting ends the chip goes and the window's cursor comes back.
    qeltest::mouseMove(areaCentre(1));
    qeltest::runFrames(1);
    EXPECT_FALSE(cursorShown());
    serve(20, {"10", "a", kResult});
    EXPECT_TRUE(cursorShown());
    EXPECT_FALSE(table->getChipCursor()->isVisible());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(table->getHighlight(i)->isVisible());
    }
}

TEST_F(NN2GameSceneTest, TheClockCountsDownAndTicksInTheLastSecondsOfBetting)
{
    enterTable();
    enterReply();
    fullState(BJL_STATE_BETTING, 6);
    cocos2d::experimental::AudioEngine::clearRecordedEvents();
    qeltest::runSeconds(1.01f);
    EXPECT_FLOAT_EQ(table->getCountdown(), 5.0f);
    auto* atlas
        = dynamic_cast<ui::TextAtlas*>(table->getBankInfo()->getTextPanel()->getChildByName("Text_xiazhushijian"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getString(), "5");
    EXPECT_EQ(played(NN2SoundClock), 0);
    qeltest::runSeconds(5.0f);
    EXPECT_FLOAT_EQ(table->getCountdown(), 0.0f);
    EXPECT_EQ(played(NN2SoundClock), 5) << "at 4, 3, 2, 1 and 0";
    // Below zero it stays at 0 and the panel keeps its last value.
    qeltest::runSeconds(2.0f);
    EXPECT_FLOAT_EQ(table->getCountdown(), 0.0f);
    EXPECT_EQ(atlas->getString(), "0");
    EXPECT_EQ(played(NN2SoundClock), 5);

    // Never in the free phase.
    serve(12, {"4", "R101", nn2test::kRoomConfig, nn2test::kBanker, "9000"});
    qeltest::runSeconds(5.0f);
    EXPECT_EQ(played(NN2SoundClock), 5);
}

TEST_F(NN2GameSceneTest, TheResultDealsTheHandsThenShowsTypesThenThePopup)
{
    enterTable();
    enterBetting();
    int dealt = 0;
    auto* listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        NN2UIOutCardLayer::kCardEndEvent, [&dealt](EventCustom*) { ++dealt; });
    // Some chips lie on the table but were not drawn yet: the result draws them at once.
    serve(16, {"7000", "", "0,0,0,0,0,0;0,0,0,0,4,0;0,0,0,0,0,0;0,0,0,0,0,0"});
    cocos2d::experimental::AudioEngine::clearRecordedEvents();
    serve(20, {"10", "a", kResult});
    EXPECT_EQ(table->getShownChipCount(1, 4), 4);
    EXPECT_EQ(table->getAreaTotalText(1)->getString(), "4000");
    EXPECT_TRUE(frameIs(table->getBankInfo()->getStateSprite(), NN2StateImageResult));
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getResultLayer()->getPanel()->getChildByName<ui::Text*>("Text_myselfwin")->getString(), "120");

    // The cards land one by one: hand 4's first card first.
    EXPECT_FALSE(table->getHandNode(4)->getCard(0)->isVisible());
    qeltest::runSeconds(0.13f);
    EXPECT_TRUE(table->getHandNode(4)->getCard(0)->isVisible());
    EXPECT_FALSE(table->getHandNode(3)->getCard(0)->isVisible());
    EXPECT_TRUE(frameIs(table->getHandNode(4)->getCard(0), "Public/Card/club6.png"));
    qeltest::runSeconds(3.0f);
    EXPECT_EQ(dealt, 25);
    EXPECT_EQ(played(NN2SoundOutCard), 25);
    for (int h = 0; h < 5; ++h) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_TRUE(table->getHandNode(h)->getCard(c)->isVisible()) << h << c;
        }
        EXPECT_FALSE(table->getNiuHandNode(h)->isVisible());
    }

    // 4.0 s after the result: the hands by niu type.
    qeltest::runSeconds(0.9f);
    for (int h : {0, 1, 3, 4}) {
        EXPECT_TRUE(table->getNiuHandNode(h)->isVisible()) << h;
        EXPECT_FALSE(table->getHandNode(h)->getCard(0)->isVisible()) << h;
    }
    EXPECT_TRUE(frameIs(table->getNiuHandNode(1)->getResultSprite(), "Niuniu2/baibian_xs_niuniu.png"));
    EXPECT_TRUE(frameIs(table->getNiuHandNode(3)->getResultSprite(), "Niuniu2/baibian_xs_niu8.png"));
    EXPECT_TRUE(frameIs(table->getNiuHandNode(1)->getCard(0), "Public/Card/diamond1.png"));
    // Di has no niu: its plain node stays with its cards and its own result image.
    EXPECT_FALSE(table->getNiuHandNode(2)->isVisible());
    EXPECT_TRUE(table->getHandNode(2)->getResultSprite()->isVisible());
    EXPECT_TRUE(table->getHandNode(2)->getCard(4)->isVisible());
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getHistory()->getDigits(), "0f3a");

    // 5.0 s: the popup, the digit, my gold, the flashes and the sound.
    qeltest::runSeconds(1.0f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getHistory()->getDigits(), "f3aa");
    EXPECT_EQ(table->getMyGoldText()->getString(), "1114.00");
    EXPECT_EQ(played(NN2SoundGameOver), 1);
    // a = tian and xuan; the banker won 50, so its light flashes too.
    qeltest::runFrames(2);
    EXPECT_TRUE(table->getHighlight(0)->isVisible());
    EXPECT_FALSE(table->getHighlight(1)->isVisible());
    EXPECT_TRUE(table->getHighlight(2)->isVisible());
    EXPECT_FALSE(table->getHighlight(3)->isVisible());
    EXPECT_TRUE(table->getHighlight(NN2GameScene::BANKER_FLASH)->isVisible());
    qeltest::runSeconds(2.6f);
    EXPECT_FALSE(table->getHighlight(0)->isVisible()) << "three flashes, ending hidden";

    // The next round closes the popup and clears the table.
    serve(12, {"4", "R101", nn2test::kRoomConfig, nn2test::kBanker, "9000"});
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(chipCount(), 0u);
    EXPECT_FALSE(table->getNiuHandNode(1)->isVisible());
    EXPECT_FALSE(table->getHandNode(2)->getCard(0)->isVisible());
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(NN2GameSceneTest, FlashesFollowTheDigitAndTheBankerWin)
{
    enterTable();
    enterReply();
    fullState(BJL_STATE_FREE);
    struct Case {
        const char* digit;
        std::vector<bool> lit;
    };
    const Case cases[] = {
        {"0", {false, false, false, false}},
        {"f", {true, true, true, true}},
        {"9", {true, false, false, true}},
        {"A", {false, false, false, false}},
        {"", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digit);
        table->flashWinAreas(c.digit);
        qeltest::runFrames(1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(table->getHighlight(k)->isVisible(), c.lit[k]) << k;
        }
        qeltest::runSeconds(2.6f);
    }
    // A banker win of exactly 0 gives no banker flash.
    serve(20,
        {"10", "0",
            "1,2,3,4,5,0,1,0;14,15,16,17,18,0,1,0;27,28,29,30,31,0,1,0;40,41,42,43,44,0,1,0;"
            "6,7,8,9,10,0,1,0;0;0;0;0;1000;50"});
    qeltest::runSeconds(5.05f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_FALSE(table->getHighlight(NN2GameScene::BANKER_FLASH)->isVisible());
    // Every hand without niu keeps its plain node.
    for (int h = 0; h < 5; ++h) {
        EXPECT_TRUE(table->getHandNode(h)->getResultSprite()->isVisible()) << h;
    }
}

TEST_F(NN2GameSceneTest, FullStateInTheResultShowsHandsAndPopupAtOnce)
{
    enterTable();
    enterReply();
    cocos2d::experimental::AudioEngine::clearRecordedEvents();
    fullState(BJL_STATE_RESULT, 8, "a3f0", "100,0,0,0", "0,0,1,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0");
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_TRUE(table->getNiuHandNode(1)->isVisible());
    EXPECT_TRUE(frameIs(table->getNiuHandNode(1)->getResultSprite(), "Niuniu2/baibian_xs_niuniu.png"));
    EXPECT_TRUE(table->getHandNode(2)->getResultSprite()->isVisible());
    qeltest::runSeconds(6.0f);
    EXPECT_EQ(table->getHistory()->getDigits(), "0f3a") << "no new digit";
    EXPECT_EQ(played(NN2SoundGameOver), 0);
    EXPECT_EQ(played(NN2SoundOutCard), 0);
    EXPECT_FALSE(table->getHighlight(NN2GameScene::BANKER_FLASH)->isVisible());
}

TEST_F(NN2GameSceneTest, ANewRoundBeforeTheResultStepsKeepsTheDigitAndDropsThePopup)
{
    enterTable();
    enterBetting();
    serve(20, {"1", "c", kResult});
    qeltest::runSeconds(1.0f);
    // The server moved on after a second: no popup over the new round.
    serve(12, {"4", "R101", nn2test::kRoomConfig, nn2test::kBanker, "9000"});
    EXPECT_EQ(table->getHistory()->getDigits(), "f3ac");
    EXPECT_EQ(table->getMyGoldText()->getString(), "1114.00");
    serve(15, {"15"});
    qeltest::runSeconds(6.0f);
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getHistory()->getDigits(), "f3ac");
    for (int h = 0; h < 5; ++h) {
        EXPECT_FALSE(table->getNiuHandNode(h)->isVisible());
        for (int c = 0; c < 5; ++c) {
            EXPECT_FALSE(table->getHandNode(h)->getCard(c)->isVisible());
        }
    }
    EXPECT_EQ(table->getOutCardLayer()->getChildrenCount(), 0u);
    // And betting works on the clear table.
    chooseChip(0);
    qeltest::click(areaCentre(0));
    EXPECT_EQ(commands(sent(1)), std::vector<int>{14});
}

TEST_F(NN2GameSceneTest, TheApplyButtonFollowsGoldBankerQueueAndThrottle)
{
    enterTable();
    // Gold 200000 is enough for the banker limit of 100000.
    enterReply("200000");
    fullState(BJL_STATE_FREE);
    sent(1);
    ui::Button* apply = table->getApplyButton();
    ASSERT_TRUE(apply);
    EXPECT_TRUE(apply->isEnabled());

    clickNode(apply);
    EXPECT_EQ(commands(sent(1)), std::vector<int>{24});
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(table->canApplyBanker());
    serve(24, {"1"});
    EXPECT_FALSE(apply->isEnabled()) << "my id is in the queue now";
    serve(29, {"1", "test01s,200000;u7,5"});
    auto* list = table->getBankInfo()->getBankerQueueList();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(1))->getString(), "u7               5.00");
    serve(29, {"2", "u8,waiting"});
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(0))->getString(), "u8             waiting");

    // Out of the queue the button follows the rule again; the throttle
    // still holds until the room's interval has passed.
    serve(12, {"4", "R101", nn2test::kRoomConfig, nn2test::kBanker, "9000"});
    EXPECT_TRUE(apply->isEnabled());
    clickNode(apply);
    ASSERT_TRUE(warning());
    EXPECT_EQ(warning()->getText(), text("bjl_upspeed_apply_banker"));
    EXPECT_TRUE(sent().empty());
    warning()->removeFromParent();
    qeltest::runSeconds(3.05f);
    EXPECT_TRUE(table->canApplyBanker());
    clickNode(apply);
    EXPECT_EQ(commands(sent(1)), std::vector<int>{24});

    // As the banker, or short of the limit, the button is off.
    serve(12, {"4", "R102", nn2test::kRoomConfig, "test01s#200000#1#0", "9000"});
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(frameIs(table->getTipSprite(), NN2TipImages[1])) << "the banker changed";
}

TEST_F(NN2GameSceneTest, PanelsShowRoomLimitsPlayerListAndHistory)
{
    enterTable();
    enterReply();
    fullState(BJL_STATE_FREE, 5, "0123456789abcdef");
    auto* room = table->getRoomInfo();
    clickNode(table->getRoomButton());
    EXPECT_TRUE(room->isVisible());
    EXPECT_EQ(room->getRoot()->getChildByName<ui::Text*>("Text_bankerlimit")->getString(), "100000");
    EXPECT_EQ(room->getRoot()->getChildByName<ui::Text*>("Text_arealimit")->getString(), "20000");
    EXPECT_EQ(room->getRoot()->getChildByName<ui::Text*>("Text_playerlimit")->getString(), "5000");

    // The player list fills from the record whole, also after an addition;
    // its button stays hidden, so it only opens from code.
    serve(93, {"1", "u1,100;u2,200"});
    serve(94, {"1", "u3,300"});
    auto* list = table->getPlayerList()->getList();
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(2))->getString(), "u3  300");
    clickNode(table->getPlayersButton());
    EXPECT_FALSE(table->getPlayerList()->isVisible());

    // The history: newest first from the server, oldest first on the page.
    NN2HistoryCircleNode* history = table->getHistory();
    EXPECT_EQ(history->getDigits(), "fedcba9876543210");
    EXPECT_EQ(history->getLastShown(), 15);
    serve(92, {"3a0"});
    EXPECT_EQ(history->getDigits(), "0a3");
}

TEST_F(NN2GameSceneTest, EscapeAsksAndOkLeavesWithoutARequestOrABox)
{
    enterTable();
    enterBetting();
    sent(1);
    chooseChip(0);
    qeltest::mouseMove(areaCentre(0));
    qeltest::runFrames(1);
    ASSERT_FALSE(cursorShown());

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    UIDialog* box = dialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), text("WantToExitGame"));
    // With the box up the pointer is the box's.
    qeltest::mouseMove(areaCentre(0));
    qeltest::runFrames(1);
    EXPECT_TRUE(cursorShown());

    // Cancel keeps the game.
    clickNode(
        cocos2d::LayoutLookup::seekByName(cocos2d::LayoutLookup::seekByName(box, "Node_dialog"), "Button_cancel"));
    qeltest::runFrames(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(hallRequests.empty());
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_CONNECTED);

    // The corner menu's return asks the same; OK leaves.
    UIMainMenu* menu = nullptr;
    for (Node* child : table->getChildren()) {
        menu = menu ? menu : dynamic_cast<UIMainMenu*>(child);
    }
    ASSERT_TRUE(menu);
    clickNode(menu->getReturnButton());
    qeltest::runFrames(1);
    box = dialog();
    ASSERT_TRUE(box);
    uncount();
    clickNode(cocos2d::LayoutLookup::seekByName(cocos2d::LayoutLookup::seekByName(box, "Node_dialog"), "Button_ok"));
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_TRUE(cursorShown());
    EXPECT_TRUE(AudioManager::getInstance()->musicPath.empty());
    EXPECT_EQ(warning(), nullptr) << "no Disconnect box";
    EXPECT_TRUE(fake->waitForClientClosed());
    fake->pump();
    for (const auto& f : fake->frames()) {
        EXPECT_NE(f.command, 102);
        EXPECT_NE(f.command, 8);
    }
    // The next frame swaps the scene; the table's delegate leaves the socket server.
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

TEST_F(NN2GameSceneTest, ALostConnectionShowsABoxWhoseOkLeaves)
{
    enterTable();
    enterBetting();
    uncount();
    fake->closeClient();
    ASSERT_TRUE(fake->waitUntil([this] { return warning() != nullptr; }));
    EXPECT_EQ(warning()->getText(), text("Disconnect"));
    EXPECT_TRUE(hallRequests.empty());
    clickNode(
        cocos2d::LayoutLookup::seekByName(cocos2d::LayoutLookup::seekByName(warning(), "Node_warning"), "Button_ok"));
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
}

TEST_F(NN2GameSceneTest, IndexesFromTheRecordsAreCheckedBeforeUse)
{
    qeltest::LogCapture logs;
    enterTable();
    enterBetting();
    table->onBetPlaced(4, 0);
    table->onBetPlaced(-1, 0);
    table->onBetPlaced(0, 6);
    table->addChipSprite(9, 0);
    table->setMyBetText(4, 5.0f);
    table->flashArea(7);
    table->selectChip(9, table->getChipButton(0));
    EXPECT_EQ(chipCount(), 0u);
    EXPECT_EQ(table->getSelectedChip(), NN2GameScene::NO_CHIP);
    EXPECT_TRUE(logs.contains("no area"));
    EXPECT_TRUE(logs.contains("no chip"));
    // A hand record the delegate let through as it came: shown, never past the tables.
    serve(20, {"10", "z", "0,0,0,0,0,0,0,0;99,1,2,3,4,5,1,0;1,2,3,4,5,6;;"});
    qeltest::runSeconds(5.1f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getHistory()->getDigits(), "f3az") << "kept, though it marks nothing";
}

TEST_F(NN2GameSceneTest, TheDestructorClearsTheSocketServersDelegate)
{
    enterTable();
    uncount();
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
    Director::getInstance()->replaceScene(Scene::create());
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    EXPECT_TRUE(cursorShown());
}

} // namespace
