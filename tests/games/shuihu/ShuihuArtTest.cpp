// The slot machine's pictures as the build draws them: every frame name the
// game's code uses is in one of the sheets the loading scene preloads and
// shows a picture (not a clear box), and the pictures a player must tell
// apart at a glance differ in colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/shuihu/ShuihuImages.h"
#include "hall/GameRegistry.h"
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

std::string format(const char* pattern, int n)
{
    char name[160];
    std::snprintf(name, sizeof(name), pattern, n);
    return name;
}

// What a frame shows, read from its sheet's pixels.
struct Look {
    int opaque = 0; // pixels with alpha above one half
    int area = 0;
    float r = 0, g = 0, b = 0; // mean colour of the opaque pixels
};

Look lookOf(SpriteFrame* frame)
{
    Look look;
    Texture2D* sheet = frame->getTexture();
    const unsigned char* px = sheet->getData();
    int stride = sheet->getPixelsWide();
    const Rect& rect = frame->getRect();
    // A rotated frame is stored turned, with its width and height swapped.
    int w = static_cast<int>(frame->isRotated() ? rect.size.height : rect.size.width);
    int h = static_cast<int>(frame->isRotated() ? rect.size.width : rect.size.height);
    int x0 = static_cast<int>(rect.origin.x), y0 = static_cast<int>(rect.origin.y);
    look.area = w * h;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * stride + x) * 4;
            if (p[3] > 128) {
                ++look.opaque;
                look.r += p[0];
                look.g += p[1];
                look.b += p[2];
            }
        }
    }
    if (look.opaque > 0) {
        look.r /= look.opaque;
        look.g /= look.opaque;
        look.b /= look.opaque;
    }
    return look;
}

float distance(const Look& a, const Look& b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Every frame name the slot's code asks the sprite-frame cache for.
std::vector<std::string> slotFrameNames()
{
    std::vector<std::string> names(std::begin(ShuihuStripImages), std::end(ShuihuStripImages));
    for (int icon = 0; icon < SHUIHU_ICON_KINDS; ++icon) {
        names.push_back(ShuihuBrightIcons[icon]);
        names.push_back(ShuihuGrayIcons[icon]);
        for (int i = 1; i <= ShuihuActFrameCounts[icon]; ++i) {
            names.push_back(format(ShuihuIconActFormats[icon], i));
        }
        for (int i = 1; i <= ShuihuTypeFrameCounts[icon]; ++i) {
            names.push_back(format(ShuihuIconTypeFormats[icon], i));
        }
    }
    names.insert(names.end(), std::begin(ShuihuFrameImages), std::end(ShuihuFrameImages));
    for (const char* middle : {"BtPressScore", "BtMaxAll", "BtAutoPlay", "BtAutoPlayh", "BtStart", "BtPause",
             "Btbanbibei", "Btshuangbibei", "BtExChange", "BtMaxLine"}) {
        names.push_back(std::string("Shuihu/Public/btn/") + middle + "_u.png");
        names.push_back(std::string("Shuihu/Public/btn/") + middle + "_d.png");
    }
    // The corner menu in the slot machine's skin.
    for (const char* name : {"Shuihu/FirstPart/shuihu_yinyue_01.png", "Shuihu/FirstPart/shuihu_yinyue_02.png",
             "Shuihu/FirstPart/shuihu_shengyin_01.png", "Shuihu/FirstPart/shuihu_shengyin_02.png",
             "Shuihu/FirstPart/Btfanhui_u.png", "Shuihu/FirstPart/Btfanhui_d.png",
             "Shuihu/FirstPart/shuihu_shezhi_01.png", "Shuihu/FirstPart/shuihu_shezhi_02.png"}) {
        names.push_back(name);
    }
    for (int i = 1; i <= 14; ++i) {
        names.push_back(format("Shuihu/Animation/Drum/Drum_%02d.png", i));
    }
    for (int i = 1; i <= 11; ++i) {
        names.push_back(format("Shuihu/Animation/FlagWait/Flag_Wait_%02d.png", i));
        names.push_back(format("Shuihu/Animation/FlagWind/Flag_Wind_%02d.png", i));
    }
    // The double-up dealer: each animation with its first and last frame.
    struct Run {
        const char* pattern;
        int first, last;
    } runs[] = {{"Shuihu/Animation/Boss/Throw/%d.png", 0, 12}, {"Shuihu/Animation/Boss/Open/%d.png", 0, 6},
        {"Shuihu/Animation/Boss/Wait/%d.png", 1, 3}, {"Shuihu/Animation/Boss/Lost/%d.png", 0, 12},
        {"Shuihu/Animation/Boss/Win/%d.png", 0, 7}};
    for (const auto& run : runs) {
        for (int i = run.first; i <= run.last; ++i) {
            names.push_back(format(run.pattern, i));
        }
    }
    for (int i = 1; i <= 6; ++i) {
        names.push_back(format("Shuihu/SecondPart/Dice_%02d.png", i));
        names.push_back(format("Shuihu/SecondPart/Dicebox_%02d.png", i));
    }
    for (int i = 1; i <= 3; ++i) {
        names.push_back(format("Shuihu/SecondPart/Result_%02d.png", i));
    }
    return names;
}

class ShuihuArtTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        // The sheets as the loading scene preloads them for the slot machine.
        const LoadingResEntry* list = findLoadingResList(GAME_SHUIHU);
        ASSERT_NE(list, nullptr);
        auto* fu = FileUtils::getInstance();
        for (int i = 0; i < list->count; ++i) {
            std::string plist = std::string(list->sheets[i]) + ".plist";
            if (fu->isFileExist(plist)) {
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, std::string(list->sheets[i]) + ".png");
            }
        }
    }
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        Director::getInstance()->getTextureCache()->removeAllTextures();
        qeltest::EngineTest::TearDown();
    }
    static Look look(const std::string& name)
    {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
        return frame ? lookOf(frame) : Look();
    }
};

