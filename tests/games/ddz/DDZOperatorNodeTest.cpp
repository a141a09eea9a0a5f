// The landlord operation panel and the hosting overlay: the button groups,
// their frames and states, the slide, and what each press sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DDZNodeFixture.h"
#include "DDZRecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/ddz/DDZAutoNode.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/DDZTestCards.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

// Presses the buttons of the operation panel and the hosting overlay at their screen points and
// compares the raw frames that reach a local fake server. The fixture puts a delegate between a
// recording scene and the socket server, then hands the same delegate to the panel. Tests that
// check traffic call connect() first, press, and then collect the frames with sent(), which also
// empties the list for the next step. Results that stay on the client are read from the recording
// scene or from counters raised by callbacks. The picture tests need no connection.
USING_NS_CC;
using DDZ::DDZAutoNode;
using DDZ::DDZOperatorNode;
using Frames = std::vector<std::string>;
using ddztest::hexCards;

namespace {

// Fixture for the panel tests. The panel starts hidden at its hidden place, so a test that clicks
// has to bring it in with showPanel() first.
class PanelTest : public ddztest::NodeTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the last step below adds the panel to the scene. The
        // socket server and platform settings are reset before use, so nothing set by an earlier
        // test carries over.
        NodeTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new DDZ::DDZGameDelegate(&callbacks));
        CCSocketServer::getInstance()->setDelegate(delegate.get());
        panel = DDZOperatorNode::create();
        panel->setDelegate(delegate.get());
        panel->setPlayCallback([this] { ++plays; });
        panel->setPosition(DDZOperatorNode::HIDDEN_POSITION);
        panel->setVisible(false);
        scene->addChild(panel);
    }
    void TearDown() override
    {
        // The server holds a raw pointer to the delegate, so it is taken back before the server is
        // reset. The delegate itself is released last, after the base tear-down, so it outlives
        // the nodes that were given its address.
        if (CCSocketServer* server = CCSocketServer::getExistingInstance()) {
            server->clearDelegate(delegate.get());
        }
        qeltest::resetSocketServer();
        fake.reset();
        PlatformInfo::getInstance()->reset();
        NodeTest::TearDown();
        delegate.reset();
    }

    void connect()
    {
        // The fake server chooses the port, so it has to exist before the port is stored, and the
        // port has to be stored before connecting. One frame arrives as a result of connecting. It
        // is awaited and dropped so that later counts hold just what the test caused.
        fake.reset(new qeltest::FakeGameServer());
        PlatformInfo::getInstance()->setPort(fake->port());
        ASSERT_TRUE(connectGameServer());
        ASSERT_TRUE(fake->waitForFrames(1));
        fake->clearFrames();
    }

    Frames sent(size_t expected)
    {
        // The wait ends early once the expected number has come. The three extra frames and the
        // pump then give a surplus request time to arrive, so a button that sends twice makes the
        // comparison fail instead of passing unnoticed.
        fake->waitForFrames(expected, 1.0);
        qeltest::runFrames(3);
        fake->pump();
        Frames out;
        for (const auto& f : fake->frames()) {
            out.push_back(f.raw);
        }
        fake->clearFrames();
        return out;
    }

    // Where a button of the shown panel is on the screen.
    Vec2 buttonPoint(int tag) const
    {
        // A button's position is relative to its group, so the group does the conversion. The
        // point holds for the panel's current place and must be asked for again after a slide.
        return panel->getButton(tag)->getParent()->convertToWorldSpace(panel->getButton(tag)->getPosition());
    }

    void showPanel(int mode, int value)
    {
        panel->setPanel(mode, value);
        panel->show(true);
        // 0.4 s outlasts the slide, which the slide test finds finished after 0.35 s. Clicking
        // earlier would aim at a moving button.
        qeltest::runSeconds(0.4f);
        ASSERT_EQ(panel->getPosition(), DDZOperatorNode::SHOWN_POSITION);
    }

    // Declared before the delegate, which keeps its address: members are destroyed in reverse
    // order, so the recorder goes last.
    ddztest::RecordingScene callbacks;
    std::unique_ptr<DDZ::DDZGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    // Not owned here: create() returns an autoreleased node and the scene retains it when it is
    // added.
    DDZOperatorNode* panel = nullptr;
    // How often the panel has asked for a play through its callback.
    int plays = 0;
};

