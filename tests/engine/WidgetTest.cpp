/*
 * Checks the single widgets: how buttons, text, images, sliders and check boxes answer touches,
 * pick their images, take their size, and are cloned or searched for. Touch tests place a widget
 * in the fixture's scene, send simulated touches at world points and compare the recorded list of
 * events, whose order matters. Other tests need no scene and read the widget's state right after a
 * setter. The button made by the fixture is 120 x 40 and anchored at its centre, which gives the
 * points used for inside and outside.
 */
#include <memory>

#include "WidgetFixture.h"

USING_NS_CC;
using namespace cocos2d::ui;
using widgettest::Events;

namespace {

// Adds nothing to the fixture; it gives the tests below their suite name.
class WidgetTest : public widgettest::WidgetTest {};

TEST_F(WidgetTest, ClickInsideIsEndedOnceThenClick)
{
    Events events;
    addButton(scene, Vec2(300, 200), events);
    qeltest::click(Vec2(300, 200));
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

// Where the finger is lifted decides between a click and a cancel, not where it has been in
// between.
TEST_F(WidgetTest, ReleaseOutsideIsCanceled)
{
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        Events expected;
    };
    // The button covers x 240 to 360 and y 180 to 220, so the second point is 80 above its top
    // edge.
    const Vec2 inside(300, 200);
    const Vec2 outside(300, 300);
    const Case cases[] = {
        {"moved out, released out", {outside}, outside, {"began", "moved", "canceled"}},
        {"released out without a move", {}, outside, {"began", "canceled"}},
        {"moved out and back in", {outside, inside}, inside, {"began", "moved", "moved", "ended", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events events;
        // Every case gets a fresh button and an empty list, and the button is removed at the end
        // so that it cannot catch the next case's touch.
        Button* button = addButton(scene, inside, events);
        qeltest::touchDown(inside);
        for (const Vec2& p : c.moves) {
            qeltest::touchMove(p);
        }
        qeltest::touchUp(c.release);
        EXPECT_EQ(events, c.expected);
        // The pressed look must be gone after a cancel as well as after a click.
        EXPECT_FALSE(button->isHighlighted());
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, DisabledOrHiddenWidgetsGetNothing)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*prepare)(Button* button, Layout* parent);
    };
    const Case cases[] = {
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }},
        {"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }},
        {"hidden", [](Button* b, Layout*) { b->setVisible(false); }},
        {"hidden parent", [](Button*, Layout* p) { p->setVisible(false); }},
        {"disabled parent", [](Button*, Layout* p) { p->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = Layout::create();
        // Large enough to contain the button, so its size is no reason for a click to be lost.
        parent->setContentSize(Size(400, 400));
        scene->addChild(parent);
        Events events;
        Button* button = addButton(parent, Vec2(200, 200), events);
        // Applied after both are in the scene: the change has to work on a widget that could be
        // touched until then.
        c.prepare(button, parent);
        qeltest::click(Vec2(200, 200));
        EXPECT_TRUE(events.empty()) << events.size();
        parent->removeFromParent();
    }
}

TEST_F(WidgetTest, DisabledButtonShowsItsDisabledImageOrADarkenedNormalOne)
{
    Events events;
    Button* withImage = addButton(scene, Vec2(300, 200), events);
    withImage->setEnabled(false);
    // Disabling also switches the bright state off, which is what selects the picture.
    EXPECT_FALSE(withImage->isBright());
    EXPECT_TRUE(withImage->getRendererDisabled()->isVisible());
    EXPECT_FALSE(withImage->getRendererNormal()->isVisible());

    Button* withoutImage = Button::create("w_normal.png");
    scene->addChild(withoutImage);
    withoutImage->setEnabled(false);
    // With no disabled image the normal one stays visible and is tinted darker.
    EXPECT_TRUE(withoutImage->getRendererNormal()->isVisible());
    EXPECT_LT(withoutImage->getRendererNormal()->getColor().r, 255);
    withoutImage->setEnabled(true);
    // Enabling must undo the tint completely, or the button would stay dark.
    EXPECT_EQ(withoutImage->getRendererNormal()->getColor(), Color3B::WHITE);
}

TEST_F(WidgetTest, PressShowsThePressedImageOrZoomsTheNormalOne)
{
    Events events;
    Button* button = addButton(scene, Vec2(300, 200), events);
    qeltest::touchDown(Vec2(300, 200));
    // The pressed look comes with the touch itself, without a frame in between.
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    qeltest::touchUp(Vec2(300, 200));
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    EXPECT_FALSE(button->getRendererClicked()->isVisible());

    Button* plain = Button::create("w_normal.png");
    plain->setPosition(Vec2(600, 200));
    plain->setZoomScale(0.2f);
    scene->addChild(plain);
    qeltest::touchDown(Vec2(600, 200));
    // The zoom is added to the normal scale: 1 + 0.2. There is no pressed image here, so the
    // normal one is enlarged, and the release takes it back to 1.
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1.2f);
    qeltest::touchUp(Vec2(600, 200));
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1.0f);
}

