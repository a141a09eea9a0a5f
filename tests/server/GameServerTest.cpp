// The game-server framework over loopback TCP: entering, heartbeats, leaving,
// refusals, many clients, broken frames, seats freed on disconnect, silent
// sessions, scripted rooms; and the module API through the harness.
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "ServerFixture.h"
#include "server/DefaultModule.h"
#include "server/ScriptedModule.h"
#include "server/SeatTable.h"
#include "tests/support/server/LoopbackClient.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kDizhu = 3;
constexpr int kBaccarat = 7;
constexpr int kSlot = 8;

// Counts what the framework tells a table module; read by the test thread.
struct TableCounters {
    std::atomic<int> enters{0};
    std::atomic<int> leaves{0};
    std::atomic<int> readies{0};
    std::atomic<int> leaveTables{0};
};

// A small table game: seats players, answers command 40 with the seat,
// refuses a player when the table is full, frees the seat on leave.
class TableModule : public GameModule {
public:
    // The counters belong to the fixture, and the factory hands the same pointer to each module it
    // makes, so the numbers add up over rooms.
    TableModule(TableCounters* counters, int seats) : _counters(counters), _seats(seats) {}

    bool onEnter(const PlayerInfo& p, std::string* refusal) override
    {
        // A full table gives a negative seat. The refusal text set then reaches the client as the
        // single field of a 255.
        int seat = _seats.seatPlayer(p);
        if (seat < 0) {
            *refusal = "桌子已满";
            return false;
        }
        ++_counters->enters;
        send(p.session, CMD_ENTER_ROOM, {std::to_string(p.userId), p.account, std::to_string(seat)});
        return true;
    }
    void onMessage(const PlayerInfo& p, const Frame& f) override
    {
        if (f.command == 40)
            send(p.session, 40, {std::to_string(_seats.seatOf(p.session))});
        if (f.command == 41) // asks to be thrown out
            ctx().kick(p.session, "再见");
    }
    void onReady(const PlayerInfo&) override { ++_counters->readies; }
    void onLeaveTable(const PlayerInfo&) override { ++_counters->leaveTables; }
    void onLeave(const PlayerInfo& p) override
    {
        // The session must still hold a seat when it leaves. A second onLeave for the same session
        // would get -1 here and fail the test, even where the counter is not looked at.
        EXPECT_GE(_seats.freeSession(p.session), 0);
        ++_counters->leaves;
    }

private:
    TableCounters* _counters;
    SeatTable _seats;
};

// Takes a player back on a new connection, as a held seat does, unless
// told (command 42) to turn the next enter away.
class ReturningModule : public GameModule {
public:
    bool takesPlayerBack() const override { return true; }
    bool onEnter(const PlayerInfo& p, std::string* refusal) override
    {
        if (_refuseNext) {
            // Cleared on use, so one 42 turns away one enter and the one after it is accepted
            // again.
            _refuseNext = false;
            *refusal = "不行";
            return false;
        }
        send(p.session, CMD_ENTER_ROOM, {p.account});
        return true;
    }
    // Only sets the flag; other commands arriving in between leave a pending refusal in place.
    void onMessage(const PlayerInfo&, const Frame& f) override { _refuseNext = _refuseNext || f.command == 42; }
    void onLeave(const PlayerInfo&) override {}

private:
    bool _refuseNext = false;
};

// Polls every 5 ms, because the server handles closes and leaves in its own time and not before
// the client's call returns. The check after the deadline still counts a condition that came true
// during the last sleep.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

class GameServerTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override
    {
        config.games.idleTimeoutMs = idleTimeoutMs;
        // The factory takes the pointer and the seat count by value. tableSeats and idleTimeoutMs
        // are read during this call, so a derived fixture has to set them before calling it.
        TableCounters* counters = &table;
        int seats = tableSeats;
        config.modules[kBaccarat] = [counters, seats](const RoomInfo&) -> std::unique_ptr<GameModule> {
            return std::make_unique<TableModule>(counters, seats);
        };
        // The framework's own tests use the landlord port with a plain room,
        // whatever the landlord game itself does with its players.
        config.modules[kDizhu]
            = [](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<DefaultModule>(); };
        config.modules[kSlot]
            = [](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<ReturningModule>(); };
    }

    // account: test01s, or a player of the test's own.
    bool enter(
        LoopbackClient& c, int gameType, const std::string& room, Frame* answer, const std::string& account = "test01s")
    {
        // The key first: a login takes its time on a loaded machine, and the
        // server counts a connection silent from the moment it is accepted.
        const std::string key = account == "test01s" ? key01s() : playerKey(account);
        if (!c.connect(gamePort(gameType)))
            return false;
        if (!c.send(1, {room, account, key}))
            return false;
        // True means that some answer came, which may be a refusal: a turned-away player also
        // returns true here, and the caller has to look at the command.
        return c.receive(answer);
    }

    TableCounters table;
    int tableSeats = 3;
    int64_t idleTimeoutMs = 60000;
};

} // namespace

TEST_F(GameServerTest, EnterHeartbeatAndLeave)
{
    LoopbackClient c;
    Frame f;
    ASSERT_TRUE(enter(c, kBaccarat, "701", &f));
    EXPECT_EQ(f.command, 1);
    EXPECT_EQ(f.fields, (Fields{"10001", "test01s", "0"}));

    ASSERT_TRUE(c.send(250, {}));
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 250);
    ASSERT_TRUE(c.send(40, {}));
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 40);
    // The module sends nothing for 101. The answer to the 91 sent behind it shows that the 101 has
    // been handled by the time readies is read.
    ASSERT_TRUE(c.send(101, {}));
    ASSERT_TRUE(c.send(91, {}));
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 91);
    ASSERT_EQ(f.fields.size(), 1u);
    EXPECT_EQ(f.fields[0], backEnd->notices().game + "#3");
    EXPECT_EQ(table.readies.load(), 1);

    // The landlord way out: 102, then 8, then the disconnect. One leave only.
    ASSERT_TRUE(c.send(102, {}));
    ASSERT_TRUE(c.send(8, {}));
    // A heartbeat is answered outside a room too. Its answer comes after the 102 and the 8 have
    // been handled, and as the next frame received it shows that neither of them was answered.
    ASSERT_TRUE(c.send(250, {}));
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 250);
    EXPECT_TRUE(waitUntil([&] { return table.leaves.load() == 1; }));
    c.close();
    // The connection has to be gone before leaves is read again; read earlier, the check could
    // miss a second leave caused by the disconnect. leaveTables stays 0 because the 8 came when
    // the player was already out of the room.
    EXPECT_TRUE(waitUntil([&] { return backEnd->games()->connectionCount() == 0; }));
    EXPECT_EQ(table.leaves.load(), 1);
    EXPECT_EQ(table.leaveTables.load(), 0);

    // Another game's way out: 8 reaches the module, then the disconnect leaves.
    ASSERT_TRUE(enter(c, kBaccarat, "701", &f));
    ASSERT_TRUE(c.send(8, {}));
    ASSERT_TRUE(c.send(250, {}));
    ASSERT_TRUE(c.receive(&f));
    c.close();
    EXPECT_TRUE(waitUntil([&] { return table.leaves.load() == 2; }));
    EXPECT_EQ(table.leaveTables.load(), 1);
}

TEST_F(GameServerTest, DefaultRoomAcceptsAndKeepsAlive)
{
    const std::string key = login("test02s", "test0202");
    ASSERT_FALSE(key.empty());
    LoopbackClient c;
    ASSERT_TRUE(c.connect(gamePort(kDizhu)));
    ASSERT_TRUE(c.send(1, {"301", "test02s", key}));
    Frame f;
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 1);
    ASSERT_GE(f.fields.size(), 5u);
    EXPECT_EQ(f.fields[0], "10002");
    EXPECT_EQ(f.fields[1], "test02s");
    EXPECT_EQ(f.fields[3], "5000.00");
    EXPECT_EQ(f.fields[4], "斗地主初级场");
    ASSERT_TRUE(c.send(91, {}));
    ASSERT_TRUE(c.receiveCommand(91, &f));
    ASSERT_TRUE(c.send(24, {"54,53"})); // a game request the default room ignores
    ASSERT_TRUE(c.send(250, {}));
    // Takes the next frame whatever it is, so an answer to the 24 would turn up here instead of
    // the heartbeat and fail the check.
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 250);
}

