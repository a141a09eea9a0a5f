/*
 * Holds one seat's values behind plain getters and setters, with no checks and no link between
 * fields, so keeping them consistent is up to the caller. Text goes in by value and is moved into
 * place, and it comes out as a copy that later changes do not touch. A record can be reused for
 * the next player through the protected reset, which clears only part of it.
 */
#include "games/shared/PokerPlayerInfo.h"

#include <utility>

PokerPlayerInfo::PokerPlayerInfo()
    : _seatStatus(0)
    , _state(0)
    , _seatAmount(0.0f)
    , _roundBet(0.0f)
    , _gold(0.0f)
    , _spareValue(0)
    , _self(false)
    , _showdownField3(0)
    , _win(0.0f)
{
}

PokerPlayerInfo::~PokerPlayerInfo() = default;

// Writes the fields directly, so setters overridden in a derived record are not run. The seat
// amount, gold, self mark, showdown field and win keep their values; a derived record that needs
// them cleared does so itself.
void PokerPlayerInfo::resetSeat()
{
    _seatStatus = 0;
    _state = 0;
    _roundBet = 0.0f;
    _spareValue = 0;
    _userId.clear();
    _nickName.clear();
    _address.clear();
}

int PokerPlayerInfo::getSeatStatus() const { return _seatStatus; }
void PokerPlayerInfo::setSeatStatus(int value) { _seatStatus = value; }
int PokerPlayerInfo::getState() const { return _state; }
void PokerPlayerInfo::setState(int value) { _state = value; }
float PokerPlayerInfo::getSeatAmount() const { return _seatAmount; }
void PokerPlayerInfo::setSeatAmount(float value) { _seatAmount = value; }
float PokerPlayerInfo::getRoundBet() const { return _roundBet; }
void PokerPlayerInfo::setRoundBet(float value) { _roundBet = value; }
float PokerPlayerInfo::getGold() const { return _gold; }
void PokerPlayerInfo::setGold(float value) { _gold = value; }
int PokerPlayerInfo::getSpareValue() const { return _spareValue; }
void PokerPlayerInfo::setSpareValue(int value) { _spareValue = value; }
std::string PokerPlayerInfo::getUserId() const { return _userId; }
void PokerPlayerInfo::setUserId(std::string value) { _userId = std::move(value); }
std::string PokerPlayerInfo::getNickName() const { return _nickName; }
void PokerPlayerInfo::setNickName(std::string value) { _nickName = std::move(value); }
std::string PokerPlayerInfo::getAddress() const { return _address; }
void PokerPlayerInfo::setAddress(std::string value) { _address = std::move(value); }
bool PokerPlayerInfo::isSelf() const { return _self; }
void PokerPlayerInfo::setSelf(bool value) { _self = value; }
int PokerPlayerInfo::getShowdownField3() const { return _showdownField3; }
void PokerPlayerInfo::setShowdownField3(int value) { _showdownField3 = value; }
float PokerPlayerInfo::getWin() const { return _win; }
void PokerPlayerInfo::setWin(float value) { _win = value; }
