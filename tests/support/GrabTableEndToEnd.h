#pragma once
// End to end, headless, against the local back end, for a banker-grab table
// (seated niuniu, san gong): the login, the hall, the game's rooms, the
// loading scene, the table, two rounds against the robots played through
// the table's own buttons (grab or decline, a bet, open), the result box and
// its continue, and Escape back to the hall. The game's test gives the scene
// type, the game type and the back end's module.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "net/CCSocketServer.h"
#include "server/GrabBankerTable.h"
#include "support/BackEndEndToEnd.h"
#include "support/GrabTableSceneFixture.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWarning.h"

namespace grabtabletest {

using qeltest::findNode;

// The robots and the pauses at test speed; the player's clocks long enough
// for the test to answer.
inline qelserver::GrabBankerConfig fastGrabBankerConfig()
{
    qelserver::GrabBankerConfig c;
    c.seats.robotMinMs = 5;
    c.seats.robotMaxMs = 15;
    c.seats.startDelayMs = 20;
    c.grabMs = 8000;
    c.betMs = 8000;
    c.openMs = 8000;
    c.grabGapMs = 5;
    c.bankerShowMs = 20;
    c.dealDelayMs = 100;
    c.settleDelayMs = 20;
    c.resultDelayMs = 20;
    c.robotGrabPercent = 50;
    return c;
}

template <class Scene>
class EndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    virtual int gameType() const = 0;
    virtual qelserver::ModuleFactory moduleFactory() const = 0;
    virtual std::string shotPrefix() const = 0;

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{gameType(), 0}};
        config.games.randomSeed = 20240612;
        config.modules[gameType()] = moduleFactory();
    }

    // With QEL_SHOTS set to a folder, the screen as it is now, as PNG.
    void shoot(const std::string& name)
    {
        const char* folder = std::getenv("QEL_SHOTS");
        if (folder && folder[0] != '\0') {
            tick();
            cocos2d::Director::getInstance()->renderFrameToPNG(std::string(folder) + "/" + name + ".png");
        }
    }

    // Logged in through the login screen, into the game's first room; the
    // table seated.
    Scene* enterTheGame()
    {
        LoginScene* login = this->openLogin();
        if (!login) {
            return nullptr;
        }
        checkpoint("login");
        GameHallScene* hall = this->logIn(login);
        if (!hall) {
            return nullptr;
        }
        checkpoint("hall");
        HALLMainSceneLayer* layer = this->openRooms(hall, gameType());
        if (!layer) {
            return nullptr;
        }
        checkpoint("rooms");
        if (!this->enterFirstRoom(layer, gameType())) {
            return nullptr;
        }
        checkpoint("loading");

        Scene* table = nullptr;
        if (!waitFor([&] { return (table = findNode<Scene>(running())) != nullptr; })) {
            ADD_FAILURE() << "no table";
            return nullptr;
        }
        checkpoint("table");
        EXPECT_TRUE(waitFor([&] { return table->getPlayerNode(0)->isVisible(); }));
        EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
        EXPECT_EQ(table->getPlayerNode(0)->getIdText()->getString(), "test01s");
        EXPECT_FALSE(table->getRoomNameText()->getString().empty());
        checkpoint("seated");
        return table;
    }

    // Answers every choice the table offers through its buttons until the
    // result box is up: grabs in odd rounds and declines in even ones, bets
    // the second amount, opens the hand.
    void playUntilResult(Scene* table, int round)
    {
        bool sawGrab = false;
        bool sawDeal = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!shown(table->getResultLayer())) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "round " << round << " did not end";
            tick();
            if (cocos2d::Node* box = table->getChildByTag(UIWarning::kFirstTag)) {
                FAIL() << "a message box came up: " << static_cast<UIWarning*>(box)->getText();
            }
            if (shown(table->getGrabPanel())) {
                sawGrab = true;
                click(table->grabButton(round % 2 == 1));
                ++grabs;
            } else if (shown(table->getBetPanel())) {
                click(table->betButton(1));
                ++bets;
            } else if (shown(table->getOpenButton())) {
                shoot(shotPrefix() + "-open-" + std::to_string(round));
                click(table->getOpenButton());
                ++opens;
            }
            if (!sawDeal && table->getHandNode(0)->getCardSprite(0)->isVisible()) {
                sawDeal = true;
                checkpoint("deal " + std::to_string(round));
            }
        }
        EXPECT_TRUE(sawGrab) << round;
    }

    // Two rounds, continue between them; Escape and OK back to the hall.
    void playTwoRoundsAndLeave()
    {
        Scene* table = enterTheGame();
        ASSERT_TRUE(table);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            playUntilResult(table, round);
            if (this->HasFatalFailure()) {
                return;
            }
            checkpoint("result " + std::to_string(round));
            qeltest::runSeconds(0.2f);
            shoot(shotPrefix() + "-result-" + std::to_string(round));
            auto* result = table->getResultLayer();
            const size_t rows = result->getList("ListView_nickname")->getItems().size();
            EXPECT_GE(rows, 2u);
            EXPECT_LE(rows, 5u);
            EXPECT_EQ(result->getList("ListView_coin")->getItems().size(), rows);
            // The own row comes first.
            EXPECT_EQ(
                static_cast<cocos2d::ui::Text*>(result->getList("ListView_nickname")->getItems().at(0))->getString(),
                table->getDelegate()->getRoomInfo().getMyUserId());
            if (round == 1) {
                click(cocos2d::LayoutLookup::find(result, "Button_continue"));
                tick();
                EXPECT_FALSE(shown(result));
                checkpoint("continue");
                ASSERT_TRUE(waitFor([&] { return !table->isWaiting(); }));
            }
        }
        EXPECT_GE(grabs, 2);
        EXPECT_GE(opens, 1);

        ASSERT_NO_FATAL_FAILURE(this->leaveByEscape(table));
        checkpoint("exit question");
        ASSERT_NO_FATAL_FAILURE(this->expectLoadingTheHall());
        EXPECT_EQ(findNode<Scene>(running()), nullptr);
        EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getDelegate(), nullptr);
        checkpoint("back in the hall");

        EXPECT_EQ(checkpoints,
            (std::vector<std::string>{"login", "hall", "rooms", "loading", "table", "seated", "deal 1", "result 1",
                "continue", "deal 2", "result 2", "exit question", "back in the hall"}));
    }

    int grabs = 0;
    int bets = 0;
    int opens = 0;
};

} // namespace grabtabletest
