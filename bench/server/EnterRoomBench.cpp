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
#include "server/Md5.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;

namespace {

constexpr int kClients = 100;
constexpr int kDizhu = 3;
// The clients' accounts and keys from real logins, made when the back end
// starts: one session per account and room.
std::vector<std::string> g_accounts;
std::vector<std::string> g_keys;

BackEnd& backEnd()
{
    static BackEnd* instance = [] {
        setServerLogQuiet(true);
        auto* b = new BackEnd();
        BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{kDizhu, 0}};
        // A plain room keeps every client (the landlord room would seat them
        // three to a table with robots).
        config.modules[kDizhu]
            = [](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<DefaultModule>(); };
        config.games.maxConnections = 4096;
        std::string error;
        if (!b->start(config, &error)) {
            fprintf(stderr, "back end did not start: %s\n", error.c_str());
            abort();
        }
        for (int i = 0; i < kClients; ++i) {
            const std::string account = "bench" + std::to_string(i);
            std::string key;
            b->accounts().createAccount(account, md5UpperHex("pw"), 40000 + i, 0, 100000000, 0);
            if (b->accounts().login(account, md5UpperHex("pw"), &key) != AccountStore::LoginResult::Ok) {
                fprintf(stderr, "%s cannot log in\n", account.c_str());
                abort();
            }
            g_accounts.push_back(account);
            g_keys.push_back(key);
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
    std::vector<std::string> enters;
    for (int i = 0; i < kClients; ++i)
        enters.push_back(encodeClientFrame(1, {"301", g_accounts[i], g_keys[i]}));
    for (auto _ : state) {
        std::vector<std::unique_ptr<LoopbackClient>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<LoopbackClient>());
            if (!clients.back()->connect(port)) {
                state.SkipWithError("connect failed");
                return;
            }
        }
        for (int i = 0; i < kClients; ++i)
            clients[i]->sendRaw(enters[i]);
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
        if (!clients.back()->connect(port) || !clients.back()->send(1, {"301", g_accounts[i], g_keys[i]})) {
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
