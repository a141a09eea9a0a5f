// Offscreen frames of layers and sprites: where things land, how they blend,
// and what a missing image looks like.
#include "RenderFixture.h"

#include <cmath>
#include <functional>
#include <memory>

USING_NS_CC;
using qeltest::colorNear;
using qeltest::countNonBackground;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

class RenderSceneTest : public qeltest::RenderTest {
protected:
    void TearDown() override
    {
        // Put the shared headless view back as the other tests expect it.
        GLView* view = Director::getInstance()->getOpenGLView();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        qeltest::RenderTest::TearDown();
    }
};

TEST_F(RenderSceneTest, AWideScreenGivesTheFrameOfTheStartUpLetterBoxedToTheDesign)
{
    // 0.8 of a 1920-pixel screen, at the design's aspect.
    GLView* view = Director::getInstance()->getOpenGLView();
    view->setFrameSize(1920 * 0.8f, 1920 * 640 * 0.8f / 1136);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    scene->addChild(LayerColor::create(Color4B(20, 120, 60, 255)));
    qeltest::runFrames(1);

    CapturedFrame f = Director::getInstance()->captureFrame();
    ASSERT_EQ(f.width, 1536);
    ASSERT_EQ(f.height, 865);
    const Rect& vp = view->getViewPortRect();
    EXPECT_NEAR(vp.size.width / vp.size.height, 1136.0f / 640.0f, 1e-3f);
    EXPECT_NEAR(vp.size.width, 1536.0f, 0.5f);
    // The layer reaches every corner: the aspect leaves no bars.
    for (auto p : {Vec2(0, 0), Vec2(1535, 0), Vec2(0, 864), Vec2(1535, 864), Vec2(768, 432)}) {
        EXPECT_TRUE(colorNear(f.getPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Color4B(20, 120, 60, 255)))
            << p.x << "," << p.y;
    }
}

TEST_F(RenderSceneTest, AColouredLayerFillsTheLetterBoxedAreaAndTheBarsStayBlack)
{
    struct Case {
        float frameW, frameH, designW, designH;
        int barX, barY; // expected bar thickness on each side
    };
    const Case cases[] = {
        {1136, 852, 1136, 640, 0, 106}, // taller screen: bars above and below
        {1600, 640, 1136, 640, 232, 0}, // wider screen: bars left and right
        {1600, 900, 800, 450, 0, 0},    // the fishing game's design, same aspect
    };
    GLView* view = Director::getInstance()->getOpenGLView();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " design " << c.designW);
        view->setFrameSize(c.frameW, c.frameH);
        // The design resolution changes while the scene runs.
        view->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::SHOW_ALL);
        scene->removeAllChildren();
        scene->addChild(LayerColor::create(kRed, c.designW, c.designH));
        qeltest::runFrames(1);
        CapturedFrame f = Director::getInstance()->captureFrame();
        ASSERT_EQ(f.width, static_cast<int>(c.frameW));
        ASSERT_EQ(f.height, static_cast<int>(c.frameH));
        int w = f.width, h = f.height;
        EXPECT_TRUE(colorNear(f.getPixel(w / 2, h / 2), kRed));
        EXPECT_TRUE(colorNear(f.getPixel(c.barX + 1, c.barY + 1), kRed));
        EXPECT_TRUE(colorNear(f.getPixel(w - c.barX - 2, h - c.barY - 2), kRed));
        if (c.barX > 0) {
            EXPECT_TRUE(colorNear(f.getPixel(c.barX - 2, h / 2), kBlack));
            EXPECT_TRUE(colorNear(f.getPixel(w - c.barX + 1, h / 2), kBlack));
        }
        if (c.barY > 0) {
            EXPECT_TRUE(colorNear(f.getPixel(w / 2, c.barY - 2), kBlack));
            EXPECT_TRUE(colorNear(f.getPixel(w / 2, h - c.barY + 1), kBlack));
        }
    }
}

