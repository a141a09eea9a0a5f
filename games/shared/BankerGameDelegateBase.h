#pragma once
// The network side the two banker betting games (baccarat and hundred-player
// niuniu) share. Both speak one protocol: the same commands, the same three
// requests, the same connection events, the same room configuration, banker
// record, banker queue and player list. What differs (the per-area values,
// the history, the result and what a bet costs) each game's delegate
// provides, so this is a template over that delegate rather than a class
// with virtual hooks: the delegate's only virtual operations stay those of
// cocos2d::INetDelegate.
//
// Derived must give, reachable from here (public, or private with this base
// a friend):
//   static constexpr const char* kLogName;   the game's name in log lines
//   static std::string replyCodeText(int code);
//   void resetRound();                        before the enter-room reply is read
//   void parseResultRecord(const std::string&);
//   void parseRoundLimits(const std::string&); what may still be bet (5, 12, 16, 17)
//   void parseRoad(const std::string&);       the history of message 92
//   // The history fields of the full state from field 8 on, the road
//   // capacity included; returns the index of its area totals field.
//   unsigned int parseFullStateHistory(cocos2d::CCMessage*);
//   void chargeBet(double amount);            an accepted bet of mine, after myBets
//   void onResultMessage(cocos2d::CCMessage*); message 20, callback included
// and may replace readEnterRoomExtras (after the score of the enter-room
// reply) and betRefusalText (the text of a refused bet).
//
// The server is trusted for the rules, not for memory: areas, chip counts and
// list lengths are checked before they are stored, and a value that does not
// fit is logged and left out.
#include <string>

#include "base/Log.h"
#include "common/FieldText.h"
#include "games/shared/BankerGameProtocol.h"
#include "games/shared/BankerRecordText.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"
#include "net/INetDelegate.h"

// The text of a text-table key ("" when there is no table or no such key).
std::string bankerText(const char* key);
// The text of the key that keys gives for a reply code: codes 51 to 63 have
// keys of their own, any other code takes the key of 51.
std::string bankerReplyCodeText(const char* const (&keys)[BANKER_REPLY_CODE_COUNT], int code);
// A request without fields (apply for banker, ask for the player list).
void sendBankerRequest(int command);
// BJL_CMD_BET: the round id, the area (toString<int>) and the amount
// (formatMoneyFixed).
void sendBankerBet(const std::string& roundId, int area, float amount);
// A phase's seconds from the server as the table's clock counts them: whole
// seconds within 0 to 999; a time outside (or no number) is held there and
// logged once.
int readBankerSeconds(int command, const char* text);

template <class Derived, class Callback, class Player, class Room, int AreaCount>
class BankerGameDelegateBase : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit BankerGameDelegateBase(Callback* callback) : _callback(callback) {}

    BankerGameDelegateBase(const BankerGameDelegateBase&) = delete;
    BankerGameDelegateBase& operator=(const BankerGameDelegateBase&) = delete;

    void setCallback(Callback* callback) { _callback = callback; }
    Callback* getCallback() const { return _callback; }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game.
    void onConnectTimeout() override { showMessage(bankerText("Connect_Timeout"), true); }
    void onDisconnected() override { showMessage(bankerText("Disconnect"), true); }
    void onConnectError(int /*error*/) override { showMessage(bankerText("Connect_Error"), true); }

    // --- Requests ------------------------------------------------------------
    // Command 14: the round id, the area and the amount (toString of the
    // float). An area outside the game's areas is not sent. The records
    // change only when the answer arrives.
    void sendBet(int area, float amount)
    {
        if (area < 0 || area >= AreaCount) {
            cocos2d::log("%s: a bet on area %d is not sent", Derived::kLogName, area);
            return;
        }
        sendBankerBet(_room.getRoundId(), area, amount);
    }
    // Command 24 without fields.
    static void sendApplyBanker() { sendBankerRequest(BJL_CMD_APPLY_BANKER); }
    // Command 93 without fields.
    static void sendPlayerListRequest() { sendBankerRequest(BJL_CMD_PLAYER_LIST); }

    // --- Record formats both games read alike --------------------------------
    void parseRoomConfig(const std::string& text) { readBankerRoomConfig(text, _room); }
    void parseBankerRecord(const std::string& text)
    {
        readBankerRecord(text, bankerText(BANKER_SYSTEM_TEXT_KEY), _room);
    }
    void parseMyBets(const std::string& text) { readAreaFloats(text, _player.myBets, AreaCount); }
    void parseAreaTotals(const std::string& text) { readAreaReals(text, _room.areaTotals, AreaCount); }
    void parseChipCounts(const std::string& text) { readChipCounts(text, _room.chipCounts, AreaCount, false); }
    void addChipCounts(const std::string& text) { readChipCounts(text, _room.chipCounts, AreaCount, true); }

    // --- What the scene reads (take a copy to read several fields) ----------
    const Player& getPlayerInfo() const { return _player; }
    const Room& getRoomInfo() const { return _room; }

