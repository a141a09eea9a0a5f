// The baccarat table's panels on their own: the road board, the history,
// the banker panel, the dealing of the cards, the popups and the result
// layer; and the shared pieces under them (the chip that follows the mouse,
// the table chips).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/bjl/BJLBankInfoNode.h"
#include "games/bjl/BJLHistoryCircleNode.h"
#include "games/bjl/BJLLuziNode.h"
#include "games/bjl/BJLOutCardNode.h"
#include "games/bjl/BJLPlayerListNode.h"
#include "games/bjl/BJLPointNode.h"
#include "games/bjl/BJLProtocol.h"
#include "games/bjl/BJLResultLayer.h"
#include "games/bjl/BJLRoomInfoNode.h"
#include "games/shared/CardFaceImages.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "widgets/BetChips.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIShadeLayer.h"

using namespace cocos2d;

namespace {

// Fixture for the panel tests. Each test gets a fresh running scene, the application's own search
// paths and an empty record of audio events, then puts the node it checks into that scene. Panels
// are driven by direct calls or by simulated touches, with frames run in between so that actions
// and listeners take effect.
class BJLPanelsTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The search paths belong to a shared singleton, so the old list is kept here and put back
        // in TearDown; otherwise the next test would inherit these.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // runWithScene only queues the scene. The Director swaps it in when the next frame is
        // drawn, so one frame runs before anything is added.
        qeltest::runFrames(1);
        // Both switches sit in a singleton and may have been left off elsewhere. They are set
        // before the tests that count played sounds, and the record is cleared so that counts
        // start from zero.
        AudioManager::getInstance()->effectsOn = true;
        AudioManager::getInstance()->active = true;
        experimental::AudioEngine::clearRecordedEvents();
    }
    void TearDown() override
    {
        if (auto* view = Director::getInstance()->getOpenGLView()) {
            // A test that stops halfway can leave the system cursor hidden by a chip cursor, so it
            // is shown again whatever the outcome.
            view->setCursorVisible(true);
        }
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // Puts a new node into the scene and returns the same pointer. The scene then holds the
    // reference that keeps the node alive, so the pointer is good only while the node stays there.
    template <typename T>
    T* add(T* node, const Vec2& position = Vec2::ZERO)
    {
        EXPECT_TRUE(node);
        node->setPosition(position);
        // This has to come before the frame is run: a node fresh from create() is autoreleased,
        // and without a parent it would be gone when the frame ends.
        scene->addChild(node);
        qeltest::runFrames(1);
        return node;
    }

    // Counts how often a sound was started since the events were last cleared. The path must match
    // exactly, and events other than PLAY are passed over.
    static int played(const std::string& path)
    {
        int n = 0;
        for (const auto& e : experimental::AudioEngine::getRecordedEvents()) {
            n += e.type == experimental::AudioEvent::Type::PLAY && e.filePath == path ? 1 : 0;
        }
        return n;
    }

    // Compares frame pointers, not names: the sprite must hold the very frame the cache keeps
    // under that name. A name missing from the cache gives null there and so reads as false.
    static bool frameIs(Sprite* sprite, const std::string& name)
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    std::vector<std::string> savedPaths;
    // Not owned here; the Director keeps the running scene alive.
    Scene* scene = nullptr;
};

// A missing label reads "(none)", so the comparison fails with a readable message instead of
// crashing on a null pointer.
std::string shownText(ui::Text* text) { return text ? text->getString() : std::string("(none)"); }

// --- The road board -------------------------------------------------------------------------

