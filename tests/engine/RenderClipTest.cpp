// Offscreen frames of clipping nodes and progress timers.
#include "RenderFixture.h"

USING_NS_CC;
using qeltest::colorNear;
using qeltest::countNonBackground;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

class RenderClipTest : public qeltest::RenderTest {
protected:
    // A clipping node at (100, 100) whose content is a red layer far larger
    // than the screen.
    ClippingNode* clipOver(Node* stencil)
    {
        auto* clip = ClippingNode::create(stencil);
        clip->setPosition(100, 100);
        auto* fill = LayerColor::create(kRed, 4000, 4000);
        // With the node at 100 the layer runs from -1900 to 2100 both ways, past every edge of the
        // 1136 x 640 screen. Whatever is not red was therefore cut by the stencil.
        fill->setPosition(-2000, -2000);
        clip->addChild(fill);
        scene->addChild(clip);
        return clip;
    }

    // Filled with opaque white and given no border, so the stencil's shape is just the outline
    // through the points.
    static DrawNode* polygon(const std::vector<Vec2>& points)
    {
        auto* dn = DrawNode::create();
        dn->drawPolygon(points.data(), static_cast<int>(points.size()), Color4F(1, 1, 1, 1), 0, Color4F(0, 0, 0, 0));
        return dn;
    }
};

TEST_F(RenderClipTest, ARectangularStencilShowsOnlyWhatLiesInside)
{
    // The shape of the slot machine's reel window: 168 x 132 round the node.
    clipOver(polygon({Vec2(84, -66), Vec2(-84, -66), Vec2(-84, 66), Vec2(84, 66)}));
    CapturedFrame f = capture();
    // Around the node at (100, 100) the window runs from 16 to 184 across and 34 to 166 up. This
    // count shows that it is filled; the same count over the whole screen shows that nothing lies
    // outside it.
    EXPECT_EQ(countNonBackground(f, 16, 34, 184, 166), 168 * 132);
    EXPECT_EQ(countNonBackground(f, 0, 0, 1136, 640), 168 * 132);
}

TEST_F(RenderClipTest, AnyPolygonStencilClipsToItsShape)
{
    // A triangle: the content shows inside it only.
    clipOver(polygon({Vec2(0, 0), Vec2(200, 0), Vec2(0, 200)}));
    CapturedFrame f = capture();
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(120, 120), kRed));
    // In the stencil's own coordinates this is (150, 150). The hypotenuse holds the points whose
    // sum is 200, and 300 is beyond it.
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(250, 250), kBlack)); // beyond the hypotenuse
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(90, 150), kBlack));  // left of the triangle
    int shown = countNonBackground(f, 0, 0, 1136, 640);
    // Half of 200 x 200 is 20000; the tolerance allows for the pixels which the slanted edge cuts.
    EXPECT_NEAR(shown, 200 * 200 / 2, 300);
}

TEST_F(RenderClipTest, AnInvertedStencilShowsOnlyWhatLiesOutside)
{
    auto* clip = clipOver(polygon({Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100)}));
    clip->setInverted(true);
    CapturedFrame f = capture();
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(150, 150), kBlack));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(50, 50), kRed));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(1000, 600), kRed));
    EXPECT_EQ(countNonBackground(f, 0, 0, 1136, 640), 1136 * 640 - 100 * 100);
}

TEST_F(RenderClipTest, ASpriteStencilClipsByItsAlphaAboveTheThreshold)
{
    // 40 x 40: transparent left half, opaque right half.
    Texture2D* mask = makeTexture(40, 40, [](int x, int) { return x < 20 ? Color4B(255, 255, 255, 0) : kWhite; });
    struct Case {
        float threshold;
        int shown;
    };
    // A texel shows the content only when its alpha is above the threshold, so at 0 the
    // transparent half is still cut and 20 x 40 pixels remain. A threshold of 1 turns the test off
    // and the whole 40 x 40 sprite counts.
    for (const Case& c : {Case{1.0f, 40 * 40}, Case{0.5f, 20 * 40}, Case{0.0f, 20 * 40}}) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold);
        // The clip of the round before would otherwise still be drawn and counted.
        scene->removeAllChildren();
        auto* stencil = Sprite::createWithTexture(mask);
        // Puts the mask at 100 to 140 both ways, so the probe at (130, 120) falls in its opaque
        // half.
        stencil->setAnchorPoint(Vec2::ZERO);
        auto* clip = clipOver(stencil);
        clip->setAlphaThreshold(c.threshold);
        CapturedFrame f = capture();
        EXPECT_EQ(countNonBackground(f, 0, 0, 1136, 640), c.shown);
        EXPECT_TRUE(colorNear(f.getPixelFromBottom(130, 120), kRed));
    }
}

