// The back end killed in the middle of a round, and the back end on a full
// disk: whatever it acknowledged is there after a restart, every stake of an
// unfinished round comes back, and the coins of all accounts plus the
// house add up as before.
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "PokerTestClient.h"
#include "ServerFixture.h"
#include "server/BaccaratModule.h"
#include "server/HoldemModule.h"
#include "server/Md5.h"
#include "server/WheelGameModule.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTexas = 1;
constexpr int kBaccarat = 7;
constexpr int kBenz = 9;

// A whole back end in a child process, on free ports, killed with SIGKILL.
class ChildBackEnd {
public:
    // Forks, runs the back end in the child and gets its two ports back through a pipe. The parent
    // blocks in read() until they arrive. When the start fails the child sends zeros, so gamePort
    // stays 0, which is what the test checks.
    ChildBackEnd(const std::string& dataDir, int gameType, ModuleFactory factory)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            ::close(fds[0]);
            setServerLogQuiet(true);
            BackEndConfig config;
            config.dataDir = dataDir;
            config.web.port = 0;
            config.games.ports = {{gameType, 0}};
            config.modules[gameType] = factory;
            // Lives on the child's stack below an endless pause(), so its destructor does not run
            // and the kill meets a back end that has not been shut down.
            BackEnd backEnd;
            std::string error;
            int ports[2] = {0, 0};
            if (backEnd.start(config, &error)) {
                ports[0] = backEnd.webPort();
                ports[1] = backEnd.gamePort(gameType);
            }
            // Sent after a failed start too, because the parent is waiting for it. _exit() leaves
            // without running the exit handlers and static destructors inherited from the test
            // process.
            if (write(fds[1], ports, sizeof(ports)) != static_cast<ssize_t>(sizeof(ports)))
                _exit(1);
            // Keeps the child inside this branch; past it, it would carry on with the parent's
            // test.
            for (;;)
                pause();
        }
        ::close(fds[1]);
        int ports[2] = {0, 0};
        if (_pid > 0 && read(fds[0], ports, sizeof(ports)) == static_cast<ssize_t>(sizeof(ports))) {
            webPort = ports[0];
            gamePort = ports[1];
        }
        ::close(fds[0]);
    }
    ~ChildBackEnd() { kill9(); }

    void kill9()
    {
        // A pid of 0 or -1 must not reach kill(), where it means the own process group or every
        // process that may be signalled. It also makes the destructor's second call do nothing.
        if (_pid <= 0)
            return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        // Returns once the child is really gone, so the database can be opened afterwards without
        // another process still writing to it.
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    // Logs test01s in over HTTP; the key ("" on failure).
    std::string login()
    {
        httplib::Client cli("127.0.0.1", webPort);
        auto res = cli.Post(
            "/data/login.ashx?", "p=" + buildLoginPayload("test01s", "k908172"), "application/x-www-form-urlencoded");
        if (!res)
            return "";
        const std::string& body = res->body;
        std::size_t at = body.find("\"msg\":\"");
        if (body.find("\"success\":true") == std::string::npos || at == std::string::npos)
            return "";
        // The marker "msg":" is 7 characters long and the key is the 32 after it. A shorter body
        // gives a shorter string, which the caller's size check catches.
        return body.substr(at + 7, 32);
    }

    int webPort = 0;
    int gamePort = 0;

private:
    pid_t _pid = -1;
};

