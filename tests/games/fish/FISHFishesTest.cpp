// The fish and their population under the fixed-step loop with a seeded
// random engine: bodies by kind, paths followed to their end, the weighted
// spawn draw, the seven shoals at the game's design sizes, ids, lookups and
// the two removals, a contact callback that removes the fish included.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "FISHFishesFixture.h"
#include "games/fish/FISHBodyShapes.h"
#include "games/fish/FISHDieFishLayer.h"
#include "games/fish/FISHPaths.h"
#include "games/fish/FISHRules.h"
#include "games/fish/FISHSpawnWeights.h"
#include "rules/FISHKindTable.h"

// Checks the fish layer by making fish, letting the fixed-step loop run for a set time and
// comparing what is left with what the path plans, weights and shoal timings predict. The layer's
// list, a fish's parent and the bodies in the physics world are three views of the same
// population, and the tests check that they agree after fish are added, finish their paths or are
// removed. Ids come from a counter on the layer, so its growth also tells how many fish were made,
// including those already gone. Expected values come from the current design size, so that size
// must be set before a layer is filled.
USING_NS_CC;

namespace {

using fishtest::SeaTest;

// Evaluates a cubic Bezier curve from its four points in order: start, two controls, end. The four
// weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. Fewer than four points
// would read past the end of the vector.
Vec2 bezier(const std::vector<Vec2>& p, float t)
{
    float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// Measures a kind by making a fish outside any layer, so no layer id is used up. A kind that
// cannot be made gives -1 rather than a crash.
float widthOf(int kind)
{
    FISHFishes* fish = FISHFishes::create(kind, 0);
    return fish ? fish->getContentSize().width : -1.0f;
}

} // namespace

// Adds the kinds in ascending order to a fresh layer, so kind k gets id k + 1. The art check
// further down finds its fish through that relation, and the id check at the end relies on one id
// having been used per kind.
TEST_F(SeaTest, EveryKindHasItsFrameBodyMasksAndSwim)
{
    FISHFishesLayer* layer = addFishesLayer();
    for (int kind = 0; kind < FISH_KIND_COUNT; ++kind) {
        FISHFishes* fish = layer->addFish(kind);
        ASSERT_NE(fish, nullptr) << kind;
        EXPECT_EQ(fish->getKind(), kind);
        EXPECT_EQ(fish->getTag(), FISH_TAG_FISH);
        EXPECT_FALSE(fish->isPending());
        PhysicsBody* body = fish->getPhysicsBody();
        ASSERT_NE(body, nullptr) << kind;
        EXPECT_EQ(body->getCategoryBitmask(), FISH_CATEGORY_FISH);
        EXPECT_EQ(body->getCollisionBitmask(), 0);
        EXPECT_EQ(body->getContactTestBitmask(), FISH_CATEGORY_BULLET);
        // A box kind has a single shape, while a polygon kind has one shape for each polygon in
        // its outline table.
        size_t shapes = fishBodyType(kind) == FISHBodyType::BOX ? 1u : fishBodyPolygons(kind).size();
        EXPECT_EQ(static_cast<size_t>(body->getShapes().size()), shapes) << kind;
        // The swim loop runs for every kind but the cloud.
        EXPECT_EQ(fish->getNumberOfRunningActions(), kind == FISH_KIND_CLOUD ? 0 : 1) << kind;
        // Placed outside the window.
        Vec2 p = fish->getPosition();
        EXPECT_TRUE(p.x < 0 || p.x > 800 || p.y < 0 || p.y > 450) << kind << " at " << p.x << "," << p.y;
    }
    // The art is as large as the body outline says, so bullets hit what shows.
    for (int kind : {4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17}) {
        // Kind 4 was the fifth fish added, so it is found under id 5.
        Size size = layer->getFishById(kind + 1)->getContentSize();
        for (const FISHPolygon& poly : fishBodyPolygons(kind)) {
            for (const Vec2& v : poly) {
                // Outline points are measured from the centre of the art, hence half the size as
                // the limit. For art 100 wide, x may run from -51 to 51, one unit being left for
                // rounding.
                EXPECT_LE(std::fabs(v.x), size.width / 2 + 1) << kind;
                EXPECT_LE(std::fabs(v.y), size.height / 2 + 1) << kind;
            }
        }
    }
    qeltest::runFrames(1);
    EXPECT_EQ(fishBodies(), FISH_KIND_COUNT);
    // The kind count is the first index past the valid range, since kinds start at 0. The refused
    // fish must leave the counter where the last good one put it.
    EXPECT_EQ(layer->addFish(FISH_KIND_COUNT), nullptr);
    EXPECT_EQ(layer->getNextId(), FISH_KIND_COUNT + 1) << "a fish that cannot be made takes no id";
}

// Runs a plan of each type on a new fish and stops three times: part way, just before the end and
// just after it. Only a fish that leaves inside that last 0.2 s window passes.
TEST_F(SeaTest, EachPathTypeIsFollowedAndEndsWithTheFishAndItsBodyGone)
{
    FISHFishesLayer* layer = addFishesLayer();
    const FISHPathKind kinds[]
        = {FISHPathKind::WANDER, FISHPathKind::STRAIGHT, FISHPathKind::CORNER_CURVE, FISHPathKind::RANDOM_CURVE};
    for (FISHPathKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        FISHFishes* fish = layer->addFish(3);
        ASSERT_NE(fish, nullptr);
        // The layer lets go of the fish when its path ends. This extra reference keeps it alive so
        // that its parent, its ended flag and its body can still be read; the release at the end
        // of the loop pairs with it.
        fish->retain();
        FISHPathPlan plan;
        switch (kind) {
        case FISHPathKind::WANDER:
            plan = fishPlanWanderPath(fish->getPosition(), 800, 450, FISHFishes::uniform());
            break;
        case FISHPathKind::STRAIGHT: plan = fishPlanStraightPath(800, 450, FISHFishes::uniform()); break;
        case FISHPathKind::CORNER_CURVE: plan = fishPlanCornerCurvePath(800, 450, FISHFishes::uniform()); break;
        case FISHPathKind::RANDOM_CURVE: plan = fishPlanRandomCurvePath(800, 450, FISHFishes::uniform()); break;
        }
        fish->runPlan(plan);
        EXPECT_FLOAT_EQ(fish->getRotation(), plan.startRotation);
        qeltest::runFrames(1);
        ASSERT_EQ(fishBodies(), 1);

        float total = plan.totalDuration();
        // One frame has already run since the plan started, so one frame is taken off the first
        // wait in both branches. Without that, the fish would be compared with a point it has
        // already passed.
        if (kind == FISHPathKind::WANDER) {
            // The end of the first leg, then a 0.2 s turn before each later leg.
            qeltest::runSeconds(plan.durations[0] - qeltest::kFrame);
            EXPECT_LT(fish->getPosition().distance(plan.points[1]), 3.0f);
            // The first leg needs no turn, so a plan of four legs gains 3 x 0.2 = 0.6 s over the
            // sum of its durations.
            total += 0.2f * static_cast<float>(plan.durations.size() - 1);
            qeltest::runSeconds(total - plan.durations[0] - 0.1f);
        } else {
            qeltest::runSeconds(total / 2 - qeltest::kFrame);
            Vec2 expected = kind == FISHPathKind::STRAIGHT ? plan.points[0].lerp(plan.points[1], 0.5f)
                                                           : bezier(plan.points, 0.5f);
            // The tolerance is four frames of travel at the average speed along the chord, plus
            // one unit. For 900 units in 15 s that is 60 units a second, 1 unit a frame, and so a
            // tolerance of 5.
            float perFrame = plan.points.front().distance(plan.points.back()) / total / 60.0f * 4.0f + 1.0f;
            EXPECT_LT(fish->getPosition().distance(expected), perFrame);
            // The body follows the fish, never the reverse.
            EXPECT_LT(fish->getPhysicsBody()->getPosition().distance(fish->getPosition()), 0.5f);
            if (kind == FISHPathKind::STRAIGHT) {
                EXPECT_FLOAT_EQ(fish->getRotation(), plan.startRotation);
            }
            qeltest::runSeconds(total / 2 - 0.1f);
        }
        EXPECT_EQ(fish->getParent(), layer) << "still swimming just before the end";
        EXPECT_EQ(fishBodies(), 1);
        qeltest::runSeconds(0.2f);
        EXPECT_EQ(fish->getParent(), nullptr);
        EXPECT_TRUE(fish->isPathEnded());
        EXPECT_FALSE(layer->getFishes().contains(fish));
        EXPECT_EQ(fishBodies(), 0);
        // The fish still owns its body after leaving; what must be gone is the body's link to the
        // world.
        EXPECT_EQ(fish->getPhysicsBody()->getWorld(), nullptr);
        fish->release();
    }
}

// Twenty random inputs per kind show that the choice of path does not depend on the draw for these
// kinds. A fish of each kind then swims its path, timed from both sides.
TEST_F(SeaTest, TheCloudAndTheBigKindsAlwaysCrossStraight)
{
    FISHFishesLayer* layer = addFishesLayer();
    for (int kind : {0, 12, 13, 14, 15, 16, 17}) {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(fishChoosePath(kind, FISHFishes::uniform()), FISHPathKind::STRAIGHT);
        }
        FISHFishes* fish = layer->addFish(kind);
        fish->retain();
        fish->runPath();
        // One MoveTo of 25 to 33 s: still on the way at 24.9 s, gone by 33.1 s.
        qeltest::runSeconds(24.9f, 0.1f);
        EXPECT_EQ(fish->getParent(), layer) << kind;
        qeltest::runSeconds(8.2f, 0.1f);
        EXPECT_EQ(fish->getParent(), nullptr) << kind;
        fish->release();
    }
    EXPECT_EQ(fishBodies(), 0);
}

