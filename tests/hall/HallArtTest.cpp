// The hall's game icons as the build draws them: one per game on the two
// pages, each with a picture of its game above the name, no two alike.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "hall/HALLMainSceneLayer.h"
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

// The icon's picture window (above the game's name), in image pixels.
constexpr int kX0 = 50, kY0 = 34, kX1 = 270, kY1 = 200;

struct Window {
    std::vector<int> shade; // a coarse grid of colours over the window
    int colours = 0;        // distinct coarse colours in it
};

Window windowOf(const Image& img)
{
    Window w;
    std::set<int> distinct;
    for (int y = kY0; y < kY1; y += 4) {
        for (int x = kX0; x < kX1; x += 4) {
            const unsigned char* p = img.getData() + (static_cast<size_t>(y) * img.getWidth() + x) * 4;
            int c = (p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32;
            w.shade.push_back(p[0] + p[1] * 3 + p[2]);
            distinct.insert(c);
        }
    }
    w.colours = static_cast<int>(distinct.size());
    return w;
}

class HallArtTest : public qeltest::EngineTest {};

TEST_F(HallArtTest, EveryGameHasItsOwnPicturedIcon)
{
    std::vector<std::string> icons;
    for (const auto& page : HALLPageGames) {
        for (int type : page) {
            icons.push_back(getGameIcon(type));
        }
    }
    ASSERT_EQ(std::set<std::string>(icons.begin(), icons.end()).size(), 12u);
    std::vector<Window> windows;
    for (const auto& name : icons) {
        SCOPED_TRACE(name);
        Image img;
        ASSERT_TRUE(img.initWithImageFile(name));
        ASSERT_GE(img.getWidth(), kX1);
        ASSERT_GE(img.getHeight(), kY1);
        windows.push_back(windowOf(img));
        // A drawing, not a flat tile with one symbol on it.
        EXPECT_GT(windows.back().colours, 12);
    }
    for (size_t a = 0; a < windows.size(); ++a) {
        for (size_t b = a + 1; b < windows.size(); ++b) {
            int differing = 0;
            for (size_t i = 0; i < windows[a].shade.size(); ++i) {
                differing += std::abs(windows[a].shade[i] - windows[b].shade[i]) > 100;
            }
            EXPECT_GT(differing * 5, static_cast<int>(windows[a].shade.size())) << icons[a] << " and " << icons[b];
        }
    }
}

} // namespace
