#pragma once
// Showhand's network side. The socket server hands it every frame and
// connection event; it turns each showhand command into changes of its five
// seat records and its room record and then calls the scene through
// ISHUISceneCallback. It also sends the showhand requests (bet, hole-card
// swap). The enter-room request is the shared onConnected; continuing is the
// shared sendReady (101), leaving sendLeaveTable (8) then sendLeaveRoom (102).
//
// The server is trusted for the rules, not for memory: seats (0 to 4), the
// player count (0 to 5), card numbers (0 to 52), card lists (at most five
// cards), the hand type and list lengths are checked before they are stored
// or index anything; a value that does not fit is logged and left out, and
// the message or record it belongs to is ignored where nothing sound can be
// made of the rest.
#include <string>

#include "games/sh/ISHUISceneCallback.h"
#include "games/sh/SHPlayerInfo.h"
#include "games/sh/SHRoomInfo.h"
#include "games/shared/PokerTableDelegate.h"
#include "protocol/SHProtocol.h"

// The frames' course, the connection events, the leaving and the round
// flags are the poker tables' shared ones (games/shared/PokerTableDelegate.h);
// onConnected enters the room, reset clears both flags and the records.
class SHGameDelegate : public PokerTableDelegate {
public:
    // The scene is not owned; it may be null (nothing is called then).
    explicit SHGameDelegate(ISHUISceneCallback* scene);

    // --- Requests --------------------------------------------------------------
    // Command 16 with the amount as "%0.2f": FOLD_AMOUNT folds, 0 passes or
    // opens. An amount that is not a finite number is not sent.
    static void sendBet(float amount);
    // Command 32: "1" swaps the hole card, "0" keeps it.
    static void sendSwapCard(bool swap);

    // --- What the scene reads (take a copy to read several fields) -----------
    const SHRoomInfo& getRoomInfo() const { return _room; }
    // The record of seat 0 to 4; for any other seat a blank record (state
    // empty, no cards), logged.
    const SHPlayerInfo& getPlayerInfo(int seat) const;
    // The own seat's record; a blank one until the table info names the seat.
    const SHPlayerInfo& getOwnPlayerInfo() const;
    // isHandRunning: message 10 found a hand running; onRestoreHand follows
    // onTableInfo then.

private:
    // --- The records --------------------------------------------------------
    PokerRoomInfo& pokerRoom() override { return _room; }
    PokerPlayerInfo& pokerSeat(int seat) override { return _seats[seat]; }
    IPokerUISceneCallback* pokerScene() const override { return _scene; }
    void resetRecords() override;
    // A ','-list of card numbers as the seat's cards and cardCount: item j
    // into cards[j], the count the number of items. Past SH_MAX_CARDS items
    // the rest is left out (logged); a list holding a number that is no card
    // leaves the seat as it was (logged) and gives false. With keepHoleCard
    // item 0 is not stored (the own hole card, known from message 51).
    bool storeCards(int command, int seat, const std::string& text, bool keepHoleCard);
    // Raises topCardIndex to the seat's newest card index when that is higher.
    void raiseTopCardIndex(int seat);

    // --- The commands both tables have ------------------------------------------
    void readEnterReply(cocos2d::CCMessage* m) override;
    bool readTableInfo(cocos2d::CCMessage* m) override;
    // A running hand is restored right after the table.
    void onTableShown() override;
    void readHandStart(cocos2d::CCMessage* m) override;
    bool readTurnMessage(cocos2d::CCMessage* m) override;
    void applyAction(cocos2d::CCMessage* m, int seat, int code) override;
    // Only the own gold moves with chips given back.
    bool tracksGoldOf(int seat) const override { return seat == _room.getMySeat(); }
    void readShowdown(cocos2d::CCMessage* m) override;
    bool readWin(cocos2d::CCMessage* m, int& seat) override;
    void onResultRow(int seat, float win) override;

    // --- Showhand's own commands ------------------------------------------------
    bool readGameMessage(cocos2d::CCMessage* m) override;
    void onNextCardMessage(cocos2d::CCMessage* m);
    void onSwapMessage(cocos2d::CCMessage* m);
    void onOtherCardsMessage(cocos2d::CCMessage* m);
    void onOwnCardsMessage(cocos2d::CCMessage* m);

    ISHUISceneCallback* _scene;
    SHPlayerInfo _seats[SH_SEAT_COUNT];
    SHRoomInfo _room;
};
