// The birds-and-beasts scene against scripted frames: the heartbeat, chips
// and refusals, a whole round from the bets through the run of the light to
// the result panel and the history, the mask, the fixes to the round's
// sequence, and the way out.
#include "AnimalSceneFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/SchedulerLimits.h"
#include "games/animal/AnimalRing.h"

USING_NS_CC;
using namespace animaltest;
using Animal::AnimalHistory;

namespace {

bool shown(Node* node) { return node && node->isVisible(); }

TEST_F(AnimalSceneTest, HeartbeatGoesAtOnceThenEveryTenSecondsOnOneSchedule)
{
    enterScene();
    serve("1@test01s&1000.00&10001&&飞禽走兽初级场&0.05");
    EXPECT_EQ(count(sent(1), 250), 1);
    EXPECT_EQ(info("BitmapFontLabel_id"), "test01s") << "账号 is the account, not the player id";
    EXPECT_EQ(info("BitmapFontLabel_gold"), "1000.00");
    EXPECT_EQ(info("BitmapFontLabel_score"), "0");
    EXPECT_EQ(table()->getRoomText()->getString(), "飞禽走兽初级场(抽水:5%)");

    qeltest::runSeconds(9.8f);
    EXPECT_EQ(count(sent(), 250), 0);
    qeltest::runSeconds(0.2f);
    EXPECT_EQ(count(sent(), 250), 1);

    // A second enter reply: one at once, and still one schedule.
    qeltest::runSeconds(4.0f);
    serve("1@test01s&1000.00&10001&&飞禽走兽初级场&0.05");
    EXPECT_EQ(count(sent(1), 250), 1);
    qeltest::runSeconds(10.0f);
    EXPECT_EQ(count(sent(), 250), 1);
    EXPECT_TRUE(scene->isHeartbeatRunning());
}

TEST_F(AnimalSceneTest, AHostileCommissionRateIsHeldWithinTheWhole)
{
    // The rate is shown as a whole percentage: one outside 0 to 1 is held
    // there and logged; one that reads as no number is 0.
    struct Case {
        const char* rate;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"9.2e18", "100%", true},
        {"2147483648", "100%", true},
        {"-0.5", "0%", true},
        {"1e999", "0%", false},
        {"nan", "0%", false},
        {"0.29", "29%", false},
    };
    enterScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        qeltest::LogCapture log;
        serve(std::string("1@test01s&1000.00&10001&&飞禽走兽初级场&") + c.rate);
        EXPECT_EQ(table()->getRoomText()->getString(), std::string("飞禽走兽初级场(抽水:") + c.shown + ")");
        EXPECT_EQ(log.contains("commission rate"), c.logged);
    }
}

