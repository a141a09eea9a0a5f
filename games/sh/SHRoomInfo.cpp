#include "games/sh/SHRoomInfo.h"

#include <utility>

SHRoomInfo::SHRoomInfo()
    : boardCards{}
    , boardFlagsA{}
    , boardFlagsB{}
    , _spareFloat(0.0f)
    , _tableLimit(0.0f)
    , _spareSeat1(-1)
    , _spareSeat2(-1)
    , _spareSeat3(-1)
    , _topCardIndex(1)
    , _firstSeat(0)
    , _betLimit(0.0f)
    , _showHandAmount(0.0f)
    , _actionTotal(0.0f)
    , _bestCardType(SH_CARD_TYPE_NONE)
{
    reset();
}

SHRoomInfo::~SHRoomInfo() = default;

void SHRoomInfo::reset()
{
    setPot(0.0f);
    for (int i = 0; i < SH_MAX_CARDS; ++i) {
        boardCards[i] = 0;
        boardFlagsA[i] = false;
        boardFlagsB[i] = false;
    }
    _spareSeat1 = -1;
    _spareSeat2 = -1;
    _spareSeat3 = -1;
    _topCardIndex = 1;
}

float SHRoomInfo::getSpareFloat() const { return _spareFloat; }
void SHRoomInfo::setSpareFloat(float value) { _spareFloat = value; }
float SHRoomInfo::getTableLimit() const { return _tableLimit; }
void SHRoomInfo::setTableLimit(float value) { _tableLimit = value; }
int SHRoomInfo::getSpareSeat1() const { return _spareSeat1; }
void SHRoomInfo::setSpareSeat1(int value) { _spareSeat1 = value; }
int SHRoomInfo::getSpareSeat2() const { return _spareSeat2; }
void SHRoomInfo::setSpareSeat2(int value) { _spareSeat2 = value; }
int SHRoomInfo::getSpareSeat3() const { return _spareSeat3; }
void SHRoomInfo::setSpareSeat3(int value) { _spareSeat3 = value; }
int SHRoomInfo::getTopCardIndex() const { return _topCardIndex; }
void SHRoomInfo::setTopCardIndex(int value) { _topCardIndex = value; }
int SHRoomInfo::getFirstSeat() const { return _firstSeat; }
void SHRoomInfo::setFirstSeat(int value) { _firstSeat = value; }
float SHRoomInfo::getBetLimit() const { return _betLimit; }
void SHRoomInfo::setBetLimit(float value) { _betLimit = value; }
float SHRoomInfo::getShowHandAmount() const { return _showHandAmount; }
void SHRoomInfo::setShowHandAmount(float value) { _showHandAmount = value; }
float SHRoomInfo::getActionTotal() const { return _actionTotal; }
void SHRoomInfo::setActionTotal(float value) { _actionTotal = value; }
int SHRoomInfo::getBestCardType() const { return _bestCardType; }
void SHRoomInfo::setBestCardType(int value) { _bestCardType = value; }
