// The landlord seat view and its clock: where the countdown ring sits and
// how it runs with the turn, the clock's whole seconds, roles, offline prompt
// and warning light.
#include <gtest/gtest.h>

#include "DDZNodeFixture.h"
#include "games/ddz/DDZClockNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/shared/CountdownRing.h"
#include "ui/CocosGUI.h"

// Checks the seat view and the clock node by running frames for a chosen time and reading their
// state in between. Each test builds its own nodes, the seats through one helper that also watches
// the log for failed layout lookups. The seat's ring and the separate clock are started
// independently and do not share a countdown. Many expectations depend on which side the seat is
// on: a right-hand seat uses its left role icon and left warning holder, the other variant the
// right ones.
USING_NS_CC;
using DDZ::DDZClockNode;
using DDZ::DDZPlayerNode;

namespace {

// Each call of the helper adds a further seat to the scene, so one test can compare both variants.
class SeatTest : public ddztest::NodeTest {
protected:
    DDZPlayerNode* seat(bool rightHand, const Vec2& at = Vec2(500, 300))
    {
        // The capture has to exist before create(), because the layout's children are looked up
        // during creation and a missing one is reported through the log.
        qeltest::LogCapture logs;
        DDZPlayerNode* node = DDZPlayerNode::create(rightHand);
        EXPECT_FALSE(logs.contains("LayoutLookup")) << "the layout has every child the seat looks up";
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
};

TEST_F(SeatTest, LayoutLoadsWithItsChildrenAndStartsEmpty)
{
    DDZPlayerNode* node = seat(false);
    ASSERT_NE(node->getRing(), nullptr);
    EXPECT_EQ(node->getRing()->getParent()->getName(), "Node_time");
    EXPECT_FALSE(node->getRing()->getSprite()->isPlaceholder());
    // These parts appear on demand, so a fresh seat must show none of them.
    for (Node* n : std::vector<Node*>{node->getRing(), node->getMask(), node->getResultSprite(), node->getDoubledMark(),
             node->getLeftRoleIcon(), node->getRightRoleIcon()}) {
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(n->isVisible()) << n->getName();
    }
    ASSERT_NE(node->getIdText(), nullptr);
    ASSERT_NE(node->getAddressText(), nullptr);
    ASSERT_NE(node->getGoldText(), nullptr);
    EXPECT_EQ(node->getIdText()->getString(), "");
    node->setIdText("robot_7");
    node->setAddressText("杭州");
    node->setGoldText("1234.5");
    EXPECT_EQ(node->getIdText()->getString(), "robot_7");
    EXPECT_EQ(node->getAddressText()->getString(), "杭州");
    EXPECT_EQ(node->getGoldText()->getString(), "1234.5");

    // The doubled mark sits on the side away from the role icon.
    EXPECT_EQ(node->getDoubledMark()->getPositionX(), 25);
    // Builds a second seat of the other variant: the mark moves from x 25 to x 75.
    EXPECT_EQ(seat(true)->getDoubledMark()->getPositionX(), 75);
}

TEST_F(SeatTest, TheRingRunsSilentlyWithTheTurnAndStopHidesIt)
{
    // The landlord table's seconds are its clock node's; the seat's ring
    // keeps quiet.
    DDZPlayerNode* node = seat(false);
    EXPECT_EQ(node->getRing()->getClockSound(), "");
    node->startCountdown(15);
    EXPECT_TRUE(node->getRing()->isVisible());
    EXPECT_TRUE(node->isCountingDown());
    EXPECT_EQ(node->getRing()->getTotal(), 15.0f);
    // One of the 15 seconds passes, so the countdown is far from its end and the state checked
    // below can come from stopCountdown() alone.
    qeltest::runSeconds(1);
    node->stopCountdown();
    EXPECT_FALSE(node->getRing()->isVisible());
    EXPECT_FALSE(node->isCountingDown());
}

TEST_F(SeatTest, RolesGoBesideTheSeatOnItsOuterSide)
{
    struct Case {
        bool rightHand;
        int role;
        bool leftShown;
        bool rightShown;
        const char* frame;
    };
    // Role 2 gets the dizhu frame and 0 gets no icon. The other values tried, 1 and even 7, get
    // the nongming frame. The side follows from the seat variant and not from the role.
    const Case cases[] = {
        {true, 2, true, false, "Dizhu/dizhu_xs_dizhu.png"},
        {false, 2, false, true, "Dizhu/dizhu_xs_dizhu.png"},
        {false, 1, false, true, "Dizhu/dizhu_xs_nongming.png"},
        {true, 7, true, false, "Dizhu/dizhu_xs_nongming.png"},
        {false, 0, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "right-hand " << c.rightHand << ", role " << c.role);
        DDZPlayerNode* node = seat(c.rightHand);
        // Role 2 is set first so that the second call has something to undo: role 0 must hide a
        // visible icon, and role 1 must replace a frame already set.
        node->setRole(2);
        node->setRole(c.role);
        EXPECT_EQ(node->getLeftRoleIcon()->isVisible(), c.leftShown);
        EXPECT_EQ(node->getRightRoleIcon()->isVisible(), c.rightShown);
        if (c.frame) {
            // Exactly one icon is shown in the rows that name a frame, so leftShown is enough to
            // pick it.
            Sprite* icon = c.leftShown ? node->getLeftRoleIcon() : node->getRightRoleIcon();
            EXPECT_EQ(icon->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
        }
        // Takes the seat out again so that the rows do not pile up in the scene.
        node->removeFromParent();
    }
}

TEST_F(SeatTest, OfflineShowsTheMaskAndAFadingPrompt)
{
    DDZPlayerNode* node = seat(false);
    node->showOffline();
    EXPECT_TRUE(node->getMask()->isVisible());
    EXPECT_TRUE(node->getResultSprite()->isVisible());
    EXPECT_EQ(node->getResultSprite()->getSpriteFrame(),
        SpriteFrameCache::getInstance()->getSpriteFrameByName("Public/tsdiaoxian.png"));
    qeltest::runSeconds(1.5f);
    // A linear fade over 3 s stands at half of 255, about 128, after 1.5 s. The tolerance of 8
    // absorbs the size of the frame steps.
    EXPECT_NEAR(node->getResultSprite()->getOpacity(), 128, 8);
    qeltest::runSeconds(1.6f);
    // 3.1 s have passed in total, so the fade is over. The prompt ends fully transparent while the
    // mask stays until hideOffline().
    EXPECT_EQ(node->getResultSprite()->getOpacity(), 0);
    node->hideOffline();
    EXPECT_FALSE(node->getMask()->isVisible());
}

TEST_F(SeatTest, WarningLightFlashesOnTheOuterSideReusesItsSpriteAndGoesWithReset)
{
    DDZPlayerNode* node = seat(true);
    node->showWarning();
    ASSERT_EQ(node->getWarningHolderInUse(), node->getLeftWarningHolder());
    // Found by its tag, the same key the check for reuse relies on below.
    auto* light = dynamic_cast<Sprite*>(node->getLeftWarningHolder()->getChildByTag(DDZPlayerNode::WARNING_TAG));
    ASSERT_NE(light, nullptr);
    SpriteFrame* lit = SpriteFrameCache::getInstance()->getSpriteFrameByName("Dizhu/dizhu_ts_jingbaoqi_01.png");
    SpriteFrame* dim = SpriteFrameCache::getInstance()->getSpriteFrameByName("Dizhu/dizhu_ts_jingbaoqi_02.png");
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(dim, nullptr);
    // Two frames in 0.25 s, over and over.
    int litSeen = 0, dimSeen = 0;
    // Samples the sprite after each of 60 frames. An even split would give 30 for each picture;
    // asking for more than 20 leaves room for where in the cycle the sampling begins.
    for (int i = 0; i < 60; ++i) {
        qeltest::runFrames(1);
        litSeen += light->getSpriteFrame() == lit ? 1 : 0;
        dimSeen += light->getSpriteFrame() == dim ? 1 : 0;
    }
    EXPECT_GT(litSeen, 20);
    EXPECT_GT(dimSeen, 20);

    // A second warning while one is flashing must keep the same sprite; otherwise the lights would
    // stack up in the holder.
    node->showWarning();
    EXPECT_EQ(node->getLeftWarningHolder()->getChildrenCount(), 1);
    EXPECT_EQ(node->getLeftWarningHolder()->getChildByTag(DDZPlayerNode::WARNING_TAG), light);
    EXPECT_EQ(node->getRightWarningHolder()->getChildrenCount(), 0);

    // Here reset() removes the light from its holder instead of just hiding it.
    node->reset();
    EXPECT_EQ(node->getLeftWarningHolder()->getChildrenCount(), 0);
    DDZPlayerNode* other = seat(false);
    other->showWarning();
    EXPECT_EQ(other->getWarningHolderInUse(), other->getRightWarningHolder());
    EXPECT_EQ(other->getRightWarningHolder()->getChildrenCount(), 1);
}

TEST_F(SeatTest, ResetKeepsACountdownRunningBehindTheHiddenRing)
{
    DDZPlayerNode* node = seat(false);
    node->setIdText("a");
    node->startCountdown(5);
    node->setRole(2);
    node->setDoubledVisible(true);
    // Hides the ring but does not stop its countdown, so isCountingDown() stays true although
    // nothing is visible. Code that needs the countdown ended has to call stopCountdown().
    node->reset();
    EXPECT_EQ(node->getIdText()->getString(), "");
    EXPECT_FALSE(node->getRing()->isVisible());
    EXPECT_FALSE(node->getDoubledMark()->isVisible());
    EXPECT_FALSE(node->getRightRoleIcon()->isVisible());
    EXPECT_TRUE(node->isCountingDown());
    // Just past the 5 s given at the start, which shows that the hidden countdown still reaches
    // its end by itself.
    qeltest::runSeconds(5.1f);
    EXPECT_FALSE(node->isCountingDown());
}

TEST_F(SeatTest, ClockShowsWholeSecondsAndHidesAtZero)
{
    DDZClockNode* clock = DDZClockNode::create();
    ASSERT_NE(clock, nullptr);
    scene->addChild(clock);
    ASSERT_NE(clock->getTimeText(), nullptr);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(clock->getTime(), 0);

    clock->start(15.0f);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->getTimeText()->getString(), "15");
    qeltest::runFrames(1, 0.1f); // scheduled now, ticking from the next frame
    qeltest::runFrames(1, 0.1f);
    // One tick leaves 14.9 s. The fraction is cut off and not rounded, so the text is already 14.
    EXPECT_EQ(clock->getTimeText()->getString(), "14");

    clock->start(5.9f);
    // 5.9 is cut to 5 and padded to two digits. Starting again while the clock is ticking replaces
    // the old time.
    EXPECT_EQ(clock->getTimeText()->getString(), "05");
    // 58 steps of 0.1 s use up about 5.8 of the 5.9 s. What is left is under a second, so the
    // clock reads 00 but must stay visible until the time has really run out.
    qeltest::runFrames(58, 0.1f);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->getTimeText()->getString(), "00");
    qeltest::runFrames(2, 0.1f);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(clock->isTicking());

