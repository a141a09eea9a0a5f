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
#include "server/FishingModule.h"
#include "support/BackEndEndToEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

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

    // The fish inside the window nearest to the point, clear of the
    // cannon's level buttons and of the corner menu (a click on its return
    // button, then one on the question's OK, would leave the table).
    static FISHFishes* nearestFish(FISHGameScene* game, const Vec2& from)
    {
        const Size win = Director::getInstance()->getWinSize();
        FISHFishes* best = nullptr;
        float bestDistance = 0.0f;
        for (FISHFishes* fish : game->getFishesLayer()->getFishes()) {
            const Vec2 p = fish->getPosition();
            if (fish->getKind() == 0 || p.x < 20 || p.x > win.width - 20 || p.y < 60 || p.y > win.height - 80) {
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
    EXPECT_EQ(player->getCoinCents(), start);
    EXPECT_EQ(game->getCoinLabel()->getString(), qelserver::formatCents(start));
    FISHRole* own = game->getOwnCannon();
    ASSERT_TRUE(own);

    // Aim and fire at the nearest fish whenever the cannon is ready, until
    // the coins grow: a catch the back end credited.
    int64_t lowest = player->getCoinCents();
    int shots = 0;
    bool caught = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!caught && std::chrono::steady_clock::now() < deadline) {
        tick();
        if (player->getCoinCents() > lowest) {
            caught = true;
            break;
        }
        lowest = std::min(lowest, player->getCoinCents());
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
    EXPECT_GT(player->getWinCents(), -100 * static_cast<int64_t>(shots));
    saveFrame("fish_e2e_catch.png");

    // Every bullet in and every answer taken: the client's coins are the
    // back end's balance.
    ASSERT_TRUE(waitFor([&] { return ownBullets(game) == 0 && player->getCoinCents() == arcadeCents(); }, 30.0))
        << "client " << player->getCoinCents() << ", back end " << arcadeCents() << ", bullets " << ownBullets(game);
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

// A room of 0.1 a shot whose cannon is ready every 0.05 s, so that hundreds
// of shots take a short run.
class FISHTenthRoomEndToEndTest : public FISHGameSceneEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        FISHGameSceneEndToEndTest::configureBackEnd(config);
        qelserver::FishingConfig quick;
        quick.fireInterval = 0.05;
        config.modules[GAME_FISH] = qelserver::fishingModuleFactory(quick);
    }
};

// Near 50,000 a float cannot hold a tenth: each shot cost a little more than
// 0.1 and the label drifted below the back end's balance.
TEST_F(FISHTenthRoomEndToEndTest, FiveHundredShotsOfATenthEndOnTheBackEndsBalance)
{
    enterRoom(GAME_FISH, "601");
    const int64_t start = arcadeCents();
    ASSERT_EQ(start, 5000000) << "the test account starts with 50,000";

    Director::getInstance()->runWithScene(LoadingScene::createScene(GAME_FISH));
    FISHGameScene* game = nullptr;
    ASSERT_TRUE(waitFor([&] { return (game = findNode<FISHGameScene>(running())) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return game->isShooting(); })) << "no room";
    EXPECT_EQ(game->getCoinLabel()->getString(), "50000.00");
    EXPECT_EQ(game->getShotsLabel()->getString(), "500000");
    FISHRole* own = game->getOwnCannon();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->getLevel(), 1);

    auto shown = [&] { return game->getCoinLabel()->getString(); };
    // Every bullet in and every hit answered: the label is the back end's
    // balance to the cent, and the win its change since entering.
    auto settlesOnTheBalance = [&] {
        EXPECT_TRUE(runUntil([&] { return ownBullets(game) == 0; }, 120.0f)) << ownBullets(game) << " bullets";
        EXPECT_TRUE(waitFor([&] { return shown() == qelserver::formatCents(arcadeCents()); }))
            << shown() << " at the table, " << qelserver::formatCents(arcadeCents()) << " at the back end";
        const int64_t balance = arcadeCents();
        EXPECT_EQ(game->getWinLabel()->getString(), qelserver::formatCents(balance - start));
        EXPECT_EQ(game->getShotsLabel()->getString(), std::to_string(balance / 10));
    };

    int shots = 0;
    int rises = 0;
    std::string last = shown();
    for (int frame = 0; shots < 500 && frame < 60 * 600; ++frame) {
        tick();
        // A catch the back end credited shows as a label that grew.
        if (std::stod(shown()) > std::stod(last)) {
            ++rises;
        }
        last = shown();
        if (!game->isFireReady() || !game->isShooting()) {
            continue;
        }
        ASSERT_EQ(game->getOpenDialog(), nullptr) << "a click opened the exit question";
        if (FISHFishes* fish = nearestFish(game, own->getPosition())) {
            qeltest::mouseMove(fish->getPosition());
            qeltest::click(fish->getPosition());
            shots += game->isFireReady() ? 0 : 1;
            if (shots == 250) {
                settlesOnTheBalance();
                last = shown();
            }
        }
    }
    ASSERT_EQ(shots, 500);
    settlesOnTheBalance();
    EXPECT_GT(rises, 0) << "no catch";
}

} // namespace
