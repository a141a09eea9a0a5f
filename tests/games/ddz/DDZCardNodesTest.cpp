// The landlord card sprite, the bottom cards and the played-card rows.
#include <gtest/gtest.h>

#include "DDZNodeFixture.h"
#include "games/ddz/DDZAutoNode.h"
#include "games/ddz/DDZCardDipaiNode.h"
#include "games/ddz/DDZCardOutList.h"
#include "games/ddz/DDZClockNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZPokerCard.h"
#include "support/DDZTestCards.h"

// Checks how landlord cards are drawn, from one card sprite up to the nodes built out of it. A
// byte goes through DDZPokerCard, which takes it or refuses it, and the bottom-card node and the
// played rows are then tested on top of that, down to the exact position of their cards. Nodes
// that are to be laid out or run are added to the fixture's scene, and a LogCapture has to exist
// before the call whose log line is checked. The last test takes the layout files away and runs
// the neighbouring table nodes as well.
USING_NS_CC;
using DDZ::DDZCardDipaiNode;
using DDZ::DDZCardOutList;
using DDZ::DDZPokerCard;
using ddztest::cards;

namespace {

class CardNodesTest : public ddztest::NodeTest {};

TEST_F(CardNodesTest, EveryCardByteHasItsImageAndNoOtherByteMakesACard)
{
    // Counts the sprites made, so the loop can't pass by agreeing with a DDZIsCard that takes too
    // many or too few bytes: 54 cards plus 0x00, the back, give 55.
    int made = 0;
    qeltest::LogCapture logs; // one line per refused byte
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int b = 0; b <= 0xFF; ++b) {
        auto byte = static_cast<unsigned char>(b);
        DDZPokerCard* card = DDZPokerCard::create(byte);
        bool expected = b == 0 || DDZIsCard(b);
        ASSERT_EQ(card != nullptr, expected) << "byte " << b;
        if (!card) {
            continue;
        }
        ++made;
        EXPECT_EQ(card->getCard(), byte);
        EXPECT_FALSE(card->isPlaceholder()) << DDZPokerCard::cardImageName(byte) << " is missing from res/";
        EXPECT_TRUE(card->getContentSize().equals(Size(100, 140))) << b;
    }
    EXPECT_EQ(made, 55);
    EXPECT_EQ(DDZPokerCard::cardImageName(0x00), "ddzcard/0x00.png");
    EXPECT_EQ(DDZPokerCard::cardImageName(0x2D), "ddzcard/0x2D.png");
    EXPECT_EQ(DDZPokerCard::cardImageName(0x4F), "ddzcard/0x4F.png");
    // Refused bytes written out by hand, since the loop above takes its expectation from DDZIsCard
    // and would follow a mistake there.
    for (unsigned char bad : {0x0E, 0x10, 0x50, 0xFF}) {
        EXPECT_EQ(DDZPokerCard::create(bad), nullptr) << int(bad);
    }
}

TEST_F(CardNodesTest, MarkIsOneChildAddedOnceAndRemoved)
{
    DDZPokerCard* card = DDZPokerCard::create(0x13);
    card->addMark();
    // The second call must find the mark already there; the child count of 1 below shows that it
    // adds no second sprite.
    card->addMark();
    ASSERT_EQ(card->getChildrenCount(), 1);
    auto* mark = dynamic_cast<Sprite*>(card->getChildByTag(DDZPokerCard::MARK_TAG));
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isPlaceholder());
    EXPECT_EQ(mark->getLocalZOrder(), 1);
    EXPECT_EQ(mark->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(mark->getPosition(), Vec2::ZERO);
    card->removeMark();
    EXPECT_FALSE(card->hasMark());

    // Another card on the same sprite; a byte without an image changes nothing.
    EXPECT_TRUE(card->setCard(0x4E));
    EXPECT_EQ(card->getCard(), 0x4E);
    // A refused byte returns false and leaves the card at 0x4E, so a caller can ignore the result
    // and still have a valid face.
    EXPECT_FALSE(card->setCard(0x45));
    EXPECT_EQ(card->getCard(), 0x4E);
}