protected:
    void showMessage(const std::string& text, bool leaveAfter)
    {
        if (_callback) {
            _callback->showMessage(text, leaveAfter);
        }
    }

    // Defaults of the hooks a game may replace.
    void readEnterRoomExtras(cocos2d::CCMessage* /*m*/) {}
    std::string betRefusalText(int code) const { return Derived::replyCodeText(code); }

    Callback* _callback;
    Player _player;
    Room _room;

private:
    Derived& self() { return static_cast<Derived&>(*this); }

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
};

// --- Received messages ------------------------------------------------------------

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onMessage(cocos2d::CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    case BJL_CMD_GAME_STATE: onGameStateMessage(m); break;
    case BJL_CMD_FREE: onFreeMessage(m); break;
    case BJL_CMD_BET: onBetAnswer(m); break;
    case BJL_CMD_BET_START: onBetStartMessage(m); break;
    case BJL_CMD_BET_UPDATE:
        onBetUpdateMessage(m);
        if (_callback) {
            _callback->onBetUpdate();
        }
        break;
    case BJL_CMD_BETTING_2:
        _room.setGameState(BJL_STATE_BETTING_2);
        onBetUpdateMessage(m);
        if (_callback) {
            _callback->onBetting2();
        }
        break;
    case BJL_CMD_RESULT: self().onResultMessage(m); break;
    case BJL_CMD_APPLY_BANKER: onApplyBankerAnswer(m); break;
    case BJL_CMD_BANKER_LIST: onBankerListMessage(m); break;
    case BJL_CMD_ROAD_HISTORY: onRoadHistoryMessage(m); break;
    case BJL_CMD_PLAYER_LIST: onPlayerListMessage(m, false); break;
    case BJL_CMD_PLAYER_LIST_ADD: onPlayerListMessage(m, true); break;
    case BJL_CMD_MESSAGE: showMessage(m->getField(0), false); break;
    case BJL_CMD_MESSAGE_LEAVE: showMessage(m->getField(0), true); break;
    default:
        // The notice (91), the heartbeat (250) and every other id: nothing.
        break;
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onEnterRoomReply(cocos2d::CCMessage* m)
{
    self().resetRound();
    _player.setName(m->getField(0));
    _player.setUserId(m->getField(1));
    _player.setGold(readFieldReal(m->getField(3)));
    _player.setScore(readFieldReal(m->getField(4)));
    self().readEnterRoomExtras(m);
    if (_callback) {
        _callback->onPlayerInfo();
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onGameStateMessage(cocos2d::CCMessage* m)
{
    sendHeartbeat();
    _room.setReconnect(readFieldInt(m->getField(0)) != 0);
    _room.setGameState(readFieldInt(m->getField(1)));
    _room.setTime(readBankerSeconds(m->command, m->getField(2)));
    _room.setRoundId(m->getField(3));
    parseRoomConfig(m->getField(4));
    parseBankerRecord(m->getField(5));
    _room.setBankerChanged(false);
    self().parseRoundLimits(m->getField(6));
    parseMyBets(m->getField(7));
    const unsigned int areaTotals = self().parseFullStateHistory(m);
    if (stateCarriesChips(_room.getGameState())) {
        parseAreaTotals(m->getField(areaTotals));
        parseChipCounts(m->getField(areaTotals + 1));
        if (_room.getGameState() == BJL_STATE_RESULT) {
            self().parseResultRecord(m->getField(areaTotals + 2));
        }
    }
    if (_callback) {
        _callback->onGameState();
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onFreeMessage(cocos2d::CCMessage* m)
{
    _room.setGameState(BJL_STATE_FREE);
    _room.setTime(readBankerSeconds(m->command, m->getField(0)));
    _room.setRoundId(m->getField(1));
    parseRoomConfig(m->getField(2));
    // bankerChanged keeps what the parser set, so the scene can announce a new banker.
    parseBankerRecord(m->getField(3));
    self().parseRoundLimits(m->getField(4));
    if (_callback) {
        _callback->onFree();
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onBetAnswer(cocos2d::CCMessage* m)
{
    int result = readFieldInt(m->getField(0));
    if (result != 1) {
        showMessage(self().betRefusalText(result), false);
        return;
    }
    int area = readFieldInt(m->getField(1));
    if (area < 0 || area >= A) {
        cocos2d::log("%s: an accepted bet on area %d is out of range; ignored", D::kLogName, area);
        return;
    }
    // Amounts are reals like every amount of the game: a chip of 2.5 is 2.5.
    double amount = readFieldReal(m->getField(2));
    float chip = narrowToFloat(amount);
    _player.myBets[area] = narrowToFloat(static_cast<double>(_player.myBets[area]) + amount);
    self().chargeBet(amount);
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
        if (_room.chipValues[k] == chip) {
            if (_callback) {
                _callback->onBetPlaced(area, k);
            }
            return;
        }
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onBetStartMessage(cocos2d::CCMessage* m)
{
    _room.setGameState(BJL_STATE_BETTING);
    _room.setTime(readBankerSeconds(m->command, m->getField(0)));
    if (_callback) {
        _callback->onBetStart();
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onBetUpdateMessage(cocos2d::CCMessage* m)
{
    // Field 1 is not read; the chips laid since the last update add to the counts.
    self().parseRoundLimits(m->getField(0));
    addChipCounts(m->getField(2));
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onApplyBankerAnswer(cocos2d::CCMessage* m)
{
    int result = readFieldInt(m->getField(0));
    if (result != 1) {
        showMessage(D::replyCodeText(result), false);
        return;
    }
    if (_room.applicantIds.size() < static_cast<size_t>(BANKER_MAX_LIST_ENTRIES)) {
        _room.addApplicantId(_player.getUserId());
        _room.applicantGold.push_back(_player.getGold());
    } else {
        cocos2d::log("%s: the banker queue is full; my application is not added to it", D::kLogName);
    }
    if (_callback) {
        _callback->onApplyBanker();
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onBankerListMessage(cocos2d::CCMessage* m)
{
    int flag = readFieldInt(m->getField(0));
    readBankerQueue(flag, m->getField(1), _room);
    if (_callback) {
        _callback->onBankerList(flag);
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onRoadHistoryMessage(cocos2d::CCMessage* m)
{
    // The road capacity is not changed.
    self().parseRoad(m->getField(0));
    if (_callback) {
        _callback->onRoadHistory();
    }
}

template <class D, class C, class P, class R, int A>
void BankerGameDelegateBase<D, C, P, R, A>::onPlayerListMessage(cocos2d::CCMessage* m, bool append)
{
    if (readFieldInt(m->getField(0)) != 1) {
        // A refused request carries its code in field 1; a refused addition
        // is dropped without a word.
        if (!append) {
            showMessage(D::replyCodeText(readFieldInt(m->getField(1))), false);
        }
        return;
    }
    if (!append) {
        _room.clearPlayerList();
    }
    readPlayerListEntries(m->getField(1), _room);
    if (_callback) {
        if (append) {
            _callback->onPlayerListAdd();
        } else {
            _callback->onPlayerList();
        }
    }
}
