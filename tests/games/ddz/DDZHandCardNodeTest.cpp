// The landlord hand board: layout, the deal's timing, touch and drag
// selection (a raised card is taken by any visible part, a refused touch
// marks nothing), and the right-click play that a modal box stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DDZNodeFixture.h"
#include "DDZRecordingScene.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZPokerCard.h"
#include "support/DDZTestCards.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWaiting.h"

// Drives board nodes in a running scene with simulated touches, mouse clicks and clock time, then
// reads back positions, marks, raised cards and callback counts. The shared fixture builds a
// 17-card own board and records what that board hands to its selection callback, while the layout,
// order and deal tests create boards of their own. Touch points are worked out from the row's
// geometry, so they hold only while the spacing is 40 and the cards are 100 wide. Cards rise and
// fall over time, so clock time has to run between a selection and a check of resting positions.
// The deal test connects a delegate and a recording scene; the other tests pass no delegate.
USING_NS_CC;
using DDZ::DDZHandCardNode;
using DDZ::DDZPokerCard;
using ddztest::cards;
using ddztest::Cards;
using ddztest::hexCards;

namespace {

// Already in row order, so an index in a test names a known place: 0 is BJ, 3 is A, 12 is 7 and 16
// is the closing 3. Changing its length or order shifts the indexes and the widths the tests
// expect.
const char* const kHand = "BJ 2 2 A K K Q J 10 9 8 8 7 6 5 4 3";

class HandBoardTest : public ddztest::NodeTest {
protected:
    // The own board at (568, 20) showing the 17 cards of kHand in row order.
    DDZHandCardNode* ownBoard(const char* hand = kHand)
    {
        board = DDZHandCardNode::create(nullptr, true, 0, DDZHandCardNode::KIND_OWN);
        board->setPosition(568, 20);
        scene->addChild(board);
        for (unsigned char c : cards(hand)) {
            board->addCard(c);
        }
        board->layoutCards();
        // The marked cards are copied inside the callback because the marks are gone once the
        // touch has ended. The callback raises nothing, so the next touch still finds a row with
        // no raised card.
        board->setSelectionDoneCallback([this](DDZHandCardNode* b) {
            ++selectionDone;
            assisted = b->getMarkedCards();
        });
        qeltest::runFrames(1);
        return board;
    }

    // A point on the visible column of card i of the own board (x spacing 40),
    // dy above the row's bottom.
    Vec2 cardPoint(int i, float dy = 70) const { return board->convertToWorldSpace(Vec2(i * 40.0f + 20.0f, dy)); }

    // Turns row indexes into card bytes in the order given. The tests compare lists as text, so
    // the order of the indexes matters, and an index past the row's end is not checked.
    Cards rowBytes(const std::vector<int>& indexes) const
    {
        Cards out;
        for (int i : indexes) {
            out.push_back(board->getCards()[i]->getCard());
        }
        return out;
    }

    int cardsWithMark() const
    {
        int n = 0;
        for (DDZPokerCard* c : board->getCards()) {
            // A card counts when it shows a mark image or when its tag is not 0, so a leftover of
            // either kind is noticed.
            n += (c->hasMark() || c->getTag() != 0) ? 1 : 0;
        }
        return n;
    }