TEST_F(PanelTest, NineButtonsInThreeGroupsWithTheirTagsAndFrames)
{
    struct Case {
        int tag;
        const char* name;
        const char* group;
        const char* art;
    };
    const Case cases[] = {
        {101, "Button_1fen", "Node_jiaofen", "1fen"},
        {102, "Button_2fen", "Node_jiaofen", "2fen"},
        {103, "Button_3fen", "Node_jiaofen", "3fen"},
        {104, "Button_bujiao", "Node_jiaofen", "bujiao"},
        {105, "Button_jiabei", "Node_jiabei", "jiabei"},
        {106, "Button_bujiabei", "Node_jiabei", "bujiabei"},
        {107, "Button_chupai", "Node_chupai", "chupai"},
        {108, "Button_buchu", "Node_chupai", "buchu"},
        {109, "Button_tishi", "Node_chupai", "tishi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Button* b = panel->getButton(c.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getName(), c.name);
        EXPECT_EQ(b->getTag(), c.tag);
        EXPECT_EQ(b->getParent()->getName(), c.group);
        EXPECT_EQ(b->getParent()->getParent(), panel->getRoot());
        // The art name gives all three state frames: "1fen" becomes Dizhu/dizhu_btn_1fen_01.png
        // for normal, _02 for pressed and _03 for disabled.
        std::string base = std::string("Dizhu/dizhu_btn_") + c.art;
        EXPECT_EQ(b->getNormalFile(), base + "_01.png");
        EXPECT_EQ(b->getPressedFile(), base + "_02.png");
        EXPECT_EQ(b->getDisabledFile(), base + "_03.png");
        // PLIST means the name is looked up in the sprite frame cache and not opened as a file,
        // which is why the next check asks the cache for it.
        EXPECT_EQ(b->getNormalTexType(), ui::Widget::TextureResType::PLIST);
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(base + "_01.png"), nullptr);
        EXPECT_FALSE(b->getRendererNormal()->isPlaceholder());
    }
    // 100 and 110 are the neighbours of the valid range 101 to 109; an unknown tag must give null.
    EXPECT_EQ(panel->getButton(100), nullptr);
    EXPECT_EQ(panel->getButton(110), nullptr);
    for (int mode = 1; mode <= 3; ++mode) {
        ASSERT_NE(panel->getGroup(mode), nullptr);
        EXPECT_FALSE(panel->getGroup(mode)->isVisible());
    }
}

TEST_F(PanelTest, SetPanelShowsOneGroupAndAllowsOnlyHigherCallsAndNoPassWhenLeading)
{
    struct Case {
        int mode;
        int value;
        int shownGroup;                           // 0: none
        std::vector<std::pair<int, bool>> usable; // tag, enabled and bright
    };
    // All rows run on the same panel, so their order matters. In mode 1 the value is the highest
    // call so far: value 2 leaves 103 and the pass button 104. In mode 3 a value of 1 blocks the
    // pass 108, and the row after it, with value 0, shows that the button is given back. Mode 0
    // hides all three groups.
    const Case cases[] = {
        {1, 0, 1, {{101, true}, {102, true}, {103, true}, {104, true}}},
        {1, 1, 1, {{101, false}, {102, true}, {103, true}, {104, true}}},
        {1, 2, 1, {{101, false}, {102, false}, {103, true}, {104, true}}},
        {2, 0, 2, {{105, true}, {106, true}}},
        {3, 1, 3, {{107, true}, {108, false}, {109, true}}},
        {3, 0, 3, {{107, true}, {108, true}, {109, true}}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", value " << c.value);
        panel->setPanel(c.mode, c.value);
        EXPECT_EQ(panel->getMode(), c.mode);
        for (int g = 1; g <= 3; ++g) {
            EXPECT_EQ(panel->getGroup(g)->isVisible(), g == c.shownGroup) << "group " << g;
        }
        for (const auto& u : c.usable) {
            // Enabled decides whether a button takes touches and bright decides how it looks, so
            // both are checked.
            EXPECT_EQ(panel->getButton(u.first)->isEnabled(), u.second) << u.first;
            EXPECT_EQ(panel->getButton(u.first)->isBright(), u.second) << u.first;
        }
    }
}

