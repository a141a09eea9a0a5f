#pragma once
// The delegate tests both wheel games (birds and beasts, the car wheel) pass
// alike, as a typed suite each game's delegate test instantiates with its
// delegate; plus the fixture its own cases use (WheelDelegateTest<Delegate>).
// Each game's delegate test includes it and instantiates the suite with its
// own delegate under the game's name, so both games' cases can live in one
// test program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextTable.h"
#include "games/shared/IWheelSceneCallback.h"
#include "support/GameDelegateFixture.h"

namespace wheeltest {

using Calls = std::vector<std::string>;
using Fields = qeltest::FrameFields;

// Every call the delegate makes, in order, as a line.
class RecordingScene : public IWheelSceneCallback {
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

inline std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

template <class Delegate>
class WheelDelegateTest : public qeltest::GameDelegateTest<Delegate, RecordingScene> {
protected:
    auto& data() { return *this->delegate->getData(); }

    // Connected, with chips 10, 50, 100, 500, 1000 and two million and room
    // for every bet: sends the bet list three times (no bet; 100 on area 3;
    // then 10 twice on lastArea and two million on area 1) and returns the
    // three frames as the server got them.
    std::vector<std::string> sendThreeBetLists(int lastArea)
    {
        std::vector<std::string> out;
        this->connect();
        this->feed(5, {"s0", "R", "0", "0", "10,50,100,500,1000,2000000", "1e9", "1e9", "5", "3"});
        data().setGold(1e9);
        this->delegate->sendBets();
        data().addBet(2, 3);
        this->delegate->sendBets();
        data().addBet(0, lastArea);
        data().addBet(0, lastArea);
        data().addBet(5, 1);
        this->delegate->sendBets();
        EXPECT_TRUE(this->fake->waitForFrames(3));
        for (const auto& f : this->fake->frames()) {
            out.push_back(f.raw);
        }
        return out;
    }

