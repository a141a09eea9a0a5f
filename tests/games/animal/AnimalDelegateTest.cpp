// The birds-and-beasts delegate: what each received message stores and which
// scene call follows, the bet list's exact frame, and the connection events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/animal/AnimalDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

using namespace Animal;

namespace {

using Calls = std::vector<std::string>;
using Fields = std::vector<std::string>;

class RecordingScene : public IAnimalSceneCallback {
public:
    void onEnterRoom() override { calls.push_back("enterRoom"); }
    void onRoomSettings() override { calls.push_back("roomSettings"); }
    void onRoundResult() override { calls.push_back("roundResult"); }
    void onUnusedCallback(int, int) override { calls.push_back("unused"); }
    void showMessage(const std::string& text) override { calls.push_back("message " + text); }
    void showMessageAndLeave(const std::string& text) override { calls.push_back("leave " + text); }
    void onSpareCallback() override { calls.push_back("spare"); }
    Calls calls;
};

std::string frame(int command, const Fields& fields)
{
    std::string out = std::to_string(command) + "@";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "&" : "") + fields[i];
    }
    return out;
}

std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

class AnimalDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new AnimalDelegate(&scene));
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        qeltest::resetSocketServer();
        delegate.reset();
        fake.reset();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }

    void feed(int command, const Fields& fields)
    {
        const std::string f = frame(command, fields);
        cocos2d::CCMessage m;
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size())) << f;
        delegate->onMessage(&m);
    }

    void connect()
    {
        fake.reset(new qeltest::FakeGameServer());
        PlatformInfo::getInstance()->setPort(fake->port());
        ASSERT_TRUE(connectGameServer());
        ASSERT_TRUE(fake->waitForFrames(1));
        ASSERT_EQ(fake->frames()[0].command, CMD_ENTER_ROOM);
        fake->clearFrames();
    }

    AnimalData& data() { return *delegate->getData(); }

    RecordingScene scene;
    std::unique_ptr<AnimalDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace

TEST_F(AnimalDelegateTest, EnterRoomReplyStoresGoldTwiceAndTheRoom)
{
    feed(1, {"f0", "1234.5", "u77", "ignored", "Room A", "0.05"});
    EXPECT_EQ(scene.calls, Calls{"enterRoom"});
    EXPECT_EQ(data().getEnterRoomField0(), "f0");
    EXPECT_DOUBLE_EQ(data().getGold(), 1234.5);
    EXPECT_DOUBLE_EQ(data().getEnterRoomGold(), 1234.5);
    EXPECT_EQ(data().getPlayerId(), "u77");
    EXPECT_EQ(data().getRoomName(), "Room A");
    EXPECT_FLOAT_EQ(data().getCommissionRate(), 0.05f);
    EXPECT_EQ(data().getTotalScore(), 0.0); // the server's gold is not a score
}

TEST_F(AnimalDelegateTest, ShortEnterRoomReplyStoresEmptiesAndZeros)
{
    data().setRoomName("old");
    feed(1, {"f0", "50"});
    EXPECT_EQ(scene.calls, Calls{"enterRoom"});
    EXPECT_DOUBLE_EQ(data().getGold(), 50.0);
    EXPECT_EQ(data().getPlayerId(), "");
    EXPECT_EQ(data().getRoomName(), "");
    EXPECT_EQ(data().getCommissionRate(), 0.0f);
}

TEST_F(AnimalDelegateTest, RoomSettingsFillChipsLimitsAndDelay)
{
    feed(5, {"s0", "Room B", "1.5", "2.5", "1,5,10,50.5,100,500", "20000", "5000", "28", "4.5"});
    EXPECT_EQ(scene.calls, Calls{"roomSettings"});
    EXPECT_EQ(data().getSettingsField0(), "s0");
    EXPECT_EQ(data().getRoomName(), "Room B");
    EXPECT_EQ(data().getSettingsField2(), 1.5f);
    EXPECT_EQ(data().getSettingsField3(), 2.5f);
    const float chips[WHEEL_CHIP_COUNT] = {1, 5, 10, 50, 100, 500}; // 50.5 reads as 50
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        EXPECT_EQ(data().chipValues[i], chips[i]) << i;
    }
    EXPECT_EQ(data().getTotalBetLimit(), 20000.0f);
    EXPECT_EQ(data().getAreaBetLimit(), 5000.0f);
    EXPECT_EQ(data().getHistoryLength(), 28);
    EXPECT_EQ(data().getResultDelay(), 4.5f);
}

TEST_F(AnimalDelegateTest, ResultDelayNotAboveZeroBecomesThreeSeconds)
{
    for (const char* delay : {"-1", "0", "", "nan", "x"}) {
        SCOPED_TRACE(delay);
        data().setResultDelay(9.0f);
        feed(5, {"s0", "R", "0", "0", "1,2,3,4,5,6", "1", "1", "5", delay});
        EXPECT_EQ(data().getResultDelay(), 3.0f);
    }
}

