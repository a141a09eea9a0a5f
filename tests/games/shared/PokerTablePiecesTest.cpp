// The pieces both poker tables share: the sliding panels and their two
// events, the result box and the chip throw.
#include <gtest/gtest.h>

#include "cocos2d.h"
#include "common/CommonTest.h"
#include "games/shared/PokerChips.h"
#include "games/shared/PokerResultLayer.h"
#include "games/shared/PokerSlidePanel.h"
#include "protocol/PokerProtocol.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace {

// Gives each test a running scene. The slides and the chip flight are actions, which advance only
// on nodes of a running scene, and runWithScene takes effect with the next frame, hence the one
// frame here.
class PokerPiecesTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }

    Scene* scene = nullptr;
};

// Adds nothing but create(), so that the tests run the shared panel code without a game's own
// layout or buttons.
class TestActionPanel : public PokerActionPanel {
public:
    CREATE_FUNC(TestActionPanel);
};

class TestRaisePanel : public PokerRaisePanel {
public:
    CREATE_FUNC(TestRaisePanel);
};

TEST_F(PokerPiecesTest, RaisePanelTogglesClosesWithTheActionRowAndDropsSlidesWhileMoving)
{
    TestActionPanel* row = TestActionPanel::create();
    TestRaisePanel* raise = TestRaisePanel::create();
    // The arguments are the resting place outside, the place when shown and the seconds for the
    // way between them. The row comes up from y -140 to 40, the raise panel in from x 1330 to 930.
    row->setSlide(Vec2(460, -140), Vec2(460, 40), 0.3f);
    raise->setSlide(Vec2(1330, 180), Vec2(930, 180), 0.2f);
    scene->addChild(row);
    scene->addChild(raise);
    qeltest::runFrames(1);

    row->slide(true);
    // A slide starts at the outside place and moves with the frames, so nothing has changed right
    // after the call. The 0.4 s below cover the 0.3 s slide with some margin.
    EXPECT_EQ(row->getPosition(), Vec2(460, -140));
    qeltest::runSeconds(0.4f);
    EXPECT_EQ(row->getPosition(), Vec2(460, 40));
    EXPECT_TRUE(row->isVisible());

    // Raise twice: the second click comes while the panel still moves.
    row->dispatchRaiseClicked();
    // This click is dropped because the panel is still on its way in. Had it counted as a toggle,
    // isShown() would be false here and the panel would not rest at x 930 below.
    row->dispatchRaiseClicked();
    EXPECT_TRUE(raise->isShown());
    qeltest::runSeconds(0.3f);
    EXPECT_TRUE(raise->isVisible());
    EXPECT_EQ(raise->getPosition(), Vec2(930, 180));
    // A toggle once it rests closes it.
    row->dispatchRaiseClicked();
    qeltest::runSeconds(0.3f);
    EXPECT_FALSE(raise->isVisible());

    // Open again, then the action row slides out: both go.
    row->dispatchRaiseClicked();
    qeltest::runSeconds(0.3f);
    EXPECT_TRUE(raise->isVisible());
    // No raise click follows. The raise panel has to close by itself when the row slides out, and
    // it ends at its own outside place, x 1330.
    row->slide(false);
    qeltest::runSeconds(0.4f);
    EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(raise->isVisible());
    EXPECT_EQ(raise->getPosition(), Vec2(1330, 180));

    // Off the stage the raise panel hears nothing.
    raise->retain();
    raise->removeFromParent();
    row->dispatchRaiseClicked();
    EXPECT_FALSE(raise->isMoving());
    raise->release();
}