// Two buttons share one spot. The one added later is on top and gets the touch first, and its
// swallow setting decides whether the lower one hears of it.
TEST_F(WidgetTest, TopButtonSwallowsUnlessTold)
{
    Events events;
    addButton(scene, Vec2(300, 200), events, "low:");
    Button* top = addButton(scene, Vec2(300, 200), events, "top:");
    qeltest::click(Vec2(300, 200));
    EXPECT_EQ(events, (Events{"top:began", "top:ended", "top:click"}));

    events.clear();
    top->setSwallowTouches(false);
    qeltest::click(Vec2(300, 200));
    // Each phase goes to the top button first and then to the lower one.
    EXPECT_EQ(events, (Events{"top:began", "low:began", "top:ended", "top:click", "low:ended", "low:click"}));
}

TEST_F(WidgetTest, HitTestFollowsScaleRotationAndParents)
{
    auto* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    scene->addChild(parent);
    Events events;
    // The parent's offset and scale put the button at 100 + 2 * 100 and 100 + 2 * 50.
    Button* button = addButton(parent, Vec2(100, 50), events);
    // At (300, 200) in the world, 120 x 40 doubled to 240 x 80.
    EXPECT_TRUE(button->hitTest(Vec2(300 + 110, 200)));
    // The doubled button reaches 120 to either side of x 300, so 110 is a hit and 130 is a miss.
    EXPECT_FALSE(button->hitTest(Vec2(300 + 130, 200)));
    button->setRotation(90);
    // Upright now: 80 wide and 240 tall.
    EXPECT_FALSE(button->hitTest(Vec2(300 + 110, 200)));
    EXPECT_TRUE(button->hitTest(Vec2(300, 200 + 110)));
    qeltest::click(Vec2(300, 200 + 110));
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

// A clone takes over what is seen and how it is set up, but not the listener, so whoever clones a
// button has to attach a new one.
TEST_F(WidgetTest, CloneKeepsImagesTitleAndChildrenButNotCallbacks)
{
    Events events;
    Button* model = addButton(scene, Vec2(300, 200), events);
    model->setName("Button_ok");
    model->setTag(7);
    model->setTitleText("OK");
    model->setTitleFontName("Fnt/MicrosoftYaHeiGB.ttf");
    model->setTitleFontSize(22);
    model->setTitleColor(Color3B::YELLOW);
    model->setPressedActionEnabled(true);
    auto* badge = Text::create("new", "", 12);
    badge->setName("Text_badge");
    model->addChild(badge);
    // A plain sprite and not a widget, so the clone has to handle both kinds of children.
    auto* sprite = Sprite::create("w_small.png");
    sprite->setName("Sprite_icon");
    model->addChild(sprite);

    auto* copy = dynamic_cast<Button*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNormalFile(), "w_normal.png");
    EXPECT_EQ(copy->getPressedFile(), "w_pressed.png");
    EXPECT_EQ(copy->getDisabledFile(), "w_disabled.png");
    EXPECT_NE(copy->getRendererNormal()->getTexture(), nullptr);
    // The image is shared with the model and not loaded a second time.
    EXPECT_EQ(copy->getRendererNormal()->getTexture(), model->getRendererNormal()->getTexture());
    EXPECT_EQ(copy->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(copy->getTitleFontSize(), 22.0f);
    EXPECT_EQ(copy->getTitleFontName(), "Fnt/MicrosoftYaHeiGB.ttf");
    EXPECT_EQ(copy->getTitleColor(), Color3B::YELLOW);
    EXPECT_TRUE(copy->isPressedActionEnabled());
    EXPECT_EQ(copy->getName(), "Button_ok");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_TRUE(copy->getContentSize().equals(Size(120, 40)));
    auto* badgeCopy = copy->getChildByName<Text*>("Text_badge");
    ASSERT_NE(badgeCopy, nullptr);
    EXPECT_EQ(badgeCopy->getString(), "new");
    auto* spriteCopy = copy->getChildByName<Sprite*>("Sprite_icon");
    ASSERT_NE(spriteCopy, nullptr);
    EXPECT_EQ(spriteCopy->getTexture(), sprite->getTexture());

    // Well away from the model, whose own listener would otherwise record the click.
    copy->setPosition(Vec2(700, 200));
    scene->addChild(copy);
    qeltest::click(Vec2(700, 200));
    EXPECT_TRUE(events.empty());
}

// A missing image must not make create() fail: the widget exists, has a size and shows a
// placeholder, so a screen with a wrong path stays usable.
TEST_F(WidgetTest, MissingImagesShowThePlaceholderAndLogOnce)
{
    // Must exist before the first create(), as the messages appear during loading.
    qeltest::LogCapture logs;
    auto* a = Button::create("no_such_button.png");
    auto* b = Button::create("no_such_button.png");
    auto* c = ImageView::create("no/such/frame.png", Widget::TextureResType::PLIST);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->getRendererNormal()->isPlaceholder());
    EXPECT_TRUE(dynamic_cast<Sprite*>(c->getVirtualRenderer())->isPlaceholder());
    EXPECT_GT(a->getContentSize().width, 0.0f);
    int mentions = 0;
    for (const auto& line : logs.lines()) {
        // The comparison adds 1 for a line that names the file and 0 for the others. Two buttons
        // ask for the same name, but it should be reported once.
        mentions += line.find("no_such_button.png") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(logs.contains("no/such/frame.png"));
}

TEST_F(WidgetTest, ImagesFallBackBetweenFilesAndFrames)
{
    auto* texture = Director::getInstance()->getTextureCache()->addImage("w_small.png");
    ASSERT_NE(texture, nullptr);
    // A 20 x 10 piece of a 30 x 30 image, so the size of a widget tells whether it got the frame
    // or the whole file.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 20, 10)), "widgettest/frame.png");
    qeltest::LogCapture logs;
    // Both calls name the wrong source on purpose: a frame asked for as a file, then a file asked
    // for as a frame. Each is found in the other place, and the log mentions it.
    auto* fromFrame = ImageView::create("widgettest/frame.png", Widget::TextureResType::LOCAL);
    auto* fromFile = ImageView::create("w_small.png", Widget::TextureResType::PLIST);
    EXPECT_TRUE(fromFrame->getContentSize().equals(Size(20, 10)));
    EXPECT_TRUE(fromFile->getContentSize().equals(Size(30, 30)));
    EXPECT_TRUE(logs.contains("widgettest/frame.png"));
    EXPECT_TRUE(logs.contains("w_small.png"));
    // The frame cache is shared by the whole process, so the entry is taken out again for the sake
    // of later tests.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("widgettest/frame.png");
}

TEST_F(WidgetTest, SizeFollowsTheImageUnlessALayoutSetsIt)
{
    auto* image = ImageView::create("w_normal.png");
    EXPECT_TRUE(image->getContentSize().equals(Size(120, 40)));
    image->setContentSize(Size(50, 50));
    // The size given above has no effect as long as the widget follows its image.
    EXPECT_TRUE(image->getContentSize().equals(Size(120, 40)));
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(Size(240, 20));
    EXPECT_TRUE(image->getContentSize().equals(Size(240, 20)));
    // The image is stretched to the box: 240 / 120 across, and 20 / 40 in height.
    EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleY(), 0.5f);

    auto* button = Button::create("w_normal.png");
    // For a button this is enough to make the given size count, without the
    // ignoreContentAdaptWithSize call that the image needed.
    button->setScale9Enabled(true);
    button->setContentSize(Size(300, 60));
    EXPECT_TRUE(button->getContentSize().equals(Size(300, 60)));
    // The picture's own size is still reported, next to the larger box it is stretched to by 300 /
    // 120.
    EXPECT_TRUE(button->getNormalTextureSize().equals(Size(120, 40)));
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 2.5f);
    button->setTitleText("Go");
    // The title is centred in the new box, at half of 300 and half of 60.
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getPositionX(), 150.0f);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getPositionY(), 30.0f);
}

