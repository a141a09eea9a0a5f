#include "games/dz/DZPlayerInfo.h"

#include <utility>

DZPlayerInfo::DZPlayerInfo()
    : holeCards{0, 0}
    , holeCardFlags{false, false}
    , _seatStatus(0)
    , _state(0)
    , _seatAmount(0.0f)
    , _seatField4(0.0f)
    , _roundBet(0.0f)
    , _gold(0.0f)
    , _spareValue(0)
    , _spareFloat(0.0f)
    , _self(false)
    , _showdownField3(0)
    , _win(0.0f)
{
    reset();
}

DZPlayerInfo::~DZPlayerInfo() = default;

void DZPlayerInfo::reset()
{
    _seatStatus = 0;
    _state = DZ_STATE_EMPTY;
    _seatField4 = 0.0f;
    _roundBet = 0.0f;
    _spareValue = 0;
    _userId.clear();
    _nickName.clear();
    _address.clear();
    for (int i = 0; i < DZ_HOLE_CARD_COUNT; ++i) {
        holeCards[i] = 0;
        holeCardFlags[i] = false;
    }
}

int DZPlayerInfo::getSeatStatus() const { return _seatStatus; }
void DZPlayerInfo::setSeatStatus(int value) { _seatStatus = value; }
int DZPlayerInfo::getState() const { return _state; }
void DZPlayerInfo::setState(int value) { _state = value; }
float DZPlayerInfo::getSeatAmount() const { return _seatAmount; }
void DZPlayerInfo::setSeatAmount(float value) { _seatAmount = value; }
float DZPlayerInfo::getSeatField4() const { return _seatField4; }
void DZPlayerInfo::setSeatField4(float value) { _seatField4 = value; }
float DZPlayerInfo::getRoundBet() const { return _roundBet; }
void DZPlayerInfo::setRoundBet(float value) { _roundBet = value; }
float DZPlayerInfo::getGold() const { return _gold; }
void DZPlayerInfo::setGold(float value) { _gold = value; }
int DZPlayerInfo::getSpareValue() const { return _spareValue; }
void DZPlayerInfo::setSpareValue(int value) { _spareValue = value; }
std::string DZPlayerInfo::getUserId() const { return _userId; }
void DZPlayerInfo::setUserId(std::string value) { _userId = std::move(value); }
std::string DZPlayerInfo::getNickName() const { return _nickName; }
void DZPlayerInfo::setNickName(std::string value) { _nickName = std::move(value); }
std::string DZPlayerInfo::getAddress() const { return _address; }
void DZPlayerInfo::setAddress(std::string value) { _address = std::move(value); }
float DZPlayerInfo::getSpareFloat() const { return _spareFloat; }
void DZPlayerInfo::setSpareFloat(float value) { _spareFloat = value; }
bool DZPlayerInfo::isSelf() const { return _self; }
void DZPlayerInfo::setSelf(bool value) { _self = value; }
int DZPlayerInfo::getShowdownField3() const { return _showdownField3; }
void DZPlayerInfo::setShowdownField3(int value) { _showdownField3 = value; }
float DZPlayerInfo::getWin() const { return _win; }
void DZPlayerInfo::setWin(float value) { _win = value; }