TEST_F(GameServerTest, RefusedEnterGetsAMessageAndAClose)
{
    ServerLogCapture log;
    struct Case {
        Fields fields;
        const char* text;
    };
    // An unknown account with a live key gets the same text as a wrong key. "3O1" is spelled with
    // the letter O and, like the empty id, counts as a room that does not exist. The last case
    // lacks the key field altogether, which makes the request itself invalid.
    const Case cases[] = {
        {{"301", "test01s", "0123456789ABCDEF0123456789ABCDEF"}, "登录已失效"},
        {{"301", "test01s", "7A0C55E1B39D42F08C6E1D7B94A3F260"}, "登录已失效"}, // built into older clients
        {{"301", "nobody", key01s()}, "登录已失效"},
        {{"701", "test01s", key01s()}, "房间不存在"}, // a room of another game
        {{"3O1", "test01s", key01s()}, "房间不存在"},
        {{"", "test01s", key01s()}, "房间不存在"},
        {{"301", "test01s"}, "请求无效"},
    };
    for (const Case& c : cases) {
        LoopbackClient client;
        ASSERT_TRUE(client.connect(gamePort(kDizhu)));
        ASSERT_TRUE(client.send(1, c.fields));
        Frame f;
        ASSERT_TRUE(client.receive(&f)) << c.text;
        EXPECT_EQ(f.command, 255);
        ASSERT_EQ(f.fields.size(), 1u);
        // Looks for the expected text anywhere in the message, so wording around it may change
        // without breaking the test.
        EXPECT_NE(f.fields[0].find(c.text), std::string::npos) << f.fields[0];
        // Whatever it sends next is ignored; the server closes.
        client.send(250, {});
        EXPECT_TRUE(client.waitClosed(2000)) << c.text;
    }
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(GameServerTest, TwoHundredClientsEnterAndLeaveWithoutALostFrame)
{
    constexpr int kClients = 200;
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    // All connections are open before the first enter is sent, so the server holds the full 200 at
    // once.
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<LoopbackClient>());
        ASSERT_TRUE(clients.back()->connect(gamePort(kDizhu))) << i;
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const std::string account = "player" + std::to_string(i);
        // Odd numbers go to room 301 and even ones to 302, a hundred players each, every one with
        // an account and key of its own.
        ASSERT_TRUE(clients[i]->send(1, {i % 2 ? "301" : "302", account, playerKey(account)}));
    }
    // Both requests go out for all clients before any answer is read, so the answers pile up
    // across 200 connections. Each client must then find 1, 91 and 250 in this order, 600 frames
    // in total.
    for (auto& c : clients) {
        ASSERT_TRUE(c->send(91, {}));
        ASSERT_TRUE(c->send(250, {}));
    }
    int frames = 0;
    for (auto& c : clients) {
        Frame f;
        const int expected[] = {1, 91, 250};
        for (int cmd : expected) {
            ASSERT_TRUE(c->receive(&f, 5000));
            EXPECT_EQ(f.command, cmd);
            ++frames;
        }
    }
    EXPECT_EQ(frames, kClients * 3);
    EXPECT_EQ(backEnd->games()->connectionCount(), static_cast<std::size_t>(kClients));
    for (auto& c : clients) {
        ASSERT_TRUE(c->send(102, {}));
        c->close();
    }
    EXPECT_TRUE(waitUntil([&] { return backEnd->games()->connectionCount() == 0; }, 5000));
}

