/*
 * Holds one seat's record as plain values: the setters store without checking or clamping, and
 * nothing here tells a listener that something changed. The fields have two lifetimes. Those that
 * reset() clears belong to the current hand, while the five in the constructor's initialiser list
 * outlive it until a setter overwrites them, so a reader can still see the previous hand's values
 * there after a reset.
 */
#include "games/jh/JHPlayerInfo.h"

#include <utility>

// The initialiser list covers just the fields reset() leaves alone, and reset() gives the rest
// their first values. A new number or flag has to be set in one of the two, or it starts out
// indeterminate.
JHPlayerInfo::JHPlayerInfo()
    : _resultWin(0.0f)
    , _looked(false)
    , _lastBet(0.0f)
    , _cardType(JH_CARD_TYPE_DANZHANG)
    , _winAmount(0.0f)
{
    reset();
}

void JHPlayerInfo::reset()
{
    _seatStatus = 0;
    _state = JH_STATE_EMPTY;
    _seatAmount = 0.0f;
    _roundBet = 0.0f;
    _totalBet = 0.0f;
    _gold = 0.0f;
    _occupancy = 0;
    _userId.clear();
    _nickName.clear();
    _address.clear();
    _self = false;
    _lookAllowed = false;
    _compareAllowed = false;
    _seated = false;
    // 0 is the face-down card, so JHCardFaceImage() gives the back for each card until real values
    // are written.
    for (int& card : cards) {
        card = 0;
    }
}

int JHPlayerInfo::getSeatStatus() const { return _seatStatus; }
void JHPlayerInfo::setSeatStatus(int value) { _seatStatus = value; }
int JHPlayerInfo::getState() const { return _state; }
void JHPlayerInfo::setState(int value) { _state = value; }
float JHPlayerInfo::getSeatAmount() const { return _seatAmount; }
void JHPlayerInfo::setSeatAmount(float value) { _seatAmount = value; }
float JHPlayerInfo::getRoundBet() const { return _roundBet; }
void JHPlayerInfo::setRoundBet(float value) { _roundBet = value; }
float JHPlayerInfo::getTotalBet() const { return _totalBet; }
void JHPlayerInfo::setTotalBet(float value) { _totalBet = value; }
float JHPlayerInfo::getGold() const { return _gold; }
void JHPlayerInfo::setGold(float value) { _gold = value; }
int JHPlayerInfo::getOccupancy() const { return _occupancy; }
void JHPlayerInfo::setOccupancy(int value) { _occupancy = value; }
std::string JHPlayerInfo::getUserId() const { return _userId; }
// The parameter is already the setter's own string, so moving it into the field saves a second
// copy.
void JHPlayerInfo::setUserId(std::string value) { _userId = std::move(value); }
std::string JHPlayerInfo::getNickName() const { return _nickName; }
void JHPlayerInfo::setNickName(std::string value) { _nickName = std::move(value); }
std::string JHPlayerInfo::getAddress() const { return _address; }
void JHPlayerInfo::setAddress(std::string value) { _address = std::move(value); }
float JHPlayerInfo::getResultWin() const { return _resultWin; }
void JHPlayerInfo::setResultWin(float value) { _resultWin = value; }
bool JHPlayerInfo::isSelf() const { return _self; }
void JHPlayerInfo::setSelf(bool value) { _self = value; }
bool JHPlayerInfo::isLooked() const { return _looked; }
void JHPlayerInfo::setLooked(bool value) { _looked = value; }
bool JHPlayerInfo::isLookAllowed() const { return _lookAllowed; }
void JHPlayerInfo::setLookAllowed(bool value) { _lookAllowed = value; }
bool JHPlayerInfo::isCompareAllowed() const { return _compareAllowed; }
void JHPlayerInfo::setCompareAllowed(bool value) { _compareAllowed = value; }
bool JHPlayerInfo::isSeated() const { return _seated; }
void JHPlayerInfo::setSeated(bool value) { _seated = value; }
float JHPlayerInfo::getLastBet() const { return _lastBet; }
void JHPlayerInfo::setLastBet(float value) { _lastBet = value; }
int JHPlayerInfo::getCardType() const { return _cardType; }
void JHPlayerInfo::setCardType(int value) { _cardType = value; }
float JHPlayerInfo::getWinAmount() const { return _winAmount; }
void JHPlayerInfo::setWinAmount(float value) { _winAmount = value; }
