// The table nodes together, where the table puts them, while bidding and
// while playing: a picture to look at (QEL_SAVE_FRAMES) and a check that
// nothing of the own hand hides under the panel or runs off the window.
#include <gtest/gtest.h>

#include "DDZNodeFixture.h"
#include "games/ddz/DDZCardDipaiNode.h"
#include "games/ddz/DDZCardOutList.h"
#include "games/ddz/DDZClockNode.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZPokerCard.h"
#include "support/DDZTestCards.h"
#include "ui/CocosGUI.h"

// Puts the table's nodes into an empty scene at fixed window positions and drives them through
// their own calls, with no game scene or server behind them. SetUp builds one view, hand, played
// row and clock per seat plus the shared bottom cards and button panel; deal then fills the three
// hands. The tests set up a moment of the game, let time run so that movements settle, save the
// picture and measure what stands where. Measuring is done in world coordinates, since cards and
// buttons have different parents.
USING_NS_CC;
using namespace DDZ;

namespace {

class TablePictureTest : public ddztest::NodeTest {
protected:
    void SetUp() override
    {
        NodeTest::SetUp();
        addFelt();
        // The index is the seat: 0 is the own one, 1 the left and 2 the right. Boards, rows and
        // clocks of seats 1 and 2 mirror each other on the 1136 wide window: 150 + 986, 250 + 886
        // and 210 + 926 all give 1136.
        const Vec2 seats[] = {Vec2(30, 200), Vec2(30, 400), Vec2(1006, 400)};
        const Vec2 boards[] = {Vec2(568, 14), Vec2(150, 330), Vec2(986, 330)};
        const Vec2 rows[] = {Vec2(568, 205), Vec2(250, 390), Vec2(886, 390)};
        const Vec2 clocks[] = {Vec2(568, 330), Vec2(210, 500), Vec2(926, 500)};
        const char* names[] = {"我自己", "robot_1", "robot_2"};
        const char* places[] = {"本地", "杭州", "成都"};
        for (int i = 0; i < 3; ++i) {
            seatViews[i] = DDZPlayerNode::create(i == 2);
            seatViews[i]->setPosition(seats[i]);
            seatViews[i]->setIdText(names[i]);
            seatViews[i]->setAddressText(places[i]);
            seatViews[i]->setGoldText(i == 0 ? "10000" : "5000");
            scene->addChild(seatViews[i]);
            // The flag is true for seat 0 alone, the hand that deal fills with real card bytes;
            // the other two get 0x00 for each card.
            handBoards[i] = DDZHandCardNode::create(nullptr, i == 0, static_cast<unsigned char>(i), i);
            handBoards[i]->setPosition(boards[i]);
            scene->addChild(handBoards[i]);
            playedRows[i] = DDZCardOutList::create(i);
            playedRows[i]->setPosition(rows[i]);
            scene->addChild(playedRows[i]);
            seatClocks[i] = DDZClockNode::create();
            seatClocks[i]->setPosition(clocks[i]);
            scene->addChild(seatClocks[i]);
        }
        bottom = DDZCardDipaiNode::create();
        bottom->setPosition(568, 530);
        scene->addChild(bottom);
        panel = DDZOperatorNode::create();
        // The panel starts hidden, so a test has to choose its buttons with setPanel and then call
        // show(true). It is added last, and among children of equal z order the later one is drawn
        // on top.
        panel->setPosition(DDZOperatorNode::HIDDEN_POSITION);
        panel->setVisible(false);
        scene->addChild(panel);
    }

    // Takes the own hand as card names and the opponents' hands as mere counts. The layout runs
    // after the last card is in, so it sees the full hands. Nothing is cleared first: a second
    // call would add to the cards already there.
    void deal(const char* own, int left, int right)
    {
        for (unsigned char c : ddztest::hand(own)) {
            handBoards[0]->addCard(c);
        }
        for (int i = 0; i < left; ++i) {
            handBoards[1]->addCard(0x00);
        }
        for (int i = 0; i < right; ++i) {
            handBoards[2]->addCard(0x00);
        }
        for (DDZHandCardNode* b : handBoards) {
            b->layoutCards();
        }
    }

