/*
 * Holds what the client knows of one room: its configuration, the banker, the round and the lists
 * of players and applicants. Each setter only stores its value, without checking ranges or
 * updating related fields, so limits and consistency are up to the callers, such as the readers in
 * BankerRecordText. The lists are parallel vectors joined by index and have to be filled and
 * cleared together.
 */
#include "games/shared/BankerRoomInfo.h"

#include <utility>

// A new room has the system as banker and state 0, which is none of the round phases, so
// isBettingState is false until a phase is stored. Strings and lists start empty.
BankerRoomInfo::BankerRoomInfo()
    : _reconnect(false)
    , _gameState(0)
    , _roomParam1(0.0f)
    , _roomParam2(0.0f)
    , _roomParam3(0.0f)
    , _roomParam4(0)
    , _roomParam5(0)
    , _roomParam6(0)
    , _bankerLimit(0.0)
    , _playerLimit(0.0)
    , _areaLimit(0.0)
    , _roomParam11(0)
    , _applyBankerInterval(0.0f)
    , _playerListInterval(0.0f)
    , _bankerId(BANKER_SYSTEM_ID)
    , _bankerGold(0.0)
    , _bankerRounds(0)
    , _bankerScore(0.0)
    , _bankerChanged(false)
    , _bankerWin(0.0)
    , _bankerFee(0.0)
    , _myWin(0.0)
    , _myFee(0.0)
    , _time(0)
    , _roadCapacity(0)
    , _winner(0)
{
    // The initializer list does not cover this array, so it is zeroed here; readBankerRoomConfig
    // later overwrites all its entries.
    for (float& value : chipValues) {
        value = 0.0f;
    }
}

BankerRoomInfo::~BankerRoomInfo() = default;