    // Stopped before a single frame has run, so stop() must also cancel a clock that has not
    // ticked yet.
    clock->start(10);
    clock->stop();
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(clock->isTicking());
    // Writes the text directly, without starting the clock.
    clock->setTimeText(7);
    EXPECT_EQ(clock->getTimeText()->getString(), "07");

    // A time beyond int shows the largest int rather than being undefined.
    clock->start(9.2e18f);
    EXPECT_EQ(clock->getTimeText()->getString(), "2147483647");
    // Lets the clock tick with the huge value as well, not just display it once.
    qeltest::runFrames(2, 0.1f);
    clock->stop();
}

TEST_F(SeatTest, PictureOfThreeSeatsAndClocks)
{
    addFelt();
    DDZPlayerNode* me = seat(false, Vec2(40, 230));
    // View seat 1 sits on the left of the window, seat 2 (the right-hand variant) on the right.
    DDZPlayerNode* left = seat(false, Vec2(40, 440));
    DDZPlayerNode* right = seat(true, Vec2(990, 440));
    me->setIdText("我自己");
    me->setAddressText("本地");
    me->setGoldText("10000");
    me->setRole(2);
    me->startCountdown(20);
    right->setIdText("robot_1");
    right->setAddressText("杭州");
    right->setGoldText("8560.5");
    right->setRole(1);
    right->setDoubledVisible(true);
    right->showWarning();
    left->setIdText("robot_2");
    left->setAddressText("成都");
    left->setGoldText("920");
    left->setRole(1);
    left->showOffline();
    for (Vec2 at : {Vec2(260, 300), Vec2(880, 500), Vec2(260, 500)}) {
        DDZClockNode* clock = DDZClockNode::create();
        clock->setPosition(at);
        scene->addChild(clock);
        // The clock at x 880 gets 9.5 s and the two at x 260 get 15 s. After the 7 s below they
        // still have about 2.5 and 8 s left, so all three are in the picture.
        clock->start(at.x > 500 ? 9.5f : 15.0f);
    }
    qeltest::runSeconds(7.0f); // the ring at 65 %: yellow
    shot("ddz_seats_clocks.png");
    EXPECT_TRUE(me->getRing()->isVisible());
}

} // namespace
