// The fishing game's tables where they feed logic: spawn draws, body
// outlines, random points and path plans, levels, coin counts, bullet
// flights and death sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

#include "games/fish/FISHBodyShapes.h"
#include "games/fish/FISHHeading.h"
#include "games/fish/FISHPaths.h"
#include "games/fish/FISHRules.h"
#include "games/fish/FISHSpawnWeights.h"
#include "rules/FISHKindTable.h"

using cocos2d::Vec2;

namespace {

constexpr float W = 800.0f;
constexpr float H = 450.0f;

// Uniform numbers from a list, then from a seeded generator.
class Draws {
public:
    // The listed numbers steer the first choices of a plan exactly. The fixed seed makes the draws
    // after them repeat from run to run, so a failing loop can be replayed.
    explicit Draws(std::deque<float> first = {}, unsigned seed = 7) : _first(std::move(first)), _gen(seed) {}
    // The returned function holds a pointer to this object, so the Draws must outlive it. Copies
    // of the function share one sequence.
    FISHUniform source()
    {
        return [this] {
            if (!_first.empty()) {
                float u = _first.front();
                _first.pop_front();
                return u;
            }
            // The upper bound is just under 1, so even a result rounded up to it stays below 1,
            // which the half-open ranges in the tests rely on.
            return std::uniform_real_distribution<float>(0.0f, 0.9999999f)(_gen);
        };
    }

private:
    std::deque<float> _first;
    std::mt19937 _gen;
};

// Points on the border count as inside, so a test for "not inside" asks for a point strictly
// beyond the window.
bool inside(const Vec2& p) { return p.x >= 0 && p.x <= W && p.y >= 0 && p.y <= H; }

} // namespace

TEST(FISHSpawnTest, WeightedDrawWalksTheEntries)
{
    // Valid draws run from 0 to 1381. The cases sit on both sides of a border: entry 18 owns 1327
    // to 1346, entry 19 owns 1347 to 1381, and a draw outside the range falls back to entry 1.
    EXPECT_EQ(fishSpawnWeightSum(), 1382);
    struct Case {
        int r, entry;
    } cases[] = {{0, 1}, {299, 1}, {300, 2}, {1326, 17}, {1327, 18}, {1346, 18}, {1347, 19}, {1381, 19}, {1382, 1},
        {-5, 1}, {5000, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(fishPickSpawnEntry(c.r), c.entry) << c.r;
    }
    // The cloud never comes.
    for (int r = 0; r <= 1382; ++r) {
        ASSERT_NE(fishPickSpawnEntry(r), FISH_KIND_CLOUD) << r;
    }
}

TEST(FISHBodyTest, OutlinesByKindAreConvex)
{
    for (int kind = 0; kind < FISH_KIND_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<FISHPolygon>& polys = fishBodyPolygons(kind);
        // The body type and the outline list must agree: a box has no polygon, a single polygon
        // has one, and a compound body has at least two.
        switch (fishBodyType(kind)) {
        case FISHBodyType::BOX: EXPECT_TRUE(polys.empty()); break;
        case FISHBodyType::POLYGON: EXPECT_EQ(polys.size(), 1u); break;
        case FISHBodyType::SHAPES: EXPECT_GE(polys.size(), 2u); break;
        }
        for (const FISHPolygon& p : polys) {
            ASSERT_GE(p.size(), 3u);
            // Every turn goes the same way: the polygon is convex, as a
            // physics shape must be.
            int sign = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                const Vec2& a = p[i];
                const Vec2& b = p[(i + 1) % p.size()];
                const Vec2& c = p[(i + 2) % p.size()];
                // Cross product of the edges a-b and b-c; its sign is the direction of the turn at
                // b. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1, a left turn. Zero means the
                // three points are in line, which is allowed and sets no direction.
                float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
                int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
                if (s != 0) {
                    if (sign == 0) {
                        sign = s;
                    }
                    EXPECT_EQ(s, sign) << "vertex " << i + 1;
                }
            }
        }
    }
    EXPECT_EQ(fishBodyType(0), FISHBodyType::BOX);
    EXPECT_EQ(fishBodyType(9), FISHBodyType::BOX);
    EXPECT_EQ(fishBodyPolygons(15).size(), fishBodyPolygons(16).size()); // one outline, two arts
    EXPECT_TRUE(fishBodyPolygons(40).empty());
}

