// The ring's numbers (targets, step counts, step delays, alarms), the history
// board (odds, paging, the newest icon, its length) and the result panel on
// its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "cocostudio/LayoutLookup.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalRing.h"
#include "games/animal/AnimalTypes.h"
#include "support/EngineTest.h"
#include "support/Input.h"

USING_NS_CC;
using namespace Animal;

namespace {

TEST(AnimalRingTest, StepCountsAndStops)
{
    // From position 5 to the swallow's 18: two or three more turns.
    EXPECT_EQ(ringStepCount(5, 18, 0), 97);
    // 18 - 5 = 13 steps to the target and 3 * 28 = 84 for full turns make 97. The last argument
    // adds one more turn of 28, giving 125.
    EXPECT_EQ(ringStepCount(5, 18, 1), 125);
    // A type without positions ends the run on 27.
    for (int turns : {0, 1}) {
        // -1 is what randomRingPosition returns for a type without positions, so the two functions
        // can be chained.
        const int steps = ringStepCount(12, -1, turns);
        EXPECT_EQ((12 + steps) % ANIMAL_RING_SIZE, 27);
    }
    for (int type : {0, 10, 11, 12, 13, 14, -3}) {
        EXPECT_EQ(randomRingPosition(type), -1) << type;
    }
    // Every position of a type is reached, and only those.
    std::set<int> shark;
    // A fixed seed makes the draws repeatable, and 200 of them leave practically no chance of
    // missing one of four positions.
    srand(7);
    for (int i = 0; i < 200; ++i) {
        shark.insert(randomRingPosition(ANIMAL_SHARK));
    }
    EXPECT_EQ(shark, (std::set<int>{6, 13, 20, 27}));
    // Checks the other direction: the type found at each position must list that same position
    // among its own.
    for (int p = 0; p < ANIMAL_RING_SIZE; ++p) {
        bool found = false;
        for (int i = 0; i < animalRingPositionCount(AnimalRingTypes[p]); ++i) {
            found = found || animalRingPosition(AnimalRingTypes[p], i) == p;
        }
        EXPECT_TRUE(found) << p;
    }
}

// The 57 steps are four slowing down from the start's view, 49 quick ones and four mirrored at the
// end. The eight outer steps wait 250 ticks and one extra each, 258; the quick ones take 4 + 1
// each, 245; the closing tick brings the run to 504.
TEST(AnimalRingTest, StepDelaysAndAlarmsOfTheShortestRun)
{
    const std::vector<int> d = buildStepDelays(57);
    ASSERT_EQ(d.size(), 57u);
    EXPECT_EQ(std::vector<int>(d.begin(), d.begin() + 4), (std::vector<int>{50, 35, 25, 15}));
    EXPECT_EQ(std::vector<int>(d.end() - 4, d.end()), (std::vector<int>{15, 25, 35, 50}));
    for (size_t i = 4; i < 53; ++i) {
        EXPECT_EQ(d[i], 4) << i;
    }
    std::vector<int> alarms;
    for (int i = 0; i < 57; ++i) {
        if (isAlarmStep(i, 57)) {
            alarms.push_back(i);
        }
    }
    // The alarm sounds on each of the first four steps, then on the even steps from 4 to 48, then
    // on each of the last eight.
    std::vector<int> expected = {0, 1, 2, 3};
    for (int i = 4; i < 49; i += 2) {
        expected.push_back(i);
    }
    for (int i = 49; i < 57; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(alarms, expected);
    // Each step waits its delay and one more tick; the run ends a tick after its last step.
    EXPECT_EQ(runTicks(d), 1 + (50 + 35 + 25 + 15) * 2 + 8 + 49 * 5);
    // A run without steps yields no delays, although the usual pattern has eight fixed outer ones.
    EXPECT_TRUE(buildStepDelays(0).empty());
}

class AnimalBoardTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Search paths belong to the global FileUtils, so they are saved here and put back in
        // TearDown; otherwise later tests would look up files in the game's folders.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    AnimalHistory* board()
    {
        // The scene holds the reference to the board, so the returned pointer is good while the
        // scene keeps it as a child.
        AnimalHistory* h = AnimalHistory::create();
        scene->addChild(h);
        return h;
    }
    // Compares the frame a node draws with the cached frame of that name. An ImageView draws
    // through an inner sprite, which is unwrapped first. A missing frame fails the check, so a
    // name absent from the cache cannot match a sprite without a frame.
    static bool frameIs(Node* node, const std::string& name)
    {
        auto* image = dynamic_cast<ui::ImageView*>(node);
        auto* sprite = dynamic_cast<Sprite*>(image ? image->getVirtualRenderer() : node);
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    std::vector<std::string> savedPaths;
    Scene* scene = nullptr;
};

TEST_F(AnimalBoardTest, InventedResultsFollowTheOdds)
{
    // Pairs of draw and expected type, mostly at the edges of the bands: 24 is still type 1 and 25
    // is already type 2. 125 is past the last band and falls back to type 1.
    const int bounds[][2] = {{0, 1}, {24, 1}, {25, 2}, {34, 2}, {35, 3}, {50, 4}, {60, 5}, {79, 5}, {80, 6}, {95, 7},
        {110, 8}, {119, 8}, {120, 9}, {124, 9}, {125, 1}};
    for (const auto& b : bounds) {
        EXPECT_EQ(AnimalHistory::typeForDraw(b[0]), b[1]) << b[0];
    }
}

TEST_F(AnimalBoardTest, PagesOfFourteenCountedBackFromTheNewest)
{
    AnimalHistory* h = board();
    h->fillRandom(28);
    // With 28 entries and 14 to a page, the newest page covers indexes 14 to 27 and is the one
    // shown after filling.
    EXPECT_EQ(h->getStartIndex(), 14);
    EXPECT_EQ(h->getEndIndex(), 27);
    // Each row gets a cell for every entry on the page, whatever its type, so that the rows stay
    // aligned column by column.
    for (int row = 0; row < AnimalHistory::ROW_COUNT; ++row) {
        EXPECT_EQ(h->getColumn(row).size(), 14u);
        EXPECT_EQ(h->getListView(row)->getItems().size(), 14u);
    }
    h->showPreviousPage();
    EXPECT_EQ(h->getStartIndex(), 0);
    EXPECT_EQ(h->getEndIndex(), 13);
    h->showNextPage();
    EXPECT_EQ(h->getStartIndex(), 14);
    EXPECT_EQ(h->getEndIndex(), 27);

    // A short board has one page.
    h->fillRandom(5);
    h->showPreviousPage();
    EXPECT_EQ(h->getStartIndex(), 0);
    // The page ends at the last entry, index 4, and not at 13 as a full page would.
    EXPECT_EQ(h->getEndIndex(), 4);
    h->showNextPage();
    EXPECT_EQ(h->getEndIndex(), 4);
    h->refresh();
    EXPECT_EQ(h->getColumn(AnimalHistory::ROW_BIRDS).size(), 5u);
}

TEST_F(AnimalBoardTest, TheNewestResultIsHighlightedInItsRowAndBlankElsewhere)
{
    AnimalHistory* h = board();
    h->fillRandom(28);
    h->addResult(ANIMAL_SHARK);
    // The board was full, so adding one result pushes the oldest out and the length stays 28.
    EXPECT_EQ(h->getHistoryList().size(), 28u);
    EXPECT_EQ(h->newestType(), ANIMAL_SHARK);
    ui::ListView* shark = h->getListView(AnimalHistory::ROW_SHARK);
    ui::ListView* birds = h->getListView(AnimalHistory::ROW_BIRDS);
    ASSERT_EQ(shark->getItems().size(), 14u);
    Node* last = LayoutLookup::seekByName(shark->getItems().back(), "Image_icon");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isVisible());
    // The picture ending in _02 is the highlighted one; _01 is the plain one.
    EXPECT_TRUE(frameIs(last, "Animal/feiqin_xs_xiaoyinsha_02.png"));
    // The other rows still have an item in the newest column, with its icon hidden.
    EXPECT_FALSE(LayoutLookup::seekByName(birds->getItems().back(), "Image_icon")->isVisible());
    // The older icons are plain.
    for (ssize_t i = 0; i + 1 < static_cast<ssize_t>(shark->getItems().size()); ++i) {
        Node* icon = LayoutLookup::seekByName(shark->getItems().at(i), "Image_icon");
        // A hidden icon marks a column whose result belongs to another row, so its picture does
        // not matter.
        if (icon->isVisible()) {
            EXPECT_TRUE(frameIs(icon, "Animal/feiqin_xs_xiaoyinsha_01.png")) << i;
        }
    }
    // The previous page does not hold the newest entry: nothing highlighted.
    h->showPreviousPage();
    // Rebuilds the page once more: the highlight must depend on the newest entry and not on being
    // last in the visible page.
    h->refresh();
    for (Node* item : shark->getItems()) {
        EXPECT_FALSE(frameIs(LayoutLookup::seekByName(item, "Image_icon"), "Animal/feiqin_xs_xiaoyinsha_02.png"));
    }
}

TEST_F(AnimalBoardTest, TheBoardKeepsItsLengthWhateverTheServerSends)
{
    AnimalHistory* h = board();
    // The board seeds from the clock's second, so the two fills match only
    // when no second ticked over from before the first to after the second.
    const time_t before = time(nullptr);
    h->fillRandom(28);
    const std::vector<int> once = h->getHistoryList();
    // A second room-settings message starts the board again, not on top.
    h->fillRandom(28);
    EXPECT_EQ(h->getHistoryList().size(), 28u);
    if (time(nullptr) == before) {
        EXPECT_EQ(h->getHistoryList(), once);
    }
    // As many additions as the board is long, so none of the invented results remain.
    for (int i = 0; i < 28; ++i) {
        h->addResult(ANIMAL_PIGEON);
    }
    EXPECT_EQ(h->getHistoryList(), std::vector<int>(28, ANIMAL_PIGEON));

    h->fillRandom(0);
    // With no entries there is no newest one, and newestType() answers ANIMAL_NONE instead of
    // reading past the list.
    EXPECT_TRUE(h->getHistoryList().empty());
    EXPECT_EQ(h->newestType(), ANIMAL_NONE);
    h->addResult(ANIMAL_LION); // a board of length 0 keeps nothing
    EXPECT_EQ(h->newestType(), ANIMAL_NONE);

    // Lengths outside the range are clamped: a negative one becomes 0 and a huge one becomes
    // MAX_CAPACITY, so a bad value cannot make the board fill billions of entries.
    h->fillRandom(-4);
    EXPECT_EQ(h->getCapacity(), 0);
    h->fillRandom(2000000000);
    EXPECT_EQ(h->getCapacity(), AnimalHistory::MAX_CAPACITY);
    EXPECT_EQ(h->getHistoryList().size(), static_cast<size_t>(AnimalHistory::MAX_CAPACITY));
}

TEST_F(AnimalBoardTest, ResultPanelPicturesAmountsAndItsExitButton)
{
    int exits = 0;
    AnimalResultLayer* panel = AnimalResultLayer::create([&exits] { ++exits; });
    ASSERT_TRUE(panel);
    scene->addChild(panel);
    // A new panel stays hidden until a result is given to it.
    EXPECT_FALSE(panel->getPictureNode()->isVisible());
    EXPECT_FALSE(panel->getShade()->isVisible());

    struct Case {
        int type;
        float win;
        const char* amount;
        const char* trophy;
        const char* picture; // "" hidden
        const char* multiplier;
        const char* group;
    };
    // A win of 0 still gets the winner's trophy; just the negative amount gets the other one.
    // Types 3 and 6 show their group, 9 has none, 12 has a picture but neither multiplier nor
    // group, and 42 is in no table, so all three are hidden while the amount and trophy still
    // appear.
    const Case cases[] = {
        {3, 0.0f, "0", "Animal/benchi_xs_yinglebei.png", "Animal/feiqin_xs_kaikongque_01.png", "Animal/score_8.png",
            "Animal/feiqin_xs_feiqin.png"},
        {6, 1250.5f, "1250.5", "Animal/benchi_xs_yinglebei.png", "Animal/feiqin_xs_kaihouzi_01.png",
            "Animal/score_8.png", "Animal/feiqin_xs_zoushou.png"},
        {9, -300.0f, "-300", "Animal/benchi_xs_shulebei.png", "Animal/feiqin_xs_kaiyinsha_01.png",
            "Animal/score_24.png", ""},
        {12, 5.0f, "5", "Animal/benchi_xs_yinglebei.png", "Animal/feiqin_xs_kaikulou_01.png", "", ""},
        {42, 5.0f, "5", "Animal/benchi_xs_yinglebei.png", "", "", ""},
    };
    for (const Case& c : cases) {
        panel->showResult(c.type, c.win);
        qeltest::runFrames(1);
        EXPECT_TRUE(panel->getShade()->isVisible()) << c.type;
        EXPECT_EQ(panel->getMoneyLabel()->getString(), c.amount) << c.type;
        EXPECT_TRUE(frameIs(panel->getTrophy(), c.trophy)) << c.type;
        // The first character tells an empty name from a real one, so "" expects a hidden sprite.
        EXPECT_EQ(panel->getResultSprite()->isVisible(), *c.picture != 0) << c.type;
        if (*c.picture) {
            EXPECT_TRUE(frameIs(panel->getResultSprite(), c.picture)) << c.type;
        }
        EXPECT_EQ(panel->getMultiplierSprite()->isVisible(), *c.multiplier != 0) << c.type;
        if (*c.multiplier) {
            EXPECT_TRUE(frameIs(panel->getMultiplierSprite(), c.multiplier)) << c.type;
        }
        EXPECT_EQ(panel->getGroupSprite()->isVisible(), *c.group != 0) << c.type;
        if (*c.group) {
            EXPECT_TRUE(frameIs(panel->getGroupSprite(), c.group)) << c.type;
        }
        // Hiding before the next case makes each showResult start from a closed panel. The shade
        // must be gone at once, without a frame in between.
        panel->hideResult();
        EXPECT_FALSE(panel->getShade()->isVisible());
    }
    // Showing and hiding from code never calls the exit callback; that is left to the button.
    EXPECT_EQ(exits, 0);

    // The exit button acts while a result shows, once.
    panel->showResult(1, 10.0f);
    qeltest::runSeconds(0.5f);
    ui::Button* exit = panel->getExitButton();
    ASSERT_TRUE(exit && exit->isVisible());
    const Size s = exit->getContentSize();
    // Converts the button's centre to world coordinates, so the click lands on it wherever the
    // layout places the panel.
    const Vec2 at = exit->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    qeltest::click(at);
    qeltest::runFrames(1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(panel->isShowing());
    // The first click closed the panel, so a second one on the same spot must not call the
    // callback again.
    qeltest::click(at);
    qeltest::runFrames(1);
    EXPECT_EQ(exits, 1);
}

} // namespace
