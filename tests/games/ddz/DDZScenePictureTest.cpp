// Pictures of the whole landlord table, driven by a scripted game server:
// while bidding, while playing with a selected hand, and the result box. Set
// QEL_SAVE_FRAMES to a folder to get them as PNG; the checks here make sure
// the parts a player reads stand inside the window and clear of each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DDZSceneFixture.h"
#include "cocostudio/LayoutLookup.h"
#include "games/ddz/DDZAutoNode.h"
#include "games/ddz/DDZCardDipaiNode.h"
#include "games/ddz/DDZCardOutList.h"
#include "games/ddz/DDZClockNode.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZPokerCard.h"
#include "games/ddz/DDZUIResultLayer.h"
#include "support/NoOverlap.h"
#include "ui/CocosGUI.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;
using qeltest::worldBox;
using namespace DDZ;
using ddztest::seatRecord;

namespace {

class DDZScenePictureTest : public ddztest::SceneTest {
protected:
    void shot(const char* name) { qeltest::savePicture(name); }

    UIMainMenu* findMenu() const
    {
        for (Node* child : table->getChildren()) {
            if (auto* menu = dynamic_cast<UIMainMenu*>(child)) {
                return menu;
            }
        }
        return nullptr;
    }

    static bool inWindow(const Rect& r)
    {
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= 1136.5f && r.getMaxY() <= 640.5f;
    }
};

TEST_F(DDZScenePictureTest, BiddingPlayingAndTheResult)
{
    enterTable();
    seatAtFreshTable();
    serve("91@欢迎来到斗地主，祝您游戏愉快！#3");
    startGame(2);
    qeltest::runSeconds(4.2f);

    // Bidding: seat 1 called 1 point, the own seat is asked.
    serve("15@15&1&0&0");
    serve("16@1&2");
    serve("15@15&0&2&1");
    qeltest::runSeconds(0.5f);
    shot("ddz_bidding.png");

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(inWindow(worldBox(table->getHandBoard(i))));
        EXPECT_TRUE(inWindow(worldBox(table->getPlayerNode(i)->getRoot()->getChildByName("Sprite_bg"))));
    }
    // The call buttons stand above the own hand.
    const Rect hand = worldBox(table->getHandBoard(0));
    for (int tag = DDZOperatorNode::TAG_CALL_1; tag <= DDZOperatorNode::TAG_NO_CALL; ++tag) {
        Rect button = worldBox(table->getOperatorNode()->getButton(tag));
        EXPECT_TRUE(inWindow(button)) << tag;
        EXPECT_GT(button.getMinY(), hand.getMaxY() + DDZHandCardNode::RAISED_Y - 1) << tag;
    }

    // The corner menu's sound switches, when opened, keep clear of the info box.
    UIMainMenu* menu = findMenu();
    ASSERT_TRUE(menu);
    ddztest::SceneTest::clickNode(menu->getSettingButton());
    ASSERT_TRUE(menu->getMusicButton()->isVisible());
    const Rect info = worldBox(table->getRoot()->getChildByName("Sprite_infobg"));
    EXPECT_FALSE(worldBox(menu->getMusicButton()).intersectsRect(info));
    EXPECT_FALSE(worldBox(menu->getEffectButton()).intersectsRect(info));
    shot("ddz_bidding_settings.png");
    ddztest::SceneTest::clickNode(menu->getSettingButton());

    // Playing: the own seat is the landlord, seat 2 played a pair of 'Q's,
    // seat 1 passed, and the player has raised a pair of 'K's to answer.
    serve("16@0&6");
    serve("19@0#26,53,54");
    serve("17@10&1");
    serve("17@10&2");
    serve("18@1&0");
    serve("18@2&1");
    qeltest::runSeconds(1.6f);
    serve("24@20&0&0");
    serve("25@1&0&3,16&2&2&3&0&18&1&2");
    serve("24@20&1&0&3,16&2&2&3&0");
    serve("25@1&1&-1&0&0&0&0&17&0&2");
    serve("24@20&2&0&3,16&2&2&3&0");
    serve("25@1&2&37,50&2&2&12&0&15&0&2");
    serve("24@20&0&2&37,50&2&2&12&0");
    qeltest::runSeconds(0.5f);
    table->selectCards(0, {0x0C, 0x1C});
    qeltest::runSeconds(0.4f);
    shot("ddz_playing.png");

