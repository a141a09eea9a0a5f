// End to end, headless, against the local back end's showhand room: the
// loading scene's switch for game type 2, the table, two hands against the
// robots played through the table's own buttons (keep in the swap phase,
// pass, call, open or show hand on the own turns), the result box and its
// continue, and Escape back towards the hall. Frames of the table are saved
// as pictures when QEL_SAVE_FRAMES names a folder.
#include <gtest/gtest.h>

#include <string>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/sh/SHChipOperatorNode.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHGameScene.h"
#include "games/sh/SHHandCardNode.h"
#include "games/sh/SHMainOperatorNode.h"
#include "games/sh/SHTables.h"
#include "games/sh/SHUIPlayerNode.h"
#include "games/sh/SHUIResultLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/ShowhandModule.h"
#include "support/BackEndEndToEnd.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

class SHEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    SHEndToEndTest() { startAtTable(GAME_SH, "201"); }

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_SH, 0}};
        config.games.randomSeed = 20261212;
        // Robots and pauses at test speed; the swap phase long enough for
        // the table's own keep (a second before its end).
        qelserver::PokerConfig fast;
        fast.robotMinMs = 5;
        fast.robotMaxMs = 15;
        fast.startDelayMs = 20;
        fast.dealDelayMs = 800;
        fast.streetDelayMs = 50;
        fast.cardDelayMs = 300;
        fast.showdownDelayMs = 50;
        fast.resultDelayMs = 600;
        fast.swapMs = 1500;
        config.modules[GAME_SH] = qelserver::showhandModuleFactory(fast);
    }

    // Plays the own seat through the row's buttons until the result box is
    // up: keep in the swap phase, show hand when that is all that is left,
    // otherwise the middle button (pass, call or open).
    void playUntilResult(SHGameScene* table, int hand)
    {
        SHMainOperatorNode* row = table->getOperatorNode();
        bool awaiting = false;
        bool midShot = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!table->getResultLayer()->isVisible()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "hand " << hand << " did not end";
            tick();
            if (auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag))) {
                FAIL() << "a message box came up: " << box->getText();
            }
            const bool shown = row->isVisible() && row->isShown() && !row->isMoving();
            if (!shown) {
                awaiting = false;
                continue;
            }
            if (awaiting) {
                continue;
            }
            const int mode = row->getMode();
            if (mode == SH_MODE_SWAP || (mode >= SH_MODE_FOLD_SHOW && mode <= SH_MODE_CALL_SHOW)) {
                if (!midShot && hand == 1 && mode != SH_MODE_SWAP) {
                    saveFrame("sh-turn.png");
                    midShot = true;
                }
                click(row->getButton(1));
                ++actions;
                awaiting = true;
            }
        }
    }

    int actions = 0;
};

TEST_F(SHEndToEndTest, FromTheLoadingSceneThroughTwoHandsAndOut)
{
    Director::getInstance()->runWithScene(LoadingScene::createScene(GAME_SH));
    SHGameScene* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = findNode<SHGameScene>(running())) != nullptr; }, 20.0));
    // Seated, with the own name and gold from the server.
    ASSERT_TRUE(waitFor([&] { return table->getPlayerNode(0)->isVisible(); }));
    EXPECT_FALSE(table->getText("Text_roomname").empty());
    const std::string goldBefore = table->getText("Text_gold");
    EXPECT_FALSE(goldBefore.empty());

    for (int hand = 1; hand <= 2; ++hand) {
        playUntilResult(table, hand);
        if (HasFatalFailure()) {
            return;
        }
        SHUIResultLayer* result = table->getResultLayer();
        EXPECT_GE(result->getWinList()->getItems().size(), 2u);
        // Kept under the result: the back end drops a silent player.
        EXPECT_TRUE(table->isHeartbeatRunning());
        if (hand == 1) {
            saveFrame("sh-result.png");
        }
        click(result->getContinueButton());
        EXPECT_FALSE(result->isVisible());
        // The next hand's cards arrive.
        ASSERT_TRUE(waitFor([&] { return table->getHandCardNode(0)->getCard(1)->isVisible(); }, 20.0))
            << "no next hand after hand " << hand;
        if (hand == 1) {
            qeltest::runSeconds(1.5f);
            saveFrame("sh-deal.png");
        }
    }
    EXPECT_GT(actions, 0);
    EXPECT_TRUE(table->isHeartbeatRunning());
    EXPECT_NE(table->getText("Text_gold"), "");

    // Escape and OK: the leave requests, then the way to the hall.
    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    tick();
    EXPECT_EQ(findNode<SHGameScene>(running()), nullptr);
}

} // namespace