TEST_F(AnimalSceneTest, ChipsGlowAndRefusalsComeInTheirCheckOrder)
{
    enterScene();
    serve("1@test01s&1000.00&10001&&飞禽走兽初级场&0.05");
    // Before the room settings the chips and start are off.
    EXPECT_FALSE(table()->getChip(0)->isEnabled());
    EXPECT_FALSE(table()->getStartButton()->isEnabled());
    serve("5@0&飞禽走兽初级场&1&50&10,50,100,200,500,5000&800.00&500.00&28&3");
    EXPECT_TRUE(table()->getChip(0)->isEnabled());
    auto* chipLabel = dynamic_cast<ui::TextAtlas*>(LayoutLookup::seekByName(table()->getRoot(), "TextAtlas_gold5"));
    ASSERT_TRUE(chipLabel);
    EXPECT_EQ(chipLabel->getString(), "5000");
    EXPECT_EQ(info("BitmapFontLabel_slimited"), "500");
    EXPECT_EQ(info("BitmapFontLabel_alimited"), "800");

    chip(2);
    chip(4);
    EXPECT_EQ(table()->getSelectedChip(), table()->getChip(4));
    EXPECT_FALSE(table()->getChip(2)->isSelected());
    EXPECT_TRUE(shown(table()->getChipGlow()));
    EXPECT_EQ(table()->getChipGlow()->getPosition(), table()->getChip(4)->getPosition());
    // The chosen chip again: none chosen, no glow, and presses do nothing.
    chip(4);
    EXPECT_EQ(table()->getSelectedChip(), nullptr);
    EXPECT_FALSE(shown(table()->getChipGlow()));
    area(3);
    EXPECT_EQ(areaText(3), "0");
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(played(Animal::AnimalGameLayer::kChipSelectSound), 3);

    chip(2); // 100
    for (int i = 0; i < 5; ++i) {
        area(3);
    }
    EXPECT_EQ(areaText(3), "500"); // exactly the area limit
    EXPECT_EQ(info("BitmapFontLabel_bet"), "500");
    EXPECT_EQ(info("BitmapFontLabel_gold"), "500.00");
    EXPECT_TRUE(table()->getStartButton()->isEnabled());
    EXPECT_EQ(played(Animal::AnimalGameLayer::kChipSound), 5);
    std::vector<std::string> texts;
    area(3); // over the area's limit
    texts.push_back(takeWarning());
    for (int i = 0; i < 3; ++i) {
        area(1);
    }
    EXPECT_EQ(info("BitmapFontLabel_bet"), "800"); // exactly the round's limit
    area(2);                                       // over the round's limit
    texts.push_back(takeWarning());
    chip(5); // 5000: more than the gold left, and over both limits
    area(2);
    texts.push_back(takeWarning());
    EXPECT_EQ(texts,
        (std::vector<std::string>{
            textOf("Benz_up_person_can_chip"), textOf("Benz_up_common_can_chip"), textOf("USER_NOT_MONEY")}));
    EXPECT_EQ(areaText(2), "0");
    EXPECT_EQ(info("BitmapFontLabel_bet"), "800");
    EXPECT_EQ(played(Animal::AnimalGameLayer::kChipSound), 8);
    EXPECT_EQ(count(sent(), 10), 0); // nothing leaves before start
}

