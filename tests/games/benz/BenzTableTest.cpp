// The car wheel's table under the fixed-step loop, against a fake server:
// the pixel-exact areas, betting, the chaser lights, the car's run to the
// server's result, the result panel, the round's end and the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "BenzSceneFixture.h"
#include "games/benz/BenzBet.h"
#include "games/benz/BenzCar.h"
#include "games/benz/BenzHistory.h"
#include "games/benz/MoveToCirclePoint.h"
#include "protocol/GameList.h"

using namespace cocos2d;
using namespace benztest;
using Benz::BenzGameScene;

namespace {

float wrapDegrees(float a)
{
    float r = std::fmod(a, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// Frames of dt until pred holds or seconds of engine time pass; the engine
// time taken.
float runUntil(const std::function<bool()>& pred, float seconds, float dt = qeltest::kFrame)
{
    float t = 0.0f;
    while (!pred() && t < seconds) {
        qeltest::runFrames(1, dt);
        t += dt;
    }
    return t;
}

} // namespace

TEST_F(BenzSceneTest, TouchesAreClaimedOnlyOnOpaqueMaskPixels)
{
    enterTable();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        Sprite* mask = layer->getAreaMask(n);
        ASSERT_TRUE(mask);
        EXPECT_EQ(mask->getTag(), n);
        EXPECT_FALSE(mask->isVisible());
        Touch corner;
        // Inside the box, outside the rounded corner.
        corner.setTouchInfo(0, areaPoint(n, 2, 2), Vec2::ZERO);
        EXPECT_FALSE(layer->onTouchBegan(&corner, nullptr));
        Touch middle;
        middle.setTouchInfo(0, areaCentre(n), Vec2::ZERO);
        EXPECT_TRUE(layer->onTouchBegan(&middle, nullptr));
    }
    Touch track;
    track.setTouchInfo(0, layer->getRoot()->convertToWorldSpace(layer->trackPoint(4)), Vec2::ZERO);
    EXPECT_FALSE(layer->onTouchBegan(&track, nullptr));
}

TEST_F(BenzSceneTest, TheTitleIsTheNameTheHallAndTheRoomListGiveTheGame)
{
    enterTable();
    const GameFacts* facts = findGameFacts(GAME_BENZ);
    ASSERT_TRUE(facts);
    // The rooms are titled with the game list's name; the text table holds the same.
    EXPECT_EQ(TextTable::getInstance()->getString("game_name_benz"), facts->name);
    auto* title = LayoutLookup::child<ui::Text>(layer->getRoot(), "Text_title");
    ASSERT_TRUE(title) << "the title is a text of the table, not painted into its picture";
    EXPECT_TRUE(qeltest::shown(title));
    EXPECT_EQ(title->getString(), facts->name);
}

TEST_F(BenzSceneTest, BetsLowerTheGoldAtOnceAndTheStartButtonSendsThem)
{
    enterTable();
    enterRoom();
    EXPECT_EQ(info("Text_id"), "test01s") << "账号 is the account, not the player id";
    EXPECT_EQ(info("Text_jinbi"), "1000.00");
    EXPECT_EQ(info("Text_chengji"), "0");
    EXPECT_EQ(info("Text_touzhu"), "0");
    EXPECT_EQ(info("Text_roominfo"), "RoomA");
    EXPECT_EQ(info("Text_choushui"), "5%");
    EXPECT_FALSE(layer->getChipButton(0)->isEnabled());
    roomSettings();
    EXPECT_TRUE(layer->getChipButton(0)->isEnabled());
    auto* chipLabel
        = dynamic_cast<ui::TextAtlas*>(layer->getChipButton(0)->getParent()->getChildByName("TextAtlas_gold5"));
    ASSERT_TRUE(chipLabel);
    EXPECT_EQ(chipLabel->getString(), "5000");
    EXPECT_EQ(info("Text_totallimit"), "2000");
    EXPECT_EQ(info("Text_arealimit"), "500");
    EXPECT_FALSE(layer->getStartButton()->isEnabled());

    // Without a chip an area takes nothing and stays silent.
    playedSounds();
    qeltest::click(areaCentre(2));
    qeltest::runFrames(1);
    EXPECT_TRUE(layer->getBets().empty());
    EXPECT_EQ(timesPlayed(playedSounds(), Benz::BenzGameLayer::kClickSound), 0);

    selectChip(0);
    EXPECT_TRUE(layer->getRoot()->getChildByName("Node_buttons")->getChildByName("Sprite_guang")->isVisible());
    // A transparent corner of area 2 is no bet.
    qeltest::click(areaPoint(2, 2, 2));
    qeltest::click(areaCentre(2));
    qeltest::click(areaCentre(2));
    qeltest::runFrames(30);
    EXPECT_EQ(timesPlayed(playedSounds(), Benz::BenzGameLayer::kClickSound), 2);
    ASSERT_EQ(layer->getBets().size(), 2u);
    EXPECT_EQ(layer->getBets()[0]->getAmountLabel()->getString(), "10");
    // The chips landed scattered round the area's centre.
    for (Benz::BenzBet* bet : layer->getBets()) {
        const Vec2 at = bet->getParent()->convertToWorldSpace(bet->getPosition());
        EXPECT_LE(std::fabs(at.x - areaCentre(2).x), 40.0f);
        EXPECT_LE(std::fabs(at.y - areaCentre(2).y), 23.0f);
    }
    EXPECT_EQ(layer->getAreaLabel(2)->getString(), "20");
    EXPECT_TRUE(layer->getAreaLabel(2)->isVisible());
    EXPECT_FALSE(layer->getAreaLabel(3)->isVisible());
    EXPECT_EQ(info("Text_touzhu"), "20");
    EXPECT_EQ(info("Text_jinbi"), "980.00");
    EXPECT_TRUE(layer->getStartButton()->isEnabled());
    EXPECT_TRUE(sent().empty()) << "a bet is local until start";

    // Area limit 500: 500 more on area 2 is refused with its text.
    selectChip(3);
    qeltest::click(areaCentre(2));
    qeltest::runFrames(1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{TextTable::getInstance()->getString("Benz_up_person_can_chip")}));
    EXPECT_EQ(info("Text_jinbi"), "980.00");
    EXPECT_EQ(layer->getBets().size(), 2u);
    closeBoxes();

