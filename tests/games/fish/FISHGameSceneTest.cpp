// The fishing scene under the fixed-step loop against a scripted game
// server: the design size and the way out, the input, what a shot costs and
// when it is refused, the bullets' bounces, own hits and their answers, the
// robots' catches and seats, and the background change.
#include <cmath>

#include "FISHGameSceneFixture.h"
#include "games/fish/FISHBackGround.h"
#include "games/fish/FISHCoin.h"
#include "games/fish/FISHRules.h"
#include "net/GameConnection.h"
#include "rules/FISHKindTable.h"
#include "widgets/UINotice.h"

using namespace cocos2d;
using fishtest::FISHGameSceneTest;

namespace {

// Looks the group up first and then the button inside it, so the result belongs to the box's own
// group: dialogs pass "Node_dialog", message boxes "Node_warning".
Node* okButtonOf(Node* box, const char* group)
{
    // Both boxes name their button "Button_ok", so only the group passed in tells the two layouts
    // apart.
    return LayoutLookup::seekByName(LayoutLookup::seekByName(box, group), "Button_ok");
}

// Gives null when the layer has no child with the label tag or the child is no LabelAtlas, so
// tests assert the result before they read the string.
LabelAtlas* coinLabel(FISHCoin* coins) { return dynamic_cast<LabelAtlas*>(coins->getChildByTag(FISHCoin::kLabelTag)); }

// The first seed from `from` whose first draw from 0 to 10000 is (or is
// not) below the threshold: a robot's catch, or its miss, made certain.
uint32_t seedWhoseDrawIs(bool below, int threshold, uint32_t from = 1)
{
    // The search has no upper bound, so the wanted outcome must be possible: a draw below
    // threshold 0, or one not below 10001, would keep it looping.
    for (uint32_t s = from;; ++s) {
        // Each try reseeds the shared engine and the next line uses up its first draw. The caller
        // therefore has to seed again with the returned number to get that draw back.
        RandomHelper::seed(s);
        if ((RandomHelper::random_int(0, 10000) < threshold) == below) {
            return s;
        }
    }
}

} // namespace

// Follows one whole exit: Escape opens the question, OK sends the leave frame and asks for the
// hall scene, and the frames after that tear the game down. The checks at the end cover what the
// game changed globally: design size, system pointer and socket delegate.
TEST_F(FISHGameSceneTest, EscapeAndOkLeaveWith102TheDesignSizeBackAndTheNextSceneListening)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    // The hall's loading scene is built before the game leaves, with
    // listeners of its own that must outlive the game's exit.
    int nextKeys = 0;
    int nextEvents = 0;
    EventListenerCustom* nextCustom = nullptr;
    // Called through the fixture's scene factory when the game asks for the hall, so these
    // listeners are registered while the game's own are still alive. An exit that removed every
    // listener would silence them too.
    nextScene = [&] {
        Scene* scene = Scene::create();
        Node* node = Node::create();
        scene->addChild(node);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++nextKeys; };
        // This listener is bound to the node and goes with it, unlike the custom one below, which
        // belongs to no node.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        nextCustom = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "fishing_test_next", [&](EventCustom*) { ++nextEvents; });
        return scene;
    };

    enterGame();
    // An 1136 x 640 window: 800 x 450 cut to the window's aspect.
    EXPECT_NEAR(winSize().width, 798.75f, 0.01f);
    // The window's aspect is 1136 / 640 = 1.775, and 450 x 1.775 = 798.75: the height stays whole
    // and only the width is cut.
    EXPECT_FLOAT_EQ(winSize().height, 450.0f);
    EXPECT_FALSE(view->isCursorVisible());
    ASSERT_TRUE(game->getCursor());
    EXPECT_EQ(game->getCursor()->getLocalZOrder(), FISHGameScene::Z_CURSOR);
    // Server frames reach the game through this delegate. It has to be null again after the exit,
    // or the socket would call into a destroyed scene.
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), game->getDelegate());
    roomReady();

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    auto* dialog = dynamic_cast<UIDialog*>(game->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    Node* ok = okButtonOf(dialog, "Node_dialog");
    ASSERT_TRUE(ok);
    qeltest::click(qeltest::worldCentreOf(ok));
    ASSERT_TRUE(fake->waitUntil([&] { return !fake->framesWithCommand(CMD_LEAVE_ROOM).empty(); }));
    EXPECT_TRUE(fake->framesWithCommand(CMD_LEAVE_ROOM)[0].fields.empty());
    // Comparing the whole vector checks the count as well: the hall is asked for exactly once.
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
    game = nullptr; // released with its scene
    // The director changes scenes inside a frame, not at the moment of the request, so the exit's
    // effects can be checked only after some frames have run.
    qeltest::runFrames(2);

    EXPECT_FLOAT_EQ(winSize().width, 1136.0f);
    EXPECT_FLOAT_EQ(winSize().height, 640.0f);
    EXPECT_TRUE(view->isCursorVisible());
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_EQ(qeltest::findNode<FISHGameScene>(Director::getInstance()->getRunningScene()), nullptr);

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    // Exactly one: the listener outlived the game's exit, and the Escape that opened the question
    // came before this listener existed.
    EXPECT_EQ(nextKeys, 1);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("fishing_test_next");
    EXPECT_EQ(nextEvents, 1);
    // A custom listener has a fixed priority and no node to leave with, and its callback refers to
    // a local counter, so it is removed before the test returns.
    Director::getInstance()->getEventDispatcher()->removeEventListener(nextCustom);
}