TEST_F(GameServerTest, BrokenFramesCloseOnlyTheirConnection)
{
    ServerLogCapture log;
    LoopbackClient good;
    Frame f;
    ASSERT_TRUE(enter(good, kBaccarat, "702", &f));

    // Lengths are given where a literal holds a NUL, which would otherwise cut it short. The 40
    // separators make 41 fields. The 5000 letters carry no terminator, so the server has to close
    // on size alone and not wait for an end.
    const std::string cases[] = {
        std::string("hello\0", 6),
        std::string("!^^!1@701$\0", 11),
        std::string("!^^!12$$\0", 9),
        std::string("!^^!x@$$\0", 9),
        "!^^!1@" + std::string(40, '&') + "$$" + std::string(1, '\0'),
        std::string(5000, 'A'),                                           // no end at all
        "!^^!40@" + std::string(1500, 'b') + "$$" + std::string(1, '\0'), // ends, but too long
        std::string("\xff\xfe\x00", 3),
    };
    // Each sample gets a connection of its own, as the first bad frame already ends it; sent
    // together, the later ones would go untested.
    for (const std::string& bytes : cases) {
        LoopbackClient bad;
        ASSERT_TRUE(bad.connect(gamePort(kBaccarat)));
        ASSERT_TRUE(bad.sendRaw(bytes));
        EXPECT_TRUE(bad.waitClosed(2000)) << bytes.substr(0, 20);
    }
    EXPECT_TRUE(log.contains("bad frame"));

    // Well-formed requests from a client that never enters: a few are
    // ignored, a stream of them closes the connection.
    LoopbackClient stray;
    ASSERT_TRUE(stray.connect(gamePort(kBaccarat)));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stray.send(40, {}));
    // The answer shows that three requests outside a room were passed over without closing the
    // connection, and that heartbeats need no enter.
    ASSERT_TRUE(stray.send(250, {}));
    ASSERT_TRUE(stray.receive(&f));
    EXPECT_EQ(f.command, 250);
    // The results of these sends are not checked, because the server may close the connection
    // before all twenty are out.
    for (int i = 0; i < 20; ++i)
        stray.send(40, {});
    EXPECT_TRUE(stray.waitClosed(2000));
    EXPECT_TRUE(log.contains("outside a room"));

    // The well-behaved client never noticed, and a frame sent one byte at a
    // time, with stray NULs around, still arrives whole.
    const std::string slow = std::string("\0", 1) + encodeClientFrame(40, {}) + std::string("\0", 1);
    for (char ch : slow) {
        ASSERT_TRUE(good.sendRaw(std::string(1, ch)));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(good.receive(&f));
    EXPECT_EQ(f.command, 40);
    // Seat 0 is the one given at the enter, so the session kept its place at the table through all
    // the broken connections.
    EXPECT_EQ(f.fields, Fields{"0"});
}

TEST_F(GameServerTest, ADisconnectMidRoundFreesTheSeat)
{
    LoopbackClient a, b, c, d;
    Frame f;
    ASSERT_TRUE(enter(a, kBaccarat, "701", &f, "playerA"));
    EXPECT_EQ(f.fields[2], "0");
    ASSERT_TRUE(enter(b, kBaccarat, "701", &f, "playerB"));
    EXPECT_EQ(f.fields[2], "1");
    ASSERT_TRUE(enter(c, kBaccarat, "701", &f, "playerC"));
    EXPECT_EQ(f.fields[2], "2");
    // enter returns true here as well, since the refusal is an answer; the 255 below tells it from
    // a seat.
    ASSERT_TRUE(enter(d, kBaccarat, "701", &f, "playerD"));
    EXPECT_EQ(f.command, 255);
    EXPECT_EQ(f.fields[0], "桌子已满");
    EXPECT_TRUE(d.waitClosed());

    b.close(); // gone without a word
    // The seat is free only once the module has handled the leave. Without this wait the fourth
    // player's enter could arrive first and be refused again. It then gets seat 1, the one given
    // up, and not a new number.
    EXPECT_TRUE(waitUntil([&] { return table.leaves.load() == 1; }));
    ASSERT_TRUE(enter(d, kBaccarat, "701", &f, "playerD"));
    EXPECT_EQ(f.command, 1);
    EXPECT_EQ(f.fields[2], "1");

    // A kicked player gets the text, is out of the room at once, then closed.
    ASSERT_TRUE(a.send(41, {}));
    ASSERT_TRUE(a.receive(&f));
    EXPECT_EQ(f.command, 255);
    EXPECT_EQ(f.fields[0], "再见");
    EXPECT_TRUE(waitUntil([&] { return table.leaves.load() == 2; }));
    EXPECT_TRUE(a.waitClosed());
    // Read again after the close: the kick has already taken the player out, so the disconnect
    // that follows must not count as a third leave.
    EXPECT_EQ(table.leaves.load(), 2);
}

