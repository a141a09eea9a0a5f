// The seated niuniu table's widgets on their own: the hands and their card
// faces and type pictures, the seat's countdown ring (where it sits, its
// clock, a reset), the deal, and the result box (cells, flags, drag, reset).
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/nn/INNUISceneCallback.h"
#include "games/nn/NNHandCardNode.h"
#include "games/nn/NNHandCardNode2.h"
#include "games/nn/NNUIOutCardLayer.h"
#include "games/nn/NNUIPlayerNode.h"
#include "games/nn/NNUIResultLayer.h"
#include "games/shared/CountdownRing.h"
#include "support/EngineTest.h"
#include "support/GrabTableSceneFixture.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;
using grabtabletest::frameIs;

namespace {

// Each test gets a running scene and the app's own search paths, so that nodes load the real
// pictures and layouts.
class NNTableNodesTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
        // Recorded sounds are dropped once the scene runs, so plays() counts only what the test
        // itself causes.
        experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        // The engine is taken down first, and only then are the old search paths put back, so
        // nothing in the test runs with the wrong paths.
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // Counts the recorded starts of exactly this file; events of other types and other paths add
    // nothing.
    static int plays(const std::string& path)
    {
        int n = 0;
        for (const auto& e : experimental::AudioEngine::getRecordedEvents()) {
            n += (e.type == experimental::AudioEvent::Type::PLAY && e.filePath == path) ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> savedPaths;
    Scene* scene = nullptr;
};

TEST_F(NNTableNodesTest, HandsShowCardFacesAndTypePictures)
{
    NNHandCardNode* hand = NNHandCardNode::create();
    ASSERT_TRUE(hand);
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(hand->getCardSprite(k)) << k;
        EXPECT_FALSE(hand->getCardSprite(k)->isVisible());
    }
    EXPECT_EQ(hand->getCardSprite(5), nullptr);
    EXPECT_FALSE(hand->getResultSprite()->isVisible());

    // Codes 1 to 52 run through the suits in steps of 13, so 14 is 13 + 1, the first diamond. Code
    // 0 and codes outside the range show the card back.
    const struct {
        int code;
        const char* frame;
    } faces[] = {{0, "Public/Card/poker.png"}, {1, "Public/Card/club1.png"}, {14, "Public/Card/diamond1.png"},
        {52, "Public/Card/spade13.png"}, {99, "Public/Card/poker.png"}, {-3, "Public/Card/poker.png"}};
    for (const auto& f : faces) {
        hand->setCard(2, f.code);
        EXPECT_TRUE(frameIs(hand->getCardSprite(2), f.frame)) << f.code;
    }
    // The capture starts after the loop above, so anything logged for the codes 99 and -3 is not
    // counted. The two lines come from the two bad card positions, 5 and -1, where code 1 itself
    // is valid.
    qeltest::LogCapture log;
    hand->setCard(5, 1);
    hand->setCard(-1, 1);
    EXPECT_EQ(log.lines().size(), 2u);

    NNHandCardNode2* second = NNHandCardNode2::create();
    ASSERT_TRUE(second);
    // Unlike the first hand node, whose cards start hidden, this one shows its cards from
    // creation.
    EXPECT_TRUE(second->getCardSprite(0)->isVisible());
    second->setCardType(10);
    EXPECT_TRUE(frameIs(second->getResultSprite(), "Niuniu/niuniu_niu.png"));
    second->setCardType(4);
    EXPECT_TRUE(frameIs(second->getResultSprite(), "Niuniu/niuniu_niu_04.png"));
    EXPECT_TRUE(second->getResultSprite()->isVisible());
    // No stale picture for a type the game lacks.
    second->setCardType(-1);
    EXPECT_FALSE(second->getResultSprite()->isVisible());
}

TEST_F(NNTableNodesTest, TheSeatsRingTicksTheNiuniuClockAndAResetStopsIt)
{
    NNUIPlayerNode* seat = NNUIPlayerNode::create();
    ASSERT_TRUE(seat);
    scene->addChild(seat);
    ASSERT_NE(seat->getRing(), nullptr);
    EXPECT_EQ(seat->getRing()->getParent()->getName(), "Node_time");
    EXPECT_FALSE(seat->getRing()->getSprite()->isPlaceholder());
    seat->startCountdown(3.0f);
    EXPECT_TRUE(seat->isCountingDown());
    EXPECT_TRUE(seat->getRing()->isVisible());
    qeltest::runSeconds(3.2f);
    // Three seconds of countdown give six plays, two for each second. The extra 0.2 seconds let
    // the ring reach its end, where it hides itself.
    EXPECT_EQ(plays("Sound/niuniu/nn_clock.mp3"), 6);
    EXPECT_FALSE(seat->isCountingDown());
    EXPECT_FALSE(seat->getRing()->isVisible());

    // A reset stops a running countdown.
    seat->startCountdown(5.0f);
    // Two frames let the remaining time drop below 5, which shows that the countdown is really
    // running when the reset comes.
    qeltest::runFrames(2);
    EXPECT_LT(seat->getRing()->getRemaining(), 5.0f);
    seat->setIdText("ann");
    seat->reset();
    EXPECT_FALSE(seat->isCountingDown());
    EXPECT_FALSE(seat->getRing()->isVisible());
    EXPECT_EQ(seat->getIdText()->getString(), "");
    // The time left is read after the reset and again two frames later; equal values prove that
    // the clock has stopped and is not merely hidden.
    const float left = seat->getRing()->getRemaining();
    qeltest::runFrames(2);
    EXPECT_EQ(seat->getRing()->getRemaining(), left);
}

TEST_F(NNTableNodesTest, TheDealFliesABackToEachQueuedCardAndShowsIt)
{
    NNUIOutCardLayer* deal = NNUIOutCardLayer::create();
    scene->addChild(deal);
    deal->setOriginPosition(500.0f, 400.0f);
    EXPECT_EQ(deal->getOriginPosition(), Vec2(500.0f, 400.0f));
    // Dealing with an empty queue adds no flying card.
    deal->deal();
    EXPECT_EQ(deal->getChildrenCount(), 0);

    NNHandCardNode* hand = NNHandCardNode::create();
    hand->setPosition(300.0f, 100.0f);
    scene->addChild(hand);
    for (int k = 0; k < 2; ++k) {
        deal->queueCard(hand->getCardSprite(k));
    }
    deal->deal();
    // The queue empties as soon as the deal starts, while the two flying backs live on as children
    // of the layer until they land.
    EXPECT_EQ(deal->getQueueSize(), 0u);
    EXPECT_EQ(deal->getChildrenCount(), 2);
    // The checks bracket the landings. At 0.12 seconds the first card is still in the air, at 0.17
    // it is shown and the second is not, and by 0.32 both are shown and the backs are gone. A
    // change to the flight time or the gap between cards must move these limits too.
    qeltest::runSeconds(0.12f);
    EXPECT_FALSE(hand->getCardSprite(0)->isVisible());
    qeltest::runSeconds(0.05f);
    EXPECT_TRUE(hand->getCardSprite(0)->isVisible());
    EXPECT_FALSE(hand->getCardSprite(1)->isVisible());
    qeltest::runSeconds(0.15f);
    EXPECT_TRUE(hand->getCardSprite(1)->isVisible());
    EXPECT_EQ(deal->getChildrenCount(), 0);
    EXPECT_EQ(plays("Sound/niuniu/nn_outCard.mp3"), 2);
}

TEST_F(NNTableNodesTest, TheResultBoxFillsItsColumnsDragsAndEmptiesOnReset)
{
    NNUIResultLayer* box = NNUIResultLayer::create();
    ASSERT_TRUE(box);
    scene->addChild(box);
    qeltest::runFrames(1);
    box->reset();
    box->fillNicknames({"me", "ann", "bob"});
    box->fillBankers({true, false, false});
    // The unknown type -1 still gets a row with empty text, so the rows of all columns keep lining
    // up by player.
    box->fillCardTypes({10, 0, -1});
    box->fillWinFlags({true, false, false});
    // A bet of 0 is written as a single space, while a win of 0 in the next column is written as
    // "0". Whole amounts lose their decimals: 12.5 stays "12.5" but 2.0 becomes "2".
    box->fillBets({0.0f, 12.5f, 2.0f});
    box->fillWins({30.0f, 0.0f, -30.0f});
    using Texts = std::vector<std::string>;
    // The cast holds only for lists whose items are ui::Text, so the banker and win lists below
    // are checked by their size alone.
    auto texts = [&](const char* list) {
        Texts out;
        for (ui::Widget* item : box->getList(list)->getItems()) {
            out.push_back(static_cast<ui::Text*>(item)->getString());
        }
        return out;
    };
    EXPECT_EQ(texts("ListView_nickname"), (Texts{"me", "ann", "bob"}));
    EXPECT_EQ(texts("ListView_paixing"), (Texts{"牛牛", "无牛", ""}));
    EXPECT_EQ(texts("ListView_dizhu"), (Texts{" ", "12.5", "2"}));
    EXPECT_EQ(texts("ListView_coin"), (Texts{"30", "0", "-30"}));
    // Only one of the three flags is true, yet there are three items: a false flag also takes up a
    // row.
    EXPECT_EQ(box->getList("ListView_zhuang")->getItems().size(), 3u);
    EXPECT_EQ(box->getList("ListView_win")->getItems().size(), 3u);

    // Dragging the box moves it; a touch outside it does not.
    box->attachDrag();
    ui::Layout* kuang = box->getBox();
    const Vec2 home = kuang->getPosition();
    EXPECT_EQ(home, box->getHomePosition());
    // The box's position is in its parent's space while the touch is given in world space, hence
    // the conversion. The touch begins 150 above the box's position.
    const Vec2 start = kuang->getParent()->convertToWorldSpace(home) + Vec2(0.0f, 150.0f);
    qeltest::drag(start, start + Vec2(40.0f, -20.0f));
    qeltest::runFrames(1);
    EXPECT_EQ(kuang->getPosition(), home + Vec2(40.0f, -20.0f));
    qeltest::drag(Vec2(20.0f, 20.0f), Vec2(60.0f, 60.0f));
    qeltest::runFrames(1);
    EXPECT_EQ(kuang->getPosition(), home + Vec2(40.0f, -20.0f));

    // One reset undoes the whole drag, detaches the drag handling and empties the lists, so the
    // box has to be attached again before it can be moved.
    box->reset();
    EXPECT_EQ(kuang->getPosition(), home);
    EXPECT_FALSE(box->isDragAttached());
    EXPECT_TRUE(box->getList("ListView_nickname")->getItems().empty());
    // The templates survive the emptying.
    box->fillNicknames({"again"});
    EXPECT_EQ(texts("ListView_nickname"), (Texts{"again"}));
}

} // namespace