// The reticle stands in for the hidden system pointer while the player aims;
// over a box it would hide the box's buttons, and under it the player would
// point blind: a box brings the system pointer back until it closes.
TEST_F(FISHGameSceneTest, TheReticleGoesUnderModalBoxesWhereTheSystemPointerShows)
{
    // The view belongs to the director and not to the game, so it can still be asked about the
    // pointer after the game is gone.
    GLView* view = Director::getInstance()->getOpenGLView();
    enterGame();
    roomReady();
    quietSea();
    Sprite* reticle = game->getCursor();
    ASSERT_TRUE(reticle);
    qeltest::mouseMove(Vec2(400, 225));
    runFor(0.05f);
    EXPECT_FALSE(view->isCursorVisible());
    EXPECT_TRUE(reticle->isVisible());

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    runFor(0.05f);
    Node* dialog = game->getOpenDialog();
    ASSERT_TRUE(dialog);
    // Order and visibility are checked separately: the reticle must rank below the box and also be
    // hidden while the box is open.
    EXPECT_LT(reticle->getLocalZOrder(), dialog->getLocalZOrder());
    EXPECT_TRUE(view->isCursorVisible());
    EXPECT_FALSE(reticle->isVisible());
    // Escape again closes the question: aiming with the reticle again.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    runFor(0.05f);
    EXPECT_EQ(game->getOpenDialog(), nullptr);
    EXPECT_FALSE(view->isCursorVisible());
    EXPECT_TRUE(reticle->isVisible());

    // A server text's box the same.
    serve(CMD_MESSAGE, {"Hello"}, [&] { return !warnings().empty(); });
    runFor(0.05f);
    EXPECT_LT(reticle->getLocalZOrder(), warnings().back()->getLocalZOrder());
    EXPECT_TRUE(view->isCursorVisible());
    qeltest::click(qeltest::worldCentreOf(okButtonOf(warnings().back(), "Node_warning")));
    runFor(0.05f);
    EXPECT_TRUE(warnings().empty());
    EXPECT_FALSE(view->isCursorVisible());

    // A box that leaves keeps the pointer into the hall.
    game->showMessage("Bye", true);
    // The second argument makes this a leaving box, whose OK sends the leave frame, while the OK
    // of the server text above only closed its box.
    runFor(0.05f);
    EXPECT_TRUE(view->isCursorVisible());
    qeltest::click(qeltest::worldCentreOf(okButtonOf(warnings().back(), "Node_warning")));
    ASSERT_TRUE(fake->waitUntil([&] { return !fake->framesWithCommand(CMD_LEAVE_ROOM).empty(); }));
    // The coming frames destroy the scene and the game with it, so the pointer is dropped before
    // they run.
    game = nullptr;
    qeltest::runFrames(2);
    EXPECT_TRUE(view->isCursorVisible());
}