// Open stakes of an account in the database, read as another process would.
int64_t openStakes(const std::string& dataDir, const std::string& account)
{
    sqlite3* db = nullptr;
    // Stays -1 when the database cannot be read, so that a failure differs from an account without
    // stakes, for which IFNULL turns the empty sum into 0.
    int64_t cents = -1;
    if (sqlite3_open_v2((dataDir + "/accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT IFNULL(SUM(cents), 0) FROM stakes WHERE account = ?1", -1, &s, nullptr)
            == SQLITE_OK) {
            sqlite3_bind_text(s, 1, account.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                cents = sqlite3_column_int64(s, 0);
        }
        sqlite3_finalize(s);
    }
    // Needed after a failed open as well, since SQLite usually hands out a handle even then;
    // closing null does nothing.
    sqlite3_close(db);
    return cents;
}

struct Totals {
    int64_t total = 0;
    AccountInfo test01s;
};

// Opening the store is what settles the leftovers of a killed back end, so no stake may be open
// once open() has returned. The store is closed again on return, before a child uses the folder.
Totals totalsOf(const std::string& dataDir)
{
    AccountStore store;
    std::string error;
    Totals t;
    EXPECT_TRUE(store.open(dataDir, &error)) << error;
    t.total = store.totalCents();
    store.get("test01s", &t.test01s);
    EXPECT_EQ(store.openStakeCents(), 0);
    return t;
}

struct KillCase {
    const char* name;
    int gameType;
    ModuleFactory factory;
    // Plays until a stake of test01s is in the database; false if none came.
    std::function<bool(LoopbackClient&, const std::string& dataDir)> play;
};

// Polls the database until a stake shows up. A pump runs on this thread in place of the sleep, so
// it has to wait a little itself or the loop spins.
bool waitForStake(const std::string& dataDir, int seconds, const std::function<void()>& pump = {})
{
    auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (openStakes(dataDir, "test01s") > 0)
            return true;
        if (pump)
            pump();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST(CrashRecoveryTest, KilledMidRoundEveryStakeComesBackAndTheSumsHold)
{
    BankerGameConfig longBets; // long enough to be killed in
    longBets.freeMs = 200;
    longBets.betMs = 4000;
    longBets.resultMs = 300;
    WheelGameConfig slowWheel;
    slowWheel.cycleMs = 60000;
    PokerConfig poker;
    poker.robotMinMs = 5;
    poker.robotMaxMs = 15;
    poker.startDelayMs = 20;
    poker.dealDelayMs = 20;

    const std::vector<KillCase> cases = {
        {"wheel round", kBenz, benzModuleFactory(slowWheel),
            [](LoopbackClient& c, const std::string& dir) {
                // Eight amounts adding up to 17.5; the wait is content with any open sum above 0.
                c.send(10, {"10,0,5,0,0,0,0,2.5"});
                return waitForStake(dir, 5);
            }},
        {"baccarat round", kBaccarat, baccaratModuleFactory(longBets),
            [](LoopbackClient& c, const std::string& dir) {
                std::string round;
                bool sent = false;
                Frame f;
                auto end = Clock::now() + std::chrono::seconds(10);
                // The deadline is only looked at between frames, so a silent server can stretch
                // the 10 seconds by one receive of 5.
                while (Clock::now() < end && c.receive(&f, 5000)) {
                    if (f.command == 5 && f.fields.size() > 3)
                        round = f.fields[3];
                    // A new round replaces the id learned on entering; a bet has to name the round
                    // that is running.
                    if (f.command == 12 && f.fields.size() > 1)
                        round = f.fields[1];
                    if (f.command == 15 && !sent)
                        sent = c.send(14, {round, "1", "10"});
                    if (f.command == 14 && !f.fields.empty()) {
                        // An accepted bet is still looked up in the database, because the kill
                        // must not come before the stake is there.
                        if (f.fields[0] == "1")
                            return waitForStake(dir, 5);
                        sent = false; // came in between two bettings: the next one
                    }
                }
                return false;
            }},
        {"poker hand", kTexas, holdemModuleFactory(poker),
            [](LoopbackClient& c, const std::string& dir) {
                PokerTestClient me(false);
                c.send(250, {});
                // A hand only moves on while the player answers, so the frames are served between
                // two looks at the database. The 50 ms receive paces the loop.
                return waitForStake(dir, 20, [&] {
                    Frame f;
                    if (c.receive(&f, 50))
                        for (const Frame& answer : me.onFrame(f))
                            c.send(answer.command, answer.fields);
                });
            }},
    };
    for (const KillCase& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string dir = makeTempDir();
        const Totals before = totalsOf(dir); // a new folder: seeded
        {
            ChildBackEnd child(dir, k.gameType, k.factory);
            ASSERT_GT(child.gamePort, 0);
            const std::string key = child.login();
            ASSERT_EQ(key.size(), 32u);
            LoopbackClient c;
            ASSERT_TRUE(c.connect(child.gamePort));
            // The first room of the game: 9 * 100 + 1 is 901 for the wheel.
            ASSERT_TRUE(c.send(1, {std::to_string(k.gameType * 100 + 1), "test01s", key}));
            ASSERT_TRUE(k.play(c, dir)) << "no stake was recorded";
            // The socket is still open here, as c is closed at the end of the block, so the back
            // end gets no disconnect to handle before it dies.
            child.kill9();
        }
        // Has to be read before totalsOf() opens the store and clears the stakes. Without it the
        // checks below would also pass with nothing to give back.
        EXPECT_GT(openStakes(dir, "test01s"), 0);
        // Must exist before the store is opened, as the message is logged during that.
        ServerLogCapture log;
        const Totals after = totalsOf(dir);
        EXPECT_TRUE(log.contains("never settled")) << k.name;
        EXPECT_EQ(after.total, before.total);
        // Killed in the first round: nothing settled, everything refunded.
        EXPECT_EQ(after.test01s.cardCents, before.test01s.cardCents);
        EXPECT_EQ(after.test01s.arcadeCents, before.test01s.arcadeCents);
        // Read from the file through a separate connection, so the refund is known to be stored
        // and not just held in the store's memory.
        EXPECT_EQ(openStakes(dir, "test01s"), 0);
        std::filesystem::remove_all(dir);
    }
}

// The slot on a disk that fills up: spins go on until one cannot be stored;
// that one is refused, and after a restart the balance is the last one a
// spin result showed.
TEST(CrashRecoveryTest, OnAFullDiskTheNextSpinIsRefusedAndNothingAcknowledgedIsLost)
{
    const std::string dir = makeTempDir();
    // The 1 MiB limit belongs to this mount alone, so filling it leaves the machine's own disk as
    // it was. Mounting needs privileges, hence the skip.
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << strerror(errno) << "); the full-disk case is not run";
    }
    const std::string data = dir + "/data";
    // The balance in the last result the client was shown; -1 until a spin is answered.
    int64_t acknowledged = -1;
    int64_t total = 0;
    bool refused = false;
    {
        ServerLogCapture log;
        BackEnd backEnd;
        BackEndConfig config;
        config.dataDir = data;
        config.web.port = 0;
        config.games.ports = {{8, 0}};
        std::string error;
        ASSERT_TRUE(backEnd.start(config, &error)) << error;
        // Taken before the first spin: coins only move between the accounts and the house, so the
        // sum must be the same at the end.
        total = backEnd.accounts().totalCents();
        std::string key;
        ASSERT_EQ(backEnd.accounts().login("test01s", md5UpperHex("k908172"), &key), AccountStore::LoginResult::Ok);
        LoopbackClient c;
        ASSERT_TRUE(c.connect(backEnd.gamePort(8)));
        ASSERT_TRUE(c.send(1, {"801", "test01s", key}));

        // A few spins on a disk with room, then fill it to the last byte.
        auto spin = [&](int* bonus) {
            // A count above 0 in the last result calls for command 11 next, otherwise a paid spin
            // is sent with command 10.
            if (*bonus > 0)
                EXPECT_TRUE(c.send(11, {}));
            else
                EXPECT_TRUE(c.send(10, {"1", "9"}));
            Frame f;
            while (c.receive(&f, 5000)) {
                // The refusal. Silence or a closed connection also ends in false, but with a
                // failure recorded, so it cannot pass for one.
                if (f.command == 254)
                    return false;
                if (f.command == 10 && f.fields.size() >= 4) {
                    // Rounded, not cut off: 0.29 * 100 is slightly below 29 in a double and would
                    // become 28.
                    acknowledged = llround(atof(f.fields[2].c_str()) * 100);
                    *bonus = atoi(f.fields[3].c_str());
                    return true;
                }
                if (f.command == 11 && f.fields.size() >= 7) {
                    acknowledged = llround(atof(f.fields[5].c_str()) * 100);
                    *bonus = atoi(f.fields[6].c_str());
                    return true;
                }
            }
            ADD_FAILURE() << "no answer to a spin";
            return false;
        };
        int bonus = 0;
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(spin(&bonus));
        ASSERT_GE(acknowledged, 0);
        {
            FILE* filler = fopen((dir + "/filler").c_str(), "wb");
            ASSERT_TRUE(filler);
            std::string block(4096, 'f');
            // Stops at the first block that does not go in whole; 1 MiB has room for at most 256
            // of them, less what the database takes.
            while (fwrite(block.data(), 1, block.size(), filler) == block.size()) {}
            fclose(filler);
        }
        // Spins may still succeed for a while in space the database files already hold, so the
        // loop runs until one is refused, with a bound in case none is.
        for (int spins = 0; spins < 20000 && !refused; ++spins)
            refused = !spin(&bonus);
        EXPECT_TRUE(refused) << "the disk never filled";
        EXPECT_TRUE(log.contains("not stored"));
        backEnd.stop();
    }
    // Room again, and a restart.
    std::filesystem::remove(dir + "/filler");
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(data, &error)) << error;
        AccountInfo info;
        ASSERT_TRUE(store.get("test01s", &info));
        // Holds in both directions: a lost result or a refused spin that left a trace would each
        // shift the balance.
        EXPECT_EQ(info.arcadeCents, acknowledged);
        EXPECT_EQ(store.totalCents(), total);
    }
    // Comes after the block above has closed the store, since open files keep the mount busy, and
    // before the removal, since a mount point cannot be deleted.
    umount(dir.c_str());
    std::filesystem::remove_all(dir);
}
