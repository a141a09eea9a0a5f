/*
 * Holds the values of one seat behind plain virtual accessors that neither check nor convert what
 * they are given. The table cards are public instead, and only the first tableCardCount entries
 * count.
 */
#include "games/ddz/DDZPlayerInfo.h"

#include <cstring>
#include <utility>

namespace DDZ {

DDZPlayerInfo::DDZPlayerInfo()
    : tableCardCount(0)
    , _userId(0)
    , _hosting(false)
    , _hostButton(false)
    , _cardNumber(0)
    , _snapshotFloat(0.0f)
    , _doubled(false)
    , _snapshotInt(0)
    , _spareIndex(-1)
    , _gold(0.0)
    , _startSeatValue(0)
    , _dealValue(0)
{
    // Clears the whole array, not just the entries in use, so no byte of it is indeterminate
    // before the first cards are written.
    std::memset(tableCards, 0, sizeof(tableCards));
}

DDZPlayerInfo::~DDZPlayerInfo() {}

// After a reset the user id is 0 and the spare index -1, yet a card number of 17 set earlier is
// still 17. Anything that must not carry over to the next user of the record has to be checked
// against this list. Setting the count to 0 is enough to empty the table cards.
void DDZPlayerInfo::reset()
{
    tableCardCount = 0;
    _userId = 0;
    _hosting = false;
    _hostButton = false;
    _doubled = false;
    _snapshotInt = 0;
    _spareIndex = -1;
    _gold = 0.0;
}

std::string DDZPlayerInfo::getNickName() const { return _nickName; }
// The text is taken by value and moved into the member, so a temporary is not copied again. The
// getters return copies, so changing a returned string leaves the record as it was.
void DDZPlayerInfo::setNickName(std::string value) { _nickName = std::move(value); }
std::string DDZPlayerInfo::getIdText() const { return _idText; }
void DDZPlayerInfo::setIdText(std::string value) { _idText = std::move(value); }
int DDZPlayerInfo::getUserId() const { return _userId; }
void DDZPlayerInfo::setUserId(int value) { _userId = value; }
bool DDZPlayerInfo::getHosting() const { return _hosting; }
void DDZPlayerInfo::setHosting(bool value) { _hosting = value; }
bool DDZPlayerInfo::getHostButton() const { return _hostButton; }
void DDZPlayerInfo::setHostButton(bool value) { _hostButton = value; }
int DDZPlayerInfo::getCardNumber() const { return _cardNumber; }
void DDZPlayerInfo::setCardNumber(int value) { _cardNumber = value; }
float DDZPlayerInfo::getSnapshotFloat() const { return _snapshotFloat; }
void DDZPlayerInfo::setSnapshotFloat(float value) { _snapshotFloat = value; }
bool DDZPlayerInfo::getDoubled() const { return _doubled; }
void DDZPlayerInfo::setDoubled(bool value) { _doubled = value; }
int DDZPlayerInfo::getSnapshotInt() const { return _snapshotInt; }
void DDZPlayerInfo::setSnapshotInt(int value) { _snapshotInt = value; }
std::string DDZPlayerInfo::getAddress() const { return _address; }
void DDZPlayerInfo::setAddress(std::string value) { _address = std::move(value); }
int DDZPlayerInfo::getSpareIndex() const { return _spareIndex; }
void DDZPlayerInfo::setSpareIndex(int value) { _spareIndex = value; }
double DDZPlayerInfo::getGold() const { return _gold; }
void DDZPlayerInfo::setGold(double value) { _gold = value; }
int DDZPlayerInfo::getStartSeatValue() const { return _startSeatValue; }
void DDZPlayerInfo::setStartSeatValue(int value) { _startSeatValue = value; }
int DDZPlayerInfo::getDealValue() const { return _dealValue; }
void DDZPlayerInfo::setDealValue(int value) { _dealValue = value; }

} // namespace DDZ
