/*
 * Tests the game connection end to end: the CCSocketServer singleton talks over a real socket to a
 * FakeGameServer, and a RecordingDelegate keeps what it is told. A test puts the fake's port into
 * PlatformInfo, starts the connect, and then runs frames through waitForFrames, waitUntil or
 * runFrames, because a connect completes and data is read only while frames run. What the client
 * sends is compared byte for byte at the fake server; what it receives is compared as decoded
 * messages in the delegate. The server and PlatformInfo outlive a test, so the fixture resets both
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RecordingDelegate.h"
#include "base/Director.h"
#include "base/ReadableWatch.h"
#include "base/Scheduler.h"
#include "common/PlatformInfo.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

using cocos2d::CCSocketServer;
using qeltest::FakeGameServer;
using qeltest::RecordedMessage;
using qeltest::RecordingDelegate;

namespace {

// Must equal the key connectGameServer() sends for the test session, since the room entry tests
// compare the whole frame with it.
const char kKey[] = "7A0C55E1B39D42F08C6E1D7B94A3F260";

class SocketServerTest : public qeltest::EngineTest {
protected:
    // The delegate goes in after the reset, so each test starts with this fixture's own recorder,
    // whatever the test before it left in the singleton.
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        server()->setDelegate(&delegate);
    }
    // Runs while the delegate member still exists: gtest destroys the fixture only after TearDown,
    // so the server is reset before its delegate goes away.
    void TearDown() override
    {
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }

    static CCSocketServer* server() { return CCSocketServer::getInstance(); }

    // Points the session at the fake server and waits until the room is entered.
    void connectTo(FakeGameServer& fake)
    {
        PlatformInfo::getInstance()->setPort(fake.port());
        // An ASSERT in a helper returns from the helper only. If the connect fails, the failure is
        // recorded but the calling test carries on.
        ASSERT_TRUE(connectGameServer());
        // The first frame to arrive is the room entry request, which the client sends once its
        // connect has completed.
        ASSERT_TRUE(fake.waitForFrames(1));
        ASSERT_EQ(server()->getState(), cocos2d::SOCKET_CONNECTED);
        // Drops the room entry request, so a test's bytes() and frame counts cover only what it
        // sends itself.
        fake.clearFrames();
    }

    RecordingDelegate delegate;
};

// Each frame ends with a NUL byte on the stream. It is added as a one-character string because
// appending the literal "\0" would add nothing: it reads as an empty C string.
std::string wire(const std::string& frame) { return frame + std::string(1, '\0'); }

TEST_F(SocketServerTest, ConnectedClientEntersTheRoomWithTheSession)
{
    FakeGameServer fake;
    PlatformInfo::getInstance()->setPort(fake.port());
    ASSERT_TRUE(connectGameServer());
    // No frame has run since the call, so the connect cannot have been completed yet;
    // waitForFrames below gets it there.
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_CONNECTING);
    ASSERT_TRUE(fake.waitForFrames(1));

    EXPECT_EQ(delegate.connected, 1);
    // The layout of a sent frame: "!^^!" opens it, "@" ends the command number, "&" stands between
    // fields and "$$" closes it. Here command 1 carries three fields.
    EXPECT_EQ(fake.bytes(), wire(std::string("!^^!1@1&test01s&") + kKey + "$$"));
    ASSERT_EQ(fake.frames().size(), 1u);
    EXPECT_EQ(fake.frames()[0].command, 1);
    EXPECT_EQ(fake.frames()[0].fields, (std::vector<std::string>{"1", "test01s", kKey}));

    // A second connect while connected changes nothing.
    EXPECT_FALSE(server()->connect());
    // The one call is the connected report from above; the refused connect added neither an error
    // nor a second report.
    EXPECT_EQ(delegate.calls(), 1);
}

TEST_F(SocketServerTest, ConnectWhileConnectingIsRefusedQuietly)
{
    FakeGameServer fake;
    PlatformInfo::getInstance()->setPort(fake.port());
    ASSERT_TRUE(connectGameServer());
    // Both ways in are tried, the server's own connect() and the session's connectGameServer(). No
    // frame runs in between, so the first attempt is still open for both.
    EXPECT_FALSE(server()->connect());
    EXPECT_FALSE(connectGameServer());
    EXPECT_EQ(delegate.calls(), 0);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_CONNECTING);
}

TEST_F(SocketServerTest, SharedSendersWriteTheirFrames)
{
    FakeGameServer fake;
    connectTo(fake);
    sendHeartbeat();
    sendLeaveRoom();
    sendLeaveTable();
    sendNoticeRequest();
    sendReady();
    ASSERT_TRUE(fake.waitForFrames(5));
    EXPECT_EQ(fake.bytes(),
        wire("!^^!250@$$") + wire("!^^!102@$$") + wire("!^^!8@$$") + wire("!^^!91@$$") + wire("!^^!101@$$"));
}

TEST_F(SocketServerTest, OverLongMessageIsNotSent)
{
    FakeGameServer fake;
    connectTo(fake);
    qeltest::LogCapture log;
    cocos2d::CCMessage big;
    big.command = 14;
    // This field alone has MESSAGE_BUFFER_SIZE characters, so the command and the markers around
    // it take the message past that size.
    big.addParam(std::string(cocos2d::MESSAGE_BUFFER_SIZE, '9').c_str());
    big.build();
    sendMessage(&big);
    // Serves as a marker. The stream keeps its order, so any part of the big message that had been
    // written would stand before the 250 in bytes().
    sendHeartbeat();
    ASSERT_TRUE(fake.waitForFrames(1));
    EXPECT_EQ(fake.bytes(), wire("!^^!250@$$"));
    EXPECT_TRUE(log.contains("over the limit"));
}

TEST_F(SocketServerTest, ARequestGoesWholeWithItsFieldsInPlaceOrNotAtAll)
{
    FakeGameServer fake;
    connectTo(fake);
    qeltest::LogCapture log;
    // Every field in its place, empty ones too.
    sendRequest(20, Fields{"0.20", "2"});
    sendRequest(25, Fields{"1", "", "3"});
    // One empty field and no field at all look the same when sent: nothing stands between "@" and
    // "$$", as in 7 here and 103 below.
    sendRequest(7, Fields{""});
    sendRequest(103);
    // A field left out would move the next one into its place: a request
    // that does not fit in a frame goes nowhere.
    sendRequest(1, Fields{std::string(cocos2d::MESSAGE_BUFFER_SIZE + 1, '9'), "test01s", kKey});
    // One field more than a message may have, so this request is refused for its field count.
    sendRequest(16, Fields(cocos2d::MAX_MESSAGE_FIELDS + 1, "1"));
    sendHeartbeat();
    ASSERT_TRUE(fake.waitForFrames(5));
    EXPECT_EQ(fake.bytes(),
        wire("!^^!20@0.20&2$$") + wire("!^^!25@1&&3$$") + wire("!^^!7@$$") + wire("!^^!103@$$") + wire("!^^!250@$$"));
    EXPECT_TRUE(log.contains("request 1 does not fit in a frame; not sent"));
    EXPECT_TRUE(log.contains("request 16 does not fit in a frame; not sent"));
}

TEST_F(SocketServerTest, FramesArriveInOrderWholeAndSplit)
{
    FakeGameServer fake;
    connectTo(fake);

    fake.sendFrames({FakeGameServer::frame(25, {"1", "-1", "3"}), FakeGameServer::frame(5),
        FakeGameServer::frame(14, {"1001", "3", "100.00"})});
    ASSERT_TRUE(fake.waitUntil([&] { return delegate.messages.size() >= 3; }));
    // A frame without fields arrives with one empty field, not with none, hence {5, {""}}.
    EXPECT_EQ(delegate.messages,
        (std::vector<RecordedMessage>{{25, {"1", "-1", "3"}}, {5, {""}}, {14, {"1001", "3", "100.00"}}}));

    delegate.messages.clear();
    std::string bet = FakeGameServer::frame(14, {"1001", "3", "100.00"});
    ASSERT_TRUE(fake.sendSplit(bet, {7}));
    // The head has been read on its own and is still waiting for its end.
    EXPECT_TRUE(delegate.messages.empty());
    // The seven bytes of the head stay buffered until the rest arrives; losing them would leave a
    // tail that is no longer the same bet.
    EXPECT_EQ(server()->getPendingBytes(), 7u);
    ASSERT_TRUE(fake.waitUntil([&] { return !delegate.messages.empty(); }));
    // The condition is never true, so this simply runs frames for 0.02 s and gives a wrongly
    // repeated message time to show up.
    fake.waitUntil([] { return false; }, 0.02);
    EXPECT_EQ(delegate.messages, (std::vector<RecordedMessage>{{14, {"1001", "3", "100.00"}}}));
}

TEST_F(SocketServerTest, ConnectedSocketLetsTheLoopSleepAndWakesItWithData)
{
    // Static because the watch takes a plain function, which cannot capture a local; atomic
    // because the count is raised outside the test's thread while that thread sleeps.
    static std::atomic<int> wakes;
    // A static keeps its value when the test is repeated in one process.
    wakes = 0;
    struct Wake {
        static void count() { wakes.fetch_add(1); }
    };
    cocos2d::ReadableWatch& watch = cocos2d::ReadableWatch::getInstance();
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    FakeGameServer fake;
    connectTo(fake);
    // Kept for the end of the test: once disconnect() has closed the socket, the watch must still
    // be asked about the old handle.
    const int handle = server()->getSocket().getHandle();
    EXPECT_TRUE(watch.isWatched(handle));
    EXPECT_TRUE(scheduler->isPollingTarget(server())) << "a connected socket's tick must not keep the loop awake";
    EXPECT_TRUE(server()->isScheduled()) << "it still reads on every frame the loop runs";

    // Nothing has been sent yet, so false is expected. The callback is in place before the frame
    // goes out, so its arrival cannot be missed.
    ASSERT_FALSE(watch.beginWait(&Wake::count));
    ASSERT_TRUE(fake.sendFrame(5));
    // No frame runs meanwhile, as in a sleeping loop: only the wake can tell.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (wakes.load() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(wakes.load(), 1);
    watch.endWait();
    // The wake reads nothing itself. The frame is still waiting in the socket until waitUntil runs
    // the frames that read it.
    ASSERT_TRUE(fake.waitUntil([&] { return !delegate.messages.empty(); }));
    EXPECT_EQ(delegate.messages, (std::vector<RecordedMessage>{{5, {""}}}));

    server()->disconnect();
    EXPECT_FALSE(watch.isWatched(handle));
    EXPECT_FALSE(scheduler->isPollingTarget(server()));
}

TEST_F(SocketServerTest, PeerCloseGivesDisconnectedAndIdle)
{
    FakeGameServer fake;
    connectTo(fake);
    fake.closeClient();
    ASSERT_TRUE(fake.waitUntil([&] { return delegate.disconnected > 0; }));
    EXPECT_EQ(delegate.disconnected, 1);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_FALSE(server()->isScheduled());
    EXPECT_EQ(cocos2d::ReadableWatch::getInstance().size(), 0u) << "a closed socket is no longer watched";
    // A send afterwards goes nowhere and hurts nothing.
    sendHeartbeat();
    // One connected and one disconnected report; the heartbeat sent after the close adds no third.
    EXPECT_EQ(delegate.calls(), 2);
}

TEST_F(SocketServerTest, DisconnectCallsTheDelegateOnlyWhenThereIsAConnection)
{
    server()->disconnect();
    EXPECT_EQ(delegate.calls(), 0);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_IDLE);

    FakeGameServer fake;
    connectTo(fake);
    server()->disconnect();
    EXPECT_EQ(delegate.disconnected, 1);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_IDLE);
    // The server is idle again, so this call has nothing to close and the count stays at one.
    server()->disconnect();
    EXPECT_EQ(delegate.disconnected, 1);
    EXPECT_TRUE(fake.waitForClientClosed());
}

TEST_F(SocketServerTest, GarbageWithoutFrameEndsDropsTheConnection)
{
    FakeGameServer fake;
    connectTo(fake);
    qeltest::LogCapture log;
    // The complete frame in front must still be delivered. The x's behind it exceed the limit for
    // unfinished data by one byte and never bring a frame end.
    fake.sendRaw(FakeGameServer::frame(3, {"ok"}) + std::string(cocos2d::FrameReader::MAX_PENDING_BYTES + 1, 'x'));
    ASSERT_TRUE(fake.waitUntil([&] { return delegate.disconnected > 0; }));
    EXPECT_EQ(delegate.messages, (std::vector<RecordedMessage>{{3, {"ok"}}}));
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(log.contains("without ending a frame"));
    EXPECT_TRUE(fake.waitForClientClosed());
}

TEST_F(SocketServerTest, SendToAClosedPeerReportsTheLossOnce)
{
    FakeGameServer fake;
    connectTo(fake);
    fake.closeClient();
    // Without MSG_NOSIGNAL the second send would end the process with SIGPIPE.
    for (int i = 0; i < 5; ++i) {
        sendHeartbeat();
    }
    EXPECT_FALSE(cocos2d::Director::getInstance()->getScheduler()->isPollingTarget(server()))
        << "a broken send is reported on the next frame: the loop must not sleep before it";
    ASSERT_TRUE(fake.waitUntil([&] { return delegate.disconnected > 0; }));
    // The send and the read can both notice the same closed peer; these frames would bring out a
    // second report.
    qeltest::runFrames(3);
    EXPECT_EQ(delegate.disconnected, 1);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_IDLE);
}

TEST_F(SocketServerTest, StalledSendNeverLeavesACutFrameFollowedByMore)
{
    FakeGameServer fake;
    connectTo(fake);
    // A small send buffer fills after fewer frames, so the stall comes sooner.
    int small = 4096;
    setsockopt(server()->getSocket().getHandle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
    qeltest::LogCapture log;

    cocos2d::CCMessage big;
    big.command = 77;
    big.addParam(std::string(900, 'b').c_str());
    big.build();
    // All frames sent are identical, so the received stream can be checked by cutting it at
    // multiples of this length.
    std::string frame = wire(big.text);
    // The fake server reads nothing meanwhile, so the kernel's buffers fill up.
    int sent = 0;
    // Ends with the disconnect; the upper bound only keeps the test from running forever if a
    // stall is never noticed.
    for (; sent < 20000 && delegate.disconnected == 0; ++sent) {
        sendMessage(&big);
        // The loss reaches the delegate on a frame, so without running one now and then the loop
        // would not see it.
        if (sent % 64 == 0) {
            qeltest::runFrames(1);
        }
    }
    qeltest::runFrames(1);
    EXPECT_EQ(delegate.disconnected, 1);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(log.contains("takes no data"));

    // Only now does the fake server take in what piled up, through to the end of the stream.
    ASSERT_TRUE(fake.waitForClientClosed(5.0));
    const std::string& got = fake.bytes();
    // Rounds down to complete frames. With a frame of 910 bytes, 2000 received bytes would be 2
    // whole frames and a rest of 180.
    size_t whole = got.size() / frame.size();
    ASSERT_GT(whole, 0u);
    for (size_t i = 0; i < whole; ++i) {
        ASSERT_EQ(got.compare(i * frame.size(), frame.size(), frame), 0) << "frame " << i;
    }
    // Whatever was cut is the stream's last bytes: a prefix of one frame.
    std::string rest = got.substr(whole * frame.size());
    // An empty rest passes too: the stream may end exactly on a frame boundary.
    EXPECT_EQ(frame.compare(0, rest.size(), rest), 0);
}

TEST_F(SocketServerTest, RefusedConnectIsReportedAtOnceNotAfterTheTimeOut)
{
    // A bound socket that does not listen refuses every connect.
    FakeGameServer refusing(false);
    PlatformInfo::getInstance()->setPort(refusing.port());
    qeltest::LogCapture log;
    ASSERT_TRUE(connectGameServer());

    // The refusal arrives within a few frames; the 30 s time-out is never reached.
    int firedAt = 0;
    // At 0.5 s a frame, 20 ticks cover 10 s, so an error seen here cannot come from the time-out.
    // The limit of 4 ticks below means 2 s.
    for (int tick = 1; tick <= 20 && firedAt == 0; ++tick) {
        qeltest::runFrames(1, 0.5f);
        if (!delegate.errors.empty()) {
            firedAt = tick;
        }
    }
    EXPECT_GT(firedAt, 0);
    EXPECT_LE(firedAt, 4);
    EXPECT_EQ(delegate.errors, std::vector<int>{cocos2d::SOCKET_CONNECT_ERROR});
    EXPECT_EQ(delegate.connected, 0);
    EXPECT_EQ(delegate.timeouts, 0);
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_CONNECT_ERROR);
    EXPECT_FALSE(server()->isScheduled());
    EXPECT_FALSE(server()->getSocket().isOpen());
    EXPECT_TRUE(log.contains("Connection refused"));

    // Nothing more follows: one report only.
    qeltest::runFrames(70, 0.5f);
    // 70 frames of 0.5 s are 35 s, longer than the time-out, so a timer left running after the
    // refusal would have fired.
    EXPECT_EQ(delegate.errors.size(), 1u);
    EXPECT_EQ(delegate.timeouts, 0);
}

TEST_F(SocketServerTest, ReadyAfterARefusedConnectConnectsAgainAndEntersTheRoom)
{
    // Bound but not yet listening: the port is already known and refuses connects until
    // startListening() opens that same port.
    FakeGameServer fake(false);
    PlatformInfo::getInstance()->setPort(fake.port());
    ASSERT_TRUE(connectGameServer());
    qeltest::runFrames(4, 0.5f);
    ASSERT_EQ(delegate.errors.size(), 1u);

    fake.startListening();
    sendReady();
    EXPECT_EQ(server()->getState(), cocos2d::SOCKET_CONNECTING);
    // The new attempt counts its time from zero; the frames spent on the refused one must not
    // shorten its time-out.
    EXPECT_FLOAT_EQ(server()->getElapsed(), 0.0f);
    ASSERT_TRUE(fake.waitForFrames(1));
    EXPECT_EQ(delegate.connected, 1);
    // The ready request became entering the room again; no 101 went out.
    EXPECT_EQ(fake.bytes(), wire(std::string("!^^!1@1&test01s&") + kKey + "$$"));

    fake.clearFrames();
    // The same call on a live connection sends the plain ready request.
    sendReady();
    ASSERT_TRUE(fake.waitForFrames(1));
    EXPECT_EQ(fake.bytes(), wire("!^^!101@$$"));
}

TEST_F(SocketServerTest, SessionPortZeroUsesTheGameTypesPort)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setPort(0);
    session->setGameType(GAME_DDZ);
    // The result is ignored: whether anything listens on port 9095 does not matter, only which
    // address was chosen.
    connectGameServer();
    EXPECT_EQ(server()->getTarget().getPort(), 9095);
    EXPECT_EQ(server()->getTarget().getIp(), "127.0.0.1");
    EXPECT_EQ(server()->getSocket().getPeer().getPort(), 9095);
}

TEST_F(SocketServerTest, UnusableAddressFailsAtOnce)
{
    struct Case {
        const char* ip;
        int port;
        int gameType;
    };
    const Case cases[] = {
        {"game.example.com", 9000, GAME_NONE}, // host names are not resolved
        {"127.0.0.1", 0, GAME_NONE},           // no port and no game chosen
        {"127.0.0.1", 0, GAME_HALL},           // no default port for the hall
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case, so its error list holds that case's report alone. It
        // dies with the iteration, which is why the fixture's delegate is put back after the loop.
        RecordingDelegate d;
        server()->setDelegate(&d);
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setServerIp(c.ip);
        session->setPort(c.port);
        session->setGameType(static_cast<PLATFORM_GAMELIST>(c.gameType));
        qeltest::LogCapture log;
        // No frame runs in this test, so the error below must have been delivered inside the call.
        EXPECT_FALSE(connectGameServer()) << c.ip;
        EXPECT_EQ(d.errors, std::vector<int>{cocos2d::SOCKET_CONNECT_ERROR}) << c.ip;
        EXPECT_EQ(server()->getState(), cocos2d::SOCKET_CONNECT_ERROR);
        EXPECT_FALSE(server()->getSocket().isOpen());
        EXPECT_FALSE(log.lines().empty()) << c.ip;
    }
    server()->setDelegate(&delegate);
}

TEST_F(SocketServerTest, DestroyedDelegateIsNeverCalled)
{
    FakeGameServer fake;
    // Allocated by hand so that it can be destroyed in the middle of a live connection.
    auto* doomed = new RecordingDelegate();
    server()->setDelegate(doomed);
    PlatformInfo::getInstance()->setPort(fake.port());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(fake.waitForFrames(1));
    delete doomed;
    // Destroying the delegate has withdrawn it from the server; a pointer left behind would be
    // used by the next message.
    EXPECT_EQ(server()->getDelegate(), nullptr);

    qeltest::LogCapture log;
    fake.sendFrame(5, {"1"});
    ASSERT_TRUE(fake.waitUntil([&] { return log.contains("no delegate"); }));
    fake.closeClient();
    // No recorder is left to count the disconnect, so the server's state is watched instead.
    ASSERT_TRUE(fake.waitUntil([] { return server()->getState() == cocos2d::SOCKET_IDLE; }));
}

TEST_F(SocketServerTest, ClearDelegateLeavesAnotherDelegateInPlace)
{
    RecordingDelegate other;
    // Clearing works only for the delegate that is installed; any other argument leaves the
    // current one alone.
    server()->clearDelegate(&other);
    EXPECT_EQ(server()->getDelegate(), &delegate);
    {
        // Destroyed at the end of this block without ever having been installed, so its end must
        // not remove the fixture's delegate.
        RecordingDelegate shortLived;
    }
    EXPECT_EQ(server()->getDelegate(), &delegate);
    server()->clearDelegate(&delegate);
    EXPECT_EQ(server()->getDelegate(), nullptr);
}

TEST_F(SocketServerTest, DelegateDisconnectingInsideAMessageStopsTheRead)
{
    FakeGameServer fake;
    connectTo(fake);
    // Disconnects from inside the server's own delivery, while frame 3 may already have been read
    // along with frame 2.
    delegate.onMessageHook = [](cocos2d::CCMessage* m) {
        if (m->command == 2) {
            CCSocketServer::getInstance()->disconnect();
        }
    };
    fake.sendFrames({FakeGameServer::frame(1), FakeGameServer::frame(2), FakeGameServer::frame(3)});
    ASSERT_TRUE(fake.waitUntil([&] { return delegate.disconnected > 0; }));
    // Gives a leftover frame 3 the chance to be delivered after all.
    qeltest::runFrames(2);
    ASSERT_EQ(delegate.messages.size(), 2u);
    EXPECT_EQ(delegate.messages[1].command, 2);
    EXPECT_EQ(delegate.disconnected, 1);
}

} // namespace