// Covers each way to change the level and checks after them that the bullet count and the coins
// stayed where the single left click put them.
TEST_F(FISHGameSceneTest, ClicksFireButtonsAndTheWheelChangeTheLevelTheMouseAims)
{
    enterGame();
    roomReady();
    quietSea();
    // The room's fire interval is 0.3 s and the first shot has to wait for it, so 0.35 s pass
    // before the click that must fire.
    runFor(0.35f);
    FISHRole* own = game->getOwnCannon();
    ASSERT_TRUE(own);
    ASSERT_TRUE(own->isSelf());
    EXPECT_EQ(own->getLevel(), 1);

    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 1);
    // Level 1 at a price of 1 costs 1.00, which is 100 cents: 10000 - 100 = 9900.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 9900);

    // Any other button raises the level, from the top back to 1.
    qeltest::rightClick(Vec2(400, 300));
    EXPECT_EQ(own->getLevel(), 2);
    // Set by hand to the room's maximum of 10, so the next click has to wrap.
    own->setLevel(10);
    qeltest::rightClick(Vec2(400, 300));
    EXPECT_EQ(own->getLevel(), 1);
    qeltest::mouseDown(2, Vec2(400, 300));
    qeltest::mouseUp(2, Vec2(400, 300));
    EXPECT_EQ(own->getLevel(), 2);
    EXPECT_EQ(own->getLevelLabel()->getString(), "2");

    // The wheel toward the player lowers the level (1 wraps to 10), away
    // from the player raises it, one level a notch.
    own->setLevel(1);
    qeltest::scroll(0, -1);
    EXPECT_EQ(own->getLevel(), 10);
    // Two notches from 10: the first wraps to 1, the second gives 2.
    qeltest::scroll(0, 2);
    EXPECT_EQ(own->getLevel(), 2);
    EXPECT_EQ(bulletCount(), 1) << "only the left button fires";

    // A click on the cannon's own button changes the level and fires nothing.
    runFor(0.35f);
    // The wait before this makes the cannon ready to fire again. Without it the interval alone
    // could refuse the shot, and the bullet count would prove nothing about the button.
    own->setLevel(2);
    qeltest::click(qeltest::worldCentreOf(own->getUpButton()));
    EXPECT_EQ(own->getLevel(), 3);
    EXPECT_EQ(bulletCount(), 1);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 9900);

    // The mouse turns the cannon and carries the cursor sprite.
    const Vec2 right = own->getPosition() + Vec2(100, 0);
    qeltest::mouseMove(right);
    // The point lies level with the cannon and to its right. Rotation runs clockwise in cocos2d,
    // so a barrel that points up at 0 faces it at 90.
    EXPECT_NEAR(own->getBarrel()->getRotation(), 90.0f, 0.01f);
    EXPECT_NEAR(game->getCursor()->getPosition().distance(right), 0.0f, 0.6f);
}

// One shot at level 3 and price 0.5 costs 1.50. The test follows these 150 cents through the
// coins, the win and all three labels, then checks that the interval holds back the next shot.
TEST_F(FISHGameSceneTest, AShotCostsLevelTimesPriceAndWaitsForTheFireInterval)
{
    enterGame();
    roomReady("100", "0.5", "10", "0.3");
    quietSea();
    runFor(0.35f);
    game->getOwnCannon()->setLevel(3);

    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 1);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 9850);
    // The win starts at 0 and takes the cost as a loss, so it moves together with the coins.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinCents(), -150);
    EXPECT_EQ(game->getCoinLabel()->getString(), "98.50");
    // The label counts the shots the coins would buy at one unit price: 98.50 / 0.5 = 197.
    EXPECT_EQ(game->getShotsLabel()->getString(), "197");
    EXPECT_EQ(game->getWinLabel()->getString(), "-1.50");
    auto* bullet = dynamic_cast<FISHBullet*>(game->getBulletLayer()->getChildByTag(FISH_TAG_BULLET));
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->getLevel(), 3);
    EXPECT_EQ(bullet->getSeat(), 0);

    // Not again before the fire interval.
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 1);
    // 0.32 s is just over the 0.3 s interval, so the next click fires and takes another 150 cents:
    // 9850 - 150 = 9700.
    runFor(0.32f);
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 2);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 9700);
    EXPECT_TRUE(warnings().empty());
}

// Level 3 at price 1 costs exactly the 3.00 the player has. The shot is refused, so the coins must
// exceed the cost and not merely cover it.
TEST_F(FISHGameSceneTest, CoinsEqualToTheCostGetThePlainBoxAndNoShot)
{
    enterGame();
    roomReady("3", "1", "10", "0.3");
    quietSea();
    runFor(0.35f);
    game->getOwnCannon()->setLevel(3);
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 0);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 300);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0]->getText(), TextTable::getInstance()->getString("coin_not_enough"));
    // The coins still exceed one unit price, so a lower level remains affordable and the game goes
    // on.
    EXPECT_FALSE(game->isClosing());
    // A lower level still fires.
    qeltest::click(qeltest::worldCentreOf(okButtonOf(warnings()[0], "Node_warning")));
    qeltest::runFrames(1);
    EXPECT_TRUE(warnings().empty());
    // Level 2 costs 200 cents, less than the 300 at hand, and leaves 100.
    game->getOwnCannon()->setLevel(2);
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 1);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 100);
}

