#pragma once
// What the delegates of the two poker tables (hold'em, showhand) share: the
// connection events and their boxes, the player's own leaving, the round
// flags, and the checked reads of seats and cards. Each game's delegate
// derives from it, reads its own commands into its own records and names
// its scene's message box through showMessage.
#include <string>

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
    const char* _logName;
    bool _leaving;
    bool _droppedAfterResult; // the connection went after a result
};