    qeltest::click(layer->getStartButton()->getParent()->convertToWorldSpace(layer->getStartButton()->getPosition()));
    const auto frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].command, 10);
    EXPECT_EQ(frames[0].fields, (Fields{"0,20,0,0,0,0,0,0"}));
    EXPECT_FALSE(layer->getStartButton()->isEnabled());
    EXPECT_TRUE(layer->isBettingOpen());

    // Pressing the chosen chip again lets it go.
    selectChip(0);
    qeltest::click(layer->getChipButton(0)->getParent()->convertToWorldSpace(layer->getChipButton(0)->getPosition()));
    qeltest::runFrames(1);
    EXPECT_EQ(layer->getSelectedChip(), -1);
    EXPECT_FALSE(layer->getRoot()->getChildByName("Node_buttons")->getChildByName("Sprite_guang")->isVisible());
}

TEST_F(BenzSceneTest, NotEnoughGoldIsRefused)
{
    enterTable();
    enterRoom("5");
    roomSettings();
    selectChip(0);
    qeltest::click(areaCentre(7));
    qeltest::runFrames(1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{TextTable::getInstance()->getString("USER_NOT_MONEY")}));
    EXPECT_TRUE(layer->getBets().empty());
    EXPECT_EQ(info("Text_jinbi"), "5.00");
}

TEST_F(BenzSceneTest, TheMouseShowsTheFrameOfTheAreaUnderItWhenAChipIsChosen)
{
    enterTable();
    enterRoom();
    roomSettings();
    qeltest::mouseMove(areaCentre(4));
    EXPECT_FALSE(layer->getAreaFrame(4)->isVisible()) << "no chip chosen";
    selectChip(1);
    qeltest::mouseMove(areaCentre(4));
    EXPECT_TRUE(layer->getAreaFrame(4)->isVisible());
    qeltest::mouseMove(areaPoint(4, 1, 1));
    EXPECT_FALSE(layer->getAreaFrame(4)->isVisible());
}

TEST_F(BenzSceneTest, TheChaserLightsStepEverySecond)
{
    enterTable();
    const int first = layer->getChaserIndex();
    for (int second = 1; second <= 5; ++second) {
        qeltest::runSeconds(1.0f);
        const int i = layer->getChaserIndex();
        EXPECT_EQ(i, (first + second) % 32);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(layer->isLightLit((i + 8 * k) % 32)) << second;
        }
        EXPECT_FALSE(layer->isLightLit((i + 1) % 32));
    }
    // A flash lasts 0.8 s.
    const int i = layer->getChaserIndex();
    qeltest::runSeconds(0.85f);
    EXPECT_FALSE(layer->isLightLit(i));
    EXPECT_EQ(layer->getLight(i)->getOpacity(), 0);
}