// With 0.50 against a price of 1 not even level 1 can be paid, so the refused shot brings the
// leaving box besides the plain one.
TEST_F(FISHGameSceneTest, CoinsBelowOnePriceGetTheLeavingBoxOnTopAndItsOkLeaves)
{
    enterGame();
    roomReady("0.5", "1", "10", "0.3");
    quietSea();
    runFor(0.35f);
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 0);
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_TRUE(game->isClosing());
    UIWarning* top = warnings().back();
    // Boxes take orders downward from kFirstTag, so the one holding that order was made first: the
    // leaving box comes before the plain one and covers it.
    EXPECT_EQ(top->getLocalZOrder(), UIWarning::kFirstTag);
    EXPECT_TRUE(top->getSelector() != nullptr) << "the top box leaves the game";
    EXPECT_TRUE(warnings().front()->getSelector() == nullptr);

    // Closing stops the robots too.
    ASSERT_TRUE(game->addCannon(2));
    // The cannon can still be seated while the game is closing; it is the shot that is refused.
    game->fire(2, Vec2(400, 200));
    EXPECT_EQ(bulletCount(), 0);

    qeltest::click(qeltest::worldCentreOf(okButtonOf(top, "Node_warning")));
    ASSERT_TRUE(fake->waitUntil([&] { return !fake->framesWithCommand(CMD_LEAVE_ROOM).empty(); }));
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
    game = nullptr;
}

// A shot has to create its bullet before anything is charged. If creation fails, the coins, the
// win and the readiness to fire stay as they were, and the log names the picture.
TEST_F(FISHGameSceneTest, ABulletThatCannotBeMadeIsNeitherAddedNorPaid)
{
    enterGame();
    roomReady();
    quietSea();
    runFor(0.35f);
    auto* frames = SpriteFrameCache::getInstance();
    // Takes away only the picture used at level 1, where the cannon starts, so creating the bullet
    // fails on the next click.
    frames->removeSpriteFrameByName(FISHBulletImages[0]);
    qeltest::LogCapture log;
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 0);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 10000);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinCents(), 0);
    // A failed shot does not start the fire interval, so the player is not made to wait for
    // nothing.
    EXPECT_TRUE(game->isFireReady());
    EXPECT_TRUE(log.contains("bullet-1.png"));
    // Unloading the sheet and loading it whole brings back the frame removed above.
    frames->removeSpriteFramesFromFile("fishing/tools/bullet/bullet.plist");
    frames->addSpriteFramesWithFile("fishing/tools/bullet/bullet.plist");
}

TEST_F(FISHGameSceneTest, ABulletShotIntoACornerComesBackAndNeverLeavesTheWindow)
{
    // The bullet layer runs here in a bare physics scene without a game or a server, so nothing
    // but the window's edges can affect the bullet.
    Scene* scene = Scene::createWithPhysics();
    auto* layer = FISHBulletLayer::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(1);
    const Size win = winSize();
    // The return leg below relies on this: in a window wider than high, a diagonal from the top
    // right corner meets the bottom before the left side.
    ASSERT_GT(win.width, win.height);

    FISHBullet* bullet = layer->addBullet(4, 1, Vec2(win.width - 90, win.height - 90), 45.0f);
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->getTag(), FISH_TAG_BULLET);
    // Headings count counterclockwise and cocos2d rotation clockwise, so the picture turns by 360
    // - 45 = 315.
    EXPECT_NEAR(bullet->getRotation(), 315.0f, 1e-3f);
    // The start is 90 points from both the right and the top edge, so a heading of 45 meets them
    // at the same moment, in the corner itself.
    EXPECT_NEAR(bullet->getLegEnd().x, win.width, 0.01f);
    EXPECT_NEAR(bullet->getLegEnd().y, win.height, 0.01f);

    // Up to the corner (0.42 s), then straight back down and to the left.
    qeltest::runFrames(30);
    EXPECT_LT(bullet->getVelocityX(), 0.0f);
    EXPECT_LT(bullet->getVelocityY(), 0.0f);
    // Adding 360 before the remainder brings a negative rotation into range: -225 becomes 135, the
    // same direction as heading 225.
    EXPECT_NEAR(std::fmod(bullet->getRotation() + 360.0f, 360.0f), 135.0f, 0.01f) << "heading 225";
    EXPECT_EQ(bullet->getLastWall(), 0);
    // The diagonal drops the full height and moves left by as much: in a 1136 x 640 window it ends
    // at (1136 - 640, 0) = (496, 0).
    EXPECT_NEAR(bullet->getLegEnd().x, win.width - win.height, 0.05f);
    EXPECT_NEAR(bullet->getLegEnd().y, 0.0f, 0.05f);

    // The position is checked after each of the 720 frames and not only at the leg ends, so a
    // single frame outside fails the test.
    for (int i = 0; i < 60 * 12; ++i) {
        qeltest::runFrames(1);
        const Vec2 p = bullet->getPosition();
        ASSERT_TRUE(p.x >= -0.5f && p.x <= win.width + 0.5f && p.y >= -0.5f && p.y <= win.height + 0.5f)
            << "out at (" << p.x << ", " << p.y << ") after leg " << bullet->getLegCount();
    }
    // Makes sure that the loop above really saw several bounces and not one long leg.
    EXPECT_GT(bullet->getLegCount(), 6);
}

