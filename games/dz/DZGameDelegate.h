#pragma once
// Texas hold'em's network side. The socket server hands it every frame and
// connection event; it turns each hold'em command into changes of its five
// seat records and its room record and then makes at most one call on the
// scene through IDZUISceneCallback. It also sends the hold'em requests (bet,
// continue, leave). The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: seats (0 to 4), the
// player count (0 to 5), card numbers (0 to 52), the hand type and list
// lengths are checked before they are stored or index anything; a value that
// does not fit is logged and left out, and the message or record it belongs
// to is ignored where nothing sound can be made of the rest.
#include <string>

#include "games/dz/DZPlayerInfo.h"
#include "games/dz/DZRoomInfo.h"
#include "games/dz/IDZUISceneCallback.h"
#include "games/shared/PokerTableDelegate.h"
#include "protocol/DZProtocol.h"

// The frames' course, the connection events, the leaving and the round
// flags are the poker tables' shared ones (games/shared/PokerTableDelegate.h);
// onConnected enters the room, reset clears both flags and the records.
class DZGameDelegate : public PokerTableDelegate {
public:
    // The scene is not owned; it may be null (nothing is called then).
    explicit DZGameDelegate(IDZUISceneCallback* scene);

    // --- Requests --------------------------------------------------------------
    // Command 16 with the amount as "%0.2f": FOLD_AMOUNT folds, 0 checks. An
    // amount that is not a finite number is not sent.
    static void sendBet(float amount);
    // Command 26 without fields while connected; otherwise connects again to
    // the same server and sends nothing (the enter-room request follows on
    // connection).
    static void sendContinue();
    // Command 27 without fields; the leave path sends CMD_LEAVE_TABLE (8) first.
    static void sendLeave();

    // --- What the scene reads (take a copy to read several fields) -----------
    const DZRoomInfo& getRoomInfo() const { return _room; }
    // The record of seat 0 to 4; for any other seat a blank record (state
    // empty), logged.
    const DZPlayerInfo& getPlayerInfo(int seat) const;
    // The own seat's record; a blank one until the table info names the seat.
    const DZPlayerInfo& getOwnPlayerInfo() const;
    // isHandRunning: message 10 found a hand running (its big blind is a
    // seat); message 30 reaches the scene only then.

private:
    // --- The records --------------------------------------------------------
    PokerRoomInfo& pokerRoom() override { return _room; }
    PokerPlayerInfo& pokerSeat(int seat) override { return _seats[seat]; }
    IPokerUISceneCallback* pokerScene() const override { return _scene; }
    void resetRecords() override;

    // --- The commands both tables have ------------------------------------------
    void readEnterReply(cocos2d::CCMessage* m) override;
    bool readTableInfo(cocos2d::CCMessage* m) override;
    // A role seat as stored: -1 for none; a seat outside -1 to 4 is logged
    // and read as none.
    int readRoleSeat(int command, const char* what, const char* text) const;
    void readHandStart(cocos2d::CCMessage* m) override;
    bool readTurnMessage(cocos2d::CCMessage* m) override;
    void applyAction(cocos2d::CCMessage* m, int seat, int code) override;
    // Every seat's gold moves with chips given back.
    bool tracksGoldOf(int /*seat*/) const override { return true; }
    void readShowdown(cocos2d::CCMessage* m) override;
    bool readWin(cocos2d::CCMessage* m, int& seat) override;
    void onResultRow(int seat, float win) override;

    // --- Hold'em's own commands -------------------------------------------------
    bool readGameMessage(cocos2d::CCMessage* m) override;
    void onBoardCardMessage(cocos2d::CCMessage* m, int stage);
    void onHoleCardsMessage(cocos2d::CCMessage* m);
    void onOwnCardsMessage(cocos2d::CCMessage* m);
    // Items 0 and 1 of a ','-list as two hole cards; false, logged, when
    // either is no card number.
    bool readHoleCards(int command, const std::string& text, int (&cards)[DZ_HOLE_CARD_COUNT]) const;

    IDZUISceneCallback* _scene;
    DZPlayerInfo _seats[DZ_SEAT_COUNT];
    DZRoomInfo _room;
};