    DDZHandCardNode* own = table->getHandBoard(0);
    EXPECT_EQ(own->getRaisedCards().size(), 2u);
    EXPECT_TRUE(inWindow(worldBox(own)));
    for (int tag : {DDZOperatorNode::TAG_PLAY, DDZOperatorNode::TAG_PASS, DDZOperatorNode::TAG_HINT}) {
        Rect button = worldBox(table->getOperatorNode()->getButton(tag));
        EXPECT_GT(button.getMinY(), worldBox(own).getMaxY() + DDZHandCardNode::RAISED_Y - 1) << tag;
    }
    // The rows of played cards do not cover the seats' views.
    const Rect row2 = worldBox(table->getOutList(2));
    EXPECT_FALSE(row2.intersectsRect(worldBox(table->getPlayerNode(2)->getRoot()->getChildByName("Sprite_bg"))));

    // The end: the own seat wins, the others' hands are shown, the settlement.
    serve("26@0#0#0#2");
    serve("27@0#1300#0#;1#900#3#4,17,30;2#800#2#40,41");
    serve("60@1&2.00#3#0#0#0#0#6&0#1001#1#1#24.00;1#2001#0#0#-12.00;2#2002#0#1#-12.00");
    qeltest::runSeconds(0.3f);
    shot("ddz_result.png");

    DDZUIResultLayer* result = nullptr;
    for (Node* child : table->getChildren()) {
        if (auto* layer = dynamic_cast<DDZUIResultLayer*>(child)) {
            result = layer;
        }
    }
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(inWindow(worldBox(result->getBox())));
    EXPECT_TRUE(inWindow(worldBox(result->getContinueButton())));

    // A win the server could not store: its box stands over the result, and
    // once it is closed the result's continue is there again.
    serve("254@系统繁忙，本局未能完成，请稍后再试");
    qeltest::runSeconds(0.3f);
    shot("ddz_result_not_stored.png");
    auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(box);
    EXPECT_GT(box->getLocalZOrder(), result->getLocalZOrder());
    Node* ok = LayoutLookup::seekByName(box, "Button_ok");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(inWindow(worldBox(ok)));
    clickNode(ok);
    qeltest::runFrames(1);
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr);
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(result->getContinueButton()->isVisible());
}

} // namespace

namespace {

// The own hand with every card on it, raised ones too.
Rect handBox(DDZHandCardNode* board)
{
    Rect box = worldBox(board);
    for (DDZPokerCard* card : board->getCards()) {
        box.merge(worldBox(card));
    }
    return box;
}

// The buttons of the operation panel a player can see at this moment.
std::vector<std::pair<Rect, std::string>> shownPanelButtons(DDZOperatorNode* panel)
{
    std::vector<std::pair<Rect, std::string>> out;
    for (int tag = DDZOperatorNode::TAG_CALL_1; tag <= DDZOperatorNode::TAG_HINT; ++tag) {
        ui::Button* button = panel->getButton(tag);
        if (qeltest::shown(button) && worldBox(button).intersectsRect(qeltest::windowBox())) {
            out.emplace_back(worldBox(button), "panel button " + std::to_string(tag));
        }
    }
    return out;
}

// The hand ends with the own seat a loser holding most of its cards: the
// result box comes over the table and leaves the own hand readable, and its
// continue button covers neither the box's edge nor the hand.
TEST_F(DDZScenePictureTest, TheResultsContinueButtonLeavesTheBoxEdgeAndTheHandClear)
{
    enterTable();
    seatAtFreshTable();
    startGame(2);
    qeltest::runSeconds(4.2f);
    serve("16@1&6");
    serve("19@1#26,53,54");
    serve("17@10&0");
    serve("18@0&0");
    serve("18@1&0");
    serve("18@2&0");
    qeltest::runSeconds(1.6f);
    serve("26@1#1#0#2");
    serve("27@0#1300#17#;1#900#0#;2#800#17#40,41,42,43,44,45,46,47,48,49,50,51,1,2,3,4,5");
    serve("60@1&2.00#2#0#0#1#0#8&0#1001#0#0#-16.00;1#2001#1#0#32.00;2#2002#0#0#-16.00");
    qeltest::runSeconds(0.3f);
    shot("ddz_result_lost.png");

    DDZUIResultLayer* result = nullptr;
    for (Node* child : table->getChildren()) {
        if (auto* layer = dynamic_cast<DDZUIResultLayer*>(child)) {
            result = layer;
        }
    }
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->isVisible());
    ASSERT_FALSE(table->getHandBoard(0)->getCards().empty());
    const Rect button = worldBox(result->getContinueButton());
    EXPECT_TRUE(qeltest::insideBox(button, "继续游戏", qeltest::windowBox(), "the window"));
    EXPECT_TRUE(qeltest::noOverlap(button, "继续游戏", worldBox(result->getBox()), "result box"));
    EXPECT_TRUE(qeltest::noOverlap(button, "继续游戏", handBox(table->getHandBoard(0)), "own hand"));
    EXPECT_TRUE(
        qeltest::noOverlap(worldBox(result->getBox()), "result box", handBox(table->getHandBoard(0)), "own hand"));
}

