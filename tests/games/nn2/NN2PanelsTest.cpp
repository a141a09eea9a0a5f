// The hundred-player niuniu panels on their own: the hand nodes and the
// dealing layer, the history and its pages, the banker panel, the popups
// and the result box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "games/nn2/NN2BankInfoNode.h"
#include "games/nn2/NN2GameScene.h"
#include "games/nn2/NN2HandCardNode.h"
#include "games/nn2/NN2HandCardNode2.h"
#include "games/nn2/NN2HistoryCircleNode.h"
#include "games/nn2/NN2PlayerListNode.h"
#include "games/nn2/NN2ResultLayer.h"
#include "games/nn2/NN2RoomInfoNode.h"
#include "games/nn2/NN2UIOutCardLayer.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "widgets/TextFit.h"

using namespace cocos2d;

namespace {

// Runs each panel in an otherwise empty scene and checks it through what a player would notice:
// sprite frames, texts, sounds and touches taken. SetUp swaps in the game's search paths, starts
// the scene and clears the recorded sounds; each test then adds its nodes to that scene and steps
// the frames itself where time matters. The history helpers build on each other: column turns four
// marks into letters with frameIs, and page packs those letters back into a hex digit.
class NN2PanelsTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Saved before they are replaced, so that TearDown can put them back and later tests do
        // not inherit the game's paths.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The director only makes a scene current when it next draws, so one frame must pass
        // before nodes added to it are running.
        qeltest::runFrames(1);
        // Comes after that frame, so played() counts from zero in each test.
        experimental::AudioEngine::clearRecordedEvents();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // Compares frame objects by address, not pictures. A name the cache does not know gives null,
    // which cannot match because a sprite without a frame is ruled out first.
    static bool frameIs(Sprite* sprite, const std::string& frame)
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    // Counts the starts of exactly this path since the last clear; other event types do not count.
    static int played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : experimental::AudioEngine::getRecordedEvents()) {
            n += (e.type == experimental::AudioEvent::Type::PLAY && e.filePath == file) ? 1 : 0;
        }
        return n;
    }

    // Which marks of the column are shown, and as won ('w'), lost ('l') or hidden ('-').
    static std::string column(NN2HistoryCircleNode* node, int c)
    {
        std::string out;
        for (int k = 0; k < 4; ++k) {
            Sprite* mark = node->getMark(k, c);
            // Hidden is tested first, so the frame of a hidden mark does not matter. 'l' stands
            // for whatever is shown without the won frame, so tests that need the lost picture
            // itself must ask frameIs.
            out += !mark->isVisible() ? '-' : frameIs(mark, NN2HistoryCircleNode::kWonFrame) ? 'w' : 'l';
        }
        return out;
    }

    // The first digit of each shown column, found back from its marks.
    static std::string page(NN2HistoryCircleNode* node)
    {
        std::string out;
        for (int c = 0; c < 10; ++c) {
            const std::string marks = column(node, c);
            if (marks == "----") {
                out += '.';
                continue;
            }
            int v = 0;
            for (int k = 0; k < 4; ++k) {
                // The first mark is the high bit: "wlwl" gives 8 + 2 = 10, which is written as
                // 'a'.
                v |= marks[k] == 'w' ? (8 >> k) : 0;
            }
            out += "0123456789abcdef"[v];
        }
        return out;
    }

    static void press(Node* root, int tag)
    {
        auto* button = dynamic_cast<ui::Button*>(root->getChildByTag(tag));
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its next
        // check.
        ASSERT_TRUE(button);
        const Size& s = button->getContentSize();
        // The middle is taken in the button's own space and converted, so the click lands wherever
        // the panel has been placed.
        qeltest::click(button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }

    std::vector<std::string> savedPaths;
    Scene* scene = nullptr;
};

