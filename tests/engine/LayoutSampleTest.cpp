// The sample layout of res/Csb (every node type the loader knows, with its
// generated art): it loads with its names, tags and images, draws as laid
// out, animates, and passes the layout check.
#include <cstdlib>

#include "RenderFixture.h"
#include "cocostudio/CocoStudio.h"
#include "ui/CocosGUI.h"

// Loads the sample layout into a rendered scene and checks it four ways: the properties of its
// nodes, the pixels it draws, the playback of its timeline and the loader's own check of the file.
// The fixture loads the layout anew for each test and keeps the lines logged meanwhile, so that a
// test can demand a silent load. Pixel checks read a captured frame at fixed coordinates, and
// timeline checks count frames, so both depend on the positions and keyframes in the layout file.
// Search paths and sprite frames are process-wide and are reset after each test.
USING_NS_CC;
using cocostudio::timeline::ActionTimeline;

namespace {

class SampleLayoutTest : public qeltest::RenderTest {
protected:
    void SetUp() override
    {
        qeltest::RenderTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({"Csb", "Public"});
        qeltest::LogCapture logs;
        root = CSLoader::createNode("SampleLayout.csb");
        // Copied into a member because the capture ends with SetUp(), while the lines are checked
        // later in a test body.
        loadLog = logs.lines();
        scene->addChild(root);
    }
    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths({});
        // The frame cache outlives the test. Without this, frames of the sample's sheet could
        // still be found by a later test that never loaded them.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        qeltest::RenderTest::TearDown();
    }

    // Gives null when the name is missing or the node is of another kind than T, so callers check
    // the result before they use it.
    template <typename T>
    T* child(const std::string& name)
    {
        return LayoutLookup::child<T>(root, name);
    }

    // Saves the frame for a look when QEL_SAVE_FRAMES names a folder.
    void save(const CapturedFrame& f, const char* name)
    {
        // getenv() returns null when the variable is unset, so a normal run writes no files.
        if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
            f.saveToPNG(std::string(dir) + "/" + name);
        }
    }

    Node* root = nullptr;
    std::vector<std::string> loadLog;
};