TEST(FISHPathsTest, EdgeAndCornerPointsStayOnTheirArms)
{
    Draws d;
    FISHUniform u = d.source();
    for (int i = 0; i < 500; ++i) {
        Vec2 left = fishRandomEdgePoint(FISH_SIDE_LEFT, W, H, u);
        // The range is open at the far end and closed at the near one: a draw of 0 may land on
        // -240, but no draw reaches -320. The bottom and top strips follow the same pattern.
        ASSERT_GT(left.x, -320.0f);
        ASSERT_LE(left.x, -240.0f);
        Vec2 bottom = fishRandomEdgePoint(FISH_SIDE_BOTTOM, W, H, u);
        ASSERT_GT(bottom.y, -0.6f * H);
        ASSERT_LE(bottom.y, -0.5f * H);
        Vec2 top = fishRandomEdgePoint(FISH_SIDE_TOP, W, H, u);
        ASSERT_GE(top.y, 1.5f * H);
        ASSERT_LT(top.y, 1.6f * H);
        ASSERT_FALSE(inside(fishRandomOutsidePoint(W, H, u)));
        Vec2 in = fishRandomInnerPoint(W, H, u);
        ASSERT_TRUE(in.x >= 160 && in.x < 640 && in.y >= 67.5f && in.y < 382.5f);
    }
    // An unknown side or corner number yields the origin, not a random point.
    EXPECT_EQ(fishRandomEdgePoint(0, W, H, u), Vec2(0, 0));
    EXPECT_EQ(fishRandomCornerPoint(4, W, H, u), Vec2(0, 0));

    // Corner 6 of an 800 x 450 window: x 935 to 980 on the side arm, 575 to
    // 980 on the top arm; the coin picks the arm first.
    Draws side({0.0f, 0.0f, 0.0f});
    // After the arm, the second draw sets x and the third sets y. A draw of 0 gives the low end of
    // each range.
    EXPECT_EQ(fishRandomCornerPoint(FISH_CORNER_TOP_RIGHT, W, H, side.source()), Vec2(935, 225));
    Draws sideFar({0.2f, 0.999f, 0.0f});
    EXPECT_NEAR(fishRandomCornerPoint(FISH_CORNER_TOP_RIGHT, W, H, sideFar.source()).x, 980.0f, 0.1f);
    Draws top({0.9f, 0.0f, 0.0f});
    EXPECT_EQ(fishRandomCornerPoint(FISH_CORNER_TOP_RIGHT, W, H, top.source()), Vec2(575, 585));
    Draws bottomLeft({0.9f, 0.999f, 0.999f});
    Vec2 bl = fishRandomCornerPoint(FISH_CORNER_BOTTOM_LEFT, W, H, bottomLeft.source());
    // The top-right arm's 575 to 980 mirrors to -180 to 225 here. A draw of 0.999 stops about 0.4
    // short of 225, hence the tolerance of 0.5.
    EXPECT_NEAR(bl.x, 225.0f, 0.5f);
    EXPECT_NEAR(bl.y, -135.0f, 0.5f);
}

TEST(FISHPathsTest, PathChoiceByKind)
{
    Draws d;
    FISHUniform u = d.source();
    // Many draws are needed because these are rules about what a kind may never choose, whatever
    // the number drawn.
    for (int i = 0; i < 200; ++i) {
        for (int kind : {0, 12, 13, 14, 15, 16, 17}) {
            ASSERT_EQ(fishChoosePath(kind, u), FISHPathKind::STRAIGHT) << kind;
        }
        for (int kind : {4, 9}) {
            ASSERT_NE(fishChoosePath(kind, u), FISHPathKind::WANDER) << kind;
        }
        FISHPathKind k10 = fishChoosePath(10, u);
        ASSERT_TRUE(k10 == FISHPathKind::CORNER_CURVE || k10 == FISHPathKind::RANDOM_CURVE);
    }
    struct Case {
        int kind;
        float u;
        FISHPathKind path;
    } cases[] = {{1, 0.0f, FISHPathKind::WANDER}, {2, 0.3f, FISHPathKind::STRAIGHT},
        {3, 0.6f, FISHPathKind::CORNER_CURVE}, {3, 0.99f, FISHPathKind::RANDOM_CURVE},
        {5, 0.0f, FISHPathKind::STRAIGHT}, {5, 0.5f, FISHPathKind::CORNER_CURVE},
        {11, 0.2f, FISHPathKind::RANDOM_CURVE}, {11, 0.4f, FISHPathKind::CORNER_CURVE}};
    for (const Case& c : cases) {
        // Only one number is listed, so each case holds only if the first draw alone decides the
        // path.
        Draws one({c.u});
        EXPECT_EQ(fishChoosePath(c.kind, one.source()), c.path) << c.kind << " " << c.u;
    }
}

