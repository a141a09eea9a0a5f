// Pictures of the slot scene on a fake server: the reels spinning, the reels
// with a winning line lit, the double-up table, the bonus ring, the rank
// list and the help box. Set QEL_SAVE_FRAMES to a folder to get them as PNG; the checks make sure the
// panel's texts and buttons stand inside the window and clear of the reels.
#include "ShuihuSceneFixture.h"

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cocostudio/LayoutLookup.h"
#include "games/shuihu/BibeiLayer.h"
#include "games/shuihu/MaliLayer.h"
#include "games/shuihu/ShuihuHelpLayer.h"
#include "games/shuihu/UIBibeiNode.h"
#include "support/NoOverlap.h"

using namespace cocos2d;
using namespace shuihutest;
using qeltest::worldBox;

namespace {

class ShuihuPictureTest : public SlotSceneTest {
protected:
    void shot(const char* name) { qeltest::savePicture(name); }
};

TEST_F(ShuihuPictureTest, ThePanelStandsClearOfTheReels)
{
    enterScene();
    enterRoom();
    Rect reels = worldBox(slot()->getCell(0));
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        // A cell's own box is empty; its window is 168 x 132 around its position.
        Vec2 p = slot()->getCell(cell)->convertToWorldSpace(Vec2::ZERO);
        reels = reels.unionWithRect(Rect(p.x - 84, p.y - 66, 168, 132));
    }
    EXPECT_GE(reels.getMinY(), 184.0f);
    EXPECT_LE(reels.getMaxY(), 600.0f);
    for (int i = 0; i < 4; ++i) {
        Rect b = worldBox(panel()->getButton(i));
        EXPECT_LE(b.getMaxY(), reels.getMinY()) << i;
        EXPECT_GE(b.getMinX(), 0.0f);
        EXPECT_LE(b.getMaxX(), 1136.0f);
    }
    for (const char* name : {"Text_room", "Text_yuanbao", "Text_xiazhue", "Text_defen", "Text_yazhu", "Text_shuying"}) {
        Rect t = worldBox(panel()->getText(name));
        EXPECT_LE(t.getMaxY(), reels.getMinY()) << name;
        EXPECT_GE(t.getMinX(), 0.0f) << name;
        EXPECT_LE(t.getMaxX(), 1136.0f) << name;
    }
}

TEST_F(ShuihuPictureTest, Pictures)
{
    enterScene();
    enterRoom();
    serve("91@欢迎来到水浒传，祝您好运！#3");
    shot("slot_idle.png");
    pressOp(1);
    pressOp(3);
    sent(1);
    serve("10@7,2,7,7,7,1,1,1,1,8,6,5,4,3,2&6.50&1005.00&0");
    runSeconds(0.6f);
    shot("slot_spinning.png");
    runSeconds(2.1f);
    shot("slot_line.png");
    runSeconds(0.9f);
    shot("slot_all_lines.png");
    runSeconds(3.0f);
    pressOp(2);
    sent(1);
    serve("7@bibei&1005.00");
    ASSERT_TRUE(scene->getBibeiLayer());
    runUntil([&] { return scene->getBibeiLayer()->getPanel()->getPanelState() == UIBibeiNode::PANEL_CHOOSING; }, 3.0f);
    shot("bibei_choose.png");
    press(LayoutLookup::find<Node>(scene->getBibeiLayer()->getPanel(), "Button_xiao"));
    serve("20@2,3&0&13.00&1011.50");
    runSeconds(0.8f);
    shot("bibei_dice.png");
    serve("12@2");
    runSeconds(0.6f);
    serve("11@3,5,0,8&0&10&4.00&0&1015.50&1");
    runSeconds(4.5f);
    shot("mali.png");
    serve("30@test01s#315.00#1765500000;test02s#12.50#1765400000");
    shot("rank.png");
}

