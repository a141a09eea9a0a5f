// The slot scene on a fake server: entering, spinning with a chosen bet, the
// reels stopping on the server's icons, the winning line lit and the win on
// the panel, collecting, the bet buttons, refused spins, the stop button,
// the double-up and bonus modes, the rank list and the ways out.
#include "ShuihuSceneFixture.h"

#include <algorithm>

#include "cocostudio/LayoutLookup.h"

#include "games/shuihu/BibeiLayer.h"
#include "games/shuihu/BibeiResultNode.h"
#include "games/shuihu/MaliLayer.h"
#include "games/shuihu/ShuihuHelpLayer.h"
#include "games/shuihu/ShuihuImages.h"
#include "games/shuihu/ShuihuRankLayer.h"
#include "games/shuihu/ShuihuSceneLink.h"
#include "games/shuihu/UIBibeiNode.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;
using namespace shuihutest;

namespace {

// Three axes from the left on line 1, nothing else.
const char* const kThreeAxes = "2,3,4,5,6,1,1,1,7,8,6,5,4,3,2";
const char* const kNothing = "2,8,8,7,1,2,6,5,5,1,8,1,5,7,3";

template <typename T>
int countChildren(Node* parent)
{
    int n = 0;
    for (Node* c : parent->getChildren()) {
        if (dynamic_cast<T*>(c)) {
            ++n;
        }
    }
    return n;
}

TEST_F(SlotSceneTest, EnteringShowsTheRoomAndStartsTheHeartbeat)
{
    enterScene();
    ASSERT_TRUE(slot());
    EXPECT_EQ(scene->getMode(), SHUIHU_MODE_SLOT);
    enterRoom();
    EXPECT_EQ(commands(sent(2)), (std::vector<int>{91, 250}));
    EXPECT_TRUE(scene->isHeartbeatRunning());
    EXPECT_EQ(panelText("Text_room"), "水浒传初级场");
    EXPECT_EQ(panelText("Text_yuanbao"), "1000.00");
    EXPECT_EQ(panelText("Text_xiazhue"), "10000");
    EXPECT_EQ(panelText("Text_yaxian"), "9");
    // The reels show the idle layout before the first spin.
    const ShuihuLineLogic* logic = scene->getDelegate()->getLineLogic();
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        EXPECT_TRUE(frameIs(slot()->getCell(cell)->frontSprite(), ShuihuBrightIcons[logic->icons[cell]])) << cell;
    }
}

TEST_F(SlotSceneTest, ASpinStopsOnTheServersIconsAndLightsTheWinningLine)
{
    enterScene();
    enterRoom();
    sent(2);
    pressOp(0); // bet 2 a line
    pressOp(3); // start
    std::vector<qeltest::FakeGameServer::Frame> out = sent(1);
    ASSERT_EQ(commands(out), (std::vector<int>{10}));
    EXPECT_EQ(out[0].fields, (std::vector<std::string>{"2", "9"}));
    // The stake leaves the shown credit at once; the waiting overlay covers the reels.
    EXPECT_EQ(panelText("Text_xiazhue"), "9982");
    EXPECT_TRUE(slot()->getChildByTag(UIWaiting::kTag));

    serve(std::string("10@") + kThreeAxes + "&0.40&998.60&0");
    EXPECT_FALSE(slot()->getChildByTag(UIWaiting::kTag));
    EXPECT_EQ(slot()->getState(), ShuihuLayer::STATE_SPINNING);
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_SPINNING);
    EXPECT_FALSE(panel()->getButton(0)->isVisible());
    // The last reel stops after 2.4 s; the stop event comes 0.2 s later.
    runSeconds(2.7f);
    ASSERT_EQ(slot()->getState(), ShuihuLayer::STATE_SHOWING);
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_WIN);
    EXPECT_EQ(panelText("Text_defen"), "4");
    // Line 1 lit, its three axes framed, the rest gray.
    EXPECT_TRUE(slot()->getLineSprite(1)->isVisible());
    EXPECT_FALSE(slot()->getLineSprite(2)->isVisible());
    for (int cell : {5, 6, 7}) {
        EXPECT_TRUE(slot()->getFrameSprite(cell)->isVisible()) << cell;
        EXPECT_TRUE(frameIs(slot()->getCell(cell)->frontSprite(), ShuihuBrightIcons[1])) << cell;
    }
    EXPECT_FALSE(slot()->getFrameSprite(8)->isVisible());
    EXPECT_TRUE(frameIs(slot()->getCell(0)->frontSprite(), ShuihuGrayIcons[2]));
    // One line for 0.4 s, then all lines together for 2.3 s, then idle with the win waiting.
    runSeconds(3.0f);
    EXPECT_EQ(slot()->getState(), ShuihuLayer::STATE_IDLE);
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_WIN);
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        EXPECT_TRUE(
            frameIs(slot()->getCell(cell)->frontSprite(), ShuihuBrightIcons[std::string(kThreeAxes)[2 * cell] - '0']))
            << cell;
    }
    // Collect: the server's balance shows, the win goes to 0.
    pressOp(3);
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_IDLE);
    EXPECT_EQ(panelText("Text_defen"), "0");
    EXPECT_EQ(panelText("Text_yuanbao"), "998.60");
    EXPECT_EQ(panelText("Text_xiazhue"), "9986");
    EXPECT_EQ(panelText("Text_shuying"), "-1.40");
    EXPECT_TRUE(sent().empty());
    // Collected means nothing waits: the layer set up again (as after the
    // double-up or the bonus game) offers no win to collect a second time.
    EXPECT_FLOAT_EQ(scene->getDelegate()->getPlayerInfo()->getWin(), 0.0f);
    slot()->resetState();
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_IDLE);
    EXPECT_EQ(panelText("Text_defen"), "0");
}