TEST_F(SeaTest, TheWeightedDrawFollowsTheWeightsOverManyTicks)
{
    FISHFishesLayer* layer = addFishesLayer();
    // A hundred draws for each of the 1383 outcomes, so an entry of weight 10 is expected 1000
    // times.
    const int draws = 138300;
    std::array<int, FISH_SPAWN_ENTRY_COUNT> counts{};
    for (int i = 0; i < draws; ++i) {
        int entry = layer->pickSpawnKind();
        ASSERT_TRUE(entry >= 0 && entry < FISH_SPAWN_ENTRY_COUNT);
        ++counts[static_cast<size_t>(entry)];
    }
    EXPECT_EQ(counts[0], 0) << "the cloud is never spawned";
    for (int entry = 1; entry < FISH_SPAWN_ENTRY_COUNT; ++entry) {
        // 1383 outcomes; the one past the last weight falls on kind 1.
        double p = (FISHSpawnWeights[entry] + (entry == 1 ? 1 : 0)) / 1383.0;
        double expected = draws * p;
        // The spread of a binomial count. With 1000 expected, sigma is about 31.5, so a count may
        // be off by about 158 before the test fails.
        double sigma = std::sqrt(expected * (1 - p));
        EXPECT_NEAR(counts[static_cast<size_t>(entry)], expected, 5 * sigma) << entry;
    }

    // The ticks themselves: one fish, a single file of 3 to 6 or a school of
    // 7 to 12 kind-1 fish, about 55 groups in 1383 ticks.
    const int ticks = 3000;
    int groups = 0;
    for (int i = 0; i < ticks; ++i) {
        int before = layer->getNextId();
        layer->spawnTick(0.6f);
        int made = layer->getNextId() - before;
        // The list is emptied after each tick, so its size must equal the number of ids just
        // taken. A difference would mean an id without a fish or a fish without an id.
        ASSERT_EQ(made, static_cast<int>(layer->getFishes().size()));
        if (made > 1) {
            ++groups;
            ASSERT_TRUE((made >= 3 && made <= 6) || (made >= 7 && made <= 12)) << made;
        } else {
            ASSERT_EQ(made, 1);
            ASSERT_NE(layer->getFishes().front()->getKind(), FISH_KIND_CLOUD);
        }
        layer->removeAllFishes();
    }
    double expectedGroups = ticks * 55.0 / 1383.0;
    // 3000 ticks give about 119 expected groups, and five times the square root of that allows
    // about 55 either way. For rare events the square root of the mean is close enough to sigma.
    EXPECT_NEAR(groups, expectedGroups, 5 * std::sqrt(expectedGroups));
}

