#include "games/sh/SHRoomInfo.h"

#include <utility>

SHRoomInfo::SHRoomInfo()
    : boardCards{}
    , boardFlagsA{}
    , boardFlagsB{}
    , _rakeRate(0.0f)
    , _pot(0.0f)
    , _playerCount(0)
    , _baseBet(0.0f)
    , _heartbeatValue(0)
    , _spareFloat(0.0f)
    , _tableLimit(0.0f)
    , _myGold(0.0f)
    , _mySeat(-1)
    , _spareSeat1(-1)
    , _spareSeat2(-1)
    , _spareSeat3(-1)
    , _topCardIndex(1)
    , _firstSeat(0)
    , _turnTime(0.0f)
    , _turnSeat(-1)
    , _callAmount(0.0f)
    , _turnField3(0.0f)
    , _betLimit(0.0f)
    , _showHandAmount(0.0f)
    , _turnFlag(false)
    , _actionCode(0)
    , _actionSeat(-1)
    , _actionAmount(0.0f)
    , _actionField3(0.0f)
    , _actionField4(0.0f)
    , _actionTotal(0.0f)
    , _bestCardType(SH_CARD_TYPE_NONE)
{
    reset();
}

SHRoomInfo::~SHRoomInfo() = default;

void SHRoomInfo::reset()
{
    _pot = 0.0f;
    for (int i = 0; i < SH_MAX_CARDS; ++i) {
        boardCards[i] = 0;
        boardFlagsA[i] = false;
        boardFlagsB[i] = false;
    }
    _spareSeat1 = -1;
    _spareSeat2 = -1;
    _spareSeat3 = -1;
    _topCardIndex = 1;
}

float SHRoomInfo::getRakeRate() const { return _rakeRate; }
void SHRoomInfo::setRakeRate(float value) { _rakeRate = value; }
float SHRoomInfo::getPot() const { return _pot; }
void SHRoomInfo::setPot(float value) { _pot = value; }
std::string SHRoomInfo::getRoomName() const { return _roomName; }
void SHRoomInfo::setRoomName(std::string value) { _roomName = std::move(value); }
std::string SHRoomInfo::getSpareText() const { return _spareText; }
void SHRoomInfo::setSpareText(std::string value) { _spareText = std::move(value); }
int SHRoomInfo::getPlayerCount() const { return _playerCount; }
void SHRoomInfo::setPlayerCount(int value) { _playerCount = value; }
float SHRoomInfo::getBaseBet() const { return _baseBet; }
void SHRoomInfo::setBaseBet(float value) { _baseBet = value; }
int SHRoomInfo::getHeartbeatValue() const { return _heartbeatValue; }
void SHRoomInfo::setHeartbeatValue(int value) { _heartbeatValue = value; }
float SHRoomInfo::getSpareFloat() const { return _spareFloat; }
void SHRoomInfo::setSpareFloat(float value) { _spareFloat = value; }
float SHRoomInfo::getTableLimit() const { return _tableLimit; }
void SHRoomInfo::setTableLimit(float value) { _tableLimit = value; }
std::string SHRoomInfo::getSelfIdText() const { return _selfIdText; }
void SHRoomInfo::setSelfIdText(std::string value) { _selfIdText = std::move(value); }
float SHRoomInfo::getMyGold() const { return _myGold; }
void SHRoomInfo::setMyGold(float value) { _myGold = value; }
int SHRoomInfo::getMySeat() const { return _mySeat; }
void SHRoomInfo::setMySeat(int value) { _mySeat = value; }
int SHRoomInfo::getSpareSeat1() const { return _spareSeat1; }
void SHRoomInfo::setSpareSeat1(int value) { _spareSeat1 = value; }
int SHRoomInfo::getSpareSeat2() const { return _spareSeat2; }
void SHRoomInfo::setSpareSeat2(int value) { _spareSeat2 = value; }
int SHRoomInfo::getSpareSeat3() const { return _spareSeat3; }
void SHRoomInfo::setSpareSeat3(int value) { _spareSeat3 = value; }
int SHRoomInfo::getTopCardIndex() const { return _topCardIndex; }
void SHRoomInfo::setTopCardIndex(int value) { _topCardIndex = value; }
int SHRoomInfo::getFirstSeat() const { return _firstSeat; }
void SHRoomInfo::setFirstSeat(int value) { _firstSeat = value; }
float SHRoomInfo::getTurnTime() const { return _turnTime; }
void SHRoomInfo::setTurnTime(float value) { _turnTime = value; }
int SHRoomInfo::getTurnSeat() const { return _turnSeat; }
void SHRoomInfo::setTurnSeat(int value) { _turnSeat = value; }
float SHRoomInfo::getCallAmount() const { return _callAmount; }
void SHRoomInfo::setCallAmount(float value) { _callAmount = value; }
float SHRoomInfo::getTurnField3() const { return _turnField3; }
void SHRoomInfo::setTurnField3(float value) { _turnField3 = value; }
float SHRoomInfo::getBetLimit() const { return _betLimit; }
void SHRoomInfo::setBetLimit(float value) { _betLimit = value; }
float SHRoomInfo::getShowHandAmount() const { return _showHandAmount; }
void SHRoomInfo::setShowHandAmount(float value) { _showHandAmount = value; }
bool SHRoomInfo::isTurnFlag() const { return _turnFlag; }
void SHRoomInfo::setTurnFlag(bool value) { _turnFlag = value; }
int SHRoomInfo::getActionCode() const { return _actionCode; }
void SHRoomInfo::setActionCode(int value) { _actionCode = value; }
int SHRoomInfo::getActionSeat() const { return _actionSeat; }
void SHRoomInfo::setActionSeat(int value) { _actionSeat = value; }
float SHRoomInfo::getActionAmount() const { return _actionAmount; }
void SHRoomInfo::setActionAmount(float value) { _actionAmount = value; }
float SHRoomInfo::getActionField3() const { return _actionField3; }
void SHRoomInfo::setActionField3(float value) { _actionField3 = value; }
float SHRoomInfo::getActionField4() const { return _actionField4; }
void SHRoomInfo::setActionField4(float value) { _actionField4 = value; }
float SHRoomInfo::getActionTotal() const { return _actionTotal; }
void SHRoomInfo::setActionTotal(float value) { _actionTotal = value; }
int SHRoomInfo::getBestCardType() const { return _bestCardType; }
void SHRoomInfo::setBestCardType(int value) { _bestCardType = value; }