TEST_F(NN2PanelsTest, HandNodesShowCardsAndNiuTypes)
{
    NN2HandCardNode* plain = NN2HandCardNode::create();
    NN2HandCardNode2* niu = NN2HandCardNode2::create();
    ASSERT_TRUE(plain && niu);
    scene->addChild(plain);
    scene->addChild(niu);
    for (int i = 0; i < 5; ++i) {
        // The two kinds start differently: the plain hand hides its cards until they are dealt,
        // the other shows them at once.
        EXPECT_FALSE(plain->getCard(i)->isVisible());
        EXPECT_TRUE(niu->getCard(i)->isVisible());
    }
    EXPECT_FALSE(plain->getResultSprite()->isVisible());

    // hideCards then setCard: hidden, with its new face.
    plain->setCard(2, 40);
    EXPECT_FALSE(plain->getCard(2)->isVisible());
    EXPECT_TRUE(frameIs(plain->getCard(2), "Public/Card/spade1.png"));
    plain->setResultVisible(true);
    EXPECT_TRUE(plain->getResultSprite()->isVisible());
    plain->hideCards();
    EXPECT_FALSE(plain->getResultSprite()->isVisible());

    niu->setResultType(10);
    EXPECT_TRUE(frameIs(niu->getResultSprite(), "Niuniu2/baibian_xs_niuniu.png"));
    niu->setResultType(4);
    EXPECT_TRUE(frameIs(niu->getResultSprite(), "Niuniu2/baibian_xs_niu4.png"));

    // Out of range: logged, nothing written past the tables.
    qeltest::LogCapture logs;
    // 0 and 11 lie just outside the types 1 to 10, so the picture of type 4 set above has to stay.
    niu->setResultType(0);
    niu->setResultType(11);
    EXPECT_TRUE(frameIs(niu->getResultSprite(), "Niuniu2/baibian_xs_niu4.png"));
    plain->setCard(5, 3);
    plain->setCard(-1, 3);
    // Here the place is valid and only the card value is not, so the sprite still changes, to the
    // plain poker picture.
    niu->setCard(0, 77);
    EXPECT_TRUE(frameIs(niu->getCard(0), "Public/Card/poker.png"));
    EXPECT_EQ(plain->getCard(5), nullptr);
    // A lower bound, so a call may log more than one line without breaking the test.
    EXPECT_GE(logs.lines().size(), 4u);
}

