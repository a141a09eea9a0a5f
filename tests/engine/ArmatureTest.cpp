// Armatures: registering files, sizes, playing movements by index and name,
// once and in a loop, and files or names that are missing or broken.
#include <gtest/gtest.h>

#include <string>

#include "ResourceTestUtil.h"
#include "cocostudio/Armature.h"

// Each test loads JSON descriptions through the shared ArmatureDataManager, creates Armature nodes
// by name and steps the engine by frames or seconds to see what is on display. The fixture gives
// every image its own width, so the width of the displayed frame tells which image is showing.
// Registering comes before creating, because a node finds its movements by the registered name.
// The manager is a singleton, so the fixture destroys it around each test to keep registrations
// from leaking into the next one.
USING_NS_CC;
using cocostudio::Armature;
using cocostudio::ArmatureDataManager;

namespace {

class ArmatureTest : public restest::ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        ArmatureDataManager::destroyInstance();
        // Widths are 21, 22 and 23 at one height of 30, so c2.png is recognised by "22".
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(
                restest::writePng(root + "coin/c" + std::to_string(i) + ".png", 20 + i, 30, Color4B(255, 200, 0, 255)));
        }
        // "spin" and the comment inside the JSON matter: the tests rely on the parser accepting
        // the comment, and on a movement that gives no "loop" repeating.
        restest::writeText(root + "coin/coin.ExportJson", R"({
            // two armatures: a spinning coin and a flash that plays once
            "armatures": [
              { "name": "coin", "movements": [
                  { "name": "spin", "frames": ["coin/c1.png", "coin/c2.png", "coin/c3.png"], "delay": 0.1 },
                  { "name": "still", "frames": ["coin/c2.png"], "delay": 1, "loop": false } ] },
              { "name": "flash", "movements": [
                  { "name": "go", "frames": ["coin/c3.png", "coin/c1.png"], "delay": 0.05, "loop": false } ] }
            ] })");
        // Nodes are updated only inside the running scene, and the Director switches to it at the
        // next frame, hence the one frame run here.
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        ArmatureDataManager::destroyInstance();
        ResourceTest::TearDown();
    }

    // Names the image on display by its width, or gives "none" when the display holds no sprite
    // frame.
    std::string frameOf(Armature* a)
    {
        SpriteFrame* f = a->getDisplay()->getSpriteFrame();
        return f ? std::to_string(static_cast<int>(f->getOriginalSize().width)) : "none";
    }

    Scene* scene = nullptr;
};

} // namespace

TEST_F(ArmatureTest, RegisteredArmatureTakesItsFirstFramesSizeAndLoops)
{
    ArmatureDataManager::getInstance()->addArmatureFileInfo("coin/coin.ExportJson");
    Armature* a = Armature::create("coin");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getName(), "coin");
    EXPECT_EQ(a->getContentSize(), Size(21, 30));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 2);
    EXPECT_EQ(frameOf(a), "21");
    scene->addChild(a);

    a->getAnimation()->playWithIndex(0);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "spin");
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    // Frames of 0.1 s: c1, c2, c3, then c1 again, for ever.
    std::string seen;
    // Six engine frames go with one 0.1 s image. Eight samples span more than two rounds of three,
    // so the sequence is found wherever in the round the sampling starts.
    for (int i = 0; i < 8; ++i) {
        qeltest::runFrames(6);
        seen += frameOf(a) + " ";
    }
    EXPECT_NE(seen.find("21 22 23 21"), std::string::npos) << seen;
    EXPECT_TRUE(a->getAnimation()->isPlaying());

    a->getAnimation()->pause();
    EXPECT_TRUE(a->getAnimation()->isPaused());
    const std::string held = frameOf(a);
    // At six engine frames per image, a spin still running would move on five images, which is
    // never back to the same one of three.
    qeltest::runFrames(30);
    EXPECT_EQ(frameOf(a), held);
    a->getAnimation()->resume();
    a->getAnimation()->stop();
    EXPECT_FALSE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, OnceByNameOrByTheMovementsOwnFlag)
{
    ArmatureDataManager::getInstance()->addArmatureFileInfo("coin/coin.ExportJson");
    Armature* a = Armature::create("flash");
    scene->addChild(a);
    a->getAnimation()->play("go"); // loop -1: the movement plays once
    // Two images of 0.05 s take 0.1 s, so 0.3 s is well past the end.
    qeltest::runSeconds(0.3f);
    EXPECT_FALSE(a->getAnimation()->isPlaying());

    a->getAnimation()->play("go", -1, 1); // told to loop: it does
    qeltest::runSeconds(0.3f);
    EXPECT_TRUE(a->getAnimation()->isPlaying());

    Armature* b = Armature::create("coin");
    scene->addChild(b);
    // The last argument overrides the movement's own flag: 0 plays once, 1 loops and -1 leaves it
    // to the data. Three images take 0.3 s, and the last, 23 wide, stays on display.
    b->getAnimation()->playWithIndex(0, -1, 0); // a looping movement told to play once
    qeltest::runSeconds(0.5f);
    EXPECT_FALSE(b->getAnimation()->isPlaying());
    EXPECT_EQ(frameOf(b), "23");
}