bool BankerRoomInfo::isReconnect() const { return _reconnect; }
void BankerRoomInfo::setReconnect(bool value) { _reconnect = value; }
int BankerRoomInfo::getGameState() const { return _gameState; }
// Takes a plain int, so a number outside BJLGameState is kept as it is.
void BankerRoomInfo::setGameState(int value) { _gameState = value; }
// The number in a roomParam name is the field's position in the configuration text. The missing
// numbers have names of their own: 7 is chipValues, 8 to 10 are the limits, 12 and 13 the
// intervals.
std::string BankerRoomInfo::getRoomParam0() const { return _roomParam0; }
void BankerRoomInfo::setRoomParam0(std::string value) { _roomParam0 = std::move(value); }
float BankerRoomInfo::getRoomParam1() const { return _roomParam1; }
void BankerRoomInfo::setRoomParam1(float value) { _roomParam1 = value; }
float BankerRoomInfo::getRoomParam2() const { return _roomParam2; }
void BankerRoomInfo::setRoomParam2(float value) { _roomParam2 = value; }
float BankerRoomInfo::getRoomParam3() const { return _roomParam3; }
void BankerRoomInfo::setRoomParam3(float value) { _roomParam3 = value; }
int BankerRoomInfo::getRoomParam4() const { return _roomParam4; }
void BankerRoomInfo::setRoomParam4(int value) { _roomParam4 = value; }
int BankerRoomInfo::getRoomParam5() const { return _roomParam5; }
void BankerRoomInfo::setRoomParam5(int value) { _roomParam5 = value; }
int BankerRoomInfo::getRoomParam6() const { return _roomParam6; }
void BankerRoomInfo::setRoomParam6(int value) { _roomParam6 = value; }
// The limits are doubles, unlike the float parameters above: a float would turn 16777217 into
// 16777216.
double BankerRoomInfo::getBankerLimit() const { return _bankerLimit; }
void BankerRoomInfo::setBankerLimit(double value) { _bankerLimit = value; }
double BankerRoomInfo::getPlayerLimit() const { return _playerLimit; }
void BankerRoomInfo::setPlayerLimit(double value) { _playerLimit = value; }
double BankerRoomInfo::getAreaLimit() const { return _areaLimit; }
void BankerRoomInfo::setAreaLimit(double value) { _areaLimit = value; }
int BankerRoomInfo::getRoomParam11() const { return _roomParam11; }
void BankerRoomInfo::setRoomParam11(int value) { _roomParam11 = value; }
// Both intervals are in milliseconds, so 3000 means three seconds.
float BankerRoomInfo::getApplyBankerInterval() const { return _applyBankerInterval; }
void BankerRoomInfo::setApplyBankerInterval(float value) { _applyBankerInterval = value; }
float BankerRoomInfo::getPlayerListInterval() const { return _playerListInterval; }
void BankerRoomInfo::setPlayerListInterval(float value) { _playerListInterval = value; }
// Starts as the raw BANKER_SYSTEM_ID, but readBankerRecord stores the system's display text in its
// place. After a record, a comparison with "-9" therefore does not find the system banker unless
// that text is the same.
std::string BankerRoomInfo::getBankerId() const { return _bankerId; }
void BankerRoomInfo::setBankerId(std::string value) { _bankerId = std::move(value); }
double BankerRoomInfo::getBankerGold() const { return _bankerGold; }
void BankerRoomInfo::setBankerGold(double value) { _bankerGold = value; }
int BankerRoomInfo::getBankerRounds() const { return _bankerRounds; }
void BankerRoomInfo::setBankerRounds(int value) { _bankerRounds = value; }
double BankerRoomInfo::getBankerScore() const { return _bankerScore; }
void BankerRoomInfo::setBankerScore(double value) { _bankerScore = value; }
// Reading does not reset the flag. It keeps the outcome of the latest banker record, since
// readBankerRecord writes it both when the id changed and when it did not.
bool BankerRoomInfo::isBankerChanged() const { return _bankerChanged; }
void BankerRoomInfo::setBankerChanged(bool value) { _bankerChanged = value; }
double BankerRoomInfo::getBankerWin() const { return _bankerWin; }
void BankerRoomInfo::setBankerWin(double value) { _bankerWin = value; }
double BankerRoomInfo::getBankerFee() const { return _bankerFee; }
void BankerRoomInfo::setBankerFee(double value) { _bankerFee = value; }
double BankerRoomInfo::getMyWin() const { return _myWin; }
void BankerRoomInfo::setMyWin(double value) { _myWin = value; }
double BankerRoomInfo::getMyFee() const { return _myFee; }
void BankerRoomInfo::setMyFee(double value) { _myFee = value; }
int BankerRoomInfo::getTime() const { return _time; }
void BankerRoomInfo::setTime(int value) { _time = value; }
std::string BankerRoomInfo::getRoundId() const { return _roundId; }
void BankerRoomInfo::setRoundId(std::string value) { _roundId = std::move(value); }
// Returns a copy, so changing the result leaves the record untouched.
std::string BankerRoomInfo::getRoad() const { return _road; }
void BankerRoomInfo::setRoad(std::string value) { _road = std::move(value); }
std::string BankerRoomInfo::getLastEntry() const { return _lastEntry; }
void BankerRoomInfo::setLastEntry(std::string value) { _lastEntry = std::move(value); }
int BankerRoomInfo::getRoadCapacity() const { return _roadCapacity; }
// Only stored; setRoad does not shorten the road to this capacity.
void BankerRoomInfo::setRoadCapacity(int value) { _roadCapacity = value; }
int BankerRoomInfo::getWinner() const { return _winner; }
void BankerRoomInfo::setWinner(int value) { _winner = value; }

// Both lists go together, or the texts would no longer match the ids by index. Call it before
// readPlayerListEntries when a message replaces the list, because that function appends.
void BankerRoomInfo::clearPlayerList()
{
    playerIds.clear();
    playerTexts.clear();
}

// Has no limit of its own; readPlayerListEntries checks the size first. Each call needs one
// addPlayerText to keep the two lists equally long.
void BankerRoomInfo::addPlayerId(std::string id) { playerIds.push_back(std::move(id)); }

void BankerRoomInfo::addPlayerText(std::string text) { playerTexts.push_back(std::move(text)); }

// Adds the id alone; readBankerQueue pushes the matching gold or text straight into its vector.
void BankerRoomInfo::addApplicantId(std::string id) { applicantIds.push_back(std::move(id)); }

// Both value lists are emptied because a queue message fills only one of them. If three gold
// values were followed by a queue of two texts, the old gold would otherwise stay beside the new
// ids.
void BankerRoomInfo::clearApplicants()
{
    applicantIds.clear();
    applicantGold.clear();
    applicantTexts.clear();
}