TEST_F(GameServerTest, AnEnterTheRoomTurnsAwayLeavesTheEarlierSessionInPlace)
{
    LoopbackClient a, b, c;
    Frame f;
    ASSERT_TRUE(enter(a, kSlot, "801", &f));
    ASSERT_EQ(f.command, CMD_ENTER_ROOM);
    ASSERT_TRUE(a.send(42, {}));
    ASSERT_TRUE(enter(b, kSlot, "801", &f));
    EXPECT_EQ(f.command, CMD_MESSAGE_LEAVE);
    // Had the refused enter already pushed out the earlier session, this heartbeat would go
    // unanswered.
    ASSERT_TRUE(a.send(CMD_HEARTBEAT, {}));
    EXPECT_TRUE(a.receiveCommand(CMD_HEARTBEAT, &f));

    // Still the account's session in the room: the next enter takes its place.
    ASSERT_TRUE(enter(c, kSlot, "801", &f));
    EXPECT_EQ(f.command, CMD_ENTER_ROOM);
    EXPECT_TRUE(a.waitClosed());
    // One connection remains, the newest: the refused one and the one it replaced both have to be
    // closed by the server.
    EXPECT_TRUE(waitUntil([&] { return backEnd->games()->connectionCount() == 1; }));
}

class IdleGameServerTest : public GameServerTest {
protected:
    void configure(BackEndConfig& config) override
    {
        // Long against the talker's beats, so that a loaded machine's
        // pauses between them stay well inside it.
        idleTimeoutMs = 1000;
        // Comes after the assignment, because the base copies idleTimeoutMs into the
        // configuration; the other way round the server would run with the default minute.
        GameServerTest::configure(config);
    }
};

TEST_F(IdleGameServerTest, SilentSessionsAreDropped)
{
    ServerLogCapture log;
    LoopbackClient quiet, talker;
    Frame f;
    // The quiet one's silence starts after this, at its enter.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(enter(quiet, kBaccarat, "701", &f, "playerQ"));
    ASSERT_TRUE(enter(talker, kBaccarat, "701", &f, "playerT"));
    // The talker beats until the quiet one has been dropped, which takes at
    // least the silence limit.
    bool dropped = false;
    // The 20 seconds only bound the loop, so that a server which does not drop the session fails
    // the test instead of hanging it.
    while (!dropped && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        ASSERT_TRUE(talker.send(250, {}));
        ASSERT_TRUE(talker.receive(&f));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The zero timeout makes this a look and not a wait, so the talker's next beat is not held
        // up by it.
        dropped = !quiet.isOpen() || quiet.waitClosed(0);
    }
    EXPECT_TRUE(dropped);
    // start was taken before the quiet client connected, so the measured span covers its whole
    // silence. A session dropped early, after 300 ms say, would fall short of the limit and fail
    // here.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(idleTimeoutMs));
    EXPECT_TRUE(talker.isOpen());
    ASSERT_TRUE(talker.send(250, {}));
    EXPECT_TRUE(talker.receive(&f));
    EXPECT_EQ(table.leaves.load(), 1);
    EXPECT_TRUE(log.contains("silent"));
}

