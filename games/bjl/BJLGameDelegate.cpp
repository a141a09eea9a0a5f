#include "games/bjl/BJLGameDelegate.h"

#include <cstring>

#include "base/Log.h"
#include "common/BankerRecordText.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/bjl/BJLRoadEntry.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

namespace {

std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A ','-list of card codes into a hand: a code 0 is a card not dealt and is
// left out, and so is a code that names no card or one past the hand's three.
void readHand(const char* text, std::vector<int>& hand)
{
    hand.clear();
    for (const std::string& item : splitFieldText(text, ',')) {
        int code = readFieldInt(item.c_str());
        if (code == 0) {
            continue;
        }
        if (code < BJL_MIN_CARD_CODE || code > BJL_MAX_CARD_CODE) {
            cocos2d::log("baccarat: card code %d is out of range; left out", code);
            continue;
        }
        if (hand.size() >= static_cast<size_t>(BJL_MAX_HAND_CARDS)) {
            cocos2d::log("baccarat: a hand of more than %d cards; card %d left out", BJL_MAX_HAND_CARDS, code);
            continue;
        }
        hand.push_back(code);
    }
}

void sendCommand(int command)
{
    CCMessage message;
    message.command = command;
    message.build();
    sendMessage(&message);
}

} // namespace

BJLGameDelegate::BJLGameDelegate(IBJLUISceneCallback* callback)
    : _callback(callback)
{
}

BJLGameDelegate::~BJLGameDelegate() = default;

// --- Connection events --------------------------------------------------------

void BJLGameDelegate::showMessage(const std::string& text, bool leaveAfter)
{
    if (_callback) {
        _callback->showMessage(text, leaveAfter);
    }
}

void BJLGameDelegate::onConnectTimeout()
{
    showMessage(textOf("Connect_Timeout"), true);
}

void BJLGameDelegate::onDisconnected()
{
    showMessage(textOf("Disconnect"), true);
}

void BJLGameDelegate::onConnectError(int /*error*/)
{
    showMessage(textOf("Connect_Error"), true);
}

// --- Requests -------------------------------------------------------------------

void BJLGameDelegate::sendBet(int area, float amount)
{
    if (area < 0 || area >= BJL_AREA_COUNT) {
        cocos2d::log("baccarat: a bet on area %d is not sent", area);
        return;
    }
    CCMessage message;
    message.command = BJL_CMD_BET;
    message.addParam(_room.getRoundId().c_str());
    message.addParam(toString<int>(area).c_str());
    message.addParam(toString<float>(amount).c_str());
    message.build();
    sendMessage(&message);
}

void BJLGameDelegate::sendApplyBanker()
{
    sendCommand(BJL_CMD_APPLY_BANKER);
}

void BJLGameDelegate::sendPlayerListRequest()
{
    sendCommand(BJL_CMD_PLAYER_LIST);
}

std::string BJLGameDelegate::replyCodeText(int code)
{
    int index = 0;
    if (code >= BANKER_REPLY_CODE_FIRST && code < BANKER_REPLY_CODE_FIRST + BANKER_REPLY_CODE_COUNT) {
        index = code - BANKER_REPLY_CODE_FIRST;
    }
    return textOf(BJLReplyCodeKeys[index]);
}

void BJLGameDelegate::resetRound()
{
    for (int a = 0; a < BJL_AREA_COUNT; ++a) {
        _player.myBets[a] = 0.0f;
        _room.areaTotals[a] = 0.0;
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            _room.chipCounts[a][k] = 0;
        }
    }
}

void BJLGameDelegate::clearBets()
{
    resetRound();
}

// --- Record formats ---------------------------------------------------------------

void BJLGameDelegate::parseRoomConfig(const std::string& text)
{
    readBankerRoomConfig(text, _room);
}

void BJLGameDelegate::parseBankerRecord(const std::string& text)
{
    readBankerRecord(text, textOf(BANKER_SYSTEM_TEXT_KEY), _room);
}

void BJLGameDelegate::parseRemainingLimits(const std::string& text)
{
    readAreaReals(text, _room.remainingLimits, BJL_AREA_COUNT);
}

void BJLGameDelegate::parseMyBets(const std::string& text)
{
    readAreaFloats(text, _player.myBets, BJL_AREA_COUNT);
}

