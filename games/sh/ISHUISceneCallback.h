#pragma once
// The showhand scene as its delegate drives it: the calls of both poker
// tables (IPokerUISceneCallback) and those of the showhand deal and swap.
// SHGameDelegate first updates its records (SHRoomInfo, SHPlayerInfo) and
// then calls one of these (the table info may add onRestoreHand). Every seat
// handed over is 0 to 4; the scene turns it into a view position with
// SeatLayout.
#include "games/shared/IPokerUISceneCallback.h"

class ISHUISceneCallback : public IPokerUISceneCallback {
public:
    ~ISHUISceneCallback() override = default;

    virtual void onNextCard() = 0;                         // one more card for every player (13, 14, 15)
    virtual void onSpareEvent() = 0;                       // nothing calls it
    virtual void onRestoreHand() = 0;                      // right after onTableInfo when a hand is running
    virtual void onSwapPhase(float seconds) = 0;           // 31
    virtual void onCardSwapped(int seat, int swapped) = 0; // 32
    virtual void onOtherCards() = 0;                       // 33
    virtual void onOwnCards() = 0;                         // 51
};