    // The scene holds the board as its child; this pointer only borrows it. Tests that don't call
    // ownBoard() set it themselves.
    DDZHandCardNode* board = nullptr;
    // GoogleTest builds a new fixture for each test, so this count starts at 0 without a reset.
    int selectionDone = 0;
    Cards assisted;
};

// Cards overlap, so a row is (n - 1) spacings plus one full card wide. For 25 own cards the
// spacing is 860 / 25 = 34.4 and the width 24 * 34.4 + 100 = 925.6. The small rows keep a spacing
// of 13 with cards scaled to 40 wide: 17 of them give 16 * 13 + 40 = 248.
TEST_F(HandBoardTest, OwnRowSpacingIsCappedAndOtherRowsAreSmallWithTheirCount)
{
    struct Case {
        int kind;
        int count;
        float spacing;
        float width;
        float scale;
    };
    // Cards are 100 x 140: the own spacing is (100 + 760) / n, at most 40.
    const Case cases[] = {
        {0, 17, 40.0f, 740.0f, 1.0f},
        {0, 20, 40.0f, 860.0f, 1.0f},
        {0, 25, 34.4f, 24 * 34.4f + 100, 1.0f},
        {0, 1, 40.0f, 100.0f, 1.0f},
        {1, 17, 13.0f, 16 * 13.0f + 40, 0.4f},
        {2, 20, 13.0f, 19 * 13.0f + 40, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.count << " cards");
        auto* b = DDZHandCardNode::create(nullptr, c.kind == 0, static_cast<unsigned char>(c.kind), c.kind);
        scene->addChild(b);
        for (int i = 0; i < c.count; ++i) {
            // Own cards get distinct bytes: the low half runs from 2 to 13, then the high half
            // goes up by one. Index 11 gives 0x0D, index 12 gives 0x12 and index 24 gives 0x22.
            // The other seats' cards are 0x00.
            b->addCard(c.kind == 0 ? static_cast<unsigned char>(0x02 + (i % 12) + 0x10 * (i / 12)) : 0x00);
        }
        b->layoutCards();
        ASSERT_EQ(b->getCardCount(), c.count);
        EXPECT_NEAR(b->getContentSize().width, c.width, 0.01f);
        EXPECT_NEAR(b->getContentSize().height, 140 * c.scale, 0.01f);
        for (int i = 0; i < c.count; ++i) {
            DDZPokerCard* card = b->getCards()[i];
            EXPECT_NEAR(card->getPositionX(), i * c.spacing, 0.01f);
            // The draw order grows to the right, so each card covers its left neighbour and leaves
            // a strip one spacing wide visible. The touch tests rely on this.
            EXPECT_EQ(card->getLocalZOrder(), i + 1);
            EXPECT_FLOAT_EQ(card->getScale(), c.scale);
            EXPECT_EQ(card->getName(), "down");
        }
        if (c.kind == 0) {
            EXPECT_EQ(b->getCountText(), nullptr);
            EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0));
        } else {
            ASSERT_NE(b->getCountText(), nullptr);
            EXPECT_TRUE(b->getCountText()->isVisible());
            EXPECT_EQ(b->getCountText()->getString(), std::to_string(c.count));
            // The count stands at the row's bottom right corner for kind 1 and at its origin for
            // kind 2. The anchors differ as well: kind 1 grows to the right of its position, kind
            // 2 to the left.
            Vec2 countAt = c.kind == 1 ? Vec2(b->getContentSize().width, 0) : Vec2::ZERO;
            EXPECT_EQ(b->getCountText()->getPosition(), countAt);
            EXPECT_EQ(b->getAnchorPoint(), c.kind == 1 ? Vec2(0, 0) : Vec2(1, 0));
        }
        b->clearCards();
        EXPECT_EQ(b->getCardCount(), 0);
        // Clearing hides the count but keeps its node, so the pointer may still be used here.
        if (b->getCountText()) {
            EXPECT_FALSE(b->getCountText()->isVisible());
        }
        b->removeFromParent();
    }
}

// Going by the bytes, a low half of 1 ranks above D and 2 comes last, with 4F and 4E ahead of
// them. For equal low halves the greater high half comes first: 3D, 2D, 0D.
TEST_F(HandBoardTest, RowOrderIsJokersTwosThenAceDownSuitsDescending)
{
    board = DDZHandCardNode::create(nullptr, true, 0, 0);
    scene->addChild(board);
    for (unsigned char c : {0x02, 0x3D, 0x4E, 0x01, 0x0D, 0x31, 0x4F, 0x1C, 0x22, 0x2D}) {
        board->addCard(c);
    }
    std::vector<DDZPokerCard*> row = board->getCards();
    // Sorts a copy of the pointers with the board's own comparison, so the check doesn't depend on
    // when the board itself sorts.
    std::stable_sort(row.begin(), row.end(), DDZHandCardNode::compareCards);
    Cards order;
    for (DDZPokerCard* c : row) {
        order.push_back(c->getCard());
    }
    EXPECT_EQ(hexCards(order), "4F,4E,31,01,3D,2D,0D,1C,22,02");
}