TEST_F(PanelTest, SlidesInAndOutAndIgnoresARequestDuringASlide)
{
    panel->setPanel(DDZOperatorNode::MODE_CALL, 0);
    panel->show(true);
    EXPECT_TRUE(panel->isMoving());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), DDZOperatorNode::HIDDEN_POSITION);
    // Part of the way through the slide, so the height must lie strictly between the two end
    // positions.
    qeltest::runSeconds(0.15f);
    EXPECT_GT(panel->getPositionY(), DDZOperatorNode::HIDDEN_POSITION.y);
    EXPECT_LT(panel->getPositionY(), DDZOperatorNode::SHOWN_POSITION.y);
    panel->show(false); // lost: the panel is sliding in
    // Together with the 0.15 s above this makes 0.35 s, enough for the slide in to finish. Had the
    // request to hide been queued, the panel would be moving again here.
    qeltest::runSeconds(0.2f);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), DDZOperatorNode::SHOWN_POSITION);

    // This slide starts from rest and is accepted. The panel turns invisible by the time it ends,
    // and the dropped request does not bring it back.
    panel->show(false);
    panel->show(true); // lost: the panel is sliding out
    qeltest::runSeconds(0.35f);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), DDZOperatorNode::HIDDEN_POSITION);
}

TEST_F(PanelTest, AHiddenPanelStaysOutOfViewBelowTheWindow)
{
    // The scene slides the panel out after every own play, also a hosted
    // one while the panel is already away: nothing may come up for that.
    panel->setPanel(DDZOperatorNode::MODE_PLAY, 0);
    panel->show(false);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_FALSE(panel->isVisible());
    qeltest::runSeconds(0.15f);
    EXPECT_FALSE(panel->isVisible());

    // At its hidden place every button lies below the window's bottom edge.
    for (int tag = DDZOperatorNode::TAG_CALL_1; tag <= DDZOperatorNode::TAG_HINT; ++tag) {
        ui::Button* button = panel->getButton(tag);
        // The bounding box is in the group's space, so the group converts it. The box's top edge
        // is tested, because a button whose centre is below the window could still show its upper
        // half.
        Vec2 top = button->getParent()->convertToWorldSpace(
            Vec2(button->getBoundingBox().getMaxX(), button->getBoundingBox().getMaxY()));
        EXPECT_LE(top.y, 0.0f) << tag;
    }
}

TEST_F(PanelTest, ButtonsSendTheirRequestsAndPlayAsksTheScene)
{
    connect();
    // The snapshot's base score is 2.
    ddztest::dealOwnHand(*delegate, ddztest::cards("3 3 4 5 6 7 8 9 10 J Q K A 2 2 SJ BJ"));
    delegate->sortHand(0, 0);
    // Drops whatever dealing and sorting may have sent, so the next count starts at zero.
    fake->clearFrames();

    showPanel(DDZOperatorNode::MODE_CALL, 0);
    qeltest::click(buttonPoint(102));
    qeltest::click(buttonPoint(102)); // every press sends, also before the answer
    qeltest::click(buttonPoint(103));
    qeltest::click(buttonPoint(104));
    // The amount sent is the call times the base score: 2 x 2 = 4 for each press of 102, 3 x 2 = 6
    // for 103, and 0 for passing with 104.
    EXPECT_EQ(sent(4), (Frames{"!^^!15@4$$", "!^^!15@4$$", "!^^!15@6$$", "!^^!15@0$$"}));
    EXPECT_TRUE(panel->isVisible()) << "the panel waits for the server's answer";

    panel->setPanel(DDZOperatorNode::MODE_CALL, 1);
    qeltest::click(buttonPoint(101)); // disabled: nothing
    // There is no frame to wait for, so a few frames and a pump give a wrong request the chance to
    // show up.
    qeltest::runFrames(3);
    fake->pump();
    EXPECT_TRUE(fake->frames().empty());

    panel->setPanel(DDZOperatorNode::MODE_DOUBLE, 0);
    qeltest::click(buttonPoint(105));
    qeltest::click(buttonPoint(106));
    // 1 accepts doubling and 0 declines it.
    EXPECT_EQ(sent(2), (Frames{"!^^!17@1$$", "!^^!17@0$$"}));

    // Playing: a pass needs no raised card; play asks the scene and sends nothing itself.
    ASSERT_TRUE(ddztest::feed(*delegate, "24@15&0&0&&0&0&0&0"));
    panel->setPanel(DDZOperatorNode::MODE_PLAY, 0);
    qeltest::click(buttonPoint(107));
    EXPECT_EQ(plays, 1);
    qeltest::click(buttonPoint(108));
    // The list was not emptied after the press on 107, so finding just the pass (-1) here also
    // proves that the play button sent nothing.
    EXPECT_EQ(sent(1), (Frames{"!^^!24@-1$$"}));

    // The hint selects the lowest cards of the own hand when leading.
    callbacks.clear();
    qeltest::click(buttonPoint(109));
    // rfind with start position 0 can match at the beginning alone, which makes this a test for
    // the prefix.
    ASSERT_EQ(callbacks.last().rfind("select 0 ", 0), 0u) << callbacks.last();
    ddztest::Cards selected = callbacks.selected;
    // Sorted because the test cares which cards are selected, not in which order. The hand holds
    // two threes, and the hint must raise both.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(hexCards(selected), hexCards(ddztest::cards("3:0 3:1")));
}

