// A headless hundred-player niuniu client against the local back end's
// room: the delegate enters, bets a chip as each betting phase starts, and
// after each result its gold, the back end's balance and the round's record
// agree; while the round runs the stake, not the gold, carries the bet.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "NN2RecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/nn2/NN2GameDelegate.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BackEnd.h"
#include "server/Niuniu2Module.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace {

// Bets one chip on an area whenever betting starts.
class BettingScene : public nn2test::RecordingScene {
public:
    std::function<void()> onStart;
    void onBetStart() override
    {
        RecordingScene::onBetStart();
        if (onStart)
            onStart();
    }
};

class NN2ServerEndToEndTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{GAME_NN2, 0}};
        config.acceptDefaultKey = true;
        qelserver::BankerGameConfig fast;
        fast.freeMs = 300;
        fast.betMs = 1200;
        fast.betting2Ms = 400;
        fast.resultMs = 400;
        fast.updateMs = 100;
        fast.robotBetsPerSecond = 2;
        config.modules[GAME_NN2] = qelserver::niuniu2ModuleFactory(fast);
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
    std::unique_ptr<NN2GameDelegate> delegate;
};

int64_t cents(double coins)
{
    return std::llround(coins * 100.0);
}

} // namespace

TEST_F(NN2ServerEndToEndTest, BetsThroughRoundsAndTheBalanceFollowsTheSettlement)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setGameType(GAME_NN2);
    session->setServerIp("127.0.0.1");
    session->setPort(backEnd->gamePort(GAME_NN2));
    session->setRoomId("1201");

    delegate.reset(new NN2GameDelegate(&scene));
    // Chip 2 is worth 10 in the first room; area 1 is di. The scene clears
    // the round's values when betting starts, as the real one does.
    scene.onStart = [this] {
        delegate->resetRound();
        delegate->sendBet(1, delegate->getRoomInfo().chipValues[2]);
    };
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(runUntil([this] { return count("gameState") == 1; }, 10.0)) << "no full state";
    EXPECT_EQ(delegate->getPlayerInfo().getUserId(), "test01s");
    EXPECT_EQ(cents(delegate->getPlayerInfo().getGold()), cardCents());
    EXPECT_EQ(cents(delegate->getPlayerInfo().getStake()), cardCents() / 2);
    EXPECT_EQ(delegate->getRoomInfo().getRoadCapacity(), 30); // the room's made-up history

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int placed = count("betPlaced 1 2");
        ASSERT_TRUE(runUntil([&] { return count("betPlaced 1 2") > placed; }, 10.0)) << "no bet accepted";
        // The gold shown keeps the stake; the back end holds twice the bet aside.
        const int64_t before = cents(delegate->getPlayerInfo().getGold());
        EXPECT_EQ(cardCents(), before - 2000);
        EXPECT_EQ(cents(delegate->getPlayerInfo().getStake()), cardCents() / 2);
        const int results = count("result");
        ASSERT_TRUE(runUntil([&] { return count("result") > results; }, 10.0)) << "no result";

        const NN2RoomInfo room = delegate->getRoomInfo();
        const int64_t win = cents(room.getMyWin());
        EXPECT_TRUE(win == 1000 || win == 2000 || win == -1000 || win == -2000) << room.getMyWin();
        EXPECT_EQ(cardCents(), before + win - cents(room.getMyFee()));
        EXPECT_EQ(cents(delegate->getPlayerInfo().getGold()), cardCents());
        // Di's hand (hand 2) against the banker's (hand 0): the win flag and
        // the history digit say the same as the money.
        EXPECT_EQ(room.handWins[2], win > 0);
        const std::string digit = room.getLastEntry();
        ASSERT_EQ(digit.size(), 1u);
        const int v = digit[0] >= 'a' ? digit[0] - 'a' + 10 : digit[0] - '0';
        EXPECT_EQ((v & 4) != 0, win > 0);
        for (int h = 0; h < 5; ++h)
            EXPECT_GT(room.hands[h][4], 0);
    }
    for (const std::string& c : scene.calls)
        EXPECT_EQ(c.rfind("message", 0), std::string::npos) << c;
}