TEST_F(AnimalSceneTest, AWholeRoundStopsOnTheServersAnimalAndComesBackToTheTable)
{
    enterScene();
    enterRoom(28, "3");
    AnimalHistory* history = table()->getHistory();
    ASSERT_TRUE(history);
    ASSERT_EQ(history->getHistoryList().size(), 28u);
    const int start = table()->getCurrentPosition();
    EXPECT_EQ(Animal::animalRingType(start), history->newestType());
    EXPECT_EQ(table()->getLitFrame(), nullptr);

    chip(2);
    area(3);
    area(3);
    clickNode(table()->getStartButton());
    auto frames = sent(1);
    ASSERT_EQ(count(frames, 10), 1);
    EXPECT_EQ(frames.back().fields[0], "0,0,200,0,0,0,0,0,0,0,0");
    EXPECT_FALSE(table()->getStartButton()->isEnabled());

    // What the run draws from a seeded rand: the target, then the turns.
    srand(4242);
    const int target = Animal::animalRingPosition(3, rand() % 3);
    const int steps = Animal::ringStepCount(start, target, rand());
    srand(4242);
    experimental::AudioEngine::clearRecordedEvents();
    serve("10@1&3&200&1400&2400.00");
    ASSERT_TRUE(table()->isSpinning());
    EXPECT_EQ(table()->getTargetPosition(), target);
    EXPECT_EQ(table()->getStepCount(), steps);
    EXPECT_EQ(static_cast<int>(table()->getStepDelays().size()), steps);
    EXPECT_EQ(info("BitmapFontLabel_gold"), "800.00"); // not before the stop

    // The mask takes the table's touches (a press on an area is told why it
    // lays nothing); the corner menu above it still works.
    EXPECT_TRUE(scene->getMaskLayer()->isBlocking());
    chip(0);
    EXPECT_FALSE(table()->getChip(0)->isSelected());
    area(1);
    EXPECT_EQ(areaText(1), "0");
    EXPECT_EQ(takeWarning(), textOf("Wheel_bets_closed"));
    ASSERT_TRUE(menu());
    clickNode(menu()->getReturnButton());
    auto* dialog = dynamic_cast<UIDialog*>(scene->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    pressBox(dialog, "Node_dialog", "Button_cancel");
    EXPECT_EQ(scene->getChildByTag(UIDialog::kTag), nullptr);

    // The run keeps its designed 0.01 s ticks at 60 frames a second.
    const int ranFrames = runSpin() + 2; // the frames of the clicks above
    const float designed = Animal::runTicks(table()->getStepDelays()) * Animal::ANIMAL_SPIN_TICK;
    const float took = ranFrames / 60.0f;
    EXPECT_NEAR(took, designed, designed * 0.05f) << ranFrames << " frames";
    printf("[          ] a run of %d steps: %d frames at 60 a second (%.2f s) for %.2f s of ticks\n", steps, ranFrames,
        took, designed);
    ASSERT_FALSE(table()->isSpinning());

    EXPECT_EQ(table()->getCurrentPosition(), target);
    EXPECT_EQ(table()->getLitFrame(), table()->getRingFrame(target));
    EXPECT_EQ(table()->getRingFrame(target)->getOpacity(), 255);
    int alarms = 0;
    for (int i = 0; i < steps; ++i) {
        alarms += Animal::isAlarmStep(i, steps) ? 1 : 0;
    }
    EXPECT_EQ(played(Animal::AnimalGameLayer::kAlarmSound), alarms);
    EXPECT_EQ(played("Animal/animal_3.mp3"), 1);
    EXPECT_TRUE(shown(table()->getResultNode()));
    EXPECT_TRUE(shown(table()->getFlashSprite()));
    EXPECT_TRUE(shown(table()->getTouchLayer()->getAreaFrame(3)));
    EXPECT_TRUE(shown(table()->getTouchLayer()->getAreaFrame(10)));
    EXPECT_EQ(info("BitmapFontLabel_gold"), "2400.00");
    // Only the stop stays fully lit; the trail has faded.
    qeltest::runSeconds(0.5f);
    for (int p = 0; p < Animal::ANIMAL_RING_SIZE; ++p) {
        EXPECT_EQ(table()->getRingFrame(p)->getOpacity(), p == target ? 255 : 0) << p;
    }

    // Three seconds of the result animation, then the panel.
    Animal::AnimalResultLayer* result = scene->getResultLayer();
    EXPECT_FALSE(result->isShowing());
    qeltest::runSeconds(2.6f);
    ASSERT_TRUE(result->isShowing());
    EXPECT_FALSE(shown(table()->getResultNode()));
    EXPECT_TRUE(frameIs(result->getResultSprite(), "Animal/feiqin_xs_kaikongque_01.png"));
    EXPECT_TRUE(frameIs(result->getMultiplierSprite(), "Animal/score_8.png"));
    EXPECT_TRUE(frameIs(result->getGroupSprite(), "Animal/feiqin_xs_feiqin.png"));
    EXPECT_TRUE(shown(result->getGroupSprite()));
    EXPECT_TRUE(frameIs(result->getTrophy(), "Animal/benchi_xs_yinglebei.png"));
    EXPECT_EQ(result->getMoneyLabel()->getString(), "1400");
    EXPECT_EQ(info("BitmapFontLabel_score"), "1400");
    EXPECT_EQ(played("Animal/animal_Win.mp3"), 1);
    EXPECT_TRUE(scene->getMaskLayer()->isBlocking());

    // Escape while the panel shows: cancelling leaves the round running.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    dialog = dynamic_cast<UIDialog*>(scene->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    pressBox(dialog, "Node_dialog", "Button_cancel");
    qeltest::runSeconds(2.7f);
    EXPECT_TRUE(result->isShowing());
    qeltest::runSeconds(0.4f);
    EXPECT_FALSE(result->isShowing());

    // Back at the table: the result in the history, the mask off, the bets gone.
    EXPECT_EQ(history->getHistoryList().size(), 28u);
    EXPECT_EQ(history->newestType(), 3);
    const std::vector<int>& birds = history->getColumn(AnimalHistory::ROW_BIRDS);
    ASSERT_FALSE(birds.empty());
    EXPECT_EQ(birds.back(), 3);
    EXPECT_FALSE(scene->getMaskLayer()->isBlocking());
    EXPECT_FALSE(scene->isRoundOnTable());
    EXPECT_EQ(areaText(3), "0");
    EXPECT_EQ(info("BitmapFontLabel_bet"), "0");
    EXPECT_EQ(info("BitmapFontLabel_gold"), "2400.00");
    chip(0);
    EXPECT_TRUE(table()->getChip(0)->isSelected());
    qeltest::runSeconds(Animal::AnimalGameLayer::kAreasQuietAfterRound);
    area(5);
    EXPECT_EQ(areaText(5), "10");
}

TEST_F(AnimalSceneTest, AResultDuringTheRoundIsIgnoredAndTheRoundEndsOnce)
{
    enterScene();
    enterRoom(5, "3");
    serve("10@1&9&0&0&1000.00");
    const int target = table()->getTargetPosition();
    const int steps = table()->getStepCount();
    qeltest::runFrames(60);
    qeltest::LogCapture log;
    serve("10@1&1&0&0&1000.00");
    EXPECT_TRUE(log.contains("ignored"));
    EXPECT_EQ(table()->getTargetPosition(), target);
    EXPECT_EQ(table()->getStepCount(), steps);
    runSpin();
    EXPECT_EQ(table()->getCurrentPosition(), target);
    EXPECT_EQ(Animal::animalRingType(target), 9);

    qeltest::runSeconds(3.05f);
    Animal::AnimalResultLayer* result = scene->getResultLayer();
    ASSERT_TRUE(result->isShowing());
    // The shark: its picture and 24, no group, and a win of 0 is a win.
    EXPECT_TRUE(frameIs(result->getResultSprite(), "Animal/feiqin_xs_kaiyinsha_01.png"));
    EXPECT_TRUE(frameIs(result->getMultiplierSprite(), "Animal/score_24.png"));
    EXPECT_FALSE(shown(result->getGroupSprite()));
    EXPECT_TRUE(frameIs(result->getTrophy(), "Animal/benchi_xs_yinglebei.png"));
    EXPECT_EQ(result->getMoneyLabel()->getString(), "0");

    qeltest::runSeconds(3.1f);
    EXPECT_FALSE(scene->isRoundOnTable());
    const std::vector<int> after = table()->getHistory()->getHistoryList();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after.back(), 9);
    qeltest::runSeconds(8.0f);
    EXPECT_EQ(table()->getHistory()->getHistoryList(), after);
    EXPECT_FALSE(table()->isSpinning());
}

