#include "games/sh/SHPlayerInfo.h"

#include <utility>

SHPlayerInfo::SHPlayerInfo()
    : cards{}
    , _cardCount(0)
    , _seatStatus(0)
    , _state(0)
    , _seatAmount(0.0f)
    , _roundBet(0.0f)
    , _totalBet(0.0f)
    , _gold(0.0f)
    , _spareValue(0)
    , _resultWin(0.0f)
    , _self(false)
    , _showdownField2(0)
    , _showdownField3(0)
    , _win(0.0f)
{
    reset();
}

SHPlayerInfo::~SHPlayerInfo() = default;

void SHPlayerInfo::reset()
{
    _cardCount = 0;
    _seatStatus = 0;
    _state = SH_STATE_EMPTY;
    _seatAmount = 0.0f;
    _roundBet = 0.0f;
    _totalBet = 0.0f;
    _gold = 0.0f;
    _spareValue = 0;
    _self = false;
    _userId.clear();
    _nickName.clear();
    _address.clear();
    for (int& card : cards) {
        card = 0;
    }
}

int SHPlayerInfo::getCardCount() const { return _cardCount; }
void SHPlayerInfo::setCardCount(int value) { _cardCount = value; }
int SHPlayerInfo::getSeatStatus() const { return _seatStatus; }
void SHPlayerInfo::setSeatStatus(int value) { _seatStatus = value; }
int SHPlayerInfo::getState() const { return _state; }
void SHPlayerInfo::setState(int value) { _state = value; }
float SHPlayerInfo::getSeatAmount() const { return _seatAmount; }
void SHPlayerInfo::setSeatAmount(float value) { _seatAmount = value; }
float SHPlayerInfo::getRoundBet() const { return _roundBet; }
void SHPlayerInfo::setRoundBet(float value) { _roundBet = value; }
float SHPlayerInfo::getTotalBet() const { return _totalBet; }
void SHPlayerInfo::setTotalBet(float value) { _totalBet = value; }
float SHPlayerInfo::getGold() const { return _gold; }
void SHPlayerInfo::setGold(float value) { _gold = value; }
int SHPlayerInfo::getSpareValue() const { return _spareValue; }
void SHPlayerInfo::setSpareValue(int value) { _spareValue = value; }
std::string SHPlayerInfo::getUserId() const { return _userId; }
void SHPlayerInfo::setUserId(std::string value) { _userId = std::move(value); }
std::string SHPlayerInfo::getNickName() const { return _nickName; }
void SHPlayerInfo::setNickName(std::string value) { _nickName = std::move(value); }
std::string SHPlayerInfo::getAddress() const { return _address; }
void SHPlayerInfo::setAddress(std::string value) { _address = std::move(value); }
float SHPlayerInfo::getResultWin() const { return _resultWin; }
void SHPlayerInfo::setResultWin(float value) { _resultWin = value; }
bool SHPlayerInfo::isSelf() const { return _self; }
void SHPlayerInfo::setSelf(bool value) { _self = value; }
int SHPlayerInfo::getShowdownField2() const { return _showdownField2; }
void SHPlayerInfo::setShowdownField2(int value) { _showdownField2 = value; }
int SHPlayerInfo::getShowdownField3() const { return _showdownField3; }
void SHPlayerInfo::setShowdownField3(int value) { _showdownField3 = value; }
float SHPlayerInfo::getWin() const { return _win; }
void SHPlayerInfo::setWin(float value) { _win = value; }
