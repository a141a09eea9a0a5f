// A headless baccarat client against the local back end's baccarat room:
// the delegate enters, bets a chip as each betting phase starts, and after
// each result its gold, the back end's balance and the round's record agree.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BJLRecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/bjl/BJLGameDelegate.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BackEnd.h"
#include "server/BaccaratModule.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace {

// Bets one chip on the banker area whenever betting starts.
class BettingScene : public bjltest::RecordingScene {
public:
    std::function<void()> onStart;
    void onBetStart() override
    {
        RecordingScene::onBetStart();
        if (onStart)
            onStart();
    }
};

class BJLServerEndToEndTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{GAME_BJL, 0}};
        config.acceptDefaultKey = true;
        qelserver::BankerGameConfig fast;
        fast.freeMs = 300;
        fast.betMs = 1200;
        fast.betting2Ms = 400;
        fast.resultMs = 400;
        fast.updateMs = 100;
        fast.robotBetsPerSecond = 2;
        config.modules[GAME_BJL] = qelserver::baccaratModuleFactory(fast);
        backEnd.reset(new qelserver::BackEnd());
        std::string error;
        ASSERT_TRUE(backEnd->start(config, &error)) << error;
    }
    void TearDown() override
    {
        if (delegate)
            cocos2d::CCSocketServer::getInstance()->clearDelegate(delegate.get());
        qeltest::resetSocketServer();
        delegate.reset();
        if (backEnd)
            backEnd->stop();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }

    // Engine frames, with a short sleep (the server runs on its own thread).
    bool runUntil(const std::function<bool()>& pred, double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            qeltest::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    int64_t cardCents()
    {
        qelserver::AccountInfo info;
        EXPECT_TRUE(backEnd->accounts().get("test01s", &info));
        return info.cardCents;
    }

    int count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& c : scene.calls)
            n += c == line ? 1 : 0;
        return n;
    }

    std::unique_ptr<qelserver::BackEnd> backEnd;
    BettingScene scene;
    std::unique_ptr<BJLGameDelegate> delegate;
};

int64_t cents(double coins)
{
    return std::llround(coins * 100.0);
}

} // namespace

TEST_F(BJLServerEndToEndTest, BetsThroughRoundsAndTheBalanceFollowsTheSettlement)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setGameType(GAME_BJL);
    session->setServerIp("127.0.0.1");
    session->setPort(backEnd->gamePort(GAME_BJL));
    session->setRoomId("701");

    delegate.reset(new BJLGameDelegate(&scene));
    // Chip 2 is worth 10 in the first room; area 1 is the banker.
    scene.onStart = [this] { delegate->sendBet(1, delegate->getRoomInfo().chipValues[2]); };
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(runUntil([this] { return count("gameState") == 1; }, 10.0)) << "no full state";
    EXPECT_EQ(delegate->getPlayerInfo().getUserId(), "test01s");
    EXPECT_EQ(cents(delegate->getPlayerInfo().getGold()), cardCents());
    EXPECT_EQ(delegate->getRoomInfo().chipValues[2], 10.0f);
    EXPECT_EQ(delegate->getRoomInfo().getRoadCapacity(), 30); // the room's made-up history

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int placed = count("betPlaced 1 2");
        ASSERT_TRUE(runUntil([&] { return count("betPlaced 1 2") > placed; }, 10.0)) << "no bet accepted";
        // The accepted chip is paid at once, on both sides.
        EXPECT_EQ(cents(delegate->getPlayerInfo().getGold()), cardCents());
        const int64_t before = cardCents() + 1000;
        const int results = count("result");
        ASSERT_TRUE(runUntil([&] { return count("result") > results; }, 10.0)) << "no result";

        const BJLRoomInfo room = delegate->getRoomInfo();
        const int64_t win = cents(room.getMyWin());
        EXPECT_TRUE(win == 1000 || win == -1000 || win == 0) << room.getMyWin();
        EXPECT_EQ(cardCents(), before + win - cents(room.getMyFee()));
        EXPECT_EQ(cents(delegate->getPlayerInfo().getGold()), cardCents());
        // The cards and the road agree with the winner.
        EXPECT_GE(room.playerCards.size(), 2u);
        EXPECT_GE(room.bankerCards.size(), 2u);
        EXPECT_EQ(room.getRoad().size(), 60u);
        EXPECT_EQ(room.getRoad().substr(58), room.getLastEntry());
        const char letter = room.getLastEntry()[0];
        const int expectedWinner = letter < 'e' ? 1 : letter < 'i' ? 0 : 2;
        EXPECT_EQ(room.getWinner(), expectedWinner);
    }
    for (const std::string& c : scene.calls)
        EXPECT_EQ(c.rfind("message", 0), std::string::npos) << c;
}
