#pragma once
// Baccarat's network side. The socket server hands it every frame and
// connection event; it turns each baccarat command into changes of its two
// records and then calls the scene through IBJLUISceneCallback. It also sends
// the game's three requests (bet, apply for banker, player list) and turns
// reply codes into texts. The enter-room request is the shared onConnected.
//
// What baccarat shares with hundred-player niuniu (the connection events,
// the message handling, sendBet, sendApplyBanker, sendPlayerListRequest,
// parseRoomConfig, parseBankerRecord, parseMyBets, parseAreaTotals,
// parseChipCounts, addChipCounts and setCallback/getCallback) is in
// games/shared/BankerGameDelegateBase; this class owns the two records and
// adds the seven areas' limits, the point history, the road and the hands.
//
// The server is trusted for the rules, not for memory: areas, card codes,
// chip counts and list lengths are checked before they are stored, and a
// value that does not fit is logged and left out.
#include <string>

#include "games/bjl/BJLPlayerInfo.h"
#include "games/bjl/BJLProtocol.h"
#include "games/bjl/BJLRoomInfo.h"
#include "games/bjl/IBJLUISceneCallback.h"
#include "games/shared/BankerGameDelegateBase.h"

class BJLGameDelegate : public BankerGameDelegateBase {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit BJLGameDelegate(IBankerUISceneCallback* callback = nullptr);
    ~BJLGameDelegate() override;

    // The text of the key that BJLReplyCodeKeys gives for the code.
    static std::string replyCodeText(int code);

    // My bets, the room's area totals and chip counts to zero.
    void resetRound() override;
    // The same; the scene calls it when it resets the table for a new round.
    void clearBets();

    // --- Record formats, from the text of one message field -----------------
    void parseRemainingLimits(const std::string& text);
    // Appends the rounds of a newest-first string of two-digit pairs; a pair
    // that is not two digits is left out.
    void parsePointHistory(const std::string& text);
    void parseResultRecord(const std::string& text) override;
    // Replaces the road with a newest-first string of entries, oldest first.
    void parseRoadHistory(const std::string& text);

    // --- What the scene reads (take a copy to read several fields) ----------
    const BJLPlayerInfo& getPlayerInfo() const { return _player; }
    const BJLRoomInfo& getRoomInfo() const { return _room; }

private:
    // The hooks of the shared message handling.
    void readEnterRoomExtras(cocos2d::CCMessage* m) override;
    void parseRoundLimits(const std::string& text) override { parseRemainingLimits(text); }
    void parseRoad(const std::string& text) override { parseRoadHistory(text); }
    unsigned int parseFullStateHistory(cocos2d::CCMessage* m) override;
    void chargeBet(double amount) override;
    void onResultMessage(cocos2d::CCMessage* m) override;

    // Appends one result entry to the road, dropping the oldest when the road
    // is full.
    void appendRoadEntry(const std::string& entry);

    BJLPlayerInfo _player;
    BJLRoomInfo _room;
};