TEST_F(FISHGameSceneTest, AnOwnHitIsReportedOnceAndItsAnswerCreditsTheCatch)
{
    enterGame();
    roomReady("100", "0.5", "10", "0.3");
    quietSea();
    runFor(0.35f);
    FISHRole* own = game->getOwnCannon();
    // A big fish of several body shapes: one bullet still reports once.
    FISHFishes* fish = standingFish(17, own->getPosition() + Vec2(0, 220));
    ASSERT_TRUE(fish);
    // Kept as a number because the answer removes the fish, after which its pointer must not be
    // used.
    const int id = fish->getId();
    fake->clearFrames();

    qeltest::click(fish->getPosition());
    ASSERT_TRUE(fake->waitUntil([&] { return !fake->framesWithCommand(FISH_CMD_HIT).empty(); }));
    // More frames after the first report give a second one time to appear, so the count of 1 below
    // means something.
    runFor(0.3f);
    const auto hits = sentWithCommand(FISH_CMD_HIT);
    ASSERT_EQ(hits.size(), 1u);
    // The fish's id and kind lead the report, and the amount goes out with two decimals: 0.5
    // becomes "0.50".
    EXPECT_EQ(hits[0].fields, (fishtest::Fields{std::to_string(id), "17", "1", "0.50"}));
    // The fish stays pending until the server answers; the next test shows an answer releasing
    // such a fish.
    EXPECT_TRUE(fish->isPending());
    EXPECT_EQ(bulletCount(), 0);
    EXPECT_TRUE(game->getBulletLayer()->getChildByTag(FISHBulletLayer::TAG_NET)) << "a net where it hit";
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 9950);

    // A catch worth 0.5 + 35 = 35.5: 71 coins fly to the cannon.
    serve(FISH_CMD_HIT, {"1", std::to_string(id), "0.5", "35", "135"},
        [&] { return game->getFishesLayer()->getFishById(id) == nullptr; });
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 13500);
    // The shot left the win at -50, and the catch adds 3550: 3500. The coins agree with the
    // server's total: 9950 + 3550 = 13500.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinCents(), 3500);
    EXPECT_EQ(game->getCoinLabel()->getString(), "135.00");
    EXPECT_EQ(game->getShotsLabel()->getString(), "270");
    EXPECT_EQ(game->getWinLabel()->getString(), "35.00");
    LabelAtlas* label = coinLabel(game->getCoinLayer());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "71");
}

// Sends answers without firing a shot: the pending mark is set by hand, so each answer's effect on
// fish, coins and win can be read by itself. The amounts add up from one step to the next.
TEST_F(FISHGameSceneTest, HitAnswersReleaseCreditWithoutTheFishAndRoundHalfUp)
{
    enterGame();
    roomReady("100", "0.1", "10", "0.3");
    quietSea();
    FISHFishes* fish = standingFish(3, Vec2(400, 200));
    ASSERT_TRUE(fish);
    const int id = fish->getId();

    // Nothing credited: the fish is free for further hits.
    fish->setPending(1);
    // The third field is 3.5 and the fish is still released without credit: the 0 in the fourth
    // field is what marks a miss.
    serve(FISH_CMD_HIT, {"1", std::to_string(id), "3.5", "0", "100"}, [&] { return !fish->isPending(); });
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 10000);

    // 0.15 + 0.2 = 0.35 at 0.1 a shot: 3.5 shots' worth, 4 coins.
    fish->setPending(1);
    serve(FISH_CMD_HIT, {"1", std::to_string(id), "0.15", "0.2", "100.35"},
        [&] { return game->getFishesLayer()->getFishById(id) == nullptr; });
    ASSERT_TRUE(coinLabel(game->getCoinLayer()));
    EXPECT_EQ(coinLabel(game->getCoinLayer())->getString(), "4");
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 10035);

    // A fish already gone: the coins all the same, no flight.
    qeltest::runFrames(60);
    // The frames before this let the earlier flight play on, and the count taken here shows
    // whether the next answer starts a new one.
    const ssize_t flying = game->getCoinLayer()->getChildrenCount();
    serve(FISH_CMD_HIT, {"1", "99999", "1", "6", "0"},
        [&] { return game->getDelegate()->getPlayerInfo()->getWinCents() > 700; });
    // The earlier catch left 35 and this one adds 1 + 6 = 7.00: 35 + 700 = 735.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinCents(), 735);
    EXPECT_EQ(game->getCoinLayer()->getChildrenCount(), flying);

    // A deduction below zero leaves 0 coins and the whole deduction in the win.
    serve(FISH_CMD_DEDUCT, {"0", "200"}, [&] { return game->getDelegate()->getPlayerInfo()->getCoinCents() == 0; });
    // 735 - 20000 = -19265, shown as "-192.65". Only the coins stop at 0.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinCents(), 735 - 20000);
    EXPECT_EQ(game->getWinLabel()->getString(), "-192.65");
    EXPECT_EQ(game->getCoinLabel()->getString(), "0.00");
    EXPECT_EQ(game->getShotsLabel()->getString(), "0");
}

