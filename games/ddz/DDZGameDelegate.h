#pragma once
// The landlord game's network and state object. The socket server hands it
// every frame and connection event; it turns each landlord command into
// changes of its records, hands and hint state and then calls the scene. It
// also sends the landlord requests and carries the player actions that need
// the card logic: the hint with its automatic pass, the check of a selection
// before it is played, the selection assist and the sorting of a hand.
//
// Seats: the server numbers the seats 0 to 2; everything stored here and
// passed to the scene is a view seat, the own seat being 0. The own seat comes
// with the snapshot (10); until then, and for any seat outside 0 to 2, a
// message that carries a seat is logged and ignored. Lists, counts and card
// numbers from the server are checked before they index anything.

#include <vector>

#include "games/ddz/DDZLastPlay.h"
#include "games/ddz/DDZPlayerInfo.h"
#include "games/ddz/DDZRoomInfo.h"
#include "games/ddz/IDDZSceneCallback.h"
#include "net/INetDelegate.h"
#include "protocol/DDZProtocol.h"
#include "rules/DDZCardDefs.h"
#include "rules/DDZGameLogic.h"

namespace DDZ {

// The text-table key that explains a refused play (field 1 of a refused
// command 25); a code the table does not know gets the general text.
const char* playRefusalKey(int code);

class DDZGameDelegate : public cocos2d::INetDelegate {
public:
    // The scene is not owned; it may be null (nothing is called then).
    explicit DDZGameDelegate(IDDZSceneCallback* scene);
    ~DDZGameDelegate() override;

    DDZGameDelegate(const DDZGameDelegate&) = delete;
    DDZGameDelegate& operator=(const DDZGameDelegate&) = delete;

    // --- The connection (onConnected is the shared one: enter the room) ---
    void onMessage(cocos2d::CCMessage* message) override;
    void onConnectTimeout() override;
    // Silent after a settlement until the next game starts, and after
    // disconnectForLeave.
    void onDisconnected() override;
    void onConnectError(int error) override;

    // The records and the delegate's state back to their reset values.
    void resetGame();
    // (server seat - own seat) mod 3; -1 when the seat is outside 0 to 2 or
    // the own seat is not known.
    int getViewSeat(int serverSeat) const;

    // --- Requests ---------------------------------------------------------
    // points 0 (no call) to 3: base score x points (formatMoney).
    void sendCall(int points);
    void sendDouble(bool doubled);
    void sendHosting(bool hosting);
    // A list starting with DDZ_CARD_PASS is a pass ("-1"); otherwise the
    // cards' server numbers, highest weight first, joined by ','. A list of
    // no cards, of more than 20, or holding a byte that is no card is not sent.
    void sendPlay(const std::vector<unsigned char>& cards);

    // The shared senders under the names the landlord pieces call.
    static void sendLeaveGame();     // CMD_LEAVE_ROOM (102)
    static void sendLeaveTable();    // request 8
    static void sendNoticeRequest(); // 91
    static void sendReady();         // 101, or reconnect when not connected
    static void sendHeartbeat();     // 250

    // Disconnects on the player's own leaving: the disconnection that
    // follows shows nothing.
    void disconnectForLeave();

    // --- Player actions ----------------------------------------------------
    // The hint button: selects the next answer to the last play on the own
    // board; when the own turn has no answer at all, passes at once.
    void showHint();
    // True when the selected cards are a legal play against the last play
    // (any valid pattern when leading).
    bool canPlaySelection(const std::vector<unsigned char>& cards) const;
    // A drag selection on the seat's board ended: select the straight, pair
    // straight or lowest answer it stands for, else the selection as it is.
    void assistSelection(unsigned char seat, const std::vector<unsigned char>& cards);
    // Sorts the seat's hand (mode 0 by weight, 1 by groups), keeps the mode
    // for the own hand, and shows the sorted hand.
    void sortHand(unsigned char seat, int mode);

