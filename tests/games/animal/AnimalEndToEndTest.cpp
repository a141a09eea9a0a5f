// End to end, headless, against the local back end's birds-and-beasts room:
// the scene enters room 1001, bets with its own chips and areas, sends the
// list with start, runs the ring to the drawn animal, shows the result panel
// and the history, and the balance it shows afterwards is the one the
// account store keeps (the one the hall shows). Then back to the hall.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/animal/AnimalDelegate.h"
#include "games/animal/AnimalGameLayer.h"
#include "games/animal/AnimalGameScene.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalTouchLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/WheelGameModule.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "support/ServerLogin.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

Vec2 centreOf(Node* node)
{
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

class AnimalEndToEndTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        qeltest::resetSocketServer();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{GAME_ANIMAL, 0}};
        config.games.randomSeed = 20261212;
        // Quick rounds, and the draws are the peacock the test bets on.
        qelserver::WheelGameConfig wheel;
        wheel.cycleMs = 4000;
        wheel.closedMs = 500;
        config.modules[GAME_ANIMAL] = [wheel](const qelserver::RoomInfo& room) {
            std::unique_ptr<qelserver::GameModule> module = qelserver::animalModuleFactory(wheel)(room);
            if (auto* w = dynamic_cast<qelserver::WheelGameModule*>(module.get())) {
                w->stackResults(std::vector<int>(8, Animal::ANIMAL_PEACOCK));
            }
            return module;
        };
        backEnd = std::make_unique<qelserver::BackEnd>();
        std::string error;
        ASSERT_TRUE(backEnd->start(config, &error)) << error;
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        session->setGameType(GAME_ANIMAL);
        session->setServerIp("127.0.0.1");
        session->setPort(backEnd->gamePort(GAME_ANIMAL));
        session->setRoomId("1001");
        session->setAccount("test01s");
        ASSERT_TRUE(qeltest::logInToBackEnd(*backEnd));
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return Scene::create();
        });
    }

    void TearDown() override
    {
        qeltest::resetSocketServer();
        if (backEnd) {
            backEnd->stop();
        }
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    bool runUntil(const std::function<bool()>& pred, float seconds)
    {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (pred()) {
                return true;
            }
            qeltest::runFrames(1);
            if (f % 4 == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return pred();
    }

    // The same, bounded by wall-clock time: for what the back end does on
    // its own clock (the draws).
    bool runUntilReal(const std::function<bool()>& pred, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) {
                return true;
            }
            qeltest::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }

    std::string coinsText()
    {
        qelserver::AccountInfo info;
        backEnd->accounts().get("test01s", &info);
        char text[32];
        snprintf(text, sizeof(text), "%.2f", static_cast<double>(info.arcadeCents) / 100.0);
        return text;
    }

    void click(Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }

    std::string gold()
    {
        auto* label = game->getGameLayer()->getInfoLabel("BitmapFontLabel_gold");
        return label ? label->getString() : "<none>";
    }

    std::unique_ptr<qelserver::BackEnd> backEnd;
    Animal::AnimalGameScene* game = nullptr;
    std::vector<int> hallRequests;
    std::vector<std::string> savedPaths;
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
    ASSERT_TRUE(runUntilReal([&] { return table->getChip(0)->isEnabled(); }, 20.0));
    const std::string before = coinsText();
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(table->getHistory()->getHistoryList().size(), 28u);
    EXPECT_TRUE(game->isHeartbeatRunning());

    click(table->getChip(0));
    click(table->getTouchLayer()->getAreaButton(Animal::ANIMAL_PEACOCK));
    click(table->getTouchLayer()->getAreaButton(Animal::ANIMAL_BIRDS));
    click(table->getStartButton());
    // The server holds the stake once it has the list.
    ASSERT_TRUE(runUntilReal([&] { return coinsText() != before; }, 20.0)) << "the list was not taken";

    // The draw, the run of the light, the result panel.
    ASSERT_TRUE(runUntilReal([&] { return game->isRoundOnTable(); }, 20.0)) << "no result";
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
