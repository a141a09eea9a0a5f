// End to end, headless, against the local back end's car-wheel room: the
// loading scene enters the room, the player picks a chip and bets on an
// area with the mouse, presses start, the back end takes the stake, the car
// runs to the drawn result, the panel shows the win and the balance the back
// end settled, and Escape with the confirm box goes back to the hall.
//
// With QEL_SAVE_FRAMES=<dir> the betting table, the car mid-run and the
// result panel are saved there as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "games/benz/BenzDelegate.h"
#include "games/benz/BenzGameLayer.h"
#include "games/benz/BenzGameScene.h"
#include "games/benz/BenzHistory.h"
#include "games/benz/BenzResultLayer.h"
#include "games/benz/BenzTypes.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/WheelGameModule.h"
#include "server/WheelGameRules.h"
#include "support/BackEndEndToEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

class BenzEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    BenzEndToEndTest() { waitSeconds = 15.0; }

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_BENZ, 0}};
        // Rounds long enough that no load closes one while the test bets; the
        // test speeds the server's clock up while it waits for a draw (no
        // silence limit drops the table meanwhile).
        config.games.idleTimeoutMs = 3600 * 1000;
        qelserver::WheelGameConfig wheel;
        wheel.cycleMs = 40000;
        // The client turns its wheel in frame time, faster than the server's
        // wall clock: a closed window after the draw longer than a
        // millisecond can still be open when the client, its run and result
        // done, places the next bets.
        wheel.closedMs = 1;
        config.modules[GAME_BENZ] = [wheel](const qelserver::RoomInfo&) -> std::unique_ptr<qelserver::GameModule> {
            auto module = std::make_unique<qelserver::WheelGameModule>(qelserver::wheel::benzRules(), wheel);
            // Every draw is the first small logo.
            module->stackResults(std::vector<int>(50, Benz::BENZ_SMALL_1));
            return module;
        };
    }

    // Frames until the car runs, the server's clock ten times as fast
    // meanwhile (a draw within 4 s of wall time); after it the next draw is a
    // whole round away.
    bool waitForADraw(Benz::BenzGameLayer* layer)
    {
        backEnd->games()->setClockRate(10.0);
        const bool running = waitFor([&] { return layer->isCarRunning(); }, 20.0);
        backEnd->games()->setClockRate(1.0);
        return running;
    }
};

Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

} // namespace

TEST_F(BenzEndToEndTest, BetsSeesTheCarRunAndTheCoinsMoveThenLeavesForTheHall)
{
    enterRoom(GAME_BENZ, "901");

    Director::getInstance()->runWithScene(LoadingScene::createScene(GAME_BENZ));
    Benz::BenzGameScene* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = findNode<Benz::BenzGameScene>(running())) != nullptr; }));
    Benz::BenzGameLayer* layer = table->getGameLayer();
    ASSERT_TRUE(layer);
    ASSERT_TRUE(waitFor([&] { return layer->getChipButton(0)->isEnabled(); })) << "no room settings";
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
    EXPECT_TRUE(table->isHeartbeatRunning());
    const Benz::BenzData& data = *table->getDelegate()->getData();
    auto gold = [&] { return layer->getInfoText("Text_jinbi")->getString(); };
    EXPECT_EQ(gold(), centsText(arcadeCents()));
    EXPECT_EQ(layer->getHistory()->HistoryList.size(), static_cast<size_t>(data.getHistoryLength()));

    // Right after a draw's round on the screen, so that the whole cycle is
    // left for betting before the next draw.
    ASSERT_TRUE(waitForADraw(layer)) << "no first draw";
    ASSERT_TRUE(runUntil(
        [&] {
            return table->getRoundState() == Benz::BenzGameScene::RoundState::BETTING
                && !table->getResultLayer()->isVisible();
        },
        30.0f));
    const int64_t before = arcadeCents();
    const float chip = data.getChipValue(1);
    ASSERT_GT(chip, 0.0f);
    qeltest::click(worldOf(layer->getChipButton(1)));
    tick();
    ASSERT_EQ(layer->getSelectedChip(), 1);
    Sprite* mask = layer->getAreaMask(Benz::BENZ_SMALL_1);
    qeltest::mouseMove(worldOf(mask));
    EXPECT_TRUE(layer->getAreaFrame(Benz::BENZ_SMALL_1)->isVisible());
    qeltest::click(worldOf(mask));
    qeltest::runFrames(20);
    ASSERT_EQ(layer->getBets().size(), 1u);
    EXPECT_EQ(gold(), centsText(before - std::llround(chip * 100.0f)));
    saveFrame("benz_betting.png");

    qeltest::click(worldOf(layer->getStartButton()));
    ASSERT_TRUE(waitFor([&] { return arcadeCents() == before - std::llround(chip * 100.0f); }))
        << "the back end took no stake";

    // The draw: the car runs to a place of the first small logo.
    ASSERT_TRUE(waitForADraw(layer)) << "no draw";
    // The round's stake as the back end took it.
    EXPECT_EQ(layer->getInfoText("Text_touzhu")->getString(), formatMoney(chip));
    qeltest::runFrames(150);
    saveFrame("benz_running.png");
    ASSERT_TRUE(runUntil([&] { return table->getResultLayer()->isVisible(); }, 20.0f)) << "no result";
    EXPECT_EQ(Benz::benzTrackType(layer->getTargetPosition()), Benz::BENZ_SMALL_1);
    EXPECT_FALSE(layer->isCarRunning());
    qeltest::runFrames(30);
    saveFrame("benz_result.png");

    // The coins moved as the back end settled them, and the table says so.
    const int64_t win = std::llround(static_cast<double>(data.getRoundWin()) * 100.0);
    EXPECT_GT(win, 0);
    EXPECT_EQ(arcadeCents(), before + win);
    EXPECT_EQ(gold(), centsText(arcadeCents()));
    EXPECT_EQ(table->getResultLayer()->getMoneyLabel()->getString(), formatMoney(data.getRoundWin()));
    EXPECT_EQ(layer->getHistory()->HistoryList.back(), Benz::BENZ_SMALL_1);

    // Escape and OK: the hall, through its loading scene.
    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    ASSERT_NO_FATAL_FAILURE(expectLoadingTheHall());
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}
