// The zha jin hua table's nodes on their own: where the seat's countdown ring
// sits and its clock sound, the tips, the hand's face states and marks, the compare
// show's two outcomes, and the result box's rows and drag.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "games/jh/JHBipaiShowNode.h"
#include "games/jh/JHHandCardNode.h"
#include "games/jh/JHUIPlayerNode.h"
#include "games/jh/JHUIResultLayer.h"
#include "games/shared/CountdownRing.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

// Gives each test a running scene under the application's own search paths, so that the nodes find
// their layouts and frames. A test adds a node to the scene, calls it, then runs frames or
// seconds, because countdowns, fades and the compare show move on with the engine's clock.
class JHNodesTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // FileUtils is one shared object, so its old paths are kept here for TearDown to put back;
        // otherwise they would change for later tests too.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // runWithScene only queues the scene; the director makes it the running one with the next
        // frame.
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    static int clockPlays() { return qeltest::soundPlays(JHUIPlayerNode::kClockSound); }
    // Compares frame objects by address, so the sprite must carry the very frame the cache holds
    // under that name. A null sprite gives false. Visibility plays no part: a hidden sprite can
    // match.
    static bool frameIs(Sprite* sprite, const std::string& frame)
    {
        return sprite && sprite->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    std::vector<std::string> savedPaths;
    Scene* scene = nullptr;
};

TEST_F(JHNodesTest, AFifteenSecondTurnTicksAtFiveToZeroAndHidesTheRing)
{
    JHUIPlayerNode* seat = JHUIPlayerNode::create();
    scene->addChild(seat);
    ASSERT_NE(seat->getRing(), nullptr);
    EXPECT_EQ(seat->getRing()->getParent()->getName(), "Node_time");
    EXPECT_FALSE(seat->getRing()->getSprite()->isPlaceholder());
    // Sounds recorded earlier would spoil the counts below.
    experimental::AudioEngine::clearRecordedEvents();
    seat->startCountdown(15.0f);
    EXPECT_TRUE(seat->getRing()->isVisible());
    // Leaves 5.1 of the 15 seconds, just short of the first tick.
    qeltest::runSeconds(9.9f);
    EXPECT_EQ(clockPlays(), 0);
    // Now 15.2 seconds have run: one tick each at 5, 4, 3, 2, 1 and 0 makes six, and the last 0.2
    // lets the end of the countdown pass.
    qeltest::runSeconds(5.3f);
    EXPECT_EQ(clockPlays(), 6);
    EXPECT_FALSE(seat->getRing()->isVisible());
    EXPECT_FALSE(seat->isCountingDown());

    seat->startCountdown(6.0f);
    EXPECT_TRUE(seat->isCountingDown());
    // No frame runs before the checks, so stopping must hide the ring at once.
    seat->stopCountdown();
    EXPECT_FALSE(seat->getRing()->isVisible());
    EXPECT_FALSE(seat->isCountingDown());
}

TEST_F(JHNodesTest, TipsFadeButTheOfflineMarkStays)
{
    JHUIPlayerNode* seat = JHUIPlayerNode::create();
    scene->addChild(seat);
    seat->showAction(JHUIPlayerNode::TIP_FOLLOW);
    EXPECT_TRUE(frameIs(seat->getTip(), JHPromptImageTable[1]));
    EXPECT_FALSE(seat->getMask()->isVisible());
    qeltest::runSeconds(3.1f);
    EXPECT_EQ(seat->getTip()->getOpacity(), 0);
    seat->showAction(JHUIPlayerNode::TIP_GIVE_UP);
    EXPECT_TRUE(seat->getMask()->isVisible());
    // No time has passed since the give-up tip, so a fade begun by it must not carry over, or the
    // offline mark would end at opacity 0 too.
    seat->showAction(JHUIPlayerNode::TIP_OFFLINE);
    qeltest::runSeconds(3.1f);
    EXPECT_EQ(seat->getTip()->getOpacity(), 255);
    EXPECT_TRUE(frameIs(seat->getTip(), JHPromptImageTable[4]));
    seat->showAction(JHUIPlayerNode::TIP_HIDE);
    EXPECT_FALSE(seat->getTip()->isVisible());
}

TEST_F(JHNodesTest, FaceStatesSetTheCardsAndMarks)
{
    JHHandCardNode* hand = JHHandCardNode::create();
    scene->addChild(hand);
    EXPECT_FALSE(hand->getCardSprite(0)->isVisible());
    // Codes run in suits of thirteen, so 40 = 3 * 13 + 1 is the ace of the fourth suit.
    hand->setCard(0, 40);
    hand->setCard(1, 99); // not a card: the back
    hand->setCard(7, 1);  // not a place: ignored
    EXPECT_TRUE(frameIs(hand->getCardSprite(0), "Public/Card/spade1.png"));
    EXPECT_TRUE(frameIs(hand->getCardSprite(1), "Public/Card/poker4.png"));
    hand->setLookedVisible(true);
    hand->setFaceState(JHHandCardNode::FACE_GIVEN_UP);
    EXPECT_TRUE(hand->getGiveUpMark()->isVisible());
    EXPECT_FALSE(hand->getLookedMark()->isVisible());
    // Card 2 was never set, so its face can come only from the face state.
    EXPECT_TRUE(frameIs(hand->getCardSprite(2), JHHandCardNode::kGiveUpFace));
    hand->setFaceState(JHHandCardNode::FACE_LOST);
    EXPECT_FALSE(hand->getGiveUpMark()->isVisible());
    EXPECT_TRUE(frameIs(hand->getCardSprite(2), JHHandCardNode::kLostFace));
    hand->setWinVisible(true);
    EXPECT_TRUE(hand->getWinMark()->isVisible());
    EXPECT_TRUE(hand->getWinFrame()->isVisible());
    // Going back to the backs also clears the win marks, drops the code set for card 0 and hides
    // the cards again.
    hand->setFaceState(JHHandCardNode::FACE_BACKS);
    EXPECT_FALSE(hand->getWinMark()->isVisible());
    EXPECT_TRUE(frameIs(hand->getCardSprite(0), "Public/Card/poker4.png"));
    EXPECT_FALSE(hand->getCardSprite(0)->isVisible());
    hand->setFaceState(9);
    EXPECT_TRUE(frameIs(hand->getCardSprite(0), "Public/Card/poker4.png"));
}

