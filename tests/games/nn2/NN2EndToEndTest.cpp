// End to end, headless, against the local back end in this process: the
// hundred-player niuniu room is entered through the loading scene, a chip
// is bet on tian with real mouse clicks while betting runs, the chip and the
// stake follow the server's answer, the stacked hands are dealt and shown
// with their niu types, the result box comes up and the balance follows the
// back end, and Escape with the confirm box leads back to the hall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2GameScene.h"
#include "games/nn2/NN2HandCardNode.h"
#include "games/nn2/NN2HandCardNode2.h"
#include "games/nn2/NN2HistoryCircleNode.h"
#include "games/nn2/NN2ResultLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "server/Niuniu2Module.h"
#include "support/BackEndEndToEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

using qeltest::findNode;

// The round's hands, hand 0 the banker's: the banker niu 3, tian niuniu, di
// no niu, xuan niu 8, huang niu 1. Tian and xuan beat the banker: digit a.
const qelserver::Niuniu2Module::Hands kStackedHands = {{
    {10, 11, 12, 14, 15},
    {26, 25, 24, 23, 39},
    {27, 40, 1, 28, 41},
    {36, 37, 38, 4, 17},
    {52, 51, 50, 3, 8},
}};

class NN2EndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override
    {
        config.games.ports = {{GAME_NN2, 0}};
        config.games.randomSeed = 20240612;
        // Quick rounds; the result phase outlasts the deal and the box (5 s).
        qelserver::BankerGameConfig fast;
        fast.freeMs = 500;
        fast.betMs = 3000;
        fast.betting2Ms = 600;
        fast.resultMs = 6000;
        fast.updateMs = 100;
        fast.robotBetsPerSecond = 1;
        // The rooms are built before the server's thread runs: their first
        // rounds are dealt from these hands.
        config.modules[GAME_NN2] = [fast](const qelserver::RoomInfo&) -> std::unique_ptr<qelserver::GameModule> {
            auto module = std::make_unique<qelserver::Niuniu2Module>(fast);
            for (int i = 0; i < 4; ++i) {
                module->stackHands(kStackedHands);
            }
            return module;
        };
    }

    static int64_t cents(double coins) { return std::llround(coins * 100.0); }

    void noMessageBox(NN2GameScene* table)
    {
        auto* box = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
        ASSERT_EQ(box, nullptr) << "a message box came up: " << box->getText();
    }
};

