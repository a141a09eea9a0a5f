/*
 * Turns server messages into changes of the bound player and room records, then tells the scene
 * through the callback. onMessage picks a handler by command; a handler parses the fields, calls
 * the game's hooks for the parts that differ, and calls the scene last, so the scene finds the
 * records already updated. Requests go the other way and leave the records alone. bindRecords must
 * come before any message, since handlers use the bound pointers without a check; the callback, by
 * contrast, is tested before each use.
 */
#include "games/shared/BankerGameDelegateBase.h"

#include <cmath>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/shared/BankerRecordText.h"
#include "net/GameConnection.h"

using namespace BankerField;

std::string bankerText(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

std::string bankerReplyCodeText(const BankerReplyKeys& keys, int code)
{
    // Any code outside the range keeps index 0, the first key. With the range starting at 51, code
    // 53 gives index 2 and code 70 gives 0.
    int index = 0;
    if (code >= BANKER_REPLY_CODE_FIRST && code < BANKER_REPLY_CODE_FIRST + BANKER_REPLY_CODE_COUNT) {
        index = code - BANKER_REPLY_CODE_FIRST;
    }
    return bankerText(keys[static_cast<size_t>(index)]);
}

void sendBankerRequest(int command) { sendRequest(command); }

void sendBankerBet(const std::string& roundId, int area, float amount)
{
    Fields f(BetRequest::FIELD_COUNT);
    f[BetRequest::ROUND_ID] = roundId;
    f[BetRequest::AREA] = toString<int>(area);
    f[BetRequest::AMOUNT] = formatMoneyFixed(amount);
    sendRequest(BJL_CMD_BET, f);
}

int readBankerSeconds(int command, const char* text)
{
    const float kMaxSeconds = 999.0f;
    // The fraction is dropped, not rounded: 12.9 seconds become 12.
    return static_cast<int>(std::trunc(readHeldSeconds("banker table", command, text, kMaxSeconds)));
}

// replyKeys is kept by address, so the table must outlive the delegate. The records stay null and
// the area count 0 until bindRecords.
BankerGameDelegateBase::BankerGameDelegateBase(
    IBankerUISceneCallback* callback, const char* logName, const BankerReplyKeys& replyKeys)
    : _callback(callback)
    , _logName(logName)
    , _replyKeys(&replyKeys)
    , _playerRecord(nullptr)
    , _roomRecord(nullptr)
    , _myBets(nullptr)
    , _areaTotals(nullptr)
    , _chipCounts(nullptr)
    , _areaCount(0)
{
}

BankerGameDelegateBase::~BankerGameDelegateBase() = default;

void BankerGameDelegateBase::bindRecords(BankerPlayerInfo& player, BankerRoomInfo& room, float* myBets,
    double* areaTotals, int (*chipCounts)[BANKER_CHIP_KINDS], int areaCount)
{
    _playerRecord = &player;
    _roomRecord = &room;
    _myBets = myBets;
    _areaTotals = areaTotals;
    _chipCounts = chipCounts;
    _areaCount = areaCount;
}

void BankerGameDelegateBase::onConnectTimeout() { showMessage(bankerText("Connect_Timeout"), true); }

void BankerGameDelegateBase::onDisconnected() { showMessage(bankerText("Disconnect"), true); }

void BankerGameDelegateBase::onConnectError(int /*error*/) { showMessage(bankerText("Connect_Error"), true); }

// --- Requests -----------------------------------------------------------------------

void BankerGameDelegateBase::sendBet(int area, float amount)
{
    // The count is 0 until bindRecords, so an unbound delegate stops here, before _roomRecord is
    // used.
    if (area < 0 || area >= _areaCount) {
        cocos2d::log("%s: a bet on area %d is not sent", _logName, area);
        return;
    }
    // Carries the round id last received, in a full state or a free message.
    sendBankerBet(_roomRecord->getRoundId(), area, amount);
}

void BankerGameDelegateBase::sendApplyBanker() { sendBankerRequest(BJL_CMD_APPLY_BANKER); }

void BankerGameDelegateBase::sendPlayerListRequest() { sendBankerRequest(BJL_CMD_PLAYER_LIST); }

// --- Record formats -----------------------------------------------------------------

void BankerGameDelegateBase::parseRoomConfig(const std::string& text) { readBankerRoomConfig(text, *_roomRecord); }

void BankerGameDelegateBase::parseBankerRecord(const std::string& text)
{
    readBankerRecord(text, bankerText(BANKER_SYSTEM_TEXT_KEY), *_roomRecord);
}

void BankerGameDelegateBase::parseMyBets(const std::string& text) { readAreaFloats(text, _myBets, _areaCount); }

void BankerGameDelegateBase::parseAreaTotals(const std::string& text) { readAreaReals(text, _areaTotals, _areaCount); }

void BankerGameDelegateBase::parseChipCounts(const std::string& text)
{
    // The last argument is the only difference from addChipCounts: this one reads full counts,
    // that one the chips laid since the last update.
    readChipCounts(text, _chipCounts, _areaCount, false);
}

void BankerGameDelegateBase::addChipCounts(const std::string& text)
{
    readChipCounts(text, _chipCounts, _areaCount, true);
}

// --- Hooks' defaults and helpers ------------------------------------------------------

std::string BankerGameDelegateBase::betRefusalText(int code) const { return codeText(code); }

std::string BankerGameDelegateBase::codeText(int code) const { return bankerReplyCodeText(*_replyKeys, code); }

void BankerGameDelegateBase::showMessage(const std::string& text, bool leaveAfter)
{
    // Without a callback the text is dropped.
    if (_callback) {
        _callback->showMessage(text, leaveAfter);
    }
}

// --- Received messages ------------------------------------------------------------

void BankerGameDelegateBase::onMessage(cocos2d::CCMessage* m)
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
    // onBetUpdateMessage does not call the scene itself, because the two commands that use it
    // report to different callbacks.
    case BJL_CMD_BET_UPDATE:
        onBetUpdateMessage(m);
        if (_callback) {
            _callback->onBetUpdate();
        }
        break;
    case BJL_CMD_BETTING_2:
        // The state changes before the callback, so the scene sees the second betting phase; no
        // new time is read from this message.
        _roomRecord->setGameState(BJL_STATE_BETTING_2);
        onBetUpdateMessage(m);
        if (_callback) {
            _callback->onBetting2();
        }
        break;
    case BJL_CMD_RESULT: onResultMessage(m); break;
    case BJL_CMD_APPLY_BANKER: onApplyBankerAnswer(m); break;
    case BJL_CMD_BANKER_LIST: onBankerListMessage(m); break;
    case BJL_CMD_ROAD_HISTORY: onRoadHistoryMessage(m); break;
    case BJL_CMD_PLAYER_LIST: onPlayerListMessage(m, false); break;
    case BJL_CMD_PLAYER_LIST_ADD: onPlayerListMessage(m, true); break;
    case CMD_MESSAGE: showMessage(m->getField(0), false); break;
    case CMD_MESSAGE_LEAVE: showMessage(m->getField(0), true); break;
    default:
        // The notice (91), the heartbeat (250) and every other id: nothing.
        break;
    }
}