TEST_F(BJLPanelsTest, RoadBoardPlacesBeadsByRunsOfOutcomes)
{
    BJLLuziNode* board = add(BJLLuziNode::create());
    const Vec2 begin = board->getBegin();
    struct Bead {
        // The outcome is 0 for banker, 1 for player and 2 for tie, and it also indexes
        // BJLBeadImages.
        int column, row, outcome;
    };
    struct Case {
        const char* road;
        int count;
        std::vector<Bead> beads; // some of them
        // Where the last bead of the road was placed, not the next free cell.
        int row, column;
    };
    // Each entry is two characters, and its letter gives the outcome. In the first road, six of
    // the seven "e" entries fill rows 0 to 5 of column 0 and the seventh goes to row 0 of column
    // 1. The "a" is a change of outcome, so it opens column 2, which leaves row 0, column 2 as the
    // end.
    const Case cases[] = {
        {"e0e0e0e0e0e0e0a0", 8, {{0, 0, 0}, {0, 5, 0}, {1, 0, 0}, {2, 0, 1}}, 0, 2},
        {"a0e0", 2, {{0, 0, 1}, {1, 0, 0}}, 0, 1},
        // A tie opens a column of its own.
        {"a0i0a0", 3, {{0, 0, 1}, {1, 0, 2}, {2, 0, 1}}, 0, 2},
        // An odd last character is ignored; an entry of another letter is skipped.
        {"a0a0e", 2, {{0, 0, 1}, {0, 1, 1}}, 1, 0},
        {"a0z0a0", 2, {{0, 0, 1}, {0, 1, 1}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // The same board is used for all the roads, so each load must first clear what the
        // previous one left; otherwise the bead counts would add up.
        board->loadRoad(c.road);
        EXPECT_EQ(board->getBeadCount(), c.count);
        for (const Bead& b : c.beads) {
            BJLPointNode* bead = board->getBead(b.column, b.row);
            ASSERT_TRUE(bead) << b.column << "," << b.row;
            EXPECT_EQ(bead->getOutcome(), b.outcome);
            EXPECT_TRUE(frameIs(bead->getMainSprite(), BJLBeadImages[b.outcome]));
            // Cells are 17 apart, and rows grow downwards while y grows upwards, hence the minus.
            // Row 5 lies 85 below the starting point.
            EXPECT_EQ(bead->getPosition(), Vec2(begin.x + 17 * b.column, begin.y - 17 * b.row));
            EXPECT_EQ(bead->getParent(), board);
        }
        EXPECT_EQ(board->getRow(), c.row);
        EXPECT_EQ(board->getColumn(), c.column);
    }
}

// The letter of an entry carries the winner and the pairs, the digit carries the naturals. Here
// "i1" is a tie with a player natural, and "h3" is a banker win with both pairs and both naturals.
TEST_F(BJLPanelsTest, RoadBoardCountsSharesNaturalsAndPairs)
{
    BJLLuziNode* board = add(BJLLuziNode::create());
    board->loadRoad("i1");
    EXPECT_EQ(board->getTies(), 1);
    EXPECT_FLOAT_EQ(board->getPlayerNaturals(), 1.0f);
    EXPECT_FLOAT_EQ(board->getBankerNaturals(), 0.0f);

    board->loadRoad("h3");
    EXPECT_EQ(board->getBankerWins(), 1);
    // The tie of the previous road is gone: loading starts the counters afresh.
    EXPECT_EQ(board->getTies(), 0);
    EXPECT_FLOAT_EQ(board->getBankerPairs(), 1.0f);
    EXPECT_FLOAT_EQ(board->getPlayerPairs(), 1.0f);
    EXPECT_FLOAT_EQ(board->getBankerNaturals(), 1.0f);
    EXPECT_FLOAT_EQ(board->getPlayerNaturals(), 1.0f);
    BJLPointNode* bead = board->getBead(0, 0);
    ASSERT_TRUE(bead);
    EXPECT_TRUE(bead->getPlayerPairMarker()->isVisible());
    EXPECT_TRUE(bead->getBankerPairMarker()->isVisible());
    EXPECT_EQ(shownText(board->getText("Text_zhuangduizi")), "1");
    EXPECT_EQ(shownText(board->getText("Text_xiantw")), "1");

    board->loadRoad("a0a0e0");
    // Shares are cut to whole percents before the decimal is printed: two of three rounds are
    // 66.67 percent and read "66.0%", one of three reads "33.0%". The three shares therefore need
    // not add up to 100.
    EXPECT_EQ(shownText(board->getText("Text_xianpercent")), "66.0%");
    EXPECT_EQ(shownText(board->getText("Text_zhuangpercent")), "33.0%");
    EXPECT_EQ(shownText(board->getText("Text_pingpercent")), "0.0%");
    EXPECT_FALSE(board->getBead(0, 0)->getPlayerPairMarker()->isVisible());

    // An empty road: nothing to share, 0.0% each.
    board->loadRoad("");
    EXPECT_EQ(board->getBeadCount(), 0);
    EXPECT_EQ(board->getTotal(), 0);
    EXPECT_EQ(shownText(board->getText("Text_xianpercent")), "0.0%");
    EXPECT_EQ(shownText(board->getText("Text_zhuangtw")), "0");
}

// The board holds columns 0 to 29. When a bead needs column 30, column 0 is dropped and the others
// move one to the left, which changes the bead count and some of the counters but not all of them.
TEST_F(BJLPanelsTest, RoadBoardScrollsPastThirtyColumns)
{
    BJLLuziNode* board = add(BJLLuziNode::create());
    // 31 columns: a player pair first, then banker and player in turn.
    std::string road = "b1";
    for (int i = 1; i < 31; ++i) {
        // Odd rounds go to the banker and even ones to the player, so every round opens a column.
        // With the first entry that makes 16 player wins and 15 banker wins.
        road += i % 2 ? "e0" : "a0";
    }
    board->loadRoad(road);
    EXPECT_EQ(board->getBeadCount(), 30);
    EXPECT_EQ(board->getColumn(), 29);
    // The first bead was a player win, so a banker bead in column 0 shows that the old column 1
    // has moved into its place.
    EXPECT_EQ(board->getBead(0, 0)->getOutcome(), BJL_WINNER_BANKER);
    EXPECT_EQ(board->getBead(29, 0)->getOutcome(), BJL_WINNER_PLAYER);
    // The moved beads must also be drawn one column further left, not just be filed under a new
    // index.
    EXPECT_EQ(board->getBead(0, 0)->getPositionX(), board->getBegin().x);
    // The scrolled bead's win and pair leave the counters; the total and the
    // naturals stay, so the shares add up to less than 100.
    EXPECT_EQ(board->getTotal(), 31);
    EXPECT_EQ(board->getPlayerWins(), 15);
    EXPECT_EQ(board->getBankerWins(), 15);
    EXPECT_FLOAT_EQ(board->getPlayerPairs(), 0.0f);
    EXPECT_FLOAT_EQ(board->getPlayerNaturals(), 1.0f);
    // 15 wins out of a total still at 31 are 48.39 percent, cut to 48.
    EXPECT_EQ(shownText(board->getText("Text_xianpercent")), "48.0%");
    EXPECT_EQ(shownText(board->getText("Text_zhuangpercent")), "48.0%");

    // A seventh equal outcome in the last column scrolls as well.
    road.clear();
    // 29 alternating entries fill columns 0 to 28 and end on a player win, so the banker run that
    // follows starts in column 29.
    for (int i = 0; i < 29; ++i) {
        road += i % 2 ? "e0" : "a0";
    }
    for (int i = 0; i < 7; ++i) {
        road += "e0";
    }
    board->loadRoad(road);
    EXPECT_EQ(board->getColumn(), 29);
    EXPECT_EQ(board->getRow(), 0);
    // The full column of six has moved from 29 to 28, and the seventh bead stands alone in the new
    // column 29. Of 29 + 7 = 36 beads, the single one in the old column 0 is gone, which leaves
    // 35.
    EXPECT_TRUE(board->getBead(28, 5));
    EXPECT_TRUE(board->getBead(29, 0));
    EXPECT_EQ(board->getBeadCount(), 35);
}

// The touch listener exists only between show(true) and the next hiding. Hiding twice must do no
// harm, and the close button has to end in the same state as show(false).
TEST_F(BJLPanelsTest, RoadBoardTakesTouchesOnlyWhileShownAndDrags)
{
    BJLLuziNode* board = add(BJLLuziNode::create(), Vec2(288, 180));
    board->show(false);
    EXPECT_FALSE(board->isListening());
    board->show(false);
    EXPECT_FALSE(board->isVisible());

    board->show(true);
    EXPECT_TRUE(board->isListening());
    qeltest::drag(Vec2(400, 300), Vec2(430, 300));
    // The board moves by the distance of the drag, 288 + 30 = 318, not to the point of the touch.
    EXPECT_EQ(board->getPosition(), Vec2(318, 180));
    // The drag point is cleared on release, so the next drag cannot start from an old point.
    EXPECT_EQ(board->getDragPoint(), Vec2::ZERO);
    // A touch that begins beside the board moves nothing.
    qeltest::drag(Vec2(100, 100), Vec2(200, 100));
    EXPECT_EQ(board->getPosition(), Vec2(318, 180));

    // The close button hides the board and its listener goes.
    auto* close = LayoutLookup::child<ui::Button>(board->getRoot(), "Button_close");
    ASSERT_TRUE(close);
    const Size& s = close->getContentSize();
    // The centre is converted from the button's own space because the board has just been dragged;
    // a fixed screen point would miss the button.
    qeltest::click(close->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(board->isListening());
}

// --- The history ------------------------------------------------------------------------------

TEST_F(BJLPanelsTest, HistoryPagesTenRoundsAtATime)
{
    BJLHistoryCircleNode* history = add(BJLHistoryCircleNode::create());
    // The two paging buttons are found by tag: 301 goes back to older rounds, 302 forward to newer
    // ones.
    auto* older = LayoutLookup::childByTag<ui::Button>(history->getRoot(), 301);
    auto* newer = LayoutLookup::childByTag<ui::Button>(history->getRoot(), 302);
    ASSERT_TRUE(older && newer);
    auto press = [](ui::Button* button) {
        const Size& s = button->getContentSize();
        qeltest::click(button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    };

    history->setHistory("");
    // getLastShown is the index of the newest round on the page, so -1 stands for an empty
    // history.
    EXPECT_EQ(history->getLastShown(), -1);
    for (int c = 0; c < 10; ++c) {
        EXPECT_FALSE(history->getCircle(c)->isVisible());
    }
    EXPECT_EQ(LayoutLookup::child<ui::Text>(history->getRoot(), "Text_zhuangjushu")->getString(), "0");

    // 25 rounds: 20 banker wins, then five player wins.
    std::string road;
    for (int i = 0; i < 25; ++i) {
        road += i < 20 ? "e0" : "a0";
    }
    history->setHistory(road);
    EXPECT_EQ(history->getLastShown(), 24);
    // The page shows rounds 15 to 24 in circles 0 to 9, so circle c holds round 15 + c. The height
    // of a circle tells the outcome: 85 for banker, 55 for player, 25 for tie.
    EXPECT_FLOAT_EQ(history->getCircle(9)->getPositionY(), 55.0f); // round 24: player
    EXPECT_FLOAT_EQ(history->getCircle(4)->getPositionY(), 85.0f); // round 19: banker
    // Going back takes 10 off: 24 becomes 14. The next step would give 4, but a page must stay
    // full, so it stops at 9, and a further press changes nothing.
    const std::vector<int> pages = {14, 9, 9};
    for (int expected : pages) {
        press(older);
        EXPECT_EQ(history->getLastShown(), expected);
    }
    EXPECT_FLOAT_EQ(history->getCircle(9)->getPositionY(), 85.0f);
    press(newer);
    // Forward adds 10 to 9; the next step would reach 29 and is held at 24, the newest round.
    EXPECT_EQ(history->getLastShown(), 19);
    press(newer);
    EXPECT_EQ(history->getLastShown(), 24);
    press(newer);
    EXPECT_EQ(history->getLastShown(), 24);
    EXPECT_EQ(LayoutLookup::child<ui::Text>(history->getRoot(), "Text_zhuangjushu")->getString(), "20");
    EXPECT_EQ(LayoutLookup::child<ui::Text>(history->getRoot(), "Text_xianjushu")->getString(), "5");

    // An older page is left for the newest when a round ends; the length stays.
    press(older);
    history->appendResult(BJL_WINNER_TIE);
    EXPECT_EQ(history->getLastShown(), 24);
    EXPECT_EQ(history->getOutcomes().size(), 25u);
    EXPECT_FLOAT_EQ(history->getCircle(9)->getPositionY(), 25.0f);
    EXPECT_EQ(LayoutLookup::child<ui::Text>(history->getRoot(), "Text_pingjushu")->getString(), "1");
    // The history keeps its length of 25 by dropping its oldest round, a banker win. The banker
    // count falls from 20 to 19 while the tie is added.
    EXPECT_EQ(LayoutLookup::child<ui::Text>(history->getRoot(), "Text_zhuangjushu")->getString(), "19");

    // Seven rounds: both buttons keep the page; a new full state replaces the history.
    history->setHistory("a0a0e0i0e0a0a0");
    EXPECT_EQ(history->getOutcomes().size(), 7u);
    press(older);
    // With fewer than ten rounds there is no full page to go back to, so the newest index, 6,
    // stays in both directions.
    EXPECT_EQ(history->getLastShown(), 6);
    press(newer);
    EXPECT_EQ(history->getLastShown(), 6);
    EXPECT_TRUE(history->getCircle(6)->isVisible());
    // A round on an empty history is its first round; an unknown winner is left out.
    history->setHistory("");
    history->appendResult(BJL_WINNER_UNKNOWN);
    EXPECT_TRUE(history->getOutcomes().empty());
    history->appendResult(BJL_WINNER_PLAYER);
    EXPECT_EQ(history->getOutcomes(), std::vector<int>{BJL_WINNER_PLAYER});
}

// --- The banker panel --------------------------------------------------------------------------

TEST_F(BJLPanelsTest, BankerPanelFormatsItsValues)
{
    BJLBankInfoNode* bank = add(BJLBankInfoNode::create());
    bank->setBankerInfo(7, "robot_3", 1234.5, 12.5f);
    EXPECT_EQ(shownText(bank->panelText("Text_zhuangjia")), "robot_3");
    EXPECT_EQ(shownText(bank->panelText("Text_zongfen")), "1234.50");
    EXPECT_EQ(shownText(bank->panelText("Text_jushu")), "7");
    EXPECT_EQ(shownText(bank->panelText("Text_chengji")), "12.5");
    // The limits are in the order banker, player, tie, and each is shown with two decimals, zero
    // included.
    bank->setRemainingLimits(1.5f, 20000.0f, 0.0f);
    EXPECT_EQ(shownText(bank->panelText("Text_zhuangkexiafen")), "1.50");
    EXPECT_EQ(shownText(bank->panelText("Text_pingkexiafen")), "0.00");
    bank->setBetTime(8.0f);
    EXPECT_EQ(LayoutLookup::child<ui::TextAtlas>(bank->getTextPanel(), "Text_xiazhushijian")->getString(), "8");

    bank->setStateImage(BJL_STATE_BETTING_2);
    EXPECT_TRUE(frameIs(bank->getStateSprite(), "baccarat/baijia_xs_time_01.png"));
    // A state without a picture of its own keeps the one already shown.
    bank->setStateImage(99);
    EXPECT_TRUE(frameIs(bank->getStateSprite(), "baccarat/baijia_xs_time_01.png"));

    // 15 rounds: the last 11 (rounds 4 to 14), oldest first.
    std::vector<int> player, banker;
    for (int i = 0; i < 15; ++i) {
        player.push_back(i % 10);
        banker.push_back((i + 5) % 10);
    }
    // The banker's list comes first here, while BJLOutCardNode::setCards takes the player's cards
    // first. Swapped lists would still compile.
    bank->setPointLists(banker, player);
    // Row 5001 shows round 4, and row 5011 shows round 14, which is 14 % 10 = 4 as well. For the
    // banker, round 4 gives (4 + 5) % 10 = 9.
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getPlayerPointList(), 5001)), "4");
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getPlayerPointList(), 5011)), "4");
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getBankerPointList(), 6001)), "9");
    // Two rounds: the rows after them keep what they showed; a short banker
    // list leaves its rows alone.
    bank->setPointLists({1}, {7, 8});
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getPlayerPointList(), 5002)), "8");
    // Left over from the 15 rounds: the third row held round 6. In the same way the banker's
    // second row below still shows round 5, (5 + 5) % 10 = 0.
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getPlayerPointList(), 5003)), "6");
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getBankerPointList(), 6001)), "1");
    EXPECT_EQ(shownText(LayoutLookup::childByTag<ui::Text>(bank->getBankerPointList(), 6002)), "0");

    // The queue: rows by the format, a missing amount as 0, over-long rows
    // cut at 511 characters, long queues cut to what is drawn.
    bank->setBankerListGold({"u1", "u2"}, {5.0});
    // This is a reference to the list's own items, so it follows the later calls that rebuild the
    // queue and need not be fetched again.
    auto& rows = bank->getBankerQueueList()->getItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(rows.at(0))->getString(), "u1             5.00");
    EXPECT_EQ(dynamic_cast<ui::Text*>(rows.at(1))->getString(), "u2             0.00");
    bank->setBankerListText({std::string(600, 'x')}, {"t"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(rows.at(0))->getString().size(), 511u);
    std::vector<std::string> ids(300, "id");
    bank->setBankerListText(ids, {});
    EXPECT_EQ(rows.size(), BankerBankInfoNode::kMaxQueueRows);
}

