#pragma once
// Zha jin hua's network side. The socket server hands it every frame and
// connection event; it turns each command into changes of the five seat
// records and the room record and then calls the scene through
// IJHUISceneCallback. It also sends the game's three requests (compare, look,
// bet). The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: seats, the player
// count, card values and hand types are checked before they are stored or
// index anything. A message whose seat is not 0 to 4 is logged and ignored;
// a record of a list that names a bad seat, or is empty, is skipped; a card
// value outside the card table is stored as 0 (face down); a hand type the
// game does not know leaves the stored type as it was.
#include <string>

#include "games/jh/IJHUISceneCallback.h"
#include "games/jh/JHPlayerInfo.h"
#include "games/jh/JHRoomInfo.h"
#include "games/jh/JHTables.h"
#include "net/INetDelegate.h"

class JHGameDelegate : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit JHGameDelegate(IJHUISceneCallback* callback = nullptr);
    ~JHGameDelegate() override;

    JHGameDelegate(const JHGameDelegate&) = delete;
    JHGameDelegate& operator=(const JHGameDelegate&) = delete;

    void setCallback(IJHUISceneCallback* callback) { _callback = callback; }
    IJHUISceneCallback* getCallback() const { return _callback; }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // "Connect_Timeout", "Disconnect" and "Connect_Error" in a box whose OK
    // leaves. A disconnection is silent after the result of a hand (until
    // the next round reset or table info) and after disconnectForLeave.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // Disconnects on the player's own leaving (after the leave requests):
    // the disconnection that follows shows nothing.
    void disconnectForLeave();

    // --- Requests (nothing waits for an answer) -----------------------------
    // Command 13 with the seat ("%d"); a seat outside 0 to 4 is not sent.
    static void sendCompare(int seat);
    // Command 15 without fields.
    static void sendLook();
    // Command 17 with the amount ("%0.2f"): the follow stake, the raised
    // stake, or JH_GIVE_UP_AMOUNT. An amount that is not finite is not sent.
    static void sendBet(float amount);

    // Messages 1 and 9: both flags cleared, banker -1, stake, stake limit
    // and pot 0, the five seat records reset.
    void resetRound();

    // --- What the scene reads (take a copy to read several fields) ----------
    const JHRoomInfo& getRoomInfo() const { return _room; }
    // The record of seat 0 to 4; for any other seat an empty record (logged).
    const JHPlayerInfo& getPlayerInfo(int seat) const;
    // The own seat's record (the room's mySeat).
    const JHPlayerInfo& getMyPlayerInfo() const { return getPlayerInfo(_room.getMySeat()); }
    bool isRestoring() const { return _restore; }
    bool isRoundOver() const { return _roundOver; }

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onTableInfoMessage(cocos2d::CCMessage* m);
    void onSeatStatusMessage(cocos2d::CCMessage* m);
    void onAnteMessage(cocos2d::CCMessage* m);
    void onCompareResultMessage(cocos2d::CCMessage* m);
    void onLookedMessage(cocos2d::CCMessage* m);
    void onTurnMessage(cocos2d::CCMessage* m);
    void onActionMessage(cocos2d::CCMessage* m);
    void onRevealMessage(cocos2d::CCMessage* m);
    void onOwnCardsMessage(cocos2d::CCMessage* m);
    void onResultMessage(cocos2d::CCMessage* m);
    void onNoticeMessage(cocos2d::CCMessage* m);
    void onOnlineMessage(cocos2d::CCMessage* m, bool online);
    void showMessage(const std::string& text, bool leave);

    // The seat a field names; -1, logged, when it is not 0 to 4.
    int readSeat(int command, const char* text) const;
    // The banker seat of a field: 0 to 4, or -1 (logged when the server's
    // value is neither).
    int readBankerSeat(int command, const char* text) const;
    // A ','-list of three cards and, with withType, the hand type after them.
    void readCards(int command, const std::string& text, JHPlayerInfo& player, bool withType) const;
    // Adds an amount (negative: takes it) to a seat's gold, held within the
    // range of float.
    static void addGold(JHPlayerInfo& player, float amount);

    IJHUISceneCallback* _callback;
    JHPlayerInfo _players[JH_SEAT_COUNT];
    JHRoomInfo _room;
    bool _restore;
    bool _roundOver;
    bool _leaving;
    // The connection went after a result: the next room reply is a rejoin,
    // maybe at another table, and the player is told.
    bool _droppedAfterResult;
};
