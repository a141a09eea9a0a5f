// The cannon on its own: the level buttons of the player's cannon (touch
// ended only), the hidden ones of a robot, turning and the muzzle on bottom
// and top seats, and the robot's tick that fires or changes the level.
#include <gtest/gtest.h>

#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "games/fish/FISHRole.h"
#include "support/EngineTest.h"

using namespace cocos2d;

namespace {

class FISHRoleTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* fu = FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths(AppDelegate::searchPaths());
        RandomHelper::seed(3);
    }
    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }

    // A cannon at the point, turned as the scene turns the top seats.
    static FISHRole* cannon(bool isSelf, int seat, const Vec2& at)
    {
        FISHRole* role = FISHRole::create(isSelf, seat);
        if (role) {
            role->setPosition(at);
            if (seat >= 2) {
                role->setRotation(180.0f);
            }
        }
        return role;
    }

    std::vector<std::string> savedPaths;
};

TEST_F(FISHRoleTest, TheOwnCannonsButtonsStepTheLevelOnTouchEndedOnly)
{
    FISHRole* role = cannon(true, 0, Vec2(250, 33));
    ASSERT_TRUE(role);
    role->setMaxLevel(10);
    ui::Button* down = role->getDownButton();
    ui::Button* up = role->getUpButton();
    ASSERT_TRUE(down && up);
    EXPECT_TRUE(down->isVisible() && up->isVisible());
    EXPECT_EQ(role->getLevelLabel()->getString(), "1");

    role->onLevelButton(up, ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(role->getLevel(), 1);
    role->onLevelButton(up, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(role->getLevel(), 2);
    role->onLevelButton(down, ui::Widget::TouchEventType::ENDED);
    role->onLevelButton(down, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(role->getLevel(), 10);
    EXPECT_EQ(role->getLevelLabel()->getString(), "10");

    // A lower maximum brings the level down with it; a maximum below 1 is 1.
    role->setMaxLevel(4);
    EXPECT_EQ(role->getLevel(), 4);
    EXPECT_EQ(role->getLevelLabel()->getString(), "4");
    role->setMaxLevel(0);
    EXPECT_EQ(role->getMaxLevel(), 1);
    EXPECT_EQ(role->getLevel(), 1);
    role->setLevel(7);
    EXPECT_EQ(role->getLevel(), 1);
    EXPECT_EQ(FISHRole::create(true, 4), nullptr);
}

TEST_F(FISHRoleTest, TopSeatsTurnByTheirOwnHalfTurnAndFireFromBehindTheHub)
{
    Scene* scene = Scene::create();
    FISHRole* bottom = cannon(true, 1, Vec2(550, 33));
    FISHRole* top = cannon(false, 2, Vec2(550, 417));
    ASSERT_TRUE(bottom && top);
    scene->addChild(bottom);
    scene->addChild(top);
    Director::getInstance()->runWithScene(scene);
    EXPECT_FALSE(top->getUpButton()->isVisible());
    EXPECT_FALSE(top->getDownButton()->isEnabled());

    bottom->turnTo(90.0f);
    EXPECT_FLOAT_EQ(bottom->getBarrel()->getRotation(), 90.0f) << "the player's cannon turns at once";
    Vec2 m = bottom->getMuzzlePoint(90.0f);
    EXPECT_NEAR(m.x, 571.0f, 1e-3f);
    EXPECT_NEAR(m.y, 33.0f, 1e-3f);

    // Straight down from the top: the node is turned by 180, so its own
    // angle is 360 and the muzzle point lies 21 above the hub.
    top->turnTo(180.0f);
    qeltest::runFrames(10);
    EXPECT_NEAR(std::fmod(top->getBarrel()->getRotation(), 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(top->getBase()->getRotation(), top->getBarrel()->getRotation(), 0.01f);
    m = top->getMuzzlePoint(180.0f);
    EXPECT_NEAR(m.x, 550.0f, 1e-3f);
    EXPECT_NEAR(m.y, 438.0f, 1e-3f);

    bottom->aimAt(Vec2(550, 200));
    EXPECT_FLOAT_EQ(bottom->getBarrel()->getRotation(), 0.0f);
    bottom->aimAt(Vec2(450, 33));
    EXPECT_FLOAT_EQ(bottom->getBarrel()->getRotation(), 270.0f);
}

TEST_F(FISHRoleTest, ARobotFiresNineTicksInTenAndOtherwiseChangesItsLevel)
{
    Scene* scene = Scene::create();
    FISHRole* robot = cannon(false, 3, Vec2(250, 417));
    ASSERT_TRUE(robot);
    robot->setMaxLevel(10);
    scene->addChild(robot);
    Director::getInstance()->runWithScene(scene);
    int fired = 0;
    robot->setFireCallback([&](FISH_POSITION seat) {
        EXPECT_EQ(seat, FISH_POSITION_3);
        ++fired;
    });

    // Ticks come 0.8 to 2.5 s apart and re-arm themselves.
    robot->startRobotFire();
    qeltest::runFrames(47);
    EXPECT_EQ(fired, 0) << "not before 0.8 s";
    qeltest::runSeconds(250.0f);
    int levelChanges = 0;
    EXPECT_GE(fired, 80);
    EXPECT_LE(fired, 320);

    // Tick by tick: a level change draws a 1 of 1 to 10.
    robot->stopAllActions();
    fired = 0;
    for (int i = 0; i < 1000; ++i) {
        const int level = robot->getLevel();
        robot->robotTick();
        levelChanges += robot->getLevel() != level ? 1 : 0;
        ASSERT_GE(robot->getLevel(), 1);
        ASSERT_LE(robot->getLevel(), 10);
    }
    robot->stopAllActions();
    EXPECT_EQ(fired + levelChanges, 1000);
    EXPECT_NEAR(fired, 900, 60);
}

} // namespace
