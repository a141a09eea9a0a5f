// End to end, headless, against the local back end: the login, the hall,
// the landlord game's rooms, the loading scene, the table, two whole games
// against the robots played through the table's own buttons (hints, plays
// and passes), the result box and its continue, and Escape back to the hall.
// The scene graph is checked at every checkpoint on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZGameScene.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZUIResultLayer.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/LandlordModule.h"
#include "support/BackEndEndToEnd.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;
using namespace DDZ;

namespace {

using qeltest::findNode;

class DDZEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_DDZ, 0}};
        config.games.randomSeed = 20240612;
        // Robots and pauses at test speed; the player's clocks as they are.
        qelserver::LandlordConfig fast;
        fast.robotMinMs = 5;
        fast.robotMaxMs = 15;
        fast.startDelayMs = 20;
        fast.dealDelayMs = 20;
        fast.settleDelayMs = 20;
        config.modules[GAME_DDZ] = qelserver::landlordModuleFactory(fast);
    }

    // The table's own result box, when one is up.
    static DDZUIResultLayer* resultOf(DDZGameScene* table)
    {
        for (Node* child : table->getChildren()) {
            if (auto* layer = dynamic_cast<DDZUIResultLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // Plays the own seat through the table's buttons until a result box is
    // up: calls 3 points when it may (else no call), does not double, and on
    // its turns asks for a hint and plays it, passing instead on every other
    // turn that follows a play.
    void playUntilResult(DDZGameScene* table, int game)
    {
        DDZOperatorNode* panel = table->getOperatorNode();
        DDZHandCardNode* own = table->getHandBoard(0);
        bool awaitingAnswer = false;
        bool hinted = false;
        int follows = 0;
        bool sawDeal = false;
        bool sawLandlord = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!resultOf(table)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "game " << game << " did not end";
            tick();
            ASSERT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr)
                << "a message box came up: "
                << static_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag))->getText();
            if (!sawDeal && (own->isDealing() || own->getCardCount() > 0)) {
                sawDeal = true;
                checkpoint("deal " + std::to_string(game));
            }
            if (sawDeal && !sawLandlord && table->getDelegate()->getRoomInfo()->getLandlordSeat() >= 0) {
                sawLandlord = true;
                checkpoint("landlord " + std::to_string(game));
                // The landlord's board holds 20 cards once the bottom cards are in.
                const int lord = table->getDelegate()->getRoomInfo()->getLandlordSeat();
                waitFor([&] { return table->getHandBoard(lord)->getCardCount() == 20; }, 20.0);
                EXPECT_EQ(table->getHandBoard(lord)->getCardCount(), 20);
            }
            const bool shown
                = panel->isVisible() && !panel->isMoving() && panel->getPosition() == DDZOperatorNode::SHOWN_POSITION;
            if (!shown) {
                awaitingAnswer = false;
                hinted = false;
                continue;
            }
            if (awaitingAnswer) {
                continue;
            }
            switch (panel->getMode()) {
            case DDZOperatorNode::MODE_CALL: {
                ui::Button* three = panel->getButton(DDZOperatorNode::TAG_CALL_3);
                click(three->isEnabled() ? three : panel->getButton(DDZOperatorNode::TAG_NO_CALL));
                ++calls;
                awaitingAnswer = true;
                break;
            }
            case DDZOperatorNode::MODE_DOUBLE:
                click(panel->getButton(DDZOperatorNode::TAG_NO_DOUBLE));
                awaitingAnswer = true;
                break;
            case DDZOperatorNode::MODE_PLAY: {
                if (table->getDelegate()->getTurnSeat() != 0) {
                    break;
                }
                ui::Button* pass = panel->getButton(DDZOperatorNode::TAG_PASS);
                if (!hinted && pass->isEnabled() && (++follows % 2) == 0) {
                    click(pass);
                    ++passes;
                    awaitingAnswer = true;
                    break;
                }
                if (!hinted) {
                    click(panel->getButton(DDZOperatorNode::TAG_HINT));
                    ++hints;
                    hinted = true;
                    if (own->getRaisedCards().empty()) {
                        // No answer at all: the hint passed by itself.
                        ++passes;
                        awaitingAnswer = true;
                    }
                    break;
                }
                if (!own->getRaisedCards().empty()) {
                    click(panel->getButton(DDZOperatorNode::TAG_PLAY));
                    ++plays;
                    awaitingAnswer = true;
                }
                break;
            }
            default: break;
            }
        }
    }

    int calls = 0;
    int hints = 0;
    int plays = 0;
    int passes = 0;
};

TEST_F(DDZEndToEndTest, FromTheLoginThroughTheHallToTwoGamesAndBack)
{
    // The login; the back end's notice on its board is closed first.
    LoginScene* login = openLogin();
    ASSERT_TRUE(login);
    checkpoint("login");

    // The hall, its landlord rooms, and the first room.
    GameHallScene* hall = logIn(login);
    ASSERT_TRUE(hall);
    checkpoint("hall");
    HALLMainSceneLayer* layer = openRooms(hall, GAME_DDZ);
    ASSERT_TRUE(layer);
    checkpoint("rooms");
    ASSERT_TRUE(enterFirstRoom(layer, GAME_DDZ));
    checkpoint("loading 3");

    // The table: entered, seated, waiting for the deal.
    DDZGameScene* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = findNode<DDZGameScene>(running())) != nullptr; }));
    checkpoint("table");
    ASSERT_TRUE(waitFor([&] { return table->getPlayerNode(0)->isVisible(); }));
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
    EXPECT_EQ(table->getPlayerNode(0)->getIdText()->getString(), "test01s");
    EXPECT_FALSE(table->getRoomTitle()->getString().empty());
    checkpoint("seated");

    // Two whole games, each to its result box; continue after the first.
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        playUntilResult(table, game);
        if (HasFatalFailure()) {
            return;
        }
        DDZUIResultLayer* result = resultOf(table);
        ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
        checkpoint("result " + std::to_string(game));
        EXPECT_EQ(result->getNumberColumn()->getItems().size(), 3u);
        EXPECT_EQ(result->getWinColumn()->getItems().size(), 3u);
        EXPECT_EQ(result->getCoinColumn()->getItems().size(), 3u);
        EXPECT_EQ(result->getDoubledColumn()->getItems().size(), 3u);
        int landlords = 0;
        for (int i = 0; i < 3; ++i) {
            landlords += result->getLandlordColumn()->getChildByTag(100 + i)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(landlords, 1);
        if (game == 1) {
            click(result->getContinueButton());
            EXPECT_EQ(resultOf(table), nullptr);
            ASSERT_TRUE(waitFor([&] { return table->getHandBoard(0)->getCardCount() == 0; }));
            checkpoint("continue");
        }
    }
    EXPECT_GE(calls, 1);
    EXPECT_GE(hints, 2);
    EXPECT_GE(plays, 1);
    EXPECT_GE(passes, 1);

    // Escape and OK: back to the hall through the loading scene.
    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    checkpoint("exit question");
    ASSERT_NO_FATAL_FAILURE(expectLoadingTheHall());
    checkpoint("loading 0");
    EXPECT_EQ(findNode<DDZGameScene>(running()), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    checkpoint("hall");

    EXPECT_EQ(checkpoints,
        (std::vector<std::string>{"login", "hall", "rooms", "loading 3", "table", "seated", "deal 1", "landlord 1",
            "result 1", "continue", "deal 2", "landlord 2", "result 2", "exit question", "loading 0", "hall"}));
}

} // namespace