TEST_F(NN2PanelsTest, DealingRevealsEachCardAsItLands)
{
    NN2HandCardNode* hand = NN2HandCardNode::create();
    hand->setPosition(Vec2(300, 400));
    scene->addChild(hand);
    NN2UIOutCardLayer* layer = NN2UIOutCardLayer::create();
    layer->setOriginPosition(568, 320);
    scene->addChild(layer);
    int landed = 0;
    // The callback holds a reference to the local counter, so the listener has to be removed
    // before the test returns.
    auto* listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        NN2UIOutCardLayer::kCardEndEvent, [&landed](EventCustom*) { ++landed; });

    // An empty queue deals nothing.
    layer->dealCards();
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    for (int i = 0; i < 3; ++i) {
        layer->addCard(hand->getCard(i));
    }
    EXPECT_EQ(layer->getQueuedCount(), 3u);
    layer->dealCards();
    EXPECT_EQ(layer->getQueuedCount(), 0u);
    layer->dealCards(); // the queue is empty: nothing more
    // An ASSERT, because flying() below indexes the children without a check of its own.
    ASSERT_EQ(layer->getChildrenCount(), 3u);

    // Counts among the backs still in the layer, so a back's index drops once earlier ones have
    // been removed.
    auto flying = [layer](int n) { return layer->getChildren().at(static_cast<ssize_t>(n)); };
    auto shownFlights = [layer] {
        int n = 0;
        for (Node* c : layer->getChildren()) {
            n += c->isVisible() ? 1 : 0;
        }
        return n;
    };
    // Steps of 10 ms: the backs set off at 0.02, 0.14 and 0.26 s and the
    // cards show at 0.12, 0.24 and 0.36 s, each with one sound.
    const float dt = 0.01f;
    auto at = [dt](int frames) { qeltest::runFrames(frames, dt); };
    // The steps below add up to 1 + 1 + 9 + 1 + 2 + 9 + 1 + 12 = 36 frames, or 0.36 s. Most events
    // are checked one frame early and again on their frame, so changing one count shifts all the
    // later checks.
    at(1); // 0.01
    // The three backs already exist as children here; they stay hidden until their own start time.
    EXPECT_EQ(shownFlights(), 0);
    EXPECT_EQ(played(NN2SoundOutCard), 0);
    at(1); // 0.02
    EXPECT_TRUE(flying(0)->isVisible());
    EXPECT_EQ(played(NN2SoundOutCard), 1);
    at(9); // 0.11
    EXPECT_FALSE(hand->getCard(0)->isVisible());
    EXPECT_EQ(landed, 0);
    at(1); // 0.12
    EXPECT_TRUE(hand->getCard(0)->isVisible());
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(played(NN2SoundOutCard), 1);
    at(2); // 0.14
    EXPECT_EQ(played(NN2SoundOutCard), 2);
    at(9); // 0.23
    EXPECT_FALSE(hand->getCard(1)->isVisible());
    at(1); // 0.24
    EXPECT_TRUE(hand->getCard(1)->isVisible());
    EXPECT_FALSE(hand->getCard(2)->isVisible());
    at(12); // 0.36
    EXPECT_TRUE(hand->getCard(2)->isVisible());
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(played(NN2SoundOutCard), 3);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "the backs go when they land";
    // Only cards 0 to 2 were queued, so the dealing must leave the others alone.
    EXPECT_FALSE(hand->getCard(3)->isVisible());

    // The backs fly to where the card is, whatever the hand's place, and
    // take its size.
    hand->hideCards();
    layer->addCard(hand->getCard(4));
    layer->dealCards();
    // Ten frames are 0.10 s; less the 0.02 s before the start, that leaves 0.08 s in the air, so
    // the back should be about 80% of the way.
    at(10); // 0.08 of the 0.1 s flight
    Node* back = flying(0);
    const Vec2 origin(568, 320);
    // A card's position is relative to its parent, so the parent does the conversion. The result
    // is then compared with the back's position in the layer, which works because the layer sits
    // at the scene's corner.
    const Vec2 target = hand->getCard(4)->getParent()->convertToWorldSpace(hand->getCard(4)->getPosition());
    const Vec2 done = back->getPosition() - origin;
    const Vec2 way = target - origin;
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // the direction whatever the distance covered.
    EXPECT_NEAR(done.getNormalized().dot(way.getNormalized()), 1.0f, 1e-3f);
    // The bounds lie loosely around the expected 80%, so the test does not depend on exact frame
    // timing.
    EXPECT_GT(done.length(), 0.6f * way.length());
    EXPECT_LT(done.length(), 0.95f * way.length());
    EXPECT_FLOAT_EQ(back->getScaleX(), hand->getCard(4)->getScaleX());

    // Cancelled: no back is left and the card is not revealed later.
    layer->cancelDealing();
    // Far longer than the 0.02 s the flight had left, so a reveal still pending would have
    // happened by now.
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FALSE(hand->getCard(4)->isVisible());
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(NN2PanelsTest, TheHistoryDrawsItsRoundsAloneWithItsOwnPictures)
{
    // No table scene: the node is handed the rounds and nothing else.
    qeltest::LogCapture logs;
    NN2HistoryCircleNode* node = NN2HistoryCircleNode::create();
    ASSERT_TRUE(node);
    scene->addChild(node);
    node->setHistory("5a"); // 0101 then 1010
    qeltest::runFrames(1);
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "column " << c << ", area " << k);
            Sprite* mark = node->getMark(k, c);
            ASSERT_TRUE(mark);
            EXPECT_TRUE(mark->isVisible());
            EXPECT_FALSE(mark->isPlaceholder());
            // Shifting 8 right by the area number picks its bit: 5 is 0101, so areas 1 and 3 won,
            // while 10 is 1010, so areas 0 and 2 won.
            const bool won = ((c == 0 ? 5 : 10) & (8 >> k)) != 0;
            EXPECT_TRUE(frameIs(mark, won ? NN2HistoryCircleNode::kWonFrame : NN2HistoryCircleNode::kLostFrame));
        }
    }
    // Fails if both frame names lead to the same picture, which the checks in the loop could not
    // tell.
    EXPECT_NE(node->getMark(0, 0)->getSpriteFrame(), node->getMark(0, 1)->getSpriteFrame());
    EXPECT_FALSE(node->getMark(0, 2)->isVisible());
    // The message is only built when the check fails, and then there is at least one line, so
    // front() is never called on an empty list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(NN2PanelsTest, HistoryMarksEachAreaAndPagesThroughTheRounds)
{
    NN2HistoryCircleNode* node = NN2HistoryCircleNode::create();
    ASSERT_TRUE(node);
    scene->addChild(node);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(column(node, c), "----");
    }
    EXPECT_EQ(node->getLastShown(), -1);

    // a = 1010: tian won, di lost, xuan won, huang lost.
    node->setHistory("a");
    EXPECT_EQ(column(node, 0), "wlwl");
    EXPECT_EQ(column(node, 1), "----");
    // The upper-case A still takes up a round, but its column stays blank.
    node->setHistory("0fA");
    EXPECT_EQ(column(node, 0), "llll");
    EXPECT_EQ(column(node, 1), "wwww");
    EXPECT_EQ(column(node, 2), "----") << "no digit, no marks";

    // 12 rounds: the newest page is rounds 2-11; older shows 0-9; newer back.
    node->setHistory("0123456789ab");
    EXPECT_EQ(page(node), "23456789ab");
    press(node->getRoot(), NN2HistoryCircleNode::TAG_OLDER);
    EXPECT_EQ(page(node), "0123456789");
    // Already at the oldest full page, so a further step changes nothing.
    press(node->getRoot(), NN2HistoryCircleNode::TAG_OLDER);
    EXPECT_EQ(page(node), "0123456789");
    // Ten on from last round 9 would be 19; it is held to the newest round, 11.
    press(node->getRoot(), NN2HistoryCircleNode::TAG_NEWER);
    EXPECT_EQ(page(node), "23456789ab");

    // 25 rounds: 15-24, 5-14, 0-9, then newer 10-19 and 15-24.
    std::string rounds;
    for (int i = 0; i < 25; ++i) {
        rounds += "0123456789abcdef"[i % 16];
    }
    node->setHistory(rounds);
    EXPECT_EQ(node->getLastShown(), 24);
    press(node->getRoot(), NN2HistoryCircleNode::TAG_OLDER);
    EXPECT_EQ(node->getLastShown(), 14);
    // 14 - 10 would end the page at round 4; it is raised to 9 so that the page still shows ten
    // rounds.
    press(node->getRoot(), NN2HistoryCircleNode::TAG_OLDER);
    EXPECT_EQ(node->getLastShown(), 9);
    press(node->getRoot(), NN2HistoryCircleNode::TAG_NEWER);
    EXPECT_EQ(node->getLastShown(), 19);
    // 19 + 10 = 29 is held to 24, the last of the 25 rounds.
    press(node->getRoot(), NN2HistoryCircleNode::TAG_NEWER);
    EXPECT_EQ(node->getLastShown(), 24);

    // A new round always shows the newest page and keeps the length.
    press(node->getRoot(), NN2HistoryCircleNode::TAG_OLDER);
    // The oldest digit drops out as the new one joins, so the last index stays 24 and the new
    // round stands in the tenth column.
    node->appendDigit('f');
    EXPECT_EQ(node->getDigits().size(), 25u);
    EXPECT_EQ(node->getLastShown(), 24);
    EXPECT_EQ(column(node, 9), "wwww");

    // A shorter history shows only its own rounds.
    node->setHistory("93");
    EXPECT_EQ(page(node), "93........");
    // An empty history only takes the digit.
    node->setHistory("");
    // With nothing to drop, the length grows from 0 to 1 here.
    node->appendDigit('1');
    EXPECT_EQ(node->getDigits(), "1");
    EXPECT_EQ(page(node), "1.........");
}