TEST_F(SampleLayoutTest, LoadsWithItsNamesTagsAndImages)
{
    // The message is evaluated just when the check fails, which means that loadLog has a first
    // line to show.
    EXPECT_TRUE(loadLog.empty()) << loadLog[0];
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Root");

    struct Expected {
        const char* name;
        int tag;
    };
    const Expected nodes[] = {
        {"Sprite_logo", 10},
        {"Sprite_star", 11},
        {"Image_card", 12},
        {"Button_ok", 13},
        {"Button_title", 14},
        {"CheckBox_music", 15},
        {"Panel_info", 16},
        {"ScrollView_list", 17},
        {"ListView_rooms", 18},
        {"TextField_account", 19},
        {"TextField_password", 20},
        {"LoadingBar_progress", 21},
        {"Slider_volume", 22},
        {"Progress_clock", 23},
        {"Node_hidden", 24},
    };
    // Looks each node up by name and by tag and expects the same node. A tag used twice among the
    // root's direct children would show here, because the tag lookup could then return the other
    // node.
    for (const auto& n : nodes) {
        Node* node = root->getChildByName(n.name);
        ASSERT_NE(node, nullptr) << n.name;
        EXPECT_EQ(node->getTag(), n.tag) << n.name;
        EXPECT_EQ(root->getChildByTag(n.tag), node) << n.name;
    }

    // Images: a file, a sheet frame (the sheet was loaded with the layout), widgets of both.
    auto* logo = child<Sprite>("Sprite_logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isPlaceholder());
    EXPECT_TRUE(logo->getContentSize().equals(Size(200, 100)));
    auto* star = child<Sprite>("Sprite_star");
    ASSERT_NE(star, nullptr);
    // Compares pointers: the sprite must use the very frame held in the cache, not another one
    // with the same picture.
    EXPECT_EQ(star->getSpriteFrame(), SpriteFrameCache::getInstance()->findSpriteFrame("Sample/star.png"));
    auto* card = child<ui::ImageView>("Image_card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getRenderFile(), "Public/Card/heart1.png");
    EXPECT_TRUE(card->getContentSize().equals(Size(100, 140)));

    auto* ok = child<ui::Button>("Button_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getNormalFile(), "Sample/btn_normal.png");
    // PLIST means that the name is a frame of a sheet and not a path of an image file.
    EXPECT_EQ(ok->getNormalTexType(), ui::Widget::TextureResType::PLIST);
    EXPECT_EQ(ok->getPressedFile(), "Sample/btn_pressed.png");
    EXPECT_EQ(ok->getDisabledFile(), "Sample/btn_disabled.png");
    EXPECT_TRUE(ok->isPressedActionEnabled());
    EXPECT_TRUE(ok->getContentSize().equals(Size(160, 60)));
    auto* titled = child<ui::Button>("Button_title");
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->getTitleText(), "Start");
    EXPECT_FLOAT_EQ(titled->getTitleFontSize(), 26);
    EXPECT_EQ(titled->getTitleColor(), Color3B(0xff, 0xee, 0x58));
    EXPECT_TRUE(titled->isScale9Enabled());
    // With scale-9 on, the button takes the size set in the layout, since its image is stretched
    // to fit.
    EXPECT_TRUE(titled->getContentSize().equals(Size(180, 60)));

    auto* music = child<ui::CheckBox>("CheckBox_music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isSelected());

    auto* panel = child<ui::Layout>("Panel_info");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0x26, 0x32, 0x38));
    auto* title = LayoutLookup::child<ui::Text>(panel, "Text_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Sample layout");
    EXPECT_FLOAT_EQ(title->getFontSize(), 28);
    auto* note = LayoutLookup::child<ui::Text>(panel, "Text_note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->getTextAreaSize().equals(Size(380, 50)));
    auto* money = LayoutLookup::child<ui::TextAtlas>(panel, "AtlasLabel_money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->getString(), "2048");
    EXPECT_EQ(money->getItemWidth(), 20);
    EXPECT_EQ(money->getStartCharMap(), "0");
    auto* score = LayoutLookup::child<ui::TextBMFont>(panel, "BitmapFontLabel_score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "x3");

    auto* scroll = child<ui::ScrollView>("ScrollView_list");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_TRUE(scroll->getInnerContainerSize().equals(Size(600, 180)));
    EXPECT_EQ(scroll->getChildrenCount(), 3) << "the children live in the inner container";
    EXPECT_NE(scroll->getChildByName("Sprite_c"), nullptr);

    auto* rooms = child<ui::ListView>("ListView_rooms");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->getItems().size(), 2u);
    EXPECT_FLOAT_EQ(rooms->getItemsMargin(), 10);
    // Items are counted from zero, so this is the second of the two.
    EXPECT_EQ(rooms->getItem(1)->getName(), "Image_room2");

    auto* account = child<ui::TextField>("TextField_account");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->getPlaceHolder(), "Account");
    EXPECT_TRUE(account->isMaxLengthEnabled());
    EXPECT_EQ(account->getMaxLength(), 16);
    auto* password = child<ui::TextField>("TextField_password");
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isPasswordEnabled());
    // The real text stays readable from code while the display masks it, one asterisk for each of
    // the six letters.
    EXPECT_EQ(password->getString(), "secret");
    EXPECT_EQ(password->getDisplayedText(), "******");

    auto* bar = child<ui::LoadingBar>("LoadingBar_progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 60);
    auto* slider = child<ui::Slider>("Slider_volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 25);
    auto* clock = child<ProgressTimer>("Progress_clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_FLOAT_EQ(clock->getPercentage(), 75);
    EXPECT_FALSE(root->getChildByName("Node_hidden")->isVisible());
}

TEST_F(SampleLayoutTest, DrawsAsLaidOut)
{
    CapturedFrame f = capture();
    // Saved before the checks, so the picture is there to look at even when the ASSERT on the
    // width ends the test.
    save(f, "sample_layout.png");
    ASSERT_EQ(f.width, 1136);
    // Pixels are read with y counted from the bottom, as node positions are. For example, the logo
    // is 200 x 100 around (120, 570) and covers x 20 to 220, so the pixel at x 30 lies 10 inside
    // its left edge.
    const Color4B background(0x0d, 0x3b, 0x1e, 255);
    // Background layer in an empty corner.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(1120, 20), background));
    // The logo file (red panel, 200 x 100 around (120, 570)), left edge of it.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(30, 570), Color4B(0xc6, 0x28, 0x28, 255), 6));
    // The star frame's gold at its centre.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(300, 568), Color4B(0xff, 0xd7, 0x00, 255), 30));
    // The info panel's background colour, clear of its texts.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(450, 310), Color4B(0x26, 0x32, 0x38, 255), 2));
    // The check box shows its cross (red) in its middle.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(1020, 570), Color4B(0xd3, 0x2f, 0x2f, 255), 10));
    // The loading bar at 60 %: filled at 30 % of its width, not at 90 %.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(50 + 90, 140), Color4B(0x15, 0x65, 0xc0, 255), 10));
    // The bar starts at x 50 and is 300 wide, as 90 is 30 % of it and 270 is 90 %. At 60 % the
    // fill ends at 50 + 180 = 230, so x 140 is filled and x 320 shows the background.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(50 + 270, 140), background));
    // The scroll view clips its wide inner container: the third clock (at 540
    // inside) is out of view, the first is drawn.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(500 + 60, 390), Color4B(0x00, 0xac, 0xc1, 255), 10));
    // The strip lies to the right of the visible part of the scroll view. The inner container is
    // 600 wide and would reach across it if clipping failed.
    EXPECT_EQ(qeltest::countNonBackground(f, 741, 300, 779, 480, background), 0);
    // The atlas digits are drawn in yellow inside the panel's lower left.
    int yellow = 0;
    // The scan is 80 pixels wide, the width of the four digits of "2048" at 20 each, and 30 high.
    for (int y = 320; y < 350; ++y) {
        for (int x = 56; x < 136; ++x) {
            Color4B p = f.getPixelFromBottom(x, y);
            // Counts strongly yellow pixels. The panel colour (38, 50, 56) fails the test for red
            // and green, so the panel itself adds nothing.
            yellow += (p.r > 200 && p.g > 200 && p.b < 120) ? 1 : 0;
        }
    }
    // A loose lower bound out of 80 x 30 = 2400 scanned pixels: it shows that digits are drawn
    // without fixing their exact shape.
    EXPECT_GT(yellow, 100);
    // The hidden node (a logo at the origin) draws nothing.
    EXPECT_TRUE(qeltest::colorNear(f.getPixelFromBottom(120, 20), background));
}

TEST_F(SampleLayoutTest, TheTimelinePlaysItsNamedRangesAndCallsBack)
{
    auto* timeline = CSLoader::createTimeline("SampleLayout.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 45);
    // Running the timeline on the root is what ties its tracks to the nodes below that root.
    root->runAction(timeline);
    auto* star = child<Sprite>("Sprite_star");
    auto* logo = child<Sprite>("Sprite_logo");
    auto* card = child<ui::ImageView>("Image_card");
    Node* hidden = root->getChildByName("Node_hidden");
    ASSERT_NE(star, nullptr);

    int ended = 0;
    std::vector<std::string> events;
    timeline->setLastFrameCallFunc([&] { ++ended; });
    // The static cast relies on this callback being given event frames alone, not frames of other
    // tracks.
    timeline->setFrameEventCallFunc([&](cocostudio::timeline::Frame* f) {
        events.push_back(static_cast<cocostudio::timeline::EventFrame*>(f)->getEvent());
    });
    timeline->play("show", false);
    // No frame has run since play(), so this shows that play() itself applies the first frame of
    // the range.
    EXPECT_EQ(logo->getOpacity(), 0);
    CapturedFrame start = capture();
    save(start, "sample_show_start.png");
    // The logo starts faded out: the background shows where it will be.
    EXPECT_TRUE(qeltest::colorNear(start.getPixelFromBottom(30, 570), Color4B(0x0d, 0x3b, 0x1e, 255), 8));

    // After the play() and capture() above, 29 more steps put the playhead on frame 30, where
    // "show" ends, so the end callback has run once.
    qeltest::runFrames(29);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(star->getPosition().equals(Vec2(300, 515)));
    EXPECT_FLOAT_EQ(star->getRotation(), 180);
    EXPECT_EQ(logo->getOpacity(), 255);
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    EXPECT_FALSE(hidden->isVisible());
    CapturedFrame shown = capture();
    save(shown, "sample_show_end.png");
    EXPECT_TRUE(qeltest::colorNear(shown.getPixelFromBottom(300, 513), Color4B(0xff, 0xd7, 0x00, 255), 30))
        << "the star moved down";

    timeline->play("hide", false);
    // Both this and the new card image are visible before another frame runs, again because play()
    // applies the first frame of its range.
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(card->getRenderFile(), "Public/Card/spade1.png");
    qeltest::runFrames(14);
    // The counter goes on from "show": the same callback serves both ranges, so the end of "hide"
    // makes it two.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(logo->getOpacity(), 0);
    EXPECT_TRUE(star->getPosition().equals(Vec2(300, 570)));
}

// Gives the file name to the loader's check instead of inspecting the node tree that SetUp()
// built, and shows the first reported problem on failure.
TEST_F(SampleLayoutTest, PassesTheLayoutCheck)
{
    std::vector<std::string> problems;
    EXPECT_TRUE(CSLoader::checkLayout("SampleLayout.csb", problems)) << problems[0];
}

} // namespace