// --- The cards -----------------------------------------------------------------------------------

TEST_F(BJLPanelsTest, CardsAreDealtInTurnAndTheThirdCardsOnlyWhenDrawn)
{
    BJLOutCardNode* cards = add(BJLOutCardNode::create(), Vec2(568, 500));
    struct Case {
        std::vector<int> player, banker;
        // Steps 0 and 2 are the player's first two cards, 1 and 3 the banker's. Step 4 is the
        // player's third card and step 5 the banker's, so a hand without a third card leaves its
        // step out of the order.
        std::vector<int> order; // the deal steps in the order they turn up
    };
    const Case cases[] = {
        {{1, 2}, {3, 4}, {0, 1, 2, 3}},
        {{1, 2}, {3, 4, 5}, {0, 1, 2, 3, 5}},
        {{1, 2, 6}, {3, 4}, {0, 1, 2, 3, 4}},
        {{1, 2, 6}, {3, 4, 5}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.size());
        experimental::AudioEngine::clearRecordedEvents();
        cards->reset();
        cards->setCards(c.player, c.banker, 0, 9);
        // setCards only assigns the faces; the cards stay hidden until the deal reaches them.
        EXPECT_FALSE(cards->cardOfStep(0)->isVisible());
        EXPECT_TRUE(frameIs(cards->cardOfStep(2), CardFaceImages[2]));
        // One call starts the whole deal. The end of each flight starts the next card, skipping a
        // third card that was not drawn.
        cards->dealNext();
        for (size_t i = 0; i < c.order.size(); ++i) {
            // Each card turns up when its flight of 0.55 s ends, the next
            // one only then.
            Sprite* card = cards->cardOfStep(c.order[i]);
            qeltest::runSeconds(0.5f);
            EXPECT_FALSE(card->isVisible()) << i;
            if (i + 1 < c.order.size()) {
                EXPECT_FALSE(cards->cardOfStep(c.order[i + 1])->isVisible()) << i;
            }
            int frames = 0;
            // The landing frame is not fixed to the frame, so the loop waits for it, with a limit
            // so that a card that never turns up fails the test instead of hanging it. Each round
            // of the outer loop starts from a real landing, so rounding does not add up over six
            // cards.
            while (!card->isVisible() && frames < 12) {
                qeltest::runFrames(1);
                ++frames;
            }
            EXPECT_TRUE(card->isVisible()) << i;
        }
        EXPECT_EQ(cards->getPlayerPointsText()->getString(), "0");
        EXPECT_EQ(cards->getBankerPointsText()->getString(), "9");
        EXPECT_EQ(played(BJLOutCardNode::kDealSound), static_cast<int>(c.order.size()));
        // The card that flew last gets two frames to be removed before the count has to be zero.
        qeltest::runFrames(2);
        EXPECT_EQ(cards->getFlyingCards(), 0);
        if (c.player.size() == 2) {
            EXPECT_FALSE(cards->cardOfStep(4)->isVisible());
        }
    }

    // Everything at once: no flight, no sound.
    experimental::AudioEngine::clearRecordedEvents();
    cards->reset();
    EXPECT_EQ(cards->getPlayerPointsText()->getString(), "");
    cards->setCards({10, 20, 30}, {40, 50}, 5, 0);
    cards->showAll();
    for (int step : {0, 1, 2, 3, 4}) {
        EXPECT_TRUE(cards->cardOfStep(step)->isVisible()) << step;
    }
    EXPECT_FALSE(cards->cardOfStep(5)->isVisible());
    EXPECT_EQ(cards->getFlyingCards(), 0);
    EXPECT_EQ(played(BJLOutCardNode::kDealSound), 0);
    // Zero is a real score and must be printed; only a reset leaves the text blank.
    EXPECT_EQ(cards->getBankerPointsText()->getString(), "0");

    // A reset during a deal: the card in the air goes, nothing turns up later.
    cards->reset();
    cards->setCards({1, 2}, {3, 4}, 1, 2);
    cards->dealNext();
    // 0.3 s is within the first flight of 0.55 s, so the reset meets a card still in the air.
    qeltest::runSeconds(0.3f);
    cards->reset();
    EXPECT_EQ(cards->getFlyingCards(), 0);
    // Longer than the four flights of this deal, 4 x 0.55 = 2.2 s, so a step that survived the
    // reset would have shown itself by now.
    qeltest::runSeconds(3.0f);
    EXPECT_FALSE(cards->cardOfStep(0)->isVisible());
    EXPECT_EQ(cards->getDealStep(), 0);

    // A hand longer than three is cut to three; a code that is no card shows the back.
    qeltest::LogCapture log;
    cards->setCards({1, 2, 3, 4}, {99, 1}, 0, 0);
    EXPECT_EQ(cards->getPlayerCardCount(), 3);
    EXPECT_TRUE(frameIs(cards->cardOfStep(1), CardFaceImages[0]));
}

