// Pictures of the fishing screen with all four cannons seated: aiming, a net
// where a bullet touched a fish, the coins of a catch flying to the cannon
// and the exit question. Set QEL_SAVE_FRAMES to a folder to get them as PNG;
// the checks make sure what a player reads and presses stands inside the
// window and clear of each other.
#include <cstdlib>
#include <string>

#include "FISHGameSceneFixture.h"
#include "games/fish/FISHCoin.h"
#include "widgets/UIMainMenu.h"

using namespace cocos2d;
using fishtest::FISHGameSceneTest;

namespace {

class FISHGameScenePictureTest : public FISHGameSceneTest {
protected:
    void shot(const char* name) { qeltest::savePicture(name); }

    // The node's box in the window, in design points.
    static Rect worldBox(Node* node)
    {
        const Size& s = node->getContentSize();
        Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
        Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    bool inWindow(const Rect& r) const
    {
        const Size win = winSize();
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= win.width + 0.5f
            && r.getMaxY() <= win.height + 0.5f;
    }
};

TEST_F(FISHGameScenePictureTest, FourCannonsAimingANetAndTheCoinsOfACatch)
{
    enterGame(0);
    roomReady("1234.5", "1", "10", "0.3");
    quietSea();
    for (int seat = 1; seat < FISH_SEAT_COUNT; ++seat) {
        ASSERT_TRUE(game->addCannon(seat));
        game->getCannon(seat)->stopAllActions();
    }
    runFor(0.35f);

    // Every cannon, its buttons and the three labels inside the window; the
    // player's buttons clear of the panels.
    std::vector<Rect> panels;
    for (const char* name : {"Sprite_coinback", "Sprite_paoshuback", "Sprite_winback"}) {
        Node* panel = LayoutLookup::child(game->getLayoutRoot(), name);
        ASSERT_TRUE(panel) << name;
        panels.push_back(worldBox(panel));
        EXPECT_TRUE(inWindow(panels.back())) << name;
    }
    for (int seat = 0; seat < FISH_SEAT_COUNT; ++seat) {
        FISHRole* role = game->getCannon(seat);
        const Rect base = worldBox(role->getBase());
        EXPECT_TRUE(inWindow(base)) << "seat " << seat;
        EXPECT_EQ(base.getMidY() < winSize().height / 2, seat < 2) << "seat " << seat;
    }
    for (ui::Button* button : {game->getOwnCannon()->getDownButton(), game->getOwnCannon()->getUpButton()}) {
        const Rect box = worldBox(button);
        EXPECT_TRUE(inWindow(box));
        for (const Rect& panel : panels) {
            EXPECT_FALSE(box.intersectsRect(panel)) << "a level button under a label";
        }
    }

    // Aiming: a few fish, the cannon turned toward the cursor.
    standingFish(4, Vec2(300, 250));
    standingFish(12, Vec2(560, 300));
    standingFish(7, Vec2(150, 330));
    FISHFishes* target = standingFish(10, Vec2(420, 180));
    ASSERT_TRUE(target);
    qeltest::mouseMove(target->getPosition());
    EXPECT_NEAR(game->getCursor()->getPosition().distance(target->getPosition()), 0.0f, 0.6f);
    game->fire(2, Vec2(150, 330));
    game->fire(3, Vec2(560, 300));
    runFor(0.1f);
    shot("fish_aiming.png");

    // The own bullet reaches the fish: a net where it touched.
    qeltest::click(target->getPosition());
    ASSERT_TRUE(fake->waitUntil([&] { return !fake->framesWithCommand(FISH_CMD_HIT).empty(); }, 3.0));
    runFor(0.15f);
    EXPECT_TRUE(game->getBulletLayer()->getChildByTag(FISHBulletLayer::TAG_NET));
    shot("fish_net.png");

    // The catch: 20 coins fly from the fish to the cannon.
    const int id = target->getId();
    serve(FISH_CMD_HIT, {"1", std::to_string(id), "1", "19", "1253.5"},
        [&] { return game->getFishesLayer()->getFishById(id) == nullptr; });
    runFor(0.4f);
    EXPECT_TRUE(game->getCoinLayer()->getChildByTag(FISHCoin::kCoinTag));
    shot("fish_coins.png");
    EXPECT_EQ(game->getCoinLabel()->getString(), "1253.50");

    // The exit question over the sea, the reticle gone under it.
    qeltest::mouseMove(Vec2(400, 225));
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    runFor(0.05f);
    ASSERT_TRUE(game->getOpenDialog());
    EXPECT_FALSE(game->getCursor()->isVisible());
    shot("fish_exit_question.png");
}

} // namespace