TEST(FISHPathsTest, StraightPathsLastTwentyFiveToThirtyThreeSecondsAndNeverStartAtTheBottom)
{
    Draws d;
    FISHUniform u = d.source();
    for (int i = 0; i < 300; ++i) {
        // Kind 14 takes a straight path on every draw, so the plan's kind is certain here although
        // the other draws vary.
        FISHPathPlan p = fishPlanPath(14, Vec2(0, 0), W, H, u);
        ASSERT_EQ(p.kind, FISHPathKind::STRAIGHT);
        ASSERT_EQ(p.points.size(), 2u);
        ASSERT_GE(p.totalDuration(), 25.0f);
        ASSERT_LT(p.totalDuration(), 33.0f);
        const Vec2& s = p.points[0];
        // Both conditions are needed: a start at the far left or right may also lie low, and only
        // one below the window with x between -240 and 1040 counts as the bottom edge.
        ASSERT_FALSE(s.y <= -0.5f * H && s.x > -0.3f * W && s.x < 1.3f * W) << "started at the bottom edge";
        ASSERT_FALSE(inside(p.points[0]));
        ASSERT_FALSE(inside(p.points[1]));
        // The start rotation is the heading less a quarter turn, so a fish with heading 90 starts
        // unrotated.
        ASSERT_FLOAT_EQ(p.startRotation, fishHeading(p.points[0], p.points[1]) - 90.0f);
    }
}

TEST(FISHPathsTest, WanderLegsCrossInnerPointsAndEndOutside)
{
    // Two legs: one inner point, then outside; 60 points a second.
    Draws d({0.0f});
    FISHPathPlan p = fishPlanWanderPath(Vec2(-100, 200), W, H, d.source());
    ASSERT_EQ(p.kind, FISHPathKind::WANDER);
    ASSERT_EQ(p.points.size(), 3u);
    ASSERT_EQ(p.durations.size(), 2u);
    EXPECT_TRUE(inside(p.points[1]));
    EXPECT_FALSE(inside(p.points[2]));
    // Each leg's time comes from its own length, which keeps the speed even across legs: 300
    // points take 5 seconds.
    EXPECT_NEAR(p.durations[0], p.points[0].distance(p.points[1]) / 60.0f, 1e-4f);
    EXPECT_NEAR(p.durations[1], p.points[1].distance(p.points[2]) / 60.0f, 1e-4f);

    // A draw near 1 gives the longest plan tested: five points make four legs.
    Draws four({0.99f});
    EXPECT_EQ(fishPlanWanderPath(Vec2(0, 0), W, H, four.source()).points.size(), 5u);
}

