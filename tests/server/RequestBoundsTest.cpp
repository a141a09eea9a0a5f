// What a careless or hostile client can make the back end hold: huge
// bodies in any encoding, connections that drip, connections that never
// enter a room, guessed passwords, bytes meant for the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <httplib.h>

#include "ServerFixture.h"
#include "server/FishingModule.h"
#include "server/GameCatalog.h"
#include "server/LoginThrottle.h"
#include "server/WebService.h"
#include "server/WheelGameModule.h"
#include "tests/support/server/LoopbackClient.h"
#include "tests/support/server/ModuleHarness.h"
#include "tests/support/server/SlowClients.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

using Clock = std::chrono::steady_clock;

int openSocket(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Resident memory of this process (the back end runs in it), in bytes.
long residentBytes()
{
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

// True once the peer has closed (reads until end of stream or the time-out).
bool closedWithin(int fd, int ms)
{
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    char buf[4096];
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return true;
    }
    return false;
}

class RequestBoundsTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override
    {
        config.web.requestDeadlineMs = 1500;
        config.games.ports = {{3, 0}};
        config.games.enterTimeoutMs = 1500;
    }
};

} // namespace

TEST_F(RequestBoundsTest, ChunkedBodiesOverTheCapAreRefusedWithMemoryFlat)
{
    ServerLogCapture log;
    const char* const heads[] = {
        "POST /data/login.ashx? HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
        "POST /data/client_data.ashx HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
        "POST /nowhere HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'p') + "\r\n";
    const std::size_t total = 64u * 1024 * 1024;
    const long before = residentBytes();
    for (const char* head : heads) {
        SCOPED_TRACE(head);
        int fd = openSocket(webPort());
        ASSERT_GE(fd, 0);
        timeval tv{2, 0};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
        ASSERT_GT(send(fd, head, strlen(head), MSG_NOSIGNAL), 0);
        std::size_t sent = 0;
        while (sent < total) {
            ssize_t n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        // Refused long before the end: the server stopped reading and closed.
        EXPECT_LT(sent, total / 4);
        EXPECT_TRUE(closedWithin(fd, 3000));
        close(fd);
    }
    EXPECT_LT(residentBytes() - before, 24L * 1024 * 1024);
    EXPECT_TRUE(log.contains("over the size limit"));
    EXPECT_FALSE(login("test01s", "k908172").empty());
}

TEST_F(RequestBoundsTest, SlowLorisConnectionsDoNotStarveALogin)
{
    std::vector<int> slow;
    for (int i = 0; i < 32; ++i) {
        int fd = openSocket(webPort());
        ASSERT_GE(fd, 0);
        const char head[] = "POST /data/login.ashx? HTTP/1.1\r\nHost: a\r\n";
        ASSERT_GT(send(fd, head, sizeof(head) - 1, MSG_NOSIGNAL), 0);
        slow.push_back(fd);
    }
    // One header byte now and then, never the end of the head.
    std::atomic<bool> stop{false};
    std::thread drip([&] {
        while (!stop) {
            for (int fd : slow)
                send(fd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = Clock::now();
    EXPECT_FALSE(login("test01s", "k908172").empty());
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 1000);
    // The deadline of a request's head closes every dripping connection.
    int closed = 0;
    for (int fd : slow)
        closed += closedWithin(fd, 3000) ? 1 : 0;
    stop = true;
    drip.join();
    for (int fd : slow)
        close(fd);
    EXPECT_EQ(closed, 32);
}

// The web service with its own limits, as the program runs it.
class SlowWebClientsTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override { config.games.ports = {{3, 0}}; }
};

TEST_F(SlowWebClientsTest, ALoginIsServedWhileSlowConnectionsAreOpenedAgainAndAgain)
{
    struct Case {
        const char* what;
        int count;
        bool drip;
    } cases[] = {
        {"512 connections that drip a request's head", 512, true},
        {"3000 connections that send nothing", 3000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlowClients slow(webPort(), c.count, c.drip);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Served, not queued behind the slow ones (which took minutes):
        // bench/server measures how soon. The bound is for a loaded machine.
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            httplib::Client cli("127.0.0.1", webPort());
            cli.set_connection_timeout(10, 0);
            cli.set_read_timeout(10, 0);
            auto res = cli.Post("/data/login.ashx?", "p=" + buildLoginPayload("test01s", "k908172"),
                "application/x-www-form-urlencoded");
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            EXPECT_TRUE(res && res->body.find("\"success\":true") != std::string::npos)
                << "login " << i << " after " << ms << " ms: " << (res ? res->body : httplib::to_string(res.error()));
        }
        EXPECT_GT(slow.reopened(), 0);
    }
}

TEST_F(RequestBoundsTest, IdleGameConnectionsNeitherFillTheRoomsNorStay)
{
    ServerLogCapture log;
    const int port = gamePort(3);
    // Heartbeats only, never a room: more than the players' cap.
    std::vector<int> idle;
    const std::string heartbeat = encodeClientFrame(CMD_HEARTBEAT, {});
    for (int i = 0; i < 3000; ++i) {
        int fd = openSocket(port);
        ASSERT_GE(fd, 0) << i;
        send(fd, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL);
        idle.push_back(fd);
    }
    LoopbackClient player;
    ASSERT_TRUE(player.connect(port));
    ASSERT_TRUE(player.send(CMD_ENTER_ROOM, {"301", "test01s", key01s()}));
    Frame answer;
    EXPECT_TRUE(player.receiveCommand(CMD_ENTER_ROOM, &answer, 3000));

    // After the enter deadline only the player is left.
    int closed = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(6);
    for (int fd : idle) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        closed += closedWithin(fd, static_cast<int>(std::max<long long>(left, 50))) ? 1 : 0;
        close(fd);
    }
    EXPECT_EQ(closed, 3000);
    EXPECT_TRUE(log.contains("entered no room"));
    EXPECT_TRUE(player.send(CMD_HEARTBEAT, {}));
    EXPECT_TRUE(player.receiveCommand(CMD_HEARTBEAT, &answer, 3000));
}

TEST_F(RequestBoundsTest, GuessedPasswordsAreSlowedDownPerAccount)
{
    ServerLogCapture log;
    WebService& web = *backEnd->web();
    auto attempt = [&](const std::string& account, const std::string& password) {
        WebReply r = web.login("p=" + buildLoginPayload(account, password), "127.0.0.9");
        return r.body;
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(attempt("test01s", "guess").find("账号或密码错误"), std::string::npos);
    EXPECT_NE(attempt("test01s", "guess").find("账号或密码错误"), std::string::npos);
    // Now even the right password waits; another account does not.
    EXPECT_NE(attempt("test01s", "k908172").find("频繁"), std::string::npos);
    EXPECT_NE(attempt("test02s", "test0202").find("\"success\":true"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_NE(attempt("test01s", "k908172").find("\"success\":true"), std::string::npos);

    // Bytes of the request reach the log quoted: no forged line, no escape.
    attempt("evil\nqelserver: forged\x1b[31m", "x");
    bool sawQuoted = false;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        if (line.find("\"evil\\x0Aqelserver: forged\\x1B[31m\"") != std::string::npos)
            sawQuoted = true;
    }
    EXPECT_TRUE(sawQuoted);
}

TEST_F(RequestBoundsTest, TheOwnerLogsInDuringAGuessingAttackOnTheAccount)
{
    WebService& web = *backEnd->web();
    auto attempt = [&](const std::string& account, const std::string& password, const std::string& machine) {
        return web.login("p=" + buildLoginPayload(account, password, machine), "127.0.0.1").body;
    };
    auto ownerLogin = [&] {
        int status = 0;
        std::string reply;
        return post("/data/login.ashx?", "p=" + buildLoginPayload("test01s", "k908172", "owner-pc"), &status, &reply)
            && reply.find("\"success\":true") != std::string::npos;
    };
    // The owner has played from this machine before.
    ASSERT_TRUE(ownerLogin());

    int ownerIn = 0;
    int guessesTurnedAway = 0;
    for (int i = 0; i < 36; ++i) {
        const std::string reply = attempt("test01s", "guess" + std::to_string(i), "guesser-pc");
        guessesTurnedAway += reply.find("频繁") != std::string::npos ? 1 : 0;
        if (i % 2 == 1)
            ownerIn += ownerLogin() ? 1 : 0;
    }
    EXPECT_EQ(ownerIn, 18);
    // The guesser is still slowed down: past its first few tries it waits,
    // and in the wait even the right password is turned away unchecked.
    EXPECT_GT(guessesTurnedAway, 20);
    EXPECT_NE(attempt("test01s", "k908172", "guesser-pc").find("频繁"), std::string::npos);

    // Wrong tries on many names from this machine's address keep no other
    // local player out: every local client has that address.
    for (int i = 0; i < 30; ++i)
        attempt("nobody" + std::to_string(i), "guess", "guesser-pc");
    EXPECT_NE(attempt("test02s", "test0202", "player-pc").find("\"success\":true"), std::string::npos);
}

// The throttle on its own clock: guessers slow and fast, on loopback and
// from elsewhere; the owner's machine never waits for them.
TEST(LoginThrottleTest, GuessersWaitAndTheOwnersMachineDoesNot)
{
    struct Case {
        const char* what;
        const char* address;
        int64_t everyMs;
        bool addressCounts; // another account from the guesser's address waits
    } cases[] = {
        {"one wrong try every 5 s on loopback", "127.0.0.1", 5000, false},
        {"ten wrong tries a second on loopback", "127.0.0.1", 100, false},
        {"ten wrong tries a second from elsewhere", "192.0.2.7", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginThrottle throttle;
        const LoginThrottle::Attempt owner{"test01s", "OWNER", "127.0.0.1"};
        const LoginThrottle::Attempt guesser{"test01s", "GUESSER", c.address};
        const LoginThrottle::Attempt newcomer{"test01s", "NEW", "127.0.0.1"};
        const LoginThrottle::Attempt neighbour{"test02s", "NEIGHBOUR", c.address};
        int64_t now = 1000;
        throttle.succeeded(owner, now);
        int checked = 0;
        int held = 0;
        int ownerWaits = 0;
        for (int i = 0; i < 40; ++i, now += c.everyMs) {
            if (throttle.waitMs(guesser, now) == 0) {
                throttle.failed(guesser, now);
                ++checked;
            } else {
                ++held;
            }
            if (throttle.waitMs(owner, now) > 0)
                ++ownerWaits;
            else
                throttle.succeeded(owner, now);
        }
        EXPECT_EQ(ownerWaits, 0);
        EXPECT_GT(held, 0);
        EXPECT_LT(checked, 20);
        // A machine the account has not seen waits with the guesser.
        EXPECT_GT(throttle.waitMs(newcomer, now - c.everyMs + 1), 0);
        // Guesses spread over many names slow their address, not loopback.
        for (int i = 0; i <= LoginThrottle::kAddressFreeMisses; ++i)
            throttle.failed({"nobody" + std::to_string(i), "GUESSER", c.address}, now);
        EXPECT_EQ(throttle.waitMs(neighbour, now) > 0, c.addressCounts);
        // The owner's own wrong tries slow the owner's machine alone.
        for (int i = 0; i < LoginThrottle::kMachineFreeMisses + 1; ++i)
            throttle.failed(owner, now);
        EXPECT_GT(throttle.waitMs(owner, now), 0);
        throttle.succeeded(newcomer, now + LoginThrottle::kMaxWaitMs);
        EXPECT_EQ(throttle.waitMs(newcomer, now + LoginThrottle::kMaxWaitMs), 0);
    }
}

// One account logging in from ever new machines (its own password, a
// script) forgets no other account's machines: the owner of another account
// still gets in while a guesser is slowed down on it, and the owner's
// login gives the guesser no fresh tries.
TEST(LoginThrottleTest, LoginsToOneAccountForgetNoOtherAccountsMachines)
{
    LoginThrottle throttle;
    const LoginThrottle::Attempt owner{"test01s", "OWNER", "127.0.0.1"};
    const LoginThrottle::Attempt guesser{"test01s", "GUESSER", "127.0.0.1"};
    int64_t now = 1000;
    throttle.succeeded(owner, now);
    for (int i = 0; i < 100016; ++i)
        throttle.succeeded({"test02s", "M" + std::to_string(i), "127.0.0.1"}, ++now);

    for (int i = 0; i < 45; ++i, now += 100)
        if (throttle.waitMs(guesser, now) == 0)
            throttle.failed(guesser, now);
    EXPECT_GT(throttle.waitMs(guesser, now), 0);
    EXPECT_EQ(throttle.waitMs(owner, now), 0) << "the owner's machine was forgotten";
    throttle.succeeded(owner, now);
    EXPECT_GT(throttle.waitMs(guesser, now), 0) << "the owner's login gave the guesser fresh tries";
}

TEST_F(RequestBoundsTest, ManyIgnoredFramesAreCountedNotLoggedEach)
{
    ServerLogCapture log;
    LoopbackClient c;
    ASSERT_TRUE(c.connect(gamePort(3)));
    // Requests outside a room: one line, then the connection goes.
    for (int i = 0; i < 40; ++i)
        c.send(77, {"x"});
    EXPECT_TRUE(c.waitClosed(3000));
    int lines = 0;
    for (const std::string& line : log.lines())
        if (line.find("outside a room") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 2); // the first one, and the count when closing

    // A stream of one ignored kind: a few lines, then a count.
    for (int i = 0; i < 100; ++i)
        serverLogRepeat("test: frame %d ignored", i);
    int logged = 0;
    std::string first;
    for (const std::string& line : log.lines())
        if (line.find("test: frame") != std::string::npos && logged++ == 0)
            first = line;
    EXPECT_LT(logged, 30);
    // The lines that are written carry their values.
    EXPECT_EQ(first, "test: frame 0 ignored");
}

namespace {

// The lines of a log file.
std::vector<std::string> fileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// A flood of what clients can cause, written to a log file: 50,000 data
// requests and 49,800 logins that do not decode (on the web service's
// handlers, as its connection threads call them), 200 bad frames on game
// connections of their own (fewer: each costs a connection; the line is
// counted the same way), and 10,000 good logins. Each kind is written a few
// times and then counted; the lines written and the counts add up to what
// was sent, and the file stays small. A file that reaches its cap moves
// aside and starts afresh: two files, neither past the cap.
TEST_F(RequestBoundsTest, AFloodOfRequestsAndLoginsKeepsTheLogUnderItsCap)
{
    const std::string path = dataDir + "/flood.log";
    std::string error;
    ASSERT_TRUE(setServerLogFile(path, kServerLogFileCap, &error)) << error;
    struct Kind {
        const char* line;   // in each line written
        const char* format; // in its count
        int sent;
    } kinds[] = {
        {"web: data request body does not decode", "web: data request body does not decode", 50000},
        {"web: login refused: no \"p\"", "web: login refused: %s", 49800},
        {": bad frame (frame does not start", "%s session %llu: bad frame (%s); closing", 200},
        {"web: \"test01s\" logged in", "web: %s logged in", 10000},
    };
    WebService& web = *backEnd->web();
    for (int i = 0; i < kinds[0].sent; ++i)
        web.data("action=%zz" + std::to_string(i));
    for (int i = 0; i < kinds[1].sent; ++i)
        web.login("q=" + std::to_string(i), "192.0.2.1");
    for (int i = 0; i < kinds[2].sent; ++i) {
        LoopbackClient c;
        ASSERT_TRUE(c.connect(gamePort(3)));
        c.sendRaw(std::string("not a frame") + '\0');
        EXPECT_TRUE(c.waitClosed(3000));
    }
    const std::string good = "p=" + buildLoginPayload("test01s", "k908172", "owner-pc");
    for (int i = 0; i < kinds[3].sent; ++i)
        ASSERT_NE(web.login(good, "127.0.0.1").body.find("\"success\":true"), std::string::npos);
    serverLogSummarize();
    ASSERT_TRUE(setServerLogFile("", 0, &error));

    EXPECT_LT(std::filesystem::file_size(path), 64u * 1024);
    const std::vector<std::string> lines = fileLines(path);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.format);
        int written = 0;
        long long counted = 0;
        for (const std::string& line : lines) {
            const std::size_t more = line.find(" more lines like \"");
            if (more == std::string::npos) {
                written += line.find(k.line) != std::string::npos ? 1 : 0;
            } else if (line.find(std::string("\"") + k.format + "\"") != std::string::npos) {
                counted += std::atoll(line.c_str() + strlen("qelserver: "));
            }
        }
        EXPECT_GT(written, 0);
        EXPECT_LT(written, k.sent / 4);
        EXPECT_EQ(written + counted, k.sent);
    }

    const std::string small = dataDir + "/small.log";
    ASSERT_TRUE(setServerLogFile(small, 4096, &error)) << error;
    for (int i = 0; i < 1000; ++i)
        serverLog("line %04d of a test", i);
    ASSERT_TRUE(setServerLogFile("", 0, &error));
    const std::vector<std::string> newer = fileLines(small), older = fileLines(small + ".1");
    EXPECT_LE(std::filesystem::file_size(small), 4096u);
    EXPECT_LE(std::filesystem::file_size(small + ".1"), 4096u);
    EXPECT_FALSE(std::filesystem::exists(small + ".2"));
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(newer.back(), "qelserver: line 0999 of a test");
    // The older file ends where the newer begins.
    EXPECT_EQ(std::atoi(older.back().c_str() + strlen("qelserver: line ")) + 1,
        std::atoi(newer.front().c_str() + strlen("qelserver: line ")));
}

// Game requests that do not read, sent as fast as a client can: a few lines
// and then a count, whatever the flood; the client's bytes quoted, so that
// a double quote cannot end a quoted value early.
TEST(HostileFramesLogTest, BadHitsAndBetListsWriteABoundedQuotedLog)
{
    struct Case {
        int gameType;
        int roomId;
        Fields fields;
        const char* raw;    // what the client sent, as it must not reach the log
        const char* quoted; // and as it must
    } cases[] = {
        {6, 601, {"7", "5\"x", "1", "0.1"}, "5\"x", "\"5\\x22x\""}, // a fish kind that is none
        {6, 601, {"7", "5", "1\"1", "0.1"}, "1\"1", "\"1\\x221\""}, // a cannon level that is none
        {6, 601, {"\"7", "5", "1", "0.1"}, "\"7\"", "\"\\x227\""},  // no fish id
        {9, 901, {"0,0,\"1,0,0,0,0,0"}, "\"1\"", "\"\\x221\""},     // a bet list that does not read
        {9, 901, {"0,0,0"}, nullptr, nullptr},                      // too few values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[0] + " " + (c.fields.size() > 1 ? c.fields[1] : std::string()));
        ServerLogCapture log;
        const RoomInfo* room = findRoom(c.gameType, c.roomId);
        ASSERT_TRUE(room);
        ModuleHarness harness(*room);
        harness.setModule(c.gameType == 6 ? fishingModuleFactory()(*room) : benzModuleFactory()(*room));
        const SessionId s = harness.enter("test01s");
        ASSERT_NE(s, 0u);
        for (int i = 0; i < 5000; ++i)
            harness.receive(s, 10, c.fields);
        std::size_t bytes = 0;
        bool sawQuoted = false;
        const std::vector<std::string> lines = log.lines();
        for (const std::string& line : lines) {
            bytes += line.size() + 1;
            if (c.raw) {
                EXPECT_EQ(line.find(c.raw), std::string::npos) << line;
            }
            if (c.quoted && line.find(c.quoted) != std::string::npos)
                sawQuoted = true;
        }
        EXPECT_LE(lines.size(), 30u);
        EXPECT_LT(bytes, 8u * 1024);
        if (c.quoted) {
            EXPECT_TRUE(sawQuoted) << (lines.empty() ? std::string("no line") : lines[0]);
        }
        EXPECT_TRUE(harness.inRoom(s));
    }
}
