#pragma once
// The fishing scene in a running physics scene, connected to a fake game
// server that plays scripted server frames; the scene's requests are read
// back from the fake and the game itself from the scene graph. The sheets
// the loading scene would preload are loaded here, and the random engine is
// seeded, so every run draws the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/fish/FISHBullet.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHGameDelegate.h"
#include "games/fish/FISHGameScene.h"
#include "games/fish/FISHRole.h"
#include "hall/GameRegistry.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EndToEnd.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace fishtest {

using Fields = std::vector<std::string>;

class FISHGameSceneTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths(AppDelegate::searchPaths());
        cocos2d::LayoutLookup::resetReportedMisses();
        qeltest::resetSocketServer();
        cocos2d::RandomHelper::seed(11);
        loadSheets();

        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        fake.reset(new qeltest::FakeGameServer());
        session->setGameType(GAME_FISH);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("601");
        session->setAccount("test01s");
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return nextScene ? nextScene() : cocos2d::Scene::create();
        });
    }

    void TearDown() override
    {
        auto* director = cocos2d::Director::getInstance();
        director->end();
        director->mainLoop(qeltest::kFrame);
        director->restart();
        director->mainLoop(qeltest::kFrame);
        game = nullptr;
        qeltest::resetSocketServer();
        fake.reset();
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        if (auto* view = director->getOpenGLView()) {
            view->setCursorVisible(true);
            view->setDesignResolutionSize(1136, 640, cocos2d::ResolutionPolicy::SHOW_ALL);
        }
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }

    static void loadSheets()
    {
        const LoadingResEntry* list = findLoadingResList(GAME_FISH);
        ASSERT_TRUE(list);
        auto* frames = cocos2d::SpriteFrameCache::getInstance();
        auto* fu = cocos2d::FileUtils::getInstance();
        for (int i = 0; i < list->count; ++i) {
            const std::string plist = std::string(list->sheets[i]) + ".plist";
            if (fu->isFileExist(plist) && !frames->isSpriteFramesWithFileLoaded(plist)) {
                frames->addSpriteFramesWithFile(plist);
            }
        }
    }

    // The game in a running physics scene, the player at seat 0, connected;
    // the enter-room frame is taken off.
    void enterGame(int ownSeat = 0)
    {
        cocos2d::Scene* scene = FISHGameScene::createScene();
        ASSERT_TRUE(scene);
        game = qeltest::findNode<FISHGameScene>(scene);
        ASSERT_TRUE(game);
        game->setOwnSeat(ownSeat);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        EXPECT_EQ(fake->frames()[0].fields[0], "601");
        fake->clearFrames();
    }

    // Sends one server frame and waits until the scene has taken it.
    void serve(int command, const Fields& fields, const std::function<bool()>& taken)
    {
        ASSERT_TRUE(fake->sendFrame(command, fields));
        ASSERT_TRUE(fake->waitUntil(taken)) << "frame " << command << " not taken";
    }

    // The player's record (1) and the room (5); the timers run afterwards.
    void roomReady(const std::string& coins = "100", const std::string& unitPrice = "1",
        const std::string& maxLevel = "10", const std::string& interval = "0.3")
    {
        FISHPlayerInfo* player = game->getDelegate()->getPlayerInfo();
        const int64_t want = std::llround(atof(coins.c_str()) * 100.0);
        serve(1, {"7", coins, "Player", "0", "Room", "1"}, [&] { return player->getCoinCents() == want; });
        serve(5, {"601", "Room 601", unitPrice, maxLevel, interval}, [&] { return game->isShooting(); });
    }

    // Stops the ordinary spawn, clears the sea, and keeps the robots from
    // coming, so a test sets the sea up by hand.
    void quietSea()
    {
        game->getFishesLayer()->unschedule(CC_SCHEDULE_SELECTOR(FISHFishesLayer::spawnTick));
        game->unschedule(CC_SCHEDULE_SELECTOR(FISHGameScene::updateRobots));
        game->getFishesLayer()->removeAllFishes();
    }

    // A fish of the kind standing still at the point.
    FISHFishes* standingFish(int kind, const cocos2d::Vec2& at)
    {
        FISHFishes* fish = game->getFishesLayer()->addFish(kind);
        if (!fish) {
            ADD_FAILURE() << "no fish of kind " << kind;
            return nullptr;
        }
        fish->stopAllActions();
        fish->setPosition(at);
        fish->setRotation(0.0f);
        return fish;
    }

    // Runs engine frames until the time has passed, pumping the fake.
    void runFor(float seconds)
    {
        const int frames = static_cast<int>(seconds / qeltest::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            qeltest::runFrames(1);
            fake->pump();
        }
    }

    std::vector<qeltest::FakeGameServer::Frame> sentWithCommand(int command)
    {
        fake->pump();
        return fake->framesWithCommand(command);
    }

    // The message boxes on the game, by z-order, topmost last.
    std::vector<UIWarning*> warnings() const
    {
        std::vector<UIWarning*> out;
        for (cocos2d::Node* child : game->getChildren()) {
            if (auto* w = dynamic_cast<UIWarning*>(child)) {
                out.push_back(w);
            }
        }
        std::sort(out.begin(), out.end(),
            [](UIWarning* a, UIWarning* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        return out;
    }

    int bulletCount() const { return game->getBulletLayer()->getBulletCount(); }

    cocos2d::Size winSize() const { return cocos2d::Director::getInstance()->getWinSize(); }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    FISHGameScene* game = nullptr;
    std::vector<int> hallRequests;
    // What the hall's loading scene stands in for; a plain scene by default.
    std::function<cocos2d::Scene*()> nextScene;
};

} // namespace fishtest