// One run to the server's result, frame by frame: the car is on each step's
// place when the next step starts, the steps take the planned times, the
// bends turn the car to their centre, the car stops on the result and the
// panel opens only afterwards, d after the result.
class BenzRunTest : public BenzSceneTest, public ::testing::WithParamInterface<float> {};

TEST_P(BenzRunTest, TheCarRunsToTheResultAndStopsBeforeThePanel)
{
    const float dt = GetParam();
    enterTable();
    enterRoom();
    roomSettings();
    const int start = layer->getCurrentPosition();
    const int type = 7;
    playedSounds();
    result(type, "20", "-20", "980");
    ASSERT_EQ(table->getRoundState(), BenzGameScene::RoundState::RUNNING);
    const Benz::BenzRunPlan plan = layer->getRunPlan();
    EXPECT_EQ(plan.current, start);
    EXPECT_EQ(Benz::benzTrackType(plan.target), type);
    EXPECT_EQ(plan.steps, plan.target - start + 96);
    EXPECT_FLOAT_EQ(table->getPlannedDuration(), plan.plannedDuration());
    EXPECT_FALSE(layer->isBettingOpen());
    EXPECT_FALSE(layer->isChasing());
    EXPECT_FALSE(layer->isMouseListenerRegistered());

    Benz::BenzCar* car = layer->getCar();
    const Vec2 leftCentre
        = layer->getRoot()->getChildByName("Node_carPos")->getChildByName("Node_xinPosLeft")->getPosition();
    const Vec2 rightCentre
        = layer->getRoot()->getChildByName("Node_carPos")->getChildByName("Node_xinPosRight")->getPosition();
    float t = 0.0f;
    float stoppedAt = -1.0f;
    int lastCount = layer->getStepCount();
    int placesChecked = 0;
    int bendFrames = 0;
    while (table->getRoundState() == BenzGameScene::RoundState::RUNNING && t < 20.0f) {
        qeltest::runFrames(1, dt);
        t += dt;
        const int count = layer->getStepCount();
        if (count != lastCount && count < plan.steps && count - lastCount == 1 && layer->isCarRunning()) {
            // A step just ended and the next one has not moved yet.
            EXPECT_LT(car->getPosition().distance(layer->trackPoint(plan.destination(count - 2))), 0.01f) << count;
            ++placesChecked;
        }
        const bool stepStarted = count != lastCount;
        lastCount = count;
        const int q = Benz::benzTrackQuarter(plan.destination(count - 1));
        if (stepStarted) {
            // A bend's move turns the car from its first frame on.
        } else if (layer->isCarRunning() && (q == 1 || q == 3)) {
            const Vec2 centre = q == 1 ? rightCentre : leftCentre;
            EXPECT_NEAR(wrapDegrees(car->getRotation()),
                wrapDegrees(Benz::MoveToCirclePoint::getHeading(car->getPosition(), centre) + 180.0f), 0.01f);
            ++bendFrames;
        } else if (layer->isCarRunning()) {
            EXPECT_FLOAT_EQ(car->getRotation(), static_cast<float>(q * 90));
        }
        if (stoppedAt < 0.0f && !layer->isCarRunning()) {
            stoppedAt = t;
            EXPECT_EQ(count, plan.steps);
            EXPECT_FALSE(table->getResultLayer()->isVisible()) << "the panel before the car stopped";
        }
    }
    ASSERT_EQ(table->getRoundState(), BenzGameScene::RoundState::RESULT);
    ASSERT_GT(stoppedAt, 0.0f);
    // The chain ends by the planned duration (within the frame that ends it).
    EXPECT_LE(stoppedAt, plan.plannedDuration() + dt);
    EXPECT_GE(stoppedAt, plan.runningTime() - 2.0f * dt);
    EXPECT_NEAR(t, plan.plannedDuration(), 2.0f * dt);
    if (dt < 0.02f) {
        EXPECT_GT(placesChecked, plan.steps / 2);
    }
    EXPECT_GT(bendFrames, 0);
    EXPECT_LT(car->getPosition().distance(layer->trackPoint(plan.target)), 0.01f);

    // Step times by phase.
    ASSERT_EQ(layer->getStepTimes().size(), static_cast<size_t>(plan.steps));
    for (int i = 0; i < plan.steps; ++i) {
        EXPECT_FLOAT_EQ(layer->getStepTimes()[static_cast<size_t>(i)], plan.stepTime(i)) << i;
    }
    // Each sound once in the round.
    const auto sounds = playedSounds();
    EXPECT_EQ(timesPlayed(sounds, Benz::BenzGameLayer::kRunSound), 1);
    EXPECT_EQ(timesPlayed(sounds, Benz::BenzGameLayer::kStopSound), 1);
    EXPECT_EQ(timesPlayed(sounds, BenzGameScene::kLoseSound), 1);
    EXPECT_EQ(timesPlayed(sounds, BenzGameScene::kWinSound), 0);

    // The result panel: the type's logo and multiplier, the amount, the lose picture.
    Benz::BenzResultLayer* panel = table->getResultLayer();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isBlocking());
    EXPECT_TRUE(frameIs(panel->getLogoSprite(), Benz::BenzResultLogos[type]));
    EXPECT_TRUE(frameIs(panel->getMultiplierSprite(), Benz::BenzMultiplierPictures[type]));
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "-20");
    EXPECT_TRUE(frameIs(panel->getWinLoseSprite(), "Benz/benchi_xs_shulebei.png"));
    EXPECT_EQ(info("Text_jinbi"), "980.00");
    EXPECT_EQ(info("Text_chengji"), "-20");
    EXPECT_EQ(layer->getHistory()->HistoryList.back(), type);
    EXPECT_EQ(layer->getHistory()->HistoryList.size(), 26u);
    EXPECT_TRUE(layer->isChasing());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BenzRunTest, ::testing::Values(1.0f / 60.0f, 1.0f / 20.0f));

