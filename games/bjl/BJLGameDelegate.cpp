#include "games/bjl/BJLGameDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "games/bjl/BJLRoadEntry.h"
#include "games/shared/BankerRecordText.h"
#include "net/CCMessage.h"

using cocos2d::CCMessage;
using namespace BankerField;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

} // namespace

BJLGameDelegate::BJLGameDelegate(IBankerUISceneCallback* callback)
    : BankerGameDelegateBase(callback, "baccarat", BJLReplyCodeKeys)
{
    bindRecords(_player, _room, _player.myBets, _room.areaTotals, _room.chipCounts, BJL_AREA_COUNT);
}

BJLGameDelegate::~BJLGameDelegate() = default;

std::string BJLGameDelegate::replyCodeText(int code) { return bankerReplyCodeText(BJLReplyCodeKeys, code); }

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

void BJLGameDelegate::clearBets() { resetRound(); }

// --- Record formats ---------------------------------------------------------------

void BJLGameDelegate::parseRemainingLimits(const std::string& text)
{
    readAreaReals(text, _room.remainingLimits, BJL_AREA_COUNT);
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

void BJLGameDelegate::readEnterRoomExtras(CCMessage* m)
{
    _player.setScore(readFieldReal(m->getField(EnterAnswer::SCORE)));
}

unsigned int BJLGameDelegate::parseFullStateHistory(CCMessage* m)
{
    // The full state carries the whole point history, as it carries the whole
    // road: a second full state must not add it a second time.
    _room.playerPoints.clear();
    _room.bankerPoints.clear();
    parsePointHistory(m->getField(GameState::HISTORY));
    parseRoadHistory(m->getField(GameState::HISTORY + 1));
    _room.setRoadCapacity(static_cast<int>(_room.getRoad().size() / 2));
    return GameState::HISTORY + 2;
}

void BJLGameDelegate::chargeBet(double amount)
{
    // The chip is paid when the bet is accepted.
    _player.setGold(_player.getGold() - amount);
}

void BJLGameDelegate::onResultMessage(CCMessage* m)
{
    _room.setGameState(BJL_STATE_RESULT);
    _room.setTime(readFieldInt(m->getField(BaccaratResult::SECONDS)));

    // An entry that is not exactly two characters would shift every later
    // entry of the road by one character; it is kept out, and the scene
    // finds no last entry to flash.
    std::string entry = m->getField(BaccaratResult::ENTRY);
    if (entry.size() == 2) {
        _room.setLastEntry(entry);
        appendRoadEntry(entry);
    } else {
        cocos2d::log("baccarat: result entry \"%s\" is not two characters; the road is kept", entry.c_str());
        _room.setLastEntry("");
    }

    const char* points = m->getField(BaccaratResult::POINTS);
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

    parseResultRecord(m->getField(BaccaratResult::RECORD));
    if (_callback) {
        _callback->onResult();
    }
}