TEST_F(CardNodesTest, BottomCardsAreHiddenThenBacksThenFaces)
{
    DDZCardDipaiNode* bottom = DDZCardDipaiNode::create();
    ASSERT_NE(bottom, nullptr);
    scene->addChild(bottom);
    const float xs[] = {-60, 0, 60};
    for (int i = 0; i < 3; ++i) {
        DDZPokerCard* c = bottom->getCard(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getParent(), bottom) << "on the node, not on the layout's root";
        EXPECT_FLOAT_EQ(c->getScale(), 0.5f);
        EXPECT_EQ(c->getPosition(), Vec2(xs[i], 0));
        EXPECT_FALSE(c->isVisible());
        EXPECT_EQ(c->getCard(), 0x00);
    }
    bottom->showBacks();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(bottom->getCard(i)->isVisible());
    }
    // Hides the three backs again, so that the next step can show that setCard reveals its own
    // slot and leaves slot 0 hidden.
    bottom->reset();
    bottom->setCard(1, 0x4E);
    EXPECT_TRUE(bottom->getCard(1)->isVisible());
    EXPECT_EQ(bottom->getCard(1)->getCard(), 0x4E);
    EXPECT_FALSE(bottom->getCard(0)->isVisible());
    bottom->setCard(1, 0x45); // no card: shown, unchanged
    EXPECT_EQ(bottom->getCard(1)->getCard(), 0x4E);
    // Slot 2 held no face since the reset, so the refused byte leaves the back, 0x00, and the slot
    // still becomes visible.
    bottom->setCard(2, 0x45);
    EXPECT_TRUE(bottom->getCard(2)->isVisible());
    EXPECT_EQ(bottom->getCard(2)->getCard(), 0x00);

    qeltest::LogCapture logs;
    // Indexes run from 0 to 2; one outside is logged and dropped, and getCard answers null for it.
    bottom->setCard(3, 0x01);
    bottom->setCard(-1, 0x01);
    EXPECT_TRUE(logs.contains("no bottom card 3"));
    EXPECT_EQ(bottom->getCard(3), nullptr);

    // Slot 1 still shows 0x4E here, so this proves that showBacks turns a face over as well as
    // showing hidden cards.
    bottom->showBacks();
    EXPECT_EQ(bottom->getCard(1)->getCard(), 0x00);
}

TEST_F(CardNodesTest, PlayedRowsLineUpAndTheOtherSeatsWrapAfterTwelve)
{
    // Cards are 100 x 140 at scale 0.6: w = 60, h = 84.
    const float w = 60, h = 84;
    ddztest::Cards seventeen = cards("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6");
    struct Case {
        int kind;
        size_t count;
        float width;
        Vec2 anchor;
    };
    // Neighbouring cards stand 25 apart and the last shows its full width: 17 cards in one line
    // take 16 * 25 + 60 = 460. Kinds 1 and 2 wrap, so 17 cards are as wide as a full line of 12,
    // 11 * 25 + 60 = 335. The anchor keeps kind 0 centred, kind 1 fixed at its left edge and kind
    // 2 at its right.
    const Case cases[] = {
        {0, 17, 16 * 25 + w, Vec2(0.5f, 0)},
        {1, 17, w + 275, Vec2(0, 0)},
        {2, 17, w + 275, Vec2(1, 0)},
        {1, 12, 11 * 25 + w, Vec2(0, 0)},
        {2, 3, 2 * 25 + w, Vec2(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.count << " cards");
        DDZCardOutList* row = DDZCardOutList::create(c.kind);
        ASSERT_NE(row, nullptr);
        scene->addChild(row);
        EXPECT_EQ(row->getAnchorPoint(), c.anchor);
        // If the anchor were ignored for positioning, as cocos2d layers do by default, the row
        // would not grow from the side its anchor names.
        EXPECT_FALSE(row->isIgnoreAnchorPointForPosition());
        row->showCards(ddztest::Cards(seventeen.begin(), seventeen.begin() + c.count));
        ASSERT_EQ(row->getCards().size(), c.count);
        EXPECT_NEAR(row->getContentSize().width, c.width, 0.001f);
        // The height stays that of one line even for 17 wrapped cards; the second line hangs below
        // the node's origin.
        EXPECT_NEAR(row->getContentSize().height, h, 0.001f);
        for (size_t i = 0; i < c.count; ++i) {
            DDZPokerCard* card = row->getCards()[i];
            int line = c.kind == 0 ? 0 : static_cast<int>(i) / 12;
            int column = c.kind == 0 ? static_cast<int>(i) : static_cast<int>(i) % 12;
            EXPECT_NEAR(card->getPositionX(), column * 25 + w / 2, 0.001f) << i;
            EXPECT_NEAR(card->getPositionY(), -line * 70.0f, 0.001f) << i;
            EXPECT_EQ(card->getAnchorPoint(), Vec2(0.5f, 0));
            // The order rises with the index, so each card covers the right part of the one before
            // and leaves its left 25 units showing.
            EXPECT_EQ(card->getLocalZOrder(), static_cast<int>(i));
            EXPECT_EQ(card->getTag(), static_cast<int>(i));
            EXPECT_EQ(card->getCard(), seventeen[i]);
        }
        // An empty list clears the row and keeps its size.
        row->showCards({});
        EXPECT_TRUE(row->getCards().empty());
        EXPECT_EQ(row->getChildrenCount(), 0);
        EXPECT_NEAR(row->getContentSize().width, c.width, 0.001f);
        row->removeFromParent();
    }
}

TEST_F(CardNodesTest, ARowLeavesOutAByteWithoutACard)
{
    DDZCardOutList* row = DDZCardOutList::create(0);
    scene->addChild(row);
    qeltest::LogCapture logs;
    // The bad byte stands in the middle to show that the cards after it are still added.
    row->showCards({0x03, 0x45, 0x04});
    EXPECT_EQ(row->getCards().size(), 2u);
    EXPECT_TRUE(logs.contains("no card image for byte 0x45"));
    row->clear();
    EXPECT_TRUE(row->getCards().empty());
}

TEST_F(CardNodesTest, PictureOfTheBottomCardsAndPlayedRows)
{
    addFelt();
    DDZCardDipaiNode* bottom = DDZCardDipaiNode::create();
    bottom->setPosition(568, 570);
    scene->addChild(bottom);
    bottom->setCard(0, 0x4F);
    bottom->setCard(1, 0x21);
    bottom->setCard(2, 0x0D);
    DDZCardDipaiNode* backs = DDZCardDipaiNode::create();
    backs->setPosition(568, 470);
    scene->addChild(backs);
    backs->showBacks();

    DDZCardOutList* own = DDZCardOutList::create(0);
    own->setPosition(568, 230);
    scene->addChild(own);
    own->showCards(ddztest::hand("3 3 3 4 4 4 7 8"));
    DDZCardOutList* right = DDZCardOutList::create(2);
    right->setPosition(1000, 330);
    scene->addChild(right);
    // Seventeen cards force the wrap; anchored at its right edge, the row reaches from x = 665 to
    // 1000.
    right->showCards(ddztest::hand("3 4 5 6 7 8 9 10 J Q K A 2 2 SJ BJ 5"));
    DDZCardOutList* left = DDZCardOutList::create(1);
    left->setPosition(136, 330);
    scene->addChild(left);
    left->showCards(ddztest::hand("10 10 10 10"));
    shot("ddz_bottom_and_rows.png");
    EXPECT_EQ(right->getCards().size(), 17u);
}

} // namespace

