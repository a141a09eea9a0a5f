// What storing every coin movement costs: movements a second through the
// account store (each one a transaction in the database, on disk; rates by
// the wall clock), with one account and with 3,000; how long other players'
// heartbeats take while one client spins the slot as fast as it can, on a
// quiet disk and on one another process keeps busy with synced writes; how
// play goes on while an outside reader holds a snapshot for 15 s; and,
// after six players spun flat out until the back end was killed, how large
// the write-ahead log was and how long the next start took. Each reports
// the log's size at its end. The data is next to the build, on a real disk.
// Goals: heartbeat p99 with a spinner at most 1.5 times the baseline without
// one on the same disk (under 5 ms on a quiet machine), the log under 16 MB,
// play with a reader at least half its rate with spin p99 under 100 ms, a
// start after a kill under 3 s. Left out: the client's own time, and a disk
// made busy by anything but one writer's large synced files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/AccountStore.h"
#include "server/BackEnd.h"
#include "server/Log.h"
#include "server/Md5.h"
#include "tests/support/server/LoopbackClient.h"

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

// Another process writing 64 MB into a file of the folder and syncing it,
// again and again, while it lives: a disk busy with something else.
class DiskHog {
public:
    explicit DiskHog(const std::string& dir)
    {
        std::vector<char> chunk(1 << 20, 'x');
        const std::string path = dir + "/hog";
        _child = fork();
        if (_child == 0) {
            for (;;) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0)
                    _exit(1);
                for (int i = 0; i < 64; ++i)
                    if (::write(fd, chunk.data(), chunk.size()) < 0)
                        _exit(1);
                ::fdatasync(fd);
                ::close(fd);
            }
        }
    }
    ~DiskHog()
    {
        if (_child > 0) {
            ::kill(_child, SIGKILL);
            waitpid(_child, nullptr, 0);
        }
    }
    DiskHog(const DiskHog&) = delete;
    DiskHog& operator=(const DiskHog&) = delete;

private:
    pid_t _child = -1;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Spins the slot in a room until stop (or the room refuses); counts the
