// The car wheel's result panel as a window without a GPU shows it, at the
// scales of common windows: its turning glow is a large frame of the game's
// sheet, the case that once showed pieces of the history panel (when the
// frame lay far right in the sheet, the place RenderTurnedTest keeps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenzSceneFixture.h"

using namespace cocos2d;
using namespace benztest;
using Benz::BenzGameScene;

namespace {

class BenzPictureTest : public BenzSceneTest {
protected:
    void TearDown() override
    {
        GLView* view = Director::getInstance()->getOpenGLView();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        for (Texture2D* t : owned) {
            t->release();
        }
        owned.clear();
        BenzSceneTest::TearDown();
    }

    // The frame's own pixels as a texture of their own.
    Texture2D* looseCopyOf(SpriteFrame* frame)
    {
        Texture2D* sheet = frame->getTexture();
        const Rect r = frame->getRect();
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
        const unsigned char* data = sheet->getData();
        if (!data || frame->isRotated()) {
            return nullptr;
        }
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = data + (static_cast<size_t>(y0 + y) * sheet->getPixelsWide() + x0) * 4;
            std::copy(row, row + w * 4, px.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
        }
        auto* t = new Texture2D();
        t->initWithPixels(std::move(px), w, h);
        owned.push_back(t);
        return t;
    }

    std::vector<Texture2D*> owned;
};

TEST_F(BenzPictureTest, TheTurningGlowOfTheResultShowsItsOwnFrameAtWindowScales)
{
    enterTable();
    enterRoom();
    roomSettings("26", "30");
    result(3, "0", "0", "1000");
    for (int i = 0; i < 1200 && table->getRoundState() != BenzGameScene::RoundState::RESULT; ++i) {
        qeltest::runFrames(1);
    }
    ASSERT_EQ(table->getRoundState(), BenzGameScene::RoundState::RESULT);
    qeltest::runSeconds(2.0f);
    Sprite* glow = table->getResultLayer()->getGlowSprite();
    ASSERT_TRUE(glow);
    ASSERT_TRUE(qeltest::shown(glow));
    SpriteFrame* frame = glow->getSpriteFrame();
    ASSERT_TRUE(frame);
    ASSERT_GT(frame->getTexture()->getPixelsWide() * frame->getTexture()->getPixelsHigh(),
        2 * static_cast<int>(frame->getRect().size.width * frame->getRect().size.height))
        << "the glow is a frame of the game's sheet, among others";
    Texture2D* loose = looseCopyOf(frame);
    ASSERT_TRUE(loose);

    GLView* view = Director::getInstance()->getOpenGLView();
    struct WindowSize {
        float w, h;
    };
    for (const WindowSize& s : {WindowSize{1536, 865}, WindowSize{1366, 768}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.w)) + " wide");
        view->setFrameSize(s.w, s.h);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        glow->setSpriteFrame(frame);
        glow->setRotation(30.0f);
        const CapturedFrame fromSheet = Director::getInstance()->captureFrame();
        glow->setTexture(loose);
        glow->setTextureRect(Rect(0, 0, loose->getPixelsWide(), loose->getPixelsHigh()));
        const CapturedFrame fromLoose = Director::getInstance()->captureFrame();
        ASSERT_FALSE(fromSheet.empty());
        ASSERT_EQ(fromSheet.width, fromLoose.width);
        ASSERT_EQ(fromSheet.height, fromLoose.height);
        // Drawn in pieces, the glow's texels are cut to whole ones at other
        // places than when it is drawn whole: an edge of the star may land a
        // texel (here up to two pixels) aside; anything else is not its own.
        EXPECT_EQ(qeltest::pixelsNotNearby(fromSheet, fromLoose, 8, 2), 0)
            << "pixels where the glow shows other texels than its own";
        if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
            fromSheet.saveToPNG(std::string(dir) + "/benz_result_" + std::to_string(static_cast<int>(s.w)) + ".png");
        }
    }
}

} // namespace
