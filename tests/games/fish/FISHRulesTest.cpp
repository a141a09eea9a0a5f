// The player's rules that run without the engine: the money of a shot and a
// catch in whole cents, and a bullet's bounce off a wall or a corner.
#include <gtest/gtest.h>

#include <climits>

#include "games/fish/FISHRules.h"

TEST(FISHRulesPlayTest, ShotsAndCatchesAreReckonedInWholeCents)
{
    struct Case {
        double price;
        int64_t unit;   // the price in whole cents, 0 for none
        int64_t level3; // a shot at level 3
        const char* text;
    } cases[] = {{0.1, 10, 30, "0.10"}, {1.0, 100, 300, "1.00"}, {0.07, 7, 21, "0.07"},
        {12345.67, 1234567, 3703701, "12345.67"},
        // Between cents or below one: the nearest cent, at least one.
        {0.125, 0, 38, "0.125"}, {0.005, 0, 2, "0.005"}, {0.001, 0, 1, "0.001"}, {1e-9, 0, 1, "0.000000001"},
        {0.0, 0, 1, "0.00"}, {-1.0, 0, 1, "-1.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(fishUnitCents(c.price), c.unit);
        EXPECT_EQ(fishShotCents(3, c.price), c.level3);
        EXPECT_EQ(fishUnitPriceText(c.price), c.text);
    }
    // A balance moves by whole cents and never past what the back end books.
    int64_t balance = 4999990;
    EXPECT_TRUE(fishMoveCents(&balance, -10));
    EXPECT_EQ(balance, 4999980);
    for (int64_t delta : {int64_t(999999999999999), int64_t(-1000000000000000), INT64_MAX, INT64_MIN}) {
        EXPECT_FALSE(fishMoveCents(&balance, delta)) << delta;
        EXPECT_EQ(balance, 4999980);
    }
    int64_t wild = INT64_MAX;
    EXPECT_FALSE(fishMoveCents(&wild, -1));

    // No level or cost runs past what a balance can hold.
    EXPECT_EQ(fishShotCents(INT_MAX, 10000.0), fishShotCents(INT_MAX, 1e12));
    EXPECT_GT(fishShotCents(INT_MAX, 10000.0), 0);

    // The shots the coins pay for: the exact quotient, truncated.
    struct Shots {
        int64_t coins;
        double price;
        int shots;
    } shots[] = {{5000000, 0.1, 500000}, {70, 0.1, 7}, {69, 0.1, 6}, {0, 0.1, 0}, {-25, 0.1, -2}, {100, 0.005, 200},
        {5000000, 0.0, 0}, {INT64_MAX / 2, 0.01, INT_MAX}};
    for (const Shots& c : shots) {
        EXPECT_EQ(fishShotCount(c.coins, c.price), c.shots) << c.coins << " at " << c.price;
    }

    // The coins a catch shows: the nearest whole number, a half up.
    struct Coins {
        int64_t total;
        double price;
        int coins;
    } coins[] = {{35, 0.1, 4}, {34, 0.1, 3}, {25, 0.1, 3}, {3550, 0.5, 71}, {-300, 1.0, 0}, {3, 0.005, 6},
        {INT64_MAX, 0.01, 1000000}};
    for (const Coins& c : coins) {
        EXPECT_EQ(fishCatchCoinCount(c.total, c.price), c.coins) << c.total << " at " << c.price;
    }
}

TEST(FISHRulesPlayTest, RobotCatchesShowMultiplierTimesLevel)
{
    // Bounded for rooms of huge levels.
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
