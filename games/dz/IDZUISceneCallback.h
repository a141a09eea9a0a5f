#pragma once
// The hold'em scene as its delegate drives it. DZGameDelegate first updates
// its records (DZRoomInfo, DZPlayerInfo) and then makes at most one of these
// calls, on the main thread, inside the socket poll. Every seat handed over
// is 0 to 4; the scene turns it into a view position with SeatLayout.
#include <string>
#include <vector>

#include "games/shared/IPokerUISceneCallback.h"

class IDZUISceneCallback : public IPokerUISceneCallback {
public:
    ~IDZUISceneCallback() override = default;

    virtual void onRoomInfo() = 0;        // the enter-room reply (1), after the reset
    virtual void onTableInfo() = 0;       // the table (10); one heartbeat already sent
    virtual void onHandStart() = 0;       // roles and blinds (12)
    virtual void refreshPot() = 0;        // the pot text from room.pot; the delegate never calls it
    virtual void playDealAnimation() = 0; // called by the scene's own onHandStart
    // Community cards arrived: stage 0 flop (13), 1 turn (14), 2 river (15).
    virtual void onBoardCards(int stage) = 0;
    virtual void onTurn() = 0;         // 16
    virtual void onPlayerAction() = 0; // 17
    // The result list (25): the own row first, the others by win, largest
    // first; the three lists have the same length.
    virtual void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) = 0;
    virtual void onContinue() = 0;            // the scene's continue buttons
    virtual void onHoleCards() = 0;           // 21
    virtual void onShowdown() = 0;            // 22
    virtual void onPlayerWin(int seat) = 0;   // 24
    virtual void onGoldChanged(int seat) = 0; // 19
    virtual void onOwnHoleCards() = 0;        // 30, only while a hand is running
};