class DDZHostedPictureTest : public DDZScenePictureTest {
protected:
    // Frame by frame: no button of the operation panel stands on the own hand.
    void expectPanelClearOfTheHand(const char* when, int frames)
    {
        for (int f = 0; f < frames; ++f) {
            qeltest::runFrames(1);
            for (const auto& button : shownPanelButtons(table->getOperatorNode())) {
                ASSERT_TRUE(
                    qeltest::noOverlap(button.first, button.second, handBox(table->getHandBoard(0)), "own hand"))
                    << when << ", frame " << f;
            }
        }
    }

    // The overlay's tip and button, the own hand and the rows, the sort and
    // hosting buttons, the clock, the banners and the opponents' cards: each
    // inside the window and clear of every other.
    void expectEverythingReadable(const char* when)
    {
        SCOPED_TRACE(when);
        DDZAutoNode* overlay = table->getHostingOverlay();
        ASSERT_TRUE(overlay->isVisible());
        EXPECT_TRUE(shownPanelButtons(table->getOperatorNode()).empty());
        ASSERT_TRUE(qeltest::shown(table->getSortButton()));
        ASSERT_TRUE(qeltest::shown(table->getHostingButton()));
        std::vector<std::pair<Rect, std::string>> parts = {
            {worldBox(overlay->getButton()), "取消托管"},
            {worldBox(overlay->getPanel()->getChildByName("Text_tip")), "hosting tip"},
            {worldBox(overlay->getPanel()->getChildByName("Sprite_robot")), "hosting robot"},
            {handBox(table->getHandBoard(0)), "own hand"},
            {worldBox(table->getSortButton()), "理牌"},
            {worldBox(table->getHostingButton()), "托管"},
        };
        if (qeltest::shown(table->getClock(0))) {
            parts.emplace_back(
                worldBox(table->getClock(0)->getTimeText()->getParent()->getChildByName("Sprite_clock")), "own clock");
        }
        for (int seat = 0; seat < 3; ++seat) {
            const std::string n = std::to_string(seat);
            DDZCardOutList* row = table->getOutList(seat);
            if (!row->getCards().empty()) {
                Rect box = worldBox(row->getCards().front());
                for (DDZPokerCard* card : row->getCards()) {
                    box.merge(worldBox(card));
                }
                parts.emplace_back(box, "played row " + n);
            }
            if (seat > 0) {
                parts.emplace_back(worldBox(table->getHandBoard(seat)), "cards of seat " + n);
            }
            parts.emplace_back(
                worldBox(table->getPlayerNode(seat)->getRoot()->getChildByName("Sprite_bg")), "seat " + n);
        }
        // The banners and prompts standing at that moment.
        for (Node* child : table->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->isVisible() && sprite->getParent() == table && sprite->getTag() == -1
                && sprite->getName().empty()) {
                parts.emplace_back(worldBox(sprite), "banner " + std::to_string(parts.size()));
            }
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(qeltest::insideBox(parts[i].first, parts[i].second, qeltest::windowBox(), "the window"));
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_TRUE(qeltest::noOverlap(parts[i].first, parts[i].second, parts[j].first, parts[j].second));
            }
        }
    }
};

