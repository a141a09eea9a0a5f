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
// parseChipCounts, addChipCounts, setCallback/getCallback and
// getPlayerInfo/getRoomInfo) is in games/shared/BankerGameDelegateBase.h; this class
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

class NN2GameDelegate : public BankerGameDelegateBase<NN2GameDelegate, IBankerUISceneCallback, NN2PlayerInfo,
                            NN2RoomInfo, NN2_AREA_COUNT> {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit NN2GameDelegate(IBankerUISceneCallback* callback = nullptr);
    ~NN2GameDelegate() override;

    // The text of the key that NN2ReplyCodeKeys gives for the code.
    static std::string replyCodeText(int code);

    // A new round: my bets and bet total to 0, my stake half my gold, and
    // the room's round values (clearRound) to zero. The scene's table reset
    // calls it too.
    void resetRound();

    // --- Record formats, from the text of one message field -----------------
    void parseCanBet(const std::string& text);
    // Replaces the history with a newest-first string of digits, oldest first.
    void parseHistory(const std::string& text);
    void parseResultRecord(const std::string& text);

private:
    using Base
        = BankerGameDelegateBase<NN2GameDelegate, IBankerUISceneCallback, NN2PlayerInfo, NN2RoomInfo, NN2_AREA_COUNT>;
    friend Base;

    static constexpr const char* kLogName = "niuniu2";

    // The hooks of the shared message handling.
    void readEnterRoomExtras(cocos2d::CCMessage* m);
    void parseRoundLimits(const std::string& text) { parseCanBet(text); }
    void parseRoad(const std::string& text) { parseHistory(text); }
    unsigned int parseFullStateHistory(cocos2d::CCMessage* m);
    std::string betRefusalText(int code) const;
    void chargeBet(double amount);
    void onResultMessage(cocos2d::CCMessage* m);
};
