/*
 * Places widgets in the fixture's scene, renders a frame, reads it back and judges the pixels, so
 * what is tested is the drawn result and not the widgets' own getters. A test builds its widgets
 * first, then calls capture(), then samples single points by colour or measures white text with
 * brightBox(). Positions are design points counted from the bottom left, and sample points sit a
 * few points inside or outside a computed edge. The expected colours come from the flat test
 * images, on a scene that renders black where nothing is drawn.
 */
#include <cstdlib>

#include "RenderFixture.h"
#include "WidgetFixture.h"

USING_NS_CC;
using namespace cocos2d::ui;

namespace {

const char* const kFont = "Fnt/MicrosoftYaHeiGB.ttf";

class WidgetRenderTest : public widgettest::WidgetTest {
protected:
    // Returns the scene as it looks after one more frame, at design size, so a pixel index equals
    // a design point. Changes made to widgets after the call need another capture() to be seen.
    CapturedFrame capture()
    {
        // Lets the pending changes of the widgets go through a normal frame before the picture is
        // taken.
        qeltest::runFrames(1);
        Size design = Director::getInstance()->getWinSize();
        CapturedFrame frame
            = Director::getInstance()->captureFrame(static_cast<int>(design.width), static_cast<int>(design.height));
        // Kept for looking at: QEL_WIDGET_SHOTS=folder writes every capture there.
        if (const char* dir = std::getenv("QEL_WIDGET_SHOTS")) {
            // Google Test returns null here when no test is running, so capture() has to be called
            // while one is.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            frame.saveToPNG(std::string(dir) + "/" + info->name() + ".png");
        }
        return frame;
    }

    // The box (design points) of pixels brighter than `threshold` in every
    // channel inside the rectangle; empty when there are none.
    static Rect brightBox(const CapturedFrame& f, const Rect& area, int threshold = 200)
    {
        // Start values that lose every comparison: the first bright pixel replaces all four. maxX
        // still being -1 afterwards means that nothing was found.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        // The upper edges are excluded: an area of x 180 and width 240 reads pixels 180 to 419.
        for (int y = static_cast<int>(area.getMinY()); y < static_cast<int>(area.getMaxY()); ++y) {
            for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x) {
                Color4B c = f.getPixelFromBottom(x, y);
                // Strictly greater, so the button blue (40, 90, 200) does not count, and neither
                // does a grey whose channels are at or below the threshold.
                if (c.r > threshold && c.g > threshold && c.b > threshold) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < 0) {
            return Rect::ZERO;
        }
        // Both ends are bright pixels themselves, hence the + 1: bright pixels from x 250 to 259
        // give a width of 10.
        return Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }

