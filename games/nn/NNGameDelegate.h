#pragma once
// Seated niuniu's network side. The socket server hands it every frame and
// connection event; the banker-grab tables' delegate base
// (games/shared/GrabTableDelegate.h, shared with san gong) turns each
// command into changes of the five seat records and the room record and then calls the
// scene through INNUISceneCallback. It also sends the game's three requests
// (grab, bet, open). The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: a message whose seat
// is not 0 to 4 is logged and ignored; a record of a list that names a bad
// seat, or is empty, is skipped; a player count outside 0 to 5 is refused; a
// card value outside 0 to 54 is stored as 0 (face down) and a hand type
// outside 0 to 11 as NN_CARD_TYPE_UNKNOWN.
#include "games/nn/INNUISceneCallback.h"
#include "games/nn/NNPlayerInfo.h"
#include "games/nn/NNRoomInfo.h"
#include "games/nn/NNTables.h"
#include "games/shared/GrabTableDelegate.h"

class NNGameDelegate : public GrabTableDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit NNGameDelegate(IGrabTableUISceneCallback* callback = nullptr);
    ~NNGameDelegate() override;

    // Command 15 with the amount ("%0.2f"); an amount that is not finite is
    // not sent.
    static void sendBet(float amount);

    const NNRoomInfo& getRoomInfo() const override { return _room; }
    const NNPlayerInfo& getPlayerInfo(int seat) const override;
    const NNPlayerInfo& getMyPlayerInfo() const { return getPlayerInfo(_room.getMySeat()); }

protected:
    GrabTablePlayerInfo& seatRecord(int seat) override { return _players[seat]; }
    GrabTableRoomInfo& roomRecord() override { return _room; }

private:
    NNPlayerInfo _players[GRAB_TABLE_SEATS];
    NNRoomInfo _room;
};