// A robot's hit is decided on the client by a random draw, without asking the server. Seeding the
// engine makes each draw known, so the three cases have certain outcomes.
TEST_F(FISHGameSceneTest, RobotBulletsCatchByTheDrawSkipPendingFishAndMoveNoCoins)
{
    enterGame(0);
    roomReady();
    quietSea();
    ASSERT_TRUE(game->addCannon(2));
    FISHRole* robot = game->getCannon(2);
    ASSERT_FALSE(robot->isSelf());
    EXPECT_FALSE(robot->getUpButton()->isVisible());
    robot->stopAllActions(); // its own ticks would draw from the random engine
    robot->setLevel(3);
    const int threshold = fishCatchThreshold(10); // 1000 of 10001
    fake->clearFrames();

    // The third case has a lucky draw as well, so only the pending mark can be what saves the
    // fish.
    struct Case {
        const char* what;
        bool pending;
        bool drawCatches;
        bool caught;
    } cases[] = {{"a lucky draw", false, true, true}, {"an unlucky draw", false, false, false},
        {"a fish awaiting the server", true, true, false}};
    uint32_t from = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 2 is at the top edge, so the fish goes below its cannon.
        FISHFishes* fish = standingFish(10, robot->getPosition() + Vec2(0, -200));
        ASSERT_TRUE(fish);
        fish->setPending(c.pending ? 1 : 0);
        const int id = fish->getId();
        game->fire(2, fish->getPosition());
        ASSERT_EQ(bulletCount(), 1);
        // Sought only after the fish is placed and the bullet fired, so that neither can use up
        // the draw meant for the hit.
        const uint32_t seed = seedWhoseDrawIs(c.drawCatches, threshold, from);
        // The next case starts its search past this seed, so no two cases share one.
        from = seed + 1;
        // The search has already used this seed's first draw, so the engine is seeded again for
        // the hit to receive it.
        RandomHelper::seed(seed);
        runFor(1.0f);
        EXPECT_EQ(bulletCount(), 0) << "the net plays in every case";
        EXPECT_EQ(game->getFishesLayer()->getFishById(id) == nullptr, c.caught);
        if (c.caught) {
            ASSERT_TRUE(coinLabel(game->getCoinLayer()));
            EXPECT_EQ(coinLabel(game->getCoinLayer())->getString(), "30") << "multiplier 10 x level 3";
        }
        // In two of the cases the fish survives and would stand in the way of the next bullet.
        game->getFishesLayer()->removeAllFishes();
        runFor(1.0f);
    }
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 10000);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinCents(), 0);
    EXPECT_TRUE(sentWithCommand(FISH_CMD_HIT).empty());
}

// Clouds are kept among the fishes, but a hit on one ends the bullet without a report, a pending
// mark or a catch.
TEST_F(FISHGameSceneTest, ACloudStopsABulletAndIsNeverReported)
{
    enterGame();
    roomReady();
    quietSea();
    runFor(0.35f);
    FISHFishes* cloud = standingFish(FISH_KIND_CLOUD, game->getOwnCannon()->getPosition() + Vec2(0, 200));
    ASSERT_TRUE(cloud);
    fake->clearFrames();
    qeltest::click(cloud->getPosition());
    runFor(1.0f);
    // The window's edges only turn a bullet back, so with the sea cleared it is the cloud that
    // ended this one.
    EXPECT_EQ(bulletCount(), 0);
    EXPECT_TRUE(game->getFishesLayer()->getFishById(cloud->getId()));
    EXPECT_FALSE(cloud->isPending());
    EXPECT_TRUE(sentWithCommand(FISH_CMD_HIT).empty());
}

