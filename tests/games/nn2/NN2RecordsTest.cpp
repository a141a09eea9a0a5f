// The hundred-player niuniu records and the history digit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "games/nn2/NN2HistoryDigit.h"
#include "games/nn2/NN2PlayerInfo.h"
#include "games/nn2/NN2RoomInfo.h"

namespace {

// Checks the plain data behind the table without a scene: how a history digit maps to the areas
// won, and what the player and room records hold at the start, after a copy and after clearRound.
// The helper gathers the areas a digit marks and also asks for -1 and NN2_AREA_COUNT, one step
// outside each end, so an answer for an area that does not exist shows up as an extra member.
std::set<int> wonAreas(char digit)
{
    std::set<int> areas;
    for (int a = -1; a <= NN2_AREA_COUNT; ++a) {
        if (NN2HistoryDigit(digit).winsArea(a)) {
            areas.insert(a);
        }
    }
    return areas;
}

} // namespace

TEST(NN2HistoryDigitTest, EachBitIsOneArea)
{
    EXPECT_EQ(wonAreas('0'), std::set<int>{});
    EXPECT_EQ(wonAreas('8'), std::set<int>{NN2_AREA_TIAN});
    EXPECT_EQ(wonAreas('4'), std::set<int>{NN2_AREA_DI});
    // 'a' is 10, or 1010 in bits: the first and third areas, counted from the high bit.
    EXPECT_EQ(wonAreas('a'), (std::set<int>{NN2_AREA_TIAN, NN2_AREA_XUAN}));
    EXPECT_EQ(wonAreas('3'), (std::set<int>{NN2_AREA_XUAN, NN2_AREA_HUANG}));
    EXPECT_EQ(wonAreas('f'), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(NN2HistoryDigit('c').getValue(), 12);
    // Upper case and anything else mark no area.
    for (char c : {'A', 'F', 'g', 'z', ' ', '\0', '-'}) {
        EXPECT_FALSE(NN2HistoryDigit(c).isValid()) << c;
        EXPECT_TRUE(wonAreas(c).empty()) << c;
    }
}

TEST(NN2RecordsTest, RecordsStartAtTheirInitialValuesAndCopyWhole)
{
    NN2PlayerInfo player;
    EXPECT_EQ(player.getGold(), 0.0);
    EXPECT_EQ(player.getBetTotal(), 0.0);
    EXPECT_EQ(player.getStake(), 0.0);
    EXPECT_EQ(player.myBets[3], 0.0f);

    NN2RoomInfo room;
    EXPECT_EQ(room.getBankerId(), "-9");
    EXPECT_EQ(room.getBankerRounds(), 0);
    EXPECT_EQ(room.getCanBet(), 0.0);
    room.hands[4][4] = 52;
    room.niuTypes[2] = 10;
    room.handWins[1] = true;
    room.chipCounts[3][5] = 9;
    room.areaTotals[0] = 5.0;
    room.setCanBet(7.0);
    room.setRoad("0a3");
    // Copied before the clearing, so the checks at the end show that the arrays went along by
    // value and are not shared.
    NN2RoomInfo copy = room;

    room.clearRound();
    EXPECT_EQ(room.hands[4][4], 0);
    EXPECT_EQ(room.niuTypes[2], 0);
    EXPECT_FALSE(room.handWins[1]);
    EXPECT_EQ(room.chipCounts[3][5], 0);
    EXPECT_EQ(room.areaTotals[0], 0.0);
    EXPECT_EQ(room.getCanBet(), 7.0); // not a round value
    EXPECT_EQ(room.getRoad(), "0a3");

    EXPECT_EQ(copy.hands[4][4], 52);
    EXPECT_EQ(copy.niuTypes[2], 10);
    EXPECT_TRUE(copy.handWins[1]);
    EXPECT_EQ(copy.chipCounts[3][5], 9);
}