TEST_F(ShuihuPictureTest, TheReelsBlurOutOfStepFromTheFirstSpin)
{
    // Each column starts on its own strip, so even the first spin shows five
    // different reels; the cells stop one after another, and from then on
    // each reel shows its own part of the strips.
    const char* nothing = "10@2,8,8,7,1,2,6,5,5,1,8,1,5,7,3&0&999.10&0";
    enterScene();
    enterRoom();
    auto looksOfTheReels = [&] {
        std::set<std::pair<float, const SpriteFrame*>> looks;
        for (int column = 0; column < 5; ++column) {
            Sprite* front = slot()->getCell(column)->frontSprite();
            if (front) {
                looks.insert({front->getPositionY(), front->getSpriteFrame()});
            }
        }
        return looks.size();
    };
    pressOp(3);
    sent(1);
    serve(nothing);
    runSeconds(0.6f);
    EXPECT_GT(looksOfTheReels(), 2u);
    shot("slot_first_spin.png");
    runSeconds(2.4f);
    pressOp(3);
    sent(1);
    serve(nothing);
    runSeconds(0.6f);
    EXPECT_GT(looksOfTheReels(), 2u);
    shot("slot_spinning_again.png");
}

// The help box as a player sees it over the slot: the box with its pages,
// page hint and exit button stands in the window, the hint and the button
// inside the box, and nothing of it over the panel's fields and buttons. A
// page dragged most of the way and let go rests whole in the box.
TEST_F(ShuihuPictureTest, TheHelpBoxStandsClearOfTheFieldsAndItsPagesRestWhole)
{
    enterScene();
    enterRoom();
    press(LayoutLookup::find<Node>(panel(), "Button_help"));
    ShuihuHelpLayer* help = nullptr;
    for (Node* c : scene->getChildren()) {
        help = help ? help : dynamic_cast<ShuihuHelpLayer*>(c);
    }
    ASSERT_TRUE(help);
    auto* pages = LayoutLookup::find<ui::ScrollView>(help, "ScrollView_pages");
    ASSERT_TRUE(pages);
    shot("slot_help.png");

    // Page 2 dragged in all but 20 points and let go at rest: it settles whole.
    const Vec2 from = qeltest::centreOf(pages) + Vec2(250, 0);
    qeltest::touchDown(from);
    for (int i = 1; i <= 10; ++i) {
        qeltest::touchMove(from - Vec2(62.0f * i, 0));
        qeltest::runFrames(1);
    }
    runSeconds(0.3f);
    qeltest::touchUp(from - Vec2(620, 0));
    runSeconds(0.5f);
    shot("slot_help_page2.png");
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -640.0f);
    Node* page2 = LayoutLookup::find<Node>(help, "Image_page2");
    ASSERT_TRUE(page2);
    EXPECT_FLOAT_EQ(worldBox(page2).getMinX(), worldBox(pages).getMinX());
    EXPECT_FLOAT_EQ(worldBox(page2).getMaxX(), worldBox(pages).getMaxX());

    Node* box = LayoutLookup::find<Node>(help, "Panel_box");
    Node* exit = LayoutLookup::find<Node>(help, "Button_exit");
    Node* hint = LayoutLookup::find<Node>(help, "Text_tip");
    ASSERT_TRUE(box && exit && hint);
    EXPECT_TRUE(qeltest::insideBox(worldBox(box), "help box", qeltest::windowBox(), "the window"));
    for (Node* part : {exit, hint, static_cast<Node*>(pages)}) {
        EXPECT_TRUE(qeltest::insideBox(worldBox(part), part->getName(), worldBox(box), "help box"));
    }
    EXPECT_TRUE(qeltest::noOverlap(worldBox(exit), "exit button", worldBox(hint), "page hint"));
    EXPECT_TRUE(qeltest::noOverlap(worldBox(hint), "page hint", worldBox(pages), "pages"));
    std::vector<std::pair<Rect, std::string>> fields;
    for (const char* name : {"Text_room", "Text_yuanbao", "Text_xiazhue", "Text_defen", "Text_yaxian", "Text_yazhu",
             "Text_zongyazhu", "Text_shuying"}) {
        fields.emplace_back(worldBox(panel()->getText(name)), name);
    }
    for (int i = 0; i < 4; ++i) {
        fields.emplace_back(worldBox(panel()->getButton(i)), "Button_op" + std::to_string(i + 1));
    }
    for (const char* name : {"Button_rank", "Button_help", "Button_prize"}) {
        fields.emplace_back(worldBox(LayoutLookup::find<Node>(panel(), name)), name);
    }
    for (const auto& field : fields) {
        EXPECT_TRUE(qeltest::noOverlap(worldBox(box), "help box", field.first, field.second));
    }
}

} // namespace
