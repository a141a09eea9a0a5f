#pragma once
// The hold'em scene as its delegate drives it: the calls of both poker
// tables (IPokerUISceneCallback) and those of the hold'em deal. DZGameDelegate
// first updates its records (DZRoomInfo, DZPlayerInfo) and then makes at
// most one call. Every seat handed over is 0 to 4; the scene turns it into a
// view position with SeatLayout.
#include "games/shared/IPokerUISceneCallback.h"

class IDZUISceneCallback : public IPokerUISceneCallback {
public:
    ~IDZUISceneCallback() override = default;

    virtual void playDealAnimation() = 0; // called by the scene's own onHandStart
    // Community cards arrived: stage 0 flop (13), 1 turn (14), 2 river (15).
    virtual void onBoardCards(int stage) = 0;
    virtual void onHoleCards() = 0;    // 21
    virtual void onOwnHoleCards() = 0; // 30, only while a hand is running
};
