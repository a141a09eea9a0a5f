// Pictures of a full hold'em table: every seat's action tip up at once on
// the own turn, and two winners at the showdown, one of them at the
// window's right edge. What a player reads stands inside the window and
// clear of the seats, the bets and the action buttons. QEL_SAVE_FRAMES
// names a folder that gets each moment as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DZSceneFixture.h"
#include "games/dz/DZButtonNode.h"
#include "games/dz/DZUIPlayerNode.h"
#include "support/NoOverlap.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

using Part = std::pair<Rect, std::string>;

class DZTablePictureTest : public dzscenetest::SceneTest {
protected:
    void picture(const std::string& name) { qeltest::savePicture(name); }

    // Five at the table, the own seat 0; seat 4 deals.
    void fullTable()
    {
        enterTable();
        serve("1@1000&u100&x&德州一号房&0.05");
        std::string records;
        const char* nicks[5] = {"玩家小明", "robot_1", "robot_2", "robot_3", "robot_4"};
        const char* places[5] = {"本地", "杭州", "成都", "北京", "上海"};
        for (int s = 0; s < 5; ++s) {
            records += dzscenetest::seatRecord(
                           std::to_string(100 + s), nicks[s], 1, 0, 5000.0f - 250.0f * static_cast<float>(s), places[s])
                + ";";
        }
        serve("10@x&y&0&&&10&&-1&-1&-1&&&" + records);
        serve("11@5&9,9,9,9,9");
        serve("21@1,27;0,0;0,0;0,0;0,0");
        serve("12@4&0&1&1#500#10;1#500#20;1#500#0;1#500#0;1#500#0");
        qeltest::runSeconds(2.5f);
    }

    // The panels of the seats, their bet pills, and the shown action buttons.
    std::vector<Part> tableParts()
    {
        std::vector<Part> parts;
        for (int v = 0; v < 5; ++v) {
            parts.emplace_back(
                qeltest::worldBox(table->getPlayerNode(v)->findPart("Sprite_bg")), "seat " + std::to_string(v));
            parts.emplace_back(qeltest::worldBox(table->getBetText(v)), "bet " + std::to_string(v));
        }
        for (Node* child : table->getButtonNode()->getChildren()) {
            if (dynamic_cast<ui::Button*>(child) && child->isVisible() && table->getButtonNode()->isVisible()) {
                parts.emplace_back(qeltest::worldBox(child), "button " + child->getName());
            }
        }
        return parts;
    }

    // Each of `front` inside the window and clear of every one of `back`
    // except its own seat's panel, which it belongs to.
    static void expectReadable(const std::vector<Part>& front, const std::vector<Part>& back)
    {
        for (const Part& f : front) {
            EXPECT_TRUE(qeltest::insideBox(f.first, f.second, qeltest::windowBox(), "the window"));
            const std::string view = f.second.substr(f.second.rfind(' ') + 1);
            for (const Part& b : back) {
                if (b.second != "seat " + view) {
                    EXPECT_TRUE(qeltest::noOverlap(f.first, f.second, b.first, b.second));
                }
            }
        }
    }
};

TEST_F(DZTablePictureTest, EveryActionTipAndEveryWinnersStarCanBeRead)
{
    fullTable();
    // One of each: the own seat raised, then the others answered, and the
    // own turn came back while the buttons were still sliding out.
    serve("17@3&0&20&0&0&30");
    serve("17@2&1&20&0&0&30");
    serve("17@2&2&20&0&0&20");
    serve("17@4&3&60&0&0&60");
    serve("17@0&4&0&0&0&0");
    serve("13@13,26,39");
    serve("16@15&0&50&0&800&1");
    qeltest::runSeconds(1.0f);
    picture("dz_tips.png");

    std::vector<Part> tips;
    for (int v = 0; v < 5; ++v) {
        for (const char* name : {"Sprite_qipai", "Sprite_genzhu", "Sprite_jiazhu", "Sprite_allin"}) {
            Node* tip = table->getPlayerNode(v)->findPart(name);
            if (tip && tip->isVisible()) {
                tips.emplace_back(qeltest::worldBox(tip), std::string("tip ") + name + " " + std::to_string(v));
            }
        }
    }
    ASSERT_EQ(tips.size(), 5u);
    ASSERT_TRUE(table->getButtonNode()->isVisible());
    expectReadable(tips, tableParts());

    // Two winners: the own seat and seat 1, at the right edge.
    serve("14@40");
    serve("15@8");
    qeltest::runSeconds(0.5f);
    serve("22@x&x&3&x&1,1,1,0,0&0#1,27#1,1#0#1#150;1#2,3#1,1#0#1#150;2#5,6#0,0#0#0#0;3#45,46#0,0#0#0#0");
    qeltest::runSeconds(0.3f);
    picture("dz_winners.png");

    std::vector<Part> stars;
    for (int v = 0; v < 5; ++v) {
        Sprite* star = table->getPlayerNode(v)->getWinMark();
        if (star->isVisible()) {
            stars.emplace_back(qeltest::worldBox(star), "winner's star " + std::to_string(v));
        }
    }
    ASSERT_EQ(stars.size(), 2u);
    expectReadable(stars, tableParts());
}

} // namespace
