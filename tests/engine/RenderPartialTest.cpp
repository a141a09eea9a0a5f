// A software window keeps its picture, so a frame in which only a small part
// changed draws only that part. What the window then shows must be exactly
// what a whole redraw of the same scene shows: no seams, nothing left behind
// where a node was, nothing missing where one came. Runs wherever SDL can
// open a window (the dummy video driver will do: it draws in software).
#include "RenderFixture.h"

#include "renderer/FrameFingerprint.h"

#include <cmath>
#include <functional>
#include <string>

USING_NS_CC;

namespace {

Texture2D* patterned(int w, int h, unsigned char seed, bool smooth)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 37 + y * 11 + seed);
            p[1] = static_cast<unsigned char>(x * 5 + y * 53);
            p[2] = static_cast<unsigned char>((x ^ y) * 29 + seed);
            p[3] = static_cast<unsigned char>(((x + y) % 7 == 0) ? 120 : 255);
        }
    }
    auto* t = new Texture2D();
    t->initWithPixels(std::move(px), w, h);
    if (smooth) {
        t->setAntiAliasTexParameters();
    }
    return t;
}

class RenderPartialTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        headless = Director::getInstance()->getOpenGLView();
        headless->retain();
        // Not a whole multiple of the design size: every texture is scaled.
        view = GLViewImpl::createWithRect("QelGame test", Rect(0, 0, 701, 397), 1.0f);
        if (!view) {
            GTEST_SKIP() << "no window can be opened here";
        }
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        Director::getInstance()->setOpenGLView(view);
        renderer = Director::getInstance()->getRenderer();
        ASSERT_NE(renderer, nullptr);
        if (!renderer->canDrawPartialFrames()) {
            GTEST_SKIP() << "the window renderer here does not keep its picture";
        }

        backTexture = patterned(71, 40, 3, true);
        sheet = patterned(32, 32, 90, false);
        Scene* scene = Scene::create();
        auto* back = Sprite::createWithTexture(backTexture);
        back->setAnchorPoint(Vec2::ZERO);
        back->setScale(16.0f);
        scene->addChild(back);
        for (int i = 0; i < 12; ++i) {
            auto* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>((i % 2) * 16), 0, 16, 16));
            s->setPosition(static_cast<float>(90 + i * 80), static_cast<float>(200 + (i % 3) * 60));
            s->setScale(1.0f + 0.25f * static_cast<float>(i % 4));
            scene->addChild(s);
        }
        badge = Sprite::createWithTexture(sheet);
        badge->setPosition(500, 420);
        scene->addChild(badge);
        label = Label::createWithSystemFont("Tables open all night", "", 24);
        label->setPosition(560, 560);
        scene->addChild(label);

        auto* strip = DrawNode::create();
        strip->drawSolidRect(Vec2(0, 0), Vec2(500, 40), Color4F(1, 1, 1, 1));
        auto* marqueeClip = ClippingNode::create(strip);
        marqueeClip->setPosition(300, 80);
        marquee = Label::createWithSystemFont("Welcome to the hall, good luck at the tables", "", 22);
        marquee->setAnchorPoint(Vec2::ZERO);
        marqueeClip->addChild(marquee);
        scene->addChild(marqueeClip);

        // A stencil that is no rectangle: its children go through a layer.
        auto* diamond = DrawNode::create();
        const Vec2 corners[4] = {Vec2(60, 0), Vec2(120, 60), Vec2(60, 120), Vec2(0, 60)};
        diamond->drawPolygon(corners, 4, Color4F(1, 1, 1, 1), 0, Color4F(0, 0, 0, 0));
        auto* diamondClip = ClippingNode::create(diamond);
        diamondClip->setPosition(900, 380);
        inDiamond = Sprite::createWithTexture(sheet);
        inDiamond->setScale(3.0f);
        inDiamond->setPosition(60, 60);
        diamondClip->addChild(inDiamond);
        scene->addChild(diamondClip);

        // A countdown ring: a picture with a see-through middle and colours
        // that change a few levels a texel, tinted, drawn scaled.
        ringPicture = new Texture2D();
        {
            std::vector<unsigned char> px(48 * 48 * 4);
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    unsigned char* p = &px[(static_cast<size_t>(y) * 48 + x) * 4];
                    const float d = std::hypot(x - 23.5f, y - 23.5f);
                    p[0] = static_cast<unsigned char>(120 + 2 * x);
                    p[1] = static_cast<unsigned char>(100 + 3 * y);
                    p[2] = 200;
                    p[3] = d < 14.0f ? 0 : 255;
                }
            }
            ringPicture->initWithPixels(std::move(px), 48, 48);
        }
        ring = ProgressTimer::create(Sprite::createWithTexture(ringPicture));
        ring->setReverseDirection(true);
        ring->setPercentage(62);
        ring->setColor(Color3B(255, 160, 40));
        ring->setScale(2.7f);
        ring->setPosition(720, 470);
        scene->addChild(ring);

        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(2);
    }

    void TearDown() override
    {
        if (view) {
            Director::getInstance()->setOpenGLView(headless);
        }
        for (Texture2D* t : {backTexture, sheet, ringPicture}) {
            if (t) {
                t->release();
            }
        }
        headless->release();
        qeltest::EngineTest::TearDown();
    }

    // Pixels of the two pictures that differ, with the first one described.
    static int differing(const CapturedFrame& a, const CapturedFrame& b, std::string* first)
    {
        if (a.width != b.width || a.height != b.height) {
            *first = "sizes differ";
            return a.width * a.height + 1;
        }
        int n = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const Color4B p = a.getPixel(x, y);
                const Color4B q = b.getPixel(x, y);
                if (!(p == q)) {
                    if (n++ == 0) {
                        *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
        }
        return n;
    }

    long long drawnArea() const { return static_cast<long long>(getDrawnPixelCount()); }
    long long targetArea() const
    {
        return static_cast<long long>(renderer->getTargetWidth()) * renderer->getTargetHeight();
    }

    GLView* headless = nullptr;
    GLViewImpl* view = nullptr;
    Renderer* renderer = nullptr;
    Texture2D* backTexture = nullptr;
    Texture2D* sheet = nullptr;
    Sprite* badge = nullptr;
    Label* label = nullptr;
    Label* marquee = nullptr;
    Sprite* inDiamond = nullptr;
    Texture2D* ringPicture = nullptr;
    ProgressTimer* ring = nullptr;
};