    // Puts a 300 x 40 text field in the middle of a dark 320 x 48 panel that is centred on
    // `centre`. The field's left edge is therefore at centre.x - 150, which the tests use for
    // their search areas. The scene holds the panel and the panel holds the field, so the returned
    // pointer needs no release.
    TextField* field(const Vec2& centre, const std::string& placeholder)
    {
        auto* back = Layout::create();
        back->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        // Dark enough to stay out of brightBox(), and repeated as the background colour in the
        // placeholder's pixel count; the two must change together.
        back->setBackGroundColor(Color3B(30, 40, 60));
        back->setContentSize(Size(320, 48));
        // A layout is placed by its bottom left corner, so half its size is taken off.
        back->setPosition(centre - Vec2(160, 24));
        scene->addChild(back);
        auto* f = TextField::create(placeholder, kFont, 24);
        // Has to come before the size is set, so that the box is kept instead of following the
        // text.
        f->ignoreContentAdaptWithSize(false);
        f->setContentSize(Size(300, 40));
        f->setPosition(Vec2(160, 24));
        back->addChild(f);
        return f;
    }
};

TEST_F(WidgetRenderTest, ButtonTitleIsCentredAndLegible)
{
    auto* button = Button::create("w_normal.png", "w_pressed.png");
    button->setScale9Enabled(true);
    button->setContentSize(Size(240, 70));
    button->setTitleFontName(kFont);
    button->setTitleFontSize(30);
    button->setTitleText("OK 确定");
    button->setPosition(Vec2(300, 400));
    scene->addChild(button);

    auto* disabled = Button::create("w_normal.png");
    disabled->setScale9Enabled(true);
    disabled->setContentSize(Size(240, 70));
    disabled->setTitleFontName(kFont);
    disabled->setTitleFontSize(30);
    disabled->setTitleText("Disabled");
    disabled->setPosition(Vec2(700, 400));
    disabled->setEnabled(false);
    scene->addChild(disabled);

    CapturedFrame f = capture();
    ASSERT_FALSE(f.empty());
    // The image fills the button's box.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(300 - 110, 400 - 30), Color4B(40, 90, 200, 255)));
    // The box spans x 180 to 420 and y 365 to 435; both samples lie 10 and 5 points inside
    // opposite corners, which a picture left at its own size would not reach.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(300 + 110, 400 + 30), Color4B(40, 90, 200, 255)));
    // The white title sits in the middle of it.
    Rect title = brightBox(f, Rect(180, 365, 240, 70));
    // Stops the test here when no title was drawn, since the centre of an empty box would say
    // nothing.
    ASSERT_GT(title.size.width, 40.0f);
    EXPECT_GT(title.size.height, 14.0f);
    EXPECT_NEAR(title.getMidX(), 300.0f, 3.0f);
    EXPECT_NEAR(title.getMidY(), 400.0f, 6.0f);
    // The disabled one is darkened.
    Color4B dark = f.getPixelFromBottom(700 - 110, 400 - 30);
    // The undimmed blue is 200. The lower bound tells a darkened image from one that is not drawn.
    EXPECT_LT(dark.b, 150);
    EXPECT_GT(dark.b, 50);

    // Pressed: the pressed image shows.
    qeltest::touchDown(Vec2(300, 400));
    // Taken while the finger is still down, because the release brings the normal image back.
    CapturedFrame pressed = capture();
    qeltest::touchUp(Vec2(300, 400));
    EXPECT_TRUE(qeltest::colorNear(pressed.getPixelFromBottom(300 - 100, 400 - 25), Color4B(40, 160, 60, 255)));
}

TEST_F(WidgetRenderTest, FieldsShowPlaceholderTextAndMask)
{
    TextField* empty = field(Vec2(400, 500), "Account 账号");
    TextField* filled = field(Vec2(400, 400), "Account");
    filled->setString("player01");
    TextField* password = field(Vec2(400, 300), "Password");
    password->setPasswordEnabled(true);
    password->setString("secret");
    // The stars are in the displayed text; the frame below shows that they are also drawn.
    EXPECT_EQ(password->getDisplayedText(), "******");
    (void)empty;

    CapturedFrame f = capture();
    // Placeholder: grey pixels, no white ones.
    Rect placeholderBox(250, 480, 300, 40);
    // The field centred at (400, 500) covers x 250 to 550 and y 480 to 520. Counting whatever
    // differs from the panel colour finds the grey text that brightBox() leaves out.
    EXPECT_GT(qeltest::countNonBackground(f, 250, 480, 550, 520, Color4B(30, 40, 60, 255)), 80);
    EXPECT_EQ(brightBox(f, placeholderBox, 200).size.width, 0.0f);
    // Text: white, starting at the left of the field.
    Rect text = brightBox(f, Rect(250, 380, 300, 40));
    ASSERT_GT(text.size.width, 60.0f);
    // The field starts at x 250, which leaves 12 points for the space before the first letter.
    EXPECT_LT(text.getMinX(), 262.0f);
    // Mask: six stars, narrower than the text would be, in white.
    Rect mask = brightBox(f, Rect(250, 280, 300, 40));
    ASSERT_GT(mask.size.width, 30.0f);
    EXPECT_LT(mask.size.width, 150.0f);
}

TEST_F(WidgetRenderTest, PanelsClipAndDrawTheirBackground)
{
    auto* panel = Layout::create();
    panel->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    panel->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
    panel->setContentSize(Size(200, 200));
    panel->setPosition(Vec2(100, 100));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    // 120 x 40, so centred on the panel's right edge it spans world x 240 to 360 while the panel
    // ends at 300.
    auto* image = ImageView::create("w_normal.png");
    // Half of it sticks out to the right of the panel.
    image->setPosition(Vec2(200, 100));
    panel->addChild(image);

    // Also 120 wide: centred at 600 it spans 540 to 660, and 50 percent ends at 600.
    auto* bar = LoadingBar::create("w_normal.png", 50);
    bar->setPosition(Vec2(600, 200));
    scene->addChild(bar);

    auto* view = ScrollView::create();
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setContentSize(Size(200, 60));
    view->setPosition(Vec2(800, 400));
    view->setInnerContainerSize(Size(600, 60));
    for (int i = 0; i < 4; ++i) {
        auto* b = Button::create("w_small.png");
        // Centres at 30, 110, 190 and 270. With 30 wide images the third spans 175 to 205 across
        // the view's edge at 200, and the fourth lies wholly beyond it.
        b->setPosition(Vec2(30 + 80 * i, 30));
        view->addChild(b);
    }
    scene->addChild(view);

    CapturedFrame f = capture();
    // Gradient: red at the top, blue at the bottom.
    Color4B top = f.getPixelFromBottom(110, 295);
    // Both samples are 5 points from an edge, so a little of the other colour is mixed in, hence
    // bounds and not exact values. x 110 keeps clear of the image, which starts at 240.
    Color4B bottom = f.getPixelFromBottom(110, 105);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 50);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 50);
    // The image inside, cut at the panel's edge.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(290, 200), Color4B(40, 90, 200, 255)));
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(310, 200), Color4B(0, 0, 0, 255)));
    // The bar is filled from the left up to half its width.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(600 - 50, 200), Color4B(40, 90, 200, 255)));
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(600 + 10, 200), Color4B(0, 0, 0, 255)));
    // The third button of the row is cut by the view.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(800 + 190, 430), Color4B(200, 60, 60, 255)));
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(800 + 205, 430), Color4B(0, 0, 0, 255)));
}

TEST_F(WidgetRenderTest, OpacityAndColourCascadeIntoWidgets)
{
    auto* panel = Layout::create();
    panel->setContentSize(Size(300, 300));
    scene->addChild(panel);
    auto* image = ImageView::create("w_normal.png");
    image->setPosition(Vec2(150, 150));
    panel->addChild(image);
    panel->setOpacity(0);
    CapturedFrame hidden = capture();
    EXPECT_TRUE(qeltest::colorNear(hidden.getPixelFromBottom(150, 150), Color4B(0, 0, 0, 255)));
    // Opacity has to be restored first, or the tint would be checked on an invisible image.
    panel->setOpacity(255);
    panel->setColor(Color3B(0, 255, 255));
    CapturedFrame tinted = capture();
    // The tint multiplies the channels: 40 * 0 / 255 is 0, while 90 and 200 are multiplied by one
    // and stay.
    EXPECT_TRUE(qeltest::colorNear(tinted.getPixelFromBottom(150, 150), Color4B(0, 90, 200, 255)));
}

} // namespace