TEST_F(PokerPiecesTest, ATurnWhileTheActionRowStillSlidesOutBringsItBackIn)
{
    TestActionPanel* row = TestActionPanel::create();
    row->setSlide(Vec2(460, -140), Vec2(460, 40), 0.3f);
    scene->addChild(row);
    row->slide(true);
    qeltest::runSeconds(0.4f);

    // The own action sends it out; the next own turn comes 0.1 s later.
    row->slide(false);
    qeltest::runSeconds(0.1f);
    row->slide(true);
    // Long enough for either way of turning back: finishing the remaining 0.2 s out and then
    // taking 0.3 s in needs 0.5 s in all.
    qeltest::runSeconds(0.9f);
    EXPECT_TRUE(row->isVisible());
    EXPECT_TRUE(row->isShown());
    EXPECT_FALSE(row->isMoving());
    EXPECT_EQ(row->getPosition(), Vec2(460, 40));

    // In then out again at once: the last wish holds; a wish for where the
    // row is going anyway adds no slide.
    row->slide(false);
    row->slide(true);
    row->slide(false);
    // 0.4 s has room for one slide of 0.3 s and no more. If the three wishes were run one after
    // the other, they would take 0.9 s and the row would still be moving here.
    qeltest::runSeconds(0.4f);
    EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(row->isMoving());
    EXPECT_EQ(row->getPosition(), Vec2(460, -140));
}

TEST_F(PokerPiecesTest, ChipFlightEndsAtTheTargetAndRemovesItself)
{
    Node* parent = Node::create();
    Node* seat = Node::create();
    // The seat stands away from the origin so that a mix-up between its own coordinates and its
    // parent's would show in the end position.
    seat->setPosition(Vec2(100, 100));
    parent->addChild(seat);
    scene->addChild(parent);
    Node* chip = flyPokerChip(seat, Vec2(10, 10), Vec2(300, 200));
    ASSERT_TRUE(chip);
    EXPECT_FLOAT_EQ(chip->getScale(), 0.4f);
    // The chip takes itself off its parent when the flight ends, which would free it. This
    // reference allows the checks afterwards.
    chip->retain();
    qeltest::runSeconds(0.3f);
    // The position is in the seat's space: the target (300, 200) less the seat's (100, 100) gives
    // (200, 100).
    EXPECT_EQ(chip->getPosition(), Vec2(200, 100));
    EXPECT_EQ(chip->getParent(), nullptr);
    chip->release();
    EXPECT_EQ(flyPokerChip(nullptr, Vec2(), Vec2()), nullptr);
}

// Builds the result layer from a small layout written on the spot. Each of the four lists starts
// with one item, which serves as the template for its rows, and the continue button carries tag
// 1600.
class PokerResultLayerTest : public PokerPiecesTest {
protected:
    void SetUp() override
    {
        PokerPiecesTest::SetUp();
        commontest::writeText(dir / "PokerResultTest.csb", R"({
  "root": { "type": "Node", "name": "Root", "size": [1136, 640], "children": [
    { "type": "Node", "name": "ResultKuang", "size": [400, 300], "anchor": [0.5, 0.5], "position": [568, 320],
      "children": [
        { "type": "ListView", "name": "ListView_nickname", "size": [100, 200],
          "children": [ { "type": "Text", "name": "NickName1", "text": "id" } ] },
        { "type": "ListView", "name": "ListView_sheng", "size": [60, 200],
          "children": [ { "type": "ImageView", "name": "sheng1", "image": {"frame": "DZPoke/dz_sh_winflag.png"} } ] },
        { "type": "ListView", "name": "ListView_rank", "size": [60, 200],
          "children": [ { "type": "Text", "name": "rank1", "text": "1" } ] },
        { "type": "ListView", "name": "ListView_win", "size": [100, 200],
          "children": [ { "type": "Text", "name": "win1", "text": "0" } ] }
      ] },
    { "type": "Button", "name": "Button_continue", "tag": 1600, "position": [568, 120], "size": [120, 50],
      "title": "go" }
  ] } })");
        // The folder goes to the front of the search paths and must be there before create() looks
        // the layout up by its bare name.
        FileUtils::getInstance()->addSearchPath(dir.path(), true);
        layer = PokerResultLayer::create("PokerResultTest.csb", 70);
        ASSERT_TRUE(layer);
        scene->addChild(layer);
        layer->setContinueAction([this] { ++continues; });
        qeltest::runFrames(1);
    }

    static std::vector<std::string> texts(ui::ListView* list)
    {
        std::vector<std::string> out;
        // Items that are not texts are skipped, so a wrong item type shows up as a shorter list in
        // the comparison.
        for (ui::Widget* item : list->getItems()) {
            if (auto* t = dynamic_cast<ui::Text*>(item)) {
                out.push_back(t->getString());
            }
        }
        return out;
    }

    commontest::TempDir dir;
    PokerResultLayer* layer = nullptr;
    int continues = 0;
};

