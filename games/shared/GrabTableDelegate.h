#pragma once
// The network side the two banker-grab table games (seated niuniu, san gong)
// share. Both speak one protocol (games/shared/GrabTableProtocol.h) through one
// round (games/shared/GrabTableRound.h), so their delegates differ only in their
// records, their scene interface, their rules and the name their bets log.
// The socket server hands the delegate every frame and connection event;
// the round turns each command into changes of the five seat records and
// the room record and then calls the scene. The enter-room request is the
// shared onConnected.
#include "games/shared/GrabTableRound.h"
#include "net/CCMessage.h"
#include "net/INetDelegate.h"

// The fields of a received frame, as the round reads them.
FieldPieces grabTableFields(cocos2d::CCMessage* message);
// A request with one field, or none when field is null.
void sendGrabTableRequest(int command, const char* field);
// NN_CMD_BET with the amount ("%0.2f"); an amount that is not finite is
// logged with the game's name and not sent.
void sendGrabTableBet(const char* game, float amount);
// Closes the connection to the game server, if there is one.
void disconnectGrabTable();

template <class PlayerInfo, class RoomInfo, class Callback>
class GrabTableDelegate : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    GrabTableDelegate(const GrabTableRules& rules, Callback* callback) : _round(rules, callback) {}

    GrabTableDelegate(const GrabTableDelegate&) = delete;
    GrabTableDelegate& operator=(const GrabTableDelegate&) = delete;

    void setCallback(Callback* callback) { _round.setCallback(callback); }
    Callback* getCallback() const { return _round.getCallback(); }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override
    {
        if (message) {
            _round.onMessage(message->command, grabTableFields(message));
        }
    }
    // "Connect_Timeout", "Disconnect" and "Connect_Error" in a box whose OK
    // leaves. A disconnection is silent after a result that closed the round
    // (until the next reset or table info) and after disconnectForLeave.
    void onConnectTimeout() override { _round.onConnectTimeout(); }
    void onDisconnected() override { _round.onDisconnected(); }
    void onConnectError(int /*error*/) override { _round.onConnectError(); }

    // Disconnects on the player's own leaving (after the leave requests):
    // the disconnection that follows shows nothing.
    void disconnectForLeave()
    {
        _round.setLeaving(true);
        disconnectGrabTable();
    }

    // --- Requests (they do not check the connection) ------------------------
    // Command 12 with "1" to grab the banker, "0" to decline.
    static void sendGrabBanker(bool grab) { sendGrabTableRequest(NN_CMD_GRAB, grab ? "1" : "0"); }
    // Command 19 without fields.
    static void sendOpenCards() { sendGrabTableRequest(NN_CMD_OPEN, nullptr); }

    // Both flags cleared, rake 0.1, no banker, every bet value 1.0, the five
    // seat records reset (the enter-room reply and the reset command).
    void resetRound() { _round.resetRound(); }

    // --- What the scene reads (take a copy to read several fields) ----------
    const RoomInfo& getRoomInfo() const { return _round.room(); }
    // The record of seat 0 to 4; for any other seat an empty record (logged).
    const PlayerInfo& getPlayerInfo(int seat) const { return _round.player(seat); }
    const PlayerInfo& getMyPlayerInfo() const { return _round.player(_round.room().getMySeat()); }
    bool isRestoring() const { return _round.isRestoring(); }
    bool isRoundOver() const { return _round.isRoundOver(); }

private:
    GrabTableRound<PlayerInfo, RoomInfo, Callback> _round;
};