TEST_F(FISHGameSceneTest, RobotsComeAndGoEveryThirtyOneSecondsButNeverOnTheOwnSeat)
{
    enterGame(1);
    roomReady();
    quietSea();
    // quietSea took this timer off; here it is what the test is about, so it is put back with its
    // normal period.
    game->schedule(CC_SCHEDULE_SELECTOR(FISHGameScene::updateRobots), FISHGameScene::kRobotsPeriod);
    // The long time steps below would also set off the background change, which has no part in
    // this test.
    game->unschedule(CC_SCHEDULE_SELECTOR(FISHGameScene::changeBackground));
    FISHRole* own = game->getOwnCannon();
    ASSERT_TRUE(own);

    // Nothing before the first period.
    qeltest::runFrames(1, 30.0f);
    // A step of 30 s falls short of the 31 s period, so the player's own seat is still the only
    // one taken.
    for (int seat = 0; seat < FISH_SEAT_COUNT; ++seat) {
        EXPECT_EQ(game->getCannon(seat) != nullptr, seat == 1) << seat;
    }
    int arrivals = 0;
    int departures = 0;
    FISHRole* before[FISH_SEAT_COUNT];
    for (int period = 0; period < 60; ++period) {
        for (int seat = 0; seat < FISH_SEAT_COUNT; ++seat) {
            before[seat] = game->getCannon(seat);
        }
        // One frame with a time step of a whole period, so 31 s of play take a single update.
        qeltest::runFrames(1, FISHGameScene::kRobotsPeriod);
        // Compares the pointer and not just for null, so an own cannon removed and seated anew
        // would fail too.
        ASSERT_EQ(game->getCannon(1), own) << "period " << period;
        for (int seat = 0; seat < FISH_SEAT_COUNT; ++seat) {
            FISHRole* now = game->getCannon(seat);
            if (seat != 1 && now) {
                EXPECT_FALSE(now->isSelf());
                // Seats 2 and 3 are along the top edge, so their cannons are turned around to face
                // the sea.
                EXPECT_EQ(now->getRotation(), seat >= 2 ? 180.0f : 0.0f);
            }
            // Compares each seat before and after the step, so a robot that stays counts as
            // neither an arrival nor a departure.
            arrivals += !before[seat] && now ? 1 : 0;
            departures += before[seat] && !now ? 1 : 0;
        }
    }
    EXPECT_GT(arrivals, 0);
    EXPECT_GT(departures, 0);
}

TEST_F(FISHGameSceneTest, TheRoomsMaximumBringsTheLevelDownAndRobotsFireAtFishInsideOnly)
{
    enterGame();
    roomReady();
    quietSea();
    game->getOwnCannon()->setLevel(8);
    // A second room message during play: the new maximum of 5 is below the current level 8, so the
    // level has to come down with it.
    serve(5, {"601", "Room 601", "1", "5", "0.3"}, [&] { return game->getOwnCannon()->getMaxLevel() == 5; });
    EXPECT_EQ(game->getOwnCannon()->getLevel(), 5);
    EXPECT_EQ(game->getOwnCannon()->getLevelLabel()->getString(), "5");

    ASSERT_TRUE(game->addCannon(3));
    // Stops the cannon's own firing, so the bullets counted below come from the direct robotFire
    // calls alone.
    game->getCannon(3)->stopAllActions();
    // This cannon was seated after the message and still has the room's maximum.
    EXPECT_EQ(game->getCannon(3)->getMaxLevel(), 5);
    // No fish: no shot. A fish outside the window: no shot. Inside: one.
    game->robotFire(FISH_POSITION_3);
    EXPECT_EQ(bulletCount(), 0);
    FISHFishes* fish = standingFish(1, Vec2(-50, 200));
    ASSERT_TRUE(fish);
    game->robotFire(FISH_POSITION_3);
    EXPECT_EQ(bulletCount(), 0);
    fish->setPosition(Vec2(300, 200));
    game->robotFire(FISH_POSITION_3);
    EXPECT_EQ(bulletCount(), 1);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getCoinCents(), 10000) << "robots pay nothing";
}

