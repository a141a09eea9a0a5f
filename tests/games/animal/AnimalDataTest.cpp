// The birds-and-beasts record's betting rules and tables: the order and
// strictness of the three checks, what a bet changes, and the tables a
// server value indexes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "games/animal/AnimalData.h"
#include "games/animal/AnimalTypes.h"
#include "games/shared/WheelGameProtocol.h"
#include "support/WheelRecord.h"

using namespace Animal;

namespace {

// A record with chips 10, 50, 100, 450, 5 and 1000 and the given gold and limits.
AnimalData table(double gold, float areaLimit, float totalLimit)
{
    // Tests name a chip by its index in this list, not by its value: chip 3 is 450 and chip 4 is
    // 5.
    return wheeltest::wheelRecord<AnimalData>({10, 50, 100, 450, 5, 1000}, gold, areaLimit, totalLimit);
}

} // namespace

TEST(AnimalData, NewRecordHasZeroedAreasAndScore)
{
    // Keys 0 to 13: the eleven areas and the two types bet on by none.
    wheeltest::expectNewRecord(AnimalData(), 14u);
}

TEST(AnimalData, GoldCheckCountsPendingBetsAndIsStrict)
{
    AnimalData d = table(100, 1000, 1000);
    EXPECT_EQ(d.checkBet(2, 3), BET_OK); // 100 is not more than 100
    d.addBet(2, 3);
    EXPECT_EQ(d.getGold(), 100.0); // pending bets stay in the gold
    // With 100 pending, the smallest chip makes 105, which is more than the gold of 100.
    EXPECT_EQ(d.checkBet(0, 4), BET_NO_MONEY);
}

TEST(AnimalData, AreaLimitIsPerAreaAndStrict)
{
    AnimalData d = table(10000, 500, 10000);
    d.addBet(3, 5);                      // 450
    EXPECT_EQ(d.checkBet(1, 5), BET_OK); // 500 exactly
    d.addBet(1, 5);
    // 500 + 10 passes the limit of 500, while area 6 below still has its own total of zero.
    EXPECT_EQ(d.checkBet(0, 5), BET_AREA_LIMIT);
    EXPECT_EQ(d.checkBet(0, 6), BET_OK);
    EXPECT_EQ(d.areaTotals[5], 500.0f);
}

TEST(AnimalData, TotalLimitCountsEveryArea)
{
    // The five bets are 100 + 50 + 10 + 10 + 10 = 180, each on a different area, so just a sum
    // over the areas can reach the limit of 200.
    AnimalData d = table(10000, 10000, 200);
    d.addBet(2, 1);
    d.addBet(1, 2);
    d.addBet(0, 3);
    d.addBet(0, 4);
    d.addBet(0, 5);
    EXPECT_EQ(d.getRoundBet(), 180.0);
    EXPECT_EQ(d.checkBet(0, 6), BET_OK); // 190
    d.addBet(0, 6);
    EXPECT_EQ(d.checkBet(0, 7), BET_OK); // 200 exactly
    d.addBet(0, 7);
    // Chip 4 is worth 5: 200 + 5 = 205 is over the limit.
    EXPECT_EQ(d.checkBet(4, 8), BET_TOTAL_LIMIT);
}

TEST(AnimalData, RefusalsAreReportedInOrderAndChangeNothing)
{
    // Gold, area and total limit all broken: gold wins; area and total: area wins.
    AnimalData d = table(5, 5, 5);
    // Chip 0 is worth 10, above all three limits of 5. Each step below lifts one limit and so
    // uncovers the next check.
    EXPECT_EQ(d.checkBet(0, 1), BET_NO_MONEY);
    d.setGold(1000);
    EXPECT_EQ(d.checkBet(0, 1), BET_AREA_LIMIT);
    d.setAreaBetLimit(1000);
    EXPECT_EQ(d.checkBet(0, 1), BET_TOTAL_LIMIT);
    EXPECT_EQ(d.areaTotals[1], 0.0f);
    EXPECT_EQ(d.getRoundBet(), 0.0);
}