TEST_F(RenderSceneTest, NothingIsDrawnIntoTheBars)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    view->setFrameSize(1136, 852);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    // A layer far larger than the design area, placed below it.
    auto* big = LayerColor::create(kRed, 3000, 3000);
    big->setPosition(-1000, -1000);
    scene->addChild(big);
    qeltest::runFrames(1);
    CapturedFrame f = Director::getInstance()->captureFrame();
    EXPECT_TRUE(colorNear(f.getPixel(568, 50), kBlack));
    EXPECT_TRUE(colorNear(f.getPixel(568, 800), kBlack));
    EXPECT_TRUE(colorNear(f.getPixel(568, 426), kRed));
}

TEST_F(RenderSceneTest, ASpriteLandsWhereItsPositionAndAnchorSay)
{
    struct Case {
        Vec2 position, anchor;
        float scale;
        int x0, y0, x1, y1; // covered design pixels, rows from the bottom
    };
    const Case cases[] = {
        {Vec2(100, 200), Vec2(0, 0), 1.0f, 100, 200, 140, 220},
        {Vec2(300, 300), Vec2(0.5f, 0.5f), 1.0f, 280, 290, 320, 310},
        {Vec2(600, 100), Vec2(1, 1), 1.0f, 560, 80, 600, 100},
        {Vec2(800, 400), Vec2(0.5f, 0.5f), 2.0f, 760, 380, 840, 420},
    };
    Texture2D* tex = solidTexture(40, 20, kRed);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position.x << "," << c.position.y);
        scene->removeAllChildren();
        auto* s = Sprite::createWithTexture(tex);
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.position);
        s->setScale(c.scale);
        scene->addChild(s);
        CapturedFrame f = capture();
        int area = (c.x1 - c.x0) * (c.y1 - c.y0);
        EXPECT_EQ(countNonBackground(f, c.x0, c.y0, c.x1, c.y1), area);
        EXPECT_EQ(countNonBackground(f, 0, 0, 1136, 640), area);
        EXPECT_TRUE(colorNear(f.getPixelFromBottom(c.x0, c.y0), kRed));
        Rect box = s->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMinX(), static_cast<float>(c.x0));
        EXPECT_FLOAT_EQ(box.getMaxY(), static_cast<float>(c.y1));
    }
}

TEST_F(RenderSceneTest, TextureRectsFlipsAndRotatedSheetFramesShowTheRightWayRound)
{
    // Left half red, right half blue, 20 x 10.
    auto upright = [](int x, int) { return x < 10 ? kRed : kBlue; };
    // The same picture as a sheet stores it turned a quarter clockwise:
    // 10 wide and 20 high, the left (red) half on top.
    auto turned = [](int, int y) { return y < 10 ? kRed : kBlue; };
    // A sheet with a green margin, the picture at (4, 6).
    Texture2D* sheet = makeTexture(30, 40, [&](int x, int y) {
        if (x >= 4 && x < 14 && y >= 6 && y < 26) {
            return turned(x - 4, y - 6);
        }
        return kGreen;
    });
    Texture2D* plain = makeTexture(20, 10, upright);

    struct Case {
        const char* name;
        std::function<Sprite*()> make;
        bool flipX;
        Color4B left, right;
    };
    auto rotatedFrame = [&] {
        return Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(sheet, Rect(4, 6, 20, 10), true, Vec2::ZERO, Size(20, 10)));
    };
    const Case cases[] = {
        {"whole image", [&] { return Sprite::createWithTexture(plain); }, false, kRed, kBlue},
        {"flipped", [&] { return Sprite::createWithTexture(plain); }, true, kBlue, kRed},
        {"right half by rect", [&] { return Sprite::createWithTexture(plain, Rect(10, 0, 10, 10)); }, false, kBlue,
            kBlue},
        {"rotated frame", rotatedFrame, false, kRed, kBlue},
        {"rotated frame flipped", rotatedFrame, true, kBlue, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Sprite* sprite = c.make();
        sprite->setFlippedX(c.flipX);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(100, 100);
        sprite->setScale(4.0f);
        scene->addChild(sprite);
        CapturedFrame f = capture();
        float w = sprite->getContentSize().width * 4;
        EXPECT_TRUE(colorNear(f.getPixelFromBottom(104, 120), c.left, 40));
        EXPECT_TRUE(colorNear(f.getPixelFromBottom(100 + static_cast<int>(w) - 4, 120), c.right, 40));
    }
}

