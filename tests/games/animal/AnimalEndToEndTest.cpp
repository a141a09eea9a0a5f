// End to end, headless, against the local back end's birds-and-beasts room:
// the scene enters room 1001, bets with its own chips and areas, sends the
// list with start, runs the ring to the drawn animal, shows the result panel
// and the history, and the balance it shows afterwards is the one the
// account store keeps (the one the hall shows). Then back to the hall.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/Money.h"
#include "games/animal/AnimalDelegate.h"
#include "games/animal/AnimalGameLayer.h"
#include "games/animal/AnimalGameScene.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalTouchLayer.h"
#include "server/BackEnd.h"
#include "server/WheelGameModule.h"
#include "support/BackEndEndToEnd.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

class AnimalEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    AnimalEndToEndTest() { startAtTable(GAME_ANIMAL, "1001"); }

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_ANIMAL, 0}};
        config.games.randomSeed = 20261212;
        // Rounds long enough that no load closes one before the list arrives;
        // the test speeds the server's clock up once the stake is held. No
        // silence limit drops the table while that clock runs fast.
        config.games.idleTimeoutMs = 3600 * 1000;
        qelserver::WheelGameConfig wheel;
        wheel.cycleMs = kCycleMs;
        wheel.closedMs = 500;
        config.modules[GAME_ANIMAL] = [wheel](const qelserver::RoomInfo& room) {
            std::unique_ptr<qelserver::GameModule> module = qelserver::animalModuleFactory(wheel)(room);
            if (auto* w = dynamic_cast<qelserver::WheelGameModule*>(module.get())) {
                w->stackResults(std::vector<int>(8, Animal::ANIMAL_PEACOCK));
            }
            return module;
        };
    }

    static constexpr int64_t kCycleMs = 40000;
    // The server's clock rate that brings the draw within 4 s of wall time.
    static constexpr double kDrawRate = 10.0;

    std::string coinsText() { return centsText(arcadeCents()); }

    // A click, and the frame that takes it.
    void tap(Node* node)
    {
        click(node);
        qeltest::runFrames(1);
    }

    std::string gold()
    {
        auto* label = game->getGameLayer()->getInfoLabel("BitmapFontLabel_gold");
        return label ? label->getString() : "<none>";
    }

    Animal::AnimalGameScene* game = nullptr;
};

TEST_F(AnimalEndToEndTest, ABetOnTheDrawnAnimalMovesTheCoinsTheAccountKeeps)
{
    Scene* scene = Scene::create();
    game = Animal::AnimalGameScene::create();
    ASSERT_TRUE(game);
    scene->addChild(game);
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(1);
    Animal::AnimalGameLayer* table = game->getGameLayer();
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return table->getChip(0)->isEnabled(); }, 20.0));
    const std::string before = coinsText();
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(table->getHistory()->getHistoryList().size(), 28u);
    EXPECT_TRUE(game->isHeartbeatRunning());

    tap(table->getChip(0));
    tap(table->getTouchLayer()->getAreaButton(Animal::ANIMAL_PEACOCK));
    tap(table->getTouchLayer()->getAreaButton(Animal::ANIMAL_BIRDS));
    tap(table->getStartButton());
    // The server holds the stake once it has the list.
    ASSERT_TRUE(waitFor([&] { return coinsText() != before; }, 20.0)) << "the list was not taken";

    // The draw, the run of the light, the result panel. The next draw is a
    // whole round away again once the clock has its rate back.
    backEnd->games()->setClockRate(kDrawRate);
    const bool drawn = waitFor([&] { return game->isRoundOnTable(); }, 20.0);
    backEnd->games()->setClockRate(1.0);
    ASSERT_TRUE(drawn) << "no result";
    ASSERT_TRUE(runUntil([&] { return game->getResultLayer()->isShowing(); }, 30.0f));
    EXPECT_EQ(Animal::animalRingType(table->getCurrentPosition()), Animal::ANIMAL_PEACOCK);
    const Animal::AnimalData* data = game->getDelegate()->getData();
    EXPECT_GT(data->getRoundWin(), 0.0);
    EXPECT_EQ(game->getResultLayer()->getMoneyLabel()->getString(), formatMoney(data->getRoundWin()));

    // Next round: the history has it and the balance is the account's.
    ASSERT_TRUE(runUntil([&] { return !game->isRoundOnTable(); }, 30.0f));
    EXPECT_EQ(table->getHistory()->newestType(), Animal::ANIMAL_PEACOCK);
    EXPECT_EQ(gold(), coinsText());
    EXPECT_NE(gold(), before);
    printf("[          ] balance %s -> %s, round win %s\n", before.c_str(), gold().c_str(),
        formatMoney(data->getRoundWin()).c_str());

    game->leaveToHall();
    qeltest::runFrames(3);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

} // namespace
