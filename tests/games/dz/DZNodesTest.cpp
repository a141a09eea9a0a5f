// The hold'em table's nodes on their own: the seat view's countdown, tips
// and cards, and the community cards' flip and reset.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "games/dz/DZUIGongpaiNode.h"
#include "games/dz/DZUIPlayerNode.h"
#include "games/shared/CardFaceImages.h"
#include "games/shared/CountdownRing.h"
#include "support/EngineTest.h"

using namespace cocos2d;

namespace {

// Drives a seat view and a community-card node by direct calls, with no server or delegate behind
// them, and reads the outcome from visibility, opacity, position and sprite frame. The fixture
// runs a scene with the app's own search paths, and each test adds its node to that scene so that
// timed effects advance. Immediate effects are checked right after the call, timed ones after
// frames have been run.
class DZNodesTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // runWithScene only queues the scene; the first frame makes it the running one. Nodes
        // added afterwards are entered at once, so their actions and schedules are not left
        // paused.
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        // FileUtils is shared by the whole process, so the paths saved in SetUp go back here;
        // otherwise later tests would look up files through the app's paths.
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    DZUIPlayerNode* seatView()
    {
        DZUIPlayerNode* seat = DZUIPlayerNode::create();
        scene->addChild(seat);
        return seat;
    }

    std::vector<std::string> savedPaths;
    Scene* scene = nullptr;
};

TEST_F(DZNodesTest, TheSeatsTurnRingRunsOutOrStopsAndAResetStopsIt)
{
    DZUIPlayerNode* seat = seatView();
    seat->startCountdown(1.0f);
    EXPECT_TRUE(seat->getCountdown()->isCounting());
    EXPECT_EQ(seat->getCountdown()->getParent(), seat->getTimeNode());
    qeltest::runSeconds(1.2f);
    EXPECT_FALSE(seat->getCountdown()->isCounting());
    EXPECT_GE(seat->getCountdown()->getClockTicks(), 1); // the hold'em ring always ticks

    // No frame runs between the start and the stop or reset, so a 10 second ring cannot have
    // expired by itself: the call alone must end it.
    seat->startCountdown(10.0f);
    seat->stopCountdown();
    EXPECT_FALSE(seat->getCountdown()->isCounting());
    seat->startCountdown(10.0f);
    seat->reset();
    EXPECT_FALSE(seat->getCountdown()->isCounting());
    // No time at all shows no ring.
    seat->startCountdown(0.0f);
    EXPECT_FALSE(seat->getCountdown()->isCounting());
}

TEST_F(DZNodesTest, TipsOfflineMarkAndFoldOnASeatView)
{
    DZUIPlayerNode* seat = seatView();
    seat->showHoleCard(0, 5);
    seat->showHoleCard(1, 6);
    seat->setActionTip(DZUIPlayerNode::TIP_OFFLINE);
    // The offline mark is independent of these tips: codes 1 to 5 and TIP_CLEAR leave it up, and
    // only the 0 after the loop takes it down.
    for (int code : {1, 2, 3, 4, 5, DZUIPlayerNode::TIP_CLEAR}) {
        seat->setActionTip(code);
        EXPECT_TRUE(seat->isPartVisible("Sprite_diaoxian")) << code;
    }
    EXPECT_FALSE(seat->isPartVisible("Sprite_allin"));
    seat->setActionTip(0);
    EXPECT_FALSE(seat->isPartVisible("Sprite_diaoxian"));
    EXPECT_TRUE(seat->isPartVisible("Sprite_mask"));
    EXPECT_TRUE(seat->isPartVisible("Sprite_qipai"));
    EXPECT_FALSE(seat->getLeftCard()->isVisible());
    // The tip fades but stays up: no cards show on a folded seat.
    qeltest::runSeconds(3.2f);
    // Visibility and opacity are separate: the tip is fully transparent by now, yet the seat still
    // counts as folded, so card 7 stays hidden below.
    EXPECT_EQ(seat->findPart("Sprite_qipai")->getOpacity(), 0);
    EXPECT_TRUE(seat->isPartVisible("Sprite_mask"));
    seat->showHoleCard(0, 7);
    EXPECT_FALSE(seat->getLeftCard()->isVisible());

    // A tip of a playing seat clears the fold; the reset leaves the tips.
    seat->setActionTip(DZUIPlayerNode::TIP_CLEAR);
    EXPECT_FALSE(seat->isPartVisible("Sprite_mask"));
    seat->setActionTip(2);
    seat->reset();
    EXPECT_TRUE(seat->isPartVisible("Sprite_genzhu"));
    seat->showHoleCard(1, 52);
    EXPECT_TRUE(seat->getRightCard()->isVisible());
    EXPECT_EQ(seat->getRightCard()->getSpriteFrame(),
        SpriteFrameCache::getInstance()->getSpriteFrameByName(cardFaceImage(52)));
}

TEST_F(DZNodesTest, CommunityCardsFlipUprightAndTheResetLowersOnlyWinningSlots)
{
    DZUIGongpaiNode* board = DZUIGongpaiNode::create();
    scene->addChild(board);
    board->showCard(0, 3);
    EXPECT_TRUE(board->getCard(0)->isVisible());
    board->revealCard(1, 40);
    // A reveal keeps the face hidden until the flip has run, unlike showCard, which shows it at
    // once.
    EXPECT_FALSE(board->getCard(1)->isVisible());
    qeltest::runSeconds(0.45f);
    EXPECT_TRUE(board->getCard(1)->isVisible());
    // The scales are compared with their sign, so a card left edge-on or mirrored by the flip
    // would differ from card 0, which never flipped.
    EXPECT_NEAR(board->getCard(1)->getScaleX(), board->getCard(0)->getScaleX(), 0.01f);
    EXPECT_EQ(board->getSlot(1)->getChildrenCount(), 2); // the back is gone

    const float y0 = board->getSlot(0)->getPositionY();
    // Slot 2 is never marked, so its height must survive the reset; lowering every slot by
    // kWinRaise would leave it below y2.
    const float y2 = board->getSlot(2)->getPositionY();
    board->markWinning(0);
    board->showCardType(9);
    EXPECT_FLOAT_EQ(board->getSlot(0)->getPositionY(), y0 + DZUIGongpaiNode::kWinRaise);
    board->reset();
    EXPECT_FLOAT_EQ(board->getSlot(0)->getPositionY(), y0);
    EXPECT_FLOAT_EQ(board->getSlot(2)->getPositionY(), y2);
    EXPECT_FALSE(board->getCard(0)->isVisible());
    EXPECT_FALSE(board->getCardTypeNode()->getChildByTag(9)->isVisible());

    // Positions and cards out of range change nothing.
    board->showCard(5, 3);
    board->revealCard(-1, 3);
    board->showCard(2, 60);
    EXPECT_FALSE(board->getCard(2)->isVisible());
}

} // namespace
