// The curve actions of the fish paths: where the fish stands and which way
// it faces at chosen moments, stepped directly and run by the director.
#include <gtest/gtest.h>

#include <cmath>

#include "games/fish/FISHHeading.h"
#include "games/fish/RotateWithBZAction.h"
#include "games/fish/whirlpoolAction.h"
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

constexpr float kTol = 0.01f;

// Two angles that point the same way (headings near straight left may read
// 270 or -90).
::testing::AssertionResult sameAngle(float a, float b, float tol)
{
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    if (std::fabs(d) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " is not " << b;
}

class FISHActionsTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        node = Node::create();
        node->retain();
    }
    void TearDown() override
    {
        node->stopAllActions();
        node->release();
        EngineTest::TearDown();
    }

    void expectAt(float x, float y)
    {
        EXPECT_NEAR(node->getPosition().x, x, kTol);
        EXPECT_NEAR(node->getPosition().y, y, kTol);
    }

    Node* node = nullptr;
};

ccBezierConfig arch()
{
    // From (100, 100): up, over and down to (300, 100).
    ccBezierConfig c;
    c.controlPoint_1 = Vec2(100, 300);
    c.controlPoint_2 = Vec2(300, 300);
    c.endPosition = Vec2(300, 100);
    return c;
}

} // namespace

TEST(FISHHeadingTest, DegreesClockwiseFromUpWithExactAxes)
{
    struct Case {
        float dx, dy, heading;
    } cases[] = {
        {0, 1, 0},
        {1, 0, 90},
        {0, -1, 180},
        {-1, 0, 270},
        {0, 0, 0},
        {1, 1, 45},
        {1, -1, 135},
        {-1, -1, -135},
        {-1, 1, -45},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fishHeading(c.dx, c.dy), c.heading, 1e-3f) << c.dx << "," << c.dy;
    }
    EXPECT_NEAR(fishHeading(Vec2(10, 10), Vec2(10, 5)), 180.0f, 1e-4f);
}

TEST_F(FISHActionsTest, BezierFollowsTheCurveAndFacesAlongIt)
{
    node->setPosition(100, 100);
    node->setRotation(33.0f);
    RotateWithBZAction* a = RotateWithBZAction::create(10.0f, arch());
    ASSERT_NE(a, nullptr);
    a->startWithTarget(node);

    // No movement yet: no heading, the fish keeps its rotation.
    a->update(0.0f);
    expectAt(100, 100);
    EXPECT_FLOAT_EQ(node->getRotation(), 33.0f);

    // Leaving the start straight up (heading 0): rotation -90.
    a->update(0.001f);
    EXPECT_NEAR(node->getRotation(), -90.0f, 0.5f);

    // The top of the arch: the cubic's midpoint (200, 250), moving right.
    a->update(0.499f);
    a->update(0.5f);
    expectAt(200, 250);
    EXPECT_NEAR(node->getRotation(), 0.0f, 0.5f);

    // Coming down at the end (heading 180): rotation 90, at the end point.
    a->update(0.999f);
    a->update(1.0f);
    expectAt(300, 100);
    EXPECT_NEAR(node->getRotation(), 90.0f, 0.5f);
}

TEST_F(FISHActionsTest, BezierStraightLeftFacesLeftOnTheAxis)
{
    node->setPosition(500, 200);
    ccBezierConfig c;
    c.controlPoint_1 = Vec2(400, 200);
    c.controlPoint_2 = Vec2(300, 200);
    c.endPosition = Vec2(200, 200);
    RotateWithBZAction* a = RotateWithBZAction::create(4.0f, c);
    a->startWithTarget(node);
    a->update(0.25f);
    expectAt(425, 200);
    EXPECT_FLOAT_EQ(node->getRotation(), 180.0f); // heading 270 - 90
}

TEST_F(FISHActionsTest, BezierCarriesAlongMovementsMadeMeanwhile)
{
    node->setPosition(100, 100);
    RotateWithBZAction* a = RotateWithBZAction::create(10.0f, arch());
    a->startWithTarget(node);
    a->update(0.5f);
    node->setPosition(node->getPosition() + Vec2(0, -50)); // a shoal's drift, say
    a->update(1.0f);
    expectAt(300, 50);
}

