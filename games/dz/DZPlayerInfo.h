#pragma once
// One seat of the hold'em table. Written by DZGameDelegate only (and by the
// resets); the scene reads a copy taken at the start of each callback.
#include <string>

#include "games/shared/PokerPlayerInfo.h"

#include "protocol/DZProtocol.h"

class DZPlayerInfo : public PokerPlayerInfo {
public:
    // Empty strings, the reset values, self false; seatAmount, gold,
    // spareFloat, showdownField3 and win 0.
    DZPlayerInfo();
    DZPlayerInfo(const DZPlayerInfo&) = default;
    DZPlayerInfo& operator=(const DZPlayerInfo&) = default;
    virtual ~DZPlayerInfo();

    virtual float getSeatField4() const;
    virtual void setSeatField4(float value);
    virtual float getSpareFloat() const;
    virtual void setSpareFloat(float value);

    // seatStatus, state, seatField4, roundBet, spareValue, the hole cards and
    // their flags to 0 or false, the strings empty. seatAmount, gold,
    // spareFloat, self, showdownField3 and win keep their values.
    void reset();

    // The two hole cards (card numbers 0 to 52, 0 the back) and whether each
    // belongs to the winning hand.
    int holeCards[DZ_HOLE_CARD_COUNT];
    bool holeCardFlags[DZ_HOLE_CARD_COUNT];

private:
    float _seatField4;
    float _spareFloat;
};