TEST_F(NN2EndToEndTest, EntersBetsWithTheMouseSeesTheResultAndLeavesToTheHall)
{
    enterRoom(GAME_NN2, "1201");
    const int64_t startCents = cardCents();

    // The loading scene preloads the game's sheets, then builds the table.
    Director::getInstance()->runWithScene(LoadingScene::createScene(GAME_NN2));
    tick();
    LoadingScene* loading = findNode<LoadingScene>(running());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->getTargetType(), GAME_NN2);
    NN2GameScene* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = findNode<NN2GameScene>(running())) != nullptr; }));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->getSpriteFrameByName("Niuniu2/baibian_bg.png"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->getSpriteFrameByName("Public/Card/club1.png"));

    // Seated: my id and the server's gold; the full state started the clock.
    ASSERT_TRUE(waitFor([&] { return table->isScheduled(CC_SCHEDULE_SELECTOR(NN2GameScene::onClockTick)); }));
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
    EXPECT_EQ(table->getMyIdText()->getString(), "test01s");
    EXPECT_EQ(table->getMyGoldText()->getString(), centsText(startCents));
    EXPECT_EQ(table->getHistory()->getDigits().size(), 30u);

    // Betting: chip 2 (worth 10 in this room) on tian, with the mouse.
    ASSERT_TRUE(waitFor(
        [&] {
            const int state = table->getDelegate()->getRoomInfo().getGameState();
            return state == BJL_STATE_BETTING && table->getChipButton(2)->isEnabled();
        },
        15.0));
    ASSERT_FLOAT_EQ(table->getDelegate()->getRoomInfo().chipValues[2], 10.0f);
    click(table->getChipButton(2));
    tick();
    ASSERT_EQ(table->getSelectedChip(), 2);
    const Rect& tian = table->getAreaRect(0);
    const Vec2 onTian(tian.getMidX(), tian.getMidY());
    qeltest::mouseMove(onTian);
    tick();
    EXPECT_TRUE(table->getChipCursor()->isVisible());
    EXPECT_FALSE(Director::getInstance()->getOpenGLView()->isCursorVisible());
    EXPECT_TRUE(table->getHighlight(0)->isVisible());
    const int chipsBefore = table->getShownChipCount(0, 2);
    qeltest::click(onTian);

    // The server's answer draws my chip; the stake drops, the gold shown does not.
    // Robots bet meanwhile and their chips count among the drawn ones, so the
    // answer is waited for by my own bet, not by a chip on tian.
    ASSERT_TRUE(waitFor([&] { return table->getDelegate()->getPlayerInfo().myBets[0] > 0.0f; }, 5.0))
        << "no accepted bet";
    EXPECT_GT(table->getShownChipCount(0, 2), chipsBefore);
    EXPECT_EQ(table->getMyBetText(0)->getString(), "10");
    EXPECT_EQ(table->getMyGoldText()->getString(), centsText(startCents));
    EXPECT_EQ(cents(table->getDelegate()->getPlayerInfo().getStake()), (startCents - 2000) / 2);
    EXPECT_EQ(cardCents(), startCents - 2000) << "the back end holds twice the stake";
    noMessageBox(table);

    // The result: the deal, the hands by niu type, then the box.
    ASSERT_TRUE(waitFor([&] { return table->getDelegate()->getRoomInfo().getGameState() == BJL_STATE_RESULT; }, 10.0));
    EXPECT_FALSE(table->getChipCursor()->isVisible());
    EXPECT_TRUE(Director::getInstance()->getOpenGLView()->isCursorVisible());
    ASSERT_TRUE(waitFor([&] { return table->getNiuHandNode(1)->isVisible(); }, 6.0)) << "no hands";
    auto frameIs = [](Sprite* s, const char* name) {
        return s->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    };
    EXPECT_TRUE(frameIs(table->getNiuHandNode(0)->getResultSprite(), "Niuniu2/baibian_xs_niu3.png"));
    EXPECT_TRUE(frameIs(table->getNiuHandNode(1)->getResultSprite(), "Niuniu2/baibian_xs_niuniu.png"));
    EXPECT_FALSE(table->getNiuHandNode(2)->isVisible());
    EXPECT_TRUE(table->getHandNode(2)->getResultSprite()->isVisible()) << "di has no niu";
    EXPECT_TRUE(frameIs(table->getNiuHandNode(3)->getResultSprite(), "Niuniu2/baibian_xs_niu8.png"));
    EXPECT_TRUE(frameIs(table->getNiuHandNode(4)->getResultSprite(), "Niuniu2/baibian_xs_niu1.png"));
    EXPECT_TRUE(frameIs(table->getNiuHandNode(1)->getCard(0), "Public/Card/diamond13.png"));
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }, 3.0)) << "no result box";
    const NN2RoomInfo room = table->getDelegate()->getRoomInfo();
    EXPECT_EQ(room.getLastEntry(), "a");
    EXPECT_EQ(table->getHistory()->getDigits().back(), 'a');
    // Tian's niuniu pays twice: 20 won, less the fee; the gold is the back end's.
    EXPECT_EQ(cents(room.getMyWin()), 2000);
    EXPECT_EQ(cardCents(), startCents + 2000 - cents(room.getMyFee()));
    EXPECT_EQ(table->getMyGoldText()->getString(), centsText(cardCents()));
    EXPECT_EQ(table->getResultLayer()->getPanel()->getChildByName<ui::Text*>("Text_myselfwin")->getString(), "20");
    noMessageBox(table);

    // Escape, then OK in the confirm box: back to the hall through the loading scene.
    ASSERT_NO_FATAL_FAILURE(leaveByEscape(table));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_EQ(table->getChildByTag(UIWarning::kFirstTag), nullptr) << "no Disconnect box";
    EXPECT_TRUE(AudioManager::getInstance()->musicPath.empty());
    ASSERT_NO_FATAL_FAILURE(expectLoadingTheHall());
    EXPECT_EQ(findNode<NN2GameScene>(running()), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getOpenGLView()->isCursorVisible());
}

} // namespace
