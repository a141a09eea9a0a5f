#include "games/nn2/NN2GameDelegate.h"

#include <cstddef>

#include "base/Log.h"
#include "common/BankerRecordText.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

namespace {

std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

void sendCommand(int command)
{
    CCMessage message;
    message.command = command;
    message.build();
    sendMessage(&message);
}

// One hand of the result record: items 0-4 the card codes, 5 the niu type,
// 7 the win flag. A code or type out of range is logged and read as 0.
void readHand(int index, const char* text, NN2RoomInfo& room)
{
    FieldPieces items = splitFieldText(text, ',');
    for (int c = 0; c < NN2_HAND_CARDS; ++c) {
        int code = readFieldInt(fieldPieceAt(items, static_cast<size_t>(c)));
        if (code < 0 || code > NN2_MAX_CARD_CODE) {
            cocos2d::log("niuniu2: hand %d: card code %d is out of range; read as 0", index, code);
            code = 0;
        }
        room.hands[index][c] = code;
    }
    int type = readFieldInt(fieldPieceAt(items, 5));
    if (type < 0 || type > NN2_MAX_NIU_TYPE) {
        cocos2d::log("niuniu2: hand %d: niu type %d is out of range; read as 0", index, type);
        type = 0;
    }
    room.niuTypes[index] = type;
    room.handWins[index] = readFieldInt(fieldPieceAt(items, 7)) != 0;
}

} // namespace

NN2GameDelegate::NN2GameDelegate(INN2UISceneCallback* callback)
    : _callback(callback)
{
}

NN2GameDelegate::~NN2GameDelegate() = default;

// --- Connection events --------------------------------------------------------

void NN2GameDelegate::showMessage(const std::string& text, bool leaveAfter)
{
    if (_callback) {
        _callback->showMessage(text, leaveAfter);
    }
}

void NN2GameDelegate::onConnectTimeout()
{
    showMessage(textOf("Connect_Timeout"), true);
}

void NN2GameDelegate::onDisconnected()
{
    showMessage(textOf("Disconnect"), true);
}

void NN2GameDelegate::onConnectError(int /*error*/)
{
    showMessage(textOf("Connect_Error"), true);
}

// --- Requests -------------------------------------------------------------------

void NN2GameDelegate::sendBet(int area, float amount)
{
    if (area < 0 || area >= NN2_AREA_COUNT) {
        cocos2d::log("niuniu2: a bet on area %d is not sent", area);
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

void NN2GameDelegate::sendApplyBanker()
{
    sendCommand(BJL_CMD_APPLY_BANKER);
}

void NN2GameDelegate::sendPlayerListRequest()
{
    sendCommand(BJL_CMD_PLAYER_LIST);
}

std::string NN2GameDelegate::replyCodeText(int code)
{
    int index = 0;
    if (code >= BANKER_REPLY_CODE_FIRST && code < BANKER_REPLY_CODE_FIRST + BANKER_REPLY_CODE_COUNT) {
        index = code - BANKER_REPLY_CODE_FIRST;
    }
    return textOf(NN2ReplyCodeKeys[index]);
}

void NN2GameDelegate::resetRound()
{
    for (float& bet : _player.myBets) {
        bet = 0.0f;
    }
    _player.setStake(_player.getGold() / 2.0);
    _player.setBetTotal(0.0);
    _room.clearRound();
}

// --- Record formats ---------------------------------------------------------------

void NN2GameDelegate::parseRoomConfig(const std::string& text)
{
    readBankerRoomConfig(text, _room);
}

void NN2GameDelegate::parseBankerRecord(const std::string& text)
{
    readBankerRecord(text, textOf(BANKER_SYSTEM_TEXT_KEY), _room);
}

void NN2GameDelegate::parseCanBet(const std::string& text)
{
    _room.setCanBet(readFieldReal(text.c_str()));
}

void NN2GameDelegate::parseMyBets(const std::string& text)
{
    readAreaFloats(text, _player.myBets, NN2_AREA_COUNT);
}

void NN2GameDelegate::parseAreaTotals(const std::string& text)
{
    readAreaReals(text, _room.areaTotals, NN2_AREA_COUNT);
}

void NN2GameDelegate::parseChipCounts(const std::string& text)
{
    readChipCounts(text, _room.chipCounts, NN2_AREA_COUNT, false);
}

void NN2GameDelegate::addChipCounts(const std::string& text)
{
    readChipCounts(text, _room.chipCounts, NN2_AREA_COUNT, true);
}

void NN2GameDelegate::parseHistory(const std::string& text)
{
    size_t length = text.size();
    if (length > static_cast<size_t>(NN2_MAX_HISTORY_DIGITS)) {
        // Newest first: the oldest rounds are the ones past the limit.
        cocos2d::log("niuniu2: a history of %zu rounds keeps its newest %d", length, NN2_MAX_HISTORY_DIGITS);
        length = NN2_MAX_HISTORY_DIGITS;
    }
    _room.setRoad(std::string(text.rend() - static_cast<std::ptrdiff_t>(length), text.rend()));
}

void NN2GameDelegate::parseResultRecord(const std::string& text)
{
    FieldPieces f = splitFieldText(text, ';');
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        readHand(h, fieldPieceAt(f, static_cast<size_t>(h)), _room);
    }
    _room.setBankerWin(readFieldReal(fieldPieceAt(f, 5)));
    _room.setBankerFee(readFieldReal(fieldPieceAt(f, 6)));
    _room.setMyWin(readFieldReal(fieldPieceAt(f, 7)));
    _room.setMyFee(readFieldReal(fieldPieceAt(f, 8)));
    _player.setGold(readFieldReal(fieldPieceAt(f, 9)));
    _player.setStake(_player.getGold() / 2.0);
    _player.setScore(readFieldReal(fieldPieceAt(f, 10)));
}

// --- Received messages ------------------------------------------------------------

void NN2GameDelegate::onMessage(CCMessage* m)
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

void NN2GameDelegate::onEnterRoomReply(CCMessage* m)
{
    resetRound();
    _player.setName(m->getField(0));
    _player.setUserId(m->getField(1));
    _player.setGold(readFieldReal(m->getField(3)));
    _player.setStake(_player.getGold() / 2.0);
    _player.setScore(readFieldReal(m->getField(4)));
    // The server's stake is the one kept.
    _player.setStake(readFieldReal(m->getField(5)));
    if (_callback) {
        _callback->onPlayerInfo();
    }
}

void NN2GameDelegate::onGameStateMessage(CCMessage* m)
{
    sendHeartbeat();
    _room.setReconnect(readFieldInt(m->getField(0)) != 0);
    _room.setGameState(readFieldInt(m->getField(1)));
    _room.setTime(truncateToInt(readFieldReal(m->getField(2))));
    _room.setRoundId(m->getField(3));
    parseRoomConfig(m->getField(4));
    parseBankerRecord(m->getField(5));
    _room.setBankerChanged(false);
    parseCanBet(m->getField(6));
    parseMyBets(m->getField(7));
    parseHistory(m->getField(8));
    _room.setRoadCapacity(static_cast<int>(_room.getRoad().size()));
    if (stateCarriesChips(_room.getGameState())) {
        parseAreaTotals(m->getField(9));
        parseChipCounts(m->getField(10));
        if (_room.getGameState() == BJL_STATE_RESULT) {
            parseResultRecord(m->getField(11));
        }
    }
    if (_callback) {
        _callback->onGameState();
    }
}

void NN2GameDelegate::onFreeMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_FREE);
    _room.setTime(readFieldInt(m->getField(0)));
    _room.setRoundId(m->getField(1));
    parseRoomConfig(m->getField(2));
    parseBankerRecord(m->getField(3));
    parseCanBet(m->getField(4));
    if (_callback) {
        _callback->onFree();
    }
}