namespace {

// Missing layouts (a broken install): every node logs what it misses and
// keeps working with what it has.
TEST_F(CardNodesTest, NodesWithoutTheirLayoutsLogAndCarryOn)
{
    // Has to come before the create calls, which look for the layouts.
    FileUtils::getInstance()->setSearchPaths({"NoSuchFolder"});
    qeltest::LogCapture logs;
    auto* seat = DDZ::DDZPlayerNode::create(true);
    auto* clock = DDZ::DDZClockNode::create();
    auto* panel = DDZ::DDZOperatorNode::create();
    auto* overlay = DDZ::DDZAutoNode::create();
    auto* bottom = DDZCardDipaiNode::create();
    ASSERT_TRUE(seat && clock && panel && overlay && bottom);
    // The vector's type is spelled out because the five pointers have different classes, from
    // which a plain braced list can't deduce one.
    for (Node* n : std::vector<Node*>{seat, clock, panel, overlay, bottom}) {
        scene->addChild(n);
    }
    EXPECT_TRUE(logs.contains("DDZPlayerNode.csb"));
    EXPECT_TRUE(logs.contains("DDZOperatorNode.csb"));

    // These calls have no result to check; the test is that each gets by without the widgets a
    // layout would have supplied.
    seat->setIdText("x");
    seat->setRole(2);
    seat->startCountdown(1);
    seat->showOffline();
    seat->showWarning();
    seat->reset();
    clock->start(2);
    clock->setTimeText(3);
    panel->setPanel(DDZ::DDZOperatorNode::MODE_PLAY, 1);
    panel->show(true);
    // Buttons come from the layout, so callers must expect null, whereas the bottom cards exist
    // without it and still take a face.
    EXPECT_EQ(panel->getButton(DDZ::DDZOperatorNode::TAG_PLAY), nullptr);
    EXPECT_EQ(overlay->getButton(), nullptr);
    bottom->setCard(0, 0x4F);
    EXPECT_EQ(bottom->getCard(0)->getCard(), 0x4F);
    // Longer than the clock's 2 seconds, so it has run out and hidden itself, and the panel's move
    // has ended.
    qeltest::runSeconds(3);
    EXPECT_FALSE(seat->isCountingDown());
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(panel->isMoving());
}

} // namespace
