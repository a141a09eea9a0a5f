#pragma once
// What the end-to-end tests of the banker betting games' delegates
// (baccarat, hundred-player niuniu) share: the local back end with the
// game's room on fast timings, a headless delegate with a recording scene
// that bets when betting starts, and the account's balance on the back end.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/PlatformInfo.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BackEnd.h"
#include "server/BankerGameModule.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/ServerLogin.h"

namespace qeltest {

// A recording scene (BankerRecordingScene of the game) that calls onStart
// whenever betting starts.
template <class RecordingScene>
class BankerBettingScene : public RecordingScene {
public:
    std::function<void()> onStart;
    void onBetStart() override
    {
        RecordingScene::onBetStart();
        if (onStart)
            onStart();
    }
};

// The amount in cents, rounded.
inline int64_t coinCents(double coins) { return std::llround(coins * 100.0); }

template <class Delegate, class RecordingScene>
class BankerServerTest : public EngineTest {
protected:
    // The game's module factory with the given timings.
    using Factory = qelserver::ModuleFactory (*)(const qelserver::BankerGameConfig&);

    // game: the game type.
    BankerServerTest(int game, Factory factory) : _game(game), _factory(factory) {}

    void SetUp() override
    {
        EngineTest::SetUp();
        resetSocketServer();
        PlatformInfo::getInstance()->reset();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{_game, 0}};
        qelserver::BankerGameConfig fast;
        fast.freeMs = 300;
        fast.betMs = 1200;
        fast.betting2Ms = 400;
        fast.resultMs = 400;
        fast.updateMs = 100;
        fast.robotBetsPerSecond = 2;
        config.modules[_game] = _factory(fast);
        backEnd.reset(new qelserver::BackEnd());
        std::string error;
        ASSERT_TRUE(backEnd->start(config, &error)) << error;
        ASSERT_TRUE(qeltest::logInToBackEnd(*backEnd));
    }
    void TearDown() override
    {
        if (delegate)
            cocos2d::CCSocketServer::getInstance()->clearDelegate(delegate.get());
        resetSocketServer();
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
            runFrames(1);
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

    int count(const std::string& line) const { return scene.count(line); }

    std::unique_ptr<qelserver::BackEnd> backEnd;
    BankerBettingScene<RecordingScene> scene;
    std::unique_ptr<Delegate> delegate;

private:
    int _game;
    Factory _factory;
};

} // namespace qeltest