TEST_F(GameServerTest, ASpedUpClockDropsSilenceInMinutesOfItsTimeAndKeepsTalkers)
{
    // A minute of the server's silence limit, run fifty times as fast: the
    // quiet session goes after 1.2 s of wall time, not a minute; the one that
    // beats every 30 ms of wall time (1.5 s of server time) stays.
    ServerLogCapture log;
    // Both odd rates are passed in before a client connects, and the log has to mention the clock
    // rate. The clients then enter as usual, before the fast rate is set.
    backEnd->games()->setClockRate(0.5);
    backEnd->games()->setClockRate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(log.contains("clock rate"));
    LoopbackClient quiet, talker;
    Frame f;
    ASSERT_TRUE(enter(quiet, kBaccarat, "701", &f, "playerQ"));
    ASSERT_TRUE(enter(talker, kBaccarat, "701", &f, "playerT"));
    // Raised only after both have entered: at this rate the limit is 1.2 s of wall time, and a
    // slow login or enter could use up much of it.
    backEnd->games()->setClockRate(50.0);
    const auto start = std::chrono::steady_clock::now();
    bool dropped = false;
    while (!dropped && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        ASSERT_TRUE(talker.send(250, {}));
        ASSERT_TRUE(talker.receive(&f));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        dropped = !quiet.isOpen() || quiet.waitClosed(0);
    }
    EXPECT_TRUE(dropped || quiet.waitClosed(500));
    // Far less than the minute the limit takes at the wall's rate.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(talker.isOpen());
    EXPECT_TRUE(log.contains("silent"));
    // Going back to the normal rate must not make the talker look silent, so it has to get one
    // more beat answered.
    backEnd->games()->setClockRate(1.0);
    ASSERT_TRUE(talker.send(250, {}));
    EXPECT_TRUE(talker.receive(&f));
}

class ScriptedGameServerTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override
    {
        std::vector<ScriptStep> steps;
        std::string error;
        // The number before a frame is its delay in milliseconds, and "await" holds the script
        // until the client sends that command. So the 91 goes out 150 ms after the client's own
        // 91, and the 9 follows 50 ms after its 101.
        ASSERT_TRUE(parseScript("# a short landlord table\n"
                                "0 1@10001&test01s&&100.00&room&0&1&0\n"
                                "await 91\n"
                                "150 91@hello#2\n"
                                "await 101\n"
                                "wait 50\n"
                                "0 9@\n"
                                "close\n",
            &steps, &error))
            << error;
        // Shared between the fixture and the modules of the factory, so the record can still be
        // read after the script has closed the session.
        recorder = std::make_shared<ScriptRecorder>();
        config.modules[kDizhu] = scriptedModuleFactory(steps, recorder);
    }
    std::shared_ptr<ScriptRecorder> recorder;
};

TEST_F(ScriptedGameServerTest, PlaysTheScriptAndRecordsTheClient)
{
    LoopbackClient c;
    ASSERT_TRUE(c.connect(gamePort(kDizhu)));
    ASSERT_TRUE(c.send(1, {"301", "test01s", key01s()}));
    Frame f;
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 1);
    // The empty field between the two "&" signs counts, which makes eight.
    EXPECT_EQ(f.fields.size(), 8u);
    // The script has no step for a heartbeat. It is answered all the same, and does not satisfy
    // the pending "await 91".
    ASSERT_TRUE(c.send(250, {}));
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 250);

    const auto sent91 = std::chrono::steady_clock::now();
    ASSERT_TRUE(c.send(91, {}));
    ASSERT_TRUE(c.receive(&f));
    // Ten milliseconds less than the scripted 150, to leave room for timer inaccuracy; an answer
    // sent without the delay would still fail.
    EXPECT_GE(std::chrono::steady_clock::now() - sent91, std::chrono::milliseconds(140));
    EXPECT_EQ(f.command, 91);
    EXPECT_EQ(f.fields, Fields{"hello#2"});
    ASSERT_TRUE(c.send(101, {}));
    ASSERT_TRUE(c.receive(&f));
    EXPECT_EQ(f.command, 9);
    EXPECT_TRUE(c.waitClosed());

    // The leaving is recorded last. A snapshot taken before it could miss frames the server had
    // not yet handled.
    ASSERT_TRUE(recorder->waitFor(
        [](const std::vector<RecordedFrame>& all) {
            return !all.empty() && all.back().kind == RecordedFrame::Kind::Left;
        },
        2000));
    std::vector<RecordedFrame> got = recorder->snapshot();
    std::vector<int> commands;
    for (const RecordedFrame& r : got)
        if (r.kind == RecordedFrame::Kind::Frame)
            commands.push_back(r.frame.command);
    // The heartbeat and the enter are recorded like any other frame, in the order the client sent
    // them.
    EXPECT_EQ(commands, (std::vector<int>{1, 250, 91, 101}));
    EXPECT_EQ(got.front().frame.fields, (Fields{"301", "test01s", key01s()}));
    EXPECT_EQ(got.front().roomId, 301);
    EXPECT_NE(ScriptRecorder::formatLine(got.front()).find(" 301 1@301&test01s&"), std::string::npos);
}

