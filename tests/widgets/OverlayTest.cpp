// The busy overlay (UIWaiting) and the invisible shade (UIShadeLayer).
#include "WidgetsTest.h"
#include "support/Input.h"
#include "widgets/UIShadeLayer.h"
#include "widgets/UIWaiting.h"

USING_NS_CC;

namespace {

using OverlayTest = widgetstest::WidgetsTest;

// Searches below the overlay by node name. The result is null until the layout is built, which the
// first test relies on; code that dereferences it must wait for isShowing().
Node* part(Node* waiting, const char* name) { return LayoutLookup::seekByName(waiting, name); }

// Gives one digit per dot, in order: "110" means the first two are visible and the third is
// hidden. The nodes are dereferenced unchecked, so call it once the overlay shows.
std::string dotsShown(Node* waiting)
{
    std::string s;
    for (const char* name : {"Sprite_dot1", "Sprite_dot2", "Sprite_dot3"}) {
        s += part(waiting, name)->isVisible() ? '1' : '0';
    }
    return s;
}

// Counts direct children only, so a colour layer deeper in the layout is not included.
int colourLayers(Node* node)
{
    int n = 0;
    for (Node* child : node->getChildren()) {
        n += dynamic_cast<LayerColor*>(child) ? 1 : 0;
    }
    return n;
}

TEST_F(OverlayTest, WaitingBlocksAtOnceAndShowsAfterTheDelay)
{
    int presses = 0;
    auto* below = ui::Button::create("Public/btn_ok.png", "", "", ui::Widget::TextureResType::PLIST);
    // The centre of the button is the point clicked throughout the test, so presses tells whether
    // a click got past the overlay.
    below->setPosition(Vec2(300, 200));
    below->addClickEventListener([&presses](Ref*) { ++presses; });
    layer->addChild(below);

    auto* waiting = UIWaiting::create();
    ASSERT_TRUE(waiting);
    layer->addChild(waiting, UIWaiting::kZOrder, UIWaiting::kTag);
    qeltest::runFrames(1);
    // Nothing of it is drawn yet: its layout is not even built.
    for (const char* name : {"Sprite_cs", "Node_text", "Panel"}) {
        EXPECT_EQ(part(waiting, name), nullptr) << name;
    }
    EXPECT_EQ(colourLayers(waiting), 0);
    qeltest::click(Vec2(300, 200));
    qeltest::runFrames(1);
    // Zero here means the overlay takes touches from its first frame, well before it has anything
    // to draw.
    EXPECT_EQ(presses, 0);

    // A reply within 0.3 s never shows the visuals.
    qeltest::runSeconds(0.2f);
    EXPECT_FALSE(waiting->isShowing());
    EXPECT_EQ(part(waiting, "Sprite_cs"), nullptr);
    qeltest::click(Vec2(300, 200));
    qeltest::runFrames(1);
    EXPECT_EQ(presses, 0);
    qeltest::runSeconds(0.1f);
    EXPECT_TRUE(waiting->isShowing());
    for (const char* name : {"Sprite_cs", "Node_text", "Panel"}) {
        EXPECT_TRUE(part(waiting, name)->isVisible()) << name;
    }
    EXPECT_EQ(colourLayers(waiting), 1);

    // The spinner turns 90 degrees every 0.15 s.
    const float before = part(waiting, "Sprite_cs")->getRotation();
    // At 90 degrees per 0.15 s the spinner makes 600 degrees a second, so 0.3 s gives 180. The
    // tolerance of 7 degrees allows for about 0.012 s of timing error.
    qeltest::runSeconds(0.3f);
    EXPECT_NEAR(part(waiting, "Sprite_cs")->getRotation() - before, 180.0f, 7.0f);

    layer->removeChildByTag(UIWaiting::kTag);
    qeltest::runFrames(1);
    qeltest::click(Vec2(300, 200));
    qeltest::runFrames(1);
    // Exactly one press: the click after the removal arrives, and the two blocked earlier are not
    // delivered late.
    EXPECT_EQ(presses, 1);
}

// The overlay's sheet is a picture the screen below may never draw: a reply
// within the delay must not have it decoded, and a slow one brings it in as
// the overlay shows.
TEST_F(OverlayTest, WaitingLoadsItsSheetOnlyWhenItShows)
{
    TextureCache* textures = Director::getInstance()->getTextureCache();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Earlier tests may have left the sheet cached.
    frames->removeSpriteFrames();
    textures->removeAllTextures();
    // True if either cache knows the sheet, so false proves both that the picture was not decoded
    // and that its frames were not registered. Both caches are emptied above for the same reason.
    auto sheetLoaded = [&] {
        return textures->getTextureForKey("PublicRes.png") != nullptr
            || frames->isSpriteFramesWithFileLoaded("PublicRes.plist");
    };

    auto* quick = UIWaiting::create();
    ASSERT_TRUE(quick);
    layer->addChild(quick, UIWaiting::kZOrder, UIWaiting::kTag);
    qeltest::runSeconds(0.2f);
    EXPECT_FALSE(sheetLoaded());
    layer->removeChildByTag(UIWaiting::kTag);
    // Past the delay it would have had, had it stayed.
    qeltest::runSeconds(0.5f);
    // By now 0.7 s have run, so the removal must also have cancelled the pending show.
    EXPECT_FALSE(sheetLoaded());

    auto* slow = UIWaiting::create();
    ASSERT_TRUE(slow);
    layer->addChild(slow, UIWaiting::kZOrder, UIWaiting::kTag);
    qeltest::runSeconds(0.2f);
    EXPECT_FALSE(sheetLoaded());
    qeltest::runSeconds(0.1f);
    ASSERT_TRUE(slow->isShowing());
    EXPECT_TRUE(sheetLoaded());
    // The cast gives null for a missing node as well as for one of another type, so the next
    // assertion covers both.
    auto* spinner = dynamic_cast<Sprite*>(part(slow, "Sprite_cs"));
    ASSERT_TRUE(spinner);
    // Comparing texture pointers shows that the spinner draws from the shared sheet and not from a
    // picture of its own.
    EXPECT_EQ(spinner->getTexture(), textures->getTextureForKey("PublicRes.png"));
}

TEST_F(OverlayTest, WaitingHoldsKeysFromTheScreenBelowUntilItGoes)
{
    std::vector<EventKeyboard::KeyCode> released;
    // Presses and releases are recorded apart, because pressKey sends both and the overlay has to
    // hold back each of them.
    int pressed = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&pressed](EventKeyboard::KeyCode, Event*) { ++pressed; };
    keys->onKeyReleased = [&released](EventKeyboard::KeyCode code, Event*) { released.push_back(code); };
    // Tied to the layer, the listener ranks below the overlay, which is a child drawn above it.
    // The overlay therefore gets each key first and can stop it.
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);

    auto* waiting = UIWaiting::create();
    ASSERT_TRUE(waiting);
    layer->addChild(waiting, UIWaiting::kZOrder, UIWaiting::kTag);
    qeltest::runFrames(1);
    // Held both before the visuals show and after.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ENTER);
    qeltest::runSeconds(0.4f);
    ASSERT_TRUE(waiting->isShowing());
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(released.empty());

    layer->removeChildByTag(UIWaiting::kTag);
    qeltest::runFrames(1);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(pressed, 1);
    // Comparing the whole list proves that the ENTER and the first ESCAPE, held earlier, are not
    // replayed once the overlay is gone.
    EXPECT_EQ(released, std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_ESCAPE});
}

