// Offscreen frames of TrueType labels and char-map labels.
#include "RenderFixture.h"

#include <algorithm>

USING_NS_CC;
using qeltest::colorNear;
using qeltest::countNonBackground;

namespace {

const char* const kFont = "Fnt/MicrosoftYaHeiGB.ttf";

// Columns and rows (from the bottom) that hold any lit pixel.
struct Ink {
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1, pixels = 0;
};

Ink inkOf(const CapturedFrame& f)
{
    Ink ink;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            Color4B c = f.getPixelFromBottom(x, y);
            if (c.r > 60 || c.g > 60 || c.b > 60) {
                ++ink.pixels;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

using RenderTextTest = qeltest::RenderTest;

TEST_F(RenderTextTest, ACJKLabelDrawsGlyphsAsWideAsItMeasures)
{
    auto* label = Label::createWithTTF("欢迎来到游戏大厅 Hall 8", kFont, 32);
    ASSERT_TRUE(label);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(100, 300);
    scene->addChild(label);
    const Size measured = label->getContentSize();
    EXPECT_GT(measured.width, 8 * 28.0f);
    EXPECT_GT(measured.height, 30.0f);

    CapturedFrame f = capture();
    Ink ink = inkOf(f);
    EXPECT_GT(ink.pixels, 1500);
    // The picture is exactly the measured width; the glyph ink fills it
    // but for the side bearings of the first and last characters.
    ASSERT_TRUE(label->getTexture());
    EXPECT_EQ(label->getTexture()->getPixelsWide(), static_cast<int>(measured.width));
    EXPECT_GE(ink.minX, 100);
    EXPECT_LE(ink.minX, 104);
    EXPECT_LE(ink.maxX, 100 + static_cast<int>(measured.width));
    EXPECT_GE(ink.maxX, 100 + static_cast<int>(measured.width) - 6);
    EXPECT_GE(ink.minY, 300);
    EXPECT_LE(ink.maxY, 300 + static_cast<int>(measured.height));
}

TEST_F(RenderTextTest, LabelsTakeTheirColourAndAlignment)
{
    auto* label = Label::createWithTTF("MMMM", kFont, 30, Size(400, 0), TextHAlignment::RIGHT);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(100, 100);
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize().width, 400.0f);
    CapturedFrame f = capture();
    Ink ink = inkOf(f);
    EXPECT_GT(ink.minX, 300) << "right aligned inside 400 points";
    EXPECT_LE(ink.maxX, 500);
    bool red = false;
    for (int x = ink.minX; x <= ink.maxX && !red; ++x) {
        for (int y = ink.minY; y <= ink.maxY && !red; ++y) {
            red = colorNear(f.getPixelFromBottom(x, y), Color4B(255, 0, 0, 255), 10);
        }
    }
    EXPECT_TRUE(red);

    // The node colour tints on top of the text colour.
    label->setColor(Color3B(0, 0, 0));
    CapturedFrame dark = capture();
    EXPECT_EQ(inkOf(dark).pixels, 0);
}

TEST_F(RenderTextTest, DimensionsWrapLongTextIntoLinesThatFit)
{
    // No spaces: Chinese text breaks between characters.
    auto* cjk = Label::createWithTTF("这是一段很长的中文文字需要换行显示在固定宽度的区域里面", kFont, 24, Size(200, 0));
    EXPECT_GE(cjk->getStringNumLines(), 3);
    EXPECT_EQ(cjk->getContentSize().width, 200.0f);
    EXPECT_GT(cjk->getContentSize().height, 3 * 24.0f);

    auto* latin = Label::createWithTTF("the quick brown fox jumps over the lazy dog", kFont, 24, Size(150, 0));
    EXPECT_GE(latin->getStringNumLines(), 3);
    latin->setAnchorPoint(Vec2::ZERO);
    latin->setPosition(600, 100);
    cjk->setAnchorPoint(Vec2::ZERO);
    cjk->setPosition(100, 100);
    scene->addChild(cjk);
    scene->addChild(latin);
    CapturedFrame f = capture();
    // Nothing spills past the given width.
    EXPECT_EQ(countNonBackground(f, 301, 0, 600, 640), 0);
    EXPECT_EQ(countNonBackground(f, 751, 0, 1136, 640), 0);
    EXPECT_GT(countNonBackground(f, 100, 100, 300, 300), 500);

    // Explicit line breaks count, and an empty text measures nothing.
    auto* two = Label::createWithTTF("a\nb", kFont, 20);
    EXPECT_EQ(two->getStringNumLines(), 2);
    auto* empty = Label::createWithTTF("", kFont, 20);
    EXPECT_EQ(empty->getContentSize().width, 0.0f);
    empty->setString("abc");
    EXPECT_GT(empty->getContentSize().width, 10.0f);
}

TEST_F(RenderTextTest, MeasuringIsStableAcrossLabelsAndFonts)
{
    // The same text in the same font measures the same every time, and the
    // system font falls back to a font that exists.
    auto* a = Label::createWithTTF("账号 123", kFont, 18);
    auto* b = Label::createWithTTF("账号 123", kFont, 18);
    EXPECT_EQ(a->getContentSize().width, b->getContentSize().width);
    auto* sys = Label::createWithSystemFont("账号 123", "Arial", 18);
    EXPECT_GT(sys->getContentSize().width, 20.0f);
    qeltest::LogCapture logs;
    auto* missing = Label::createWithTTF("abc", "Fnt/NoSuchFont.ttf", 18);
    auto* again = Label::createWithTTF("abc", "Fnt/NoSuchFont.ttf", 18);
    EXPECT_GT(missing->getContentSize().width, 10.0f);
    EXPECT_EQ(missing->getContentSize().width, again->getContentSize().width);
    int lines = 0;
    for (const auto& l : logs.lines()) {
        lines += l.find("NoSuchFont") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    // Effects are accepted and keep the text readable.
    a->enableOutline(Color4B(0, 0, 0, 255), 2);
    a->enableShadow();
    EXPECT_GT(a->getContentSize().width, b->getContentSize().width);
    EXPECT_TRUE(a->getTexture());
}

TEST_F(RenderTextTest, ALabelAtlasDrawsCellsOfItsCharMap)
{
    // Three 10 x 20 cells: '0' red, '1' green, '2' blue.
    const Color4B cells[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)};
    Texture2D* map = makeTexture(30, 20, [&](int x, int) { return cells[x / 10]; });
    auto* atlas = LabelAtlas::create();
    ASSERT_TRUE(atlas->initWithString("210", map, 10, 20, '0'));
    atlas->setPosition(100, 100);
    scene->addChild(atlas);
    EXPECT_EQ(atlas->getContentSize().width, 30.0f);
    EXPECT_EQ(atlas->getContentSize().height, 20.0f);
    CapturedFrame f = capture();
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(105, 110), cells[2]));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(115, 110), cells[1]));
    EXPECT_TRUE(colorNear(f.getPixelFromBottom(125, 110), cells[0]));

    // Characters outside the map leave their cell empty.
    atlas->setString("9/0");
    CapturedFrame g = capture();
    EXPECT_EQ(countNonBackground(g, 100, 100, 120, 120), 0);
    EXPECT_TRUE(colorNear(g.getPixelFromBottom(125, 110), cells[0]));

    // A missing char map still measures, and shows the placeholder.
    auto* missing = LabelAtlas::create("12", "Public/no_such_charmap.png", 25, 34, '0');
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getContentSize().width, 50.0f);
    missing->setPosition(500, 300);
    scene->addChild(missing);
    CapturedFrame h = capture();
    EXPECT_GT(countNonBackground(h, 500, 300, 560, 340), 100);
}

} // namespace