    // Plain pointers indexed by seat; the scene holds the nodes once they are added.
    DDZPlayerNode* seatViews[3] = {};
    DDZHandCardNode* handBoards[3] = {};
    DDZCardOutList* playedRows[3] = {};
    DDZClockNode* seatClocks[3] = {};
    DDZCardDipaiNode* bottom = nullptr;
    DDZOperatorNode* panel = nullptr;
};

TEST_F(TablePictureTest, WhileBidding)
{
    // Three hands of 17 make 51 cards, which with the three bottom cards is the full deck of 54.
    deal("3 3 4 5 6 7 7 8 9 10 J Q K A 2 SJ BJ", 17, 17);
    bottom->showBacks();
    seatViews[0]->startCountdown(15);
    seatClocks[0]->start(15);
    panel->setPanel(DDZOperatorNode::MODE_CALL, 1);
    panel->show(true);
    // The panel comes from its hidden position, so the buttons are measured after time has run.
    // Two seconds stay well inside the 15 second countdown.
    qeltest::runSeconds(2.0f);
    shot("ddz_table_bidding.png");

    // The buttons stand above the own hand's top edge.
    ui::Button* call = panel->getButton(DDZOperatorNode::TAG_CALL_2);
    // The bounding box is in the space of the button's parent, so the parent converts it. The
    // hand's top is a point in the hand's own space, so the hand converts that one itself.
    Rect button = call->getBoundingBox();
    Vec2 buttonBottom = call->getParent()->convertToWorldSpace(Vec2(button.getMinX(), button.getMinY()));
    float handTop = handBoards[0]->convertToWorldSpace(Vec2(0, handBoards[0]->getContentSize().height)).y;
    EXPECT_GT(buttonBottom.y, handTop);
}

TEST_F(TablePictureTest, WhilePlayingWithASelectedHand)
{
    // 20 cards, the 17 dealt and the three bottom ones: the landlord's hand before the first play,
    // and so the longest one the window has to hold.
    deal("3 3 4 5 6 7 7 8 9 10 J Q K A 2 2 SJ BJ 9 9", 14, 15);
    bottom->setCard(0, 0x2C);
    bottom->setCard(1, 0x19);
    bottom->setCard(2, 0x4F);
    seatViews[0]->setRole(DDZPlayerNode::ROLE_LANDLORD);
    seatViews[1]->setRole(DDZPlayerNode::ROLE_FARMER);
    seatViews[2]->setRole(DDZPlayerNode::ROLE_FARMER);
    seatViews[2]->setDoubledVisible(true);
    playedRows[1]->showCards(ddztest::hand("8 8 8 5"));
    playedRows[2]->showCards(ddztest::hand("Q Q Q 6"));
    std::vector<unsigned char> selection;
    // These are places on the board, while selectCards wants card bytes, so each place is looked
    // up first.
    for (int i : {11, 12, 13}) {
        selection.push_back(handBoards[0]->getCards()[i]->getCard());
    }
    handBoards[0]->selectCards(selection);
    seatViews[0]->startCountdown(20);
    seatClocks[0]->start(20);
    panel->setPanel(DDZOperatorNode::MODE_PLAY, 0);
    panel->show(true);
    qeltest::runSeconds(4.0f);
    shot("ddz_table_playing.png");

    // Every own card lies inside the window, raised ones too.
    for (DDZPokerCard* card : handBoards[0]->getCards()) {
        // A card's bounding box is in the board's space: its origin is the lower left corner, its
        // maxima the upper right. A hand that is too wide would fail at the left or right, a card
        // raised too far at the top.
        Vec2 low = handBoards[0]->convertToWorldSpace(card->getBoundingBox().origin);
        Vec2 high = handBoards[0]->convertToWorldSpace(
            Vec2(card->getBoundingBox().getMaxX(), card->getBoundingBox().getMaxY()));
        EXPECT_GE(low.x, 0);
        EXPECT_LE(high.x, 1136);
        EXPECT_LE(high.y, 640);
    }
    // Confirms that the selection took effect, so the loop above did measure raised cards.
    EXPECT_EQ(handBoards[0]->getRaisedCards().size(), 3u);
}

} // namespace
