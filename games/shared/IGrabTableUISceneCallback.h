#pragma once
// A banker-grab table's scene (seated niuniu, san gong) as its delegate
// drives it. Both games make the same calls after the same messages, so each
// game's own callback interface derives from this one and adds nothing. The
// delegate first updates its records (the player record per seat, the room
// record) and then calls these, on the main thread, inside the socket poll:
// one call per message, except the table info (onTableInfo, then onRestore
// while a running round is restored) and the lists of bets and hands (one
// call per record). Every seat passed here is 0 to 4.
#include <string>
#include <vector>

class IGrabTableUISceneCallback {
public:
    virtual ~IGrabTableUISceneCallback() = default;

    virtual void onRoomInfo() = 0;   // 1: the enter-room reply
    virtual void onTableInfo() = 0;  // 10 (one heartbeat already sent)
    virtual void onSeatStatus() = 0; // 11
    // 12: the seat whose turn it is to grab, and its seconds (whole, may be 0).
    virtual void onGrabTurn(float seconds, int seat) = 0;
    virtual void onGrabResult(int seat, bool grabbed) = 0; // 13
    virtual void onBetPhase(float seconds) = 0;            // 14 (seconds may be 0 or below)
    virtual void onSeatBet(int seat) = 0;                  // 15, and each record of 16
    virtual void onDeal() = 0;                             // 17
    virtual void onOpenPhase(float seconds) = 0;           // 18 (seconds may be 0 or below)
    virtual void onShowHand(int seat) = 0;                 // 19, and each record of 20
    // 60 with a result: seven parallel columns, the own row first when there
    // is one, the others by win, largest first; at most five rows. A hand
    // type the game does not know is GRAB_TABLE_CARD_TYPE_UNKNOWN (-1).
    virtual void onResult(std::vector<int> seats, std::vector<std::string> userIds, std::vector<bool> bankerFlags,
        std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags, std::vector<int> cardTypes)
        = 0;
    // 60 without a result (the ready request already sent); also the result
    // box's continue button.
    virtual void onContinue() = 0;
    virtual void onPlayerOffline(int seat) = 0;              // 119
    virtual void onPlayerOnline(int seat) = 0;               // 120
    virtual void onReserved() = 0;                           // never called
    virtual void onSettle() = 0;                             // 22
    virtual void onNotice(std::string text, int passes) = 0; // 91
    virtual void onRestore() = 0;                            // 10 while a running round is restored, after onTableInfo
    // A server text (254, 255) or a connection event; with leave the box's
    // OK goes back to the hall.
    virtual void showMessage(std::string text, bool leave) = 0;
    virtual void onMyCards() = 0; // 51
};