TEST_F(NN2PanelsTest, BankerPanelFormatsAndCutsItsTexts)
{
    NN2BankInfoNode* bank = NN2BankInfoNode::create();
    ASSERT_TRUE(bank);
    scene->addChild(bank);
    bank->setBankerInfo(3, "u1", 1234.5, 12.5f);
    EXPECT_EQ(bank->panelText("Text_zhuangjia")->getString(), "u1");
    EXPECT_EQ(bank->panelText("Text_zongfen")->getString(), "1234.50");
    EXPECT_EQ(bank->panelText("Text_jushu")->getString(), "3");
    EXPECT_EQ(bank->panelText("Text_chengji")->getString(), "12.5");
    bank->setCanBet(1234.567);
    // The third decimal is rounded, not cut: 1234.567 becomes 1234.57.
    EXPECT_EQ(bank->panelText("Text_kexiafen")->getString(), "1234.57");
    bank->setBetTime(8.0f);
    auto* atlas = dynamic_cast<ui::TextAtlas*>(bank->getTextPanel()->getChildByName("Text_xiazhushijian"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getString(), "8");

    bank->setStateImage(BJL_STATE_BETTING_2);
    EXPECT_TRUE(frameIs(bank->getStateSprite(), NN2StateImageBetting));
    bank->setStateImage(BJL_STATE_RESULT);
    bank->setStateImage(99);
    EXPECT_TRUE(frameIs(bank->getStateSprite(), NN2StateImageResult)) << "an unknown state keeps the image";

    // The queue: 15 blanks with gold, 13 with texts; a row is held to 511 bytes.
    bank->setBankerListGold({"u1", "u2"}, {5.0, 1234.5});
    auto* list = bank->getBankerQueueList();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(0))->getString(), "u1               5.00");
    bank->setBankerListText({"u3"}, {"busy"});
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(0))->getString(), "u3             busy");
    // The list of amounts is shorter than the list of names; the name still gets its row.
    bank->setBankerListGold({std::string(2000, 'x')}, {});
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(0))->getString().size(), 511u);
}