TEST_F(BenzSceneTest, TheResultStaysForTheDelayThenTheTableOpensAgain)
{
    enterTable();
    enterRoom();
    roomSettings("26", "3");
    selectChip(0);
    qeltest::click(areaCentre(5));
    qeltest::runFrames(20);
    ASSERT_EQ(layer->getBets().size(), 1u);
    qeltest::click(layer->getStartButton()->getParent()->convertToWorldSpace(layer->getStartButton()->getPosition()));
    ASSERT_EQ(sent(1).size(), 1u);
    result(5, "10", "390", "1390");
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::RESULT; }, 20.0f);
    ASSERT_EQ(table->getRoundState(), BenzGameScene::RoundState::RESULT);
    EXPECT_EQ(table->getResultLayer()->getMoneyLabel()->getString(), "390");
    EXPECT_TRUE(frameIs(table->getResultLayer()->getWinLoseSprite(), "Benz/benchi_xs_yinglebei.png"));
    EXPECT_FALSE(layer->getAreaLabel(5)->isVisible()) << "the totals are wiped with the result";
    // The music and the mouse come back 2 s after the panel opens.
    qeltest::runSeconds(1.9f);
    EXPECT_FALSE(layer->isMouseListenerRegistered());
    qeltest::runSeconds(0.2f);
    EXPECT_TRUE(layer->isMouseListenerRegistered());
    // The panel starts to close after 3 s and is gone half a second later.
    qeltest::runSeconds(0.85f);
    EXPECT_EQ(table->getRoundState(), BenzGameScene::RoundState::RESULT);
    qeltest::runSeconds(0.1f);
    EXPECT_EQ(table->getRoundState(), BenzGameScene::RoundState::BETTING);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    qeltest::runSeconds(0.55f);
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_FALSE(table->getResultLayer()->isBlocking());
    EXPECT_TRUE(layer->getBets().empty());
    EXPECT_TRUE(layer->isBettingOpen());
    EXPECT_EQ(info("Text_touzhu"), "0");
    EXPECT_EQ(info("Text_chengji"), "390");
    // The next run starts where this one stopped.
    EXPECT_EQ(layer->getCurrentPosition(), layer->getTargetPosition());
    EXPECT_EQ(Benz::benzTrackType(layer->getCurrentPosition()), 5);
}

