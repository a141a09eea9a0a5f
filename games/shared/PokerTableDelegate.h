#pragma once
// What the delegates of the two poker tables (hold'em, showhand) share: the
// connection events and their boxes, the player's own leaving, the round
// flags, the checked reads of seats and cards, and the course of every
// command both games have (the room, the table, the hand's start, the turn,
// the action, the gold, the showdown, the win, the result): the base keeps
// the flags and calls the scene, the game reads the fields into its own
// records through the read hooks below. The game's other commands come to
// readGameMessage.
#include <string>

#include "common/FieldText.h"
#include "games/shared/IPokerUISceneCallback.h"
#include "games/shared/PokerPlayerInfo.h"
#include "games/shared/PokerResultList.h"
#include "games/shared/PokerRoomInfo.h"
#include "net/INetDelegate.h"

namespace cocos2d {
class CCMessage;
}

class PokerTableDelegate : public cocos2d::INetDelegate {
public:
    PokerTableDelegate(const PokerTableDelegate&) = delete;
    PokerTableDelegate& operator=(const PokerTableDelegate&) = delete;

    // --- The connection (onConnected is the shared one: enter the room) ----
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game. A lost connection is not shown
    // after the hand's result (until the next table or hand start) nor after
    // disconnectForLeave.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // The frames: the game's own commands first (readGameMessage), then the
    // ones both tables have; a null message is ignored.
    void onMessage(cocos2d::CCMessage* message) override;

    // Both flags cleared, the room record and the five seat records reset.
    void reset();

    // Disconnects on the player's own leaving: the disconnection that follows
    // shows nothing.
    void disconnectForLeave();

    // The table info found a hand running; the scene restores it.
    bool isHandRunning() const { return _handRunning; }
    // The hand's result has arrived; a lost connection is not shown meanwhile.
    bool isResultShown() const { return _resultShown; }

protected:
    // logName: the game's name in log lines.
    explicit PokerTableDelegate(const char* logName);
    ~PokerTableDelegate() override;

    // The game's scene; null when there is none (nothing is called then).
    virtual IPokerUISceneCallback* pokerScene() const = 0;
    // The game's room record and its seat records (seat 0 to 4, checked by
    // the caller).
    virtual PokerRoomInfo& pokerRoom() = 0;
    virtual PokerPlayerInfo& pokerSeat(int seat) = 0;
    // The room record and the seat records back to their reset values.
    virtual void resetRecords() = 0;

    // --- The read hooks: the fields of a command into the game's records ---
    // The game's own commands; false for a command it does not have.
    virtual bool readGameMessage(cocos2d::CCMessage* m) = 0;
    // The enter-room reply (1), after the reset.
    virtual void readEnterReply(cocos2d::CCMessage* m) = 0;
    // The table (10), after the heartbeat went out; false when the message
    // is ignored (nothing shown).
    virtual bool readTableInfo(cocos2d::CCMessage* m) = 0;
    // Called after the scene's onTableInfo; nothing by default.
    virtual void onTableShown() {}
    virtual void readHandStart(cocos2d::CCMessage* m) = 0; // 12
    // The turn (16): readTurn and the game's limits; false when ignored.
    virtual bool readTurnMessage(cocos2d::CCMessage* m) = 0;
    // The action (17) of seat (0 to 4) with code, after readAction.
    virtual void applyAction(cocos2d::CCMessage* m, int seat, int code) = 0;
    // Whether chips given back (19) add to the seat's gold.
    virtual bool tracksGoldOf(int seat) const = 0;
    virtual void readShowdown(cocos2d::CCMessage* m) = 0; // 22
    // The win (24): the winner's seat; false when ignored.
    virtual bool readWin(cocos2d::CCMessage* m, int& seat) = 0;

    // The commands both tables read alike: the notice, a player off- or
    // online, the heartbeat and the server's message boxes. False for any
    // other command.
    bool readSharedMessage(cocos2d::CCMessage* m);
    // The seat statuses (11): the player count and a status per player; a
    // count outside 0 to 5 is logged and the message ignored.
    void readSeatStatus(cocos2d::CCMessage* m);

