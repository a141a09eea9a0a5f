/*
 * Holds the table-wide values in one plain object with no logic beyond storing them. The
 * constructor and reset() define the same starting values, so a field that has to start over with
 * the table needs an entry in both. The setters check no ranges; a caller has to recognise the
 * unset values itself.
 */
#include "games/ddz/DDZRoomInfo.h"

#include <utility>

namespace DDZ {

// The unset seats, -1 and 0xFF, lie outside the seat range 0 to 2, because 0 is a real seat. The
// first card starts at 0xFF since 0x00 already stands for the card back.
DDZRoomInfo::DDZRoomInfo()
    : bottomCards{0, 0, 0}
    , _commissionRate(0.0f)
    , _spareValue(0)
    , _enterValue(0.0f)
    , _ownSeat(-1)
    , _gameState(0)
    , _landlordSeat(-1)
    , _callScore(0)
    , _callPromptValue(0.0f)
    , _multiple(0.0f)
    , _baseScore(0.0f)
    , _snapshotValue(0)
    , _snapshotNumber(0)
    , _startValue(0)
    , _firstCard(0xFF)
    , _firstCardSeat(0xFF)
    , _ownWin(false)
{
}

DDZRoomInfo::~DDZRoomInfo() {}

// Leaves _gameState and _snapshotValue alone, along with the snapshot title and name, so after a
// reset these still hold what was last set.
void DDZRoomInfo::reset()
{
    bottomCards[0] = 0;
    bottomCards[1] = 0;
    bottomCards[2] = 0;
    // DDZProtocol.h defines a view seat as (seat - own seat) mod 3. With -1 here, seat 0 would
    // come out as view seat 1, so the own seat must be set again before seats are converted.
    _ownSeat = -1;
    _landlordSeat = -1;
    _callScore = 0;
    _callPromptValue = 0.0f;
    _multiple = 0.0f;
    _baseScore = 0.0f;
    _snapshotNumber = 0;
    _startValue = 0;
    _firstCard = 0xFF;
    _firstCardSeat = 0xFF;
    _ownWin = false;
}

std::string DDZRoomInfo::getRoomName() const { return _roomName; }
// The text is taken by value and moved in, while the getter returns a copy that later changes do
// not reach.
void DDZRoomInfo::setRoomName(std::string value) { _roomName = std::move(value); }
float DDZRoomInfo::getCommissionRate() const { return _commissionRate; }
void DDZRoomInfo::setCommissionRate(float value) { _commissionRate = value; }
int DDZRoomInfo::getSpareValue() const { return _spareValue; }
void DDZRoomInfo::setSpareValue(int value) { _spareValue = value; }
float DDZRoomInfo::getEnterValue() const { return _enterValue; }
void DDZRoomInfo::setEnterValue(float value) { _enterValue = value; }
std::string DDZRoomInfo::getSnapshotTitle() const { return _snapshotTitle; }
void DDZRoomInfo::setSnapshotTitle(std::string value) { _snapshotTitle = std::move(value); }
std::string DDZRoomInfo::getSnapshotName() const { return _snapshotName; }
void DDZRoomInfo::setSnapshotName(std::string value) { _snapshotName = std::move(value); }
int DDZRoomInfo::getOwnSeat() const { return _ownSeat; }
void DDZRoomInfo::setOwnSeat(int value) { _ownSeat = value; }
int DDZRoomInfo::getGameState() const { return _gameState; }
void DDZRoomInfo::setGameState(int value) { _gameState = value; }
int DDZRoomInfo::getLandlordSeat() const { return _landlordSeat; }
void DDZRoomInfo::setLandlordSeat(int value) { _landlordSeat = value; }
int DDZRoomInfo::getCallScore() const { return _callScore; }
void DDZRoomInfo::setCallScore(int value) { _callScore = value; }
float DDZRoomInfo::getCallPromptValue() const { return _callPromptValue; }
void DDZRoomInfo::setCallPromptValue(float value) { _callPromptValue = value; }
float DDZRoomInfo::getMultiple() const { return _multiple; }
void DDZRoomInfo::setMultiple(float value) { _multiple = value; }
float DDZRoomInfo::getBaseScore() const { return _baseScore; }
void DDZRoomInfo::setBaseScore(float value) { _baseScore = value; }
int DDZRoomInfo::getSnapshotValue() const { return _snapshotValue; }
void DDZRoomInfo::setSnapshotValue(int value) { _snapshotValue = value; }
int DDZRoomInfo::getSnapshotNumber() const { return _snapshotNumber; }
void DDZRoomInfo::setSnapshotNumber(int value) { _snapshotNumber = value; }
int DDZRoomInfo::getStartValue() const { return _startValue; }
void DDZRoomInfo::setStartValue(int value) { _startValue = value; }
DDZCardByte DDZRoomInfo::getFirstCard() const { return _firstCard; }
void DDZRoomInfo::setFirstCard(DDZCardByte value) { _firstCard = value; }
// Compare the unset value with 0xFF, not -1: the unsigned char is promoted to 255, which never
// equals -1.
unsigned char DDZRoomInfo::getFirstCardSeat() const { return _firstCardSeat; }
void DDZRoomInfo::setFirstCardSeat(unsigned char value) { _firstCardSeat = value; }
// False covers both a lost game and one without a result yet, so it cannot tell the two apart.
bool DDZRoomInfo::getOwnWin() const { return _ownWin; }
void DDZRoomInfo::setOwnWin(bool value) { _ownWin = value; }

} // namespace DDZ
