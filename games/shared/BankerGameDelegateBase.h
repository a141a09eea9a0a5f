#pragma once
// The network side the two banker betting games (baccarat and hundred-player
// niuniu) share. Both speak one protocol: the same commands, the same three
// requests, the same connection events, the same room configuration, banker
// record, banker queue and player list. This base reads every command; what
// differs (the per-area values, the history, the result and what a bet
// costs) each game's delegate gives through the hooks below. The game's
// delegate owns its two records and binds them here (bindRecords) from its
// constructor, before any message can arrive.
//
// The server is trusted for the rules, not for memory: areas, chip counts and
// list lengths are checked before they are stored, and a value that does not
// fit is logged and left out.
#include <string>

#include "games/shared/BankerPlayerInfo.h"
#include "games/shared/BankerReplyKeys.h"
#include "games/shared/BankerRoomInfo.h"
#include "games/shared/IBankerUISceneCallback.h"
#include "net/CCMessage.h"
#include "net/INetDelegate.h"
#include "protocol/BankerProtocol.h"

// The text of a text-table key ("" when there is no table or no such key).
std::string bankerText(const char* key);
// The text of the key that keys gives for a reply code: codes 51 to 63 have
// keys of their own, any other code takes the key of 51.
std::string bankerReplyCodeText(const BankerReplyKeys& keys, int code);
// A request without fields (apply for banker, ask for the player list).
void sendBankerRequest(int command);
// BJL_CMD_BET: the round id, the area (toString<int>) and the amount
// (formatMoneyFixed).
void sendBankerBet(const std::string& roundId, int area, float amount);
// A phase's seconds from the server as the table's clock counts them: whole
// seconds within 0 to 999; a time outside (or no number) is held there and
// logged once.
int readBankerSeconds(int command, const char* text);

class BankerGameDelegateBase : public cocos2d::INetDelegate {
public:
    ~BankerGameDelegateBase() override;

    BankerGameDelegateBase(const BankerGameDelegateBase&) = delete;
    BankerGameDelegateBase& operator=(const BankerGameDelegateBase&) = delete;

    // The callback is not owned; it may be null (nothing is called then).
    void setCallback(IBankerUISceneCallback* callback) { _callback = callback; }
    IBankerUISceneCallback* getCallback() const { return _callback; }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // --- Requests ------------------------------------------------------------
    // Command 14: the round id, the area and the amount (toString of the
    // float). An area outside the game's areas is not sent. The records
    // change only when the answer arrives.
    void sendBet(int area, float amount);
    // Command 24 without fields.
    static void sendApplyBanker();
    // Command 93 without fields.
    static void sendPlayerListRequest();

    // --- Record formats both games read alike --------------------------------
    void parseRoomConfig(const std::string& text);
    void parseBankerRecord(const std::string& text);
    void parseMyBets(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void parseChipCounts(const std::string& text);
    void addChipCounts(const std::string& text);

    // --- Hooks every game gives -------------------------------------------------
    // Before the enter-room reply is read.
    virtual void resetRound() = 0;
    // The result record of message 20 and of a full state in the result phase.
    virtual void parseResultRecord(const std::string& text) = 0;

protected:
    // logName: the game's name in log lines; replyKeys: the text-table key of
    // each reply code.
    BankerGameDelegateBase(IBankerUISceneCallback* callback, const char* logName, const BankerReplyKeys& replyKeys);

    // The game's records and their per-area arrays of areaCount entries; the
    // game's constructor binds them, and they outlive this base's use of them.
    void bindRecords(BankerPlayerInfo& player, BankerRoomInfo& room, float* myBets, double* areaTotals,
        int (*chipCounts)[BANKER_CHIP_KINDS], int areaCount);

    // What may still be bet (fields of 5, 12, 16 and 17).
    virtual void parseRoundLimits(const std::string& text) = 0;
    // The history of message 92.
    virtual void parseRoad(const std::string& text) = 0;
    // The history fields of the full state from field 8 on, the road capacity
    // included; returns the index of its area totals field.
    virtual unsigned int parseFullStateHistory(cocos2d::CCMessage* m) = 0;
    // An accepted bet of mine, after myBets.
    virtual void chargeBet(double amount) = 0;
    // Message 20, the callback included.
    virtual void onResultMessage(cocos2d::CCMessage* m) = 0;
    // The game's own fields of the enter-room reply, from the score (field 4)
    // on, after name, id and gold.
    virtual void readEnterRoomExtras(cocos2d::CCMessage* m) = 0;
    // The text of a refused bet; the reply code's text by default.
    virtual std::string betRefusalText(int code) const;

    // The text of the game's key for a reply code.
    std::string codeText(int code) const;
    void showMessage(const std::string& text, bool leaveAfter);

    IBankerUISceneCallback* _callback;

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onGameStateMessage(cocos2d::CCMessage* m);
    void onFreeMessage(cocos2d::CCMessage* m);
    void onBetAnswer(cocos2d::CCMessage* m);
    void onBetStartMessage(cocos2d::CCMessage* m);
    void onBetUpdateMessage(cocos2d::CCMessage* m);
    void onApplyBankerAnswer(cocos2d::CCMessage* m);
    void onBankerListMessage(cocos2d::CCMessage* m);
    void onRoadHistoryMessage(cocos2d::CCMessage* m);
    void onPlayerListMessage(cocos2d::CCMessage* m, bool append);

    const char* _logName;
    const BankerReplyKeys* _replyKeys;
    BankerPlayerInfo* _playerRecord;
    BankerRoomInfo* _roomRecord;
    float* _myBets;
    double* _areaTotals;
    int (*_chipCounts)[BANKER_CHIP_KINDS];
    int _areaCount;
};