    // Where a game's turn message (16) keeps the fields both games have.
    struct TurnFields {
        int seconds;
        int seat;
        int callAmount;
        int minRaise;
        int canRaise;
    };
    // The turn's seat, time, call, minimum raise and raise flag into the
    // room; false, logged, when the seat is out of range (nothing stored).
    bool readTurn(cocos2d::CCMessage* m, const TurnFields& fields);
    // The action's seat and code into the room; false, logged, when the
    // seat is out of range (nothing stored).
    bool readAction(cocos2d::CCMessage* m, int& seat, int& code);

    // The result rows (command): sets the result shown, reads rows until the
    // first without a user, skipping rows with a bad seat, and hands each to
    // onResultRow before it goes into the list, sorted by win.
    PokerResultList readResultRows(cocos2d::CCMessage* m, int command);
    virtual void onResultRow(int seat, float win) = 0;
    // The game's result command: its rows (readResultRows) to the scene.
    void readResult(cocos2d::CCMessage* m);
    // The hand type field: 0 to typeCount - 1; anything else is logged and
    // read as none.
    int readHandType(int command, const char* text, int typeCount, int none) const;
    // The own seat of the table info: marked self and stored in the room;
    // false, logged, when it is not 0 to 4.
    bool readOwnSeat(int command, const char* text, int& seat);
    // The seat records of the table info (split by ';'); more than five are
    // logged, and the rest is not read.
    FieldPieces tableSeatRecords(int command, const char* text) const;
    // The seat record's fields both games have.
    struct SeatFields {
        int userId;
        int nickName;
        int seatAmount;
        int state;
        int address;
    };
    static void readSeatRecord(const FieldPieces& f, const SeatFields& fields, PokerPlayerInfo& seat);
    // The seat's win, also added to its gold.
    static void addWin(PokerPlayerInfo& seat, float win);
    // False, logged, while the own seat is not known (the command ignored).
    bool ownSeatKnown(int command);
    // False, logged, for a seat a reader asks for that is not 0 to 4.
    bool isReadableSeat(int seat) const;
    // A text in the scene's box; leave: its OK leaves the game.
    void showMessage(const std::string& text, bool leave);
    // The notice (91): "text#passes" in the field.
    void readNotice(const char* field);
    // A player off- (119) or online (120): the seat in the field (logged
    // and ignored when it is not 0 to 4).
    void readOnline(int command, const char* field, bool online);
    // A bet request: the amount as "%0.2f"; an amount that is not a number
    // is logged with the game's name and not sent.
    static void sendPokerBet(const char* logName, int command, float amount);

    // A seat field: false, logged, unless it reads as 0 to 4.
    bool readSeat(int command, const char* text, int& seat) const;
    // A card number: false, logged, unless it reads as 0 to 52.
    bool readCard(int command, const char* text, int& card) const;
    const char* logName() const { return _logName; }

    // Amounts add up at double precision and are held within the range of
    // float, so sums of the server's amounts stay finite.
    static float addAmount(float a, double b);
    // The text of a text-table key ("" without a table).
    static std::string textOf(const char* key);

    // Tells the player, once, when this room reply follows a connection
    // that went after a result (a rejoin, maybe at another table). Called
    // by the game's room reply after the scene has it.
    void noteRejoin();

    bool _handRunning;
    bool _resultShown;

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onTableInfoMessage(cocos2d::CCMessage* m);
    void onHandStartMessage(cocos2d::CCMessage* m);
    void onTurnMessage(cocos2d::CCMessage* m);
    void onActionMessage(cocos2d::CCMessage* m);
    void onGoldMessage(cocos2d::CCMessage* m);
    void onShowdownMessage(cocos2d::CCMessage* m);
    void onWinMessage(cocos2d::CCMessage* m);

    const char* _logName;
    bool _leaving;
    bool _droppedAfterResult; // the connection went after a result
};
