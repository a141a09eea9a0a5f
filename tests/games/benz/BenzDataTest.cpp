// The car-wheel record's betting rules and tables: bets come off the gold at
// once, the order and strictness of the three checks, and the track tables.
#include <gtest/gtest.h>

#include "games/benz/BenzData.h"
#include "games/benz/BenzTypes.h"
#include "games/shared/WheelGameProtocol.h"
#include "support/WheelRecord.h"

using namespace Benz;

namespace {

// A record with chips 10, 20, 100, 450, 50 and 1000 and the given gold and limits.
BenzData table(double gold, float areaLimit, float totalLimit)
{
    // Chips are indexed from 0 and come first in checkBet and addBet: (3, 4) is chip 450 on area
    // 4.
    return wheeltest::wheelRecord<BenzData>({10, 20, 100, 450, 50, 1000}, gold, areaLimit, totalLimit);
}

} // namespace

TEST(BenzData, NewRecordHasZeroedAreasAndScore)
{
    // Keys 0 to 8: the eight areas and the unused 0.
    wheeltest::expectNewRecord(BenzData(), 9u);
}

TEST(BenzData, AcceptedBetComesOffTheGold)
{
    BenzData d = table(100, 1000, 1000);
    EXPECT_EQ(d.checkBet(2, 1), BET_OK); // 100 is not more than 100
    d.addBet(2, 1);
    EXPECT_EQ(d.getGold(), 0.0);
    // The first bet left 0 gold, so even the smallest chip, 10, is refused.
    EXPECT_EQ(d.checkBet(0, 1), BET_NO_MONEY);

    BenzData e = table(500, 1000, 1000);
    e.addBet(0, 3);
    e.addBet(0, 3);
    // Bets on one area add up: 10 + 10 = 20, and the gold falls by the same 20.
    EXPECT_EQ(e.areaTotals[3], 20.0f);
    EXPECT_EQ(e.getRoundBet(), 20.0f);
    EXPECT_EQ(e.getGold(), 480.0);
}

TEST(BenzData, AreaAndTotalLimitsAreStrict)
{
    BenzData d = table(10000, 500, 10000);
    d.addBet(3, 3);                      // 450
    EXPECT_EQ(d.checkBet(4, 3), BET_OK); // 500 exactly
    d.addBet(4, 3);
    // One more 10 would make 510 on area 3, over its 500.
    EXPECT_EQ(d.checkBet(0, 3), BET_AREA_LIMIT);
    // The area limit counts each area by itself: area 4 is still empty, though 500 is already bet
    // in the round.
    EXPECT_EQ(d.checkBet(0, 4), BET_OK);

    BenzData t = table(10000, 10000, 200);
    t.addBet(2, 1);
    t.addBet(4, 2);
    t.addBet(1, 3);
    t.addBet(1, 4); // 190
    // 190 + 10 = 200 just meets the total limit, while 190 + 20 = 210 below passes it. Gold and
    // area limit are far too high to refuse either.
    EXPECT_EQ(t.checkBet(0, 5), BET_OK);
    EXPECT_EQ(t.checkBet(1, 5), BET_TOTAL_LIMIT);
}

TEST(BenzData, RefusalsComeInOrderAndChangeNothing)
{
    // A chip of 10 breaks all three rules at once; raising gold and then the area limit uncovers
    // the next refusal in turn.
    BenzData d = table(5, 5, 5);
    EXPECT_EQ(d.checkBet(0, 2), BET_NO_MONEY);
    d.setGold(1000);
    EXPECT_EQ(d.checkBet(0, 2), BET_AREA_LIMIT);
    d.setAreaBetLimit(1000);
    EXPECT_EQ(d.checkBet(0, 2), BET_TOTAL_LIMIT);
    EXPECT_EQ(d.getGold(), 1000.0);
    EXPECT_EQ(d.getRoundBet(), 0.0f);

    // A chip index outside the list is refused as lack of money even with 1000 gold, and an area
    // outside 1 to 8 as an area limit.
    EXPECT_EQ(d.checkBet(-1, 2), BET_NO_MONEY);
    EXPECT_EQ(d.checkBet(0, 9), BET_AREA_LIMIT);
    d.addBet(0, 9);
    d.addBet(7, 1);
    EXPECT_EQ(d.getGold(), 1000.0);
    // Still keys 0 to 8: the refused bet on area 9 must not create an entry.
    EXPECT_EQ(d.areaTotals.size(), 9u);
}

TEST(BenzData, ResetKeepsTheLoweredGold)
{
    BenzData d = table(100, 1000, 1000);
    d.addBet(0, 2);
    d.resetBets();
    // 100 - 10 = 90: the reset clears the bets without paying them back.
    EXPECT_EQ(d.getGold(), 90.0);
    EXPECT_EQ(d.getRoundBet(), 0.0f);
    EXPECT_EQ(formatWheelBetList(d.areaTotals, BENZ_AREA_COUNT), "0,0,0,0,0,0,0,0");
}

TEST(BenzTypes, TrackPositionsOfEveryType)
{
    // Every position of the track belongs to exactly one type 1 to 8.
    int count[BENZ_TYPE_TABLE_SIZE] = {};
    for (int p = 0; p < BENZ_TRACK_SIZE; ++p) {
        int t = benzTrackType(p);
        // Fatal checks, because the type indexes the count array on the next lines.
        ASSERT_GE(t, 1);
        ASSERT_LE(t, 8);
        ++count[t];
    }
    for (int t = 1; t < BENZ_TYPE_TABLE_SIZE; ++t) {
        EXPECT_EQ(count[t], 4) << t;
        for (int k = 0; k < 4; ++k) {
            // The two lookups must agree: the k-th place of a type, k from 0 to 3, maps back to
            // that type.
            EXPECT_EQ(benzTrackType(benzTrackPosition(t, k)), t);
        }
    }
    EXPECT_EQ(benzTrackPosition(5, 3), 31);
    // Type 0 is answered as type 1, while type 9 and a fifth place give -1.
    EXPECT_EQ(benzTrackPosition(0, 0), benzTrackPosition(1, 0));
    EXPECT_EQ(benzTrackPosition(9, 0), -1);
    EXPECT_EQ(benzTrackPosition(1, 4), -1);
    EXPECT_EQ(benzTrackType(32), 0);
    // Position 0 belongs to the last quarter, so quarters don't start counting at the track's
    // first position.
    EXPECT_EQ(benzTrackQuarter(0), 3);
    EXPECT_EQ(benzTrackQuarter(12), 1);
    EXPECT_EQ(benzTrackQuarter(20), 2);
    EXPECT_STREQ(benzTableEntry(BenzResultLogos, 9), "");
    EXPECT_STREQ(benzTableEntry(BenzAreaMaskImages, 1), "benchi_xs_quyu_05.png");
}