void NN2GameDelegate::onBetAnswer(CCMessage* m)
{
    int result = readFieldInt(m->getField(0));
    if (result != 1) {
        std::string text = replyCodeText(result);
        if (result == NN2_REPLY_NO_MONEY) {
            text += toString<double>(_player.getStake());
        }
        showMessage(text, false);
        return;
    }
    int area = readFieldInt(m->getField(1));
    if (area < 0 || area >= NN2_AREA_COUNT) {
        cocos2d::log("niuniu2: an accepted bet on area %d is out of range; ignored", area);
        return;
    }
    // Amounts are reals like every amount of the game: a chip of 2.5 is 2.5.
    double amount = readFieldReal(m->getField(2));
    float chip = narrowToFloat(amount);
    _player.myBets[area] = narrowToFloat(static_cast<double>(_player.myBets[area]) + amount);
    _player.setBetTotal(_player.getBetTotal() + amount);
    _player.setStake((_player.getGold() - 2.0 * _player.getBetTotal()) / 2.0);
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
        if (_room.chipValues[k] == chip) {
            if (_callback) {
                _callback->onBetPlaced(area, k);
            }
            return;
        }
    }
}

void NN2GameDelegate::onBetStartMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_BETTING);
    _room.setTime(readFieldInt(m->getField(0)));
    if (_callback) {
        _callback->onBetStart();
    }
}

void NN2GameDelegate::onBetUpdateMessage(CCMessage* m)
{
    parseCanBet(m->getField(0));
    addChipCounts(m->getField(2));
}

void NN2GameDelegate::onResultMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_RESULT);
    _room.setTime(readFieldInt(m->getField(0)));
    // The history string is left as it is; the scene adds the new digit to
    // its own display.
    _room.setLastEntry(m->getField(1));
    parseResultRecord(m->getField(2));
    if (_callback) {
        _callback->onResult();
    }
}

void NN2GameDelegate::onApplyBankerAnswer(CCMessage* m)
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
        cocos2d::log("niuniu2: the banker queue is full; my application is not added to it");
    }
    if (_callback) {
        _callback->onApplyBanker();
    }
}

void NN2GameDelegate::onBankerListMessage(CCMessage* m)
{
    int flag = readFieldInt(m->getField(0));
    readBankerQueue(flag, m->getField(1), _room);
    if (_callback) {
        _callback->onBankerList(flag);
    }
}

void NN2GameDelegate::onRoadHistoryMessage(CCMessage* m)
{
    parseHistory(m->getField(0));
    if (_callback) {
        _callback->onRoadHistory();
    }
}

void NN2GameDelegate::onPlayerListMessage(CCMessage* m, bool append)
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