TEST(ScriptTest, RefusesLinesThatAreNoSteps)
{
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parseScript("\n# comment\n  0 5@a&b  \nwait 10\nawait 101\nclose\n", &steps, &error)) << error;
    // Six lines give four steps: the empty line and the comment make none, and the blanks around
    // "5@a&b" are dropped from its frame.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].frame, "5@a&b");
    EXPECT_EQ(steps[1].delayMs, 10);
    EXPECT_EQ(steps[2].command, 101);
    EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Close);

    for (const char* bad :
        {"send 5@", "10 hello", "10 @x", "wait", "wait x", "await", "close now", "-5 1@", "10 x1@"}) {
        EXPECT_FALSE(parseScript(bad, &steps, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
    // The form of this line is right; its 2000-byte field is what makes the frame too long to
    // accept.
    EXPECT_FALSE(parseScript("0 1@" + std::string(2000, 'x'), &steps, &error));
}

namespace {

// Seats a robot a while after the first player arrives and pays the player
// when the robot leaves: timers, robots, broadcasts and balances.
class RobotTableModule : public GameModule {
public:
    RobotTableModule() : _seats(3) {}
    bool onEnter(const PlayerInfo& p, std::string*) override
    {
        _seats.seatPlayer(p);
        // A zero id means that no timer was set yet. It is not reset after firing, so later
        // players do not bring a second robot.
        if (_robotTimer == 0)
            _robotTimer = ctx().schedule(500, [this] {
                int seat = _seats.seatRobot(robotName(ctx().random(), 0), robotUserId(0), 10000);
                broadcast(30, {std::to_string(seat), _seats.at(seat)->name});
            });
        return true;
    }
    void onMessage(const PlayerInfo& p, const Frame& f) override
    {
        if (f.command == 60) {
            int64_t after = 0;
            // The amount is in cents and may be negative; a request without fields counts as 0.
            // The reply carries both the outcome and the balance, so a refused change is visible
            // to the test.
            bool ok = adjustCoins(p.account, atoi(f.fields.empty() ? "0" : f.fields[0].c_str()), &after);
            send(p.session, 60, {ok ? "1" : "0", formatCents(after)});
        }
        if (f.command == 41)
            ctx().kick(p.session, "bye");
    }
    void onLeave(const PlayerInfo& p) override
    {
        _seats.freeSession(p.session);
        ++leaves;
    }
    void tick(int64_t) override { ++ticks; }

    SeatTable _seats;
    TimerId _robotTimer = 0;
    int leaves = 0;
    int ticks = 0;
};

} // namespace

TEST(ModuleHarnessTest, TimersRobotsBalancesAndKicks)
{
    const RoomInfo* room = findRoom(kDizhu, 301);
    ASSERT_TRUE(room);
    ModuleHarness h(*room);
    auto owned = std::make_unique<RobotTableModule>();
    // The harness takes ownership below. The raw pointer lets the test read the module's counters
    // and seats, and holds as long as the harness keeps the module.
    RobotTableModule* m = owned.get();
    h.setModule(std::move(owned));

    SessionId a = h.enter("test01s");
    SessionId b = h.enter("test02s");
    ASSERT_NE(a, 0u);
    // The harness clock moves only by advance, so the 500 ms timer can be tested to the
    // millisecond: nothing at 499, the robot at 500.
    h.advance(499);
    EXPECT_TRUE(h.take(a).empty());
    EXPECT_EQ(m->ticks, 4);
    h.advance(1);
    auto sent = h.take(a);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 30);
    // The two players hold seats 0 and 1, which leaves seat 2 to the robot. The broadcast has to
    // reach both sessions, hence the check of b as well.
    EXPECT_EQ(sent[0].fields[0], "2");
    EXPECT_EQ(h.take(b).size(), 1u);
    EXPECT_EQ(m->_seats.count(Seat::Kind::Robot), 1);

    h.receive(b, 60, {"-250"});
    sent = h.take(b);
    ASSERT_EQ(sent.size(), 1u);
    // 250 cents off a balance of 5000.00. The next request asks for far more than is left and must
    // be answered with "0".
    EXPECT_EQ(sent[0].fields, (Fields{"1", "4997.50"}));
    h.receive(b, 60, {"-99999999"});
    EXPECT_EQ(h.take(b)[0].fields[0], "0");

    // The kick and the leave are complete when receive returns, so the checks need no waiting,
    // unlike those over sockets.
    h.receive(a, 41);
    sent = h.take(a);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 255);
    EXPECT_FALSE(h.inRoom(a));
    EXPECT_EQ(m->leaves, 1);
    EXPECT_EQ(m->_seats.seatOf(a), -1);

    h.receive(b, 102);
    EXPECT_EQ(m->leaves, 2);
    h.receive(b, 40); // no longer in the room: ignored
    EXPECT_TRUE(h.take(b).empty());
}