TEST_F(RenderPartialTest, APartlyRedrawnFrameShowsExactlyWhatAWholeRedrawShows)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a small move", [&] { badge->setPosition(503, 418); }},
        {"a fade", [&] { badge->setOpacity(90); }},
        {"a scale", [&] { badge->setScale(1.7f); }},
        {"a new text", [&] { label->setString("Tables open all day"); }},
        {"a marquee step", [&] { marquee->setPositionX(-37.5f); }},
        {"a marquee step out of its strip", [&] { marquee->setPositionX(-910.0f); }},
        {"inside a shaped clip", [&] { inDiamond->setPosition(50, 66); }},
        {"three far apart at once",
            [&] {
                badge->setPositionY(425);
                marquee->setPositionX(-80.0f);
                inDiamond->setOpacity(150);
            }},
        {"a node added among the others while another moves",
            [&] {
                auto* s = Sprite::createWithTexture(sheet, Rect(0, 16, 16, 16));
                s->setPosition(20, -10);
                label->addChild(s);
                marquee->setPositionX(-120.0f);
            }},
        {"a ring's edge stepping", [&] { ring->setPercentage(60.5f); }},
        {"a ring's edge and colour",
            [&] {
                ring->setPercentage(31.0f);
                ring->setColor(Color3B(255, 45, 0));
            }},
        {"a ring almost gone", [&] { ring->setPercentage(0.8f); }},
        {"a ring full again", [&] { ring->setPercentage(100.0f); }},
        {"a node taken away", [&] { badge->removeFromParent(); }},
        {"a node added",
            [&] {
                auto* s = Sprite::createWithTexture(sheet, Rect(8, 8, 16, 16));
                s->setPosition(333.3f, 444.4f);
                s->setScale(2.2f);
                Director::getInstance()->getRunningScene()->addChild(s);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        qeltest::runFrames(1);
        EXPECT_LT(drawnArea() * 4, targetArea()) << "a small change redraws a small part";
        const CapturedFrame partly = renderer->readPixels();
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        ASSERT_EQ(drawnArea(), targetArea());
        const CapturedFrame whole = renderer->readPixels();
        std::string first;
        EXPECT_EQ(differing(partly, whole, &first), 0) << first;
    }
}

