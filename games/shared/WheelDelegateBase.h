#pragma once
// The network side the two wheel betting games (birds and beasts, the car
// wheel) share. Both speak one protocol (WheelGameProtocol.h): the socket
// server hands the delegate every frame and connection event; this base reads
// the enter-room reply and the room settings into the game's record
// (WheelData) and calls the scene; it reads the result, checks its type
// against the game's wheel, stores it in the record and calls the scene. It
// also sends the one request of the round, the bet list. The enter-room
// request is the shared onConnected. A game's delegate owns its record and
// says how it reads the win.
#include <map>
#include <string>

#include "games/shared/IWheelSceneCallback.h"
#include "games/shared/WheelData.h"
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

    // CMD_WHEEL_BETS with the totals of the record's areas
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
    // firstType to lastType has no place on the wheel and is ignored
    // (logged). The scene is not owned and may be null.
    WheelDelegateBase(const char* logName, int firstType, int lastType, IWheelSceneCallback* scene);
    ~WheelDelegateBase() override;

    // --- What the game gives -----------------------------------------------------
    // The game's record, which the reply, the settings and the bets go into.
    virtual WheelData& record() = 0;
    // After the enter-room reply is stored, before the scene is called;
    // nothing by default.
    virtual void storeEnterRoomExtras(const EnterRoom& reply);
    // The round's win as the game keeps it; the real by default.
    virtual double roundWin(const RoundResult& result) const;

private:
    void readEnterRoom(cocos2d::CCMessage* m);
    void readRoomSettings(cocos2d::CCMessage* m);
    void readResult(cocos2d::CCMessage* m);
    void storeRoundResult(const RoundResult& result);
    void leaveWith(const char* key);
    void showText(const std::string& text, bool leave);

    const char* _logName;
    int _firstType;
    int _lastType;
    IWheelSceneCallback* _scene;
};
