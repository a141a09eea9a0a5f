// End to end, headless, against the local back end: the login, the hall,
// the hold'em rooms, the loading scene, the table, two hands against the
// robots played through the table's own buttons (calls, checks and a raise
// through the raise panel), the result box and its continue, and Escape back
// to the hall. With QEL_SAVE_FRAMES set to a folder, the table is saved as
// PNG at a few moments of the hands.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/dz/DZButtonNode.h"
#include "games/dz/DZChipNode.h"
#include "games/dz/DZGameDelegate.h"
#include "games/dz/DZGameScene.h"
#include "games/dz/DZUIGongpaiNode.h"
#include "games/dz/DZUIPlayerNode.h"
#include "games/dz/DZUIResultLayer.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/HoldemModule.h"
#include "server/PokerTable.h"
#include "support/BackEndEndToEnd.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

class DZEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_DZ, 0}};
        config.games.randomSeed = 20240613;
        // Robots and pauses at test speed; the player's clock as it is.
        qelserver::PokerConfig fast;
        fast.robotMinMs = 5;
        fast.robotMaxMs = 15;
        fast.startDelayMs = 20;
        fast.dealDelayMs = 2200; // the table deals card by card
        fast.streetDelayMs = 10;
        fast.cardDelayMs = 450; // the flips take 0.4 s
        fast.showdownDelayMs = 10;
        fast.resultDelayMs = 300;
        config.modules[GAME_DZ] = qelserver::holdemModuleFactory(fast);
    }

    void save(const std::string& name) { saveFrame(name + ".png"); }

    static bool buttonsIn(DZGameScene* table)
    {
        DZButtonNode* buttons = table->getButtonNode();
        return buttons->isVisible() && !buttons->isMoving() && buttons->getPosition() == DZButtonNode::IN_POSITION;
    }

    // Plays the own seat through the table's buttons until the result box is
    // up: the first own turn of the first hand raises one base bet through
    // the raise panel when it may, every other turn checks or calls.
    void playUntilResult(DZGameScene* table, int hand)
    {
        bool awaitingAnswer = false;
        bool sawCards = false;
        bool sawBoard = false;
        bool sawShowdown = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!table->getResultLayer()->isVisible()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "hand " << hand << " did not end";
            tick();
            ASSERT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr)
                << "a message box came up: "
                << static_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag))->getText();
            if (!sawCards && table->getPlayerNode(0)->getLeftCard()->isVisible()) {
                sawCards = true;
                checkpoint("cards " + std::to_string(hand));
            }
            if (!sawShowdown && table->getPlayerNode(0)->getWinMark()->isVisible()) {
                sawShowdown = true;
                save("dz_showdown_" + std::to_string(hand));
            }
            if (!buttonsIn(table)) {
                awaitingAnswer = false;
                continue;
            }
            if (awaitingAnswer) {
                continue;
            }
            DZButtonNode* buttons = table->getButtonNode();
            if (!sawBoard && table->getBoardNode()->getCard(2)->isVisible()) {
                sawBoard = true;
                save("dz_board_" + std::to_string(hand));
            }
            if (hand == 1 && raises == 0 && buttons->getState() != DZButtonNode::STATE_ALL_IN_ONLY) {
                save("dz_turn");
                click(buttons->getButton(DZButtonNode::TAG_RAISE));
                DZChipNode* panel = table->getChipNode();
                ASSERT_TRUE(runUntil([&] { return panel->isVisible() && !panel->isMoving(); }, 5.0f));
                const float before = panel->getValue();
                click(LayoutLookup::child(panel->getOperatorPanel(), "Button_bet1"));
                const float room = table->getDelegate()->getRoomInfo().getMaxBet();
                if (panel->getValue() <= room) {
                    save("dz_raise_panel");
                    click(LayoutLookup::child(panel->getOperatorPanel(), "Button_confirm"));
                    ++raises;
                    EXPECT_GT(panel->getValue(), before);
                    awaitingAnswer = true;
                    continue;
                }
                click(buttons->getButton(DZButtonNode::TAG_RAISE)); // closes the panel again
            }
            click(buttons->getButton(DZButtonNode::TAG_MID));
            ++calls;
            awaitingAnswer = true;
        }
    }

    int calls = 0;
    int raises = 0;
};

TEST_F(DZEndToEndTest, FromTheLoginThroughTheHallToTwoHandsAndBack)
{
    LoginScene* login = openLogin();
    ASSERT_TRUE(login);
    checkpoint("login");
    HALLMainSceneLayer* layer = openRooms(logIn(login), GAME_DZ);
    ASSERT_TRUE(layer);
    checkpoint("rooms");
    ASSERT_TRUE(enterFirstRoom(layer, GAME_DZ));

    DZGameScene* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = findNode<DZGameScene>(running())) != nullptr; }));
    checkpoint("table");
    ASSERT_TRUE(waitFor([&] { return table->getPlayerNode(0)->isVisible(); }));
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
    EXPECT_FALSE(table->getRoomNameText()->getString().empty());
    checkpoint("seated");

    for (int hand = 1; hand <= 2; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        playUntilResult(table, hand);
        if (HasFatalFailure()) {
            return;
        }
        DZUIResultLayer* result = table->getResultLayer();
        checkpoint("result " + std::to_string(hand));
        const size_t rows = result->getWinList()->getItems().size();
        EXPECT_GE(rows, 2u);
        EXPECT_EQ(result->getNicknameList()->getItems().size(), rows);
        EXPECT_EQ(result->getRankList()->getItems().size(), rows);
        EXPECT_EQ(result->getFlagList()->getItems().size(), rows);
        // Kept under the result: the back end drops a silent player.
        EXPECT_TRUE(table->isHeartbeatRunning());
        if (hand == 1) {
            save("dz_result");
            click(result->getContinueButton());
            EXPECT_FALSE(result->isVisible());
            checkpoint("continue");
        }
    }
    EXPECT_GE(calls + raises, 1);

    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    ASSERT_NO_FATAL_FAILURE(expectLoadingTheHall());
    EXPECT_EQ(findNode<DZGameScene>(running()), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    checkpoint("hall");

    EXPECT_EQ(checkpoints,
        (std::vector<std::string>{
            "login", "rooms", "table", "seated", "cards 1", "result 1", "continue", "cards 2", "result 2", "hall"}));
}

} // namespace