// --- The popups and the result ------------------------------------------------------------------

TEST_F(BJLPanelsTest, PopupsTakeTouchesOnlyOnThemselvesWhileShown)
{
    BJLRoomInfoNode* room = add(BJLRoomInfoNode::create(), Vec2(836, 70));
    BJLPlayerListNode* players = add(BJLPlayerListNode::create(), Vec2(100, 100));
    EXPECT_EQ(room->getContentSize(), Size(292, 170));
    room->setLimits(12.5f, 1234567.0f, 0.0f);
    EXPECT_EQ(LayoutLookup::child<ui::Text>(room->getRoot(), "Text_bankerlimit")->getString(), "12.5");
    // A large amount is written out in full, without an exponent, and the whole amounts here carry
    // no decimals.
    EXPECT_EQ(LayoutLookup::child<ui::Text>(room->getRoot(), "Text_arealimit")->getString(), "1234567");
    EXPECT_EQ(LayoutLookup::child<ui::Text>(room->getRoot(), "Text_playerlimit")->getString(), "0");

    // A layer below counts the touches that reach it.
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    // Listeners with a positive fixed priority are served after those tied to the scene graph.
    // This one therefore counts only the touches that no popup has swallowed.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);

    room->show(true);
    players->show(true);
    // This point lies on the room popup, 64 to the right of its position and 80 above it, within
    // its 292 by 170.
    qeltest::click(Vec2(900, 150));
    EXPECT_EQ(below, 0);
    qeltest::click(Vec2(600, 600));
    EXPECT_EQ(below, 1);
    room->show(false);
    qeltest::click(Vec2(900, 150));
    // The same point as before now gets through, because the hidden popup has given up its
    // listener. The other popup keeps its own.
    EXPECT_EQ(below, 2);
    EXPECT_FALSE(room->isListening());
    EXPECT_TRUE(players->isListening());

    // Rows: "id  text"; a text missing from a shorter list reads empty.
    players->setPlayerList({"u1", "u2"}, {"hello"});
    ASSERT_EQ(players->getList()->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(players->getList()->getItems().at(0))->getString(), "u1  hello");
    EXPECT_EQ(dynamic_cast<ui::Text*>(players->getList()->getItems().at(1))->getString(), "u2  ");
    players->setPlayerList({}, {});
    EXPECT_TRUE(players->getList()->getItems().empty());
    // The callback refers to a local variable, so it must be gone before the test returns.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// Two listeners work together: the one on the shade swallows touches all over the table, the
// layer's own drags the panel. Both are registered by showLayer and removed by hideLayer or by the
// layer's destruction.
TEST_F(BJLPanelsTest, ResultLayerBlocksTheTableAndItsPanelDrags)
{
    BJLResultLayer* result = add(BJLResultLayer::create());
    result->hideLayer();
    EXPECT_FALSE(result->isVisible());
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(568, 270));
    result->setResult(12.5f, 0.0f, -1234567.0f, 3.0f);
    EXPECT_EQ(LayoutLookup::child<ui::Text>(result->getPanel(), "Text_bankerwin")->getString(), "12.5");
    EXPECT_EQ(LayoutLookup::child<ui::Text>(result->getPanel(), "Text_myselfwin")->getString(), "-1234567");

    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);

    result->showLayer();
    // Showing twice must not register anything twice; the single hideLayer further down has to
    // free the table completely.
    result->showLayer();
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(result->getShadeLayer()->getTouchListener()->isRegistered());
    EXPECT_TRUE(result->getTouchListener()->isRegistered());
    // Beside the panel: swallowed by the shade.
    qeltest::click(Vec2(50, 50));
    EXPECT_EQ(below, 0);
    // On the panel: a drag 30 to the right moves it 30 to the right.
    qeltest::drag(Vec2(568, 270), Vec2(598, 270));
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(598, 270));
    EXPECT_EQ(result->getDragPoint(), Vec2::ZERO);
    // A new touch starts a new drag from where it lands.
    qeltest::drag(Vec2(598, 250), Vec2(598, 300));
    // The touch lands 20 below the panel's position. The panel moves by the 50 of the drag, 270 +
    // 50 = 320, and does not jump to the finger.
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(598, 320));
    EXPECT_EQ(below, 0);

    // Hidden again: back below the centre, the table free.
    result->hideLayer();
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(568, 270));
    EXPECT_FALSE(result->getShadeLayer()->getTouchListener()->isRegistered());
    qeltest::click(Vec2(50, 50));
    EXPECT_EQ(below, 1);
    // Moved while hidden, it still goes back.
    result->getPanel()->setPosition(Vec2(10, 10));
    result->hideLayer();
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(568, 270));

    // Destroyed while shown: its own listeners go, the others stay.
    result->showLayer();
    result->removeFromParent();
    qeltest::runFrames(1);
    qeltest::click(Vec2(50, 50));
    // The touch reaches the counter again, so the shade's listener went with the layer, although
    // hideLayer was not called.
    EXPECT_EQ(below, 2);
    EXPECT_TRUE(listener->isRegistered());
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// --- Shared pieces ----------------------------------------------------------------------------------