TEST_F(RenderPartialTest, OnlyThePixelsAroundWhatMovedAreDrawnAndABigChangeRedrawsAll)
{
    const Vec2 was = badge->getPosition();
    badge->setPosition(was + Vec2(4, 0));
    qeltest::runFrames(1);
    const PixelRect r = renderer->getLastDrawnRect();
    const AffineTransform toTarget = renderer->getDesignToTarget();
    const Vec2 centre = PointApplyAffineTransform(was + Vec2(2, 0), toTarget);
    EXPECT_TRUE(centre.x > r.x && centre.x < r.x + r.w && centre.y > r.y && centre.y < r.y + r.h);
    // The badge is 32 points wide: some 20 target pixels, a few more for the move.
    EXPECT_LT(r.w, 32);
    EXPECT_LT(r.h, 28);

    // Half the window or more changing is drawn whole (a frame after the
    // badge's slow move, the background's may wait a frame).
    Director::getInstance()->getRunningScene()->getChildren().at(0)->setPositionX(-3);
    qeltest::runFrames(2);
    EXPECT_EQ(drawnArea(), targetArea());

    // Textures scaled for the window are made once, not every frame.
    const size_t kept = renderer->getScaledTextureCount();
    EXPECT_GT(kept, 0u);
    for (int i = 0; i < 5; ++i) {
        badge->setOpacity(static_cast<uint8_t>(200 + i));
        qeltest::runFrames(1);
    }
    EXPECT_EQ(renderer->getScaledTextureCount(), kept);
}

TEST_F(RenderPartialTest, ACopyScaledForTheWindowGoesWithTheLastWholeFrameThatDrewIt)
{
    setWindowNeedsRedraw();
    qeltest::runFrames(1);
    const size_t count = renderer->getScaledTextureCount();
    const size_t bytes = renderer->getScaledTextureBytes();
    ASSERT_GT(count, 1u);
    const CapturedFrame shown = renderer->readPixels();

    // The background leaves the picture (a closed panel, an animation's
    // earlier frame): its window-sized copy goes with the frame that no
    // longer draws it, not some seconds later.
    Node* back = Director::getInstance()->getRunningScene()->getChildren().at(0);
    back->setVisible(false);
    qeltest::runFrames(1);
    ASSERT_EQ(drawnArea(), targetArea());
    EXPECT_EQ(renderer->getScaledTextureCount(), count - 1);
    EXPECT_LT(renderer->getScaledTextureBytes() * 2, bytes);

    // Frames drawn in part drop nothing still on the picture.
    for (int i = 0; i < 5; ++i) {
        badge->setOpacity(static_cast<uint8_t>(200 + i));
        qeltest::runFrames(1);
        EXPECT_LT(drawnArea() * 4, targetArea());
    }
    EXPECT_EQ(renderer->getScaledTextureCount(), count - 1);

    // Back on the picture: made again, drawn as before.
    back->setVisible(true);
    badge->setOpacity(255);
    qeltest::runFrames(1);
    EXPECT_EQ(renderer->getScaledTextureCount(), count);
    EXPECT_EQ(renderer->getScaledTextureBytes(), bytes);
    std::string first;
    EXPECT_EQ(differing(renderer->readPixels(), shown, &first), 0) << first;
}