// Checks that a group shares its kind and heading and keeps its spacing while it moves. The wait
// of 120 s is meant to outlast the whole path, so a fish left in the list afterwards has failed to
// leave.
TEST_F(SeaTest, GroupsSwimTogetherAndLeaveAtTheirEnd)
{
    FISHFishesLayer* layer = addFishesLayer();
    layer->spawnLineGroup();
    ASSERT_GE(layer->getFishes().size(), 3);
    FISHFishes* first = layer->getFishes().at(0);
    FISHFishes* second = layer->getFishes().at(1);
    float rotation = first->getRotation();
    int kind = first->getKind();
    for (FISHFishes* fish : layer->getFishes()) {
        EXPECT_EQ(fish->getKind(), kind);
        EXPECT_FLOAT_EQ(fish->getRotation(), rotation);
    }
    qeltest::runSeconds(5.0f);
    // Single file: the second fish trails the first by 1.12 of its length.
    EXPECT_NEAR(first->getPosition().distance(second->getPosition()), first->getContentSize().width * 1.12f, 2.0f);
    qeltest::runSeconds(120.0f, 0.1f);
    EXPECT_TRUE(layer->getFishes().empty());

    layer->spawnSchoolGroup();
    ssize_t school = layer->getFishes().size();
    EXPECT_TRUE(school >= 7 && school <= 12);
    for (FISHFishes* fish : layer->getFishes()) {
        EXPECT_EQ(fish->getKind(), 1);
    }
    qeltest::runSeconds(120.0f, 0.1f);
    EXPECT_TRUE(layer->getFishes().empty());
    EXPECT_EQ(fishBodies(), 0);
}

