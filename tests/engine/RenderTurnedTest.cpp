// Turned textured quads on the software renderer at window scales: a frame
// of a big sheet must show its own texels however large it is drawn.
#include "RenderFixture.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

USING_NS_CC;

namespace {

constexpr int kSheetW = 2048;
constexpr int kSheetH = 1272;
// Where the result panel's turning glow sits in the car wheel's sheet.
const Rect kFrame(1140, 2, 480, 480);
// What lies around it in the sheet (the history panel, the cars, ...).
const Color4B kElsewhere(255, 0, 255, 255);

// A soft disc that fades to nothing at its rim, with colours that change
// slowly across it: a texel or two off in the mapping changes a pixel by a
// few levels at most; a texel from the rest of the sheet changes it a lot.
Color4B glow(int x, int y)
{
    const float dx = static_cast<float>(x) - 239.5f;
    const float dy = static_cast<float>(y) - 239.5f;
    const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / 236.0f);
    return Color4B(static_cast<GLubyte>(120 + x / 4), static_cast<GLubyte>(60 + y / 4), 40,
        static_cast<GLubyte>(std::lround(a * 255.0f)));
}

class RenderTurnedTest : public qeltest::RenderTest {
protected:
    void TearDown() override
    {
        GLView* view = Director::getInstance()->getOpenGLView();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        qeltest::RenderTest::TearDown();
    }

    // The running scene drawn by a software renderer of the view's frame
    // size, as a window without a GPU draws it.
    CapturedFrame draw()
    {
        qeltest::runFrames(1);
        GLView* view = Director::getInstance()->getOpenGLView();
        const Size size = view->getFrameSize();
        std::unique_ptr<Renderer> r(Renderer::createOffscreen(
            static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))));
        if (!r) {
            return CapturedFrame();
        }
        r->beginFrame(view);
        scene->visit(r.get(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
        r->endFrame();
        lastTriangles = r->getDrawnTriangles();
        return r->readPixels();
    }

    // One sprite at the glow's place on the result panel, turned.
    CapturedFrame drawTurned(Sprite* sprite, float degrees)
    {
        scene->removeAllChildren();
        sprite->setPosition(568, 330);
        sprite->setRotation(degrees);
        scene->addChild(sprite);
        return draw();
    }

    unsigned int lastTriangles = 0;
};

TEST_F(RenderTurnedTest, ATurnedSheetFrameShowsTheSamePixelsAsTheLoosePictureAtWindowScales)
{
    Texture2D* sheet = makeTexture(kSheetW, kSheetH, [](int x, int y) {
        if (kFrame.containsPoint(Vec2(static_cast<float>(x), static_cast<float>(y)))) {
            return glow(x - static_cast<int>(kFrame.origin.x), y - static_cast<int>(kFrame.origin.y));
        }
        return kElsewhere;
    });
    Texture2D* loose = makeTexture(480, 480, glow);

    struct Size2 {
        float w, h;
    };
    // The test harness's size, the two windows of the issue, a wide screen.
    const Size2 sizes[] = {{1136, 640}, {1536, 865}, {1366, 768}, {3072, 1731}};
    const float angles[] = {30.0f, 90.0f, 135.0f, 180.0f, 250.0f};
    GLView* view = Director::getInstance()->getOpenGLView();
    for (const Size2& s : sizes) {
        view->setFrameSize(s.w, s.h);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        for (float angle : angles) {
            const std::string name
                = std::to_string(static_cast<int>(s.w)) + " wide at " + std::to_string(static_cast<int>(angle));
            SCOPED_TRACE(name);
            const CapturedFrame fromSheet
                = drawTurned(Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet, kFrame)), angle);
            if (s.w == 1136) {
                // Two triangles, and an empty one after each when the
                // picture lies across: nothing is cut below the bound.
                EXPECT_LE(lastTriangles, 4u);
            }
            const CapturedFrame fromLoose = drawTurned(Sprite::createWithTexture(loose), angle);
            ASSERT_FALSE(fromSheet.empty());
            ASSERT_EQ(fromSheet.width, fromLoose.width);
            ASSERT_EQ(fromSheet.height, fromLoose.height);
            EXPECT_EQ(qeltest::pixelsNotNearby(fromSheet, fromLoose, 8), 0)
                << "pixels where the frame shows other texels than its own";
            if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
                fromSheet.saveToPNG(std::string(dir) + "/turned_" + std::to_string(static_cast<int>(s.w)) + "_"
                    + std::to_string(static_cast<int>(angle)) + ".png");
            }
        }
    }
}

} // namespace
