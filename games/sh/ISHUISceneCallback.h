#pragma once
// The showhand scene as its delegate drives it. SHGameDelegate first updates
// its records (SHRoomInfo, SHPlayerInfo) and then calls one of these (the
// table info may add onRestoreHand), on the main thread, inside the socket
// poll. Every seat handed over is 0 to 4; the scene turns it into a view
// position with SeatLayout.
#include <string>
#include <vector>

#include "games/shared/IPokerUISceneCallback.h"

class ISHUISceneCallback : public IPokerUISceneCallback {
public:
    ~ISHUISceneCallback() override = default;

    virtual void onRoomInfo() = 0;     // the enter-room reply (1), after the reset
    virtual void onTableInfo() = 0;    // the table (10); one heartbeat already sent
    virtual void onHandStart() = 0;    // antes and the first two cards (12)
    virtual void refreshPot() = 0;     // the pot text from room.pot; the delegate never calls it
    virtual void onNextCard() = 0;     // one more card for every player (13, 14, 15)
    virtual void onTurn() = 0;         // 16
    virtual void onPlayerAction() = 0; // 17
    // The result list (60): the own row first, the others by win, largest
    // first; the three lists have the same length.
    virtual void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) = 0;
    virtual void onContinue() = 0;                         // the scene's continue buttons
    virtual void onSpareEvent() = 0;                       // nothing calls it
    virtual void onShowdown() = 0;                         // 22
    virtual void onPlayerWin(int seat) = 0;                // 24
    virtual void onGoldChanged(int seat) = 0;              // 19
    virtual void onRestoreHand() = 0;                      // right after onTableInfo when a hand is running
    virtual void onSwapPhase(float seconds) = 0;           // 31
    virtual void onCardSwapped(int seat, int swapped) = 0; // 32
    virtual void onOtherCards() = 0;                       // 33
    virtual void onOwnCards() = 0;                         // 51
};