// The shoals at the game's 800 x 450 and at the design size the game takes in
// a 1136 x 640 window.
class SeaShoalTest : public SeaTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base class sets 800 x 450 first and the wider window's size replaces it only for the
    // true parameter. The width and height are read last because the expected shoal figures are
    // built from them.
    void SetUp() override
    {
        SeaTest::SetUp();
        if (GetParam()) {
            FISHDesignSize d = fishDesignSize(1136, 640, true);
            setDesignSize(d.width, d.height);
        }
        Size win = Director::getInstance()->getWinSize();
        W = win.width;
        H = win.height;
    }

    float W = 0, H = 0;
};

TEST_P(SeaShoalTest, EachShoalLaysOutItsFishAndReportsItsDuration)
{
    if (GetParam()) {
        // The height stays at 450 and the width follows the window's shape: 1136 x 450 / 640 =
        // 798.75.
        EXPECT_NEAR(W, 798.75f, 0.01f);
        EXPECT_FLOAT_EQ(H, 450.0f);
    }
    const float w14 = widthOf(14);
    // Distance the last fish of the left-hand group has to cover: from its start, well left of 0,
    // to the right edge, plus half its own width so that it is fully out. The right-hand group
    // below is the mirror case, measured to the left edge. The longer of the two, at 20 units a
    // second, sets the duration of shoal 3.
    const float left = W - (-0.1f * W - 0.6f * widthOf(15) - 0.8f * widthOf(11) - 1.2f * widthOf(9) - 1.1f * widthOf(7))
        + 0.5f * widthOf(5);
    const float right = 1.1f * W + 0.8f * widthOf(16) + 1.2f * widthOf(10) + 1.2f * widthOf(8) + 1.2f * widthOf(6)
        + 0.5f * widthOf(4);
    // One row per shoal: its number, the fish present as soon as it starts, and its reported
    // duration. Several durations are a distance over a speed; at 800 x 450 shoal 1 gives (1120 +
    // 144 + 20) / 20 = 64.2 s. Shoal 7 starts with a single fish because the others are sent out
    // over time.
    struct Case {
        int shoal;
        int fish;
        float duration;
    } cases[] = {
        {1, 104, (1.4f * W + 0.32f * H + 20.0f) / 20.0f},
        {2, 106, (W + 5.0f * w14) / 35.0f},
        {3, 80, std::max(left, right) / 20.0f},
        {4, 151, 2.5f * W / 30.0f},
        {5, 24, 54.0f},
        {6, 195, 100.0f},
        {7, 1, 67.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shoal);
        FISHFishesLayer* layer = addFishesLayer();
        // Starting a shoal first moves on to the next number, and 7 wraps to 1. The predecessor is
        // therefore set here: 7 to get shoal 1, 3 to get shoal 4.
        layer->setCurrentShoal(c.shoal == 1 ? 7 : c.shoal - 1);
        float duration = layer->nextShoal();
        EXPECT_EQ(layer->getCurrentShoal(), c.shoal);
        EXPECT_EQ(static_cast<int>(layer->getFishes().size()), c.fish);
        EXPECT_NEAR(duration, c.duration, 0.01f);
        for (FISHFishes* fish : layer->getFishes()) {
            ASSERT_EQ(fish->getParent(), layer);
            ASSERT_EQ(fish->getTag(), FISH_TAG_FISH);
        }
        // Each case gets its own layer, so fish of the previous shoal cannot enter the next count.
        layer->removeFromParentAndCleanup(true);
    }
    if (!GetParam()) {
        EXPECT_NEAR(cases[0].duration, 64.2f, 0.01f);
        EXPECT_NEAR(cases[3].duration, 66.67f, 0.01f);
    }
}

