// The fishing delegate: each received command's record updates and scene
// call, the hit report's exact frame, the guards on the room's values and the
// connection events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FISHRecordingScene.h"
#include "games/fish/FISHGameDelegate.h"
#include "support/GameDelegateFixture.h"

namespace {

using Lines = qeltest::FrameLines;

class FISHDelegateTest : public qeltest::GameDelegateTest<FISHGameDelegate, fishtest::RecordingScene> {
protected:
    // The delegate hands its records out by pointer.
    const FISHRoomInfo& room() const { return *static_cast<const FISHGameDelegate&>(*delegate).getRoomInfo(); }
    const FISHPlayerInfo& player() const { return *static_cast<const FISHGameDelegate&>(*delegate).getPlayerInfo(); }
};

} // namespace

TEST_F(FISHDelegateTest, RecordsStartWithTheirDefaults)
{
    EXPECT_EQ(player().getCoinCents(), 0);
    EXPECT_EQ(player().getWinCents(), 0);
    EXPECT_EQ(player().getName(), "");
    EXPECT_EQ(room().getRate(), 1.0f);
    EXPECT_EQ(room().getRoomValue(), 1);
    EXPECT_EQ(room().getUnitPrice(), 1.0);
    EXPECT_EQ(room().getMaxLevel(), 10);
    EXPECT_FLOAT_EQ(room().getFireInterval(), 0.3f);
    EXPECT_EQ(room().getSpareValue(), 0);
}

TEST_F(FISHDelegateTest, PlayerInfoFillsTheRecordsWithoutACall)
{
    feed("1@77&1234.5&nick&x&Room A&2.5");
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(player().getCoinCents(), 123450);
    EXPECT_EQ(player().getName(), "nick");
    EXPECT_EQ(room().getRoomName(), "Room A");
    EXPECT_FLOAT_EQ(room().getRate(), 2.5f);
    EXPECT_EQ(player().getWinCents(), 0);

    // Near 50,000 a tenth is kept exactly; a balance past any the back end
    // books is logged and not taken.
    feed("1@77&49999.90&nick&x&Room A&1");
    EXPECT_EQ(player().getCoinCents(), 4999990);
    qeltest::LogCapture log;
    feed("1@77&1e20&nick&x&Room A&1");
    EXPECT_EQ(player().getCoinCents(), 4999990);
    EXPECT_TRUE(log.contains("past any balance"));
}

TEST_F(FISHDelegateTest, RoomInfoFillsTheRoomThenCallsRoomReady)
{
    feed("1@77&100&nick&x&Room A&1");
    feed("5@3&Room B&0.5&6&0.2");
    EXPECT_EQ(scene.calls, Lines{"roomReady"});
    EXPECT_EQ(room().getRoomValue(), 3);
    EXPECT_EQ(room().getRoomName(), "Room B"); // replaces the name of message 1
    EXPECT_EQ(room().getUnitPrice(), 0.5);
    EXPECT_EQ(room().getMaxLevel(), 6);
    EXPECT_FLOAT_EQ(room().getFireInterval(), 0.2f);

    // Four fields keep the fire interval; an explicit 0 is taken.
    feed("5@1&Room C&0.1&8");
    EXPECT_EQ(room().getUnitPrice(), 0.1);
    EXPECT_EQ(room().getMaxLevel(), 8);
    EXPECT_FLOAT_EQ(room().getFireInterval(), 0.2f);
    feed("5@1&Room C&0.1&8&0");
    EXPECT_EQ(room().getFireInterval(), 0.0f);
}

TEST_F(FISHDelegateTest, FourFieldRoomInfoKeepsTheDefaultFireInterval)
{
    feed("5@1&name&0.1&8");
    EXPECT_EQ(room().getUnitPrice(), 0.1);
    EXPECT_EQ(room().getMaxLevel(), 8);
    EXPECT_FLOAT_EQ(room().getFireInterval(), 0.3f);
    EXPECT_EQ(scene.calls, Lines{"roomReady"});
}