TEST_F(AnimalSceneTest, ClearTakesBackOnlyTheBetsNotYetSent)
{
    enterScene();
    enterRoom();
    chip(1); // 50
    area(5);
    area(6);
    clickNode(table()->getClearButton());
    EXPECT_EQ(areaText(5), "0");
    EXPECT_EQ(areaText(6), "0");
    EXPECT_EQ(info("BitmapFontLabel_gold"), "1000.00");
    EXPECT_FALSE(table()->getStartButton()->isEnabled());

    chip(2); // 100
    area(3);
    clickNode(table()->getStartButton());
    EXPECT_EQ(sent(1).back().fields[0], "0,0,100,0,0,0,0,0,0,0,0");
    area(1);
    EXPECT_TRUE(table()->getStartButton()->isEnabled());
    clickNode(table()->getClearButton());
    EXPECT_EQ(areaText(3), "100");
    EXPECT_EQ(areaText(1), "0");
    EXPECT_EQ(info("BitmapFontLabel_bet"), "100");
    EXPECT_EQ(info("BitmapFontLabel_gold"), "900.00");
    EXPECT_FALSE(table()->getStartButton()->isEnabled());
    // A further bet and start send the whole list again.
    area(4);
    clickNode(table()->getStartButton());
    EXPECT_EQ(sent(1).back().fields[0], "0,0,100,100,0,0,0,0,0,0,0");
}