TEST_F(PokerResultLayerTest, RowsRanksFlagsAndRefillAfterClear)
{
    layer->fillNicknames({"1001", "1002", "1003"});
    // Whole wins are shown without decimals, so 12.0 becomes "12", while -5.5 keeps its fraction.
    layer->fillWins({-5.5f, 12.0f, 0.0f});
    EXPECT_EQ(texts(layer->getNicknameList()), (std::vector<std::string>{"1001", "1002", "1003"}));
    EXPECT_EQ(texts(layer->getWinList()), (std::vector<std::string>{"-5.5", "12", "0"}));
    // The rank is the win's place among the wins, not the row number.
    EXPECT_EQ(texts(layer->getRankList()), (std::vector<std::string>{"3", "1", "2"}));
    const auto& flags = layer->getFlagList()->getItems();
    ASSERT_EQ(flags.size(), 3u);
    // An item that is no image gives an empty string, so the comparison fails instead of the test
    // crashing on a null pointer.
    auto flagFrame = [](ui::Widget* w) {
        auto* image = dynamic_cast<ui::ImageView*>(w);
        return image ? image->getRenderFile() : std::string();
    };
    // The flag marks a win above zero. The row with exactly 0 gets the empty flag just like the
    // losing one.
    EXPECT_EQ(flagFrame(flags.at(0)), PokerResultLayer::kEmptyFlag);
    EXPECT_NE(flagFrame(flags.at(1)), PokerResultLayer::kEmptyFlag);
    EXPECT_EQ(flagFrame(flags.at(2)), PokerResultLayer::kEmptyFlag);

    // Moves the box off its layout place first, so that the check after clearResults() proves it
    // was put back to (568, 320).
    layer->getBox()->setPosition(Vec2(100, 100));
    layer->clearResults();
    EXPECT_TRUE(layer->getWinList()->getItems().empty());
    EXPECT_EQ(layer->getBox()->getPosition(), Vec2(568, 320));
    EXPECT_FALSE(layer->isDragEnabled());
    // The templates outlive the emptied lists.
    layer->fillWins({1.0f});
    EXPECT_EQ(texts(layer->getWinList()), (std::vector<std::string>{"1"}));
}

TEST_F(PokerResultLayerTest, DragMovesTheBoxButNotFromAZeroCoordinate)
{
    layer->enableDrag();
    {
        // A whole drag leaves nothing in the player's log.
        qeltest::LogCapture log;
        // The drag starts on the box's centre and moves by (32, 20), which takes the box from
        // (568, 320) to (600, 340).
        qeltest::drag(Vec2(568, 320), Vec2(600, 340));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    EXPECT_EQ(layer->getBox()->getPosition(), Vec2(600, 340));

    // A last touch on a zero coordinate: the box stays.
    Touch touch;
    touch.setTouchInfo(0, Vec2(0.0f, 320.0f), Vec2(0.0f, 320.0f));
    // The handlers are called directly, without the event dispatcher. The touch begins at x 0, and
    // the move to x 50 must not shift the box from where the drag above left it.
    layer->onDragBegan(&touch, nullptr);
    touch.setTouchInfo(0, Vec2(50.0f, 330.0f), Vec2(50.0f, 310.0f));
    layer->onDragMoved(&touch, nullptr);
    EXPECT_EQ(layer->getBox()->getPosition(), Vec2(600, 340));
}

TEST_F(PokerResultLayerTest, ContinueActsOnlyWhenTagged1600)
{
    qeltest::click(layer->getContinueButton()->getPosition());
    EXPECT_EQ(continues, 1);
    // The layout gave the button tag 1600. With another tag the click still lands on the same
    // button, but the count stays at 1.
    layer->getContinueButton()->setTag(1104);
    qeltest::click(layer->getContinueButton()->getPosition());
    EXPECT_EQ(continues, 1);
}

} // namespace
