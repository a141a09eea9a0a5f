// The pixel-exact hit test: which texel a point of a sprite lands on for
// plain, scaled, flipped, trimmed and rotated frames, the bounding-box test
// first, and the misses (transparent texel, margin, placeholder).
#include <gtest/gtest.h>

#include <vector>

#include "cocos2d.h"
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

constexpr int kWide = 8;
constexpr int kHigh = 6;

// Alpha of texel (x, y) of the test atlas: every texel has its own value.
int alphaOf(int x, int y) { return 1 + x + kWide * y; }

class PixelHitTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::vector<unsigned char> rgba(kWide * kHigh * 4, 0);
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                rgba[(y * kWide + x) * 4 + 3] = static_cast<unsigned char>(alphaOf(x, y));
            }
        }
        // One transparent texel, the top-right one of the frame (2, 1, 4, 3).
        rgba[(1 * kWide + 5) * 4 + 3] = 0;
        texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData(rgba.data(), static_cast<ssize_t>(rgba.size()),
            Texture2D::PixelFormat::RGBA8888, kWide, kHigh, Size(kWide, kHigh)));
        texture->autorelease();
        parent = Node::create();
        parent->retain();
    }
    void TearDown() override
    {
        parent->release();
        EngineTest::TearDown();
    }

    // A sprite showing the frame (2, 1, 4, 3), centred on (100, 100) of the parent.
    Sprite* frameSprite()
    {
        Sprite* s = Sprite::createWithTexture(texture, Rect(2, 1, 4, 3));
        s->setPosition(100, 100);
        parent->addChild(s);
        return s;
    }

    Texture2D* texture = nullptr;
    Node* parent = nullptr;
};

} // namespace

TEST_F(PixelHitTest, BoxCornerReadsTheFramesBottomLeftTexel)
{
    Sprite* s = frameSprite(); // box (98, 98.5) to (102, 101.5)
    int x = -1;
    int y = -1;
    ASSERT_TRUE(spriteTexelAt(s, Vec2(0, 0), &x, &y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3); // rect.y + height - 1
    EXPECT_TRUE(hitTestPixel(s, Vec2(98, 98.5f)));

    struct Probe {
        float px, py;
        int alpha; // expected alpha of the texel, 0 for a miss
    } probes[] = {
        {98.0f, 98.5f, alphaOf(2, 3)},  // bottom left
        {101.9f, 98.5f, alphaOf(5, 3)}, // bottom right
        {98.2f, 101.4f, alphaOf(2, 1)}, // top left
        {101.5f, 101.2f, 0},            // the transparent corner: inside the box, no hit
        {97.9f, 100.0f, 0},             // left of the box
        {100.0f, 101.6f, 0},            // above the box
        {102.0f, 100.0f, 0},            // on the box's right edge: past the picture, not the next texel
    };
    for (const Probe& p : probes) {
        const Vec2 point(p.px, p.py);
        EXPECT_EQ(hitTestPixel(s, point), p.alpha != 0) << p.px << "," << p.py;
        const Vec2 local = PointApplyAffineTransform(point, s->getParentToNodeAffineTransform());
        EXPECT_EQ(spriteAlphaAt(s, local), p.alpha) << p.px << "," << p.py;
    }
}

TEST_F(PixelHitTest, ScaleAndFlipAreFollowed)
{
    Sprite* s = frameSprite();
    s->setScale(2.0f); // box (96, 97) to (104, 103)
    EXPECT_TRUE(hitTestPixel(s, Vec2(96.5f, 97.5f)));
    EXPECT_EQ(spriteAlphaAt(s, PointApplyAffineTransform(Vec2(96.5f, 97.5f), s->getParentToNodeAffineTransform())),
        alphaOf(2, 3));
    EXPECT_FALSE(hitTestPixel(s, Vec2(103.5f, 102.5f))); // the transparent texel, scaled up
    EXPECT_TRUE(hitTestPixel(s, Vec2(101.5f, 102.5f)));

    s->setScale(1.0f);
    s->setFlippedX(true);
    int x = -1;
    int y = -1;
    ASSERT_TRUE(spriteTexelAt(s, Vec2(0.5f, 2.5f), &x, &y)); // the left column shows the right one
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(hitTestPixel(s, Vec2(98.2f, 101.4f)));
    s->setFlippedY(true);
    ASSERT_TRUE(spriteTexelAt(s, Vec2(0.5f, 2.5f), &x, &y));
    EXPECT_EQ(y, 3);
}

TEST_F(PixelHitTest, RotatedAndTrimmedFrames)
{
    // A 3 x 2 picture stored turned a quarter clockwise as the block (1, 0, 2, 3).
    SpriteFrame* rotated = SpriteFrame::createWithTexture(texture, Rect(1, 0, 3, 2), true, Vec2::ZERO, Size(3, 2));
    Sprite* r = Sprite::createWithSpriteFrame(rotated);
    struct Probe {
        Vec2 node;
        int x, y;
    } corners[] = {
        {Vec2(0.5f, 0.5f), 1, 0}, // bottom left: the block's top left
        {Vec2(0.5f, 1.5f), 2, 0}, // top left: the block's top right
        {Vec2(2.5f, 0.5f), 1, 2}, // bottom right: the block's bottom left
        {Vec2(2.5f, 1.5f), 2, 2}, // top right
    };
    for (const Probe& p : corners) {
        int x = -1;
        int y = -1;
        ASSERT_TRUE(spriteTexelAt(r, p.node, &x, &y)) << p.node.x << "," << p.node.y;
        EXPECT_EQ(x, p.x) << p.node.x << "," << p.node.y;
        EXPECT_EQ(y, p.y) << p.node.x << "," << p.node.y;
    }

    // A 2 x 2 picture trimmed out of a 6 x 2 original, moved 1 to the right:
    // it covers x 3 to 5 of the content; the rest is transparent margin.
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2), false, Vec2(1, 0), Size(6, 2));
    Sprite* t = Sprite::createWithSpriteFrame(trimmed);
    EXPECT_EQ(spriteAlphaAt(t, Vec2(0.5f, 0.5f)), 0);
    EXPECT_EQ(spriteAlphaAt(t, Vec2(3.5f, 0.5f)), alphaOf(0, 1));
    EXPECT_EQ(spriteAlphaAt(t, Vec2(5.5f, 0.5f)), 0);
}

TEST_F(PixelHitTest, NothingToReadIsAMiss)
{
    EXPECT_FALSE(hitTestPixel(nullptr, Vec2::ZERO));
    Sprite* missing = Sprite::create("no/such/picture.png");
    ASSERT_NE(missing, nullptr);
    missing->setContentSize(Size(50, 50));
    EXPECT_FALSE(hitTestPixel(missing, Vec2(1, 1)));
    Sprite* empty = Sprite::create();
    EXPECT_FALSE(hitTestPixel(empty, Vec2::ZERO));
}
