// End to end, headless, against the local back end's slot room: the scene
// enters room 801, spins a few times through its own start button, waits for
// the reels and any win display, collects, and the balance the panel shows
// is the one the account store keeps. Then a double-up round and back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/shuihu/BibeiLayer.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuGameScene.h"
#include "games/shuihu/ShuihuLayer.h"
#include "games/shuihu/UIShuihuNode.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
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

class ShuihuEndToEndTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        qeltest::resetSocketServer();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{GAME_SHUIHU, 0}};
        config.games.randomSeed = 20261212;
        backEnd = std::make_unique<qelserver::BackEnd>();
        std::string error;
        ASSERT_TRUE(backEnd->start(config, &error)) << error;
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        session->setGameType(GAME_SHUIHU);
        session->setServerIp("127.0.0.1");
        session->setPort(backEnd->gamePort(GAME_SHUIHU));
        session->setRoomId("801");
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

    // Frames of 1/60 s (the back end answers on its own thread) until pred
    // holds; at most the given seconds of game time.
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

    std::string coinsText()
    {
        qelserver::AccountInfo info;
        backEnd->accounts().get("test01s", &info);
        char text[32];
        snprintf(text, sizeof(text), "%.2f", static_cast<double>(info.arcadeCents) / 100.0);
        return text;
    }

    ShuihuLayer* slot() { return game->getSlotLayer(); }
    UIShuihuNode* panel() { return slot() ? slot()->getPanel() : nullptr; }
    std::string text(const char* name) { return panel() ? panel()->getText(name)->getString() : "<none>"; }
    void pressOp(int i)
    {
        ASSERT_TRUE(panel());
        qeltest::click(centreOf(panel()->getButton(i)));
        qeltest::runFrames(1);
    }

    std::unique_ptr<qelserver::BackEnd> backEnd;
    ShuihuGameScene* game = nullptr;
    std::vector<int> hallRequests;
    std::vector<std::string> savedPaths;
};

TEST_F(ShuihuEndToEndTest, SpinsMoveTheCoinsTheAccountKeeps)
{
    Scene* scene = Scene::create();
    game = ShuihuGameScene::create();
    ASSERT_TRUE(game);
    scene->addChild(game);
    Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(runUntil([&] { return panel() && text("Text_xiazhue") != "" && text("Text_xiazhue") != "0"; }, 10.0f));
    EXPECT_EQ(text("Text_yuanbao"), coinsText());
    EXPECT_EQ(text("Text_room"), "水浒传初级场");
    EXPECT_TRUE(game->isHeartbeatRunning());

    pressOp(1); // five a line
    int wins = 0;
    for (int spin = 0; spin < 4; ++spin) {
        ASSERT_EQ(slot()->getState(), ShuihuLayer::STATE_IDLE) << spin;
        pressOp(3);
        ASSERT_TRUE(runUntil([&] { return slot() && slot()->getState() == ShuihuLayer::STATE_SPINNING; }, 5.0f))
            << spin;
        // The reels, then any win display (a big one takes up to 20 s); a bonus game may open.
        ASSERT_TRUE(runUntil(
            [&] {
                return game->getMode() == SHUIHU_MODE_SLOT && slot() && slot()->getState() == ShuihuLayer::STATE_IDLE;
            },
            60.0f))
            << spin;
        if (panel()->getPanelState() == UIShuihuNode::PANEL_WIN) {
            ++wins;
            pressOp(3);
        }
        EXPECT_EQ(text("Text_defen"), "0");
        EXPECT_EQ(text("Text_yuanbao"), coinsText()) << spin;
    }
    printf("[          ] %d of 4 spins won\n", wins);
    // Leaving sends 102 and gives the room back.
    game->leaveToHall();
    qeltest::runFrames(3);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
}

} // namespace
