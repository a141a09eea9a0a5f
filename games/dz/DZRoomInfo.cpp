#include "games/dz/DZRoomInfo.h"

#include <utility>

#include "base/Log.h"

DZRoomInfo::DZRoomInfo()
    : boardCards{}
    , winningBoard{}
    , boardKnown{}
    , _rakeRate(0.0f)
    , _pot(0.0f)
    , _playerCount(0)
    , _baseBet(0.0f)
    , _heartbeatValue(0)
    , _myGold(0.0f)
    , _mySeat(-1)
    , _resultSign(0)
    , _dealerSeat(-1)
    , _smallBlindSeat(-1)
    , _bigBlindSeat(-1)
    , _turnTime(0.0f)
    , _turnSeat(-1)
    , _callAmount(0.0f)
    , _turnField3(0.0f)
    , _maxBet(0.0f)
    , _turnFlag(false)
    , _actionCode(0)
    , _actionSeat(-1)
    , _actionAmount(0.0f)
    , _actionField3(0.0f)
    , _actionField4(0.0f)
    , _actionRoundBet(0.0f)
    , _cardType(DZ_CARD_TYPE_NONE)
{
    reset();
}

DZRoomInfo::~DZRoomInfo() = default;

void DZRoomInfo::reset()
{
    _pot = 0.0f;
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
    if (card != 0) {
        boardKnown[position] = true;
    }
}

float DZRoomInfo::getRakeRate() const { return _rakeRate; }
void DZRoomInfo::setRakeRate(float value) { _rakeRate = value; }
float DZRoomInfo::getPot() const { return _pot; }
void DZRoomInfo::setPot(float value) { _pot = value; }
std::string DZRoomInfo::getRoomName() const { return _roomName; }
void DZRoomInfo::setRoomName(std::string value) { _roomName = std::move(value); }
std::string DZRoomInfo::getSpareText() const { return _spareText; }
void DZRoomInfo::setSpareText(std::string value) { _spareText = std::move(value); }
int DZRoomInfo::getPlayerCount() const { return _playerCount; }
void DZRoomInfo::setPlayerCount(int value) { _playerCount = value; }
float DZRoomInfo::getBaseBet() const { return _baseBet; }
void DZRoomInfo::setBaseBet(float value) { _baseBet = value; }
int DZRoomInfo::getHeartbeatValue() const { return _heartbeatValue; }
void DZRoomInfo::setHeartbeatValue(int value) { _heartbeatValue = value; }
std::string DZRoomInfo::getSelfIdText() const { return _selfIdText; }
void DZRoomInfo::setSelfIdText(std::string value) { _selfIdText = std::move(value); }
float DZRoomInfo::getMyGold() const { return _myGold; }
void DZRoomInfo::setMyGold(float value) { _myGold = value; }
int DZRoomInfo::getMySeat() const { return _mySeat; }
void DZRoomInfo::setMySeat(int value) { _mySeat = value; }
int DZRoomInfo::getResultSign() const { return _resultSign; }
void DZRoomInfo::setResultSign(int value) { _resultSign = value; }
int DZRoomInfo::getDealerSeat() const { return _dealerSeat; }
void DZRoomInfo::setDealerSeat(int value) { _dealerSeat = value; }
int DZRoomInfo::getSmallBlindSeat() const { return _smallBlindSeat; }
void DZRoomInfo::setSmallBlindSeat(int value) { _smallBlindSeat = value; }
int DZRoomInfo::getBigBlindSeat() const { return _bigBlindSeat; }
void DZRoomInfo::setBigBlindSeat(int value) { _bigBlindSeat = value; }
float DZRoomInfo::getTurnTime() const { return _turnTime; }
void DZRoomInfo::setTurnTime(float value) { _turnTime = value; }
int DZRoomInfo::getTurnSeat() const { return _turnSeat; }
void DZRoomInfo::setTurnSeat(int value) { _turnSeat = value; }
float DZRoomInfo::getCallAmount() const { return _callAmount; }
void DZRoomInfo::setCallAmount(float value) { _callAmount = value; }
float DZRoomInfo::getTurnField3() const { return _turnField3; }
void DZRoomInfo::setTurnField3(float value) { _turnField3 = value; }
float DZRoomInfo::getMaxBet() const { return _maxBet; }
void DZRoomInfo::setMaxBet(float value) { _maxBet = value; }
bool DZRoomInfo::isTurnFlag() const { return _turnFlag; }
void DZRoomInfo::setTurnFlag(bool value) { _turnFlag = value; }
int DZRoomInfo::getActionCode() const { return _actionCode; }
void DZRoomInfo::setActionCode(int value) { _actionCode = value; }
int DZRoomInfo::getActionSeat() const { return _actionSeat; }
void DZRoomInfo::setActionSeat(int value) { _actionSeat = value; }
float DZRoomInfo::getActionAmount() const { return _actionAmount; }
void DZRoomInfo::setActionAmount(float value) { _actionAmount = value; }
float DZRoomInfo::getActionField3() const { return _actionField3; }
void DZRoomInfo::setActionField3(float value) { _actionField3 = value; }
float DZRoomInfo::getActionField4() const { return _actionField4; }
void DZRoomInfo::setActionField4(float value) { _actionField4 = value; }
float DZRoomInfo::getActionRoundBet() const { return _actionRoundBet; }
void DZRoomInfo::setActionRoundBet(float value) { _actionRoundBet = value; }
int DZRoomInfo::getCardType() const { return _cardType; }
void DZRoomInfo::setCardType(int value) { _cardType = value; }
