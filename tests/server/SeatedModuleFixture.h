#pragma once
// What the module tests of the seated rooms (zha jin hua, seated niuniu, san
// gong) share: a module on the harness, with scripted test players that
// answer the frames their sessions are sent until nothing more is sent.
// Player is the game's test player (onFrame answers a frame with frames);
// Module is the game's module.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/GameCatalog.h"
#include "tests/support/server/ModuleHarness.h"

namespace qelservertest {

template <class Player, class Module>
class SeatedModuleTest : public ::testing::Test {
protected:
    // runLimitMs: how long runUntil waits when the test names no limit.
    explicit SeatedModuleTest(int64_t runLimitMs = 60000) : _runLimitMs(runLimitMs) {}

    // A new harness in the room, run by the module; the players are forgotten.
    // With no store given, the harness keeps its own in memory.
    void startModule(const qelserver::RoomInfo& room, std::unique_ptr<Module> owned, unsigned seed,
        qelserver::AccountStore* accounts = nullptr)
    {
        players.clear();
        harness = std::make_unique<qelserver::ModuleHarness>(room, accounts, seed);
        module = owned.get();
        harness->setModule(std::move(owned));
    }

    qelserver::SessionId enter(Player& player, const std::string& account)
    {
        qelserver::SessionId s = harness->enter(account);
        if (s != 0)
            players[s] = &player;
        pump();
        return s;
    }

    void disconnect(qelserver::SessionId s)
    {
        players.erase(s);
        harness->disconnect(s);
        pump();
    }

    void request(qelserver::SessionId s, int command, const qelserver::Fields& fields = {})
    {
        harness->receive(s, command, fields);
        pump();
    }

    // Hands every sent frame to its player and the player's answers to the
    // module, until nothing more is sent.
    void pump()
    {
        bool more = true;
        while (more) {
            more = false;
            std::map<qelserver::SessionId, Player*> now = players;
            for (auto& kv : now) {
                for (const qelserver::ModuleHarness::Sent& sent : harness->take(kv.first)) {
                    more = true;
                    const qelserver::Frame frame{sent.command, sent.fields};
                    for (const qelserver::Frame& answer : kv.second->onFrame(frame))
                        harness->receive(kv.first, answer.command, answer.fields);
                }
            }
        }
    }

    // Pumps and advances the clock 10 ms at a time until done or maxMs.
    bool runUntil(const std::function<bool()>& done) { return runUntil(done, _runLimitMs); }
    bool runUntil(const std::function<bool()>& done, int64_t maxMs)
    {
        for (int64_t t = 0; t <= maxMs; t += 10) {
            pump();
            if (done())
                return true;
            harness->advance(10);
        }
        pump();
        return done();
    }

    qelserver::AccountStore& store() { return harness->accounts(); }

    std::unique_ptr<qelserver::ModuleHarness> harness;
    Module* module = nullptr;
    std::map<qelserver::SessionId, Player*> players;

private:
    int64_t _runLimitMs;
};

} // namespace qelservertest