TEST_F(WidgetTest, PlainWidgetIsATouchArea)
{
    auto* area = Widget::create();
    area->setContentSize(Size(100, 50));
    EXPECT_TRUE(area->getContentSize().equals(Size(100, 50)));
    // A plain widget does not react to touches until it is told to.
    area->setTouchEnabled(true);
    area->setPosition(Vec2(300, 200));
    scene->addChild(area);
    Events events;
    record(area, events);
    qeltest::click(Vec2(340, 220));
    // The area reaches from x 250 to 350, so this click misses and the list holds the events of
    // the first one alone.
    qeltest::click(Vec2(360, 200));
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

// The scene's hold on the button may end in the middle of its own callback, so the code that sends
// the event has to keep the button alive until it is done.
TEST_F(WidgetTest, CallbackMayRemoveTheButton)
{
    auto* button = Button::create("w_normal.png");
    button->setPosition(Vec2(300, 200));
    scene->addChild(button);
    int calls = 0;
    button->addTouchEventListener([&calls](Ref* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) {
            ++calls;
            static_cast<Node*>(sender)->removeFromParent();
        }
    });
    qeltest::click(Vec2(300, 200));
    // Gives objects waiting to be released the time to go before the same spot is clicked again.
    qeltest::runFrames(2);
    qeltest::click(Vec2(300, 200));
    EXPECT_EQ(calls, 1);
}

