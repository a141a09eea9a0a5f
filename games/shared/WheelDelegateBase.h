#pragma once
// The network side the two wheel betting games (birds and beasts, the car
// wheel) share. Both speak one protocol (WheelGameProtocol.h): the socket
// server hands the delegate every frame and connection event; this base reads
// the enter-room reply, the room settings and the result into plain values,
// checks the result type against the game's wheel, and hands them to the
// game's delegate, which stores them in its record and calls its scene. It
// also sends the one request of the round, the bet list. The enter-room
// request is the shared onConnected.
#include <map>
#include <string>

#include "games/shared/WheelGameProtocol.h"
#include "net/INetDelegate.h"

class WheelDelegateBase : public cocos2d::INetDelegate {
public:
    WheelDelegateBase(const WheelDelegateBase&) = delete;
    WheelDelegateBase& operator=(const WheelDelegateBase&) = delete;

    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // CMD_WHEEL_BETS with the totals of areas 1 to areaCount()
    // (formatWheelBetList). Nothing is sent while not connected.
    void sendBets();
    // The field sendBets sends, from the record as it stands.
    std::string betList();

protected:
    // The enter-room reply (1).
    struct EnterRoom {
        std::string field0;
        double gold = 0.0;
        std::string playerId;
        std::string roomName;
        float commissionRate = 0.0f;
    };
    // The room settings (5).
    struct RoomSettings {
        std::string field0;
        std::string roomName;
        float field2 = 0.0f;
        float field3 = 0.0f;
        float chips[WHEEL_CHIP_COUNT] = {};
        float totalBetLimit = 0.0f;
        float areaBetLimit = 0.0f;
        int historyLength = 0;
        float resultDelay = WHEEL_DEFAULT_RESULT_DELAY;
    };
    // A drawn result (10 with a non-zero flag) whose type the wheel knows.
    struct RoundResult {
        int type = 0;
        float bet = 0.0f;
        double win = 0.0;        // the win as a real
        float winAsFloat = 0.0f; // the same field read as a float
        double gold = 0.0;
    };

    // logName: the game's name in log lines; a result type outside
    // firstType to lastType has no place on the wheel and is ignored (logged).
    WheelDelegateBase(const char* logName, int firstType, int lastType);
    ~WheelDelegateBase() override;

    // --- What the game gives -----------------------------------------------------
    // The record's bet totals by area (1 to areaCount()).
    virtual std::map<int, float>& areaTotals() = 0;
    virtual int areaCount() const = 0;
    // Each stores the values and calls the scene.
    virtual void storeEnterRoom(const EnterRoom& reply) = 0;
    virtual void storeRoomSettings(const RoomSettings& settings) = 0;
    virtual void storeRoundResult(const RoundResult& result) = 0;
    // A text in a box; leave: a box whose OK leaves the game.
    virtual void showText(const std::string& text, bool leave) = 0;

    // The records of both games take the reply and the settings through the
    // same setters.
    template <class Record>
    static void storeReply(Record& record, const EnterRoom& reply)
    {
        record.setEnterRoomField0(reply.field0);
        record.setGold(reply.gold);
        record.setPlayerId(reply.playerId);
        record.setRoomName(reply.roomName);
        record.setCommissionRate(reply.commissionRate);
    }
    template <class Record>
    static void storeSettings(Record& record, const RoomSettings& settings)
    {
        record.setSettingsField0(settings.field0);
        record.setRoomName(settings.roomName);
        record.setSettingsField2(settings.field2);
        record.setSettingsField3(settings.field3);
        for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
            record.chipValues[i] = settings.chips[i];
        }
        record.setTotalBetLimit(settings.totalBetLimit);
        record.setAreaBetLimit(settings.areaBetLimit);
        record.setHistoryLength(settings.historyLength);
        record.setResultDelay(settings.resultDelay);
    }

private:
    void readEnterRoom(cocos2d::CCMessage* m);
    void readRoomSettings(cocos2d::CCMessage* m);
    void readResult(cocos2d::CCMessage* m);
    void leaveWith(const char* key);

    const char* _logName;
    int _firstType;
    int _lastType;
};
