// The turn ring every seated table shows: its colour ramp and sweep over the
// turn, the clock's seconds and their sound, the times it will not show, and
// its redraws in a real window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "games/shared/CountdownRing.h"
#include "support/EngineTest.h"
#include "support/TestWindow.h"

USING_NS_CC;

namespace {

// A sheet that holds the ring's picture, so that the ring has its real size
// (and the steps of its edge with it).
constexpr const char* kSheet = "DZPokeRes.plist";
constexpr const char* kClock = "Sound/dz_sh/dz_effect_clock.mp3";

class CountdownRingTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
        experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    CountdownRing* ring(const std::string& clockSound = kClock)
    {
        CountdownRing* r = CountdownRing::create(clockSound);
        EXPECT_NE(r, nullptr);
        r->setPosition(500, 300);
        scene->addChild(r);
        return r;
    }

    static int clockPlays() { return qeltest::soundPlays(kClock); }

    std::vector<std::string> savedPaths;
    Scene* scene = nullptr;
};

TEST_F(CountdownRingTest, MadeHiddenAsAFullBackwardsSweepOfItsPicture)
{
    CountdownRing* r = ring();
    EXPECT_FALSE(r->isVisible());
    EXPECT_FALSE(r->isCounting());
    EXPECT_EQ(r->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_TRUE(r->isReverseDirection());
    EXPECT_EQ(r->getPercentage(), 100.0f);
    ASSERT_NE(r->getSprite(), nullptr);
    EXPECT_FALSE(r->getSprite()->isPlaceholder());
    EXPECT_EQ(r->getSprite()->getSpriteFrame(),
        SpriteFrameCache::getInstance()->getSpriteFrameByName(CountdownRing::kDefaultFrame));
}

TEST_F(CountdownRingTest, ColourFollowsTheShownShareOfTheTurn)
{
    // Green-yellow at the start; red rises over the first 30 % of the time,
    // then green falls to 45 by 70 %, and the ring keeps (255, 45, 0) until it
    // hides. Each band moves one channel and leaves the other where it was,
    // so the colour depends on the frames as well as on the time. It follows
    // the percentage the ring shows (its edge on the nearest pixel at the
    // rim), which may put a value one off the exact figure: at 6 s of 20 the
    // ring still shows a hair over 70 %, so red rises once more there.
    struct Step {
        float at; // seconds since the start
        float percent;
        int red;
        int green;
    };
    struct Case {
        const char* name;
        float seconds;
        float frame; // the frames' length; 0: one frame up to each step
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"twenty seconds in half-second frames", 20.0f, 0.5f,
            {
                {0.5f, 97.5f, 117, 255}, // 255 - (97.5 - 70) * 5
                {3.0f, 85.0f, 180, 255},
                {5.5f, 72.5f, 242, 255},
                {6.5f, 67.5f, 254, 232}, // (67.5 - 30) * 5 + 45
                {10.0f, 50.0f, 254, 145},
                {14.5f, 27.5f, 254, 45}, // the last band
                {19.5f, 2.5f, 254, 45},
            }},
        {"ten seconds in long frames", 10.0f, 0.0f,
            {
                {0.0001f, 100.0f, 105, 255}, // the first frame moves red at once
                {2.0f, 80.0f, 205, 255},
                {5.0f, 50.0f, 205, 145}, // red stays where the first band left it
                {8.0f, 20.0f, 205, 45},
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountdownRing* r = ring();
        r->start(c.seconds);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(r->getColor(), Color3B(90, 255, 0));
        EXPECT_EQ(r->getPercentage(), 100.0f);
        float now = 0.0f;
        for (const Step& s : c.steps) {
            if (c.frame > 0.0f) {
                while (now + c.frame <= s.at + 1e-4f) {
                    qeltest::runFrames(1, c.frame);
                    now += c.frame;
                }
            } else {
                qeltest::runFrames(1, s.at - now);
                now = s.at;
            }
            SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
            EXPECT_NEAR(r->getPercentage(), s.percent, 0.01f);
            EXPECT_NEAR(r->getRemaining(), c.seconds - s.at, 0.001f);
            EXPECT_NEAR(r->getColor().r, s.red, 1);
            EXPECT_NEAR(r->getColor().g, s.green, 1);
            EXPECT_EQ(r->getColor().b, 0);
            EXPECT_TRUE(r->isVisible());
            EXPECT_TRUE(r->isCounting());
        }
        // One more frame past the end: out of time, hidden, stopped, in the
        // last colour.
        qeltest::runFrames(1, c.seconds - now + 0.01f);
        EXPECT_FALSE(r->isCounting());
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(r->getPercentage(), 0.0f);
        EXPECT_EQ(r->getColor().g, 45);
        r->removeFromParent();
    }
}

TEST_F(CountdownRingTest, TheTurnEndsOnTheFrameItsTimeRunsOut)
{
    // 15 s at 60 frames a second: counting through frame 899 (a float's
    // worth short of 15 s), stopped by frame 901 at the latest.
    CountdownRing* r = ring();
    r->start(15.0f);
    qeltest::runFrames(899);
    EXPECT_TRUE(r->isCounting());
    EXPECT_TRUE(r->isVisible());
    qeltest::runFrames(2);
    EXPECT_FALSE(r->isCounting());
    EXPECT_FALSE(r->isVisible());
    // Once stopped, a stray step changes nothing.
    const float left = r->getRemaining();
    r->tick(1.0f);
    EXPECT_EQ(r->getRemaining(), left);
}

TEST_F(CountdownRingTest, TheClockCountsTheLastSecondsOneAFrame)
{
    struct Case {
        const char* name;
        float seconds;
        std::vector<float> frames; // the frames run, in seconds
        int ticks;                 // clock seconds counted after them
        bool counting;             // still running after them
    };
    const Case cases[] = {
        {"a 15 s turn ticks at 5, 4, 3, 2, 1 and 0 s left", 15.0f, std::vector<float>(915, 1.0f / 60.0f), 6, false},
        {"none before 5 s left", 15.0f, std::vector<float>(594, 1.0f / 60.0f), 0, true},
        {"one long frame is one tick, whatever it skips", 6.0f, {3.0f}, 1, true},
        {"a short turn catches up a second a frame", 2.0f, {0.1f, 0.1f, 0.1f}, 3, true},
        {"a half-second turn still counts all six", 0.5f, std::vector<float>(42, 1.0f / 60.0f), 6, false},
        // The last second ticks with a hair of time left; a long frame then
        // ends the turn without a seventh.
        {"no tick after the last second", 3.0f, {0.01f, 0.01f, 0.01f, 0.97f, 1.0f, 0.995f, 1.5f}, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        experimental::AudioEngine::clearRecordedEvents();
        CountdownRing* r = ring();
        r->start(c.seconds);
        for (float dt : c.frames) {
            qeltest::runFrames(1, dt);
        }
        EXPECT_EQ(r->getClockTicks(), c.ticks);
        EXPECT_EQ(clockPlays(), c.ticks);
        EXPECT_EQ(r->isCounting(), c.counting);
        r->removeFromParent();
    }
}

TEST_F(CountdownRingTest, TheClockIsHeardOnlyFromARingWithASoundOnATurnThatWantsIt)
{
    struct Case {
        const char* name;
        std::string sound;
        bool clock;
        int plays;
    };
    const Case cases[] = {
        {"sound, clock on", kClock, true, 6},
        {"sound, this turn silent", kClock, false, 0},
        {"no sound", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        experimental::AudioEngine::clearRecordedEvents();
        CountdownRing* r = ring(c.sound);
        r->start(1.0f, c.clock);
        qeltest::runSeconds(1.2f);
        EXPECT_EQ(r->getClockTicks(), 6) << "the seconds are counted, heard or not";
        EXPECT_EQ(clockPlays(), c.plays);
        r->removeFromParent();
    }
}

TEST_F(CountdownRingTest, ARestartIsAFreshTurn)
{
    CountdownRing* r = ring();
    r->start(6.0f);
    qeltest::runSeconds(4.5f);
    ASSERT_EQ(r->getColor().g, 45);
    ASSERT_GT(r->getClockTicks(), 0);
    r->start(8.0f);
    EXPECT_EQ(r->getPercentage(), 100.0f);
    EXPECT_EQ(r->getColor(), Color3B(90, 255, 0));
    EXPECT_EQ(r->getClockTicks(), 0);
    EXPECT_EQ(r->getTotal(), 8.0f);
    qeltest::runSeconds(2.9f);
    EXPECT_EQ(r->getClockTicks(), 0);
    EXPECT_TRUE(r->isCounting());
    r->stop();
    EXPECT_FALSE(r->isVisible());
    EXPECT_FALSE(r->isCounting());
    const float left = r->getRemaining();
    qeltest::runSeconds(1.0f);
    EXPECT_EQ(r->getRemaining(), left);
}

TEST_F(CountdownRingTest, ATimeThatIsNotAboveZeroShowsNothingAndStopsARunningRing)
{
    const float bad[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()};
    for (float seconds : bad) {
        SCOPED_TRACE(seconds);
        CountdownRing* r = ring();
        r->start(10.0f);
        qeltest::runFrames(2);
        qeltest::LogCapture logs;
        r->start(seconds);
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_FALSE(r->isCounting());
        EXPECT_FALSE(r->isVisible());
        qeltest::runFrames(2);
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(clockPlays(), 0);
        r->removeFromParent();
    }
}

TEST_F(CountdownRingTest, ItRedrawsOnlyWhenItsEdgeMovesAPixel)
{
    // The 1536 x 865 window a 1920 x 1080 screen gets; 14 s of a 15 s turn.
    CountdownRing* r = ring();
    qeltest::TestWindow window(1536, 865);
    if (!window.isOpen()) {
        GTEST_SKIP() << "no window can be opened here";
    }
    r->start(15.0f);
    window.drawnOf(1);
    const qeltest::RingFrames frames = qeltest::countRingFrames(window, r, 14 * 60);
    EXPECT_EQ(frames.drawn, frames.steps) << "the colour changes with the edge and on no other frame";
    EXPECT_LT(frames.drawn, 14 * 60 * 2 / 3);
}

} // namespace
