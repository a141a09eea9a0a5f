#pragma once
// What the end-to-end tests of the banker betting games' delegates
// (baccarat, hundred-player niuniu) share: the local back end with the
// game's room on fast timings, a headless delegate with a recording scene
// that bets when betting starts; the account's balance comes from the base.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BackEnd.h"
#include "server/BankerGameModule.h"
#include "support/BackEndEndToEnd.h"
#include "support/FakeGameServer.h"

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
class BankerServerTest : public BackEndEndToEndTest {
protected:
    // The game's module factory with the given timings.
    using Factory = qelserver::ModuleFactory (*)(const qelserver::BankerGameConfig&);

    // game: the game type.
    BankerServerTest(int game, Factory factory) : _game(game), _factory(factory) {}

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{_game, 0}};
        qelserver::BankerGameConfig fast;
        fast.freeMs = 300;
        fast.betMs = 1200;
        fast.betting2Ms = 400;
        fast.resultMs = 400;
        fast.updateMs = 100;
        fast.robotBetsPerSecond = 2;
        config.modules[_game] = _factory(fast);
    }

    void TearDown() override
    {
        if (delegate) {
            cocos2d::CCSocketServer::getInstance()->clearDelegate(delegate.get());
        }
        resetSocketServer();
        delegate.reset();
        BackEndEndToEndTest::TearDown();
    }

    int count(const std::string& line) const { return scene.count(line); }

    BankerBettingScene<RecordingScene> scene;
    std::unique_ptr<Delegate> delegate;

private:
    int _game;
    Factory _factory;
};

} // namespace qeltest