TEST(SeatTableTest, OutOfRangeSeatsAreRefused)
{
    SeatTable t(2);
    EXPECT_EQ(t.at(-1), nullptr);
    EXPECT_EQ(t.at(2), nullptr);
    EXPECT_FALSE(t.free(5));
    // Seat 0 exists but is empty, and freeing it is refused just like a seat out of range.
    EXPECT_FALSE(t.free(0));
    PlayerInfo p;
    p.session = 7;
    EXPECT_EQ(t.seatPlayer(p), 0);
    EXPECT_EQ(t.seatRobot("r", 1, 0), 1);
    EXPECT_EQ(t.seatRobot("r2", 2, 0), -1);
    EXPECT_EQ(t.seatOf(7), 0);
    // Session 0 finds no seat even with a robot at the table, so a robot cannot be mistaken for a
    // connected player.
    EXPECT_EQ(t.seatOf(0), -1);
    EXPECT_FALSE(t.allReady());
    t.at(0)->ready = true;
    t.at(1)->ready = true;
    EXPECT_TRUE(t.allReady());
    // Returns the seat it freed, and -1 once the session has none; the leave check in TableModule
    // builds on this.
    EXPECT_EQ(t.freeSession(7), 0);
    EXPECT_EQ(t.freeSession(7), -1);
    EXPECT_EQ(t.count(Seat::Kind::Empty), 1);
}

TEST(DefaultModuleTest, UnencodableFramesAreNotSent)
{
    ServerLogCapture log;
    const RoomInfo* room = findRoom(kDizhu, 301);
    ASSERT_TRUE(room);
    ModuleHarness h(*room);
    h.setModule(std::make_unique<DefaultModule>());
    SessionId a = h.enter("test01s");
    // Takes the enter answer out of the way, so that the empty check below speaks only of the two
    // refused frames.
    auto sent = h.take(a);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 1);
    // Sent as it is, "a&b" would reach the client as two fields. The next frame has one field too
    // many. Both have to return false, send nothing and leave a line in the log.
    EXPECT_FALSE(h.send(a, 5, {"a&b"}));
    EXPECT_FALSE(h.send(a, 5, Fields(31, "")));
    EXPECT_TRUE(h.take(a).empty());
    EXPECT_TRUE(log.contains("cannot be encoded"));
}
