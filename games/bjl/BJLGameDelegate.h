#pragma once
// Baccarat's network side. The socket server hands it every frame and
// connection event; it turns each baccarat command into changes of its two
// records and then calls the scene through IBJLUISceneCallback. It also sends
// the game's three requests (bet, apply for banker, player list) and turns
// reply codes into texts. The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: areas, card codes,
// chip counts and list lengths are checked before they are stored, and a
// value that does not fit is logged and left out.
#include <string>

#include "games/bjl/BJLPlayerInfo.h"
#include "games/bjl/BJLProtocol.h"
#include "games/bjl/BJLRoomInfo.h"
#include "games/bjl/IBJLUISceneCallback.h"
#include "net/INetDelegate.h"

class BJLGameDelegate : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit BJLGameDelegate(IBJLUISceneCallback* callback = nullptr);
    ~BJLGameDelegate() override;

    BJLGameDelegate(const BJLGameDelegate&) = delete;
    BJLGameDelegate& operator=(const BJLGameDelegate&) = delete;

    void setCallback(IBJLUISceneCallback* callback) { _callback = callback; }
    IBJLUISceneCallback* getCallback() const { return _callback; }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // --- Requests ------------------------------------------------------------
    // Command 14: the round id, the area and the amount (toString of the
    // float). An area outside 0 to 6 is not sent. The records change only
    // when the answer arrives.
    void sendBet(int area, float amount);
    // Command 24 without fields.
    static void sendApplyBanker();
    // Command 93 without fields.
    static void sendPlayerListRequest();

    // The text of the key that BJLReplyCodeKeys gives for the code.
    static std::string replyCodeText(int code);

    // My bets, the room's area totals and chip counts to zero.
    void resetRound();
    // The same; the scene calls it when it resets the table for a new round.
    void clearBets();

    // --- Record formats, from the text of one message field -----------------
    void parseRoomConfig(const std::string& text);
    void parseBankerRecord(const std::string& text);
    void parseRemainingLimits(const std::string& text);
    void parseMyBets(const std::string& text);
    // Appends the rounds of a newest-first string of two-digit pairs; a pair
    // that is not two digits is left out.
    void parsePointHistory(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void parseChipCounts(const std::string& text);
    void addChipCounts(const std::string& text);
    void parseResultRecord(const std::string& text);
    // Replaces the road with a newest-first string of entries, oldest first.
    void parseRoadHistory(const std::string& text);

    // --- What the scene reads (take a copy to read several fields) ----------
    const BJLPlayerInfo& getPlayerInfo() const { return _player; }
    const BJLRoomInfo& getRoomInfo() const { return _room; }

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onGameStateMessage(cocos2d::CCMessage* m);
    void onFreeMessage(cocos2d::CCMessage* m);
    void onBetAnswer(cocos2d::CCMessage* m);
    void onBetStartMessage(cocos2d::CCMessage* m);
    void onBetUpdateMessage(cocos2d::CCMessage* m);
    void onResultMessage(cocos2d::CCMessage* m);
    void onApplyBankerAnswer(cocos2d::CCMessage* m);
    void onBankerListMessage(cocos2d::CCMessage* m);
    void onRoadHistoryMessage(cocos2d::CCMessage* m);
    void onPlayerListMessage(cocos2d::CCMessage* m, bool append);
    void showMessage(const std::string& text, bool leaveAfter);
    // Appends one result entry to the road, dropping the oldest when the road
    // is full.
    void appendRoadEntry(const std::string& entry);

    IBJLUISceneCallback* _callback;
    BJLPlayerInfo _player;
    BJLRoomInfo _room;
};
