// What storing every coin movement costs: movements a second through the
// account store (each one a transaction in the database, on disk), with one
// account and with 3,000; how long other players' heartbeats take while
// one client spins the slot as fast as it can; and, after six players spun
// flat out until the back end was killed, how large the write-ahead log was
// and how long the next start took. Each reports the log's size at its end.
// Goals: at least 2,000 movements a second, heartbeat p99 under 20 ms, the
// log a few MB, a start after a kill well under 3 s.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/AccountStore.h"
#include "server/BackEnd.h"
#include "server/Log.h"
#include "server/LoopbackClient.h"
#include "server/Md5.h"

using namespace qelserver;

namespace {

using Clock = std::chrono::steady_clock;

std::string freshDir()
{
    // Next to the build, on a real disk (not a memory file system).
    std::string pattern = (std::filesystem::current_path() / "bench-store-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* dir = mkdtemp(buf.data());
    return dir ? std::string(dir) : std::string();
}

// The size of the folder's write-ahead log in KB (0 when there is none).
double walKilobytes(const std::string& dir)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(dir + "/accounts.db-wal", ec);
    return ec ? 0.0 : static_cast<double>(size) / 1024.0;
}

// Spins the slot in a room until stop (or the room refuses); counts the spins.
void spinUntil(int port, const std::string& room, const std::string& account, const std::string& key,
    const std::atomic<bool>& stop, std::atomic<long>* spins)
{
    LoopbackClient c;
    if (!c.connect(port) || !c.send(1, {room, account, key}))
        return;
    int bonus = 0;
    while (!stop) {
        c.send(bonus > 0 ? 11 : 10, bonus > 0 ? Fields{} : Fields{"1", "9"});
        Frame f;
        while (c.receive(&f, 2000)) {
            if (f.command == 10 && f.fields.size() >= 4) {
                bonus = atoi(f.fields[3].c_str());
                ++*spins;
                break;
            }
            if (f.command == 11 && f.fields.size() >= 7) {
                bonus = atoi(f.fields[6].c_str());
                break;
            }
            if (f.command == 254 || f.command == 255)
                return;
        }
    }
}

// state.range(0): accounts; state.range(1): 0 synchronous NORMAL, 1 FULL.
void BM_CoinMovement(benchmark::State& state)
{
    setServerLogQuiet(true);
    const std::string dir = freshDir();
    AccountStore store;
    AccountStore::Options options;
    options.synchronous = state.range(1) ? "FULL" : "NORMAL";
    std::string error;
    if (dir.empty() || !store.open(dir, options, &error)) {
        state.SkipWithError(("store did not open: " + error).c_str());
        return;
    }
    const int accounts = static_cast<int>(state.range(0));
    std::vector<std::string> names = {"test01s"};
    for (int i = 1; i < accounts; ++i) {
        names.push_back("bench" + std::to_string(i));
        store.createAccount(names.back(), md5UpperHex("pw"), 50000 + i, 0, 100000000, 0);
    }
    std::size_t i = 0;
    int64_t sign = 1;
    for (auto _ : state) {
        if (!store.adjust(names[i % names.size()], CoinKind::Card, sign * 100)) {
            state.SkipWithError("a movement was refused");
            break;
        }
        ++i;
        sign = -sign;
    }
    state.SetItemsProcessed(static_cast<int64_t>(i));
    state.counters["wal_kb"] = walKilobytes(dir);
    store.close();
    std::filesystem::remove_all(dir);
    setServerLogQuiet(false);
}
BENCHMARK(BM_CoinMovement)
    ->Args({1, 0})
    ->Args({3000, 0})
    ->Args({1, 1})
    ->Args({3000, 1})
    ->ArgNames({"accounts", "fsync_each"})
    ->Unit(benchmark::kMicrosecond);

// One iteration: a few seconds of other players in the slot rooms sending
// heartbeats while one player spins flat out (state.range(0) 1) or nobody
// does (0, the baseline on this machine); counters hold the heartbeat round
// trips (p50, p99, max) and the spins a second.
void BM_HeartbeatWhileSlotSpins(benchmark::State& state)
{
    setServerLogQuiet(true);
    const std::string dir = freshDir();
    BackEnd backEnd;
    BackEndConfig config;
    config.dataDir = dir;
    config.web.port = 0;
    config.games.ports = {{8, 0}};
    std::string error;
    if (dir.empty() || !backEnd.start(config, &error)) {
        state.SkipWithError(("back end did not start: " + error).c_str());
        return;
    }
    std::string spinnerKey;
    backEnd.accounts().login("test01s", md5UpperHex("k908172"), &spinnerKey);
    const int port = backEnd.gamePort(8);
    const int others = 16;
    // One session per account and room: each of the others is an account.
    std::vector<std::string> otherKeys(others);
    for (int i = 0; i < others; ++i) {
        const std::string account = "beater" + std::to_string(i);
        backEnd.accounts().createAccount(account, md5UpperHex("pw"), 60000 + i, 0, 500000, 500000);
        backEnd.accounts().login(account, md5UpperHex("pw"), &otherKeys[static_cast<std::size_t>(i)]);
    }

    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<long> spins{0};
        std::thread spinner([&] {
            if (state.range(0) == 0)
                return;
            spinUntil(port, "801", "test01s", spinnerKey, stop, &spins);
        });
        std::vector<std::vector<double>> rtts(others);
        std::vector<std::thread> beaters;
        for (int i = 0; i < others; ++i) {
            beaters.emplace_back([&, i] {
                LoopbackClient c;
                if (!c.connect(port)
                    || !c.send(1, {"802", "beater" + std::to_string(i), otherKeys[static_cast<std::size_t>(i)]}))
                    return;
                Frame f;
                c.receiveCommand(1, &f, 2000);
                while (!stop) {
                    auto t0 = Clock::now();
                    if (!c.send(250, {}) || !c.receiveCommand(250, &f, 5000))
                        break;
                    rtts[static_cast<std::size_t>(i)].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            });
        }
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(4));
        stop = true;
        spinner.join();
        for (auto& t : beaters)
            t.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> all;
        for (const auto& v : rtts)
            all.insert(all.end(), v.begin(), v.end());
        std::sort(all.begin(), all.end());
        auto pct = [&](double p) {
            return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))];
        };
        state.counters["hb_p50_ms"] = pct(0.50);
        state.counters["hb_p99_ms"] = pct(0.99);
        state.counters["hb_max_ms"] = all.empty() ? 0.0 : all.back();
        state.counters["heartbeats"] = static_cast<double>(all.size());
        // Each spin stores two or three transactions: the stake, a win, the settled round.
        state.counters["spins_per_s"] = spins / seconds;
        state.counters["wal_kb"] = walKilobytes(dir);
    }
    backEnd.stop();
    std::filesystem::remove_all(dir);
    setServerLogQuiet(false);
}
BENCHMARK(BM_HeartbeatWhileSlotSpins)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("spinning")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One iteration: a back end in a child process with six players spinning
// the slot flat out for a few seconds, killed with SIGKILL; then the next
// start on its folder, timed until it serves. Counters: the log's size at
// the kill, the start's time, the movements stored before the kill.
void BM_RestartAfterKill(benchmark::State& state)
{
    setServerLogQuiet(true);
    constexpr int kPlayers = 6;
    constexpr int kSpinSeconds = 4;
    for (auto _ : state) {
        const std::string dir = freshDir();
        BackEndConfig config;
        config.dataDir = dir;
        config.web.port = 0;
        config.games.ports = {{8, 0}};
        int ready[2];
        if (dir.empty() || pipe(ready) != 0) {
            state.SkipWithError("no folder or pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            ::close(ready[0]);
            BackEnd backEnd;
            std::string error;
            if (!backEnd.start(config, &error))
                _exit(1);
            std::vector<std::string> keys;
            for (int i = 0; i < kPlayers; ++i) {
                const std::string name = "spin" + std::to_string(i);
                backEnd.accounts().createAccount(name, md5UpperHex("pw"), 60000 + i, 0, 0, INT64_C(100000000000));
                std::string key;
                backEnd.accounts().login(name, md5UpperHex("pw"), &key);
                keys.push_back(key);
            }
            std::atomic<bool> never{false};
            std::atomic<long> spins{0};
            std::vector<std::thread> players;
            for (int i = 0; i < kPlayers; ++i)
                players.emplace_back(spinUntil, backEnd.gamePort(8), "802", "spin" + std::to_string(i),
                    keys[static_cast<std::size_t>(i)], std::cref(never), &spins);
            if (write(ready[1], "1", 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = child > 0 && read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started)
            std::this_thread::sleep_for(std::chrono::seconds(kSpinSeconds));
        if (child > 0) {
            ::kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (!started) {
            state.SkipWithError("the back end in the child did not start");
            std::filesystem::remove_all(dir);
            break;
        }
        const double walAtKill = walKilobytes(dir);

        const auto t0 = Clock::now();
        BackEnd again;
        std::string error;
        const bool restarted = again.start(config, &error);
        const double restartMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!restarted) {
            state.SkipWithError(("the restart failed: " + error).c_str());
            std::filesystem::remove_all(dir);
            break;
        }
        again.stop();
        sqlite3* db = nullptr;
        double movements = 0;
        if (sqlite3_open_v2((dir + "/accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ledger", -1, &s, nullptr) == SQLITE_OK
                && sqlite3_step(s) == SQLITE_ROW)
                movements = static_cast<double>(sqlite3_column_int64(s, 0));
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        state.counters["wal_kb_at_kill"] = walAtKill;
        state.counters["restart_ms"] = restartMs;
        state.counters["movements_per_s"] = movements / kSpinSeconds;
        std::filesystem::remove_all(dir);
    }
    setServerLogQuiet(false);
}
BENCHMARK(BM_RestartAfterKill)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
