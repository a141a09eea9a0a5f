// The car's run as numbers: steps, step times by phase, the planned wait,
// the carrying of overruns, the heading of the bends and the made-up history.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "games/benz/BenzHistory.h"
#include "games/benz/BenzRun.h"
#include "games/benz/BenzTypes.h"
#include "games/benz/MoveToCirclePoint.h"

using namespace Benz;

TEST(BenzRunPlan, StepsGoThreeTimesRoundAndStopOnTheTarget)
{
    struct Case {
        int current, target, steps;
    };
    // 31 -> 0 is the shortest run, 0 -> 31 the longest.
    for (const Case& c : {Case{31, 0, 65}, Case{0, 31, 127}, Case{7, 7, 96}, Case{20, 4, 80}}) {
        const BenzRunPlan plan = BenzRunPlan::make(c.current, c.target, 12);
        EXPECT_EQ(plan.steps, c.steps) << c.current << " -> " << c.target;
        // The last step moves onto the target.
        EXPECT_EQ(plan.destination(plan.steps - 1), c.target);
        EXPECT_EQ(plan.destination(0), (c.current + 1) % 32);
    }
    // The last move of 31 -> 0 is into the left bend (quarter 3).
    EXPECT_EQ(benzTrackQuarter(BenzRunPlan::make(31, 0, 12).destination(64)), 3);
}

TEST(BenzRunPlan, PhasesAndStepTimes)
{
    const BenzRunPlan plan = BenzRunPlan::make(31, 0, 12); // s = 65, n = 12
    std::map<BenzRunPhase, int> counts;
    for (int i = 0; i < plan.steps; ++i) {
        ++counts[plan.phase(i)];
    }
    EXPECT_EQ(counts[BenzRunPhase::ACCELERATING], 12);
    EXPECT_EQ(counts[BenzRunPhase::CRUISING], 42);
    EXPECT_EQ(counts[BenzRunPhase::BRAKING], 11);
    EXPECT_EQ(plan.phase(65), BenzRunPhase::STOPPED);

    EXPECT_FLOAT_EQ(plan.stepTime(0), 0.2f);
    EXPECT_NEAR(plan.stepTime(11), 0.0442f, 1e-4);
    EXPECT_FLOAT_EQ(plan.stepTime(12), 0.03f);
    EXPECT_FLOAT_EQ(plan.stepTime(53), 0.03f);
    EXPECT_NEAR(plan.stepTime(54), 0.0442f, 1e-4);
    EXPECT_NEAR(plan.stepTime(64), 0.1858f, 1e-4);
    EXPECT_FLOAT_EQ(plan.stepTime(65), 0.0f);
    // Accelerating steps shrink, braking steps grow.
    for (int i = 1; i < 12; ++i) {
        EXPECT_LT(plan.stepTime(i), plan.stepTime(i - 1));
    }
    for (int i = 55; i < 65; ++i) {
        EXPECT_GT(plan.stepTime(i), plan.stepTime(i - 1));
    }
    EXPECT_NEAR(plan.runningTime(), 3.99f, 1e-3);
    EXPECT_NEAR(plan.plannedDuration(), 6.03f, 1e-4);
}

TEST(BenzRunPlan, ThePlannedWaitIsAlwaysLongerThanTheRun)
{
    for (int n = 12; n <= 14; ++n) {
        for (int current = 0; current < 32; ++current) {
            for (int target = 0; target < 32; ++target) {
                const BenzRunPlan plan = BenzRunPlan::make(current, target, n);
                const float d = static_cast<float>(plan.steps - 2 * n) * 0.03f + 0.4f * static_cast<float>(n);
                EXPECT_FLOAT_EQ(plan.plannedDuration(), d);
                // The gap is 0.17 n: the stop effects play before the result.
                EXPECT_NEAR(plan.plannedDuration() - plan.runningTime(), 0.17f * static_cast<float>(n), 1e-3);
            }
        }
    }
    // Out-of-range counts and positions are brought into range.
    EXPECT_EQ(BenzRunPlan::make(-1, 32, 99).accelSteps, 14);
    EXPECT_EQ(BenzRunPlan::make(-1, 32, 99).steps, 0 - 31 + 96);
}

TEST(BenzStepClock, OverrunsAreCarriedIntoTheNextSteps)
{
    BenzStepClock clock;
    EXPECT_FLOAT_EQ(clock.take(0.03f), 0.03f);
    // Two frames of 1/60 s ran a 0.03 s step: 0.00333 s too long.
    clock.overran(0.03f, 2.0f / 60.0f);
    EXPECT_NEAR(clock.take(0.03f), 0.03f - (2.0f / 60.0f - 0.03f), 1e-6);
    EXPECT_DOUBLE_EQ(clock.carried(), 0.0);
    // A frame of 0.1 s ran a 0.03 s step: the next two steps are already
    // over, the third is shortened by the rest.
    clock.overran(0.03f, 0.1f);
    EXPECT_LT(clock.take(0.03f), 0.0f);
    EXPECT_LT(clock.take(0.03f), 0.0f);
    EXPECT_NEAR(clock.take(0.03f), 0.02f, 1e-6);
    // A step that ran short leaves nothing to carry.
    clock.overran(0.03f, 0.02f);
    EXPECT_DOUBLE_EQ(clock.carried(), 0.0);
}

TEST(BenzHeading, AxesDiagonalsAndBends)
{
    struct Case {
        float dx, dy, heading;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 90}, Case{-1, 0, 270}, Case{0, 1, 0}, Case{0, -1, 180},
             Case{1, 1, 45}, Case{-1, 1, -45}, Case{1, -1, 135}, Case{-1, -1, -135}}) {
        EXPECT_NEAR(
            MoveToCirclePoint::getHeading(cocos2d::Vec2(3, 4), cocos2d::Vec2(3 + c.dx, 4 + c.dy)), c.heading, 1e-3)
            << c.dx << "," << c.dy;
    }
}

TEST(BenzHistoryWeights, SmallLogosComeFarMoreOftenThanBigOnes)
{
    std::map<int, int> counts;
    for (int r = 0; r < 125; ++r) {
        ++counts[BenzHistory::weightedType(r)];
    }
    EXPECT_EQ(counts, (std::map<int, int>{{1, 25}, {2, 25}, {3, 25}, {4, 25}, {5, 3}, {6, 4}, {7, 6}, {8, 12}}));
}
