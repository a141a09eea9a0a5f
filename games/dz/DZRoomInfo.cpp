/*
 * Stores the table state that hold'em adds to the shared poker room: roles, result sign, betting
 * limits and community cards. The constructor ends in reset, which later clears only what belongs
 * to one hand, while accessors pass values through unchecked and setBoardCard alone guards its
 * index.
 */
#include "games/dz/DZRoomInfo.h"

#include <utility>

#include "base/Log.h"

// _maxBet, _actionRoundBet and _cardType get their starting values only here, because reset does
// not touch them.
DZRoomInfo::DZRoomInfo()
    : boardCards{}
    , winningBoard{}
    , boardKnown{}
    , _resultSign(0)
    , _dealerSeat(-1)
    , _smallBlindSeat(-1)
    , _bigBlindSeat(-1)
    , _maxBet(0.0f)
    , _actionRoundBet(0.0f)
    , _cardType(DZ_CARD_TYPE_NONE)
{
    reset();
}

DZRoomInfo::~DZRoomInfo() = default;

void DZRoomInfo::reset()
{
    setPot(0.0f);
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        boardCards[i] = 0;
        winningBoard[i] = false;
        boardKnown[i] = false;
    }
    _resultSign = 0;
    _dealerSeat = -1;
    _smallBlindSeat = -1;
    _bigBlindSeat = -1;
}

void DZRoomInfo::setBoardCard(int position, int card)
{
    if (position < 0 || position >= DZ_BOARD_CARD_COUNT) {
        cocos2d::log("hold'em: community card position %d is out of range; ignored", position);
        return;
    }
    boardCards[position] = card;
    // Storing 37 and then 0 leaves the card at 0 but still marked as known; reset clears the mark.
    if (card != 0) {
        boardKnown[position] = true;
    }
}

int DZRoomInfo::getResultSign() const { return _resultSign; }
void DZRoomInfo::setResultSign(int value) { _resultSign = value; }
int DZRoomInfo::getDealerSeat() const { return _dealerSeat; }
void DZRoomInfo::setDealerSeat(int value) { _dealerSeat = value; }
int DZRoomInfo::getSmallBlindSeat() const { return _smallBlindSeat; }
void DZRoomInfo::setSmallBlindSeat(int value) { _smallBlindSeat = value; }
int DZRoomInfo::getBigBlindSeat() const { return _bigBlindSeat; }
void DZRoomInfo::setBigBlindSeat(int value) { _bigBlindSeat = value; }
float DZRoomInfo::getMaxBet() const { return _maxBet; }
void DZRoomInfo::setMaxBet(float value) { _maxBet = value; }
float DZRoomInfo::getActionRoundBet() const { return _actionRoundBet; }
void DZRoomInfo::setActionRoundBet(float value) { _actionRoundBet = value; }
int DZRoomInfo::getCardType() const { return _cardType; }
void DZRoomInfo::setCardType(int value) { _cardType = value; }
