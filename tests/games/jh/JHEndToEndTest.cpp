// End to end, headless, against the local back end: the login, the hall,
// the zha jin hua rooms, the loading scene, the table, three hands against
// the robots played through the table's own panel (look, follow, add,
// compare), the result box and its continue, and Escape back to the hall.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/jh/JHGameDelegate.h"
#include "games/jh/JHGameScene.h"
#include "games/jh/JHHandCardNode.h"
#include "games/jh/JHMainOperatorNode.h"
#include "games/jh/JHUIPlayerNode.h"
#include "games/jh/JHUIResultLayer.h"
#include "hall/GameHallScene.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/JinhuaModule.h"
#include "support/BackEndEndToEnd.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

class JHEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_JH, 0}};
        config.games.randomSeed = 20240614;
        // Robots and pauses at test speed; the player's clock as it is, and
        // hands kept short by a low upper limit.
        qelserver::JinhuaConfig fast;
        fast.seats.robotMinMs = 5;
        fast.seats.robotMaxMs = 15;
        fast.seats.startDelayMs = 20;
        fast.dealDelayMs = 300;
        fast.actionDelayMs = 20;
        fast.compareShowMs = 300;
        fast.revealDelayMs = 100;
        fast.resultDelayMs = 300;
        fast.upperLimitBets = 40;
        fast.maxCircles = 4;
        fast.robots = qelserver::JinhuaConfig::Robots::Follow;
        config.modules[GAME_JH] = qelserver::jinhuaModuleFactory(fast);
    }

    static bool usable(ui::Button* b)
    {
        return b && b->isVisible() && b->isEnabled() && b->getParent() && b->getParent()->isVisible();
    }

    // Plays the own seat through the panel until the result box is up: on
    // its first turn of a hand it looks; then it adds one step on the first
    // turn after the look, compares with the first seat offered when it may
    // in the third hand, and follows otherwise.
    void playUntilResult(JHGameScene* table, int hand)
    {
        JHMainOperatorNode* panel = table->getOperatorNode();
        bool lookedThisHand = false;
        bool addedThisHand = false;
        bool sawDeal = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!table->getResultLayer()->isVisible()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "hand " << hand << " did not end";
            tick();
            auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
            ASSERT_EQ(box, nullptr) << "a message box came up: " << box->getText();
            if (!sawDeal && table->getHandNode(0)->getCardSprite(0)->isVisible()) {
                sawDeal = true;
                checkpoint("deal " + std::to_string(hand));
            }
            if (!panel->isVisible() || !panel->isActive()) {
                continue;
            }
            const JHPlayerInfo me = table->getDelegate()->getMyPlayerInfo();
            if (!lookedThisHand && usable(panel->getButton(JHMainOperatorNode::TAG_LOOK))) {
                click(panel->getButton(JHMainOperatorNode::TAG_LOOK));
                lookedThisHand = true;
                ++looks;
                continue;
            }
            if (hand == 3 && usable(panel->getButton(JHMainOperatorNode::TAG_COMPARE))) {
                click(panel->getButton(JHMainOperatorNode::TAG_COMPARE));
                tick();
                for (int tag = 202; tag <= 205; ++tag) {
                    if (usable(panel->getButton(tag))) {
                        click(panel->getButton(tag));
                        ++compares;
                        break;
                    }
                }
                continue;
            }
            if (me.isLooked() && !addedThisHand && usable(panel->getButton(JHMainOperatorNode::TAG_ADD))) {
                click(panel->getButton(JHMainOperatorNode::TAG_ADD));
                tick();
                if (usable(panel->getButton(JHMainOperatorNode::TAG_ADD_1))) {
                    click(panel->getButton(JHMainOperatorNode::TAG_ADD_1));
                    addedThisHand = true;
                    ++adds;
                    continue;
                }
            }
            click(panel->getButton(JHMainOperatorNode::TAG_FOLLOW));
            ++follows;
        }
    }

    // From the login screen through the hall's zha jin hua rooms to the own
    // seat at a table.
    void logInAndSit(JHGameScene*& table)
    {
        LoginScene* login = openLogin();
        ASSERT_TRUE(login);
        checkpoint("login");
        GameHallScene* hall = logIn(login);
        ASSERT_TRUE(hall);
        checkpoint("hall");
        ASSERT_TRUE(enterFirstRoom(openRooms(hall, GAME_JH), GAME_JH));
        checkpoint("loading 4");

        ASSERT_TRUE(waitFor([&] { return (table = findNode<JHGameScene>(running())) != nullptr; }));
        EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
        ASSERT_TRUE(waitFor([&] { return table->getPlayerNode(0)->isVisible(); }));
        EXPECT_FALSE(table->getPlayerNode(0)->getIdText()->getString().empty());
        EXPECT_FALSE(table->getText("Text_roomname")->getString().empty());
        EXPECT_NE(table->getText("Text_dizhu")->getString(), "0");
        checkpoint("seated");
    }

    int looks = 0;
    int follows = 0;
    int adds = 0;
    int compares = 0;
};