// The player is hosted on the own turn, late in a hand: the server plays for
// the player, both opponents lay long rows, one of them with the banner of
// its play, the other passes, and the own turn comes again. From the start
// of hosting on no button of the operation panel stands on the own hand,
// and at rest everything a player reads is clear of everything else.
TEST_F(DDZHostedPictureTest, HostedWithLongRowsAndBannersNothingCovered)
{
    enterTable();
    seatAtFreshTable();
    startGame(2);
    qeltest::runSeconds(4.2f);
    serve("16@0&6");
    serve("19@0#26,53,54");
    serve("17@10&1");
    serve("17@10&2");
    serve("18@1&0");
    serve("18@2&0");
    qeltest::runSeconds(1.6f);
    // The own turn: the play buttons come up, a pair is raised.
    serve("24@20&0&0");
    qeltest::runSeconds(0.5f);
    table->selectCards(0, {0x0C, 0x1C});
    ASSERT_FALSE(shownPanelButtons(table->getOperatorNode()).empty());

    serve("22@0&1&1");
    expectPanelClearOfTheHand("hosting starts", 30);
    serve("25@1&0&3,19,4,20,5,21&20&6&5&0&14&1&2");
    expectPanelClearOfTheHand("the hosted play", 30);
    serve("24@20&1&0&3,19,4,20,5,21&20&6&5&0");
    serve("25@1&1&6,7,8,9,10,11,12,13,17&4&9&14&0&8&0&2");
    serve("24@20&2&1&6,7,8,9,10,11,12,13,17&4&9&14&0");
    serve("25@1&2&-1&0&0&0&0&17&0&2");
    qeltest::runSeconds(0.4f);
    shot("ddz_hosted.png");
    expectEverythingReadable("with the rows on the table");

    // The own turn again, hosted: the clock runs, the own row is cleared.
    serve("24@20&0&1&6,7,8,9,10,11,12,13,17&4&9&14&0");
    expectPanelClearOfTheHand("the hosted turn", 24);
    ASSERT_TRUE(qeltest::shown(table->getClock(0)));
    shot("ddz_hosted_turn.png");
    expectEverythingReadable("on the hosted turn");
}

