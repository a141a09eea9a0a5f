// End to end, headless, against the local back end's fishing room: the
// loading scene builds the game, the player aims with the mouse and fires
// at the fish by clicking until one is caught, the catch is credited as the
// back end answers, client and back end agree once every bullet is in, and
// Escape with the confirm box goes back to the hall, which shows the back
// end's balance. With QEL_SAVE_FRAMES set to a folder the sea is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/fish/FISHBullet.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHGameDelegate.h"
#include "games/fish/FISHGameScene.h"
#include "games/fish/FISHRole.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/AccountStore.h"
#include "server/BackEnd.h"
#include "support/BackEndEndToEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

int64_t cents(double coins) { return std::llround(coins * 100.0); }

class FISHGameSceneEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    FISHGameSceneEndToEndTest() { waitSeconds = 15.0; }

    void SetUp() override
    {
        BackEndEndToEndTest::SetUp();
        RandomHelper::seed(5);
    }

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_FISH, 0}};
        config.games.randomSeed = 20241212;
    }

    // The own bullets still flying.
    static int ownBullets(FISHGameScene* game)
    {
        int n = 0;
        for (Node* child : game->getBulletLayer()->getChildren()) {
            auto* bullet = dynamic_cast<FISHBullet*>(child);
            n += bullet && bullet->getSeat() == game->getOwnSeat() ? 1 : 0;
        }
        return n;
    }

    // The fish inside the window nearest to the point.
    static FISHFishes* nearestFish(FISHGameScene* game, const Vec2& from)
    {
        const Size win = Director::getInstance()->getWinSize();
        FISHFishes* best = nullptr;
        float bestDistance = 0.0f;
        for (FISHFishes* fish : game->getFishesLayer()->getFishes()) {
            const Vec2 p = fish->getPosition();
            if (fish->getKind() == 0 || p.x < 20 || p.x > win.width - 20 || p.y < 60 || p.y > win.height - 20) {
                continue;
            }
            const float d = p.distance(from);
            if (!best || d < bestDistance) {
                best = fish;
                bestDistance = d;
            }
        }
        return best;
    }
};

TEST_F(FISHGameSceneEndToEndTest, FiresUntilACatchIsCreditedAndTheHallShowsTheBalance)
{
    enterRoom(GAME_FISH, "602");
    const int64_t start = arcadeCents();

    Director::getInstance()->runWithScene(LoadingScene::createScene(GAME_FISH));
    FISHGameScene* game = nullptr;
    ASSERT_TRUE(waitFor([&] { return (game = findNode<FISHGameScene>(running())) != nullptr; }));
    EXPECT_TRUE(running()->getPhysicsWorld()) << "the game runs in a physics scene";
    ASSERT_TRUE(waitFor([&] { return game->isShooting(); })) << "no room";
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), game->getDelegate());
    FISHPlayerInfo* player = game->getDelegate()->getPlayerInfo();
    EXPECT_EQ(cents(player->getCoins()), start);
    EXPECT_EQ(game->getCoinLabel()->getString(), qelserver::formatCents(start));
    FISHRole* own = game->getOwnCannon();
    ASSERT_TRUE(own);

    // Aim and fire at the nearest fish whenever the cannon is ready, until
    // the coins grow: a catch the back end credited.
    float lowest = player->getCoins();
    int shots = 0;
    bool caught = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!caught && std::chrono::steady_clock::now() < deadline) {
        tick();
        if (player->getCoins() > lowest + 0.001f) {
            caught = true;
            break;
        }
        lowest = std::min(lowest, player->getCoins());
        if (!game->isFireReady()) {
            continue;
        }
        if (FISHFishes* fish = nearestFish(game, own->getPosition())) {
            qeltest::mouseMove(fish->getPosition());
            qeltest::click(fish->getPosition());
            ++shots;
            if (shots == 3) {
                saveFrame("fish_e2e_firing.png");
            }
        }
    }
    ASSERT_TRUE(caught) << shots << " shots and no catch";
    EXPECT_GT(player->getWin(), -static_cast<float>(shots) - 0.001f);
    saveFrame("fish_e2e_catch.png");

    // Every bullet in and every answer taken: the client's coins are the
    // back end's balance.
    ASSERT_TRUE(waitFor([&] { return ownBullets(game) == 0 && cents(player->getCoins()) == arcadeCents(); }, 30.0))
        << "client " << player->getCoins() << ", back end " << arcadeCents() << ", bullets " << ownBullets(game);
    EXPECT_EQ(game->getCoinLabel()->getString(), qelserver::formatCents(arcadeCents()));
    const int64_t after = arcadeCents();

    // Escape and OK: the hall, with the balance the back end holds.
    ASSERT_NO_FATAL_FAILURE(leaveByEscape(game));
    game = nullptr;
    tick();
    GameHallScene* hall = nullptr;
    ASSERT_TRUE(waitFor([&] { return (hall = findNode<GameHallScene>(running())) != nullptr; }));
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getOpenGLView()->isCursorVisible());
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().width, 1136.0f);
    auto balanceText = [&] {
        Node* panel = hall->getMainLayer()->getRootNode()->getChildByName("Panel_text");
        auto* text = panel ? dynamic_cast<ui::Text*>(panel->getChildByName("Text_dianwancoin")) : nullptr;
        return text ? text->getString() : std::string();
    };
    ASSERT_TRUE(waitFor([&] { return balanceText() == qelserver::formatCents(after); }))
        << balanceText() << " in the hall, " << qelserver::formatCents(after) << " at the back end";
    EXPECT_EQ(arcadeCents(), after);
}

} // namespace
