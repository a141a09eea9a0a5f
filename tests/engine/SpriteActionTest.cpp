/*
 * Runs actions on a sprite and a progress ring through engine frames and reads what the target
 * shows at chosen moments. The fixture builds four one-pixel sprite frames and a full-width
 * original from one texture, and shownIndex tells which of them the sprite shows. Time is counted
 * in frames of 1/60 s, the first one included, so n frames bring a new action to n/60 s.
 */
#include <climits>

#include "support/EngineTest.h"

USING_NS_CC;

namespace {

// Actions that need a Sprite or a ProgressTimer: Animate, FlipX/FlipY,
// TintTo on a sprite, ProgressTo/ProgressFromTo.
class SpriteActionTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
        // Four one-pixel frames of one texture.
        auto* texture = new Texture2D();
        // Four pixels in one row, at four bytes a pixel.
        std::vector<unsigned char> pixels(4 * 4, 255);
        ASSERT_TRUE(texture->initWithPixels(std::move(pixels), 4, 1));
        for (int i = 0; i < 4; ++i) {
            frames.pushBack(SpriteFrame::createWithTexture(texture, Rect(static_cast<float>(i), 0, 1, 1)));
        }
        // From here the sprite frames keep the texture alive, which is why the next line fetches
        // it through one of them.
        texture->release();
        original = SpriteFrame::createWithTexture(frames.at(0)->getTexture(), Rect(0, 0, 4, 1));
        // A raw pointer holds no reference, unlike the Vector of frames, so this retain is needed
        // and TearDown releases it.
        original->retain();
        sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
    }
    void TearDown() override
    {
        original->release();
        frames.clear();
        qeltest::EngineTest::TearDown();
    }

    // Each frame one delay unit; `perFrame` seconds a frame.
    Animation* animation(float perFrame, unsigned int loops, bool restore)
    {
        Animation* a = Animation::createWithSpriteFrames(frames, perFrame, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // Compares by pointer, so it relies on the sprite handing back the very object it was given.
    // Returns 0 to 3 for an animation frame, -1 for the original and -2 for anything else.
    int shownIndex() const
    {
        for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
            if (sprite->getSpriteFrame() == frames.at(i)) {
                return i;
            }
        }
        return sprite->getSpriteFrame() == original ? -1 : -2;
    }

    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    SpriteFrame* original = nullptr;
    Vector<SpriteFrame*> frames;
};