TEST(FISHPathsTest, CornerCurvesDipOrRiseThreeHundredPastTheirCorners)
{
    Draws d;
    FISHUniform u = d.source();
    int tops = 0;
    int bottoms = 0;
    for (int i = 0; i < 300; ++i) {
        FISHPathPlan p = fishPlanCornerCurvePath(W, H, u);
        ASSERT_EQ(p.points.size(), 4u);
        ASSERT_GE(p.totalDuration(), 13.0f);
        ASSERT_LT(p.totalDuration(), 18.0f);
        const Vec2& s = p.points[0];
        const Vec2& e = p.points[3];
        // Points 1 and 2 are the curve's controls, between the start and the end, and share one
        // height.
        ASSERT_EQ(p.points[1].y, p.points[2].y);
        // The side arm of a top corner reaches down to 225, exactly half of H, so the comparison
        // has to include equality.
        const bool fromTop = s.y >= 0.5f * H;
        if (fromTop) {
            ++tops;
            // Measured from the lower of the two ends: a start at 585 and an end at 600 put the
            // controls at 285. From the bottom it is the higher end plus 300, so -135 and -150
            // give 165.
            ASSERT_FLOAT_EQ(p.points[1].y, std::min(s.y, e.y) - 300.0f);
        } else {
            ++bottoms;
            ASSERT_FLOAT_EQ(p.points[1].y, std::max(s.y, e.y) + 300.0f);
        }
        // The first control lies on the start's half.
        const bool fromLeft = s.x < W / 2;
        ASSERT_EQ(p.points[1].x < W / 2, fromLeft);
        ASSERT_EQ(p.points[2].x < W / 2, !fromLeft);
        // Start and end lie in opposite halves, so every corner curve crosses the window from side
        // to side.
        ASSERT_NE(s.x < W / 2, e.x < W / 2);
    }
    // Without these two checks the loop could pass with one of its branches never run.
    EXPECT_GT(tops, 0);
    EXPECT_GT(bottoms, 0);

    FISHPathPlan r = fishPlanRandomCurvePath(W, H, u);
    EXPECT_FALSE(inside(r.points[0]));
    EXPECT_TRUE(inside(r.points[1]));
    EXPECT_TRUE(inside(r.points[2]));
    EXPECT_FALSE(inside(r.points[3]));
}

TEST(FISHRulesTest, LevelsWrapBothWays)
{
    EXPECT_EQ(fishNextLevel(10, 10, true), 1);
    EXPECT_EQ(fishNextLevel(1, 10, false), 10);
    EXPECT_EQ(fishNextLevel(4, 10, true), 5);
    EXPECT_EQ(fishNextLevel(4, 10, false), 3);
    EXPECT_EQ(fishNextLevel(1, 1, true), 1);
    EXPECT_EQ(fishNextLevel(1, 0, false), 1); // a room without levels still has level 1
}

TEST(FISHRulesTest, CoinsOfACatch)
{
    // The price is in whole units and the total in cents: 750 at 1.0 is 7.5 coins, shown as 8,
    // while 740 gives 7. Large coins stand for ten, so 23 splits into 2 and 3. A price of zero or
    // less shows no coins.
    struct Case {
        int64_t totalCents;
        double price;
        int coins, ones, tens;
    } cases[] = {{740, 1.0, 7, 7, 0}, {750, 1.0, 8, 8, 0}, {2300, 1.0, 23, 3, 2}, {1000, 1.0, 10, 0, 1},
        {0, 1.0, 0, 0, 0}, {200, 0.1, 20, 0, 2}, {500, 0.0, 0, 0, 0}, {500, -1.0, 0, 0, 0}};
    for (const Case& c : cases) {
        int n = fishCatchCoinCount(c.totalCents, c.price);
        EXPECT_EQ(n, c.coins) << c.totalCents << " cents at " << c.price;
        EXPECT_EQ(fishCoinSplit(n).ones, c.ones);
        EXPECT_EQ(fishCoinSplit(n).tens, c.tens);
    }
    // The quotient here is far beyond an int, so the count has to be capped before it is
    // converted.
    EXPECT_EQ(fishCatchCoinCount(INT64_MAX, 1e-30), 1000000);
    // A robot at level 3 catching a kind 10: 30 coins, three large ones.
    EXPECT_EQ(fishRobotCoinCount(10, 3), 30);
    EXPECT_EQ(fishCoinSplit(30).tens, 3);
    EXPECT_EQ(fishCoinSplit(30).ones, 0);
}

