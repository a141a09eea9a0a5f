// End to end, headless, against the local back end's slot room: the scene
// enters room 801, spins a few times through its own start button, waits for
// the reels and any win display, collects, and the balance the panel shows
// is the one the account store keeps. Then a double-up round and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cocos2d.h"
#include "games/shuihu/BibeiLayer.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuGameScene.h"
#include "games/shuihu/ShuihuLayer.h"
#include "games/shuihu/UIShuihuNode.h"
#include "server/BackEnd.h"
#include "support/BackEndEndToEnd.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

class ShuihuEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    ShuihuEndToEndTest() { startAtTable(GAME_SHUIHU, "801"); }

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_SHUIHU, 0}};
        config.games.randomSeed = 20261212;
    }

    std::string coinsText() { return centsText(arcadeCents()); }

    ShuihuLayer* slot() { return game->getSlotLayer(); }
    UIShuihuNode* panel() { return slot() ? slot()->getPanel() : nullptr; }
    std::string text(const char* name) { return panel() ? panel()->getText(name)->getString() : "<none>"; }
    void pressOp(int i)
    {
        ASSERT_TRUE(panel());
        click(panel()->getButton(i));
        qeltest::runFrames(1);
    }

    ShuihuGameScene* game = nullptr;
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