TEST_F(RenderSceneTest, ATrimmedFrameSitsAtItsOffsetInsideItsOriginalSize)
{
    Texture2D* tex = solidTexture(10, 10, kRed);
    // A 10 x 10 picture trimmed out of a 30 x 30 original, 5 right and 5 up of its centre.
    auto* frame = SpriteFrame::createWithTexture(tex, Rect(0, 0, 10, 10), false, Vec2(5, 5), Size(30, 30));
    auto* s = Sprite::createWithSpriteFrame(frame);
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(200, 200);
    scene->addChild(s);
    EXPECT_EQ(s->getContentSize().width, 30.0f);
    CapturedFrame f = capture();
    // Centre of the original at (215, 215), the picture's centre at (220, 220).
    EXPECT_EQ(countNonBackground(f, 215, 215, 225, 225), 100);
    EXPECT_EQ(countNonBackground(f, 0, 0, 1136, 640), 100);
}

TEST_F(RenderSceneTest, HalfOpacityHalvesAlphaDirectlyAndThroughCascade)
{
    Texture2D* tex = solidTexture(20, 20, kWhite);
    auto* direct = Sprite::createWithTexture(tex);
    direct->setPosition(100, 100);
    direct->setOpacity(128);
    scene->addChild(direct);

    auto* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    auto* child = Sprite::createWithTexture(tex);
    child->setPosition(300, 100);
    parent->addChild(child);
    scene->addChild(parent);

    auto* tinted = Sprite::createWithTexture(tex);
    tinted->setPosition(500, 100);
    tinted->setColor(Color3B(255, 0, 0));
    scene->addChild(tinted);

    CapturedFrame clear = capture(true);
    EXPECT_TRUE(colorNear(clear.getPixelFromBottom(100, 100), Color4B(255, 255, 255, 128)));
    EXPECT_TRUE(colorNear(clear.getPixelFromBottom(300, 100), Color4B(255, 255, 255, 128)));
    EXPECT_TRUE(colorNear(clear.getPixelFromBottom(500, 100), kRed));

    CapturedFrame onBlack = Director::getInstance()->captureFrame(1136, 640);
    EXPECT_TRUE(colorNear(onBlack.getPixelFromBottom(100, 100), Color4B(128, 128, 128, 255)));
}

TEST_F(RenderSceneTest, AMissingImageShowsItsPlaceholderAndIsLoggedOnce)
{
    qeltest::LogCapture logs;
    auto* a = Sprite::create("Public/no_such_image.png");
    auto* b = Sprite::create("Public/no_such_image.png");
    auto* c = Sprite::createWithSpriteFrameName("no_such_frame.png");
    auto* d = Sprite::create("#no_such_frame.png");
    ASSERT_TRUE(a && b && c && d);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_TRUE(c->isPlaceholder());
    EXPECT_EQ(d->getPlaceholderName(), "no_such_frame.png");
    int imageLines = 0, frameLines = 0;
    for (const auto& l : logs.lines()) {
        imageLines += l.find("no_such_image.png") != std::string::npos;
        frameLines += l.find("no_such_frame.png") != std::string::npos;
    }
    EXPECT_EQ(imageLines, 1);
    EXPECT_EQ(frameLines, 1);

    a->setPosition(300, 300);
    scene->addChild(a);
    CapturedFrame f = capture();
    Rect box = a->getBoundingBox();
    EXPECT_GT(box.size.width, 60.0f);
    // A magenta border and, inside, the name's light text on a magenta fill.
    Color4B edge = f.getPixelFromBottom(static_cast<int>(box.getMinX()), 300);
    EXPECT_TRUE(colorNear(edge, Color4B(255, 0, 255, 255)));
    int lit = 0;
    for (int x = static_cast<int>(box.getMinX()) + 4; x < static_cast<int>(box.getMaxX()) - 4; ++x) {
        for (int y = static_cast<int>(box.getMinY()) + 4; y < static_cast<int>(box.getMaxY()) - 4; ++y) {
            lit += f.getPixelFromBottom(x, y).g > 150;
        }
    }
    EXPECT_GT(lit, 30) << "the name is written inside the box";

    // A real image later replaces the placeholder.
    a->setTexture(solidTexture(8, 8, kBlue));
    EXPECT_FALSE(a->isPlaceholder());
}