TEST_F(SlotSceneTest, BetButtonsCycleAndMaximumBetsFive)
{
    enterScene();
    enterRoom();
    const char* expected[] = {"2", "3", "4", "5", "1"};
    for (const char* bet : expected) {
        pressOp(0);
        EXPECT_EQ(panelText("Text_yazhu"), bet);
    }
    pressOp(1);
    EXPECT_EQ(panelText("Text_yazhu"), "5");
    EXPECT_EQ(panelText("Text_zongyazhu"), "45");
    EXPECT_EQ(scene->getDelegate()->getPlayerInfo()->getBetPerLine(), 5);
}

TEST_F(SlotSceneTest, TooLittleCreditShowsABoxAndSendsNothing)
{
    enterScene();
    serve("1@10001&0.80&&&水浒传初级场&0.1");
    serve("5@801&水浒传初级场&0.1"); // 8 credits, a spin takes 9
    sent(2);
    pressOp(3);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(countChildren<UIWarning>(slot()), 1);
    EXPECT_EQ(slot()->getState(), ShuihuLayer::STATE_IDLE);
}

TEST_F(SlotSceneTest, ARefusedSpinLiftsTheWaitingOverlay)
{
    enterScene();
    enterRoom();
    sent(2);
    pressOp(3);
    ASSERT_EQ(commands(sent(1)), (std::vector<int>{10}));
    ASSERT_TRUE(slot()->getChildByTag(UIWaiting::kTag));
    serve("254@您的金币不足");
    EXPECT_FALSE(slot()->getChildByTag(UIWaiting::kTag));
    EXPECT_EQ(countChildren<UIWarning>(scene), 1);
    EXPECT_EQ(slot()->getState(), ShuihuLayer::STATE_IDLE);
}

TEST_F(SlotSceneTest, TheStopButtonStopsEveryReelAtOnce)
{
    enterScene();
    enterRoom();
    pressOp(3);
    sent(1);
    serve(std::string("10@") + kNothing + "&0&999.10&0");
    runSeconds(0.3f);
    pressOp(3);
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        EXPECT_FALSE(slot()->getCell(cell)->isRolling()) << cell;
    }
    runSeconds(0.3f);
    // No win: idle again, nothing shown.
    EXPECT_EQ(slot()->getState(), ShuihuLayer::STATE_IDLE);
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_IDLE);
    EXPECT_TRUE(frameIs(slot()->getCell(14)->frontSprite(), ShuihuBrightIcons[3]));
}