TEST_F(BJLPanelsTest, ChipCursorStandsInForTheSystemCursor)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    // No layout here loads the game's sheet for the chip pictures.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("BaccaratRes.plist");
    ChipCursor* cursor
        = add(ChipCursor::create("baccarat/baijia_btn_xschouba_06.png", "Baccarat/choumashangshuzi_16.png", 3.0f));
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_FLOAT_EQ(cursor->getScale(), 0.7f);
    ASSERT_EQ(cursor->getChildByTag(ChipCursor::kTextTag), cursor->getValueText());
    const Size& size = cursor->getContentSize();
    // The third argument of create lifts the value text above the centre of the chip, here by 3.
    EXPECT_EQ(cursor->getValueText()->getPosition(), Vec2(size.width / 2, size.height / 2 + 3));

    cursor->setChip("baccarat/baijia_btn_xschouba_01.png", "500");
    EXPECT_TRUE(frameIs(cursor, "baccarat/baijia_btn_xschouba_01.png"));
    EXPECT_EQ(cursor->getValueText()->getString(), "500");
    cursor->follow(true, Vec2(300, 200));
    EXPECT_TRUE(cursor->isVisible());
    EXPECT_EQ(cursor->getPosition(), Vec2(300, 200));
    EXPECT_FALSE(view->isCursorVisible());
    cursor->follow(false, Vec2(10, 10));
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_TRUE(view->isCursorVisible());
    // Hiding ignores the position it is given, so the chip stays at its last place.
    EXPECT_EQ(cursor->getPosition(), Vec2(300, 200));
    cursor->follow(true, Vec2(300, 200));
    cursor->drop();
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_TRUE(view->isCursorVisible());

    // Taken away while it hides the system cursor: the cursor comes back.
    cursor->follow(true, Vec2(300, 200));
    // Only the scene held the cursor, so this destroys it and the pointer must not be used again.
    // The view is asked at once, with no frame in between.
    cursor->removeFromParent();
    EXPECT_TRUE(view->isCursorVisible());
}