TEST_F(RenderClipTest, ClippedContentKeepsItsColoursAndTranslucency)
{
    // A round stencil (not a rectangle) forces the masked layer path.
    auto* dot = DrawNode::create();
    dot->drawDot(Vec2(50, 50), 50, Color4F(1, 1, 1, 1));
    auto* clip = ClippingNode::create(dot);
    clip->setPosition(100, 100);
    // An alpha of 128 is about 0.502. Over the grey of 200 that gives 200 * 0.498, about 100, for
    // red and green, and 255 * 0.502 + 100, about 228, for blue; the check allows 3 either way.
    auto* half = LayerColor::create(Color4B(0, 0, 255, 128), 200, 200);
    clip->addChild(half);
    // Added before the clip so that it is drawn beneath it.
    scene->addChild(LayerColor::create(Color4B(200, 200, 200, 255), 1136, 640));
    scene->addChild(clip);
    CapturedFrame f = capture();
    // Half blue over grey inside the circle, plain grey outside.
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(150, 150), Color4B(100, 100, 227, 255), 3));
    // This point lies in the square around the circle but about 64 from its centre at (150, 150),
    // beyond the radius of 50.
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(105, 105), Color4B(200, 200, 200, 255)));
}

TEST_F(RenderClipTest, ClippingNodesNestAndAMissingStencilHidesEverything)
{
    auto* outer = clipOver(polygon({Vec2(0, 0), Vec2(300, 0), Vec2(300, 300), Vec2(0, 300)}));
    // The inner node sits at the outer one's origin, so its square covers 300 to 600 on the
    // screen, while the outer square covers 100 to 400.
    auto* inner = ClippingNode::create(polygon({Vec2(200, 200), Vec2(500, 200), Vec2(500, 500), Vec2(200, 500)}));
    auto* fill = LayerColor::create(kWhite, 1136, 640);
    // Undoes the outer node's offset of 100, so the layer starts at the screen's corner.
    fill->setPosition(-100, -100);
    inner->addChild(fill);
    outer->addChild(inner);
    // The outer node's red lies under the white, so the first count takes red as the background
    // and finds only the white pixels.
    CapturedFrame f = capture();
    // White only where both squares overlap: (300..400) in design points.
    EXPECT_EQ(countNonBackground(f, 300, 300, 400, 400, kRed), 100 * 100);
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(350, 350), kWhite));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(150, 150), kRed));
    // Inside the inner square but outside the outer one, where neither layer may show.
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(450, 450), kBlack));

    scene->removeAllChildren();
    // A null stencil counts as an empty shape: nothing shows, and once inverted everything does.
    auto* none = clipOver(nullptr);
    CapturedFrame hidden = capture();
    EXPECT_EQ(countNonBackground(hidden, 0, 0, 1136, 640), 0);
    none->setInverted(true);
    CapturedFrame shown = capture();
    EXPECT_EQ(countNonBackground(shown, 0, 0, 1136, 640), 1136 * 640);
}

TEST_F(RenderClipTest, ProgressTimersShowTheirPart)
{
    // Quadrants of a 100 x 100 sprite centred at (300, 300).
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        float percent;
        bool reverse;
        Vec2 midpoint, rate;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // A radial timer starts at twelve o'clock and runs clockwise, or the other way when reversed.
    // A bar grows from its midpoint along the axes whose rate is 1, so (0, 0) with (1, 0) fills
    // from the left; reversed, it shows the right half instead.
    const Case cases[] = {
        {"radial quarter", ProgressTimer::Type::RADIAL, 25, false, Vec2(0.5f, 0.5f), Vec2(1, 1), false, true, false,
            false},
        {"radial quarter reversed", ProgressTimer::Type::RADIAL, 25, true, Vec2(0.5f, 0.5f), Vec2(1, 1), true, false,
            false, false},
        {"radial three quarters", ProgressTimer::Type::RADIAL, 75, false, Vec2(0.5f, 0.5f), Vec2(1, 1), false, true,
            true, true},
        {"radial full", ProgressTimer::Type::RADIAL, 100, true, Vec2(0.5f, 0.5f), Vec2(1, 1), true, true, true, true},
        {"radial empty", ProgressTimer::Type::RADIAL, 0, false, Vec2(0.5f, 0.5f), Vec2(1, 1), false, false, false,
            false},
        {"bar from the left", ProgressTimer::Type::BAR, 50, false, Vec2(0, 0), Vec2(1, 0), true, false, true, false},
        {"bar from the bottom", ProgressTimer::Type::BAR, 50, false, Vec2(0, 0), Vec2(0, 1), false, false, true, true},
        {"bar reversed", ProgressTimer::Type::BAR, 50, true, Vec2(0, 0), Vec2(1, 0), false, true, false, true},
    };
    Texture2D* tex = solidTexture(100, 100, kWhite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        auto* pt = ProgressTimer::create(Sprite::createWithTexture(tex));
        pt->setType(c.type);
        pt->setMidpoint(c.midpoint);
        pt->setBarChangeRate(c.rate);
        pt->setReverseDirection(c.reverse);
        pt->setPercentage(c.percent);
        pt->setPosition(300, 300);
        scene->addChild(pt);
        CapturedFrame f = capture();
        // The sprite covers 250 to 350 both ways. Each probe is the middle of a quadrant, 25 from
        // the centre lines, so a half-covered pixel on an edge cannot sway the answer.
        auto lit = [&](int x, int y) { return f.getPixelFromBottom(x, y).r > 128; };
        EXPECT_EQ(lit(275, 325), c.topLeft);
        EXPECT_EQ(lit(325, 325), c.topRight);
        EXPECT_EQ(lit(275, 275), c.bottomLeft);
        EXPECT_EQ(lit(325, 275), c.bottomRight);
    }
}

