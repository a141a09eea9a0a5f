// Pictures of the whole baccarat table, driven by a scripted game server:
// betting with chips on the areas, the result, and the open panels. Set
// QEL_SAVE_FRAMES to a folder to get them as PNG; the checks here make sure
// the parts a player reads stand inside the window and clear of each other.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BJLSceneFixture.h"
#include "games/bjl/BJLBankInfoNode.h"
#include "games/bjl/BJLHistoryCircleNode.h"
#include "games/bjl/BJLLuziNode.h"
#include "games/bjl/BJLOutCardNode.h"
#include "games/bjl/BJLPlayerListNode.h"
#include "games/bjl/BJLResultLayer.h"
#include "games/bjl/BJLRoomInfoNode.h"
#include "support/NoOverlap.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIMainMenu.h"

using namespace cocos2d;
using bjltest::centreOf;
using bjltest::Fields;
using bjltest::gameStateFields;
using qeltest::worldBox;

namespace {

class BJLScenePictureTest : public bjltest::BJLSceneTest {
protected:
    void shot(const char* name) { qeltest::savePicture(name); }

    static bool inWindow(const Rect& r)
    {
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= 1136.5f && r.getMaxY() <= 640.5f;
    }

    UIMainMenu* findMenu() const
    {
        for (Node* child : table->getChildren()) {
            if (auto* menu = dynamic_cast<UIMainMenu*>(child)) {
                return menu;
            }
        }
        return nullptr;
    }

    // A full state of a lively room: a player banker, a road of 40 rounds,
    // chips of every player on the areas and a few of my own.
    Fields livelyState(int state)
    {
        Fields f = gameStateFields(state);
        f[2] = "12";
        f[5] = "lucky_dragon#88560.5#4#1250";
        f[6] = "42000,38000,5200,9000,9000,3000,3000";
        f[7] = "100,0,10,0,0,5,0";
        std::string points, road;
        const char* entries[] = {"e0", "a1", "a0", "e2", "i0", "e0", "f0", "a0", "e0", "e3", "b0", "a0", "a2", "e0",
            "e0", "i1", "a0", "g0", "e0", "a0"};
        for (int i = 0; i < 40; ++i) {
            road += entries[(i * 7) % 20];
            points += std::to_string((i * 3) % 10) + std::to_string((i * 7 + 2) % 10);
        }
        f[8] = points;
        f[9] = road;
        f[10] = "3450,2210,130,40,20,15,5";
        f[11] = "3,2,4,3,2,2;4,3,2,2,1,2;2,1,2,1,0,0;0,2,1,0,0,0;1,1,1,0,0,0;0,1,1,0,0,0;2,0,0,0,0,0";
        return f;
    }
};

TEST_F(BJLScenePictureTest, BettingResultAndPanels)
{
    enterTable();
    serve(1, {"nick", "test01s", "x", "25680.5", "-320"});
    serve(5, livelyState(BJL_STATE_BETTING));
    serve(29, {"1", "lucky_dragon,88560.5;river_wu,45000;test01s,25680.5"});
    serve(93, {"1", "lucky_dragon,88560.50;river_wu,45000.00;test01s,25680.50;robot_7,9900.00"});
    serve(14, {"1", "0", "100"});
    serve(14, {"1", "1", "50"});
    clickNode(table->getChipButton(3));
    qeltest::mouseMove(Vec2(430, 240));
    qeltest::runSeconds(0.5f);
    shot("bjl_betting.png");

    // What a player reads is on the screen and nothing covers the areas.
    for (int i = 0; i < BJLGameScene::kAreas; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(inWindow(worldBox(table->getAreaLight(i))));
        EXPECT_TRUE(table->getAreaTotalText(i)->isVisible());
        const Rect total = worldBox(table->getAreaTotalText(i));
        EXPECT_TRUE(worldBox(table->getAreaLight(i)).intersectsRect(total));
        for (int k = 0; k < BJLGameScene::kChips; ++k) {
            EXPECT_FALSE(worldBox(table->getChipButton(k)).intersectsRect(worldBox(table->getAreaLight(i))));
        }
    }
    EXPECT_TRUE(table->getMyBetText(BJL_AREA_PLAYER)->isVisible());
    EXPECT_TRUE(table->getMyBetText(BJL_AREA_BANKER)->isVisible());
    UIMainMenu* menu = findMenu();
    ASSERT_TRUE(menu);
    for (Node* button : {static_cast<Node*>(menu->getReturnButton()), static_cast<Node*>(menu->getSettingButton())}) {
        const Rect box = worldBox(button);
        EXPECT_FALSE(box.intersectsRect(worldBox(table->getBankInfoNode()->getStateSprite())));
        for (int i = 0; i < BJLGameScene::kAreas; ++i) {
            EXPECT_FALSE(box.intersectsRect(worldBox(table->getAreaLight(i))));
        }
    }

    // The result: the cards, the popup over the flashing areas.
    serve(20, {"10", "e3", "69", bjltest::resultRecord("9,24,7", "13,26", "1530.5;76.5;-150;0;25530.5;-470")});
    qeltest::runSeconds(3.0f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    // The banker's natural is lit beside the popup.
    EXPECT_TRUE(table->getAreaLight(BJL_AREA_BANKER_NATURAL)->isVisible());
    EXPECT_TRUE(inWindow(worldBox(table->getOutCardNode()->cardOfStep(4))));
    shot("bjl_result.png");

    // The next round's free phase with the road board and the player list open.
    serve(12, {"5", "1002", bjltest::kRoomConfig, "lucky_dragon#90014#5#2780", "40000,36000,5000,9000,9000,3000,3000"});
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROAD_BUTTON));
    clickNode(table->getPanelButton(BJLGameScene::TAG_PLAYERS_BUTTON));
    qeltest::runFrames(2);
    EXPECT_TRUE(inWindow(worldBox(table->getLuziNode())));
    EXPECT_TRUE(inWindow(worldBox(table->getPlayerListNode())));
    EXPECT_FALSE(worldBox(table->getLuziNode()).intersectsRect(worldBox(table->getPlayerListNode())));
    shot("bjl_road_players.png");

