// Pictures of the whole hundred-player niuniu table, driven by a scripted
// game server: betting with chips on the areas and the chip under the
// mouse, the hands shown with their niu types, and the result box. Set
// QEL_SAVE_FRAMES to a folder to get them as PNG; the checks here make sure
// the parts a player reads stand inside the window and clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "NN2SceneFixture.h"
#include "games/nn2/NN2BankInfoNode.h"
#include "games/nn2/NN2HandCardNode.h"
#include "games/nn2/NN2HandCardNode2.h"
#include "games/nn2/NN2HistoryCircleNode.h"
#include "games/nn2/NN2ResultLayer.h"
#include "games/nn2/NN2RoomInfoNode.h"
#include "support/NoOverlap.h"

using namespace cocos2d;
using qeltest::worldBox;

namespace {

class NN2ScenePictureTest : public nn2test::SceneTest {
protected:
    void shot(const char* name) { qeltest::savePicture(name); }

    // The box around a hand's five cards.
    static Rect handBox(NN2HandCardNode2* hand)
    {
        Rect box = worldBox(hand->getCard(0));
        for (int c = 1; c < 5; ++c) {
            box.merge(worldBox(hand->getCard(c)));
        }
        return box;
    }

    static bool inWindow(const Rect& r)
    {
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= 1136.5f && r.getMaxY() <= 640.5f;
    }
};

TEST_F(NN2ScenePictureTest, BettingHandsAndTheResult)
{
    enterTable();
    enterReply("25680.5");
    // A long history and a full banker queue.
    fullState(BJL_STATE_FREE, 3, "a3f09c51e7b28d46a3f09c51e7b28d");
    serve(29, {"1", "robot_1,152300.5;robot_2,98000;test01s,25680.5;robot_4,12000;robot_5,11000;robot_6,9000"});
    serve(15, {"15"});
    serve(16, {"7600", "", "6,3,1,0,0,0;2,4,2,1,0,0;9,1,0,0,1,0;1,1,1,1,0,3"});
    clickNode(table->getChipButton(1));
    serve(14, {"1", "1", "50"});
    serve(14, {"1", "1", "50"});
    serve(14, {"1", "3", "20"});
    qeltest::runSeconds(1.0f);
    qeltest::mouseMove(areaCentre(2) + Vec2(-40, -30));
    qeltest::runSeconds(0.3f);
    shot("nn2_betting.png");

    // Every area and its texts inside the window and apart.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(inWindow(table->getAreaRect(i)));
        EXPECT_TRUE(table->getAreaRect(i).containsPoint(
            table->getAreaTotalText(i)->getParent()->convertToWorldSpace(table->getAreaTotalText(i)->getPosition())));
    }
    // The chip buttons, my info and the apply button do not overlap.
    const Rect info = worldBox(table->getRoot()->getChildByName("layout_textlabel"));
    const Rect apply = worldBox(table->getApplyButton());
    for (int k = 0; k < 6; ++k) {
        const Rect chip = worldBox(table->getChipButton(k));
        EXPECT_TRUE(inWindow(chip)) << k;
        EXPECT_FALSE(chip.intersectsRect(info)) << k;
        EXPECT_FALSE(chip.intersectsRect(apply)) << k;
        EXPECT_FALSE(chip.intersectsRect(table->getAreaRect(0))) << k;
    }
    // The history stays clear of the banker panel and inside the window.
    const Rect history = worldBox(table->getHistory()->getRoot()->getChildByName("Sprite_bg"));
    const Rect bank = worldBox(table->getBankInfo()->getRoot()->getChildByName("Sprite_bankbg"));
    const Rect clock = worldBox(table->getBankInfo()->getRoot()->getChildByName("Sprite_clockbg"));
    EXPECT_TRUE(inWindow(history));
    EXPECT_TRUE(inWindow(bank));
    EXPECT_FALSE(history.intersectsRect(bank));
    EXPECT_FALSE(history.intersectsRect(clock));
    EXPECT_FALSE(bank.intersectsRect(clock));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(history.intersectsRect(table->getAreaRect(i))) << i;
        EXPECT_FALSE(bank.intersectsRect(table->getAreaRect(i))) << i;
    }

    // The deal, then the hands with their types.
    serve(20, {"10", "a", nn2test::kResult});
    qeltest::runSeconds(1.5f);
    shot("nn2_dealing.png");
    qeltest::runSeconds(3.0f);
    shot("nn2_hands.png");
    for (int h = 0; h < 5; ++h) {
        SCOPED_TRACE(h);
        const Rect cards = handBox(table->getNiuHandNode(h));
        EXPECT_TRUE(inWindow(cards));
        if (h > 0) {
            // An area's hand lies on its area.
            EXPECT_TRUE(table->getAreaRect(h - 1).containsPoint(Vec2(cards.getMinX(), cards.getMinY())));
            EXPECT_TRUE(table->getAreaRect(h - 1).containsPoint(Vec2(cards.getMaxX(), cards.getMaxY())));
        } else {
            EXPECT_FALSE(cards.intersectsRect(bank));
            EXPECT_FALSE(cards.intersectsRect(clock));
        }
    }

    // The result box over the table.
    qeltest::runSeconds(1.2f);
    ASSERT_TRUE(table->getResultLayer()->isVisible());
    shot("nn2_result.png");
    const Rect panel = worldBox(table->getResultLayer()->getPanel()->getChildByName("Sprite_bg"));
    EXPECT_TRUE(inWindow(panel));
    // The hands of the areas stay in sight above it.
    for (int h = 1; h < 5; ++h) {
        EXPECT_GT(handBox(table->getNiuHandNode(h)).getMinY(), panel.getMaxY() - 40.0f) << h;
    }

    // The room panel opened over the table.
    table->getResultLayer()->hideLayer();
    clickNode(table->getRoomButton());
    shot("nn2_room.png");
    EXPECT_TRUE(inWindow(cocos2d::Rect(table->getRoomInfo()->getPosition(), table->getRoomInfo()->getContentSize())));
}

} // namespace

