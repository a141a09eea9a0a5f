// The player's rules that run without the engine: the coins a catch shows,
// rounded in single precision, and a bullet's bounce off a wall or a corner.
#include <gtest/gtest.h>

#include "games/fish/FISHRules.h"

TEST(FISHRulesPlayTest, CatchCoinsRoundTheSinglePrecisionQuotient)
{
    struct Case {
        float total, price;
        int coins;
    } cases[] = {{0.35f, 0.1f, 4}, {0.25f, 0.1f, 3}, {7.4f, 1.0f, 7}, {7.5f, 1.0f, 8}, {35.5f, 0.5f, 71},
        {-3.0f, 1.0f, 0}, {1.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(fishCatchCoinCount(c.total, c.price), c.coins) << c.total << " at " << c.price;
    }
    // A robot's catch: multiplier x level, bounded for rooms of huge levels.
    EXPECT_EQ(fishRobotCoinCount(17, 3), 210);
    EXPECT_EQ(fishRobotCoinCount(17, 2000000000), 1000000);
    EXPECT_EQ(fishRobotCoinCount(0, 5), 0);
}

TEST(FISHRulesPlayTest, BouncesOffAWallOrBackOutOfACorner)
{
    const float W = 800, H = 450, v = 212.1f;
    // A side wall: x turns, heading 45 becomes 315.
    FISHBulletBounce side = fishBulletBounce(W, 200, v, v, 45 + 270, 1, W, H);
    EXPECT_FALSE(side.corner);
    EXPECT_FLOAT_EQ(side.vx, -v);
    EXPECT_FLOAT_EQ(side.vy, v);
    // The top wall: y turns, heading 45 becomes 135.
    FISHBulletBounce top = fishBulletBounce(300, H, v, v, 45 + 270, 0, W, H);
    EXPECT_FALSE(top.corner);
    EXPECT_FLOAT_EQ(top.vy, -v);
    EXPECT_NEAR(top.rotation, 135 + 270, 1e-3f);
    // The top-right corner, met as either wall: back the way it came.
    for (int wall : {0, 1}) {
        FISHBulletBounce corner = fishBulletBounce(W, H, v, v, 45 + 270, wall, W, H);
        EXPECT_TRUE(corner.corner) << wall;
        EXPECT_FLOAT_EQ(corner.vx, -v);
        EXPECT_FLOAT_EQ(corner.vy, -v);
        float heading = corner.rotation - 270;
        while (heading < 0) {
            heading += 360;
        }
        EXPECT_NEAR(heading, 225, 1e-3f) << wall;
    }
    // The bottom-left corner, heading 225: back up at 45.
    FISHBulletBounce low = fishBulletBounce(0, 0, -v, -v, 225 + 270, 1, W, H);
    EXPECT_TRUE(low.corner);
    EXPECT_FLOAT_EQ(low.vx, v);
    EXPECT_FLOAT_EQ(low.vy, v);
}