    // Enters with gold 1000, draws type 2 with a win of 70 (gold 1070), then
    // feeds each result that must change nothing; the scene's calls are
    // cleared before those.
    void feedResultsAfterAWin(const std::vector<Fields>& results)
    {
        this->feed(1, {"f0", "1000", "u1", "", "R", "0.05"});
        this->feed(10, {"1", "2", "10", "70", "1070"});
        this->scene.calls.clear();
        for (const Fields& f : results) {
            this->feed(10, f);
        }
    }
    void expectTheWinKept()
    {
        EXPECT_TRUE(this->scene.calls.empty());
        EXPECT_EQ(data().getResultType(), 2);
        EXPECT_DOUBLE_EQ(data().getGold(), 1070.0);
        EXPECT_EQ(data().getTotalScore(), 70.0);
    }
};

TYPED_TEST_SUITE_P(WheelDelegateTest);

TYPED_TEST_P(WheelDelegateTest, EnterRoomReplyStoresGoldAndTheRoom)
{
    this->feed(1, {"f0", "1234.5", "u77", "ignored", "Room A", "0.05"});
    EXPECT_EQ(this->scene.calls, Calls{"enterRoom"});
    auto& data = this->data();
    EXPECT_EQ(data.getEnterRoomField0(), "f0");
    EXPECT_DOUBLE_EQ(data.getGold(), 1234.5);
    EXPECT_EQ(data.getPlayerId(), "u77");
    EXPECT_EQ(data.getRoomName(), "Room A");
    EXPECT_FLOAT_EQ(data.getCommissionRate(), 0.05f);
    EXPECT_EQ(data.getTotalScore(), 0.0); // the server's gold is not a score
}

TYPED_TEST_P(WheelDelegateTest, ShortEnterRoomReplyStoresEmptiesAndZeros)
{
    this->data().setRoomName("old");
    this->feed(1, {"f0", "50"});
    EXPECT_EQ(this->scene.calls, Calls{"enterRoom"});
    EXPECT_DOUBLE_EQ(this->data().getGold(), 50.0);
    EXPECT_EQ(this->data().getPlayerId(), "");
    EXPECT_EQ(this->data().getRoomName(), "");
    EXPECT_EQ(this->data().getCommissionRate(), 0.0f);
}

TYPED_TEST_P(WheelDelegateTest, RoomSettingsFillChipsLimitsAndDelay)
{
    this->feed(5, {"s0", "Room B", "1.5", "2.5", "1,5,10,50.5,100,500", "20000", "5000", "28", "4.5"});
    EXPECT_EQ(this->scene.calls, Calls{"roomSettings"});
    auto& data = this->data();
    EXPECT_EQ(data.getSettingsField0(), "s0");
    EXPECT_EQ(data.getRoomName(), "Room B");
    EXPECT_EQ(data.getSettingsField2(), 1.5f);
    EXPECT_EQ(data.getSettingsField3(), 2.5f);
    const float chips[WHEEL_CHIP_COUNT] = {1, 5, 10, 50, 100, 500}; // 50.5 reads as 50
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        EXPECT_EQ(data.chipValues[i], chips[i]) << i;
    }
    EXPECT_EQ(data.getTotalBetLimit(), 20000.0f);
    EXPECT_EQ(data.getAreaBetLimit(), 5000.0f);
    EXPECT_EQ(data.getHistoryLength(), 28);
    EXPECT_EQ(data.getResultDelay(), 4.5f);
}

TYPED_TEST_P(WheelDelegateTest, ResultDelayNotAboveZeroBecomesThreeSeconds)
{
    for (const char* delay : {"-1", "0", "", "nan", "x"}) {
        SCOPED_TRACE(delay);
        this->data().setResultDelay(9.0f);
        this->feed(5, {"s0", "R", "0", "0", "1,2,3,4,5,6", "1", "1", "5", delay});
        EXPECT_EQ(this->data().getResultDelay(), 3.0f);
    }
}

TYPED_TEST_P(WheelDelegateTest, ChipListOfTheWrongLengthIsBoundedAndLogged)
{
    qeltest::LogCapture log;
    auto& data = this->data();
    this->feed(5, {"s0", "R", "0", "0", "7,8", "1", "1", "5", "3"});
    EXPECT_EQ(data.chipValues[0], 7.0f);
    EXPECT_EQ(data.chipValues[1], 8.0f);
    for (int i = 2; i < WHEEL_CHIP_COUNT; ++i) {
        EXPECT_EQ(data.chipValues[i], 0.0f) << i;
    }
    this->feed(5, {"s0", "R", "0", "0", "1,2,3,4,5,6,7,8,9,-10", "1", "1", "5", "3"});
    EXPECT_EQ(data.chipValues[5], 6.0f);
    this->feed(5, {"s0", "R", "0", "0", "1,-2,3,4,5,6", "1", "1", "5", "3"});
    EXPECT_EQ(data.chipValues[1], 0.0f); // a negative chip would take money off the table
    EXPECT_TRUE(log.contains("chip list"));
    EXPECT_TRUE(log.contains("negative"));
}

TYPED_TEST_P(WheelDelegateTest, MessagesNoticeAndUnknownCommands)
{
    this->feed(254, {"hello"});
    this->feed(255, {"bye"});
    this->feed(91, {"a notice"});
    this->feed(77, {"x"});
    this->feed(250, {});
    EXPECT_EQ(this->scene.calls, (Calls{"message hello", "leave bye"}));
}

TYPED_TEST_P(WheelDelegateTest, ConnectionEventsLeaveWithTheirTexts)
{
    this->delegate->onConnectTimeout();
    this->delegate->onDisconnected();
    this->delegate->onConnectError(4);
    EXPECT_EQ(this->scene.calls,
        (Calls{"leave " + text("Connect_Timeout"), "leave " + text("Disconnect"), "leave " + text("Connect_Error")}));
    // Without a scene nothing is called and nothing breaks.
    TypeParam lone;
    lone.onDisconnected();
    cocos2d::CCMessage m;
    m.parse(254, "x", '&');
    lone.onMessage(&m);
    lone.onMessage(nullptr);
}

REGISTER_TYPED_TEST_SUITE_P(WheelDelegateTest, EnterRoomReplyStoresGoldAndTheRoom,
    ShortEnterRoomReplyStoresEmptiesAndZeros, RoomSettingsFillChipsLimitsAndDelay,
    ResultDelayNotAboveZeroBecomesThreeSeconds, ChipListOfTheWrongLengthIsBoundedAndLogged,
    MessagesNoticeAndUnknownCommands, ConnectionEventsLeaveWithTheirTexts);

} // namespace wheeltest