TEST_F(RenderPartialTest, AMoveThatLeavesEveryDrawOnItsPixelsPresentsNothingAndAWholePixelsMoveDoes)
{
    // The window is 0.617 target pixels a point: each change below moves
    // its draw by a few hundredths of a pixel, never across a pixel's edge.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a sprite a tenth of a point on", [&] { badge->setPosition(500.1f, 419.9f); }},
        {"a marquee a twentieth of a point on", [&] { marquee->setPositionX(0.05f); }},
        {"a ring's sweep a hundredth of a percent on", [&] { ring->setPercentage(61.99f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        const unsigned long long presents = getPresentCounts().presents;
        c.change();
        qeltest::runFrames(1);
        EXPECT_EQ(getPresentCounts().presents, presents);
        // Not a stale picture: the moved scene drawn whole looks the same.
        const CapturedFrame shown = renderer->readPixels();
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        std::string first;
        EXPECT_EQ(differing(shown, renderer->readPixels(), &first), 0) << first;
    }
    // A still frame first: a slow move a frame after a present waits one.
    qeltest::runFrames(1);
    const unsigned long long presents = getPresentCounts().presents;
    badge->setPosition(502, 420);
    qeltest::runFrames(1);
    EXPECT_EQ(getPresentCounts().presents, presents + 1);
}

TEST_F(RenderPartialTest, ManySmallChangesFarApartAreDrawnAsTheirOwnRectanglesInOneFrame)
{
    // Lamps round a wheel's track flashing while a car goes round it: the
    // window draws the rectangles that changed, not the whole window.
    Scene* scene = Director::getInstance()->getRunningScene();
    std::vector<Sprite*> lamps;
    for (int i = 0; i < 24; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 24.0f;
        auto* lamp = Sprite::createWithTexture(sheet, Rect(0, 0, 16, 16));
        lamp->setPosition(568.0f + 520.0f * std::cos(angle), 320.0f + 290.0f * std::sin(angle));
        scene->addChild(lamp);
        lamps.push_back(lamp);
    }
    setWindowNeedsRedraw();
    qeltest::runFrames(1);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        for (size_t i = 0; i < lamps.size(); ++i) {
            lamps[i]->setOpacity((static_cast<int>(i) + step) % 2 ? 255 : 110);
        }
        badge->setPosition(500.0f + 9.0f * static_cast<float>(step), 420.0f - 5.0f * static_cast<float>(step));
        // Every other way of drawing among them: a ring's rows, a strip's
        // clip, a shaped clip's layer.
        ring->setPercentage(60.0f - 7.0f * static_cast<float>(step));
        marquee->setPositionX(-25.0f * static_cast<float>(step));
        inDiamond->setOpacity(static_cast<uint8_t>(250 - 30 * step));
        qeltest::runFrames(1);
        EXPECT_LT(drawnArea() * 4, targetArea());
        const CapturedFrame partly = renderer->readPixels();
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        ASSERT_EQ(drawnArea(), targetArea());
        std::string first;
        EXPECT_EQ(differing(partly, renderer->readPixels(), &first), 0) << first;
    }
}

TEST_F(RenderPartialTest, SlowMovesArePresentedEveryOtherFrameAndAnythingElseAtOnce)
{
    // A second of frames; the window is 0.617 target pixels a point.
    const auto presentsIn = [&](const std::function<void(int)>& step) {
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        const unsigned long long before = getPresentCounts().presents;
        for (int frame = 1; frame <= 60; ++frame) {
            step(frame);
            qeltest::runFrames(1, 1.0f / 60.0f);
        }
        return static_cast<int>(getPresentCounts().presents - before);
    };
    struct Case {
        const char* what;
        std::function<void(int)> step;
        int least;
        int most;
    };
    const std::vector<Case> cases = {
        // A marquee's 1.4 target pixels a frame, as on a 1536-pixel window.
        {"a marquee", [&](int f) { marquee->setPositionX(-2.2f * static_cast<float>(f)); }, 29, 31},
        // The sweep's end some 1.5 pixels a frame: a sweep is no slide, and
        // each step of a countdown ring is drawn on its frame.
        {"a countdown ring's sweep", [&](int f) { ring->setPercentage(62.0f - 0.4f * static_cast<float>(f)); }, 60, 60},
        {"both",
            [&](int f) {
                marquee->setPositionX(-2.2f * static_cast<float>(f));
                ring->setPercentage(62.0f - 0.4f * static_cast<float>(f));
            },
            60, 60},
        // A ring stepping every other frame: the marquee waits on the
        // frames between its steps rather than filling them.
        {"a marquee and a slower sweep",
            [&](int f) {
                marquee->setPositionX(-2.2f * static_cast<float>(f));
                ring->setPercentage(62.0f - 0.4f * static_cast<float>(f / 2));
            },
            29, 32},
        // A glow fading four colour levels a frame in place waits like a
        // slide; twenty levels a frame is no slow fade.
        {"a slow fade", [&](int f) { badge->setOpacity(static_cast<GLubyte>(255 - 4 * f)); }, 29, 31},
        {"a quick fade", [&](int f) { badge->setOpacity(static_cast<GLubyte>(255 - 20 * (f % 12))); }, 60, 60},
        // Nearly four pixels a frame: every frame.
        {"a card dealt across the table",
            [&](int f) { badge->setPosition(500.0f - 6.0f * static_cast<float>(f), 420.0f); }, 60, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int presents = presentsIn(c.step);
        EXPECT_GE(presents, c.least);
        EXPECT_LE(presents, c.most);
        // The last step, if it waited, is shown by the next frame; the
        // window then shows the scene as it stands.
        qeltest::runFrames(1);
        const CapturedFrame shown = renderer->readPixels();
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        std::string first;
        EXPECT_EQ(differing(shown, renderer->readPixels(), &first), 0) << first;
    }

    // A countdown's digits go up on the frame they change in, the marquee
    // with them; a frame that waits leaves the loop no idle time.
    setWindowNeedsRedraw();
    qeltest::runFrames(1);
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        marquee->setPositionX(-2.2f * static_cast<float>(frame));
        // On the frames that would wait for the marquee.
        const bool tick = frame % 4 == 2;
        if (tick) {
            label->setString("Tables open in " + std::to_string(frame) + " s");
        }
        const PresentCounts before = getPresentCounts();
        qeltest::runFrames(1, 1.0f / 60.0f);
        const PresentCounts after = getPresentCounts();
        if (tick) {
            EXPECT_EQ(after.presents, before.presents + 1);
        }
        if (after.waited > before.waited) {
            EXPECT_EQ(Director::getInstance()->getIdleTime(0.1), 0.0);
        }
        EXPECT_EQ(after.presents + after.waited, before.presents + before.waited + 1);
    }
}

TEST_F(RenderPartialTest, ARingOnTheWindowShowsItsWholePictureInsideItsSweepAndNothingOutside)
{
    // The window draws the part of the ring's picture its sweep covers
    // (copies of rows, not triangles): each pixel clearly inside the sweep
    // shows what the whole ring shows there, each one clearly outside what
    // the window shows without the ring; only a pixel along the sweep's
    // straight edges may go either way. Likewise a bar's length.
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(ringPicture));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setScaleX(4.0f);
    bar->setPosition(300, 560);
    Director::getInstance()->getRunningScene()->addChild(bar);
    const AffineTransform toTarget = renderer->getDesignToTarget();
    const Vec2 middle = PointApplyAffineTransform(ring->getPosition(), toTarget);
    const float half = 24.0f * 2.7f * toTarget.a;
    const float barLeft = PointApplyAffineTransform(Vec2(300 - 96, 0), toTarget).x;
    const float barWidth = 192.0f * toTarget.a;
    const float barTop = PointApplyAffineTransform(Vec2(0, 584), toTarget).y;
    const float barHeight = 48.0f * toTarget.a;

    auto windowWith = [&](float percent, bool visible) {
        ring->setPercentage(percent);
        bar->setPercentage(percent);
        ring->setVisible(visible);
        bar->setVisible(visible);
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        return renderer->readPixels();
    };
    struct Case {
        float percent;
        bool reverse;
    };
    const Case cases[] = {{62, true}, {12.5f, true}, {87.3f, false}, {50, false}, {99.5f, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " %" << (c.reverse ? " reversed" : ""));
        ring->setReverseDirection(c.reverse);
        const CapturedFrame full = windowWith(100, true);
        const CapturedFrame none = windowWith(0, false);
        const CapturedFrame shown = windowWith(c.percent, true);
        const float sweep = c.percent / 100.0f * 2 * 3.14159265f;
        int wrong = 0;
        int inside = 0;
        std::string first;
        auto check = [&](int x, int y, bool in) {
            const Color4B want = in ? full.getPixel(x, y) : none.getPixel(x, y);
            inside += in ? 1 : 0;
            if (!(shown.getPixel(x, y) == want) && wrong++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + (in ? ") inside" : ") outside");
            }
        };
        for (int y = static_cast<int>(middle.y - half) - 2; y < static_cast<int>(middle.y + half) + 2; ++y) {
            for (int x = static_cast<int>(middle.x - half) - 2; x < static_cast<int>(middle.x + half) + 2; ++x) {
                const float dx = x + 0.5f - middle.x, dy = y + 0.5f - middle.y;
                const float distance = std::hypot(dx, dy);
                float at = std::atan2(c.reverse ? -dx : dx, -dy);
                if (at < 0) {
                    at += 2 * 3.14159265f;
                }
                const float away = std::min(std::fabs(at - sweep), std::min(at, 2 * 3.14159265f - at)) * distance;
                if (distance > 2.0f && away > 1.5f) {
                    check(x, y, at < sweep);
                }
            }
        }
        for (int y = static_cast<int>(barTop) + 1; y < static_cast<int>(barTop + barHeight) - 1; ++y) {
            for (int x = static_cast<int>(barLeft) - 2; x < static_cast<int>(barLeft + barWidth) + 2; ++x) {
                const float edge = barLeft + barWidth * c.percent / 100.0f;
                if (std::fabs(x + 0.5f - edge) > 1.0f) {
                    check(x, y, x + 0.5f < edge);
                }
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(wrong, 0) << "first at " << first;
    }
}

TEST_F(RenderPartialTest, TheWindowLooksLikeTheOffscreenPictureOfTheSameScene)
{
    // Scaled copies come from textures scaled once: the picture may differ
    // from SDL's own scaled copies by rounding, never by more.
    setWindowNeedsRedraw();
    qeltest::runFrames(1);
    const CapturedFrame shown = renderer->readPixels();
    const CapturedFrame offscreen = Director::getInstance()->captureFrame();
    ASSERT_EQ(shown.width, offscreen.width);
    ASSERT_EQ(shown.height, offscreen.height);
    int far = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const Color4B a = shown.getPixel(x, y);
            const Color4B b = offscreen.getPixel(x, y);
            if (std::abs(a.r - b.r) > 40 || std::abs(a.g - b.g) > 40 || std::abs(a.b - b.b) > 40) {
                ++far;
            }
        }
    }
    EXPECT_LT(far, shown.width * shown.height / 50);
}

} // namespace