TEST_F(RenderClipTest, ProgressPercentageIsClamped)
{
    auto* pt = ProgressTimer::create(Sprite::createWithTexture(solidTexture(10, 10, kWhite)));
    pt->setPercentage(150);
    EXPECT_EQ(pt->getPercentage(), 100.0f);
    pt->setPercentage(-3);
    EXPECT_EQ(pt->getPercentage(), 0.0f);
    EXPECT_EQ(pt->getType(), ProgressTimer::Type::RADIAL);
    // The timer takes on the size of its sprite.
    EXPECT_EQ(pt->getContentSize().width, 10.0f);
}

} // namespace

namespace {

// An upright rectangular stencil is worked out as a rectangle rather than
// pixel by pixel: it must cover exactly the pixels the general rasteriser
// covers, fractional edges, scaling and quarter turns included. The same
// rectangle with one more point on an edge takes the general path.
TEST_F(RenderClipTest, ARectangleClipsExactlyLikeTheSameShapeRasterised)
{
    // Two opposite corners in the stencil's own coordinates, then its scale and its turn in
    // degrees.
    struct Case {
        float x0, y0, x1, y1, scaleX, scaleY, rotation;
    };
    // Besides fractional edges and quarter turns, the list has a strip only 1.5 wide, a rectangle
    // larger than the screen, and a mirrored one whose corners run the other way round.
    const std::vector<Case> cases = {
        {0, 0, 168, 132, 1, 1, 0},
        {-10.3f, 4.5f, 90.5f, 60.49f, 1, 1, 0},
        {0.25f, 0.75f, 33.5f, 17.5f, 2.3f, 1.7f, 0},
        {-40, -20, 40, 20, 1, 1, 90},
        {-40.5f, -20.25f, 40.5f, 20.75f, 0.6f, 1.3f, 270},
        {0.2f, 0, 1.7f, 50, 1, 1, 0},
        {0, 0, 5000, 5000, 1, 1, 0},
        {-7.5f, -7.5f, 7.5f, 7.5f, -1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1 << " x" << c.scaleX << "/"
                                        << c.scaleY << " r" << c.rotation);
        CapturedFrame frames[2];
        // Round 0 draws the four corners, round 1 the same outline with five points.
        for (int general = 0; general < 2; ++general) {
            scene->removeAllChildren();
            std::vector<Vec2> points = {Vec2(c.x1, c.y0), Vec2(c.x0, c.y0), Vec2(c.x0, c.y1), Vec2(c.x1, c.y1)};
            if (general) {
                // The first two corners share y0, so their middle lies on that edge and leaves the
                // shape as it was. In the first case it is (84, 0), between (168, 0) and (0, 0).
                points.insert(points.begin() + 1, Vec2((c.x0 + c.x1) / 2, c.y0));
            }
            ClippingNode* clip = clipOver(polygon(points));
            clip->getStencil()->setScale(c.scaleX, c.scaleY);
            clip->getStencil()->setRotation(c.rotation);
            // The fractional position moves even whole-numbered edges off the pixel grid, so each
            // case depends on how edges are rounded.
            clip->setPosition(300.3f, 200.6f);
            frames[general] = capture();
        }
        ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size());
        EXPECT_TRUE(frames[0].pixels == frames[1].pixels);
        // Two empty frames would also be equal, so something must have been drawn.
        EXPECT_GT(countNonBackground(frames[1], 0, 0, 1136, 640), 0);
    }
}

} // namespace
