#pragma once
// A wheel game's record (birds and beasts, the car wheel) set up for the
// betting rules' tests: its six chips, gold and the two limits.
#include "games/shared/WheelGameProtocol.h"

namespace wheeltest {

template <class Record>
Record wheelRecord(const float (&chips)[WHEEL_CHIP_COUNT], double gold, float areaLimit, float totalLimit)
{
    Record d;
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        d.chipValues[i] = chips[i];
    }
    d.setGold(gold);
    d.setAreaBetLimit(areaLimit);
    d.setTotalBetLimit(totalLimit);
    return d;
}

} // namespace wheeltest
