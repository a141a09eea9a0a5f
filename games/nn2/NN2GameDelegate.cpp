#include "games/nn2/NN2GameDelegate.h"

#include <cstddef>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "net/CCMessage.h"

using cocos2d::CCMessage;
using namespace BankerField;

namespace {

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

NN2GameDelegate::NN2GameDelegate(IBankerUISceneCallback* callback)
    : BankerGameDelegateBase(callback, "niuniu2", NN2ReplyCodeKeys)
{
    bindRecords(_player, _room, _player.myBets, _room.areaTotals, _room.chipCounts, NN2_AREA_COUNT);
}

NN2GameDelegate::~NN2GameDelegate() = default;

std::string NN2GameDelegate::replyCodeText(int code) { return bankerReplyCodeText(NN2ReplyCodeKeys, code); }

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

void NN2GameDelegate::parseCanBet(const std::string& text) { _room.setCanBet(readFieldReal(text.c_str())); }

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

void NN2GameDelegate::readEnterRoomExtras(CCMessage* m)
{
    _player.setScore(readFieldReal(m->getField(EnterAnswer::SCORE)));
    // Half the gold, as every new round; then the server's stake, the one kept.
    _player.setStake(_player.getGold() / 2.0);
    _player.setStake(readFieldReal(m->getField(EnterAnswer::STAKE)));
}

unsigned int NN2GameDelegate::parseFullStateHistory(CCMessage* m)
{
    parseHistory(m->getField(GameState::HISTORY));
    _room.setRoadCapacity(static_cast<int>(_room.getRoad().size()));
    return GameState::HISTORY + 1;
}

std::string NN2GameDelegate::betRefusalText(int code) const
{
    // Short of money: the text is followed at once by what I may still bet.
    std::string text = replyCodeText(code);
    if (code == NN2_REPLY_NO_MONEY) {
        text += formatMoney(_player.getStake());
    }
    return text;
}

void NN2GameDelegate::chargeBet(double amount)
{
    // The gold stays; the stake carries the bet.
    _player.setBetTotal(_player.getBetTotal() + amount);
    _player.setStake((_player.getGold() - 2.0 * _player.getBetTotal()) / 2.0);
}

void NN2GameDelegate::onResultMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_RESULT);
    _room.setTime(readFieldInt(m->getField(Niuniu2Result::SECONDS)));
    // The history string is left as it is; the scene adds the new digit to
    // its own display.
    _room.setLastEntry(m->getField(Niuniu2Result::ENTRY));
    parseResultRecord(m->getField(Niuniu2Result::RECORD));
    if (_callback) {
        _callback->onResult();
    }
}