TEST_F(SpriteActionTest, AnimateShowsEachFrameAtItsTimeAndRestores)
{
    // 0.1 s a frame, two loops, restoring the original frame: 0.8 s.
    auto* animate = Animate::create(animation(0.1f, 2, true));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    // Frames of 1/60 s: six of them to an animation frame.
    const int expected[][2] = {{1, 0}, {3, 0}, {9, 1}, {15, 2}, {21, 3}, {27, 0}, {33, 1}, {47, 3}};
    int done = 0;
    for (const auto& step : expected) {
        // The table holds totals, so only the difference is run. Frame 9 is 0.15 s, index 1; frame
        // 27 is 0.45 s, index 0 of the second loop. The totals avoid multiples of 6, where
        // rounding could pick either neighbour.
        qeltest::runFrames(step[0] - done);
        done = step[0];
        EXPECT_EQ(shownIndex(), step[1]) << "after frame " << step[0];
    }
    // Frame 48 reaches 0.8 s: the original comes back and the action is dropped in that same
    // frame.
    qeltest::runFrames(1);
    EXPECT_EQ(shownIndex(), -1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(SpriteActionTest, AnimateOnceKeepsTheLastFrameWithoutRestore)
{
    bool called = false;
    sprite->runAction(Sequence::create(
        Animate::create(animation(0.25f, 1, false)), CallFunc::create([&] { called = true; }), nullptr));
    // Four frames of 0.25 s last 60 engine frames, so at 59 the callback is still waiting. It runs
    // in the frame that ends the animation.
    qeltest::runFrames(59);
    EXPECT_FALSE(called);
    qeltest::runFrames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(shownIndex(), 3);
    qeltest::runFrames(30);
    EXPECT_EQ(shownIndex(), 3);
}

TEST_F(SpriteActionTest, AnimateInASequenceRestoresBeforeTheNextStep)
{
    // Starts at a value that differs from the expected -1, so a callback that did not run would
    // fail the check.
    int seenAtCall = -2;
    sprite->runAction(Sequence::create(
        Animate::create(animation(0.1f, 1, true)), CallFunc::create([&] { seenAtCall = shownIndex(); }), nullptr));
    qeltest::runFrames(24);
    EXPECT_EQ(seenAtCall, -1);
}

TEST_F(SpriteActionTest, AnimateWithLoopsMinusOneNeverEnds)
{
    auto* forever = animation(0.25f, static_cast<unsigned int>(-1), false);
    sprite->runAction(Animate::create(forever));
    // After ten minutes of frames it still runs, on the frame its time gives.
    qeltest::runFrames(36000);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    // 36000 frames are 600 whole loops of 1 s. 16 more give about 0.267 s, just past the 0.25 s at
    // which index 1 begins.
    qeltest::runFrames(16);
    EXPECT_EQ(shownIndex(), 1);
}

TEST_F(SpriteActionTest, RepeatForeverAnimateAndReverse)
{
    auto* animate = Animate::create(animation(0.1f, 1, false));
    ASSERT_NE(animate->clone(), nullptr);
    // Reversed, the order is 3, 2, 1, 0 and a loop takes 24 engine frames. Frame 25 is the first
    // of the second loop, so 3 shows again; frame 31 is about 0.117 s into it, which gives 2.
    sprite->runAction(RepeatForever::create(animate->reverse()));
    qeltest::runFrames(1);
    EXPECT_EQ(shownIndex(), 3);
    qeltest::runFrames(24);
    EXPECT_EQ(shownIndex(), 3);
    qeltest::runFrames(6);
    EXPECT_EQ(shownIndex(), 2);
}

TEST_F(SpriteActionTest, AnimateOnAPlainNodeDoesNothingSafely)
{
    qeltest::LogCapture log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(animation(0.1f, 1, true)));
    qeltest::runFrames(30);
    EXPECT_TRUE(log.contains("not a sprite"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(SpriteActionTest, FlipsAndTint)
{
    // The instant flips take no time: the first runs in frame 1, and the last two both run in
    // frame 30 when the delay ends. Reversing FlipX(true) sets the flip to false.
    sprite->runAction(Sequence::create(
        FlipX::create(true), DelayTime::create(0.5f), FlipY::create(true), FlipX::create(true)->reverse(), nullptr));
    // A separate action, so the tint runs alongside the sequence and ends at frame 60.
    sprite->runAction(TintTo::create(1.0f, Color3B(55, 155, 255)));
    qeltest::runFrames(1);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    qeltest::runFrames(29);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    qeltest::runFrames(30);
    EXPECT_EQ(sprite->getColor(), Color3B(55, 155, 255));
    EXPECT_EQ(sprite->getDisplayedColor(), Color3B(55, 155, 255));
}

TEST_F(SpriteActionTest, ProgressActions)
{
    auto* ring = ProgressTimer::create(Sprite::createWithSpriteFrame(original));
    ring->setReverseDirection(true);
    ring->setPercentage(100);
    scene->addChild(ring);
    // ProgressTo starts from the current percentage, so 100 has to be set before it. 30 frames are
    // a quarter of 2 s, which leaves 75.
    ring->runAction(ProgressTo::create(2.0f, 0.0f));
    qeltest::runFrames(30);
    EXPECT_NEAR(ring->getPercentage(), 75.0f, 1e-3);
    qeltest::runFrames(90);
    EXPECT_NEAR(ring->getPercentage(), 0.0f, 1e-3);

    // The start is given here and replaces the 0 left by the action before: a quarter of the way
    // from 20 to 60 is 30.
    ring->runAction(ProgressFromTo::create(1.0f, 20.0f, 60.0f));
    qeltest::runFrames(15);
    EXPECT_NEAR(ring->getPercentage(), 30.0f, 1e-3);
    qeltest::runFrames(45);
    EXPECT_NEAR(ring->getPercentage(), 60.0f, 1e-3);
    // Reversing swaps the ends, so this runs from 60 down to 20 and passes 40 halfway.
    ring->runAction(ProgressFromTo::create(1.0f, 20.0f, 60.0f)->reverse());
    qeltest::runFrames(30);
    EXPECT_NEAR(ring->getPercentage(), 40.0f, 1e-3);

    qeltest::LogCapture log;
    // A sprite has no percentage to drive, so the action reports the wrong target in the log and
    // the frames still run.
    sprite->runAction(ProgressTo::create(1.0f, 50.0f));
    qeltest::runFrames(2);
    EXPECT_TRUE(log.contains("not a ProgressTimer"));
}

} // namespace