TEST_F(JHEndToEndTest, FromTheLoginThroughTheHallToThreeHandsAndBack)
{
    JHGameScene* table = nullptr;
    logInAndSit(table);
    if (HasFatalFailure()) {
        return;
    }

    for (int hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        playUntilResult(table, hand);
        if (HasFatalFailure()) {
            return;
        }
        JHUIResultLayer* result = table->getResultLayer();
        checkpoint("result " + std::to_string(hand));
        const size_t rows = result->getNicknameList()->getItems().size();
        EXPECT_GE(rows, 2u);
        EXPECT_EQ(result->getCoinList()->getItems().size(), rows);
        EXPECT_EQ(result->getWinList()->getItems().size(), rows);
        // Every hand shows its cards at the end.
        EXPECT_TRUE(table->getHandNode(0)->getCardSprite(0)->isVisible());
        if (hand < 3) {
            click(result->getContinueButton());
            tick();
            EXPECT_FALSE(result->isVisible());
            checkpoint("continue");
        }
    }
    EXPECT_GE(looks, 1);
    EXPECT_GE(follows, 1);
    EXPECT_GE(adds, 1);
    EXPECT_GE(compares, 1);

    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    ASSERT_NO_FATAL_FAILURE(expectLoadingTheHall());
    EXPECT_EQ(findNode<JHGameScene>(running()), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    checkpoint("hall");

    EXPECT_EQ(checkpoints,
        (std::vector<std::string>{"login", "hall", "loading 4", "seated", "deal 1", "result 1", "continue", "deal 2",
            "result 2", "continue", "deal 3", "result 3", "hall"}));
}

TEST_F(JHEndToEndTest, AMinuteAndAHalfOfTheServersTimeOnTheResultBoxThenTheSameTableGoesOn)
{
    JHGameScene* table = nullptr;
    logInAndSit(table);
    if (HasFatalFailure()) {
        return;
    }
    playUntilResult(table, 1);
    if (HasFatalFailure()) {
        return;
    }
    JHUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(result->isVisible());
    const int ownSeat = table->getDelegate()->getRoomInfo().getMySeat();
    std::vector<std::string> seated;
    for (int v = 0; v < 5; ++v) {
        seated.push_back(table->getPlayerNode(v)->getIdText()->getString());
    }
    const size_t connections = backEnd->games()->connectionCount();

    // The server's clock runs twenty times as fast as the wall; the
    // table's frames follow it, so the heartbeat goes out at its period of
    // the server's time, and the player just looks at the box for 90 s of it.
    const double rate = 20.0;
    backEnd->games()->setClockRate(rate);
    const auto start = std::chrono::steady_clock::now();
    double clientSeconds = 0.0;
    double serverSeconds = 0.0;
    while (serverSeconds < 90.0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        serverSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * rate;
        while (clientSeconds < serverSeconds) {
            qeltest::runFrames(1, 0.1f);
            clientSeconds += 0.1;
        }
        ASSERT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_CONNECTED)
            << "dropped at " << serverSeconds << " s";
        ASSERT_TRUE(result->isVisible());
        auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
        ASSERT_EQ(box, nullptr) << "a message box came up: " << box->getText();
    }
    backEnd->games()->setClockRate(1.0);
    EXPECT_EQ(backEnd->games()->connectionCount(), connections);
    EXPECT_TRUE(table->isHeartbeatRunning());
    // Within the wall time a test may take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));

    // Continue: the same seat at the same table, and the next hand plays.
    click(result->getContinueButton());
    tick();
    EXPECT_FALSE(result->isVisible());
    playUntilResult(table, 2);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(table->getDelegate()->getRoomInfo().getMySeat(), ownSeat);
    std::vector<std::string> after;
    for (int v = 0; v < 5; ++v) {
        after.push_back(table->getPlayerNode(v)->getIdText()->getString());
    }
    EXPECT_EQ(after, seated);
}

} // namespace