void BJLGameDelegate::parsePointHistory(const std::string& text)
{
    const size_t pairs = text.size() / 2;
    bool skipped = false;
    for (size_t i = pairs; i-- > 0;) {
        char player = text[2 * i];
        char banker = text[2 * i + 1];
        if (!isDigit(player) || !isDigit(banker)) {
            skipped = true;
            continue;
        }
        _room.addPoints(player - '0', banker - '0');
    }
    if (skipped) {
        cocos2d::log("baccarat: point history \"%s\" holds pairs that are not two digits; left out", text.c_str());
    }
}

void BJLGameDelegate::parseAreaTotals(const std::string& text)
{
    readAreaReals(text, _room.areaTotals, BJL_AREA_COUNT);
}

void BJLGameDelegate::parseChipCounts(const std::string& text)
{
    readChipCounts(text, _room.chipCounts, BJL_AREA_COUNT, false);
}

void BJLGameDelegate::addChipCounts(const std::string& text)
{
    readChipCounts(text, _room.chipCounts, BJL_AREA_COUNT, true);
}

void BJLGameDelegate::parseResultRecord(const std::string& text)
{
    FieldPieces f = splitFieldText(text, ';');
    readHand(fieldPieceAt(f, 0), _room.playerCards);
    readHand(fieldPieceAt(f, 1), _room.bankerCards);
    _room.setBankerWin(readFieldReal(fieldPieceAt(f, 2)));
    _room.setBankerFee(readFieldReal(fieldPieceAt(f, 3)));
    _room.setMyWin(readFieldReal(fieldPieceAt(f, 4)));
    _room.setMyFee(readFieldReal(fieldPieceAt(f, 5)));
    _player.setGold(readFieldReal(fieldPieceAt(f, 6)));
    _player.setScore(readFieldReal(fieldPieceAt(f, 7)));
}

void BJLGameDelegate::parseRoadHistory(const std::string& text)
{
    size_t pairs = text.size() / 2;
    if (pairs > static_cast<size_t>(BJL_MAX_ROAD_ENTRIES)) {
        // Newest first: the oldest rounds are the ones past the limit.
        cocos2d::log("baccarat: a road of %zu entries keeps its newest %d", pairs, BJL_MAX_ROAD_ENTRIES);
        pairs = BJL_MAX_ROAD_ENTRIES;
    }
    std::string road;
    road.reserve(pairs * 2);
    for (size_t i = pairs; i-- > 0;) {
        road.append(text, 2 * i, 2);
    }
    _room.setRoad(road);
}

void BJLGameDelegate::appendRoadEntry(const std::string& entry)
{
    std::string road = _room.getRoad();
    if (road.size() / 2 == static_cast<size_t>(_room.getRoadCapacity())) {
        road.erase(0, 2);
    }
    road += entry;
    if (road.size() / 2 > static_cast<size_t>(BJL_MAX_ROAD_ENTRIES)) {
        road.erase(0, road.size() - 2 * static_cast<size_t>(BJL_MAX_ROAD_ENTRIES));
    }
    _room.setRoad(road);
}

// --- Received messages ------------------------------------------------------------

void BJLGameDelegate::onMessage(CCMessage* m)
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
    case BJL_CMD_RESULT: onResultMessage(m); break;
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

void BJLGameDelegate::onEnterRoomReply(CCMessage* m)
{
    resetRound();
    _player.setName(m->getField(0));
    _player.setUserId(m->getField(1));
    _player.setGold(readFieldReal(m->getField(3)));
    _player.setScore(readFieldReal(m->getField(4)));
    if (_callback) {
        _callback->onPlayerInfo();
    }
}

void BJLGameDelegate::onGameStateMessage(CCMessage* m)
{
    sendHeartbeat();
    _room.setReconnect(readFieldInt(m->getField(0)) != 0);
    _room.setGameState(readFieldInt(m->getField(1)));
    _room.setTime(truncateToInt(readFieldReal(m->getField(2))));
    _room.setRoundId(m->getField(3));
    parseRoomConfig(m->getField(4));
    parseBankerRecord(m->getField(5));
    _room.setBankerChanged(false);
    parseRemainingLimits(m->getField(6));
    parseMyBets(m->getField(7));
    // The full state carries the whole point history, as it carries the whole
    // road: a second full state must not add it a second time.
    _room.playerPoints.clear();
    _room.bankerPoints.clear();
    parsePointHistory(m->getField(8));
    parseRoadHistory(m->getField(9));
    _room.setRoadCapacity(static_cast<int>(_room.getRoad().size() / 2));
    if (stateCarriesChips(_room.getGameState())) {
        parseAreaTotals(m->getField(10));
        parseChipCounts(m->getField(11));
        if (_room.getGameState() == BJL_STATE_RESULT) {
            parseResultRecord(m->getField(12));
        }
    }
    if (_callback) {
        _callback->onGameState();
    }
}