// Receiver for the older callback form, which takes an object and a member function. It derives
// from Ref because that form calls through a Ref pointer.
class SelectorTarget : public Ref {
public:
    void onTouch(Ref*, ui::TouchEventType type) { types.push_back(type); }
    std::vector<ui::TouchEventType> types;
};

TEST_F(WidgetTest, OldSelectorFormReceivesTheSameEvents)
{
    // Lives on the stack, so it has to outlast the touches sent to the button below.
    SelectorTarget target;
    auto* button = Button::create("w_normal.png");
    button->setPosition(Vec2(300, 200));
    button->addTouchEventListener(&target, toucheventselector(SelectorTarget::onTouch));
    scene->addChild(button);
    qeltest::click(Vec2(300, 200));
    // This listener hears of the press and the release; the click that the recorder notes in other
    // tests is not one of its events.
    EXPECT_EQ(target.types, (std::vector<ui::TouchEventType>{ui::TOUCH_EVENT_BEGAN, ui::TOUCH_EVENT_ENDED}));
}

TEST_F(WidgetTest, CheckBoxTogglesOnReleaseInside)
{
    auto* box = CheckBox::create("w_small.png", "w_small.png", Widget::TextureResType::LOCAL);
    box->setPosition(Vec2(300, 200));
    scene->addChild(box);
    std::vector<CheckBox::EventType> seen;
    box->addEventListener([&seen](Ref*, CheckBox::EventType type) { seen.push_back(type); });
    qeltest::click(Vec2(300, 200));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    // Pressed on the box but let go above it: the state stays and no event is sent, which is why
    // two events are expected further down.
    qeltest::drag(Vec2(300, 200), Vec2(300, 300));
    EXPECT_TRUE(box->isSelected());
    qeltest::click(Vec2(300, 200));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(seen, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
    box->setSelected(true);
    // Setting the state from code is silent, so a listener may call setSelected without being
    // called again.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetTest, TextWrapsInItsAreaAndAligns)
{
    auto* text = Text::create("one two three four five six seven", "Fnt/MicrosoftYaHeiGB.ttf", 20);
    // Measured before wrapping, as the reference for both checks that follow.
    float oneLine = text->getContentSize().height;
    float natural = text->getContentSize().width;
    EXPECT_GT(natural, 100.0f);
    // Fixes the width and leaves the height, given as 0, to the wrapped text.
    text->setTextAreaSize(Size(100, 0));
    EXPECT_FLOAT_EQ(text->getContentSize().width, 100.0f);
    // At least two lines; the 1 allows for rounding.
    EXPECT_GT(text->getContentSize().height, 2 * oneLine - 1);
    // Still the width of the unwrapped text, although the widget is now 100 wide.
    EXPECT_FLOAT_EQ(text->getAutoRenderSize().width, natural);

    auto* boxed = Text::create("left", "", 20);
    boxed->ignoreContentAdaptWithSize(false);
    boxed->setContentSize(Size(300, 50));
    boxed->setTextHorizontalAlignment(TextHAlignment::LEFT);
    EXPECT_TRUE(boxed->getContentSize().equals(Size(300, 50)));
    EXPECT_TRUE(boxed->getVirtualRendererSize().equals(Size(300, 50)));
    // Longer than before, yet the box keeps the size it was given because it no longer follows the
    // text.
    boxed->setString("a longer text that changes nothing about the box");
    EXPECT_TRUE(boxed->getContentSize().equals(Size(300, 50)));
}

TEST_F(WidgetTest, TextAtlasAndBMFontTexts)
{
    // Ten cells of 16 x 20 in a row, starting with the character 0. The file must be written
    // before the atlas is created from it.
    restest::writePng(tmp / "digits.png", 160, 20, Color4B::WHITE);
    auto* atlas = TextAtlas::create("120", "digits.png", 16, 20, "0");
    // Three characters of 16 each; five of them make 80 below.
    EXPECT_TRUE(atlas->getContentSize().equals(Size(48, 20)));
    atlas->setString("12345");
    EXPECT_TRUE(atlas->getContentSize().equals(Size(80, 20)));
    EXPECT_EQ(atlas->getString(), "12345");
    auto* atlasCopy = dynamic_cast<TextAtlas*>(atlas->clone());
    EXPECT_EQ(atlasCopy->getString(), "12345");
    EXPECT_EQ(atlasCopy->getCharMapFile(), "digits.png");

    auto* bm = TextBMFont::create("9999", "Fnt/gold.fnt");
    EXPECT_EQ(bm->getFntFile(), "Fnt/gold.fnt");
    EXPECT_FLOAT_EQ(bm->getFontSize(), TextBMFont::kDefaultFontSize);
    EXPECT_GT(bm->getContentSize().width, 0.0f);
    bm->ignoreContentAdaptWithSize(false);
    bm->setContentSize(Size(200, 52));
    // The box size set above changes the reported font size; setting a font size afterwards
    // replaces it.
    EXPECT_FLOAT_EQ(bm->getFontSize(), 40.0f);
    bm->setFontSize(18);
    EXPECT_FLOAT_EQ(bm->getFontSize(), 18.0f);
}

TEST_F(WidgetTest, HelperFindsWidgetsAtAnyDepth)
{
    auto* root = Layout::create();
    auto* panel = Layout::create();
    auto* deep = Text::create("x", "", 10);
    deep->setName("Text_deep");
    deep->setTag(42);
    panel->addChild(deep);
    root->addChild(panel);
    // getChildByName looks at direct children, and the text is one level deeper; the helper goes
    // down through all levels.
    EXPECT_EQ(root->getChildByName("Text_deep"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Text_deep"), deep);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 42), deep);
    // A name that does not exist gives null, so callers have to check the result.
    EXPECT_EQ(Helper::seekWidgetByName(root, "missing"), nullptr);
}

TEST_F(WidgetTest, LoadingBarAndSlider)
{
    auto* bar = LoadingBar::create("w_normal.png", 30);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30.0f);
    bar->setPercent(150);
    // Values outside 0 to 100 are brought to the nearest end and not rejected.
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    bar->setPercent(-5);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.0f);

    auto* slider = Slider::create("w_normal.png", "w_small.png");
    slider->setPosition(Vec2(300, 200));
    scene->addChild(slider);
    std::vector<int> seen;
    // Reads the slider during the event, so the list shows that the new percentage is already set
    // when listeners are called.
    slider->addEventListener([&seen, slider](Ref*, Slider::EventType) { seen.push_back(slider->getPercent()); });
    // The bar spans x 240..360.
    qeltest::click(Vec2(270, 200));
    // 30 of the bar's 120 points lie left of the finger.
    EXPECT_EQ(slider->getPercent(), 25);
    qeltest::drag(Vec2(270, 200), Vec2(500, 200));
    // The finger ends far beyond the bar's right end at 360, and the value stops at 100.
    EXPECT_EQ(slider->getPercent(), 100);
    ASSERT_FALSE(seen.empty());
    // The first event comes from the click and the last from the end of the drag; the steps
    // between are left open.
    EXPECT_EQ(seen.front(), 25);
    EXPECT_EQ(seen.back(), 100);
}

} // namespace