TEST_P(SeaShoalTest, TheFountainSendsTwoHundredAndTenFishFromTheCentre)
{
    FISHFishesLayer* layer = addFishesLayer();
    layer->setCurrentShoal(6);
    layer->nextShoal();
    ASSERT_EQ(layer->getFishes().size(), 1);
    FISHFishes* first = layer->getFishes().at(0);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getPosition(), Vec2(0.5f * W, 0.5f * H));
    qeltest::runSeconds(0.3f);
    EXPECT_TRUE(first->isVisible());
    // Half a turn of radius 400 in 20 s: 800 away from where it started.
    qeltest::runSeconds(19.85f);
    // Half a turn ends one diameter away, 2 x 400 = 800. Around that point the distance from the
    // start hardly changes, so the small delay before the fish shows does not upset the result.
    EXPECT_NEAR(first->getPosition().distance(Vec2(0.5f * W, 0.5f * H)), 800.0f, 8.0f);
    qeltest::runSeconds(25.0f, 0.05f);
    // Ids start at 1, so the next id less one is the number of fish ever made. The list size would
    // not do, because early fish have already left by now.
    EXPECT_EQ(layer->getNextId() - 1, 210);
    qeltest::runSeconds(25.0f, 0.05f);
    EXPECT_EQ(layer->getNextId() - 1, 210) << "no step after the last ring";
    EXPECT_TRUE(layer->getFishes().empty());
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, SeaShoalTest, ::testing::Values(false, true));

