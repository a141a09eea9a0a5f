#pragma once
// Hundred-player niuniu's network side, built like baccarat's: the same
// commands and requests over four areas, with a stake in place of lowering
// the gold, one can-bet amount in place of per-area limits, a history of
// digits in place of the road and five niuniu hands in the result. The
// socket server hands it every frame and connection event; it turns each
// command into changes of its two records and then calls the scene through
// INN2UISceneCallback. The enter-room request is the shared onConnected.
//
// The server is trusted for the rules, not for memory: areas, card codes,
// niu types, chip counts and list lengths are checked before they are
// stored, and a value that does not fit is logged and left out.
#include <string>

#include "games/nn2/INN2UISceneCallback.h"
#include "games/nn2/NN2PlayerInfo.h"
#include "games/nn2/NN2Protocol.h"
#include "games/nn2/NN2RoomInfo.h"
#include "net/INetDelegate.h"

class NN2GameDelegate : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit NN2GameDelegate(INN2UISceneCallback* callback = nullptr);
    ~NN2GameDelegate() override;

    NN2GameDelegate(const NN2GameDelegate&) = delete;
    NN2GameDelegate& operator=(const NN2GameDelegate&) = delete;

    void setCallback(INN2UISceneCallback* callback) { _callback = callback; }
    INN2UISceneCallback* getCallback() const { return _callback; }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // --- Requests ------------------------------------------------------------
    // Command 14: the round id, the area and the amount (toString of the
    // float). An area outside 0 to 3 is not sent. The records change only
    // when the answer arrives.
    void sendBet(int area, float amount);
    // Command 24 without fields (the same request as baccarat's).
    static void sendApplyBanker();
    // Command 93 without fields (the same request as baccarat's).
    static void sendPlayerListRequest();

    // The text of the key that NN2ReplyCodeKeys gives for the code.
    static std::string replyCodeText(int code);

    // A new round: my bets and bet total to 0, my stake half my gold, and
    // the room's round values (clearRound) to zero. The scene's table reset
    // calls it too.
    void resetRound();

    // --- Record formats, from the text of one message field -----------------
    void parseRoomConfig(const std::string& text);
    void parseBankerRecord(const std::string& text);
    void parseCanBet(const std::string& text);
    void parseMyBets(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void parseChipCounts(const std::string& text);
    void addChipCounts(const std::string& text);
    // Replaces the history with a newest-first string of digits, oldest first.
    void parseHistory(const std::string& text);
    void parseResultRecord(const std::string& text);

    // --- What the scene reads (take a copy to read several fields) ----------
    const NN2PlayerInfo& getPlayerInfo() const { return _player; }
    const NN2RoomInfo& getRoomInfo() const { return _room; }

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

    INN2UISceneCallback* _callback;
    NN2PlayerInfo _player;
    NN2RoomInfo _room;
};