void BJLGameDelegate::onFreeMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_FREE);
    _room.setTime(readFieldInt(m->getField(0)));
    _room.setRoundId(m->getField(1));
    parseRoomConfig(m->getField(2));
    parseBankerRecord(m->getField(3));
    parseRemainingLimits(m->getField(4));
    if (_callback) {
        _callback->onFree();
    }
}

void BJLGameDelegate::onBetAnswer(CCMessage* m)
{
    int result = readFieldInt(m->getField(0));
    if (result != 1) {
        showMessage(replyCodeText(result), false);
        return;
    }
    int area = readFieldInt(m->getField(1));
    if (area < 0 || area >= BJL_AREA_COUNT) {
        cocos2d::log("baccarat: an accepted bet on area %d is out of range; ignored", area);
        return;
    }
    // Amounts are reals like every amount of the game: a chip of 2.5 is 2.5.
    double amount = readFieldReal(m->getField(2));
    float chip = narrowToFloat(amount);
    _player.myBets[area] = narrowToFloat(static_cast<double>(_player.myBets[area]) + amount);
    _player.setGold(_player.getGold() - amount);
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
        if (_room.chipValues[k] == chip) {
            if (_callback) {
                _callback->onBetPlaced(area, k);
            }
            return;
        }
    }
}

void BJLGameDelegate::onBetStartMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_BETTING);
    _room.setTime(readFieldInt(m->getField(0)));
    if (_callback) {
        _callback->onBetStart();
    }
}

void BJLGameDelegate::onBetUpdateMessage(CCMessage* m)
{
    parseRemainingLimits(m->getField(0));
    addChipCounts(m->getField(2));
}

void BJLGameDelegate::onResultMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_RESULT);
    _room.setTime(readFieldInt(m->getField(0)));

    // An entry that is not exactly two characters would shift every later
    // entry of the road by one character; it is kept out, and the scene
    // finds no last entry to flash.
    std::string entry = m->getField(1);
    if (entry.size() == 2) {
        _room.setLastEntry(entry);
        appendRoadEntry(entry);
    } else {
        cocos2d::log("baccarat: result entry \"%s\" is not two characters; the road is kept", entry.c_str());
        _room.setLastEntry("");
    }

    const char* points = m->getField(2);
    if (isDigit(points[0]) && isDigit(points[1])) {
        int p = points[0] - '0';
        int b = points[1] - '0';
        _room.addPoints(p, b);
        _room.setWinner(p > b ? BJL_WINNER_PLAYER : (p < b ? BJL_WINNER_BANKER : BJL_WINNER_TIE));
    } else {
        // Without points the road entry still tells who won.
        int winner = BJLRoadEntry(entry).getWinner();
        cocos2d::log("baccarat: result points \"%s\" are not two digits; winner %d from the entry", points, winner);
        _room.setWinner(winner);
    }

    parseResultRecord(m->getField(3));
    if (_callback) {
        _callback->onResult();
    }
}

void BJLGameDelegate::onApplyBankerAnswer(CCMessage* m)
{
    int result = readFieldInt(m->getField(0));
    if (result != 1) {
        showMessage(replyCodeText(result), false);
        return;
    }
    if (_room.applicantIds.size() < static_cast<size_t>(BANKER_MAX_LIST_ENTRIES)) {
        _room.addApplicantId(_player.getUserId());
        _room.applicantGold.push_back(_player.getGold());
    } else {
        cocos2d::log("baccarat: the banker queue is full; my application is not added to it");
    }
    if (_callback) {
        _callback->onApplyBanker();
    }
}

void BJLGameDelegate::onBankerListMessage(CCMessage* m)
{
    int flag = readFieldInt(m->getField(0));
    readBankerQueue(flag, m->getField(1), _room);
    if (_callback) {
        _callback->onBankerList(flag);
    }
}

void BJLGameDelegate::onRoadHistoryMessage(CCMessage* m)
{
    parseRoadHistory(m->getField(0));
    if (_callback) {
        _callback->onRoadHistory();
    }
}

void BJLGameDelegate::onPlayerListMessage(CCMessage* m, bool append)
{
    if (readFieldInt(m->getField(0)) != 1) {
        // A refused request carries its code in field 1; a refused addition
        // is dropped without a word.
        if (!append) {
            showMessage(replyCodeText(readFieldInt(m->getField(1))), false);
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
