// Progress timers move their picture in steps of at least a window pixel:
// a countdown set every frame redraws only on the frames its edge moves,
// keeps its time exactly, and draws its edge where the exact one would be
// within a pixel.
#include "RenderFixture.h"
#include "support/TestWindow.h"

#include <algorithm>
#include <cmath>

USING_NS_CC;

namespace {

constexpr float kPi = 3.14159265f;

class RenderRingTest : public qeltest::RenderTest {};

TEST_F(RenderRingTest, ACountdownDrawsOnlyTheFramesItsEdgeMovesAPixelAndKeepsItsTime)
{
    // The landlord's turn ring: 124 points round, 15 s, in a window that
    // shows a point as 0.56 pixels (and one scaled to 1.35 pixels a point,
    // as the measured 1536 x 865 window does), and a bar.
    qeltest::TestWindow window(640, 360);
    if (!window.isOpen()) {
        GTEST_SKIP() << "no window can be opened here";
    }
    const float pixelsPerPoint = 360.0f / 640.0f;
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        int width;
        float scale;
        float drawnLength; // window pixels the edge travels over the whole sweep
    };
    const Case cases[] = {
        {"ring", ProgressTimer::Type::RADIAL, 124, 1.0f, 2 * kPi * 62 * pixelsPerPoint},
        {"larger ring", ProgressTimer::Type::RADIAL, 124, 2.4f, 2 * kPi * 62 * 2.4f * pixelsPerPoint},
        {"bar", ProgressTimer::Type::BAR, 300, 1.0f, 300 * pixelsPerPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        scene->addChild(LayerColor::create(Color4B(20, 60, 30, 255)));
        auto* ring = ProgressTimer::create(Sprite::createWithTexture(solidTexture(c.width, 124, Color4B::WHITE)));
        ring->setType(c.type);
        ring->setMidpoint(c.type == ProgressTimer::Type::RADIAL ? Vec2(0.5f, 0.5f) : Vec2(0, 0.5f));
        ring->setBarChangeRate(Vec2(1, 0));
        ring->setReverseDirection(true);
        ring->setPercentage(100);
        ring->setScale(c.scale);
        ring->setPosition(400, 300);
        scene->addChild(ring);
        window.drawnOf(1);

        ring->runAction(ProgressTo::create(15.0f, 0.0f));
        int frames = 0;
        int drawn = 0;
        int steps = 0;
        float shown = ring->getShownPercentage();
        float worstGap = 0;
        while (frames < 901) {
            drawn += window.drawnOf(1);
            ++frames;
            const float now = ring->getShownPercentage();
            if (now != shown) {
                ++steps;
                shown = now;
            }
            worstGap = std::max(worstGap, std::fabs(now - ring->getPercentage()));
        }
        // The time is the action's: 15 s to the frame, ending at 0.
        EXPECT_EQ(ring->getNumberOfRunningActions(), 0);
        EXPECT_EQ(ring->getPercentage(), 0.0f);
        // Each drawn frame is a step of the edge of a pixel or more, and each
        // step is drawn.
        EXPECT_EQ(drawn, steps);
        EXPECT_LE(steps, static_cast<int>(c.drawnLength) + 1);
        EXPECT_GE(steps, static_cast<int>(c.drawnLength) - 4);
        // The edge is never more than half a step (a pixel) from the exact one.
        EXPECT_LE(worstGap * c.drawnLength / 100.0f, 1.0f);
    }
}

TEST_F(RenderRingTest, ARingDrawsItsEdgeWithinAPixelOfTheExactOne)
{
    // A white 100 x 100 ring at (300, 300) drawn one pixel a point; its edge
    // read back at 45 points from the middle, where a pixel is 1/45 radian.
    Texture2D* tex = solidTexture(100, 100, Color4B::WHITE);
    const float radius = 45;
    const float percents[] = {0.2f, 12.34f, 25, 33.3f, 50, 66.66f, 87.65f, 99.8f};
    for (bool reverse : {false, true}) {
        for (float percent : percents) {
            SCOPED_TRACE(testing::Message() << percent << " %" << (reverse ? " reversed" : ""));
            scene->removeAllChildren();
            auto* ring = ProgressTimer::create(Sprite::createWithTexture(tex));
            ring->setReverseDirection(reverse);
            ring->setPercentage(percent);
            ring->setPosition(300, 300);
            scene->addChild(ring);
            CapturedFrame f = capture();
            EXPECT_EQ(ring->getPercentage(), percent);
            const float edge = percent / 100.0f * 2 * kPi;
            int wrong = 0;
            for (int i = 0; i < 720; ++i) {
                const float a = (i + 0.5f) / 720.0f * 2 * kPi;
                const int x = static_cast<int>(std::floor(300 + radius * std::sin(a) * (reverse ? -1 : 1)));
                const int y = static_cast<int>(std::floor(300 + radius * std::cos(a)));
                // The angle of the pixel's centre, in the ring's direction.
                float at = std::atan2((x + 0.5f - 300) * (reverse ? -1 : 1), y + 0.5f - 300);
                if (at < 0) {
                    at += 2 * kPi;
                }
                const bool lit = f.getPixelFromBottom(x, y).r > 128;
                if (lit != (at < edge) && std::fabs(at - edge) * radius > 1.5f) {
                    ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