TEST_F(HandBoardTest, DealAddsOneCardEveryTickInRowOrderThenTheDelegateSortsTheHand)
{
    ddztest::RecordingScene callbacks;
    DDZ::DDZGameDelegate delegate(&callbacks);
    Cards dealt = cards("3 K BJ 7 2 A 5 9 J 4 Q 10 8 6 SJ 2 3");
    // The hand is dealt before the hook is set, so calls caused by these frames are not counted as
    // shows.
    ddztest::dealOwnHand(delegate, dealt);
    ASSERT_EQ(delegate.getHandCount(0), 17);

    board = DDZHandCardNode::create(&delegate, true, 0, 0);
    board->setPosition(568, 20);
    scene->addChild(board);
    // The scene's showHand: the board re-laid with the sorted hand.
    int shows = 0;
    // Plays the scene's part at the end of a deal: clear, add the sorted bytes, lay out. The match
    // is on the start of the line, so whatever follows "showHand 0" doesn't matter.
    callbacks.hook = [&](const std::string& line) {
        if (line.rfind("showHand 0", 0) == 0) {
            ++shows;
            board->clearCards();
            for (unsigned char c : callbacks.shown) {
                board->addCard(c);
            }
            board->layoutCards();
        }
    };

    board->startDeal(delegate.getHandCards(0));
    EXPECT_TRUE(board->isDealing());
    EXPECT_EQ(board->getCardCount(), 0);
    EXPECT_EQ(board->getPendingCards().size(), 17u);

    // Ticks every 0.2 s; look half-way between ticks.
    qeltest::runSeconds(0.1f);
    EXPECT_EQ(board->getCardCount(), 0);
    for (int tick = 1; tick <= 17; ++tick) {
        // The first look was at 0.1 s, so look n falls at 0.1 + 0.2 * n seconds, midway between
        // two ticks. A small timing error then can't move a tick to the other side of a check.
        qeltest::runSeconds(0.2f);
        ASSERT_EQ(board->getCardCount(), tick) << "after tick " << tick;
        const auto& row = board->getCards();
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end(), DDZHandCardNode::compareCards)) << "tick " << tick;
        // The row is laid out again for its current size on each tick. Up to 17 cards the cap
        // decides, as 860 / 17 is about 50.6, so the last card ends at 16 * 40 = 640.
        EXPECT_EQ(row.back()->getPositionX(), (tick - 1) * std::min((100.0f + 760.0f) / tick, 40.0f));
    }
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(board->isDealing());

    // One more tick: nothing pending, the delegate sorts and the scene shows the hand.
    qeltest::runSeconds(0.2f);
    // Taking the last pending card doesn't end the deal; it takes an 18th tick that finds nothing
    // pending.
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(board->isDealing());
    EXPECT_EQ(board->getCardCount(), 17);
    EXPECT_EQ(hexCards(callbacks.shown), hexCards(ddztest::hand("3 K BJ 7 2 A 5 9 J 4 Q 10 8 6 SJ 2 3")));
    qeltest::runSeconds(1.0f);
    // A further second without another show proves that the deal's timer has stopped.
    EXPECT_EQ(shows, 1);
}

TEST_F(HandBoardTest, ClearingStopsADealAndEmptyDealsNothing)
{
    ownBoard();
    board->startDeal(cards("3 4 5"));
    qeltest::runSeconds(0.3f);
    // One tick has passed after 0.3 s. A count of 1 rather than 18 shows that starting a deal
    // drops the cards already on the board.
    EXPECT_EQ(board->getCardCount(), 1);
    board->clearCards();
    EXPECT_FALSE(board->isDealing());
    EXPECT_TRUE(board->getPendingCards().empty());
    qeltest::runSeconds(1.0f);
    EXPECT_EQ(board->getCardCount(), 0);

    board->startDeal({});
    EXPECT_FALSE(board->isDealing());
}