TEST_F(OverlayTest, WaitingDotsCycleOnceASecond)
{
    auto* waiting = UIWaiting::create();
    layer->addChild(waiting, UIWaiting::kZOrder, UIWaiting::kTag);
    // The expected states fit steps at 0.25, 0.5, 0.75 and 1 s. Sums of 0.13 s pass these without
    // landing on one (0.26, 0.52, 0.78, 1.04), so float rounding cannot change the outcome.
    const float dt = 0.13f;
    int frames = 0;
    // Stepping one frame at a time stops on the very frame that shows the visuals, so the dots are
    // followed from zero elapsed time. The limit of 10 keeps an overlay that fails to show from
    // hanging the test.
    while (!waiting->isShowing() && frames < 10) {
        qeltest::runFrames(1, dt);
        ++frames;
    }
    ASSERT_TRUE(waiting->isShowing());
    EXPECT_EQ(dotsShown(waiting), "000");
    // Elapsed after each frame: 0.13, 0.26, 0.39, 0.52, 0.65, 0.78, 0.91, 1.04 (then from 0 again), 0.13, 0.26.
    const char* const expected[] = {"000", "100", "100", "110", "110", "111", "111", "000", "000", "100"};
    for (const char* dots : expected) {
        qeltest::runFrames(1, dt);
        EXPECT_EQ(dotsShown(waiting), dots);
    }
}

TEST_F(OverlayTest, TheShadeBlocksOnlyWhileItsOwnerRegistersIt)
{
    int presses = 0;
    auto* below = ui::Button::create("Public/btn_ok.png", "", "", ui::Widget::TextureResType::PLIST);
    below->setPosition(Vec2(300, 200));
    below->addClickEventListener([&presses](Ref*) { ++presses; });
    layer->addChild(below);
    auto* shade = UIShadeLayer::create();
    ASSERT_TRUE(shade);
    layer->addChild(shade);
    qeltest::runFrames(1);

    qeltest::click(Vec2(300, 200));
    // Being in the scene is not enough to block: the shade's listener is not registered yet.
    EXPECT_EQ(presses, 1);

    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // The test plays the owner here. Shade and button have the same z-order, but the shade was
    // added later, so it lies on top and its listener is asked first.
    dispatcher->addEventListenerWithSceneGraphPriority(shade->getTouchListener(), shade);
    qeltest::click(Vec2(300, 200));
    EXPECT_EQ(presses, 1);

    // The shade stays in the scene and must still hand out a listener fit for registering again,
    // as happens below.
    dispatcher->removeEventListener(shade->getTouchListener());
    qeltest::click(Vec2(300, 200));
    EXPECT_EQ(presses, 2);

    // Registered again, then the shade goes while registered.
    dispatcher->addEventListenerWithSceneGraphPriority(shade->getTouchListener(), shade);
    // A listener with scene graph priority belongs to its node, so it must go with the shade: the
    // last click gets through without a call to removeEventListener.
    shade->removeFromParent();
    qeltest::runFrames(1);
    qeltest::click(Vec2(300, 200));
    EXPECT_EQ(presses, 3);
}

} // namespace