namespace {

using Part = std::pair<Rect, std::string>;

// The hands shown with their types under the result box: every area's cards
// and type stay readable beside the box, which keeps clear of the chip
// buttons, the own panel and the banker's side; the chips lie under the
// pills and the hands, so a pile never hides a figure or a card.
TEST_F(NN2ScenePictureTest, TheResultBoxLeavesEveryHandAndItsTypeInSight)
{
    enterTable();
    enterReply("25680.5");
    fullState(BJL_STATE_FREE, 3, "a3f09c51e7b28d46a3f09c51e7b28d");
    serve(15, {"15"});
    serve(16, {"7600", "", "6,3,1,0,0,0;2,4,2,1,0,0;9,1,0,0,1,0;1,1,1,1,0,3"});
    serve(20, {"10", "a", nn2test::kResult});
    qeltest::runSeconds(5.7f);
    ASSERT_TRUE(table->getResultLayer()->isVisible());
    shot("nn2_result_hands.png");

    const Rect box = worldBox(table->getResultLayer()->getPanel()->getChildByName("Sprite_bg"));
    std::vector<Part> parts = {
        {worldBox(table->getRoot()->getChildByName("layout_textlabel")), "own panel"},
        {worldBox(table->getApplyButton()), "apply button"},
        {worldBox(table->getBankInfo()->getRoot()->getChildByName("Sprite_bankbg")), "banker panel"},
    };
    for (int k = 0; k < 6; ++k) {
        parts.emplace_back(worldBox(table->getChipButton(k)), "chip button " + std::to_string(k));
    }
    for (int h = 0; h < 5; ++h) {
        NN2HandCardNode2* hand = table->getNiuHandNode(h);
        parts.emplace_back(handBox(hand), "hand " + std::to_string(h));
        if (hand->getResultSprite()->isVisible()) {
            parts.emplace_back(worldBox(hand->getResultSprite()), "hand type " + std::to_string(h));
        }
    }
    EXPECT_TRUE(qeltest::insideBox(box, "result box", qeltest::windowBox(), "the window"));
    for (const Part& p : parts) {
        EXPECT_TRUE(qeltest::noOverlap(box, "result box", p.first, p.second));
    }

    Node* chips = table->getChipLayer();
    for (Node* above :
        {table->getMyBetText(0)->getParent(), static_cast<Node*>(table->getRoot()->getChildByName("Panel_cardpos"))}) {
        ASSERT_TRUE(above);
        ASSERT_EQ(chips->getParent(), above->getParent());
        EXPECT_LT(chips->getLocalZOrder() * 100000 + chips->getOrderOfArrival(),
            above->getLocalZOrder() * 100000 + above->getOrderOfArrival())
            << above->getName();
    }
}

} // namespace