TEST_F(ArmatureTest, MissingAndBrokenDataIsLoggedAndNothingBreaks)
{
    qeltest::LogCapture log;
    ArmatureDataManager* m = ArmatureDataManager::getInstance();
    m->addArmatureFileInfo("coin/none.ExportJson");
    EXPECT_TRUE(log.contains("armature file is not found [coin/none.ExportJson]"));

    restest::writeText(root + "coin/broken.ExportJson", "{ \"armatures\": [ { \"name\": ");
    m->addArmatureFileInfo("coin/broken.ExportJson");
    EXPECT_TRUE(log.contains("does not parse"));

    // Nested far deeper than any stack would take recursively.
    restest::writeText(root + "coin/deep.ExportJson", std::string(100000, '[') + std::string(100000, ']'));
    // Nothing is expected of the log here; the check is that the call returns without exhausting
    // the stack.
    m->addArmatureFileInfo("coin/deep.ExportJson");

    restest::writeText(root + "coin/odd.ExportJson", R"({ "armatures": [ 5, { "movements": [] },
        { "name": "odd", "movements": [ { "name": "empty", "frames": [] },
                                        { "name": "ghost", "frames": ["coin/ghost.png"], "delay": -3 } ] } ] })");
    // Bad entries are dropped one by one, so "odd" is still registered from the same list as a
    // bare number and a nameless armature.
    m->addArmatureFileInfo("coin/odd.ExportJson");
    EXPECT_TRUE(log.contains("without a name"));
    EXPECT_TRUE(log.contains("a movement without frames"));
    ASSERT_NE(m->getArmatureData("odd"), nullptr);
    // "empty" is dropped for having no frames, which leaves "ghost" at index 0; its delay of -3 is
    // replaced by 0.1.
    EXPECT_EQ(m->getArmatureData("odd")->movements.size(), 1u);
    EXPECT_FLOAT_EQ(m->getArmatureData("odd")->movements[0].delay, 0.1f);

    // A frame that does not exist: an empty display, logged.
    Armature* odd = Armature::create("odd");
    ASSERT_NE(odd, nullptr);
    scene->addChild(odd);
    odd->getAnimation()->playWithIndex(0);
    EXPECT_TRUE(log.contains("armature frame is not found [coin/ghost.png]"));
    EXPECT_FALSE(odd->getAnimation()->isPlaying());

    // A name nobody registered: an empty node that plays nothing.
    Armature* none = Armature::create("nobody");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(log.contains("armature \"nobody\" is not registered"));
    scene->addChild(none);
    none->getAnimation()->playWithIndex(0);
    none->getAnimation()->play("spin");
    none->getAnimation()->playWithIndex(-1);
    EXPECT_EQ(none->getAnimation()->getMovementCount(), 0);
    EXPECT_FALSE(none->getAnimation()->isPlaying());
    // Updating a node that has no movements must also be harmless.
    qeltest::runFrames(3);

    // Unknown movements of a real armature are refused alike.
    m->addArmatureFileInfo("coin/coin.ExportJson");
    Armature* coin = Armature::create("coin");
    // The armature has two movements, so index 5 is out of range. A refused call leaves the
    // current movement empty, as it was after creation.
    coin->getAnimation()->playWithIndex(5);
    coin->getAnimation()->play("dance");
    EXPECT_TRUE(log.contains("has no movement \"dance\""));
    EXPECT_EQ(coin->getAnimation()->getCurrentMovementID(), "");
}

TEST_F(ArmatureTest, RemovingAFileForgetsItsArmatures)
{
    ArmatureDataManager* m = ArmatureDataManager::getInstance();
    m->addArmatureFileInfo("coin/coin.ExportJson");
    m->addArmatureFileInfo("coin/coin.ExportJson"); // twice is once
    ASSERT_NE(m->getArmatureData("flash"), nullptr);
    // One removal undoes both registrations, so they are not counted.
    m->removeArmatureFileInfo("coin/coin.ExportJson");
    EXPECT_EQ(m->getArmatureData("flash"), nullptr);
    EXPECT_EQ(m->getArmatureData("coin"), nullptr);
    // Removing a file that is no longer registered must do nothing.
    m->removeArmatureFileInfo("coin/coin.ExportJson");
}
