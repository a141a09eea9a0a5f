/*
 * Keeps the state of one table as independent values behind plain getters and setters. Nothing is
 * checked or derived here: the values describing a turn or an action are set one by one, so a
 * reader between two setters can see a mix of old and new. Text is moved in and handed out as a
 * copy. There is no reset, so a value stays until it is set again or the whole record is assigned
 * over.
 */
#include "games/shared/PokerRoomInfo.h"

#include <utility>

// Seats start at -1 because 0 is a real seat, and isPokerSeat turns -1 down. The action code
// starts at 0, which equals POKER_ACTION_FOLD, so the action seat is what tells a fresh record
// from one holding a fold.
PokerRoomInfo::PokerRoomInfo()
    : _rakeRate(0.0f)
    , _pot(0.0f)
    , _playerCount(0)
    , _baseBet(0.0f)
    , _heartbeatValue(0)
    , _myGold(0.0f)
    , _mySeat(-1)
    , _turnTime(0.0f)
    , _turnSeat(-1)
    , _callAmount(0.0f)
    , _turnField3(0.0f)
    , _turnFlag(false)
    , _actionCode(0)
    , _actionSeat(-1)
    , _actionAmount(0.0f)
    , _actionField3(0.0f)
    , _actionField4(0.0f)
{
}

PokerRoomInfo::~PokerRoomInfo() = default;

float PokerRoomInfo::getRakeRate() const { return _rakeRate; }
void PokerRoomInfo::setRakeRate(float value) { _rakeRate = value; }
float PokerRoomInfo::getPot() const { return _pot; }
void PokerRoomInfo::setPot(float value) { _pot = value; }
std::string PokerRoomInfo::getRoomName() const { return _roomName; }
void PokerRoomInfo::setRoomName(std::string value) { _roomName = std::move(value); }
std::string PokerRoomInfo::getSpareText() const { return _spareText; }
void PokerRoomInfo::setSpareText(std::string value) { _spareText = std::move(value); }
int PokerRoomInfo::getPlayerCount() const { return _playerCount; }
// Stored as given; the caller keeps it between 0 and POKER_SEAT_COUNT.
void PokerRoomInfo::setPlayerCount(int value) { _playerCount = value; }
float PokerRoomInfo::getBaseBet() const { return _baseBet; }
void PokerRoomInfo::setBaseBet(float value) { _baseBet = value; }
int PokerRoomInfo::getHeartbeatValue() const { return _heartbeatValue; }
void PokerRoomInfo::setHeartbeatValue(int value) { _heartbeatValue = value; }
std::string PokerRoomInfo::getSelfIdText() const { return _selfIdText; }
void PokerRoomInfo::setSelfIdText(std::string value) { _selfIdText = std::move(value); }
float PokerRoomInfo::getMyGold() const { return _myGold; }
// Kept apart from the gold in a PokerPlayerInfo; setting one does not change the other.
void PokerRoomInfo::setMyGold(float value) { _myGold = value; }
int PokerRoomInfo::getMySeat() const { return _mySeat; }
void PokerRoomInfo::setMySeat(int value) { _mySeat = value; }
float PokerRoomInfo::getTurnTime() const { return _turnTime; }
void PokerRoomInfo::setTurnTime(float value) { _turnTime = value; }
int PokerRoomInfo::getTurnSeat() const { return _turnSeat; }
// The turn's time and amounts are not touched by a change of seat.
void PokerRoomInfo::setTurnSeat(int value) { _turnSeat = value; }
float PokerRoomInfo::getCallAmount() const { return _callAmount; }
void PokerRoomInfo::setCallAmount(float value) { _callAmount = value; }
float PokerRoomInfo::getTurnField3() const { return _turnField3; }
void PokerRoomInfo::setTurnField3(float value) { _turnField3 = value; }
bool PokerRoomInfo::isTurnFlag() const { return _turnFlag; }
void PokerRoomInfo::setTurnFlag(bool value) { _turnFlag = value; }
int PokerRoomInfo::getActionCode() const { return _actionCode; }
void PokerRoomInfo::setActionCode(int value) { _actionCode = value; }
int PokerRoomInfo::getActionSeat() const { return _actionSeat; }
void PokerRoomInfo::setActionSeat(int value) { _actionSeat = value; }
float PokerRoomInfo::getActionAmount() const { return _actionAmount; }
void PokerRoomInfo::setActionAmount(float value) { _actionAmount = value; }
float PokerRoomInfo::getActionField3() const { return _actionField3; }
void PokerRoomInfo::setActionField3(float value) { _actionField3 = value; }
float PokerRoomInfo::getActionField4() const { return _actionField4; }
void PokerRoomInfo::setActionField4(float value) { _actionField4 = value; }
