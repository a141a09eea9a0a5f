// How soon the web service answers a login while hostile connections hold
// on to it: none, or many that drip a request's head or send nothing, each
// opened again as soon as the service closes it. One iteration is one login
// over HTTP on a new connection; the time is the client's wall time.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "server/BackEnd.h"
#include "server/Log.h"
#include "server/Md5.h"
#include "tests/support/server/SlowClients.h"

using namespace qelserver;

namespace {

std::string loginBody()
{
    const std::string hash = md5UpperHex("k908172");
    const std::string version = "1.0.1";
    char buf[128];
    snprintf(buf, sizeof(buf), "p=1%02d%02d%02d%s%s%s%s", 7, static_cast<int>(hash.size()),
        static_cast<int>(version.size()), "test01s", hash.c_str(), version.c_str(), md5UpperHex("bench").c_str());
    return buf;
}

// args: hostile connections, whether they drip (1) or stay silent (0).
void BM_LoginBesideSlowConnections(benchmark::State& state)
{
    setServerLogQuiet(true);
    BackEnd backEnd;
    BackEndConfig config;
    config.web.port = 0;
    config.games.ports = {};
    std::string error;
    if (!backEnd.start(config, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string body = loginBody();
    {
        SlowClients slow(backEnd.webPort(), static_cast<int>(state.range(0)), state.range(1) != 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int failed = 0;
        for (auto _ : state) {
            httplib::Client cli("127.0.0.1", backEnd.webPort());
            cli.set_connection_timeout(5, 0);
            cli.set_read_timeout(10, 0);
            auto res = cli.Post("/data/login.ashx?", body, "application/x-www-form-urlencoded");
            if (!res || res->body.find("\"success\":true") == std::string::npos)
                ++failed;
        }
        state.counters["failed"] = failed;
        state.counters["reopened"] = slow.reopened();
    }
    backEnd.stop();
    setServerLogQuiet(false);
}
BENCHMARK(BM_LoginBesideSlowConnections)
    ->Args({0, 0})
    ->Args({64, 1})
    ->Args({512, 1})
    ->Args({3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

} // namespace