TEST_F(RenderSceneTest, SpritesOfOneSheetDrawInOneCall)
{
    Texture2D* sheet = solidTexture(64, 64, kWhite);
    Texture2D* other = solidTexture(8, 8, kRed);
    for (int i = 0; i < 500; ++i) {
        auto* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>(i % 4) * 16, 0, 16, 16));
        s->setPosition(static_cast<float>(i % 50) * 20 + 20, static_cast<float>(i / 50) * 20 + 20);
        scene->addChild(s);
    }
    qeltest::runFrames(1);
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(1136, 640));
    ASSERT_TRUE(r);
    r->beginFrame(Director::getInstance()->getOpenGLView());
    scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    r->endFrame();
    EXPECT_EQ(r->getDrawCalls(), 1u);
    EXPECT_EQ(r->getDrawnTriangles(), 1000u);

    // Another texture in between breaks the batch, and that is all it does.
    auto* odd = Sprite::createWithTexture(other);
    odd->setPosition(500, 500);
    scene->addChild(odd);
    auto* last = Sprite::createWithTexture(sheet);
    last->setPosition(600, 500);
    scene->addChild(last);
    r->beginFrame(Director::getInstance()->getOpenGLView());
    scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    r->endFrame();
    EXPECT_EQ(r->getDrawCalls(), 3u);
}

TEST_F(RenderSceneTest, ATextureOutlivesTheRendererThatDrewItAndTheOtherWayRound)
{
    Texture2D* tex = solidTexture(16, 16, kRed);
    tex->retain();
    auto* s = Sprite::createWithTexture(tex);
    scene->addChild(s);
    qeltest::runFrames(1);
    {
        std::unique_ptr<Renderer> r(Renderer::createOffscreen(64, 64));
        r->beginFrame(nullptr);
        s->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
        r->endFrame();
    }
    // The texture still draws with a new renderer after the old one went.
    CapturedFrame f = capture();
    EXPECT_GT(countNonBackground(f, 0, 0, 20, 20), 0);
    tex->release();
}

TEST_F(RenderSceneTest, DrawNodeShapesFillWhatTheySay)
{
    auto* dn = DrawNode::create();
    dn->drawSolidRect(Vec2(10, 10), Vec2(60, 40), Color4F(1, 0, 0, 1));
    dn->drawDot(Vec2(200, 200), 20, Color4F(0, 1, 0, 1));
    dn->drawSegment(Vec2(300, 100), Vec2(500, 100), 5, Color4F(0, 0, 1, 1));
    // An L shape: the notch at the top right stays empty.
    Vec2 ell[] = {Vec2(600, 100), Vec2(700, 100), Vec2(700, 150), Vec2(650, 150), Vec2(650, 200), Vec2(600, 200)};
    dn->drawPolygon(ell, 6, Color4F(1, 1, 0, 1), 0, Color4F(0, 0, 0, 0));
    dn->drawRect(Vec2(800, 100), Vec2(900, 200), Color4F(1, 1, 1, 1));
    scene->addChild(dn);
    CapturedFrame f = capture();
    EXPECT_EQ(countNonBackground(f, 10, 10, 60, 40), 50 * 30);
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(200, 200), kGreen));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(217, 200), kGreen));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(223, 200), kBlack));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(400, 103), kBlue));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(400, 107), kBlack));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(620, 180), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(680, 120), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(680, 180), kBlack));
    // An outline only: the middle of the rectangle stays empty.
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(850, 150), kBlack));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(800, 150), kWhite));

    dn->clear();
    EXPECT_EQ(dn->getTriangleCount(), 0u);
    CapturedFrame cleared = capture();
    EXPECT_EQ(countNonBackground(cleared, 0, 0, 1136, 640), 0);
}

} // namespace
