#pragma once
// The network side the two banker-grab table games (seated niuniu, san gong)
// share. Both speak one protocol (protocol/GrabProtocol.h), so this
// base reads every received command into changes of the five seat records
// and the room record and then calls the scene; a game's delegate holds its
// own records (reached through the record hooks) and says its name and how
// many hand types it knows. The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: a message whose seat
// is not 0 to 4 is logged and ignored; a record of a list that names a bad
// seat, or is empty, is skipped; lists hold at most one record per seat; a
// player count outside 0 to 5 is refused; a card value outside the card
// table is stored as 0 (face down) and a hand type the game does not know as
// GRAB_TABLE_CARD_TYPE_UNKNOWN.
#include <cstddef>
#include <string>
#include <vector>

#include "common/FieldText.h"
#include "common/SeatLayout.h"
#include "games/shared/GrabTablePlayerInfo.h"
#include "games/shared/GrabTableRoomInfo.h"
#include "games/shared/IGrabTableUISceneCallback.h"
#include "net/CCMessage.h"
#include "net/INetDelegate.h"
#include "protocol/GrabProtocol.h"

// The seat records and the table's view seats are the protocol's seats.
static_assert(GRAB_TABLE_SEATS == SeatLayout::kSeats, "the table shows every seat the protocol names");

// The fields of a received frame, as the delegate reads them.
FieldPieces grabTableFields(cocos2d::CCMessage* message);
// GRAB_CMD_GRAB or GRAB_CMD_BET: the request's value alone.
void sendGrabTableRequest(int command, const std::string& value);
// GRAB_CMD_BET with the amount ("%0.2f"); an amount that is not finite is
// logged with the game's name and not sent.
void sendGrabTableBet(const char* game, float amount);
// Closes the connection to the game server, if there is one.
void disconnectGrabTable();

class GrabTableDelegate : public cocos2d::INetDelegate {
public:
    ~GrabTableDelegate() override;

    GrabTableDelegate(const GrabTableDelegate&) = delete;
    GrabTableDelegate& operator=(const GrabTableDelegate&) = delete;

    // The callback is not owned; it may be null (nothing is called then).
    void setCallback(IGrabTableUISceneCallback* callback) { _callback = callback; }
    IGrabTableUISceneCallback* getCallback() const { return _callback; }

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

    // One received message: its command and its fields.
    void readMessage(int command, const FieldPieces& f);

    // --- Requests (they do not check the connection) ------------------------
    // Command 12 with "1" to grab the banker, "0" to decline.
    static void sendGrabBanker(bool grab);
    // Command 15 with the amount ("%0.2f"), logged with the game's name when
    // it is not finite (and not sent).
    void sendBetAmount(float amount) const;
    // Command 19 without fields.
    static void sendOpenCards();

    // Both flags cleared, rake 0.1, no banker, every bet value 1.0, the five
    // seat records reset (the enter-room reply and the reset command).
    void resetRound();

    // --- What the scene reads (take a copy to read several fields) ----------
    // The game's records; a game narrows the types.
    virtual const GrabTableRoomInfo& getRoomInfo() const = 0;
    // The record of seat 0 to 4; for any other seat an empty record (logged).
    virtual const GrabTablePlayerInfo& getPlayerInfo(int seat) const = 0;
    const GrabTablePlayerInfo& getMyPlayerInfo() const { return getPlayerInfo(getRoomInfo().getMySeat()); }
    bool isRestoring() const { return _restoring; }
    bool isRoundOver() const { return _roundOver; }

protected:
    // game: the name in log lines; the game's hand types are 0 to maxCardType.
    GrabTableDelegate(const char* game, int maxCardType, IGrabTableUISceneCallback* callback);

    // The records the messages write: seat 0 to 4 (checked by the caller)
    // and the room.
    virtual GrabTablePlayerInfo& seatRecord(int seat) = 0;
    virtual GrabTableRoomInfo& roomRecord() = 0;

    // True for seat 0 to 4; any other seat is logged (a read of an empty seat).
    bool isReadableSeat(int seat) const;

private:
    struct ResultRow;

    static bool isSeat(int seat) { return seat >= 0 && seat < GRAB_TABLE_SEATS; }
    void showMessage(const std::string& text, bool leave);
    int readSeat(int command, const char* text) const;
    int readBankerSeat(int command, const char* text) const;
    int readCardType(int command, const char* text) const;
    void readCards(int command, const char* text, GrabTablePlayerInfo& p, bool keepMissing) const;
    std::vector<FieldPieces> readRecords(int command, const char* text, size_t limit) const;
    size_t playerCount() const;

    void onEnterRoomReply(const FieldPieces& f);
    void onTableInfo(const FieldPieces& f);
    void onSeatStatus(const FieldPieces& f);
    void onGrabTurn(const FieldPieces& f);
    void onGrabResult(const FieldPieces& f);
    void onBetPhase(const FieldPieces& f);
    void onSeatBet(int seat, const char* betText);
    void onBets(const FieldPieces& f);
    void onOpen(const FieldPieces& f);
    void onShowHands(const FieldPieces& f);
    void onSettle(const FieldPieces& f);
    void onOwnCards(const FieldPieces& f);
    void onResult(const FieldPieces& f);
    void onNotice(const FieldPieces& f);
    void onOnline(int command, const FieldPieces& f);

    const char* _game;
    int _maxCardType;
    IGrabTableUISceneCallback* _callback;
    bool _restoring;
    bool _roundOver;
    bool _leaving;
    bool _droppedAfterResult; // the connection went after a result
};