TEST_F(BenzSceneTest, TheCloseButtonEndsTheRoundOnce)
{
    enterTable();
    enterRoom();
    roomSettings("26", "5");
    result(2, "0", "0", "1000");
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::RESULT; }, 20.0f);
    ASSERT_EQ(table->getRoundState(), BenzGameScene::RoundState::RESULT);
    // The panel swallows touches meant for the table.
    qeltest::click(layer->getChipButton(0)->getParent()->convertToWorldSpace(layer->getChipButton(0)->getPosition()));
    qeltest::runFrames(1);
    EXPECT_EQ(layer->getSelectedChip(), -1);
    ui::Button* close = table->getResultLayer()->getCloseButton();
    ASSERT_TRUE(close);
    qeltest::click(close->getParent()->convertToWorldSpace(close->getPosition()));
    qeltest::runFrames(1);
    EXPECT_FALSE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getRoundState(), BenzGameScene::RoundState::BETTING);
    EXPECT_TRUE(layer->isBettingOpen());
    EXPECT_TRUE(layer->isMouseListenerRegistered());

    // A bet of the next round survives the old round's delays.
    selectChip(0);
    qeltest::click(areaCentre(1));
    qeltest::runFrames(1);
    ASSERT_EQ(layer->getBets().size(), 1u);
    qeltest::runSeconds(6.0f);
    EXPECT_EQ(layer->getBets().size(), 1u);
    EXPECT_EQ(info("Text_touzhu"), "10");
}

// From the draw to the next round the table takes no chip and start is
// dark: a list sent then only met the server's refusal. Chips laid but not
// sent when the draw comes leave the table and go back to the gold at once,
// with a word.
TEST_F(BenzSceneTest, TheDrawClosesBettingAndHandsBackTheChipsNotSent)
{
    enterTable();
    enterRoom();
    roomSettings("26", "3");
    selectChip(0); // 10
    qeltest::click(areaCentre(2));
    ui::Button* start = layer->getStartButton();
    const Vec2 startAt = start->getParent()->convertToWorldSpace(start->getPosition());
    qeltest::click(startAt);
    ASSERT_EQ(sent(1).back().fields, (Fields{"0,10,0,0,0,0,0,0"}));
    selectChip(1); // 50
    qeltest::click(areaCentre(4));
    qeltest::click(areaCentre(4));
    qeltest::runFrames(20);
    ASSERT_EQ(layer->getBets().size(), 3u);
    EXPECT_EQ(info("Text_jinbi"), "890.00");
    EXPECT_TRUE(start->isEnabled());

    // The server drew with the 10 it holds on area 2.
    result(4, "10", "-10", "990");
    EXPECT_FALSE(layer->isBettingOpen());
    EXPECT_FALSE(start->isEnabled());
    ASSERT_EQ(layer->getBets().size(), 1u);
    EXPECT_EQ(layer->getBets()[0]->getAmountLabel()->getString(), "10");
    EXPECT_FALSE(layer->getAreaLabel(4)->isVisible());
    EXPECT_EQ(layer->getAreaLabel(2)->getString(), "10");
    EXPECT_EQ(info("Text_jinbi"), "990.00");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{TextTable::getInstance()->getString("Wheel_bets_returned")}));
    closeBoxes();

    // While the car runs a press on an area is answered and lays nothing,
    // and start sends nothing.
    playedSounds();
    qeltest::click(areaCentre(6));
    qeltest::runFrames(1);
    EXPECT_EQ(layer->getBets().size(), 1u);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{TextTable::getInstance()->getString("Wheel_bets_closed")}));
    closeBoxes();
    qeltest::click(startAt);
    EXPECT_TRUE(sent().empty());

    // Open again after the result, with the server's gold and nothing handed back twice.
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::RESULT; }, 20.0f);
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::BETTING; }, 5.0f);
    ASSERT_TRUE(layer->isBettingOpen());
    EXPECT_TRUE(layer->getBets().empty());
    EXPECT_EQ(info("Text_jinbi"), "990.00");
    qeltest::runSeconds(0.6f); // the panel's closing
    qeltest::click(areaCentre(4));
    qeltest::runFrames(1);
    EXPECT_EQ(layer->getBets().size(), 1u);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(boxTexts().empty());

    // Everything sent before the draw: nothing to hand back, nothing said.
    qeltest::click(startAt);
    ASSERT_EQ(sent(1).back().fields, (Fields{"0,0,0,50,0,0,0,0"}));
    result(1, "50", "-50", "940");
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(layer->getBets().size(), 1u);
}

