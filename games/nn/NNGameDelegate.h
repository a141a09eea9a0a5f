#pragma once
// Seated niuniu's network side. The socket server hands it every frame and
// connection event; the banker-grab table's round (common/GrabTableRound.h,
// shared with san gong) turns each command into changes of the five seat
// records and the room record and then calls the scene through
// INNUISceneCallback. It also sends the game's three requests (grab, bet,
// open). The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: a message whose seat
// is not 0 to 4 is logged and ignored; a record of a list that names a bad
// seat, or is empty, is skipped; a player count outside 0 to 5 is refused; a
// card value outside 0 to 54 is stored as 0 (face down) and a hand type
// outside 0 to 11 as NN_CARD_TYPE_UNKNOWN.
#include "common/GrabTableRound.h"
#include "games/nn/INNUISceneCallback.h"
#include "games/nn/NNPlayerInfo.h"
#include "games/nn/NNProtocol.h"
#include "games/nn/NNRoomInfo.h"
#include "net/INetDelegate.h"

class NNGameDelegate : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit NNGameDelegate(INNUISceneCallback* callback = nullptr);
    ~NNGameDelegate() override;

    NNGameDelegate(const NNGameDelegate&) = delete;
    NNGameDelegate& operator=(const NNGameDelegate&) = delete;

    void setCallback(INNUISceneCallback* callback) { _round.setCallback(callback); }
    INNUISceneCallback* getCallback() const { return _round.getCallback(); }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // "Connect_Timeout", "Disconnect" and "Connect_Error" in a box whose OK
    // leaves. A disconnection is silent after a result that closed the round
    // (until the next reset or table info) and after disconnectForLeave.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // Disconnects on the player's own leaving (after the leave requests):
    // the disconnection that follows shows nothing.
    void disconnectForLeave();

    // --- Requests (they do not check the connection) ------------------------
    // Command 12 with "1" to grab the banker, "0" to decline.
    static void sendGrabBanker(bool grab);
    // Command 15 with the amount ("%0.2f"); an amount that is not finite is
    // not sent.
    static void sendBet(float amount);
    // Command 19 without fields.
    static void sendOpenCards();

    // Both flags cleared, rake 0.1, no banker, every bet value 1.0, the five
    // seat records reset (the enter-room reply and the reset command).
    void resetRound() { _round.resetRound(); }

    // --- What the scene reads (take a copy to read several fields) ----------
    const NNRoomInfo& getRoomInfo() const { return _round.room(); }
    // The record of seat 0 to 4; for any other seat an empty record (logged).
    const NNPlayerInfo& getPlayerInfo(int seat) const { return _round.player(seat); }
    const NNPlayerInfo& getMyPlayerInfo() const { return _round.player(_round.room().getMySeat()); }
    bool isRestoring() const { return _round.isRestoring(); }
    bool isRoundOver() const { return _round.isRoundOver(); }

private:
    GrabTableRound<NNPlayerInfo, NNRoomInfo, INNUISceneCallback> _round;
};
