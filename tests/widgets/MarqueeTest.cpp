// The marquee (UINotice).
#include "WidgetsTest.h"
#include "widgets/UINotice.h"

#include <cmath>

// Runs the marquee frame by frame and measures its text's path: where a pass begins, how many
// frames it takes and what is left when the passes are used up. The number of passes left serves
// as the clock for these loops. One test repeats a pass at several window sizes and looks at the
// text in window pixels instead of design points, and the last one covers notices that replace a
// running one.
USING_NS_CC;

namespace {

using MarqueeTest = widgetstest::WidgetsTest;

// Frames until the passes left drop below `passes` (or the limit).
int framesWhile(UINotice* notice, int passes, int limit)
{
    int frames = 0;
    // The limit ends the loop if the notice never finishes; the count returned is then too high
    // for the callers' checks. With fewer passes left at the start it returns 0.
    while (notice->getPassesLeft() >= passes && frames < limit) {
        qeltest::runFrames(1);
        ++frames;
    }
    return frames;
}

TEST_F(MarqueeTest, ScrollsTheGivenPassesThenHides)
{
    auto* notice = UINotice::create();
    ASSERT_TRUE(notice);
    layer->addChild(notice);
    const Size strip = notice->getBackgroundSize();
    EXPECT_EQ(strip, Size(700, 28));
    EXPECT_FALSE(notice->getText()->isVisible());

    notice->show("第一行\n第二行", 2);
    ui::Text* text = notice->getText();
    EXPECT_EQ(text->getString(), "第一行第二行");
    EXPECT_TRUE(text->isVisible());
    EXPECT_FLOAT_EQ(text->getPositionX(), strip.width + 100);
    qeltest::runFrames(1);
    EXPECT_FLOAT_EQ(text->getPositionX(), strip.width + 99);

    // One point a frame from w + 100 until the text is 100 past the left end.
    const float travel = strip.width + 100 + text->getContentSize().width + 100;
    // The 1 is the frame already run above. With a text 120 wide the way is 700 + 100 + 120 + 100
    // = 1020 points, so about 1020 frames.
    const int first = framesWhile(notice, 2, 5000) + 1;
    EXPECT_NEAR(first, travel, 3.0f);
    EXPECT_EQ(notice->getPassesLeft(), 1);
    EXPECT_TRUE(text->isVisible());
    EXPECT_FLOAT_EQ(text->getPositionX(), strip.width + 100);

    const int second = framesWhile(notice, 1, 5000);
    EXPECT_NEAR(second, travel, 3.0f);
    EXPECT_EQ(notice->getPassesLeft(), 0);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(notice->isScrolling());
    const float stoppedAt = text->getPositionX();
    qeltest::runFrames(30);
    EXPECT_FLOAT_EQ(text->getPositionX(), stoppedAt);
}

TEST_F(MarqueeTest, TheTextStandsOnWholeWindowPixelsAndCrossesInTheSameFrames)
{
    // Windows that show a point as one pixel, 1.35 pixels (the measured
    // 1536 x 865 window) and 0.56 pixels; the strip placed between pixels.
    struct Case {
        const char* name;
        float width, height;
    };
    // SHOW_ALL scales by the smaller of the two ratios. For the large window that is 865 / 640 =
    // 1.3516 against 1536 / 1136 = 1.3521, for the small one 360 / 640 = 0.5625.
    const Case cases[] = {{"design size", 1136, 640}, {"large window", 1536, 865}, {"small window", 640, 360}};
    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_TRUE(view);
    // The view is shared through the Director, so its size is put back at the end for the tests
    // that follow.
    const Size saved = view->getFrameSize();
    int crossing = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFrameSize(c.width, c.height);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        layer->removeAllChildren();
        auto* notice = UINotice::create();
        notice->setPosition(123.4f, 55.7f);
        layer->addChild(notice);
        notice->show("欢迎进入游戏，祝您好运！", 1);
        ui::Text* text = notice->getText();
        int frames = 0;
        int offPixel = 0;
        int stillFrames = 0;
        // Far outside any window, so the first frame is not counted as a still one.
        float lastX = -1e9f;
        while (notice->getPassesLeft() > 0 && frames < 5000) {
            // The text's own origin, taken through its parents to the world and then to window
            // pixels, so the strip's odd position and the window's scale both count.
            const float x = view->convertDesignPointToFrame(text->convertToWorldSpace(Vec2::ZERO)).x;
            if (std::fabs(x - std::round(x)) > 0.01f) {
                ++offPixel;
            }
            if (x == lastX) {
                ++stillFrames;
            }
            lastX = x;
            qeltest::runFrames(1);
            ++frames;
        }
        EXPECT_EQ(offPixel, 0);
        EXPECT_FALSE(text->isVisible());
        // The first window sets the number of frames that the others must match.
        if (crossing < 0) {
            crossing = frames;
        }
        EXPECT_EQ(frames, crossing) << "a pass takes the same frames in every window";
        // At 0.5625 pixels a frame a whole-pixel place changes in about 56 of 100 frames and stays
        // in 44, so a third is a careful lower bound. At one pixel or more every frame moves the
        // text.
        if (c.width < 1136) {
            // Less than a pixel a frame: some frames keep the text where it was.
            EXPECT_GT(stillFrames, frames / 3);
        } else {
            EXPECT_EQ(stillFrames, 0);
        }
    }
    view->setFrameSize(saved.width, saved.height);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
}

TEST_F(MarqueeTest, ANewNoticeRestartsAndNoPassesShowNothing)
{
    auto* notice = UINotice::create();
    layer->addChild(notice);
    notice->show("旧公告", 3);
    // Stops in the middle of the first pass, so the next notice replaces one that is still
    // running.
    qeltest::runFrames(200);
    notice->show("新公告", 1);
    EXPECT_EQ(notice->getText()->getString(), "新公告");
    EXPECT_EQ(notice->getPassesLeft(), 1);
    EXPECT_FLOAT_EQ(notice->getText()->getPositionX(), notice->getBackgroundSize().width + 100);

    // Zero passes also end the notice that is running: its text is hidden and no longer moves.
    notice->show("不显示", 0);
    EXPECT_FALSE(notice->getText()->isVisible());
    const float x = notice->getText()->getPositionX();
    qeltest::runFrames(5);
    EXPECT_FLOAT_EQ(notice->getText()->getPositionX(), x);
}

} // namespace