TEST_F(NN2PanelsTest, FitTextWidthCutsWholeCharacters)
{
    // One unit per byte: "…" is three bytes wide.
    auto bytes = [](const std::string& s) { return static_cast<float>(s.size()); };
    EXPECT_EQ(fitTextWidth("abc", 3.0f, bytes), "abc");
    // Of the 5 units the ellipsis takes 3, which leaves room for "ab".
    EXPECT_EQ(fitTextWidth("abcdef", 5.0f, bytes), "ab\xE2\x80\xA6");
    // Not even the ellipsis fits into 2 units, so nothing is shown.
    EXPECT_EQ(fitTextWidth("abcdef", 2.0f, bytes), "");
    // A three-byte character is never split.
    EXPECT_EQ(fitTextWidth("\xE5\xBA\x84\xE5\xAE\xB6x", 6.0f, bytes), "\xE5\xBA\x84\xE2\x80\xA6");
}

TEST_F(NN2PanelsTest, PopupsSwallowTouchesOnlyWhileShownAndOnThemselves)
{
    NN2RoomInfoNode* room = NN2RoomInfoNode::create();
    NN2PlayerListNode* players = NN2PlayerListNode::create();
    ASSERT_TRUE(room && players);
    room->setPosition(Vec2(100, 100));
    scene->addChild(room);
    scene->addChild(players);
    // The table hides them when it builds itself.
    room->show(false);
    players->show(false);
    EXPECT_FALSE(room->isVisible());
    EXPECT_GT(room->getContentSize().width, 0.0f);

    // Something below that would take every touch.
    int below = 0;
    auto* catcher = EventListenerTouchOneByOne::create();
    catcher->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    // Listeners with a positive fixed priority run after those of the scene graph, so the catcher
    // only counts touches that nothing before it swallowed.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(catcher, 10);

    // Taking the position as the lower left corner gives the area in which the popup should take
    // touches.
    const Rect r = cocos2d::Rect(room->getPosition(), room->getContentSize());
    const Vec2 inside(r.getMidX(), r.getMidY());
    qeltest::click(inside);
    EXPECT_EQ(below, 1) << "a hidden popup takes nothing";
    room->show(true);
    // Shown twice on purpose: a second listener added here could outlive the hiding below and keep
    // swallowing touches.
    room->show(true);
    qeltest::click(inside);
    EXPECT_EQ(below, 1);
    qeltest::click(Vec2(r.getMaxX() + 10, r.getMidY()));
    EXPECT_EQ(below, 2);
    room->show(false);
    room->show(false);
    EXPECT_FALSE(room->isListening());
    qeltest::click(inside);
    EXPECT_EQ(below, 3);
    Director::getInstance()->getEventDispatcher()->removeEventListener(catcher);

    // Fractions stay, whole numbers get no decimals, and seven digits must not turn into an
    // exponent form.
    room->setLimits(12.5f, 1234567.0f, 0.0f);
    EXPECT_EQ(room->getRoot()->getChildByName<ui::Text*>("Text_bankerlimit")->getString(), "12.5");
    EXPECT_EQ(room->getRoot()->getChildByName<ui::Text*>("Text_arealimit")->getString(), "1234567");

    // The second player has no value, so the row keeps the name and its two blanks with nothing
    // after them.
    players->setPlayerList({"u1", "u2"}, {"100"});
    auto* list = players->getList();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(0))->getString(), "u1  100");
    EXPECT_EQ(dynamic_cast<ui::Text*>(list->getItem(1))->getString(), "u2  ");
    players->setPlayerList({}, {});
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(NN2PanelsTest, ResultBoxShowsBlocksDragsAndGoesBack)
{
    NN2ResultLayer* result = NN2ResultLayer::create();
    ASSERT_TRUE(result);
    scene->addChild(result);
    // Every new round, the first one included, puts the box away.
    result->hideLayer();
    EXPECT_FALSE(result->isVisible());
    EXPECT_EQ(dynamic_cast<LayerColor*>(result->getChildren().at(0))->getOpacity(), 100);
    result->setResult(-50.0f, 2.5f, 120.0f, 6.0f);
    EXPECT_EQ(result->getPanel()->getChildByName<ui::Text*>("Text_bankerwin")->getString(), "-50");
    EXPECT_EQ(result->getPanel()->getChildByName<ui::Text*>("Text_myselfserver")->getString(), "6");

    int below = 0;
    auto* catcher = EventListenerTouchOneByOne::create();
    catcher->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(catcher, 10);

    result->showLayer();
    result->showLayer();
    EXPECT_TRUE(result->isVisible());
    // A point near the corner, away from the panel, so the shade alone has to stop the touch.
    qeltest::click(Vec2(20, 20));
    EXPECT_EQ(below, 0) << "the shade blocks the table";

    // A drag of 30 to the right moves the panel 30 to the right.
    const Vec2 start = result->getPanel()->getPosition();
    qeltest::drag(start, start + Vec2(30, 0), 3);
    EXPECT_TRUE(result->getPanel()->getPosition().fuzzyEquals(start + Vec2(30, 0), 0.5f));
    // Starts where the first drag left the panel, so the moves add up: 30 to the right, then 20
    // down.
    qeltest::drag(start + Vec2(30, 0), start + Vec2(30, -20), 2);
    EXPECT_TRUE(result->getPanel()->getPosition().fuzzyEquals(start + Vec2(30, -20), 0.5f));

    result->hideLayer();
    EXPECT_FALSE(result->isVisible());
    // Low enough for the areas' hands to show above it.
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(568, 320 - NN2ResultLayer::kRestingDrop));
    qeltest::click(Vec2(20, 20));
    EXPECT_EQ(below, 1);
    // Hiding again must not lower the panel a second time.
    result->hideLayer();
    EXPECT_EQ(result->getPanel()->getPosition(), Vec2(568, 320 - NN2ResultLayer::kRestingDrop));

    // Going away takes its own listeners only.
    result->showLayer();
    // Removed while still shown, so its touch listeners are active at this moment and have to go
    // with it.
    result->removeFromParent();
    qeltest::runFrames(1);
    qeltest::click(Vec2(20, 20));
    // The touch reaches the catcher, so the shade no longer blocks and the foreign listener has
    // survived.
    EXPECT_EQ(below, 2);
    Director::getInstance()->getEventDispatcher()->removeEventListener(catcher);
}

} // namespace