    clickNode(table->getPanelButton(BJLGameScene::TAG_PLAYERS_BUTTON));
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROAD_BUTTON));
    clickNode(table->getPanelButton(BJLGameScene::TAG_ROOM_BUTTON));
    EXPECT_TRUE(inWindow(worldBox(table->getRoomInfoNode())));
    serve(254, {"下注失败：已超过该区域可下注的额度。"});
    shot("bjl_room_warning.png");
}

} // namespace

namespace {

using Part = std::pair<Rect, std::string>;

// Each part inside the window and clear of every other.
void expectApart(const std::vector<Part>& parts)
{
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(qeltest::insideBox(parts[i].first, parts[i].second, qeltest::windowBox(), "the window"));
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_TRUE(qeltest::noOverlap(parts[i].first, parts[i].second, parts[j].first, parts[j].second));
        }
    }
}

// Bets on all seven areas, the dealt hands and the result box: the areas,
// the panels round them, the chip buttons and the box stand apart, each
// area's own two pills stand inside it side by side, and the chips lie
// under the pills, so a pile never hides a figure.
TEST_F(BJLScenePictureTest, AFullTableKeepsAreasPanelsAndButtonsApart)
{
    enterTable();
    serve(1, {"nick", "test01s", "x", "25680.5", "-320"});
    serve(5, livelyState(BJL_STATE_BETTING));
    for (int area = 0; area < BJLGameScene::kAreas; ++area) {
        serve(14, {"1", std::to_string(area), "10"});
    }
    qeltest::runSeconds(0.5f);
    shot("bjl_full.png");

    UIMainMenu* menu = findMenu();
    ASSERT_TRUE(menu);
    std::vector<Part> parts = {
        {qeltest::worldBox(table->getBankInfoNode()->getStateSprite()), "countdown"},
        {qeltest::worldBox(menu->getReturnButton()), "return button"},
        {qeltest::worldBox(menu->getSettingButton()), "settings button"},
        {qeltest::worldBox(table->getRoot()->getChildByName("Image_mypanel")), "own panel"},
    };
    for (int tag : {BJLGameScene::TAG_ROAD_BUTTON, BJLGameScene::TAG_ROOM_BUTTON, BJLGameScene::TAG_PLAYERS_BUTTON}) {
        parts.emplace_back(qeltest::worldBox(table->getPanelButton(tag)), "panel button " + std::to_string(tag));
    }
    for (int k = 0; k < BJLGameScene::kChips; ++k) {
        parts.emplace_back(qeltest::worldBox(table->getChipButton(k)), "chip button " + std::to_string(k));
    }
    for (int area = 0; area < BJLGameScene::kAreas; ++area) {
        const std::string n = std::to_string(area);
        const Rect light = qeltest::worldBox(table->getAreaLight(area));
        parts.emplace_back(light, "area " + n);
        const Rect mine = qeltest::worldBox(table->getMyBetBack(area));
        const Rect total = qeltest::worldBox(table->getAreaTotalBack(area));
        EXPECT_TRUE(qeltest::insideBox(mine, "own bet pill " + n, light, "area " + n, 1.0f));
        EXPECT_TRUE(qeltest::insideBox(total, "total pill " + n, light, "area " + n, 1.0f));
        EXPECT_TRUE(qeltest::noOverlap(mine, "own bet pill " + n, total, "total pill " + n));
    }
    expectApart(parts);
    // The chips are drawn before the pills and the area names' figures.
    Node* chips = table->getChipLayer();
    Node* pills = table->getMyBetBack(0)->getParent();
    ASSERT_EQ(chips->getParent(), pills->getParent());
    EXPECT_LT(chips->getLocalZOrder() * 100000 + chips->getOrderOfArrival(),
        pills->getLocalZOrder() * 100000 + pills->getOrderOfArrival());

    // The result over the areas: the dealt hands above them, the box clear
    // of the chip buttons and the panels at the sides.
    serve(20, {"10", "e3", "69", bjltest::resultRecord("9,24,7", "13,26", "1530.5;76.5;-150;0;25530.5;-470")});
    qeltest::runSeconds(3.0f);
    ASSERT_TRUE(table->getResultLayer()->isVisible());
    shot("bjl_full_result.png");
    Rect cards = qeltest::worldBox(table->getOutCardNode()->cardOfStep(0));
    for (int step = 1; step < 5; ++step) {
        if (Node* card = table->getOutCardNode()->cardOfStep(step)) {
            cards.merge(qeltest::worldBox(card));
        }
    }
    std::vector<Part> result = {{cards, "dealt cards"}};
    for (int area = 0; area < BJLGameScene::kAreas; ++area) {
        result.emplace_back(qeltest::worldBox(table->getAreaLight(area)), "area " + std::to_string(area));
    }
    expectApart(result);
    const Rect box = qeltest::worldBox(table->getResultLayer()->getPanel()->getChildByName("Sprite_bg"));
    EXPECT_TRUE(qeltest::insideBox(box, "result box", qeltest::windowBox(), "the window"));
    EXPECT_TRUE(qeltest::noOverlap(box, "result box", cards, "dealt cards"));
    for (int k = 0; k < BJLGameScene::kChips; ++k) {
        EXPECT_TRUE(qeltest::noOverlap(box, "result box", qeltest::worldBox(table->getChipButton(k)), "chip button"));
    }
    EXPECT_TRUE(qeltest::noOverlap(
        box, "result box", qeltest::worldBox(table->getRoot()->getChildByName("Image_mypanel")), "own panel"));
}

} // namespace
