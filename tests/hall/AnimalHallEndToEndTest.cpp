// Birds and beasts from the login, headless, against the local back end: log
// in, pick the game and a room in the hall, bet through the table, start,
// watch the ring and the result panel, go back to the hall and find the
// balance the hall shows moved by the round's win.
#include <gtest/gtest.h>

#include <vector>

#include "HallEndToEnd.h"
#include "HallTestUtil.h"
#include "common/PlatformInfo.h"
#include "games/animal/AnimalGameLayer.h"
#include "games/animal/AnimalGameScene.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalTouchLayer.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/WheelGameModule.h"
#include "support/Input.h"
#include "support/Wait.h"
#include "ui/CocosGUI.h"
#include "widgets/UIGonggao.h"

USING_NS_CC;
using KeyCode = EventKeyboard::KeyCode;

namespace {

class AnimalHallEndToEndTest : public halltest::HallEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        // Rounds long enough that no load closes one before the bets arrive,
        // the server's clock sped up once they are held (and no silence limit
        // while it runs fast); every draw the peacock.
        config.games.idleTimeoutMs = 3600 * 1000;
        qelserver::WheelGameConfig wheel;
        wheel.cycleMs = 40000;
        wheel.closedMs = 500;
        config.modules[GAME_ANIMAL] = [wheel](const qelserver::RoomInfo& room) {
            std::unique_ptr<qelserver::GameModule> module = qelserver::animalModuleFactory(wheel)(room);
            if (auto* w = dynamic_cast<qelserver::WheelGameModule*>(module.get())) {
                w->stackResults(std::vector<int>(8, Animal::ANIMAL_PEACOCK));
            }
            return module;
        };
    }

    std::string arcadeCoins()
    {
        qelserver::AccountInfo info;
        backEnd.accounts().get("test01s", &info);
        return qelserver::formatCents(info.arcadeCents);
    }

    void click(Node* node)
    {
        ASSERT_TRUE(node);
        halltest::clickNode(node);
        qeltest::runFrames(1);
    }
};

TEST_F(AnimalHallEndToEndTest, LoginBetStartResultAndTheHallsBalanceMoves)
{
    useHosts(backEnd.baseUrl(), backEnd.baseUrl());
    runLayer(LoginScene::create());
    logIn(shown<LoginScene>());
    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }));
    HALLMainSceneLayer* layer = shown<GameHallScene>()->getMainLayer();
    const std::string before = arcadeCoins();
    ASSERT_TRUE(waitFor([&] { return balance(layer, "Text_dianwancoin") == before; }));

    // The birds-and-beasts icon, its first room.
    layer->showGames(0);
    qeltest::runFrames(1);
    click(layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + GAME_ANIMAL));
    ASSERT_TRUE(waitFor([&] { return layer->getRooms().size() == 3; }));
    EXPECT_EQ(layer->getRooms()[0].id, 1001);
    click(layer->getButtons().at(0));
    ASSERT_TRUE(waitFor([&] { return shown<Animal::AnimalGameScene>() != nullptr; }, 20.0));
    auto* game = shown<Animal::AnimalGameScene>();
    Animal::AnimalGameLayer* table = game->getGameLayer();
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return table->getChip(0)->isEnabled(); }, 20.0));

    // A chip on the peacock and on the birds, then start.
    click(table->getChip(1));
    click(table->getTouchLayer()->getAreaButton(Animal::ANIMAL_PEACOCK));
    click(table->getTouchLayer()->getAreaButton(Animal::ANIMAL_BIRDS));
    click(table->getStartButton());
    ASSERT_TRUE(waitFor([&] { return arcadeCoins() != before; }, 20.0)) << "the bets were not taken";

    // The draw comes soon with the server's clock sped up; a whole round
    // away again once it has its rate back.
    backEnd.games()->setClockRate(10.0);
    const bool drawn = waitFor([&] { return game->isRoundOnTable(); }, 20.0);
    backEnd.games()->setClockRate(1.0);
    ASSERT_TRUE(drawn) << "no draw";

    // The ring stops on the peacock and the panel shows the win.
    ASSERT_TRUE(qeltest::runGameTimeUntil([&] { return game->getResultLayer()->isShowing(); }, 40.0f));
    EXPECT_EQ(Animal::animalRingType(table->getCurrentPosition()), Animal::ANIMAL_PEACOCK);
    const std::string win = game->getResultLayer()->getMoneyLabel()->getString();
    EXPECT_NE(win, "0");
    ASSERT_TRUE(qeltest::runGameTimeUntil([&] { return !game->isRoundOnTable(); }, 30.0f));

    // Back in the hall, the balance shown is the account's, moved by the win.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(halltest::pressDialogButton(game, true));
    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }, 20.0));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    layer = shown<GameHallScene>()->getMainLayer();
    const std::string after = arcadeCoins();
    EXPECT_NE(after, before);
    EXPECT_TRUE(waitFor([&] { return balance(layer, "Text_dianwancoin") == after; }, 20.0))
        << balance(layer, "Text_dianwancoin") << " shown, " << after << " held";
    printf("[          ] hall balance %s -> %s, round win %s\n", before.c_str(), after.c_str(), win.c_str());
}

} // namespace