TEST_F(SlotSceneTest, AutoPlaySpinsAgainAfterALoss)
{
    enterScene();
    enterRoom();
    sent(2);
    pressOp(2); // auto on: the first spin goes at once
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{10}));
    serve(std::string("10@") + kNothing + "&0&999.10&0");
    runSeconds(2.7f);
    runSeconds(0.6f);
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{10}));
    EXPECT_TRUE(slot()->isAuto());
}

TEST_F(SlotSceneTest, DoubleUpRoundLostReturnsToTheReels)
{
    enterScene();
    enterRoom();
    pressOp(3);
    sent(1);
    serve(std::string("10@") + kThreeAxes + "&0.20&999.30&0");
    runSeconds(6.0f);
    ASSERT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_WIN);
    pressOp(2); // single double-up
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{7}));
    serve("7@bibei&999.30");
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_BIBEI);
    BibeiLayer* bibei = scene->getBibeiLayer();
    ASSERT_TRUE(bibei);
    EXPECT_FALSE(scene->getSlotLayer());
    EXPECT_EQ(bibei->getHistory()->getResults().size(), 10u);
    // The throw, then the guesses.
    ASSERT_TRUE(runUntil([&] { return bibei->getPanel()->getPanelState() == UIBibeiNode::PANEL_CHOOSING; }, 3.0f));
    ASSERT_EQ(bibei->getPanel()->getPanelState(), UIBibeiNode::PANEL_CHOOSING);
    EXPECT_EQ(bibei->getPanel()->getText("Text_yazhu")->getString(), "2");
    press(LayoutLookup::find<Node>(bibei->getPanel(), "Button_da"));
    std::vector<qeltest::FakeGameServer::Frame> out = sent(1);
    ASSERT_EQ(commands(out), (std::vector<int>{20}));
    EXPECT_EQ(out[0].fields, (std::vector<std::string>{"0.20", "2"}));
    serve("20@3,4&1&0&999.10");
    runSeconds(0.7f);
    EXPECT_TRUE(bibei->find("Node_dice")->isVisible());
    EXPECT_EQ(bibei->getHistory()->getResults().size(), 11u);
    // Open, the boss wins, back to the reels with nothing to collect.
    ASSERT_TRUE(runUntil([&] { return scene->getMode() == SHUIHU_MODE_SLOT; }, 8.0f));
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_SLOT);
    ASSERT_TRUE(slot());
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_IDLE);
    EXPECT_EQ(panelText("Text_yuanbao"), "999.10");
}

// A double-up won and taken on the dice screen: the server paid it with the
// throw, so it is collected there. The reels show it once, in the balance,
// with nothing left to collect and nothing offered to double again. The
// dice screen's gain has the balance's two decimals.
TEST_F(SlotSceneTest, AWinTakenOnTheDiceScreenIsCollectedOnceAndNeverDoubledAgain)
{
    enterScene();
    enterRoom();
    pressOp(3);
    sent(1);
    serve(std::string("10@") + kThreeAxes + "&0.20&999.30&0");
    runSeconds(6.0f);
    ASSERT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_WIN);
    pressOp(2); // single double-up
    ASSERT_EQ(commands(sent(1)), (std::vector<int>{7}));
    serve("7@bibei&999.30");
    BibeiLayer* bibei = scene->getBibeiLayer();
    ASSERT_TRUE(bibei);
    UIBibeiNode* dice = bibei->getPanel();
    ASSERT_TRUE(runUntil([&] { return dice->getPanelState() == UIBibeiNode::PANEL_CHOOSING; }, 3.0f));
    EXPECT_EQ(dice->getText("Text_yuanbao")->getString(), "999.10");
    EXPECT_EQ(dice->getText("Text_shuying")->getString(), "-0.90");
    press(LayoutLookup::find<Node>(dice, "Button_da"));
    ASSERT_EQ(commands(sent(1)), (std::vector<int>{20}));
    serve("20@5,6&2&0.40&999.50"); // big: the stake of 0.20 comes back twice
    ASSERT_TRUE(runUntil([&] { return dice->getPanelState() == UIBibeiNode::PANEL_OPTIONS; }, 6.0f));
    EXPECT_EQ(dice->getText("Text_yuanbao")->getString(), "999.10");
    EXPECT_EQ(dice->getText("Text_shuying")->getString(), "-0.90");

    press(LayoutLookup::find<Node>(dice, "Button_defen"));
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_SLOT);
    ASSERT_TRUE(slot());
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_IDLE);
    EXPECT_EQ(panelText("Text_defen"), "0");
    EXPECT_EQ(panelText("Text_yuanbao"), "999.50");
    EXPECT_EQ(panelText("Text_shuying"), "-0.50");
    // Nor then, where the half, double and single double-up were offered,
    // does a press ask to double the collected win.
    std::vector<int> commandsSent = commands(sent());
    for (int op : {0, 1, 2}) {
        pressOp(op);
        for (int c : commands(sent())) {
            commandsSent.push_back(c);
        }
    }
    EXPECT_EQ(std::count(commandsSent.begin(), commandsSent.end(), SHUIHU_CMD_MODE), 0);
}