TEST(AnimalData, OutOfRangeChipOrAreaIsRefusedAndNotAdded)
{
    AnimalData d = table(10000, 10000, 10000);
    // Chips run from 0 to 5 and areas from 1 to 11. A bad chip is reported as lack of money and a
    // bad area as an area limit, so callers need no further result code.
    EXPECT_EQ(d.checkBet(-1, 1), BET_NO_MONEY);
    EXPECT_EQ(d.checkBet(6, 1), BET_NO_MONEY);
    EXPECT_EQ(d.checkBet(0, 0), BET_AREA_LIMIT);
    EXPECT_EQ(d.checkBet(0, 12), BET_AREA_LIMIT);
    d.addBet(6, 1);
    d.addBet(0, 12);
    d.addBet(0, -400);
    EXPECT_EQ(d.getRoundBet(), 0.0);
    // Refused bets must not create new keys: areas 12 and -400 leave the fourteen entries as they
    // were.
    EXPECT_EQ(d.areaTotals.size(), 14u);
    EXPECT_EQ(d.getChipValue(6), 0.0f);
    EXPECT_EQ(d.getAreaTotal(99), 0.0f);
}

TEST(AnimalData, ResetClearsBetsButKeepsGoldAndScore)
{
    AnimalData d = table(1000, 1000, 1000);
    d.addBet(2, 3);
    d.addBet(2, 3);
    d.setTotalScore(30);
    // Bets never left the gold, so clearing them has nothing to pay back.
    d.resetBets();
    EXPECT_EQ(d.areaTotals[3], 0.0f);
    EXPECT_EQ(d.getRoundBet(), 0.0);
    EXPECT_EQ(d.getGold(), 1000.0);
    EXPECT_EQ(d.getTotalScore(), 30.0);
    // The list has eleven values although the record holds fourteen keys.
    EXPECT_EQ(formatWheelBetList(d.areaTotals, ANIMAL_AREA_COUNT), "0,0,0,0,0,0,0,0,0,0,0");
}

TEST(AnimalTypes, RingTablesAreInverseOfEachOther)
{
    int seen = 0;
    for (int type = 1; type <= ANIMAL_SHARK; ++type) {
        const int n = animalRingPositionCount(type);
        EXPECT_EQ(n, type == ANIMAL_SHARK ? 4 : 3) << type;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(animalRingType(animalRingPosition(type, i)), type);
            ++seen;
        }
    }
    // Eight types with three positions and the shark with four give 8 * 3 + 4 = 28, the whole
    // ring.
    EXPECT_EQ(seen, ANIMAL_RING_SIZE);
    for (int type : {-5, 0, 10, 11, 12, 13, 14, 1000}) {
        EXPECT_EQ(animalRingPositionCount(type), 0) << type;
        EXPECT_EQ(animalRingPosition(type, 0), -1) << type;
    }
    EXPECT_EQ(animalRingType(-1), 0);
    EXPECT_EQ(animalRingType(28), 0);
    // The shark's positions have indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(animalRingPosition(9, 4), -1);
}

TEST(AnimalTypes, GroupsAndTableLookups)
{
    EXPECT_EQ(animalGroupArea(1), ANIMAL_BIRDS);
    EXPECT_EQ(animalGroupArea(4), ANIMAL_BIRDS);
    EXPECT_EQ(animalGroupArea(5), ANIMAL_BEASTS);
    EXPECT_EQ(animalGroupArea(8), ANIMAL_BEASTS);
    // The shark belongs to neither group, and 0 says so.
    EXPECT_EQ(animalGroupArea(9), 0);
    EXPECT_STREQ(animalTableEntry(AnimalResultPictures, 9), "Animal/feiqin_xs_kaiyinsha_01.png");
    EXPECT_STREQ(animalTableEntry(AnimalMultiplierPictures, 9), "Animal/score_24.png");
    // An index outside a table gives an empty string, not a null pointer, so the result can be
    // used as text directly.
    EXPECT_STREQ(animalTableEntry(AnimalResultPictures, -1), "");
    EXPECT_STREQ(animalTableEntry(AnimalHistoryIconFormats, 14), "");
}
