#pragma once
// Hundred-player niuniu's network side, built like baccarat's: the same
// commands and requests over four areas, with a stake in place of lowering
// the gold, one can-bet amount in place of per-area limits, a history of
// digits in place of the road and five niuniu hands in the result. The
// socket server hands it every frame and connection event; it turns each
// command into changes of its two records and then calls the scene through
// INN2UISceneCallback. The enter-room request is the shared onConnected.
//
// What it shares with baccarat (the connection events, the message
// handling, sendBet, sendApplyBanker, sendPlayerListRequest,
// parseRoomConfig, parseBankerRecord, parseMyBets, parseAreaTotals,
// parseChipCounts, addChipCounts and setCallback/getCallback) is in
// games/shared/BankerGameDelegateBase; this class owns the two records and
// adds the stake, the can-bet amount, the history and the five hands.
//
// The server is trusted for the rules, not for memory: areas, card codes,
// niu types, chip counts and list lengths are checked before they are
// stored, and a value that does not fit is logged and left out.
#include <string>

#include "games/nn2/INN2UISceneCallback.h"
#include "games/nn2/NN2PlayerInfo.h"
#include "games/nn2/NN2Protocol.h"
#include "games/nn2/NN2RoomInfo.h"
#include "games/shared/BankerGameDelegateBase.h"

class NN2GameDelegate : public BankerGameDelegateBase {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit NN2GameDelegate(IBankerUISceneCallback* callback = nullptr);
    ~NN2GameDelegate() override;

    // The text of the key that NN2ReplyCodeKeys gives for the code.
    static std::string replyCodeText(int code);

    // A new round: my bets and bet total to 0, my stake half my gold, and
    // the room's round values (clearRound) to zero. The scene's table reset
    // calls it too.
    void resetRound() override;

    // --- Record formats, from the text of one message field -----------------
    void parseCanBet(const std::string& text);
    // Replaces the history with a newest-first string of digits, oldest first.
    void parseHistory(const std::string& text);
    void parseResultRecord(const std::string& text) override;

    // --- What the scene reads (take a copy to read several fields) ----------
    const NN2PlayerInfo& getPlayerInfo() const { return _player; }
    const NN2RoomInfo& getRoomInfo() const { return _room; }

private:
    // The hooks of the shared message handling.
    void readEnterRoomExtras(cocos2d::CCMessage* m) override;
    void parseRoundLimits(const std::string& text) override { parseCanBet(text); }
    void parseRoad(const std::string& text) override { parseHistory(text); }
    unsigned int parseFullStateHistory(cocos2d::CCMessage* m) override;
    std::string betRefusalText(int code) const override;
    void chargeBet(double amount) override;
    void onResultMessage(cocos2d::CCMessage* m) override;

    NN2PlayerInfo _player;
    NN2RoomInfo _room;
};