TEST_F(FISHActionsTest, BezierRunByTheDirectorEndsAtItsEndPoint)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(node);
    node->setPosition(100, 100);
    RotateWithBZAction* a = RotateWithBZAction::create(1.0f, arch());
    RotateWithBZAction* copy = a->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    node->runAction(a);
    qeltest::runFrames(30);
    EXPECT_GT(node->getPosition().y, 150.0f);
    qeltest::runFrames(40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    expectAt(300, 100);
    EXPECT_NEAR(node->getRotation(), 90.0f, 2.0f);
    node->removeFromParent();
}

TEST_F(FISHActionsTest, WhirlpoolGoesClockwiseFromUpAndFacesAlongItsWay)
{
    const Vec2 centre(400, 225);
    // 100 s and 10 turns: 36 degrees a second.
    whirlpoolAction* a = whirlpoolAction::create(100.0f, 10, 100.0f, 0.0f, true, 0.0f, centre);
    ASSERT_NE(a, nullptr);
    a->startWithTarget(node);

    struct Case {
        float seconds;
        float x, y;
        float rotation;
    } cases[] = {
        {0.0f, 400, 325, 0},  // straight up from the centre
        {2.5f, 500, 225, 90}, // a quarter turn: right of the centre
        {5.0f, 400, 125, 180},
        {7.5f, 300, 225, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        a->update(c.seconds / 100.0f);
        expectAt(c.x, c.y);
        EXPECT_TRUE(sameAngle(node->getRotation(), c.rotation, 0.01f));
    }
    a->update(0.01f); // 1 s
    EXPECT_NEAR(node->getRotation(), 36.0f, 0.01f);
    expectAt(400 + 100 * std::sin(fishDegreesToRadians(36)), 225 + 100 * std::cos(fishDegreesToRadians(36)));
}

TEST_F(FISHActionsTest, WhirlpoolTurnsThirtySixDegreesASecondUnderTheDirector)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(node);
    whirlpoolAction* a = whirlpoolAction::create(100.0f, 10, 50.0f, 0.0f, true, 0.0f, Vec2(0, 0));
    node->runAction(a);
    qeltest::runFrames(2);
    float before = node->getRotation();
    qeltest::runSeconds(1.0f);
    float after = node->getRotation();
    EXPECT_TRUE(sameAngle(after - before, 36.0f, 0.05f));
    node->removeFromParent();
}

TEST_F(FISHActionsTest, HalfATurnSweepsFromTheCentreToTheFarSide)
{
    // The fountain: a fish starts at Q on a circle of 400 around p, 400 to
    // Q's right, and half a turn brings it 800 away from Q.
    const Vec2 q(400, 225);
    const Vec2 p(800, 225);
    float b = fishDegreesToRadians(fishHeading(p, q));
    whirlpoolAction* a = whirlpoolAction::create(20.0f, 0.5f, 400.0f, b, true, 0.0f, p);
    a->startWithTarget(node);
    a->update(0.0f);
    expectAt(400, 225);
    a->update(0.5f);
    expectAt(800, 625);
    a->update(1.0f);
    expectAt(1200, 225);
}

TEST_F(FISHActionsTest, WhirlpoolRadiusGrowsWithAPositiveRate)
{
    whirlpoolAction* a = whirlpoolAction::create(10.0f, 1, 100.0f, 0.0f, false, 40.0f, Vec2(0, 0));
    a->startWithTarget(node);
    node->setRotation(12.0f);
    a->update(0.5f); // half a turn: straight down, radius 120
    expectAt(0, -120);
    EXPECT_FLOAT_EQ(node->getRotation(), 12.0f); // rotate off: left alone

    whirlpoolAction* shrinking = whirlpoolAction::create(10.0f, 1, 100.0f, 0.0f, false, -40.0f, Vec2(0, 0));
    shrinking->startWithTarget(node);
    shrinking->update(0.5f);
    expectAt(0, -100); // a negative rate is no growth
    whirlpoolAction* copy = shrinking->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getTotalAngle(), shrinking->getTotalAngle());
}