namespace {

// An opaque board with see-through rounded corners and, when asked, a
// see-through window in its middle.
Texture2D* board(int w, int h, bool window)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const int cx = std::min(x, w - 1 - x), cy = std::min(y, h - 1 - y);
            const bool corner = cx < 4 && cy < 4 && (4 - cx) * (4 - cx) + (4 - cy) * (4 - cy) > 16;
            const bool hole = window && std::abs(x - w / 2) < w / 6 && std::abs(y - h / 2) < h / 6;
            p[0] = static_cast<unsigned char>(40 + x * 3);
            p[1] = static_cast<unsigned char>(90 + y * 2);
            p[2] = 160;
            p[3] = corner || hole ? 0 : 255;
        }
    }
    auto* t = new Texture2D();
    t->initWithPixels(std::move(px), w, h);
    return t;
}

} // namespace

TEST_F(RenderPartialTest, WhatChangesUnderAnOpaqueBoardDrawnLaterIsNotDrawnAndElseIs)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    Texture2D* solid = board(60, 40, false);
    Texture2D* holed = board(60, 40, true);
    struct Case {
        const char* what;
        Texture2D* picture;
        std::function<void(Sprite* under, Sprite* board)> set;
        bool drawn;
        bool earlierChange = false;
    };
    const std::vector<Case> cases = {
        {"an opaque board drawn after it", solid, [](Sprite*, Sprite*) {}, false},
        // Something else changes first: the board is no longer among the
        // draws alike before every change.
        {"the board drawn first", solid, [](Sprite* under, Sprite*) { under->setLocalZOrder(30); }, true, true},
        {"the board a little see-through", solid, [](Sprite*, Sprite* b) { b->setOpacity(250); }, true},
        {"the board added on", solid, [](Sprite*, Sprite* b) { b->setBlendFunc(BlendFunc::ADDITIVE); }, true},
        {"a window in the board", holed, [](Sprite*, Sprite*) {}, true},
        {"the board in a clip that cuts its middle away", solid,
            [](Sprite*, Sprite* b) {
                auto* stencil = DrawNode::create();
                stencil->drawSolidRect(Vec2(0, 0), Vec2(120, 120), Color4F(1, 1, 1, 1));
                auto* clip = ClippingNode::create(stencil);
                b->retain();
                b->removeFromParent();
                clip->addChild(b);
                b->release();
                Director::getInstance()->getRunningScene()->addChild(clip, 20);
            },
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A badge in the board's middle, a board of some 400 x 280 points.
        auto* under = Sprite::createWithTexture(sheet);
        under->setPosition(560, 330);
        under->setScale(2.0f);
        scene->addChild(under, 10);
        auto* cover = Sprite::createWithTexture(c.picture);
        cover->setScale(7.0f);
        cover->setPosition(560, 330);
        scene->addChild(cover, 20);
        c.set(under, cover);
        setWindowNeedsRedraw();
        qeltest::runFrames(1);

        const unsigned long long presents = getPresentCounts().presents;
        if (c.earlierChange) {
            badge->setOpacity(90);
        }
        under->setColor(Color3B(255, 120, 40));
        qeltest::runFrames(1);
        if (c.drawn) {
            EXPECT_EQ(getPresentCounts().presents, presents + 1);
            EXPECT_GT(drawnArea(), 0);
        } else {
            EXPECT_EQ(getPresentCounts().presents, presents) << "nothing of the change shows";
        }
        const CapturedFrame shown = renderer->readPixels();
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        std::string first;
        EXPECT_EQ(differing(shown, renderer->readPixels(), &first), 0) << first;

        badge->setOpacity(255);
        under->removeFromParent();
        Node* top = cover->getParent() == scene ? cover : cover->getParent();
        top->removeFromParent();
    }
    solid->release();
    holed->release();
}