TEST_F(SlotSceneTest, TheModeLayersGoBackToTheReelsThroughTheirLinkAlone)
{
    // A layer knows its scene only as the link it was made with: the
    // double-up and bonus games made on a recording link ask it, and the
    // scene that built the reels hears nothing.
    struct RecordingLink : ShuihuSceneLink {
        std::vector<int> modes;
        int leaves = 0;
        void setMode(int mode) override { modes.push_back(mode); }
        void askToLeave() override { ++leaves; }
    };
    enterScene();
    enterRoom();
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_SLOT);
    ShuihuLayer* reels = slot();
    RecordingLink link;
    BibeiLayer* bibei = BibeiLayer::create(&link, scene->getDelegate());
    MaliLayer* mali = MaliLayer::create(&link, scene->getDelegate());
    ASSERT_TRUE(bibei);
    ASSERT_TRUE(mali);
    bibei->backToSlot();
    mali->endBonus();
    EXPECT_EQ(link.modes, (std::vector<int>{SHUIHU_MODE_SLOT, SHUIHU_MODE_SLOT}));
    EXPECT_EQ(link.leaves, 0);
    EXPECT_EQ(scene->getMode(), SHUIHU_MODE_SLOT);
    EXPECT_EQ(slot(), reels) << "the scene built no new reels";
}

TEST_F(SlotSceneTest, BonusGameRunsItsRoundsAndReturns)
{
    enterScene();
    enterRoom();
    sent(2);
    serve("12@1");
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_MALI);
    MaliLayer* mali = scene->getMaliLayer();
    ASSERT_TRUE(mali);
    runSeconds(0.6f);
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{11}));
    // The last round lights position 3, a wild of the ring.
    serve("11@1,2,3,4&0&3&5.00&0&1005.00&0");
    EXPECT_EQ(mali->getSteps() % 24, 3);
    // The light runs two to four turns and stops on 3; the game ends 3 s later.
    int lastPosition = -1;
    GLubyte lit = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (scene->getMode() != SHUIHU_MODE_MALI) {
                return true;
            }
            lastPosition = scene->getMaliLayer()->position;
            lit = scene->getMaliLayer()->getLight(3)->getOpacity();
            return false;
        },
        20.0f))
        << "light at " << lastPosition << " of steps " << scene->getMaliLayer()->getSteps();
    EXPECT_EQ(lastPosition, 3);
    EXPECT_EQ(lit, 255);
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_SLOT);
    // The bonus win waits on the panel.
    EXPECT_EQ(panel()->getPanelState(), UIShuihuNode::PANEL_WIN);
    EXPECT_EQ(panelText("Text_defen"), "50");
    // No further round was asked for (heartbeats only).
    for (int command : commands(sent())) {
        EXPECT_EQ(command, 250);
    }
}

TEST_F(SlotSceneTest, ChaseDelaysFrameTheFastSteps)
{
    std::vector<int> expected = {50, 35, 20, 15};
    expected.insert(expected.end(), 45, 2);
    for (int d : {15, 20, 35, 50}) {
        expected.push_back(d);
    }
    EXPECT_EQ(maliChaseDelays(53), expected);
}