// The tips (another seat calling, a selection that breaks the rules) and
// the doubled badges of all three seats, with full hands and long rows on
// the table: each stands clear of the seats, their texts and the cards.
TEST_F(DDZHostedPictureTest, TipsAndDoubledBadgesKeepClearOfTheSeatsAndTheCards)
{
    enterTable();
    seatAtFreshTable();
    startGame(2);
    qeltest::runSeconds(4.2f);

    auto seatParts = [this](int seat) {
        Node* root = table->getPlayerNode(seat)->getRoot();
        const std::string n = " of seat " + std::to_string(seat);
        std::vector<std::pair<Rect, std::string>> parts = {{worldBox(root->getChildByName("Sprite_bg")), "avatar" + n}};
        for (const char* text : {"Text_id", "Text_address", "Text_gold"}) {
            auto* label = dynamic_cast<ui::Text*>(root->getChildByName(text));
            if (label && !label->getString().empty()) {
                parts.emplace_back(worldBox(label), std::string(text) + n);
            }
        }
        return parts;
    };
    auto rowBox = [this](int seat) {
        DDZCardOutList* row = table->getOutList(seat);
        Rect box = worldBox(row->getCards().front());
        for (DDZPokerCard* card : row->getCards()) {
            box.merge(worldBox(card));
        }
        return box;
    };
    auto expectClear
        = [](const Rect& box, const std::string& name, const std::vector<std::pair<Rect, std::string>>& others) {
              EXPECT_TRUE(qeltest::insideBox(box, name, qeltest::windowBox(), "the window"));
              for (const auto& other : others) {
                  EXPECT_TRUE(qeltest::noOverlap(box, name, other.first, other.second));
              }
          };
    // What every tip must leave readable.
    auto tableParts = [&] {
        std::vector<std::pair<Rect, std::string>> parts = {
            {handBox(table->getHandBoard(0)), "own hand"},
            {worldBox(table->getHandBoard(1)), "cards of seat 1"},
            {worldBox(table->getHandBoard(2)), "cards of seat 2"},
            {worldBox(table->getRoot()->getChildByName("Sprite_infobg")), "info box"},
            {worldBox(table->getBottomCards()->getCard(0)), "bottom card 0"},
            {worldBox(table->getBottomCards()->getCard(2)), "bottom card 2"},
        };
        for (int seat = 0; seat < 3; ++seat) {
            for (const auto& part : seatParts(seat)) {
                parts.push_back(part);
            }
            if (qeltest::shown(table->getClock(seat))) {
                parts.emplace_back(
                    worldBox(table->getClock(seat)->getTimeText()->getParent()->getChildByName("Sprite_clock")),
                    "clock " + std::to_string(seat));
            }
            if (!table->getOutList(seat)->getCards().empty()) {
                parts.emplace_back(rowBox(seat), "played row " + std::to_string(seat));
            }
        }
        for (const auto& button : shownPanelButtons(table->getOperatorNode())) {
            parts.push_back(button);
        }
        return parts;
    };

    // A tip stands in the band between the opponents' cards and the info
    // box, and reads as a piece of its own: it does not touch them.
    auto expectGapAround = [this](const std::string& name) {
        const float gap = 2.0f;
        const Rect tip = worldBox(table->getTip());
        EXPECT_TRUE(qeltest::noOverlap(tip, name, worldBox(table->getHandBoard(1)), "cards of seat 1", gap));
        EXPECT_TRUE(qeltest::noOverlap(tip, name, worldBox(table->getHandBoard(2)), "cards of seat 2", gap));
        EXPECT_TRUE(qeltest::noOverlap(
            tip, name, worldBox(table->getRoot()->getChildByName("Sprite_infobg")), "info box", gap));
    };

    // Seat 1 is asked to call: its tip over the full hands.
    serve("15@15&1&0&0");
    qeltest::runSeconds(0.2f);
    ASSERT_TRUE(table->getTip());
    shot("ddz_tip_calling.png");
    expectClear(worldBox(table->getTip()), "calling tip", tableParts());
    expectGapAround("calling tip");

    // Everybody doubles; both opponents answer the own lead with three of a
    // kind, and on the own turn a single card is tried against them.
    serve("16@1&2");
    serve("16@0&6");
    serve("19@0#26,53,54");
    serve("18@0&1");
    serve("18@1&1");
    serve("18@2&1");
    qeltest::runSeconds(1.6f);
    serve("24@20&0&0");
    serve("25@1&0&1&1&1&13&0&19&1&1");
    serve("24@20&1&0&1&1&1&13&0");
    serve("25@1&1&6,19,32&7&3&6&0&14&0&1");
    serve("24@20&2&1&6,19,32&7&3&6&0");
    serve("25@1&2&9,22,35&7&3&9&0&14&0&1");
    serve("24@20&0&2&9,22,35&7&3&9&0");
    qeltest::runSeconds(1.5f);
    DDZHandCardNode* own = table->getHandBoard(0);
    table->selectCards(0, {own->getCards()[5]->getCard()});
    clickNode(table->getOperatorNode()->getButton(DDZOperatorNode::TAG_PLAY));
    qeltest::runFrames(1);
    ASSERT_TRUE(table->getTip());
    ASSERT_TRUE(frameIs(table->getTip(), DDZGameScene::kTipBadPlay));
    shot("ddz_tip_bad_play.png");
    std::vector<std::pair<Rect, std::string>> parts = tableParts();
    expectClear(worldBox(table->getTip()), "rule tip", parts);
    expectGapAround("rule tip");

    // The badges: each clear of the other seats, the cards, the rows and the tip.
    parts.emplace_back(worldBox(table->getTip()), "rule tip");
    for (int seat = 0; seat < 3; ++seat) {
        Sprite* badge = table->getPlayerNode(seat)->getDoubledMark();
        ASSERT_TRUE(qeltest::shown(badge)) << seat;
        std::vector<std::pair<Rect, std::string>> others;
        for (const auto& part : parts) {
            // A badge sits on its own avatar.
            if (part.second != "avatar of seat " + std::to_string(seat)) {
                others.push_back(part);
            }
        }
        expectClear(worldBox(badge), "加倍 of seat " + std::to_string(seat), others);
    }
}

} // namespace