TEST_F(PanelTest, PictureOfTheThreeGroups)
{
    addFelt();
    // Slides the panel in once; the later setPanel calls swap the group in place. Value 1 gives
    // pictures with a disabled button: call 1 here and the pass in the play group.
    showPanel(DDZOperatorNode::MODE_CALL, 1);
    shot("ddz_operator_call.png");
    panel->setPanel(DDZOperatorNode::MODE_DOUBLE, 0);
    shot("ddz_operator_double.png");
    panel->setPanel(DDZOperatorNode::MODE_PLAY, 1);
    shot("ddz_operator_play.png");
    EXPECT_TRUE(panel->getGroup(3)->isVisible());
}

// Adds nothing to the panel fixture; the separate name groups the overlay's tests.
class HostingOverlayTest : public PanelTest {};

TEST_F(HostingOverlayTest, ItsButtonTurnsHostingOffAndItsPanelCoversTheHand)
{
    connect();
    auto* board = DDZ::DDZHandCardNode::create(delegate.get(), true, 0, 0);
    board->setPosition(568, 20);
    scene->addChild(board);
    for (unsigned char c : ddztest::cards("3 4 5 6 7 8 9")) {
        board->addCard(c);
    }
    board->layoutCards();
    int assists = 0;
    // Counts finished selections on the hand and so tells whether a click got through to the
    // cards.
    board->setSelectionDoneCallback([&assists](DDZ::DDZHandCardNode*) { ++assists; });

    DDZAutoNode* overlay = DDZAutoNode::create();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->getPanel(), nullptr);
    ASSERT_NE(overlay->getButton(), nullptr);
    EXPECT_EQ(overlay->getButton()->getParent(), overlay->getPanel());
    overlay->setDelegate(delegate.get());
    // Order 102 puts the overlay above the board, which was added with the default order 0.
    scene->addChild(overlay, 102);
    qeltest::runFrames(1);

    // A card under the overlay cannot be picked.
    qeltest::click(board->convertToWorldSpace(Vec2(20, 70)));
    EXPECT_EQ(assists, 0);

    Vec2 button = overlay->getPanel()->convertToWorldSpace(overlay->getButton()->getPosition());
    qeltest::click(button);
    EXPECT_EQ(sent(1), (Frames{"!^^!21@0$$"}));
    EXPECT_TRUE(overlay->isVisible()) << "the scene hides it when the server confirms";

    // Hidden, it lets the table have its touches again.
    overlay->setVisible(false);
    // The same point as before. That it now counts shows that the overlay stopped the first click,
    // and not a badly aimed point.
    qeltest::click(board->convertToWorldSpace(Vec2(20, 70)));
    EXPECT_EQ(assists, 1);
}

TEST_F(HostingOverlayTest, PictureOfTheOverlayOverTheHand)
{
    addFelt();
    // No delegate is needed, since this hand is just drawn and never clicked.
    auto* board = DDZ::DDZHandCardNode::create(nullptr, true, 0, 0);
    board->setPosition(568, 20);
    scene->addChild(board);
    for (unsigned char c : ddztest::hand("3 3 4 5 6 7 8 9 10 J Q K A 2 2 SJ BJ")) {
        board->addCard(c);
    }
    board->layoutCards();
    scene->addChild(DDZAutoNode::create(), 102);
    shot("ddz_hosting_overlay.png");
    EXPECT_EQ(board->getCardCount(), 17);
}

} // namespace