TEST_F(BJLPanelsTest, TableChipsLandInsideTheirArea)
{
    EXPECT_EQ(standardChipIndex(1.0f), 0);
    EXPECT_EQ(standardChipIndex(500.0f), 5);
    // The value must match a standard chip exactly: 2 is none of them, and 100.5 is not rounded.
    // -1 means no chip.
    EXPECT_EQ(standardChipIndex(2.0f), -1);
    EXPECT_EQ(standardChipIndex(100.5f), -1);

    // A fixed seed makes the 200 draws the same in every run.
    RandomHelper::seed(11);
    const Size chip(36, 36);
    for (int i = 0; i < 200; ++i) {
        const Vec2 p = randomChipPosition(Vec2(100, 50), Size(200, 100), chip);
        // The low end is the area's corner plus one chip size: 100 + 36 = 136 across and 50 + 36 =
        // 86 up. The high ends, 252 and 112, are never reached.
        EXPECT_GE(p.x, 136.0f);
        EXPECT_LT(p.x, 100 + 170 - 18.0f);
        EXPECT_GE(p.y, 86.0f);
        EXPECT_LT(p.y, 50 + 80 - 18.0f);
    }
    // An area too small for the chip: the low ends, never a bad draw.
    EXPECT_EQ(randomChipPosition(Vec2(10, 10), Size(20, 20), chip), Vec2(46, 46));

    qeltest::LogCapture log;
    // An index outside the chip pictures gives null and a log line naming the index, which the
    // capture above picks up.
    EXPECT_EQ(createTableChip(5.0f, 6, nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.contains("chip index 6"));
}

} // namespace