void BankerGameDelegateBase::onEnterRoomReply(cocos2d::CCMessage* m)
{
    // The reset comes first so that it cannot wipe the values read below.
    resetRound();
    _playerRecord->setName(m->getField(EnterAnswer::NAME));
    _playerRecord->setUserId(m->getField(EnterAnswer::USER_ID));
    _playerRecord->setGold(readFieldReal(m->getField(EnterAnswer::GOLD)));
    readEnterRoomExtras(m);
    if (_callback) {
        _callback->onPlayerInfo();
    }
}

void BankerGameDelegateBase::onGameStateMessage(cocos2d::CCMessage* m)
{
    sendHeartbeat();
    _roomRecord->setReconnect(readFieldInt(m->getField(GameState::RECONNECT)) != 0);
    // Stored before the later fields, because the test further down uses it to tell which of them
    // the message carries.
    _roomRecord->setGameState(readFieldInt(m->getField(GameState::STATE)));
    _roomRecord->setTime(readBankerSeconds(m->command, m->getField(GameState::SECONDS)));
    _roomRecord->setRoundId(m->getField(GameState::ROUND_ID));
    parseRoomConfig(m->getField(GameState::CONFIG));
    parseBankerRecord(m->getField(GameState::BANKER));
    // A full state describes the table as it stands, so a banker read from it is not marked as
    // new.
    _roomRecord->setBankerChanged(false);
    parseRoundLimits(m->getField(GameState::LIMITS));
    parseMyBets(m->getField(GameState::MY_BETS));
    // The history's length depends on the game, so the fields behind it are counted from the
    // returned index: with a return of 10, the area totals are in field 10 +
    // GameStateTail::AREA_TOTALS.
    const unsigned int tail = parseFullStateHistory(m);
    if (stateCarriesChips(_roomRecord->getGameState())) {
        parseAreaTotals(m->getField(tail + GameStateTail::AREA_TOTALS));
        parseChipCounts(m->getField(tail + GameStateTail::CHIP_COUNTS));
        // The result is read only in a state that also carries chips, and after the totals and
        // counts are in place for the hook.
        if (_roomRecord->getGameState() == BJL_STATE_RESULT) {
            parseResultRecord(m->getField(tail + GameStateTail::RESULT));
        }
    }
    if (_callback) {
        _callback->onGameState();
    }
}