TEST_F(RenderPartialTest, ABigPictureTurningRedrawsAboutItsOutlineAndWhatShowsAroundABoardOnIt)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    Texture2D* rays = patterned(64, 64, 17, false);
    Texture2D* solid = board(60, 40, false);
    auto* glow = Sprite::createWithTexture(rays);
    glow->setScale(6.0f); // some 240 target pixels a side: too big for a turned copy
    glow->setPosition(568, 320);
    glow->setRotation(40.0f);
    scene->addChild(glow, 10);
    const float side = 64.0f * 6.0f * renderer->getDesignToTarget().a;
    const long long box = static_cast<long long>(side * 1.414f * side * 1.414f);

    for (bool withBoard : {false, true}) {
        SCOPED_TRACE(withBoard ? "under a board" : "alone");
        Sprite* cover = nullptr;
        if (withBoard) {
            cover = Sprite::createWithTexture(solid);
            cover->setScale(7.0f);
            cover->setPosition(568, 320);
            scene->addChild(cover, 20);
        }
        setWindowNeedsRedraw();
        qeltest::runFrames(1);
        for (float angle : {43.0f, 47.5f, 52.0f}) {
            SCOPED_TRACE(angle);
            glow->setRotation(angle);
            qeltest::runFrames(1);
            // Its box, turned some 45 degrees, is twice the picture; its
            // outline, widened a little, far less.
            EXPECT_LT(drawnArea() * 4, box * 3);
            if (withBoard) {
                EXPECT_LT(drawnArea() * 2, box);
            }
            const CapturedFrame shown = renderer->readPixels();
            setWindowNeedsRedraw();
            qeltest::runFrames(1);
            std::string first;
            EXPECT_EQ(differing(shown, renderer->readPixels(), &first), 0) << first;
        }
        if (cover) {
            cover->removeFromParent();
        }
    }
    glow->removeFromParent();
    rays->release();
    solid->release();
}
