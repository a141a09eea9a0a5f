/*
 * Stores the room and round values of a table and gives them the start values of a table nobody
 * has joined yet. The setters keep whatever they are given without a range check, so a limit such
 * as the 0 to 5 players has to be met by the caller or cut by the reader.
 */
#include "games/shared/GrabTableRoomInfo.h"

#include <utility>

// With a player count of 0 the scene's seat loops run zero times, and a banker of -1 makes its
// restore step leave the banker mark alone.
GrabTableRoomInfo::GrabTableRoomInfo()
    : _rakeRate(0.1f)
    , _playerCount(0)
    , _baseBet(0.0f)
    , _heartbeatValue(0)
    , _myGold(0.0f)
    , _mySeat(0)
    , _bankerSeat(-1)
{
    // The array has no initial value of its own, so it is filled here before the bet buttons can
    // read it.
    for (float& value : betValues) {
        value = 1.0f;
    }
}

float GrabTableRoomInfo::getRakeRate() const { return _rakeRate; }
void GrabTableRoomInfo::setRakeRate(float value) { _rakeRate = value; }
std::string GrabTableRoomInfo::getRoomName() const { return _roomName; }
void GrabTableRoomInfo::setRoomName(std::string value) { _roomName = std::move(value); }
std::string GrabTableRoomInfo::getSpareText() const { return _spareText; }
void GrabTableRoomInfo::setSpareText(std::string value) { _spareText = std::move(value); }
int GrabTableRoomInfo::getPlayerCount() const { return _playerCount; }
void GrabTableRoomInfo::setPlayerCount(int value) { _playerCount = value; }
float GrabTableRoomInfo::getBaseBet() const { return _baseBet; }
void GrabTableRoomInfo::setBaseBet(float value) { _baseBet = value; }
int GrabTableRoomInfo::getHeartbeatValue() const { return _heartbeatValue; }
void GrabTableRoomInfo::setHeartbeatValue(int value) { _heartbeatValue = value; }
std::string GrabTableRoomInfo::getMyUserId() const { return _myUserId; }
void GrabTableRoomInfo::setMyUserId(std::string value) { _myUserId = std::move(value); }
float GrabTableRoomInfo::getMyGold() const { return _myGold; }
void GrabTableRoomInfo::setMyGold(float value) { _myGold = value; }
int GrabTableRoomInfo::getMySeat() const { return _mySeat; }
void GrabTableRoomInfo::setMySeat(int value) { _mySeat = value; }
int GrabTableRoomInfo::getBankerSeat() const { return _bankerSeat; }
void GrabTableRoomInfo::setBankerSeat(int value) { _bankerSeat = value; }