TEST_F(AnimalDelegateTest, ChipListOfTheWrongLengthIsBoundedAndLogged)
{
    qeltest::LogCapture log;
    feed(5, {"s0", "R", "0", "0", "7,8", "1", "1", "5", "3"});
    EXPECT_EQ(data().chipValues[0], 7.0f);
    EXPECT_EQ(data().chipValues[1], 8.0f);
    for (int i = 2; i < WHEEL_CHIP_COUNT; ++i) {
        EXPECT_EQ(data().chipValues[i], 0.0f) << i;
    }
    feed(5, {"s0", "R", "0", "0", "1,2,3,4,5,6,7,8,9,-10", "1", "1", "5", "3"});
    EXPECT_EQ(data().chipValues[5], 6.0f);
    feed(5, {"s0", "R", "0", "0", "1,-2,3,4,5,6", "1", "1", "5", "3"});
    EXPECT_EQ(data().chipValues[1], 0.0f); // a negative chip would take money off the table
    EXPECT_TRUE(log.contains("chip list"));
    EXPECT_TRUE(log.contains("negative"));
}

TEST_F(AnimalDelegateTest, ResultStoresTypeBetWinScoreAndGold)
{
    feed(1, {"f0", "1000", "u1", "", "R", "0.05"});
    scene.calls.clear();
    feed(10, {"1", "9", "150.25", "30", "1030"});
    EXPECT_EQ(scene.calls, Calls{"roundResult"});
    EXPECT_EQ(data().getResultType(), 9);
    EXPECT_DOUBLE_EQ(data().getRoundBet(), 150.25);
    EXPECT_DOUBLE_EQ(data().getRoundWin(), 30.0);
    EXPECT_DOUBLE_EQ(data().getGold(), 1030.0);
    feed(10, {"1", "3", "20", "-20", "1010"});
    EXPECT_DOUBLE_EQ(data().getTotalScore(), 10.0);
    EXPECT_DOUBLE_EQ(data().getEnterRoomGold(), 1000.0);
}

TEST_F(AnimalDelegateTest, ResultWithFlagZeroOrUnknownTypeChangesNothing)
{
    feed(1, {"f0", "1000", "u1", "", "R", "0.05"});
    feed(10, {"1", "2", "10", "70", "1070"});
    scene.calls.clear();
    qeltest::LogCapture log;
    for (const Fields& f : {Fields{"0", "5", "10", "50", "5"}, Fields{"", "5", "10", "50", "5"},
             Fields{"1", "14", "10", "50", "5"}, Fields{"1", "-1", "10", "50", "5"}}) {
        feed(10, f);
    }
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(data().getResultType(), 2);
    EXPECT_DOUBLE_EQ(data().getGold(), 1070.0);
    EXPECT_DOUBLE_EQ(data().getTotalScore(), 70.0);
    EXPECT_TRUE(log.contains("result type 14"));
    // Types every table knows pass, 0 and 13 included.
    feed(10, {"1", "13", "0", "0", "1070"});
    feed(10, {"1", "0", "0", "0", "1070"});
    EXPECT_EQ(scene.calls, (Calls{"roundResult", "roundResult"}));
}

TEST_F(AnimalDelegateTest, MessagesNoticeAndUnknownCommands)
{
    feed(254, {"hello"});
    feed(255, {"bye"});
    feed(91, {"a notice"});
    feed(77, {"x"});
    feed(250, {});
    EXPECT_EQ(scene.calls, (Calls{"message hello", "leave bye"}));
}

TEST_F(AnimalDelegateTest, ConnectionEventsLeaveWithTheirTexts)
{
    delegate->onConnectTimeout();
    delegate->onDisconnected();
    delegate->onConnectError(4);
    EXPECT_EQ(scene.calls,
        (Calls{"leave " + text("Connect_Timeout"), "leave " + text("Disconnect"), "leave " + text("Connect_Error")}));
    // Without a scene nothing is called and nothing breaks.
    AnimalDelegate lone;
    lone.onDisconnected();
    cocos2d::CCMessage m;
    m.parse(254, "x", '&');
    lone.onMessage(&m);
    lone.onMessage(nullptr);
}

TEST_F(AnimalDelegateTest, SendBetsWritesElevenAreasInOrder)
{
    connect();
    feed(5, {"s0", "R", "0", "0", "10,50,100,500,1000,2000000", "1e9", "1e9", "5", "3"});
    data().setGold(1e9);
    delegate->sendBets();
    data().addBet(2, 3);
    delegate->sendBets();
    data().addBet(0, 11);
    data().addBet(0, 11);
    data().addBet(5, 1);
    delegate->sendBets();
    ASSERT_TRUE(fake->waitForFrames(3));
    const auto& f = fake->frames();
    EXPECT_EQ(f[0].raw, "!^^!10@0,0,0,0,0,0,0,0,0,0,0$$");
    EXPECT_EQ(f[1].raw, "!^^!10@0,0,100,0,0,0,0,0,0,0,0$$");
    // Two million goes out whole, never in exponent form.
    EXPECT_EQ(f[2].raw, "!^^!10@2000000,0,100,0,0,0,0,0,0,0,20$$");
    EXPECT_EQ(delegate->betList(), "2000000,0,100,0,0,0,0,0,0,0,20");
}
