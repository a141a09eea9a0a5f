// Turned sprites on the software renderer drawn from turned copies of their
// pictures: the same picture as the triangle path within the angle's
// quantisation, and the copies held within their budget.
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "renderer/TurnedCopies.h"

USING_NS_CC;

namespace {

// Colours that change a few levels a texel, different along x and y: a
// texel or two off changes a pixel a little; a picture turned the wrong way,
// mirrored or taken from elsewhere in the sheet changes it a lot.
Color4B gradient(int x, int y)
{
    return Color4B(static_cast<GLubyte>(30 + 3 * x), static_cast<GLubyte>(30 + 4 * y), 90, 255);
}

class RenderTurnedCopyTest : public qeltest::RenderTest {
protected:
    void TearDown() override
    {
        GLView* view = Director::getInstance()->getOpenGLView();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        qeltest::RenderTest::TearDown();
    }

    // The scene drawn by a software renderer of the view's frame size that
    // may keep budget bytes of turned copies (0: the triangle path).
    CapturedFrame draw(size_t budget)
    {
        GLView* view = Director::getInstance()->getOpenGLView();
        const Size size = view->getFrameSize();
        std::unique_ptr<Renderer> r(Renderer::createOffscreen(
            static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))));
        if (!r) {
            return CapturedFrame();
        }
        setTurnedCopyBudget(r.get(), budget);
        r->beginFrame(view);
        scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
        r->endFrame();
        copies = getTurnedCopyCount(r.get());
        return r->readPixels();
    }

    size_t copies = 0;
};

TEST_F(RenderTurnedCopyTest, ATurnedSpriteFromItsCopyShowsWhatTheTrianglesShow)
{
    Texture2D* loose = makeTexture(60, 36, gradient);
    // The same picture turned a quarter in a sheet, beside other art.
    Texture2D* sheet = makeTexture(128, 128, [](int x, int y) {
        if (x >= 40 && x < 76 && y >= 10 && y < 70) {
            // Stored turned a quarter clockwise: picture (px, py) at sheet (40 + 35 - py, 10 + px).
            return gradient(y - 10, 75 - x);
        }
        return Color4B(255, 0, 255, 255);
    });
    struct Case {
        const char* name;
        bool fromSheet;
        float frameW, frameH;
        float degrees;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {"a small turn", false, 1136, 640, 7.0f, 1.0f, 1.0f},
        {"forty-five degrees", false, 1136, 640, 45.0f, 1.0f, 1.0f},
        {"a quarter", false, 1136, 640, 90.0f, 1.0f, 1.0f},
        {"past a half, larger", false, 1136, 640, 203.5f, 1.6f, 1.6f},
        {"stretched", false, 1136, 640, 300.0f, 2.0f, 1.0f},
        {"mirrored", false, 1136, 640, 133.0f, -1.0f, 1.0f},
        {"in a scaled window", false, 1536, 865, 61.0f, 1.0f, 1.0f},
        {"turned in its sheet", true, 1136, 640, 0.0f, 1.0f, 1.0f},
        {"turned in its sheet and turned", true, 1536, 865, 250.0f, 1.0f, 1.0f},
    };
    GLView* view = Director::getInstance()->getOpenGLView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        scene->removeAllChildren();
        Sprite* sprite = c.fromSheet ? Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(
                             sheet, Rect(40, 10, 60, 36), true, Vec2::ZERO, Size(60, 36)))
                                     : Sprite::createWithTexture(loose);
        sprite->setPosition(300.3f, 200.6f);
        sprite->setRotation(c.degrees);
        sprite->setScale(c.scaleX, c.scaleY);
        scene->addChild(sprite);
        qeltest::runFrames(1);

        const CapturedFrame triangles = draw(0);
        ASSERT_EQ(copies, 0u);
        const CapturedFrame copied = draw(1u << 20);
        EXPECT_EQ(copies, 1u) << "drawn from a copy";
        ASSERT_FALSE(copied.empty());
        ASSERT_EQ(copied.width, triangles.width);
        // Either way round: no pixel of one without a near one in the other,
        // as near as the copy's place (half a pixel), the triangles' own
        // rounding (half a pixel) and the quantised angle (at the corners)
        // allow.
        const Size drawn = sprite->getContentSize() * view->getScaleX();
        const float halfDiagonal = 0.5f * std::hypot(drawn.width * c.scaleX, drawn.height * c.scaleY);
        const float turnError = halfDiagonal * 3.1416f / static_cast<float>(TurnedCopies::stepsFor(halfDiagonal));
        const int reach = 1 + static_cast<int>(std::ceil(turnError));
        EXPECT_EQ(qeltest::pixelsNotNearby(copied, triangles, 16, reach), 0);
        EXPECT_EQ(qeltest::pixelsNotNearby(triangles, copied, 16, reach), 0);
    }
}

TEST_F(RenderTurnedCopyTest, TurnedCopiesStayWithinTheirBudgetAndLargePicturesTakeTheTriangles)
{
    Texture2D* picture = makeTexture(40, 40, gradient);
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(500, 300);
    scene->addChild(sprite);
    qeltest::runFrames(1);

    GLView* view = Director::getInstance()->getOpenGLView();
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(1136, 640));
    ASSERT_TRUE(r);
    // A copy of a turned 40 x 40 picture is at most 57 x 57 pixels: room for a few.
    const size_t budget = 40 * 1024;
    setTurnedCopyBudget(r.get(), budget);
    size_t most = 0;
    for (int i = 0; i < 90; ++i) {
        sprite->setRotation(4.0f * static_cast<float>(i) + 1.0f);
        r->beginFrame(view);
        scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
        r->endFrame();
        EXPECT_LE(getTurnedCopyBytes(r.get()), budget);
        most = std::max(most, getTurnedCopyCount(r.get()));
    }
    EXPECT_GE(most, 3u) << "copies kept while they fit";
    // The copy last drawn is still right after all that came and went.
    const CapturedFrame copied = r->readPixels();
    setTurnedCopyBudget(r.get(), 0);
    EXPECT_EQ(getTurnedCopyBytes(r.get()), 0u);
    r->beginFrame(view);
    scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    r->endFrame();
    EXPECT_EQ(qeltest::pixelsNotNearby(copied, r->readPixels(), 16), 0);

    // A picture whose turned copy would be larger than the largest copy made.
    Texture2D* large = makeTexture(300, 300, gradient);
    sprite->setTexture(large);
    sprite->setTextureRect(Rect(0, 0, 300, 300));
    sprite->setRotation(30.0f);
    setTurnedCopyBudget(r.get(), 64u << 20);
    r->beginFrame(view);
    scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    r->endFrame();
    EXPECT_EQ(getTurnedCopyCount(r.get()), 0u);
}

} // namespace
