// The fish kinds both sides share: catch chances by multiplier and the
// frame names of a kind.
#include <gtest/gtest.h>

#include "rules/FISHKindTable.h"

TEST(FISHKindTableTest, RobotCatchChancesFollowTheMultipliers)
{
    const int expected[FISH_KIND_COUNT]
        = {0, 5000, 5000, 3333, 2500, 2000, 1666, 1428, 1250, 1111, 1000, 833, 666, 555, 500, 400, 333, 142};
    for (int kind = 0; kind < FISH_KIND_COUNT; ++kind) {
        EXPECT_EQ(fishCatchThreshold(kind), expected[kind]) << kind;
    }
    EXPECT_TRUE(fishIsCatch(17, 141));
    EXPECT_FALSE(fishIsCatch(17, 142));
    EXPECT_FALSE(fishIsCatch(FISH_KIND_CLOUD, 0)); // the cloud is never caught
    EXPECT_FALSE(fishIsCatch(18, 0));
    EXPECT_FALSE(fishIsCatch(-1, 0));
    EXPECT_EQ(fishKindInfo(99).swimFrames, 0);
}

TEST(FISHKindTableTest, FrameNamesCarryTheTwoDigitsOfTheFrame)
{
    EXPECT_EQ(fishFrameName(1, 1), "FISH_1_01.png");
    EXPECT_EQ(fishFrameName(8, 39), "FISH_8_39.png");
    // Dying frames follow the swim frames: kind 8 dies on 40 to 47.
    const FISHKindInfo& k8 = fishKindInfo(8);
    EXPECT_EQ(fishFrameName(8, k8.swimFrames + k8.dyingFrames), "FISH_8_47.png");
}
