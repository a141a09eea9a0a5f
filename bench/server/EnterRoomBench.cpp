// Game-server throughput on loopback with 100 concurrent clients: complete
// enter-room round trips (connect, command 1, the answer, close), and frame
// round trips on connections that stay open (heartbeats).
#include <benchmark/benchmark.h>

#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "server/BackEnd.h"
#include "server/DefaultModule.h"
#include "server/Log.h"
#include "server/LoopbackClient.h"
#include "server/Md5.h"

using namespace qelserver;

namespace {

constexpr int kClients = 100;
constexpr int kDizhu = 3;
// A key from a real login, made when the back end starts.
std::string g_key;

BackEnd& backEnd()
{
    static BackEnd* instance = [] {
        setServerLogQuiet(true);
        auto* b = new BackEnd();
        BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{kDizhu, 0}};
        // Every client is the same account: a plain room keeps them all (the
        // landlord room would hand the one seat from connection to connection).
        config.modules[kDizhu]
            = [](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<DefaultModule>(); };
        config.games.maxConnections = 4096;
        std::string error;
        if (!b->start(config, &error)) {
            fprintf(stderr, "back end did not start: %s\n", error.c_str());
            abort();
        }
        if (b->accounts().login("test01s", md5UpperHex("k908172"), &g_key) != AccountStore::LoginResult::Ok) {
            fprintf(stderr, "test01s cannot log in\n");
            abort();
        }
        return b;
    }();
    return *instance;
}

// Waits for one frame of the given command on every client at once.
bool awaitAll(std::vector<std::unique_ptr<LoopbackClient>>& clients, int command)
{
    for (auto& c : clients) {
        Frame f;
        if (!c->receiveCommand(command, &f, 5000))
            return false;
    }
    return true;
}

void BM_EnterRoomRoundTrip(benchmark::State& state)
{
    const int port = backEnd().gamePort(kDizhu);
    const std::string enter = encodeClientFrame(1, {"301", "test01s", g_key});
    for (auto _ : state) {
        std::vector<std::unique_ptr<LoopbackClient>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<LoopbackClient>());
            if (!clients.back()->connect(port)) {
                state.SkipWithError("connect failed");
                return;
            }
        }
        for (auto& c : clients)
            c->sendRaw(enter);
        if (!awaitAll(clients, 1)) {
            state.SkipWithError("an enter answer was lost");
            return;
        }
        for (auto& c : clients)
            c->close();
    }
    state.SetItemsProcessed(state.iterations() * kClients);
}
BENCHMARK(BM_EnterRoomRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeartbeatRoundTrip(benchmark::State& state)
{
    const int port = backEnd().gamePort(kDizhu);
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<LoopbackClient>());
        if (!clients.back()->connect(port) || !clients.back()->send(1, {"301", "test01s", g_key})) {
            state.SkipWithError("connect failed");
            return;
        }
    }
    if (!awaitAll(clients, 1)) {
        state.SkipWithError("enter failed");
        return;
    }
    const std::string beat = encodeClientFrame(250, {});
    for (auto _ : state) {
        for (auto& c : clients)
            c->sendRaw(beat);
        if (!awaitAll(clients, 250)) {
            state.SkipWithError("a heartbeat answer was lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kClients);
}
BENCHMARK(BM_HeartbeatRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