TEST_F(SeaTest, ShoalsRunTheirDurationThenClearAndIdsKeepGrowing)
{
    FISHFishesLayer* layer = addFishesLayer();
    int ended = 0;
    int lastId = 0;
    std::set<int> seen;
    for (int round = 0; round < 8; ++round) {
        float duration = layer->startShoal([&] { ++ended; });
        EXPECT_TRUE(layer->isShoalRunning());
        for (FISHFishes* fish : layer->getFishes()) {
            EXPECT_GT(fish->getId(), lastId);
            EXPECT_TRUE(seen.insert(fish->getId()).second);
        }
        lastId = layer->getNextId() - 1;
        qeltest::runSeconds(duration - 0.3f, 0.1f);
        EXPECT_TRUE(layer->isShoalRunning()) << layer->getCurrentShoal();
        EXPECT_EQ(ended, round);
        qeltest::runSeconds(0.5f, 0.1f);
        EXPECT_FALSE(layer->isShoalRunning());
        EXPECT_EQ(ended, round + 1);
        EXPECT_TRUE(layer->getFishes().empty());
        EXPECT_EQ(fishBodies(), 0);
        // Ordinary spawning between shoals takes ids too.
        layer->spawnTick(0.6f);
        lastId = layer->getNextId() - 1;
        // Clears the ordinary fish so that the next round's list holds only its shoal, while the
        // ids they took stay used.
        layer->removeAllFishes();
    }
    // The set holds shoal fish only. Id 1 is in it because the first shoal starts before the first
    // ordinary spawn.
    EXPECT_EQ(seen.count(1), 1u) << "the first fish has id 1";

    // Stopping a shoal clears it at once and never reports its end.
    layer->startShoal([&] { ++ended; });
    int before = ended;
    qeltest::runSeconds(3.0f);
    layer->stopShoal();
    EXPECT_FALSE(layer->isShoalRunning());
    EXPECT_TRUE(layer->getFishes().empty());
    // Longer than the 100 s of the longest fixed shoal duration, so an end callback left scheduled
    // would have fired by now.
    qeltest::runSeconds(110.0f, 0.5f);
    EXPECT_EQ(ended, before);
    EXPECT_TRUE(layer->getFishes().empty()) << "the fountain's steps stop with the shoal";
}

// Starts shoal 6, in which a fish can be fully transparent and still have its body in the world.
// The list is filled from the outer ring inwards, so index 0 is on the outermost ring and index
// 194 on the innermost.
TEST_F(SeaTest, TheWhirlpoolsInvisibleFishKeepTheirBodiesAndTurnAtTheirRadius)
{
    FISHFishesLayer* layer = addFishesLayer();
    layer->setCurrentShoal(5);
    layer->nextShoal();
    qeltest::runFrames(1);
    EXPECT_EQ(fishBodies(), 195);
    FISHFishes* outer = layer->getFishes().at(0);
    FISHFishes* inner = layer->getFishes().at(194);
    // Only the outer fish needs holding: it leaves the layer during the test and is read
    // afterwards, while the inner one is still on the layer at the end.
    outer->retain();
    EXPECT_LT(outer->getOpacity(), 5) << "fading in from nothing";
    EXPECT_EQ(inner->getOpacity(), 0);
    Vec2 centre(400, 225);
    EXPECT_NEAR(outer->getPosition().distance(centre), 220.0f, 0.5f);
    EXPECT_NEAR(inner->getPosition().distance(centre), 50.0f, 0.5f);
    qeltest::runSeconds(2.5f);
    EXPECT_EQ(outer->getOpacity(), 255) << "the outer ring shows first";
    EXPECT_EQ(inner->getOpacity(), 0);
    // The outer ring leaves after 19 s, the inner one after 95 s.
    qeltest::runSeconds(17.0f, 0.05f);
    EXPECT_EQ(outer->getParent(), nullptr);
    EXPECT_EQ(inner->getParent(), layer);
    // About 19.5 s have passed, so only the outer ring has gone: 195 - 60 = 135.
    EXPECT_EQ(fishBodies(), 135);
    outer->release();
}

