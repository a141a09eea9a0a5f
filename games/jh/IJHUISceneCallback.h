#pragma once
// The zha jin hua scene as its delegate drives it. JHGameDelegate first
// updates its records (JHPlayerInfo per seat, JHRoomInfo) and then makes at
// most one of these calls per message (the table info may add onRestore),
// on the main thread, inside the socket poll. Every seat passed here, and
// every seat the records name for the call, is 0 to 4.
#include <string>
#include <vector>

class IJHUISceneCallback {
public:
    virtual ~IJHUISceneCallback() = default;

    virtual void onRoomInfo() = 0; // 1: the enter-room reply
    // Never called by the delegate: the continue buttons of the table and
    // of the result box.
    virtual void onContinue() = 0;
    virtual void onTableInfo() = 0;    // 10 (one heartbeat already sent)
    virtual void onSeatStatus() = 0;   // 11
    virtual void onAnteAndDeal() = 0;  // 12
    virtual void onCompare() = 0;      // 14: challengerSeat, targetSeat, targetLoser
    virtual void onLooked() = 0;       // 16: lookedSeat
    virtual void onTurn() = 0;         // 17: turnSeat, turnTime
    virtual void onPlayerAction() = 0; // 18: actionSeat, actionCode
    // 60: parallel rows, the own row first when there is one, the others by
    // win, highest first; at most five rows.
    virtual void onResult(
        std::vector<int> seats, std::vector<int> userIds, std::vector<bool> flags, std::vector<float> wins)
        = 0;
    virtual void onPlayerOffline(int seat) = 0;              // 119
    virtual void onPlayerOnline(int seat) = 0;               // 120
    virtual void onRevealAll() = 0;                          // 22
    virtual void onNotice(std::string text, int passes) = 0; // 91
    virtual void onRestore() = 0;                            // 10 of a hand already running, after onTableInfo
    // A server text (254, 255) or a connection event; with leave the box's
    // OK goes back to the hall.
    virtual void showMessage(std::string text, bool leave) = 0;
    virtual void onMyCards() = 0; // 51
};