TEST_F(ShuihuArtTest, EveryFrameTheSlotNamesIsDrawn)
{
    auto names = slotFrameNames();
    ASSERT_GT(names.size(), 350u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
        ASSERT_NE(frame, nullptr) << "no frame";
        Look l = lookOf(frame);
        ASSERT_GT(l.area, 0);
        // Hollow win frames are the thinnest pictures; anything below this is a blank.
        EXPECT_GT(l.opaque * 50, l.area) << "almost nothing drawn";
    }
}

TEST_F(ShuihuArtTest, TheNineSymbolsAreToldApartByTheirColours)
{
    std::vector<Look> bright;
    for (int icon = 0; icon < SHUIHU_ICON_KINDS; ++icon) {
        bright.push_back(look(ShuihuBrightIcons[icon]));
        ASSERT_GT(bright.back().opaque * 2, bright.back().area) << ShuihuBrightIcons[icon];
        // The grey version has no colour left.
        Look grey = look(ShuihuGrayIcons[icon]);
        EXPECT_LT(std::fabs(grey.r - grey.b) + std::fabs(grey.g - grey.b), 6.0f) << ShuihuGrayIcons[icon];
    }
    for (int a = 0; a < SHUIHU_ICON_KINDS; ++a) {
        for (int b = a + 1; b < SHUIHU_ICON_KINDS; ++b) {
            EXPECT_GT(distance(bright[a], bright[b]), 25.0f) << ShuihuBrightIcons[a] << " and " << ShuihuBrightIcons[b];
        }
    }
}

TEST_F(ShuihuArtTest, TheReelStripsDifferFromEachOther)
{
    // A reel shows the strips one after another; the reels run out of step,
    // so strips that differ make the reels differ while they spin.
    for (size_t a = 0; a < 9; ++a) {
        for (size_t b = a + 1; b < 9; ++b) {
            SpriteFrame* fa = SpriteFrameCache::getInstance()->findSpriteFrame(ShuihuStripImages[a]);
            SpriteFrame* fb = SpriteFrameCache::getInstance()->findSpriteFrame(ShuihuStripImages[b]);
            ASSERT_TRUE(fa && fb);
            ASSERT_FALSE(fa->isRotated() || fb->isRotated());
            const unsigned char* pa = fa->getTexture()->getData();
            const unsigned char* pb = fb->getTexture()->getData();
            int sa = fa->getTexture()->getPixelsWide(), sb = fb->getTexture()->getPixelsWide();
            int differing = 0, total = 0;
            for (int y = 0; y < 132; y += 2) {
                for (int x = 0; x < 168; x += 2) {
                    const unsigned char* qa = pa
                        + (static_cast<size_t>(fa->getRect().origin.y + y) * sa
                              + static_cast<size_t>(fa->getRect().origin.x + x))
                            * 4;
                    const unsigned char* qb = pb
                        + (static_cast<size_t>(fb->getRect().origin.y + y) * sb
                              + static_cast<size_t>(fb->getRect().origin.x + x))
                            * 4;
                    differing += std::abs(qa[0] - qb[0]) + std::abs(qa[1] - qb[1]) + std::abs(qa[2] - qb[2]) > 60;
                    ++total;
                }
            }
            EXPECT_GT(differing * 4, total) << ShuihuStripImages[a] << " and " << ShuihuStripImages[b];
        }
    }
}

} // namespace