TEST_F(FISHGameSceneTest, NoShotDuringTheBackgroundSlideAndNoSpawnDuringTheShoal)
{
    enterGame();
    roomReady();
    // 0.7 s is past the 0.6 s spawn period, so fish have had time to appear before the change
    // clears them, and the cannon is ready, which leaves the slide as the reason for the refused
    // click.
    runFor(0.7f);
    EXPECT_TRUE(game->isSpawning());
    // Called directly, so the test need not wait for the timer; the slide, then the shoal, follow
    // as in play.
    game->changeBackground(0.0f);
    EXPECT_FALSE(game->isShooting());
    EXPECT_FALSE(game->isSpawning());
    EXPECT_TRUE(game->getFishesLayer()->getFishes().empty());
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 0);
    // A room message during the slide changes nothing of the cycle.
    serve(5, {"601", "Room 601", "1", "10", "0.3"}, [&] { return game->isHeartbeatRunning(); });
    // The condition above can hold already, so these frames, each of which pumps the fake, give
    // the room message time to arrive.
    runFor(0.1f);
    EXPECT_FALSE(game->isShooting());
    EXPECT_FALSE(game->isSpawning());

    // Just past the slide: shooting is allowed again, but ordinary spawning still waits because
    // the shoal has taken over the sea.
    runFor(FISHBackGround::kSlideSeconds + 0.2f);
    EXPECT_TRUE(game->isShooting());
    EXPECT_TRUE(game->getFishesLayer()->isShoalRunning());
    EXPECT_FALSE(game->isSpawning());
    serve(5, {"601", "Room 601", "1", "10", "0.3"}, [&] { return game->isHeartbeatRunning(); });
    runFor(0.1f);
    EXPECT_FALSE(game->isSpawning()) << "no spawning while the shoal lasts";
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 1);
}

// Command 254 shows a plain box, 91 the notice strip and 255 a box whose OK leaves. The order of
// the boxes matters here, because the earlier plain one covers the leaving one.
TEST_F(FISHGameSceneTest, ServerTextsShowAndTheLeavingOneLeavesOnOk)
{
    enterGame();
    roomReady();
    serve(254, {"hello"}, [&] { return warnings().size() == 1; });
    EXPECT_FALSE(game->isClosing());
    serve(91, {"news#2"}, [&] { return game->getNotice()->isVisible(); });
    serve(255, {"bye"}, [&] { return warnings().size() == 2; });
    // The game counts as closing as soon as the leaving box is shown, not only once its OK is
    // clicked.
    EXPECT_TRUE(game->isClosing());
    // Boxes stack downward from 50000: the earlier one stays on top until closed.
    ASSERT_EQ(warnings().back()->getText(), "hello");
    qeltest::click(qeltest::worldCentreOf(okButtonOf(warnings().back(), "Node_warning")));
    qeltest::runFrames(1);
    ASSERT_EQ(warnings().size(), 1u);
    // The OK of the plain box only closed it; the leaving box is still waiting for its own.
    EXPECT_TRUE(hallRequests.empty());
    EXPECT_EQ(warnings().back()->getText(), "bye");
    qeltest::click(qeltest::worldCentreOf(okButtonOf(warnings().back(), "Node_warning")));
    ASSERT_TRUE(fake->waitUntil([&] { return !fake->framesWithCommand(CMD_LEAVE_ROOM).empty(); }));
    EXPECT_EQ(hallRequests, std::vector<int>{GAME_HALL});
    game = nullptr;
}

// Connecting alone starts nothing: shooting, spawning and the heartbeat all wait for the room
// message, which brings the price and the fire interval.
TEST_F(FISHGameSceneTest, TheRoomMessageStartsTheTimersAndTheFirstHeartbeatComesSixSecondsLater)
{
    enterGame();
    EXPECT_FALSE(game->isShooting());
    EXPECT_FALSE(game->isSpawning());
    EXPECT_FALSE(game->isHeartbeatRunning());
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 0) << "no shot before the room";

    roomReady("100", "1", "10", "0.5");
    EXPECT_TRUE(game->isShooting());
    EXPECT_TRUE(game->isSpawning());
    EXPECT_TRUE(game->isHeartbeatRunning());
    EXPECT_FALSE(game->isFireReady()) << "the first shot waits one fire interval";
    qeltest::click(Vec2(400, 300));
    EXPECT_EQ(bulletCount(), 0);
    // The room set an interval of 0.5 s here, so the cannon is ready after 0.52 s.
    runFor(0.52f);
    EXPECT_TRUE(game->isFireReady());

    fake->clearFrames();
    // Counted from the room message this reaches 0.52 + 5.3 = 5.82 s, just short of the 6 s
    // period; the 0.3 s after it lead to 6.12 s and one heartbeat.
    runFor(5.3f);
    EXPECT_TRUE(sentWithCommand(CMD_HEARTBEAT).empty()) << "none at once";
    runFor(0.3f);
    EXPECT_EQ(sentWithCommand(CMD_HEARTBEAT).size(), 1u);
    EXPECT_FALSE(game->getFishesLayer()->getFishes().empty()) << "fish spawn every 0.6 s";
}