TEST_F(FISHDelegateTest, RoomValuesTheSceneDividesOrCountsByKeepTheirLastGoodValue)
{
    feed("5@1&name&0.5&6&0.2");
    struct Case {
        const char* frame;
    } cases[] = {
        {"5@1&name&0&0&-1"}, {"5@1&name&-2&-3&-0.5"}, {"5@1&name&nan&&inf"}, {"5@1&name&abc&x"}, {"5@1&name&1e13&0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        qeltest::LogCapture log;
        feed(c.frame);
        EXPECT_EQ(room().getUnitPrice(), 0.5);
        EXPECT_EQ(room().getMaxLevel(), 6);
        EXPECT_TRUE(log.contains("unit price"));
        EXPECT_TRUE(log.contains("max level"));
    }
    // "inf" reads as 0 and "-1" is refused: the interval stays.
    EXPECT_FLOAT_EQ(room().getFireInterval(), 0.0f);
    EXPECT_EQ(scene.calls.size(), 6u); // the room is ready all the same
}

TEST_F(FISHDelegateTest, HitResultsCreditOnlyWithAPositiveB)
{
    struct Case {
        const char* frame;
        const char* call; // empty: no call
    } cases[] = {
        {"10@1&57&3.5&0&x", "hit 57 3.50 0.00"}, // A without B is no credit
        {"10@1&57&3.5&2&x", "hit 57 3.50 5.50"},
        {"10@1&57&3.5&-2", "hit 57 3.50 0.00"},
        {"10@0&57&3.5&2&x", ""}, // flag 0: ignored
        {"10@", ""},
        {"10@7&8&0&1.25", "hit 8 0.00 1.25"},              // any flag but 0 is true
        {"10@1&9&49999.9&0.1", "hit 9 49999.90 50000.00"}, // to the cent
        {"10@1&9&3e38&3e38", "hit 9 0.00 0.00"},           // past any balance: the fish is released
        {"10@1&9&0.1&1e13", "hit 9 0.00 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        scene.clear();
        feed(c.frame);
        EXPECT_EQ(scene.calls, std::string(c.call).empty() ? Lines{} : Lines{c.call});
    }
}

TEST_F(FISHDelegateTest, DeductNoticeAndServerTexts)
{
    feed("15@99&5");
    feed("15@");
    feed("15@99&1e15"); // past any balance: logged, nothing taken
    feed("91@Welcome to the sea#3");
    feed("91@No passes");
    feed("91@");
    feed("254@Just so you know");
    feed("255@Bye");
    EXPECT_EQ(scene.calls,
        (Lines{"deduct 5.00", "deduct 0.00", "notice Welcome to the sea 3", "notice No passes 0", "notice  0",
            "message Just so you know 0", "message Bye 1"}));
}

TEST_F(FISHDelegateTest, OtherCommandsAreIgnored)
{
    feed("5@1&name&2&4");
    scene.clear();
    for (const char* frame : {"0@1", "2@1&2", "250@", "256@x", "-1@x", "102@", "100000@1"}) {
        feed(frame);
    }
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getUnitPrice(), 2.0);
}

TEST_F(FISHDelegateTest, NoSceneIsNeverCalled)
{
    FISHGameDelegate alone(nullptr);
    cocos2d::CCMessage m;
    for (const char* frame : {"1@1&2&n&x&r&1", "5@1&n&1&2", "10@1&2&3&4", "15@1&2", "91@t#1", "254@t", "255@t"}) {
        std::string f = frame;
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        alone.onMessage(&m);
    }
    alone.onConnectTimeout();
    alone.onDisconnected();
    alone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    alone.onMessage(nullptr);
    EXPECT_EQ(alone.getRoomInfo()->getMaxLevel(), 2);
}

TEST_F(FISHDelegateTest, HitReportCarriesIdKindLevelAndPriceInThatOrder)
{
    connect();
    FISHGameDelegate::sendHitReport(5, 12, 3, 0.5);
    FISHGameDelegate::sendHitReport(17, 1000000, 10, 0.1);
    FISHGameDelegate::sendHitReport(1, 2, 1, 1234567.0);
    // A price below a cent, or between cents, is written as the room gave it,
    // never "0.00".
    FISHGameDelegate::sendHitReport(1, 3, 1, 0.005);
    FISHGameDelegate::sendHitReport(1, 4, 1, 0.0000001);
    FISHGameDelegate::sendHitReport(1, 5, 1, 0.125);
    EXPECT_EQ(sent(6),
        (Lines{"!^^!10@12&5&3&0.50$$", "!^^!10@1000000&17&10&0.10$$", "!^^!10@2&1&1&1234567.00$$",
            "!^^!10@3&1&1&0.005$$", "!^^!10@4&1&1&0.0000001$$", "!^^!10@5&1&1&0.125$$"}));
}

TEST_F(FISHDelegateTest, FramesThroughTheSocketReachTheScene)
{
    connect();
    ASSERT_TRUE(fake->sendFrame(1, {"7", "250.75", "nick", "0", "Room", "1"}));
    ASSERT_TRUE(fake->sendSplit(qeltest::FakeGameServer::frame(5, {"101", "Room", "0.10", "10", "0.3"}), {6}));
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_EQ(scene.calls, Lines{"roomReady"});
    EXPECT_EQ(player().getCoinCents(), 25075);
    EXPECT_EQ(room().getUnitPrice(), 0.1);
    EXPECT_TRUE(sent(0).empty()); // no heartbeat is sent at once
}

TEST_F(FISHDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}