TEST_F(SlotSceneTest, RankListShowsRowsAndClosesWithItsButton)
{
    enterScene();
    enterRoom();
    sent(2);
    press(LayoutLookup::find<Node>(panel(), "Button_rank"));
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{30}));
    serve("30@alice#12.50#0;bob#3.00#86400");
    ShuihuRankLayer* rank = nullptr;
    for (Node* c : scene->getChildren()) {
        rank = rank ? rank : dynamic_cast<ShuihuRankLayer*>(c);
    }
    ASSERT_TRUE(rank);
    ASSERT_EQ(rank->getList(0)->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<ui::Text*>(rank->getList(0)->getItem(0))->getString(), "alice");
    EXPECT_EQ(dynamic_cast<ui::Text*>(rank->getList(1)->getItem(1))->getString(), "3.00");
    // Touches under the list do not reach the panel.
    pressOp(0);
    EXPECT_EQ(panelText("Text_yazhu"), "1");
    press(LayoutLookup::find<Node>(rank, "Button_exit"));
    EXPECT_EQ(countChildren<ShuihuRankLayer>(scene), 0);
}

TEST_F(SlotSceneTest, HelpPagesOpenAndTheirTexturesGoWithThem)
{
    enterScene();
    enterRoom();
    press(LayoutLookup::find<Node>(panel(), "Button_help"));
    ShuihuHelpLayer* help = nullptr;
    for (Node* c : scene->getChildren()) {
        help = help ? help : dynamic_cast<ShuihuHelpLayer*>(c);
    }
    ASSERT_TRUE(help);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    EXPECT_TRUE(cache->getTextureForKey("shuihu_help_01.png"));
    EXPECT_TRUE(cache->getTextureForKey("shuihu_help_06.png"));
    press(LayoutLookup::find<Node>(help, "Button_exit"));
    qeltest::runFrames(2);
    EXPECT_EQ(countChildren<ShuihuHelpLayer>(scene), 0);
    EXPECT_FALSE(cache->getTextureForKey("shuihu_help_01.png"));
    EXPECT_FALSE(cache->getTextureForKey("shuihu_help_06.png"));
}

// The help box is modal: clicks through the window on the panel's buttons
// behind it (满押, 押分, 开始) change nothing and send nothing; once it is
// closed they work again.
// 输赢 is money like 元宝: two decimals, to the cent, also far from the
// entry balance.
TEST_F(SlotSceneTest, TheSessionGainShowsTwoDecimalsLikeTheBalance)
{
    enterScene();
    enterRoom();
    sent(2);
    EXPECT_EQ(panelText("Text_shuying"), "0.00");
    pressOp(3); // 9 credits of 0.1
    sent(1);
    EXPECT_EQ(panelText("Text_yuanbao"), "999.10");
    EXPECT_EQ(panelText("Text_shuying"), "-0.90");

    // A balance far above the entry; the next stake leaves the player
    // 199999.04 up, which single precision would show as 199999.05.
    serve(std::string("10@") + kNothing + "&0&200999.94&0");
    runSeconds(2.7f);
    ASSERT_EQ(slot()->getState(), ShuihuLayer::STATE_IDLE);
    pressOp(3);
    sent(1);
    EXPECT_EQ(panelText("Text_yuanbao"), "200999.04");
    EXPECT_EQ(panelText("Text_shuying"), "199999.04");
}

TEST_F(SlotSceneTest, TheHelpBoxTakesEveryTouch)
{
    enterScene();
    enterRoom();
    sent(2);
    press(LayoutLookup::find<Node>(panel(), "Button_help"));
    ShuihuHelpLayer* help = nullptr;
    for (Node* c : scene->getChildren()) {
        help = help ? help : dynamic_cast<ShuihuHelpLayer*>(c);
    }
    ASSERT_TRUE(help);
    for (int op : {1, 0, 3}) {
        qeltest::click(centreOf(panel()->getButton(op)));
        qeltest::runFrames(1);
    }
    EXPECT_EQ(panelText("Text_yazhu"), "1");
    EXPECT_EQ(panelText("Text_zongyazhu"), "9");
    EXPECT_EQ(panelText("Text_xiazhue"), "10000");
    EXPECT_TRUE(sent().empty());

    press(LayoutLookup::find<Node>(help, "Button_exit"));
    qeltest::runFrames(2);
    EXPECT_EQ(countChildren<ShuihuHelpLayer>(scene), 0);
    pressOp(1);
    EXPECT_EQ(panelText("Text_zongyazhu"), "45");
}