void BankerGameDelegateBase::onFreeMessage(cocos2d::CCMessage* m)
{
    _roomRecord->setGameState(BJL_STATE_FREE);
    _roomRecord->setTime(readBankerSeconds(m->command, m->getField(Free::SECONDS)));
    _roomRecord->setRoundId(m->getField(Free::ROUND_ID));
    parseRoomConfig(m->getField(Free::CONFIG));
    // bankerChanged keeps what the parser set, so the scene can announce a new banker.
    parseBankerRecord(m->getField(Free::BANKER));
    parseRoundLimits(m->getField(Free::LIMITS));
    if (_callback) {
        _callback->onFree();
    }
}

void BankerGameDelegateBase::onBetAnswer(cocos2d::CCMessage* m)
{
    int result = readFieldInt(m->getField(BetAnswer::REPLY));
    if (result != BANKER_REPLY_OK) {
        // Uses the hook rather than codeText, so a game can word its bet refusals itself.
        showMessage(betRefusalText(result), false);
        return;
    }
    int area = readFieldInt(m->getField(BetAnswer::AREA));
    // area indexes _myBets, so a bad one is dropped before the bet is added or charged.
    if (area < 0 || area >= _areaCount) {
        cocos2d::log("%s: an accepted bet on area %d is out of range; ignored", _logName, area);
        return;
    }
    // Amounts are reals like every amount of the game: a chip of 2.5 is 2.5.
    double amount = readFieldReal(m->getField(BetAnswer::AMOUNT));
    // Narrowed before the exact comparison below: a double 0.1 does not equal a float 0.1.
    float chip = narrowToFloat(amount);
    _myBets[area] = narrowToFloat(static_cast<double>(_myBets[area]) + amount);
    // Has to stand before the loop, which returns at the first matching chip. With chip values 1,
    // 5 and 10, an amount of 5 reports kind 1; an amount of 7 matches none, so the bet is counted
    // and charged but onBetPlaced is not called.
    chargeBet(amount);
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
        if (_roomRecord->chipValues[k] == chip) {
            if (_callback) {
                _callback->onBetPlaced(area, k);
            }
            return;
        }
    }
}

void BankerGameDelegateBase::onBetStartMessage(cocos2d::CCMessage* m)
{
    _roomRecord->setGameState(BJL_STATE_BETTING);
    _roomRecord->setTime(readBankerSeconds(m->command, m->getField(BetStart::SECONDS)));
    if (_callback) {
        _callback->onBetStart();
    }
}

void BankerGameDelegateBase::onBetUpdateMessage(cocos2d::CCMessage* m)
{
    // The area totals are not read; the chips laid since the last update add
    // to the counts.
    parseRoundLimits(m->getField(BetUpdate::LIMITS));
    addChipCounts(m->getField(BetUpdate::CHIPS));
}

void BankerGameDelegateBase::onApplyBankerAnswer(cocos2d::CCMessage* m)
{
    int result = readFieldInt(m->getField(ApplyAnswer::REPLY));
    if (result != BANKER_REPLY_OK) {
        showMessage(codeText(result), false);
        return;
    }
    // Ids and gold grow together, so one index refers to the same applicant in both. A full queue
    // skips the entry only; the scene is still told that the application was accepted.
    if (_roomRecord->applicantIds.size() < static_cast<size_t>(BANKER_MAX_LIST_ENTRIES)) {
        _roomRecord->addApplicantId(_playerRecord->getUserId());
        _roomRecord->applicantGold.push_back(_playerRecord->getGold());
    } else {
        cocos2d::log("%s: the banker queue is full; my application is not added to it", _logName);
    }
    if (_callback) {
        _callback->onApplyBanker();
    }
}

void BankerGameDelegateBase::onBankerListMessage(cocos2d::CCMessage* m)
{
    int flag = readFieldInt(m->getField(BankerList::FLAG));
    readBankerQueue(flag, m->getField(BankerList::LIST), *_roomRecord);
    if (_callback) {
        _callback->onBankerList(flag);
    }
}

void BankerGameDelegateBase::onRoadHistoryMessage(cocos2d::CCMessage* m)
{
    // The road capacity is not changed.
    parseRoad(m->getField(RoadHistory::HISTORY));
    if (_callback) {
        _callback->onRoadHistory();
    }
}

void BankerGameDelegateBase::onPlayerListMessage(cocos2d::CCMessage* m, bool append)
{
    if (readFieldInt(m->getField(PlayerList::REPLY)) != BANKER_REPLY_OK) {
        // A refused request carries its code in field 1; a refused addition
        // is dropped without a word.
        if (!append) {
            showMessage(codeText(readFieldInt(m->getField(PlayerList::LIST))), false);
        }
        return;
    }
    // A full list replaces the old one and an addition extends it. Refusals have returned above,
    // so they leave the stored list as it was.
    if (!append) {
        _roomRecord->clearPlayerList();
    }
    readPlayerListEntries(m->getField(PlayerList::LIST), *_roomRecord);
    if (_callback) {
        if (append) {
            _callback->onPlayerListAdd();
        } else {
            _callback->onPlayerList();
        }
    }
}