TEST_F(AnimalSceneTest, ThePanelsExitButtonEndsTheRoundAtOnceAndOnlyOnce)
{
    enterScene();
    enterRoom(5, "3");
    serve("10@1&5&100&-100&900.00");
    runSpin();
    qeltest::runSeconds(3.05f);
    Animal::AnimalResultLayer* result = scene->getResultLayer();
    ASSERT_TRUE(result->isShowing());
    EXPECT_EQ(result->getMoneyLabel()->getString(), "-100");
    EXPECT_TRUE(frameIs(result->getTrophy(), "Animal/benchi_xs_shulebei.png"));
    EXPECT_TRUE(frameIs(result->getTrophyInner(), "Animal/benchi_xs_shulebei1.png"));
    qeltest::runSeconds(0.5f); // the panel has popped up
    clickNode(result->getExitButton());
    EXPECT_FALSE(result->isShowing());
    EXPECT_FALSE(scene->isRoundOnTable());
    const std::vector<int> after = table()->getHistory()->getHistoryList();
    EXPECT_EQ(after.back(), 5);
    // The delayed close does not come a second time.
    qeltest::runSeconds(4.0f);
    EXPECT_EQ(table()->getHistory()->getHistoryList(), after);
}

TEST_F(AnimalSceneTest, AClickAimedAtThePanelsCloseButtonAsItClosesItselfPlacesNoBet)
{
    enterScene();
    enterRoom(5, "3");
    chip(0);
    serve("10@1&5&0&0&1000.00");
    runSpin();
    Animal::AnimalResultLayer* result = scene->getResultLayer();
    for (int i = 0; i < 600 && !result->isShowing(); ++i) {
        qeltest::runFrames(1);
    }
    ASSERT_TRUE(result->isShowing());
    const Vec2 close = centreOf(result->getExitButton());
    for (int i = 0; i < 600 && result->isShowing(); ++i) {
        qeltest::runFrames(1);
    }
    ASSERT_FALSE(result->isShowing()) << "the panel closes by itself after the result delay";
    ASSERT_FALSE(scene->getMaskLayer()->isBlocking());

    // The player's click lands a moment after the panel went: a hand on its
    // way to a button that vanished under the pointer takes up to a second.
    float since = 0.0f;
    for (float at : {0.32f, 0.72f, 1.1f}) {
        qeltest::runSeconds(at - since);
        since = at;
        qeltest::click(close);
        qeltest::runFrames(1);
        since += qeltest::kFrame;
        EXPECT_EQ(data()->getRoundBet(), 0.0) << "a click " << at << " s after the panel went";
        EXPECT_EQ(info("BitmapFontLabel_bet"), "0") << at;
    }
    EXPECT_TRUE(warnings().empty()) << "betting is open: nothing to tell";

    // A little later the same spot is the table again: an area lies under it.
    qeltest::runSeconds(1.25f - since);
    qeltest::click(close);
    qeltest::runFrames(1);
    EXPECT_EQ(data()->getRoundBet(), 10.0);
}

