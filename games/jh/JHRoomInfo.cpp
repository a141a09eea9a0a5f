/*
 * Keeps the table-wide record that goes with the per-seat ones. Values pass through unchanged,
 * with no range check and no link between fields, so a writer that has several related values must
 * call each setter. There is no reset here: a value stays until it is overwritten, even across
 * hands.
 */
#include "games/jh/JHRoomInfo.h"

#include <utility>

// The banker starts at -1, for none, while the other seat fields start at 0, which is also a real
// seat number. Those seats and the action code mean something only once they have been filled in:
// the untouched record reads as seat 0 with action 0, which is JH_ACTION_GIVE_UP. The strings need
// no entry because they start out empty.
JHRoomInfo::JHRoomInfo()
    : _rakeRate(0.0f)
    , _heartbeatValue(0)
    , _playerCount(0)
    , _baseBet(0.0f)
    , _upperLimit(0.0f)
    , _topStake(0.0f)
    , _myGold(0.0f)
    , _mySeat(0)
    , _bankerSeat(-1)
    , _stake(0.0f)
    , _stakeLimit(0.0f)
    , _pot(0.0f)
    , _challengerSeat(0)
    , _targetSeat(0)
    , _targetLoses(false)
    , _lookedSeat(0)
    , _turnTime(0.0f)
    , _turnSeat(0)
    , _actionCode(0)
    , _actionSeat(0)
{
}

float JHRoomInfo::getRakeRate() const { return _rakeRate; }
void JHRoomInfo::setRakeRate(float value) { _rakeRate = value; }
std::string JHRoomInfo::getRoomName() const { return _roomName; }
void JHRoomInfo::setRoomName(std::string value) { _roomName = std::move(value); }
std::string JHRoomInfo::getSpareText() const { return _spareText; }
void JHRoomInfo::setSpareText(std::string value) { _spareText = std::move(value); }
int JHRoomInfo::getHeartbeatValue() const { return _heartbeatValue; }
void JHRoomInfo::setHeartbeatValue(int value) { _heartbeatValue = value; }
int JHRoomInfo::getPlayerCount() const { return _playerCount; }
void JHRoomInfo::setPlayerCount(int value) { _playerCount = value; }
float JHRoomInfo::getBaseBet() const { return _baseBet; }
void JHRoomInfo::setBaseBet(float value) { _baseBet = value; }
float JHRoomInfo::getUpperLimit() const { return _upperLimit; }
void JHRoomInfo::setUpperLimit(float value) { _upperLimit = value; }
float JHRoomInfo::getTopStake() const { return _topStake; }
void JHRoomInfo::setTopStake(float value) { _topStake = value; }
std::string JHRoomInfo::getMyUserId() const { return _myUserId; }
void JHRoomInfo::setMyUserId(std::string value) { _myUserId = std::move(value); }
float JHRoomInfo::getMyGold() const { return _myGold; }
void JHRoomInfo::setMyGold(float value) { _myGold = value; }
int JHRoomInfo::getMySeat() const { return _mySeat; }
void JHRoomInfo::setMySeat(int value) { _mySeat = value; }
int JHRoomInfo::getBankerSeat() const { return _bankerSeat; }
void JHRoomInfo::setBankerSeat(int value) { _bankerSeat = value; }
// Returned undoubled, so the caller applies the factor for a seat that has looked: a stake of 10
// means 20 for that seat.
float JHRoomInfo::getStake() const { return _stake; }
void JHRoomInfo::setStake(float value) { _stake = value; }
float JHRoomInfo::getStakeLimit() const { return _stakeLimit; }
void JHRoomInfo::setStakeLimit(float value) { _stakeLimit = value; }
float JHRoomInfo::getPot() const { return _pot; }
void JHRoomInfo::setPot(float value) { _pot = value; }
int JHRoomInfo::getChallengerSeat() const { return _challengerSeat; }
void JHRoomInfo::setChallengerSeat(int value) { _challengerSeat = value; }
int JHRoomInfo::getTargetSeat() const { return _targetSeat; }
void JHRoomInfo::setTargetSeat(int value) { _targetSeat = value; }
// The flag names no seat by itself, so read it with the challenger and target seats: with
// challenger 1, target 3 and true, seat 3 lost.
bool JHRoomInfo::isTargetLoser() const { return _targetLoses; }
void JHRoomInfo::setTargetLoser(bool value) { _targetLoses = value; }
int JHRoomInfo::getLookedSeat() const { return _lookedSeat; }
void JHRoomInfo::setLookedSeat(int value) { _lookedSeat = value; }
float JHRoomInfo::getTurnTime() const { return _turnTime; }
void JHRoomInfo::setTurnTime(float value) { _turnTime = value; }
int JHRoomInfo::getTurnSeat() const { return _turnSeat; }
void JHRoomInfo::setTurnSeat(int value) { _turnSeat = value; }
int JHRoomInfo::getActionCode() const { return _actionCode; }
void JHRoomInfo::setActionCode(int value) { _actionCode = value; }
int JHRoomInfo::getActionSeat() const { return _actionSeat; }
void JHRoomInfo::setActionSeat(int value) { _actionSeat = value; }