// The close button sits on the panel's corner and fades in and out with it.
TEST_F(BenzSceneTest, TheCloseButtonFadesWithItsPanel)
{
    enterTable();
    enterRoom();
    roomSettings("26", "3");
    result(3, "0", "0", "1000");
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::RESULT; }, 20.0f);
    ASSERT_EQ(table->getRoundState(), BenzGameScene::RoundState::RESULT);
    Benz::BenzResultLayer* result = table->getResultLayer();
    ui::Button* close = result->getCloseButton();
    Node* panel = LayoutLookup::find(result, "Panel_layout");
    ASSERT_TRUE(close && panel);
    auto followsThePanel = [&](float seconds) {
        int fading = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            EXPECT_EQ(close->getDisplayedOpacity(), panel->getDisplayedOpacity()) << "frame " << f;
            fading += panel->getDisplayedOpacity() < 255 ? 1 : 0;
            qeltest::runFrames(1);
        }
        return fading;
    };
    EXPECT_GT(followsThePanel(0.5f), 3) << "the opening fades in";
    EXPECT_EQ(close->getDisplayedOpacity(), 255);
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::BETTING; }, 5.0f);
    EXPECT_GT(followsThePanel(0.4f), 3) << "the closing fades out";
}

TEST_F(BenzSceneTest, ResultsOutOfTurnAreLoggedAndIgnored)
{
    enterTable();
    enterRoom();
    // A result before any settings runs from position 0, not from garbage.
    result(1, "0", "0", "1000");
    EXPECT_EQ(layer->getRunPlan().current, 0);
    EXPECT_EQ(table->getRoundState(), BenzGameScene::RoundState::RUNNING);
    const Benz::BenzRunPlan plan = layer->getRunPlan();
    {
        qeltest::LogCapture log;
        result(6, "0", "0", "1000");
        EXPECT_TRUE(log.contains("ignored"));
    }
    EXPECT_EQ(layer->getRunPlan().target, plan.target);
    runUntil([&] { return table->getRoundState() == BenzGameScene::RoundState::RESULT; }, 20.0f);
    {
        qeltest::LogCapture log;
        result(3, "0", "0", "1000");
        EXPECT_TRUE(log.contains("ignored"));
    }
    EXPECT_TRUE(frameIs(table->getResultLayer()->getLogoSprite(), Benz::BenzResultLogos[1]));

    // A second settings message keeps the history at its length.
    roomSettings("26");
    roomSettings("26");
    EXPECT_EQ(layer->getHistory()->HistoryList.size(), 26u);
}

TEST_F(BenzSceneTest, EscapeAndOkSendTheLeaveRequestAndGoToTheHall)
{
    enterTable();
    enterRoom();
    // The table's own delegate on the socket server, to see it cleared.
    CCSocketServer::getInstance()->setDelegate(table->getDelegate());
    counter.target = nullptr;
    sent();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    auto* dialog = table->getChildByTag(UIDialog::kTag);
    ASSERT_TRUE(dialog);
    Node* ok = LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok");
    ASSERT_TRUE(ok);
    qeltest::click(ok->getParent()->convertToWorldSpace(ok->getPosition()));
    const auto frames = sent(1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].command, 102);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_TRUE(AudioManager::getInstance()->musicPath.empty());
    // Once the table is gone the socket server no longer knows its delegate.
    qeltest::runFrames(2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

TEST_F(BenzSceneTest, OnTheWayOutASecondLeaveDoesNothing)
{
    enterTable();
    enterRoom();
    sent();
    table->retain(); // the hall replaces it
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    pressBox(table->getChildByTag(UIDialog::kTag), "Node_dialog", "Button_ok");
    ASSERT_TRUE(table->isLeaving());
    // The delegate's news of a lost connection comes late: no box whose OK
    // would leave a second time.
    table->getDelegate()->onDisconnected();
    EXPECT_TRUE(warningsOn(table).empty());
    qeltest::runFrames(2);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    table->release();
    table = nullptr;
}

TEST_F(BenzSceneTest, TheTableOwnsItsDelegateAndClearsItWhenItGoes)
{
    enterTable();
    CCSocketServer::getInstance()->setDelegate(table->getDelegate());
    counter.target = nullptr;
    Director::getInstance()->replaceScene(Scene::create());
    table = nullptr;
    qeltest::runFrames(3);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}