TEST(FISHRulesTest, BulletFlightsAndBounces)
{
    // Straight up from (400, 0): the top wall, then heading 180 (rotation 450).
    FISHBulletLeg up = fishBulletLeg(400, 0, 0, 300, W, H);
    // Wall 0 is the top or bottom and wall 1 a side. The flight time is 450 / 300 = 1.5 seconds.
    EXPECT_EQ(up.wall, 0);
    EXPECT_FLOAT_EQ(up.time, 1.5f);
    EXPECT_FLOAT_EQ(up.endY, H);
    float r = fishBounceRotation(270.0f, up.wall);
    EXPECT_FLOAT_EQ(r, 450.0f);
    // A bullet's rotation is its heading plus 270. Wall 0 turns heading h into 180 - h, so 180
    // becomes 0 again and the rotation returns to exactly 270, not a full turn away.
    EXPECT_FLOAT_EQ(fishBounceRotation(r, 0), 270.0f); // and back up from the bottom

    // 45 degrees from (100, 100): the top wall first.
    const float v = 300.0f * std::sin(fishDegreesToRadians(45));
    FISHBulletLeg diag = fishBulletLeg(100, 100, v, v, W, H);
    EXPECT_EQ(diag.wall, 0);
    // The top is 350 away and the right wall 700 at equal speeds, so the top comes first, after
    // about 1.65 seconds.
    EXPECT_NEAR(diag.time, 350.0f / v, 1e-4f);
    EXPECT_NEAR(fishBounceRotation(45 + 270, 0), 135 + 270, 1e-3f);
    // Off a side wall at heading 45: heading 315.
    EXPECT_NEAR(std::fmod(fishBounceRotation(45 + 270, 1), 360.0f), 315 + 270 - 360, 1e-3f);

    // A bullet already on a wall does not count it; standing still never arrives.
    FISHBulletLeg onWall = fishBulletLeg(W, 100, 10, 10, W, H);
    // The bullet touches the right wall and moves towards it. If that zero distance counted, the
    // leg would end at once; instead the top wall, 35 seconds away, is next.
    EXPECT_EQ(onWall.wall, 0);
    FISHBulletLeg still = fishBulletLeg(100, 100, 0, 0, W, H);
    EXPECT_EQ(still.wall, 1);
    // With no speed there is no arrival time to work out, so the leg keeps this ceiling, and wall
    // 1 comes with it.
    EXPECT_FLOAT_EQ(still.time, 10000.0f);
}

TEST(FISHRulesTest, DeathSoundsByKind)
{
    using S = std::vector<std::string>;
    EXPECT_EQ(fishDeathSounds(1), S{"FishDying01.mp3"});
    EXPECT_EQ(fishDeathSounds(6), S{"FishDying06.mp3"});
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma. The
    // order of the files is compared too.
    EXPECT_EQ(fishDeathSounds(7), (S{"FishDying07.mp3", "FISHHitFish07.mp3"}));
    EXPECT_EQ(fishDeathSounds(13), (S{"FishDying13.mp3", "FISHHitFish13.mp3"}));
    EXPECT_TRUE(fishDeathSounds(14).empty());
    EXPECT_TRUE(fishDeathSounds(15).empty());
    EXPECT_EQ(fishDeathSounds(16), S{"FISHHitFish16.mp3"});
    EXPECT_EQ(fishDeathSounds(17), S{"FISHHitFish17.mp3"});
    EXPECT_TRUE(fishDeathSounds(0).empty());
    // The image list counts from 0 but the file names from 1.
    EXPECT_EQ(FISHBulletImages[3], "bullet-4.png");
}

TEST(FISHRulesTest, DesignSizeFollowsTheWindowsAspect)
{
    // The window's aspect is fitted into 800 x 450 on entering and into 1136 x 640 otherwise. A
    // 4:3 window is limited by height, giving 600 x 450, and a 2:1 window by width, giving 800 x
    // 400. A window of size zero has no aspect and takes the full 800 x 450.
    struct Case {
        float fw, fh;
        bool entering;
        float w, h;
    } cases[] = {{1600, 900, true, 800, 450}, {1200, 900, true, 600, 450}, {1800, 900, true, 800, 400},
        {1136, 640, false, 1136, 640}, {1600, 900, false, 1136, 639}, {0, 0, true, 800, 450}};
    for (const Case& c : cases) {
        FISHDesignSize d = fishDesignSize(c.fw, c.fh, c.entering);
        EXPECT_NEAR(d.width, c.w, 0.5f) << c.fw << "x" << c.fh;
        EXPECT_NEAR(d.height, c.h, 0.5f) << c.fw << "x" << c.fh;
    }
}
