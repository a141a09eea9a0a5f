// End to end, headless, against the local back end's baccarat room: the
// loading scene enters the room, the player picks a chip and bets on an area
// with the mouse while betting is open, the chip lands and the balance drops,
// the cards are dealt and the result follows with the back end's balance,
// and Escape with the confirm box goes back to the hall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/bjl/BJLGameDelegate.h"
#include "games/bjl/BJLGameScene.h"
#include "games/bjl/BJLHistoryCircleNode.h"
#include "games/bjl/BJLLuziNode.h"
#include "games/bjl/BJLOutCardNode.h"
#include "games/bjl/BJLResultLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/BaccaratModule.h"
#include "server/BackEnd.h"
#include "support/BackEndEndToEnd.h"
#include "support/EndToEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

int64_t cents(double coins) { return std::llround(coins * 100.0); }

// Every round of the stacked shoe: the player 9 (a natural) against the
// banker 5, no third card: road entry "a1", areas 0 and 3 win.
std::vector<int> stackedShoe(int rounds)
{
    std::vector<int> cards;
    for (int i = 0; i < rounds; ++i) {
        cards.insert(cards.end(), {9, 2, 10, 3});
    }
    return cards;
}

class BJLSceneEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    BJLSceneEndToEndTest() { waitSeconds = 15.0; }

    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_BJL, 0}};
        qelserver::BankerGameConfig fast;
        fast.freeMs = 600;
        fast.betMs = 4000;
        fast.betting2Ms = 800;
        fast.resultMs = 4500; // the dealing of up to six cards takes 3.3 s
        fast.updateMs = 100;
        fast.robotBetsPerSecond = 1;
        config.modules[GAME_BJL] = [fast](const qelserver::RoomInfo&) -> std::unique_ptr<qelserver::GameModule> {
            auto module = std::make_unique<qelserver::BaccaratModule>(fast);
            module->stackCards(stackedShoe(60));
            return module;
        };
    }

    static std::string goldText(BJLGameScene* table) { return table->getMyText("Text_myjinbi")->getString(); }

    static std::vector<UIWarning*> warnings(Node* table)
    {
        std::vector<UIWarning*> out;
        for (Node* child : table->getChildren()) {
            if (auto* w = dynamic_cast<UIWarning*>(child)) {
                out.push_back(w);
            }
        }
        return out;
    }
};

TEST_F(BJLSceneEndToEndTest, BetsWithTheMouseSeesTheResultAndLeavesForTheHall)
{
    enterRoom(GAME_BJL, "701");

    // The loading scene preloads the game's sheets and builds the table.
    Director::getInstance()->runWithScene(LoadingScene::createScene(GAME_BJL));
    BJLGameScene* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = findNode<BJLGameScene>(running())) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return table->isHeartbeatRunning(); })) << "no full state";
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
    EXPECT_EQ(table->getMyText("Text_myid")->getString(), "test01s");
    EXPECT_EQ(goldText(table), centsText(cardCents()));
    EXPECT_EQ(table->getLuziNode()->getBeadCount() > 0, true);

    // The next betting phase, with time to spare.
    const BJLGameDelegate* delegate = table->getDelegate();
    auto bettingWithTime = [&] {
        return delegate->getRoomInfo().getGameState() == BJL_STATE_BETTING && table->getCountdown() >= 2.0f
            && table->getChipButton(2)->isEnabled();
    };
    if (bettingWithTime()) {
        // Joined late in a phase: wait for the next one.
        ASSERT_TRUE(waitFor([&] { return delegate->getRoomInfo().getGameState() != BJL_STATE_BETTING; }));
    }
    ASSERT_TRUE(waitFor(bettingWithTime)) << "no betting phase";
    ASSERT_EQ(delegate->getRoomInfo().chipValues[2], 10.0f);

    // Chip 10, then the player's area, with the mouse.
    const int64_t before = cardCents();
    click(table->getChipButton(2));
    tick();
    ASSERT_EQ(table->getSelectedChip(), 2);
    const Rect area = table->getAreaRect(BJL_AREA_PLAYER);
    const Vec2 spot(area.getMidX(), area.getMidY());
    qeltest::mouseMove(spot);
    EXPECT_TRUE(table->getChipCursor()->isVisible());
    EXPECT_TRUE(table->getAreaLight(BJL_AREA_PLAYER)->isVisible());
    qeltest::click(spot);
    ASSERT_TRUE(waitFor([&] { return table->getMyBetText(BJL_AREA_PLAYER)->isVisible(); }, 5.0)) << "no answer";
    EXPECT_EQ(table->getMyBetText(BJL_AREA_PLAYER)->getString(), "10");
    EXPECT_GE(table->getShownChipCount(BJL_AREA_PLAYER, 2), 1);
    EXPECT_EQ(cardCents(), before - 1000);
    EXPECT_EQ(goldText(table), centsText(before - 1000));
    EXPECT_TRUE(warnings(table).empty());

    // The result: the cards dealt, then the popup, the flashing and the
    // balance as the back end settled it (the stacked shoe: the player wins
    // with a natural).
    ASSERT_TRUE(waitFor([&] { return delegate->getRoomInfo().getGameState() == BJL_STATE_RESULT; }, 10.0));
    EXPECT_TRUE(table->getOutCardNode()->isVisible());
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }, 5.0)) << "no result popup";
    const BJLRoomInfo room = delegate->getRoomInfo();
    EXPECT_EQ(room.getLastEntry(), "a1");
    // The flashing starts with the frame after the popup.
    EXPECT_TRUE(waitFor([&] { return table->getAreaLight(BJL_AREA_PLAYER)->isVisible(); }, 1.0));
    EXPECT_TRUE(table->getAreaLight(BJL_AREA_PLAYER_NATURAL)->isVisible());
    EXPECT_FALSE(table->getAreaLight(BJL_AREA_BANKER)->isVisible());
    EXPECT_EQ(table->getOutCardNode()->getPlayerPointsText()->getString(), "9");
    EXPECT_EQ(table->getOutCardNode()->getBankerPointsText()->getString(), "5");
    EXPECT_EQ(cents(room.getMyWin()), 1000);
    EXPECT_EQ(cardCents(), before + 1000 - cents(room.getMyFee()));
    EXPECT_EQ(goldText(table), centsText(cardCents()));
    EXPECT_EQ(LayoutLookup::child<ui::Text>(table->getResultLayer()->getPanel(), "Text_myselfwin")->getString(), "10");
    EXPECT_EQ(table->getHistoryNode()->getOutcomes().back(), BJL_WINNER_PLAYER);
    saveFrame("bjl_backend_result.png");

    // Escape and OK: the hall, through its loading scene.
    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    EXPECT_TRUE(warnings(table).empty());
    ASSERT_NO_FATAL_FAILURE(expectLoadingTheHall());
    EXPECT_EQ(findNode<BJLGameScene>(running()), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getOpenGLView()->isCursorVisible());
}

} // namespace