TEST_F(HandBoardTest, TapWithNothingRaisedHandsTheOneCardToTheAssist)
{
    ownBoard();
    qeltest::click(cardPoint(3));
    EXPECT_EQ(selectionDone, 1);
    EXPECT_EQ(hexCards(assisted), hexCards(rowBytes({3})));
    for (DDZPokerCard* c : board->getCards()) {
        EXPECT_FALSE(c->hasMark()) << "mark images go when the touch ends";
    }
}

TEST_F(HandBoardTest, DragAcrossFiveCardsHandsTheFiveToTheAssist)
{
    ownBoard();
    // Both ends are marked along with the cards between them, so going from index 2 to index 6
    // gives five cards.
    qeltest::drag(cardPoint(2), cardPoint(6), 8);
    EXPECT_EQ(selectionDone, 1);
    EXPECT_EQ(hexCards(assisted), hexCards(rowBytes({2, 3, 4, 5, 6})));
}

TEST_F(HandBoardTest, DraggingBackUnmarksTheCardsPassedOnTheWayBack)
{
    ownBoard();
    // The pointer moves in small steps, as a mouse reports it.
    auto glide = [this](int from, int to) {
        // Steps of 10 points are a quarter of a card's visible strip, so no card is skipped. From
        // index 2 to 6 the pointer covers 160 points in 16 moves.
        float x0 = cardPoint(from).x, x1 = cardPoint(to).x;
        float step = x1 > x0 ? 10.0f : -10.0f;
        for (float x = x0 + step; (step > 0) ? x <= x1 : x >= x1; x += step) {
            qeltest::touchMove(Vec2(x, cardPoint(from).y));
        }
    };
    qeltest::touchDown(cardPoint(2));
    glide(2, 6);
    EXPECT_EQ(hexCards(board->getMarkedCards()), hexCards(rowBytes({2, 3, 4, 5, 6})));
    glide(6, 4);
    // The pointer now rests on card 4, yet card 4 is unmarked too: moving back clears the card
    // under the pointer, not just those already left behind.
    EXPECT_EQ(hexCards(board->getMarkedCards()), hexCards(rowBytes({2, 3})));
    EXPECT_FALSE(board->getCards()[5]->hasMark());
    EXPECT_TRUE(board->getCards()[3]->hasMark());
    // The release where the last move ended counts as a step away from the start.
    qeltest::touchUp(cardPoint(4));
    EXPECT_EQ(hexCards(assisted), hexCards(rowBytes({2, 3, 4})));

    // A drag to the left of its start marks leftwards the same way.
    board->selectCards({});
    qeltest::touchDown(cardPoint(9));
    glide(9, 7);
    qeltest::touchUp(cardPoint(7));
    // The list comes in row order, 7, 8, 9, although the drag ran from 9 to 7.
    EXPECT_EQ(hexCards(assisted), hexCards(rowBytes({7, 8, 9})));
}

TEST_F(HandBoardTest, TapsToggleCardsWhileSomeAreRaised)
{
    ownBoard();
    board->selectCards(rowBytes({3, 9}));
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(board->getCards()[3]->getPositionY(), DDZHandCardNode::RAISED_Y);

    qeltest::click(cardPoint(3, 100)); // a raised card goes down
    qeltest::click(cardPoint(5));      // a lowered one goes up
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(hexCards(board->getRaisedCards()), hexCards(rowBytes({5, 9})));
    EXPECT_EQ(board->getCards()[3]->getPositionY(), 0);
    EXPECT_EQ(board->getCards()[5]->getPositionY(), DDZHandCardNode::RAISED_Y);
    // With cards raised, a tap changes just the card it hits, and the selection callback stays
    // silent. It runs when a touch begins with nothing raised.
    EXPECT_EQ(selectionDone, 0) << "no assist while cards are raised";
    EXPECT_EQ(cardsWithMark(), 0);
}