TEST_F(SeaTest, LookupsAndRemovals)
{
    FISHFishesLayer* layer = addFishesLayer();
    // A marker position no fish here has, which shows that a failed lookup leaves the caller's
    // value untouched.
    Vec2 pos(-1, -1);
    EXPECT_FALSE(layer->getRandomFishPos(pos));
    EXPECT_EQ(pos, Vec2(-1, -1));
    FISHFishes* a = layer->addFish(1);
    FISHFishes* b = layer->addFish(9);
    FISHFishes* c = layer->addFish(17);
    a->setPosition(100, 100);
    b->setPosition(200, 200);
    c->setPosition(300, 300);
    EXPECT_EQ(layer->getFishById(2), b);
    EXPECT_EQ(layer->getFishById(4), nullptr);
    // The three fish have different x values, so x alone tells which one was picked. With an even
    // draw, the chance that 60 picks miss one of them is less than one in ten billion.
    std::set<float> picked;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(layer->getRandomFishPos(pos));
        picked.insert(pos.x);
    }
    EXPECT_EQ(picked, (std::set<float>{100, 200, 300}));

    // A fish that is not on the layer: neither removal touches the list.
    FISHFishes* stranger = FISHFishes::create(2, 99);
    layer->removeFish(stranger);
    layer->removeBeCatchedFish(stranger);
    layer->removeBeCatchedFish(nullptr);
    layer->removeFish(nullptr);
    EXPECT_EQ(layer->getFishes().size(), 3);

    // A catch: the death effect where the fish was, turned as it was.
    b->setRotation(30);
    layer->removeBeCatchedFish(b);
    EXPECT_EQ(layer->getFishById(2), nullptr);
    ASSERT_EQ(layer->getDieLayer()->getChildrenCount(), 1);
    Node* death = layer->getDieLayer()->getChildren().at(0);
    EXPECT_EQ(death->getPosition(), Vec2(200, 200));
    EXPECT_FLOAT_EQ(death->getRotation(), 30.0f);
    // Reported twice (a late answer): nothing more happens.
    layer->removeBeCatchedFish(b);
    EXPECT_EQ(layer->getDieLayer()->getChildrenCount(), 1);

    layer->removeAllFishes();
    EXPECT_TRUE(layer->getFishes().empty());
    qeltest::runFrames(2);
    EXPECT_EQ(fishBodies(), 0);
}