// spins and, with spinMs, keeps each spin's round trip.
void spinUntil(int port, const std::string& room, const std::string& account, const std::string& key,
    const std::atomic<bool>& stop, std::atomic<long>* spins, std::vector<double>* spinMs = nullptr)
{
    LoopbackClient c;
    if (!c.connect(port) || !c.send(1, {room, account, key}))
        return;
    int bonus = 0;
    while (!stop) {
        const auto t0 = Clock::now();
        c.send(bonus > 0 ? 11 : 10, bonus > 0 ? Fields{} : Fields{"1", "9"});
        Frame f;
        while (c.receive(&f, 10000)) {
            if (f.command == 10 && f.fields.size() >= 4) {
                bonus = atoi(f.fields[3].c_str());
                ++*spins;
                if (spinMs)
                    spinMs->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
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
    // By the wall clock (UseRealTime): with a sync per commit the thread sleeps most of the time.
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
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A back end on a fresh folder with one spinner's session and those of 16
// other players, who only beat.
struct SlotHall {
    std::string dir;
    BackEnd backEnd;
    std::string spinnerKey;
    std::vector<std::string> otherKeys;
    int port = 0;

    bool start(std::string* error)
    {
        dir = freshDir();
        BackEndConfig config;
        config.dataDir = dir;
        config.web.port = 0;
        config.games.ports = {{8, 0}};
        if (dir.empty() || !backEnd.start(config, error))
            return false;
        backEnd.accounts().login("test01s", md5UpperHex("k908172"), &spinnerKey);
        port = backEnd.gamePort(8);
        otherKeys.resize(16);
        for (std::size_t i = 0; i < otherKeys.size(); ++i) {
            const std::string account = "beater" + std::to_string(i);
            backEnd.accounts().createAccount(
                account, md5UpperHex("pw"), 60000 + static_cast<int>(i), 0, 500000, 500000);
            backEnd.accounts().login(account, md5UpperHex("pw"), &otherKeys[i]);
        }
        return true;
    }
    ~SlotHall()
    {
        backEnd.stop();
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }
};

// What a stretch of play measured: the others' heartbeat round trips, the
// spinner's spin round trips and spins.
struct Play {
    std::vector<double> heartbeatMs, spinMs;
    long spins = 0;
    double seconds = 0;
};

// Other players beat every 20 ms while one spins flat out (spinning) or
// nobody does; during() runs on this thread meanwhile and ends the stretch.
Play play(SlotHall& hall, bool spinning, const std::function<void()>& during)
{
    Play out;
    std::atomic<bool> stop{false};
    std::atomic<long> spins{0};
    std::thread spinner([&] {
        if (spinning)
            spinUntil(hall.port, "801", "test01s", hall.spinnerKey, stop, &spins, &out.spinMs);
    });
    std::vector<std::vector<double>> rtts(hall.otherKeys.size());
    std::vector<std::thread> beaters;
    for (std::size_t i = 0; i < hall.otherKeys.size(); ++i) {
        beaters.emplace_back([&, i] {
            LoopbackClient c;
            if (!c.connect(hall.port) || !c.send(1, {"802", "beater" + std::to_string(i), hall.otherKeys[i]}))
                return;
            Frame f;
            c.receiveCommand(1, &f, 2000);
            while (!stop) {
                auto t0 = Clock::now();
                if (!c.send(250, {}) || !c.receiveCommand(250, &f, 10000))
                    break;
                rtts[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    const auto start = Clock::now();
    during();
    stop = true;
    spinner.join();
    for (auto& t : beaters)
        t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& v : rtts)
        out.heartbeatMs.insert(out.heartbeatMs.end(), v.begin(), v.end());
    out.spins = spins;
    return out;
}

// One iteration: a few seconds of other players in the slot rooms sending
// heartbeats while one player spins flat out (state.range(0) 1) or nobody
// does (0, the baseline on this machine), on a quiet disk (state.range(1)
// 0) or one that another process keeps busy with synced writes (1);
// counters hold the heartbeat round trips (p50, p99, max) and the spins a
// second.
void BM_HeartbeatWhileSlotSpins(benchmark::State& state)
{
    setServerLogQuiet(true);
    SlotHall hall;
    std::string error;
    if (!hall.start(&error)) {
        state.SkipWithError(("back end did not start: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<DiskHog> hog;
        if (state.range(1))
            hog = std::make_unique<DiskHog>(hall.dir);
        const Play p = play(hall, state.range(0) != 0, [] { std::this_thread::sleep_for(std::chrono::seconds(4)); });
        hog.reset();
        state.counters["hb_p50_ms"] = percentile(p.heartbeatMs, 0.50);
        state.counters["hb_p99_ms"] = percentile(p.heartbeatMs, 0.99);
        state.counters["hb_max_ms"] = percentile(p.heartbeatMs, 1.0);
        state.counters["heartbeats"] = static_cast<double>(p.heartbeatMs.size());
        // Each spin stores two or three transactions: the stake, a win, the settled round.
        state.counters["spins_per_s"] = static_cast<double>(p.spins) / p.seconds;
        state.counters["wal_kb"] = walKilobytes(hall.dir);
    }
    setServerLogQuiet(false);
}
BENCHMARK(BM_HeartbeatWhileSlotSpins)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"spinning", "busy_disk"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One iteration: one player spins flat out and others beat, 3 s as they
// are, 15 s while an outside connection holds a read transaction on the
// database (as an operator's session or a copy would), then 3 s after it
// ended. Counters: spins a second before and while the reader holds, the
// spin and heartbeat p99 while it holds, the log's size at the reader's
// end and 3 s later.
void BM_PlayWhileAReaderHolds(benchmark::State& state)
{
    setServerLogQuiet(true);
    SlotHall hall;
    std::string error;
    if (!hall.start(&error)) {
        state.SkipWithError(("back end did not start: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        const Play before = play(hall, true, [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
        sqlite3* reader = nullptr;
        double walAtEnd = 0;
        const Play held = play(hall, true, [&] {
            if (sqlite3_open_v2((hall.dir + "/accounts.db").c_str(), &reader, SQLITE_OPEN_READONLY, nullptr)
                    != SQLITE_OK
                || sqlite3_exec(
                       reader, "BEGIN; SELECT COUNT(*), SUM(delta_cents) FROM ledger;", nullptr, nullptr, nullptr)
                    != SQLITE_OK)
                state.SkipWithError("the reader did not start");
            std::this_thread::sleep_for(std::chrono::seconds(15));
            walAtEnd = walKilobytes(hall.dir);
            sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(reader);
        });
        const Play after = play(hall, true, [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
        state.counters["spins_per_s_before"] = static_cast<double>(before.spins) / before.seconds;
        state.counters["spins_per_s_reader"] = static_cast<double>(held.spins) / held.seconds;
        state.counters["spin_p99_ms_reader"] = percentile(held.spinMs, 0.99);
        state.counters["hb_p99_ms_reader"] = percentile(held.heartbeatMs, 0.99);
        state.counters["wal_kb_reader_end"] = walAtEnd;
        state.counters["wal_kb_after"] = walKilobytes(hall.dir);
        state.counters["spins_per_s_after"] = static_cast<double>(after.spins) / after.seconds;
    }
    setServerLogQuiet(false);
}
BENCHMARK(BM_PlayWhileAReaderHolds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
                    keys[static_cast<std::size_t>(i)], std::cref(never), &spins, nullptr);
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