TEST_F(HandBoardTest, ARaisedCardIsTakenByItsPartAboveTheRow)
{
    ownBoard();
    board->selectCards(rowBytes({4, 5}));
    qeltest::runSeconds(0.3f);
    // 15 points above the row's top edge: only the raised cards stand there.
    Vec2 topOfFour = cardPoint(4, 140 + 15);
    // This point is at x = 290 in the board. Card 5 spans 200 to 300 and card 4 ends at 260, so
    // card 5 alone is hit. Cards 6 and 7 also span that x but are lowered and end at the row's
    // top, 15 points below.
    Vec2 topOfFiveRight = board->convertToWorldSpace(Vec2(5 * 40.0f + 90.0f, 140 + 15));
    ASSERT_EQ(board->cardAt(board->convertToNodeSpace(topOfFour)), board->getCards()[4]);
    ASSERT_EQ(board->cardAt(board->convertToNodeSpace(topOfFiveRight)), board->getCards()[5]);

    qeltest::click(topOfFour);
    qeltest::runSeconds(0.3f);
    EXPECT_EQ(hexCards(board->getRaisedCards()), hexCards(rowBytes({5})));
    qeltest::click(topOfFiveRight);
    qeltest::runSeconds(0.3f);
    EXPECT_TRUE(board->getRaisedCards().empty());
    EXPECT_EQ(cardsWithMark(), 0);
}

TEST_F(HandBoardTest, ATouchBesideTheRowLowersEverythingAndMarksNothing)
{
    ownBoard();
    board->selectCards(rowBytes({0, 1}));
    qeltest::runSeconds(0.3f);
    struct Case {
        const char* what;
        Vec2 point;
    };
    const Case cases[] = {
        {"left of the row", Vec2(150, 80)},
        {"right of the row", Vec2(1000, 80)},
        {"above a lowered card", cardPoint(8, 140 + 15)},
        {"below the row", Vec2(568, 10)},
    };
    // Each case raises the cards again, since the touch before it lowered them. The row spans x
    // 198 to 938 from y 20 upwards, which puts 150, 1000 and y 10 outside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->selectCards(rowBytes({0, 1}));
        qeltest::runSeconds(0.3f);
        qeltest::touchDown(c.point);
        // Checked while the finger is still down, because marks are removed at the end of a touch
        // and a wrong one would no longer show.
        EXPECT_EQ(cardsWithMark(), 0);
        qeltest::touchUp(c.point);
        qeltest::runSeconds(0.3f);
        EXPECT_TRUE(board->getRaisedCards().empty());
        for (DDZPokerCard* card : board->getCards()) {
            EXPECT_EQ(card->getPositionY(), 0);
        }
        EXPECT_EQ(selectionDone, 0);
    }
}

TEST_F(HandBoardTest, SelectCardsRaisesExactlyTheListAndRemovalRelays)
{
    ownBoard();
    board->selectCards(rowBytes({1, 2, 16}));
    qeltest::runSeconds(0.1f);
    // Caught at 0.1 s to prove that the card glides up instead of jumping; at 0.25 s it has
    // arrived.
    float midway = board->getCards()[1]->getPositionY();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, DDZHandCardNode::RAISED_Y);
    qeltest::runSeconds(0.15f);
    EXPECT_EQ(hexCards(board->getRaisedCards()), hexCards(rowBytes({1, 2, 16})));

    board->selectCards(rowBytes({2}));
    qeltest::runSeconds(0.25f);
    EXPECT_EQ(hexCards(board->getRaisedCards()), hexCards(rowBytes({2})));
    EXPECT_EQ(board->getCards()[16]->getPositionY(), 0);

    // Playing the raised card takes it out and closes the row; the others stay down.
    Cards played = board->getRaisedCards();
    board->removeCardList(played);
    EXPECT_EQ(board->getCardCount(), 16);
    // Sixteen cards are left, so the row is 15 * 40 + 100 = 700 wide.
    EXPECT_NEAR(board->getContentSize().width, 15 * 40.0f + 100, 0.01f);
    EXPECT_TRUE(board->getRaisedCards().empty());

    // An empty list leaves the layout as it is.
    board->getCards()[0]->setPositionX(-5);
    board->removeCardList({});
    // The odd position -5 works as a probe: a new layout would have put the first card back at 0.
    EXPECT_EQ(board->getCards()[0]->getPositionX(), -5);
}