// From the draw to the next round the table takes no chip. Chips laid but
// not sent when the draw comes were never the server's: they leave the
// table and go back to the gold at once, with a word, instead of staying
// through the run and vanishing silently at the reset.
TEST_F(AnimalSceneTest, TheDrawClosesBettingAndHandsBackTheChipsNotSent)
{
    enterScene();
    enterRoom(5, "3");
    chip(2); // 100
    area(3);
    clickNode(table()->getStartButton());
    ASSERT_EQ(sent(1).back().fields[0], "0,0,100,0,0,0,0,0,0,0,0");
    area(1);
    area(1);
    EXPECT_EQ(areaText(1), "200");
    EXPECT_EQ(info("BitmapFontLabel_gold"), "700.00");
    EXPECT_TRUE(table()->getStartButton()->isEnabled());

    // The server drew with the 100 it holds: 3 (a peacock) pays 8 times.
    serve("10@1&3&100&700&1700.00");
    EXPECT_FALSE(table()->getStartButton()->isEnabled());
    EXPECT_EQ(areaText(1), "0");
    EXPECT_EQ(areaText(3), "100");
    EXPECT_EQ(info("BitmapFontLabel_bet"), "100");
    EXPECT_EQ(info("BitmapFontLabel_gold"), "900.00");
    EXPECT_EQ(takeWarning(), textOf("Wheel_bets_returned"));

    // While the light runs and while the result shows, a press on an area
    // is answered and lays nothing; start sends nothing.
    area(5);
    EXPECT_EQ(takeWarning(), textOf("Wheel_bets_closed"));
    EXPECT_EQ(areaText(5), "0");
    clickNode(table()->getStartButton());
    EXPECT_EQ(count(sent(), 10), 0);
    runSpin();
    qeltest::runSeconds(3.05f);
    ASSERT_TRUE(scene->getResultLayer()->isShowing());
    area(9);
    EXPECT_EQ(takeWarning(), textOf("Wheel_bets_closed"));
    EXPECT_EQ(areaText(9), "0");

    // The next round: open, the gold the server's, nothing handed back twice.
    qeltest::runSeconds(3.1f);
    ASSERT_FALSE(scene->isRoundOnTable());
    EXPECT_EQ(info("BitmapFontLabel_gold"), "1700.00");
    EXPECT_EQ(areaText(3), "0");
    qeltest::runSeconds(Animal::AnimalGameLayer::kAreasQuietAfterRound);
    area(4);
    EXPECT_EQ(areaText(4), "100");
    EXPECT_TRUE(table()->getStartButton()->isEnabled());
    EXPECT_TRUE(warnings().empty());

    // Everything sent before the draw: nothing to hand back, nothing said.
    clickNode(table()->getStartButton());
    ASSERT_EQ(sent(1).back().fields[0], "0,0,0,100,0,0,0,0,0,0,0");
    serve("10@1&9&100&-100&1600.00");
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(areaText(4), "100");
}

TEST_F(AnimalSceneTest, EscapeThenOkSendsLeaveAndGoesBackToTheHall)
{
    enterScene();
    enterRoom();
    sent();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    auto* dialog = dynamic_cast<UIDialog*>(scene->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), textOf("WantToExitGame"));
    scene->retain(); // the hall replaces it
    pressBox(dialog, "Node_dialog", "Button_ok");
    EXPECT_TRUE(scene->isLeaving());
    ASSERT_TRUE(fake->waitUntil([this] {
        fake->pump();
        return !fake->framesWithCommand(102).empty();
    }));
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
    EXPECT_TRUE(warnings().empty()); // our own disconnection opens no box
    EXPECT_FALSE(scene->isHeartbeatRunning());
    scene->release();
}

TEST_F(AnimalSceneTest, TheSceneTakesItsDelegateOffTheSocketServerWhenItGoes)
{
    enterScene();
    enterRoom();
    CCSocketServer::getInstance()->setDelegate(scene->getDelegate());
    Director::getInstance()->replaceScene(Scene::create());
    qeltest::runFrames(3);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

} // namespace