// The callback runs inside the physics step, when the world cannot drop a body at once. The test
// removes fish there, lets another frame run and then checks that their bodies have gone and the
// list and death effects agree.
TEST_F(SeaTest, ACatchInsideAContactCallbackIsSafeAndReleasesTheBodyOnce)
{
    FISHFishesLayer* layer = addFishesLayer();
    FISHFishes* fish = layer->addFish(5);
    fish->setPosition(400, 225);
    FISHFishes* other = layer->addFish(5);
    other->setPosition(420, 225); // the bullet meets both in one step
    // Kept as a number because the fish itself may no longer exist when the lookup at the end is
    // made.
    const int id = fish->getId();

    Node* bullet = Node::create();
    bullet->setContentSize(Size(10, 20));
    bullet->setAnchorPoint(Vec2(0.5f, 0.5f));
    auto* body = PhysicsBody::createBox(Size(10, 20));
    // A contact is reported only if each side's category is in the other's contact mask, so the
    // bullet mirrors the fish's masks. The zero collision mask lets the two overlap without
    // pushing each other.
    body->setCategoryBitmask(FISH_CATEGORY_BULLET);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(FISH_CATEGORY_FISH);
    bullet->setPhysicsBody(body);
    bullet->setPosition(300, 225);
    scene->addChild(bullet, 0, FISH_TAG_BULLET);
    qeltest::runFrames(1);

    int begins = 0;
    // This listener has a fixed priority and belongs to no node, so nothing removes it
    // automatically. It captures locals by reference and must be taken off before the test
    // returns.
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        ++begins;
        Node* a = contact.getShapeA()->getBody()->getNode();
        Node* b = contact.getShapeB()->getBody()->getNode();
        // Either shape may be the fish, so the tag decides which node is used. The cast gives null
        // if neither is one, and the removal is then skipped.
        auto* hit = dynamic_cast<FISHFishes*>(a && a->getTag() == FISH_TAG_FISH ? a : b);
        if (hit) {
            layer->removeBeCatchedFish(hit);
            layer->removeFish(hit); // a second removal of the same fish changes nothing
        }
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // Halfway between the fish at 400 and 420; the bullet covers 405 to 415 and so overlaps both,
    // which gives one contact each.
    bullet->setPosition(410, 225);
    qeltest::runFrames(1);
    EXPECT_EQ(begins, 2);
    EXPECT_TRUE(layer->getFishes().empty());
    EXPECT_EQ(layer->getDieLayer()->getChildrenCount(), 2);
    qeltest::runFrames(1);
    EXPECT_EQ(fishBodies(), 0);
    EXPECT_EQ(world->getAllBodies().size(), 1) << "only the bullet is left";
    // The answer to a hit on a fish that is gone finds nothing to touch.
    EXPECT_EQ(layer->getFishById(id), nullptr);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// Gravity would pull a free body down by about 70 units in 1.2 s (0.5 x 98 x 1.44), so a height
// still at 200 shows that the fish's action alone sets the position. The wait is longer than the 1
// s move so that it has finished.
TEST_F(SeaTest, BodiesFollowTheirFishEvenUnderGravity)
{
    world->setGravity(Vec2(0, -98));
    FISHFishesLayer* layer = addFishesLayer();
    FISHFishes* fish = layer->addFish(10);
    fish->setPosition(100, 200);
    fish->runAction(MoveBy::create(1.0f, Vec2(300, 0)));
    qeltest::runSeconds(1.2f);
    EXPECT_NEAR(fish->getPosition().x, 400.0f, 0.01f);
    EXPECT_NEAR(fish->getPosition().y, 200.0f, 0.01f);
    EXPECT_LT(fish->getPhysicsBody()->getPosition().distance(Vec2(400, 200)), 0.01f);
}

// Takes one kind's frames out of the cache and checks that a formation shrinks instead of failing.
// The log capture has to exist before the first attempt to add the fish, or the message would be
// missed.
TEST_F(SeaTest, AKindWithoutItsArtIsLeftOutOfAFormation)
{
    qeltest::LogCapture log;
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("fishing/fish/fish140.plist");
    FISHFishesLayer* layer = addFishesLayer();
    EXPECT_EQ(layer->addFish(14), nullptr);
    EXPECT_TRUE(log.contains("FISH_14_01.png is missing"));
    // The escort without its five guards: the big fish and the hundred small
    // ones still cross, in the time the window alone takes.
    layer->setCurrentShoal(1);
    // Shoal 2 normally has 106 fish and lasts (W + 5 widths of kind 14) / 35. Without the five
    // guards 101 remain and the width term drops out, leaving 800 / 35, about 22.9 s.
    float duration = layer->nextShoal();
    EXPECT_EQ(layer->getFishes().size(), 101);
    EXPECT_NEAR(duration, 800.0f / 35.0f, 0.01f);
    qeltest::runSeconds(duration + 0.5f, 0.1f);
    for (FISHFishes* fish : layer->getFishes()) {
        EXPECT_GT(fish->getPositionX(), 0.0f);
    }
    // An ordinary spawn of the missing kind makes nothing and takes no id.
    int next = layer->getNextId();
    EXPECT_EQ(layer->addFish(14), nullptr);
    EXPECT_EQ(layer->getNextId(), next);
    // The frame cache is shared by the whole process, so the sheet is put back for the tests that
    // run after this one.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fishing/fish/fish140.plist");
}
