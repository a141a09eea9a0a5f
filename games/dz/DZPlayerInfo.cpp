/*
 * Keeps the hold'em part of a seat on top of the shared poker record. The constructor zeroes its
 * own members and then calls reset, which leaves _spareFloat alone, so that value outlives later
 * resets.
 */
#include "games/dz/DZPlayerInfo.h"

#include <utility>

DZPlayerInfo::DZPlayerInfo() : holeCards{0, 0}, holeCardFlags{false, false}, _seatField4(0.0f), _spareFloat(0.0f)
{
    reset();
}

DZPlayerInfo::~DZPlayerInfo() = default;

void DZPlayerInfo::reset()
{
    static_assert(DZ_STATE_EMPTY == 0, "a cleared seat is empty");
    resetSeat();
    _seatField4 = 0.0f;
    for (int i = 0; i < DZ_HOLE_CARD_COUNT; ++i) {
        holeCards[i] = 0;
        holeCardFlags[i] = false;
    }
}

float DZPlayerInfo::getSeatField4() const { return _seatField4; }
void DZPlayerInfo::setSeatField4(float value) { _seatField4 = value; }
float DZPlayerInfo::getSpareFloat() const { return _spareFloat; }
void DZPlayerInfo::setSpareFloat(float value) { _spareFloat = value; }