TEST_F(HandBoardTest, RightClickPlaysUnlessAModalBoxIsOpen)
{
    ownBoard();
    int plays = 0;
    board->setPlayCallback([&plays] { ++plays; });
    board->selectCards(rowBytes({0}));
    qeltest::runSeconds(0.3f);

    // The point lies well above the hand, so a right click needn't hit a card to play.
    qeltest::rightClick(Vec2(568, 400));
    EXPECT_EQ(plays, 1);
    qeltest::click(Vec2(568, 400));
    EXPECT_EQ(plays, 1) << "the left button plays nothing";

    struct Case {
        const char* what;
        int tag;
        bool visible;
        bool blocks;
    };
    const Case cases[] = {
        {"message box", 50000, true, true},
        {"second message box", 49999, true, true},
        {"confirm box", 999, true, true},
        {"notice board", 45000, true, true},
        {"busy overlay", UIWaiting::kTag, true, true},
        {"hidden message box", 50000, false, false},
        {"another node", 321, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes open on the table layer, not only on the scene itself.
        auto* layer = Layer::create();
        scene->addChild(layer);
        auto* box = Node::create();
        box->setVisible(c.visible);
        // The box is a grandchild of the scene, so the default check has to search below the
        // scene's direct children. It goes by tag and visibility: a hidden box with a blocking tag
        // doesn't count.
        layer->addChild(box, c.tag, c.tag);
        qeltest::runFrames(1);
        int before = plays;
        // A new capture for each case keeps the log line of an earlier blocked click out of this
        // check.
        qeltest::LogCapture logs;
        qeltest::rightClick(Vec2(568, 400));
        EXPECT_EQ(plays - before, c.blocks ? 0 : 1);
        EXPECT_EQ(board->isModalOpen(), c.blocks);
        EXPECT_EQ(logs.contains("right click plays nothing"), c.blocks);
        layer->removeFromParent();
    }

    // The scene's own check replaces the default one.
    bool resultShown = true;
    board->setModalCheck([&resultShown] { return resultShown; });
    int before = plays;
    // No box is open now, so the scene's own check alone decides: true blocks the click, false
    // lets it play.
    qeltest::rightClick(Vec2(100, 600));
    EXPECT_EQ(plays, before);
    resultShown = false;
    qeltest::rightClick(Vec2(100, 600));
    EXPECT_EQ(plays, before + 1);
}

TEST_F(HandBoardTest, OtherBoardsTakeNoTouchAndNoRightClick)
{
    auto* other = DDZHandCardNode::create(nullptr, false, 1, DDZHandCardNode::KIND_RIGHT);
    other->setPosition(100, 300);
    scene->addChild(other);
    for (int i = 0; i < 17; ++i) {
        other->addCard(0x00);
    }
    other->layoutCards();
    int plays = 0;
    other->setPlayCallback([&plays] { ++plays; });
    // The click lands 10 points right of and above the board's position, where its first card is
    // expected.
    qeltest::click(Vec2(110, 310));
    qeltest::rightClick(Vec2(110, 310));
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(other->getMarkedCards().empty());
}

TEST_F(HandBoardTest, PictureOfTheOwnHandWithARaisedSelection)
{
    addFelt();
    ownBoard();
    board->selectCards(rowBytes({1, 2, 6, 7}));
    // The kind names don't tell the screen side: the KIND_LEFT board stands at x 1030 and the
    // KIND_RIGHT one at x 106.
    auto* left = DDZHandCardNode::create(nullptr, false, 2, DDZHandCardNode::KIND_LEFT);
    left->setPosition(1030, 420);
    scene->addChild(left);
    auto* right = DDZHandCardNode::create(nullptr, false, 1, DDZHandCardNode::KIND_RIGHT);
    right->setPosition(106, 420);
    scene->addChild(right);
    for (int i = 0; i < 20; ++i) {
        left->addCard(0x00);
    }
    for (int i = 0; i < 17; ++i) {
        right->addCard(0x00);
    }
    left->layoutCards();
    right->layoutCards();
    // A card under the running touch shows its mark.
    board->getCards()[12]->addMark();
    qeltest::runSeconds(0.3f);
    shot("ddz_hand_board.png");
    // The mark added by hand to card 12 doesn't count as raised, so the four selected cards
    // remain.
    EXPECT_EQ(board->getRaisedCards().size(), 4u);
}

} // namespace