    // --- What the scene reads ----------------------------------------------
    DDZRoomInfo* getRoomInfo() const { return _room; }
    // Null for a seat outside 0 to 2.
    DDZPlayerInfo* getPlayerInfo(int viewSeat) const;
    const DDZLastPlay* getLastPlay() const { return _lastPlay; }
    // The seat's hand (DDZ_MAX_CARD_COUNT bytes, getHandCount of them in use);
    // null for a seat outside 0 to 2.
    const unsigned char* getHand(int viewSeat) const;
    int getHandCount(int viewSeat) const;
    std::vector<unsigned char> getHandCards(int viewSeat) const;
    // View seat to act, -1 before the first turn.
    int getTurnSeat() const { return _turnSeat; }
    int getSortMode() const { return _sortMode; }
    bool isGameOver() const { return _gameOver; }
    // A hand runs from its start (11, or a snapshot taken in the middle of
    // one) to its end (26): a player who leaves then is played for.
    bool isHandRunning() const { return _handRunning; }
    const unsigned char* getHintCards() const { return _hintCards; }
    int getHintCount() const { return _hintCount; }
    bool isHintFound() const { return _hintFound; }
    // The room's call score in points (call score / base score, truncated);
    // 0 while the base score is not above 0.
    int getCallPoints() const;
    // The view seat of each row of the last settlement, in row order.
    const std::vector<int>& getSettlementSeats() const { return _settlementSeats; }
    // The own hand's multiple as the settlement counts it, so that the base
    // times it is what the player wins or loses: the call's points times the
    // server's multiple, times 2 for the own double and 2 for the landlord's;
    // the landlord's is the sum over both farmers.
    double getShownMultiple() const;
    // The same figure from a settlement: its total multiple (the call's
    // points times the server's multiple) with the doubles of its rows; the
    // own row is the one of view seat 0. The total multiple alone when the
    // rows name no own seat or no landlord.
    static double settledOwnMultiple(double totalMultiple, const std::vector<int>& seats,
        const std::vector<bool>& landlords, const std::vector<bool>& doubled);
    // A called amount in points, the same way.
    int pointsForAmount(float amount) const;
    IDDZSceneCallback* getScene() const { return _scene; }
    DDZGameLogic& getLogic() { return _logic; }

private:
    void onEnterRoomAnswer(cocos2d::CCMessage* m);
    void onReset();
    void onSnapshot(cocos2d::CCMessage* m);
    void onGameStartMessage(cocos2d::CCMessage* m);
    void onDealMessage(cocos2d::CCMessage* m);
    void onCallMessage(cocos2d::CCMessage* m);
    void onCalledMessage(cocos2d::CCMessage* m);
    void onDoubleMessage(cocos2d::CCMessage* m);
    void onDoubledMessage(cocos2d::CCMessage* m);
    void onLandlordMessage(cocos2d::CCMessage* m);
    void onHostingStateMessage(cocos2d::CCMessage* m);
    void onHostButtonsMessage(cocos2d::CCMessage* m);
    void onTurnMessage(cocos2d::CCMessage* m);
    void onPlayedMessage(cocos2d::CCMessage* m);
    void onGameOverMessage(cocos2d::CCMessage* m);
    void onRevealMessage(cocos2d::CCMessage* m);
    void onOwnHandMessage(cocos2d::CCMessage* m);
    void onSettleMessage(cocos2d::CCMessage* m);
    void onNoticeMessage(cocos2d::CCMessage* m);
    void onOnlineMessage(cocos2d::CCMessage* m, bool online);

    // The view seat of a seat field; -1, logged, when it is outside 0 to 2 or
    // the own seat is not known.
    int readSeat(int command, const char* text) const;
    bool ownSeatKnown() const;
    void clearHint();
    bool isLeading() const { return _lastPlay->count == 0; }

    IDDZSceneCallback* _scene;
    DDZGameLogic _logic;
    DDZRoomInfo* _room;
    DDZPlayerInfo* _players[DDZ_SEAT_COUNT];
    unsigned char _hands[DDZ_SEAT_COUNT][DDZ_MAX_CARD_COUNT];
    int _handCounts[DDZ_SEAT_COUNT];
    DDZLastPlay* _lastPlay;
    unsigned char _hintCards[DDZ_MAX_CARD_COUNT];
    int _hintCount;
    bool _hintFound;
    int _sortMode;
    int _turnSeat;
    bool _gameOver;
    bool _handRunning;
    bool _leaving;
    std::vector<int> _settlementSeats;
};

} // namespace DDZ
