#pragma once
// A wheel game's record (birds and beasts, the car wheel) set up for the
// betting rules' tests (its six chips, gold and the two limits), and what a
// new record holds.
#include <gtest/gtest.h>

#include <cstddef>

#include "games/shared/WheelData.h"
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

// A new record: keys 0 to keys - 1 at 0, no round bet, no score, the
// default result delay.
inline void expectNewRecord(const WheelData& d, std::size_t keys)
{
    EXPECT_EQ(d.areaTotals.size(), keys);
    for (const auto& kv : d.areaTotals) {
        EXPECT_EQ(kv.second, 0.0f) << kv.first;
    }
    EXPECT_EQ(d.getRoundBet(), 0.0);
    EXPECT_EQ(d.getTotalScore(), 0.0);
    EXPECT_EQ(d.getResultDelay(), 3.0f);
}

} // namespace wheeltest