TEST_F(SlotSceneTest, EscapeAsksAndLeavesAndTheSceneSendsLeaveRoom)
{
    enterScene();
    enterRoom();
    sent(2);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    Node* dialog = scene->getOpenDialog();
    ASSERT_TRUE(dialog);
    press(LayoutLookup::find<Node>(LayoutLookup::find<Node>(dialog, "Node_dialog"), "Button_ok"));
    qeltest::runFrames(3);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    fake->waitUntil([this] { return !fake->framesWithCommand(102).empty(); });
    EXPECT_FALSE(fake->framesWithCommand(102).empty());
    scene = nullptr;
}

TEST_F(SlotSceneTest, EscapeOnTheReelsIsTheTablesAndAsksNoMoreOnTheWayOut)
{
    enterScene();
    enterRoom();
    sent(2);
    auto escape = [] {
        qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
        qeltest::runFrames(1);
    };
    UIMainMenu* menu = scene->getCornerMenu();
    ASSERT_TRUE(menu);
    // What is open closes first: the sound switches, then the question.
    press(menu->getSettingButton());
    ASSERT_TRUE(menu->isSettingsOpen());
    escape();
    EXPECT_FALSE(menu->isSettingsOpen());
    EXPECT_FALSE(scene->getOpenDialog());
    escape();
    ASSERT_TRUE(scene->getOpenDialog());
    escape();
    EXPECT_FALSE(scene->getOpenDialog());

    // The double-up game has no way out: the question goes with the reels
    // and Escape asks nothing there.
    escape();
    ASSERT_TRUE(scene->getOpenDialog());
    scene->setMode(SHUIHU_MODE_BIBEI);
    EXPECT_FALSE(scene->getOpenDialog());
    escape();
    EXPECT_FALSE(scene->getOpenDialog());
    scene->setMode(SHUIHU_MODE_SLOT);
    menu = scene->getCornerMenu();
    ASSERT_TRUE(menu);

    // OK leaves once. Until the hall replaces the table (the next frame)
    // Escape only closes the box OK left, and neither it nor the return
    // button asks again.
    escape();
    Node* dialog = scene->getOpenDialog();
    ASSERT_TRUE(dialog);
    qeltest::click(centreOf(LayoutLookup::find<Node>(LayoutLookup::find<Node>(dialog, "Node_dialog"), "Button_ok")));
    ASSERT_TRUE(scene->isLeaving());
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::click(centreOf(menu->getReturnButton()));
    EXPECT_FALSE(scene->getOpenDialog());
    EXPECT_EQ(countChildren<UIDialog>(slot()), 0);
    qeltest::runFrames(1);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    scene = nullptr;
}

TEST_F(SlotSceneTest, ALostConnectionOffersTheWayOut)
{
    enterScene();
    enterRoom();
    fake->closeClient();
    ASSERT_TRUE(fake->waitUntil([this] { return countChildren<UIWarning>(scene) == 1; }));
    UIWarning* box = nullptr;
    for (Node* c : scene->getChildren()) {
        box = box ? box : dynamic_cast<UIWarning*>(c);
    }
    press(LayoutLookup::find<Node>(box, "Button_ok"));
    qeltest::runFrames(3);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    scene = nullptr;
}

} // namespace

TEST_F(SlotSceneTest, HostileBalancesShowAsTheLargestWholeNumber)
{
    // Credits and wins are shown as whole numbers: a balance or a win past
    // the range of int shows its limit, and the bonus game goes on.
    enterScene();
    serve("1@10001&9.2e18&&&水浒传初级场&0.1");
    serve("5@801&水浒传初级场&0.1");
    sent(2);
    serve("12@1");
    ASSERT_EQ(scene->getMode(), SHUIHU_MODE_MALI);
    MaliLayer* mali = scene->getMaliLayer();
    ASSERT_TRUE(mali);
    ASSERT_TRUE(mali->getLabel(0));
    EXPECT_EQ(mali->getLabel(0)->getString(), "2147483647");
    serve("11@1,2,3,4&0&3&1e300&0&-9.2e18&0");
    runSeconds(1.0f);
    EXPECT_EQ(scene->getMode(), SHUIHU_MODE_MALI);
}