TEST_F(JHNodesTest, TheShowTurnsTheLosersCardsAndEndsHiddenAndReset)
{
    for (bool targetLoses : {true, false}) {
        SCOPED_TRACE(targetLoses);
        JHBipaiShowNode* show = JHBipaiShowNode::create();
        show->setPosition(568, 320);
        scene->addChild(show);
        show->setup(targetLoses, Vec2(478, 95), Vec2(905, 460));
        // The start is kept relative to the show's own position: (478 - 568, 95 - 320) = (-90,
        // -225).
        EXPECT_EQ(show->getChallengerStart(), Vec2(-90, -225));
        show->play();
        qeltest::runFrames(1);
        auto* flying = dynamic_cast<JHHandCardNode*>(show->getChildByTag(JHBipaiShowNode::kTargetHandTag));
        ASSERT_TRUE(flying);
        EXPECT_TRUE(flying->getCardSprite(0)->isVisible());
        EXPECT_TRUE(frameIs(flying->getCardSprite(0), "Public/Card/poker4.png"));
        qeltest::runSeconds(0.85f);
        EXPECT_EQ(show->getChildByTag(JHBipaiShowNode::kTargetHandTag), nullptr);
        EXPECT_TRUE(show->getLeftLightning()->isVisible());
        EXPECT_TRUE(show->getRightLightning()->isVisible());
        // The loser's side flickers out after two frames; the winner's strikes on.
        qeltest::runSeconds(0.5f);
        // The left side is the challenger's and the right the target's, so when the target loses
        // the left lightning is the one still visible.
        EXPECT_EQ(show->getLeftLightning()->isVisible(), targetLoses);
        EXPECT_EQ(show->getRightLightning()->isVisible(), !targetLoses);
        qeltest::runSeconds(1.3f);
        // Middle card 104 belongs to the target and 101 to the challenger; just the loser's is
        // turned.
        EXPECT_EQ(frameIs(show->getMiddleCard(104), JHBipaiShowNode::kLoseCard), targetLoses);
        EXPECT_EQ(frameIs(show->getMiddleCard(101), JHBipaiShowNode::kLoseCard), !targetLoses);
        // About 3.75 seconds have run since play(), enough for the whole show to end and reset
        // itself.
        qeltest::runSeconds(1.1f);
        EXPECT_FALSE(show->isVisible());
        EXPECT_FALSE(show->getMiddleCard(101)->isVisible());
        EXPECT_TRUE(frameIs(show->getMiddleCard(104), JHBipaiShowNode::kMiddleCard));
        show->removeFromParent();
    }
}

TEST_F(JHNodesTest, AResetWhileTheShowRunsLeavesItHiddenAndReset)
{
    JHBipaiShowNode* show = JHBipaiShowNode::create();
    scene->addChild(show);
    show->play();
    // Stops in the middle of the show, with steps still to come.
    qeltest::runSeconds(0.4f);
    show->setVisible(false);
    show->reset();
    EXPECT_EQ(show->getChildByTag(JHBipaiShowNode::kChallengerHandTag), nullptr);
    // Longer than a whole show, so a step that survived the reset would have made something
    // visible again by now.
    qeltest::runSeconds(4.0f);
    EXPECT_FALSE(show->isVisible());
    EXPECT_FALSE(show->getMiddleCard(102)->isVisible());
}

TEST_F(JHNodesTest, TheResultBoxDragsWhileShownAndNotAfterItsReset)
{
    JHUIResultLayer* box = JHUIResultLayer::create();
    scene->addChild(box);
    box->reset();
    box->fillNicknames({1001, 1002, 1003});
    box->fillWins({4.5f, 0.0f, -2.0f});
    box->attachDrag();
    box->attachDrag(); // a second call keeps one listener
    EXPECT_EQ(box->getNicknameList()->getItems().size(), 3u);
    // The coin list gets its rows from the two fills above, though neither names it.
    EXPECT_EQ(box->getCoinList()->getItems().size(), 3u);
    EXPECT_EQ(box->getWinList()->getItems().size(), 3u);
    const Vec2 home = box->getBox()->getPosition();
    // A touch on the box moves it with the finger.
    qeltest::drag(Vec2(400, 300), Vec2(450, 320));
    qeltest::runFrames(1);
    // The finger moved by (450 - 400, 320 - 300). A second listener adding its own move would give
    // (100, 40).
    EXPECT_EQ(box->getBox()->getPosition(), home + Vec2(50, 20));
    box->reset();
    EXPECT_EQ(box->getBox()->getPosition(), home);
    EXPECT_EQ(box->getNicknameList()->getItems().size(), 0u);
    qeltest::drag(Vec2(400, 300), Vec2(450, 320));
    qeltest::runFrames(1);
    EXPECT_EQ(box->getBox()->getPosition(), home); // no listener after the reset
}

} // namespace
