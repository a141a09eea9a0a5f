// The birds-and-beasts betting areas: presses reach the bet handler with the
// area, the mouse highlight follows the opaque pixels of each area's picture
// (not its rectangle), and the labels, frames and buttons the table drives.
#include <gtest/gtest.h>

#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "games/animal/AnimalTouchLayer.h"
#include "support/EngineTest.h"
#include "support/Input.h"

// Builds the touch layer in a running scene and drives it with simulated mouse input, reading the
// results back from its nodes. The layer reports a press through the callback given at creation,
// which appends the area number to a list that the tests compare. Hover is read from the
// visibility of the highlight sprites, whose positions also serve as the click targets. Frames
// must run between an input or timed action and the check that depends on it, wherever the effect
// comes with the frame loop.
USING_NS_CC;
using Animal::AnimalTouchLayer;

namespace {

class AnimalTouchLayerTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The search paths are process-wide, so they are kept here before being replaced and put
        // back in TearDown; otherwise later tests would look up files in this game's folders.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        layer = AnimalTouchLayer::create([this](int area) { pressed.push_back(area); });
        // A fatal failure returns from SetUp, so a null layer never reaches addChild.
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // The design point of an area's highlight centre, moved by (dx, dy).
    Vec2 areaPoint(int area, float dx = 0, float dy = 0)
    {
        Sprite* h = layer->getHighlight(area);
        // A node's position is in its parent's space, so the parent does the conversion, not the
        // highlight itself.
        return h->getParent()->convertToWorldSpace(h->getPosition() + Vec2(dx, dy));
    }

    std::vector<int> shownHighlights()
    {
        std::vector<int> shown;
        for (int area = 1; area <= Animal::ANIMAL_AREA_COUNT; ++area) {
            if (layer->getHighlight(area)->isVisible()) {
                shown.push_back(area);
            }
        }
        return shown;
    }

    std::vector<std::string> savedPaths;
    // The scene holds the reference through addChild; this pointer owns nothing.
    AnimalTouchLayer* layer = nullptr;
    std::vector<int> pressed;
};

} // namespace

TEST_F(AnimalTouchLayerTest, EveryAreaIsBuiltAndPressesReachTheHandler)
{
    for (int area = 1; area <= Animal::ANIMAL_AREA_COUNT; ++area) {
        ASSERT_NE(layer->getAreaButton(area), nullptr) << area;
        ASSERT_NE(layer->getAreaLabel(area), nullptr) << area;
        ASSERT_NE(layer->getAreaFrame(area), nullptr) << area;
        ASSERT_NE(layer->getHighlight(area), nullptr) << area;
        EXPECT_FALSE(layer->getHighlight(area)->isPlaceholder()) << area;
        EXPECT_EQ(layer->getAreaButton(area)->getTag(), area);
        EXPECT_EQ(layer->getAreaLabel(area)->getString(), "0");
        EXPECT_FALSE(layer->getAreaFrame(area)->isVisible());
    }
    // 0 and 12 lie just outside the areas, and the getters answer null for them.
    EXPECT_EQ(layer->getAreaButton(0), nullptr);
    EXPECT_EQ(layer->getHighlight(12), nullptr);

    qeltest::click(areaPoint(3));
    qeltest::click(areaPoint(11));
    qeltest::runFrames(1);
    EXPECT_EQ(pressed, (std::vector<int>{3, 11}));
}

TEST_F(AnimalTouchLayerTest, HighlightFollowsOpaquePixelsOnly)
{
    qeltest::mouseMove(areaPoint(9));
    EXPECT_EQ(shownHighlights(), std::vector<int>{9});
    qeltest::mouseMove(areaPoint(2));
    // Comparing the whole list also proves that area 9's highlight went out.
    EXPECT_EQ(shownHighlights(), std::vector<int>{2});

    // The corner of the area's rectangle lies outside its oval: no highlight.
    Sprite* h = layer->getHighlight(2);
    const Size size = h->getContentSize();
    qeltest::mouseMove(areaPoint(2, -size.width / 2 + 2, size.height / 2 - 2));
    // Proves the point is inside the rectangle, so the empty list below comes from the pixel test
    // and not from a miss.
    EXPECT_TRUE(h->getBoundingBox().containsPoint(
        h->getParent()->convertToNodeSpace(areaPoint(2, -size.width / 2 + 2, size.height / 2 - 2))));
    EXPECT_TRUE(shownHighlights().empty());

    // Off the table every highlight goes.
    qeltest::mouseMove(areaPoint(5));
    EXPECT_EQ(shownHighlights(), std::vector<int>{5});
    qeltest::mouseMove(Vec2(5, 5));
    EXPECT_TRUE(shownHighlights().empty());
}

TEST_F(AnimalTouchLayerTest, LabelsFramesAndButtons)
{
    layer->setAreaLabel(4, 250.5f);
    EXPECT_EQ(layer->getAreaLabel(4)->getString(), "250.5");
    layer->setAreaLabel(99, 1.0f); // no such area: nothing

    layer->blinkAreaFrame(7);
    Sprite* frame = layer->getAreaFrame(7);
    EXPECT_TRUE(frame->isVisible());
    // Each blink takes 3.2 / 4 = 0.8 s: 0.2 s falls in its shown part, 0.6 s in its hidden part,
    // and 3.6 s is past the end.
    qeltest::runSeconds(0.2f);
    EXPECT_TRUE(frame->isVisible());
    qeltest::runSeconds(0.4f);
    EXPECT_FALSE(frame->isVisible());
    qeltest::runSeconds(3.0f);
    EXPECT_FALSE(frame->isVisible()); // four blinks in 3.2 s, ending hidden
    // A hidden frame could also be between two blinks; no running action shows that the blinking
    // is over.
    EXPECT_EQ(frame->getNumberOfRunningActions(), 0u);

    layer->getAreaButton(10)->setEnabled(false);
    layer->getAreaButton(11)->setEnabled(false);
    // Reset straight after the start, so the frame is hidden by the reset and not by the blink
    // running out.
    layer->blinkAreaFrame(9);
    layer->resetAreas();
    EXPECT_TRUE(layer->getAreaButton(10)->isEnabled());
    EXPECT_TRUE(layer->getAreaButton(11)->isEnabled());
    EXPECT_EQ(layer->getAreaLabel(4)->getString(), "0");
    EXPECT_FALSE(layer->getAreaFrame(9)->isVisible());
}
