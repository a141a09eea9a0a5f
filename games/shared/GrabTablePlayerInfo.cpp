/*
 * Keeps the last known values of one seat in plain fields behind accessors that neither check nor
 * convert. The base record has no cards: its three card methods are empty defaults for a game's
 * record to override.
 */
#include "games/shared/GrabTablePlayerInfo.h"

#include <utility>

// Sets just the five fields that reset() keeps from round to round and leaves the others to it. A
// new field has to be set in one of the two places, or it starts indeterminate.
GrabTablePlayerInfo::GrabTablePlayerInfo()
    : _winner(false)
    , _stillToBet(false)
    , _winAmount(0.0f)
    , _cardType(0)
    , _handExtra(0)
{
    // A virtual call in a constructor goes no further than this class, so an override of reset()
    // does not run here. A derived record must give its own cards their first values.
    GrabTablePlayerInfo::reset();
}

// An override that clears cards must also call this one, or the old texts and amounts stay. A win
// amount of 12.5 still reads 12.5 afterwards.
void GrabTablePlayerInfo::reset()
{
    _seatStatus = 0;
    _state = 0;
    _seatAmount = 0.0f;
    _roundBet = 0.0f;
    _gold = 0.0f;
    _occupancy = 0;
    _userId.clear();
    _nickName.clear();
    _address.clear();
    _self = false;
    _opened = false;
}

// With a count of 0, a loop over the cards of a bare record runs no step.
int GrabTablePlayerInfo::cardCount() const { return 0; }

int GrabTablePlayerInfo::card(int /*k*/) const { return 0; }

void GrabTablePlayerInfo::setCard(int /*k*/, int /*value*/) {}

int GrabTablePlayerInfo::getSeatStatus() const { return _seatStatus; }
void GrabTablePlayerInfo::setSeatStatus(int value) { _seatStatus = value; }
int GrabTablePlayerInfo::getState() const { return _state; }
void GrabTablePlayerInfo::setState(int value) { _state = value; }
float GrabTablePlayerInfo::getSeatAmount() const { return _seatAmount; }
void GrabTablePlayerInfo::setSeatAmount(float value) { _seatAmount = value; }
float GrabTablePlayerInfo::getRoundBet() const { return _roundBet; }
void GrabTablePlayerInfo::setRoundBet(float value) { _roundBet = value; }
float GrabTablePlayerInfo::getGold() const { return _gold; }
void GrabTablePlayerInfo::setGold(float value) { _gold = value; }
int GrabTablePlayerInfo::getOccupancy() const { return _occupancy; }
void GrabTablePlayerInfo::setOccupancy(int value) { _occupancy = value; }
// Returns a copy, so the caller's text survives a later reset().
std::string GrabTablePlayerInfo::getUserId() const { return _userId; }
void GrabTablePlayerInfo::setUserId(std::string value) { _userId = std::move(value); }
std::string GrabTablePlayerInfo::getNickName() const { return _nickName; }
void GrabTablePlayerInfo::setNickName(std::string value) { _nickName = std::move(value); }
std::string GrabTablePlayerInfo::getAddress() const { return _address; }
void GrabTablePlayerInfo::setAddress(std::string value) { _address = std::move(value); }
bool GrabTablePlayerInfo::isWinner() const { return _winner; }
void GrabTablePlayerInfo::setWinner(bool value) { _winner = value; }
bool GrabTablePlayerInfo::isSelf() const { return _self; }
void GrabTablePlayerInfo::setSelf(bool value) { _self = value; }
bool GrabTablePlayerInfo::isOpened() const { return _opened; }
void GrabTablePlayerInfo::setOpened(bool value) { _opened = value; }
bool GrabTablePlayerInfo::isStillToBet() const { return _stillToBet; }
void GrabTablePlayerInfo::setStillToBet(bool value) { _stillToBet = value; }
float GrabTablePlayerInfo::getWinAmount() const { return _winAmount; }
void GrabTablePlayerInfo::setWinAmount(float value) { _winAmount = value; }
int GrabTablePlayerInfo::getCardType() const { return _cardType; }
void GrabTablePlayerInfo::setCardType(int value) { _cardType = value; }
int GrabTablePlayerInfo::getHandExtra() const { return _handExtra; }
void GrabTablePlayerInfo::setHandExtra(int value) { _handExtra = value; }
