// The sea as a player sees it: ordinary play after half a minute of spawning,
// and two shoals in full swing. Frames are saved as PNG when QEL_SAVE_FRAMES
// names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FISHFishesFixture.h"
#include "games/fish/FISHBackGround.h"
#include "games/fish/FISHCoin.h"
#include "games/fish/FISHRules.h"
#include "games/fish/FISHWave.h"

USING_NS_CC;

namespace {

class FISHFishesPictureTest : public fishtest::SeaTest {
protected:
    void SetUp() override
    {
        SeaTest::SetUp();
        FISHDesignSize d = fishDesignSize(1136, 640, true);
        setDesignSize(d.width, d.height);
        scene->addChild(FISHBackGround::create());
        scene->addChild(FISHWave::create());
        fishes = addFishesLayer();
        coins = FISHCoin::create();
        scene->addChild(coins);
    }

    int fishInWindow() const
    {
        Size win = Director::getInstance()->getWinSize();
        int n = 0;
        for (FISHFishes* fish : fishes->getFishes()) {
            Vec2 p = fish->getPosition();
            n += fish->isVisible() && fish->getOpacity() > 0 && p.x >= 0 && p.x <= win.width && p.y >= 0
                    && p.y <= win.height
                ? 1
                : 0;
        }
        return n;
    }

    void shot(const char* name)
    {
        qeltest::runFrames(1);
        if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
            EXPECT_TRUE(Director::getInstance()->renderFrameToPNG(std::string(dir) + "/" + name)) << name;
        }
    }

    FISHFishesLayer* fishes = nullptr;
    FISHCoin* coins = nullptr;
};

} // namespace

TEST_F(FISHFishesPictureTest, OrdinaryPlay)
{
    fishes->schedule([this](float dt) { fishes->spawnTick(dt); }, 0.6f, "spawn");
    qeltest::runSeconds(30.0f, 0.05f);
    EXPECT_GE(fishInWindow(), 12);
    // A catch in the middle of it: the dying fish and its coins on the way.
    ASSERT_FALSE(fishes->getFishes().empty());
    FISHFishes* caught = fishes->getFishes().back();
    caught->setPosition(420, 250);
    fishes->removeBeCatchedFish(caught);
    coins->play(23, Vec2(420, 250), Vec2(240, 20));
    qeltest::runSeconds(0.3f);
    shot("fishing-play.png");
}

TEST_F(FISHFishesPictureTest, TwoWheelsCrossing)
{
    fishes->setCurrentShoal(7);
    fishes->nextShoal();
    qeltest::runSeconds(30.0f, 0.05f);
    EXPECT_GE(fishInWindow(), 90);
    shot("fishing-shoal-wheels.png");
}

TEST_F(FISHFishesPictureTest, TheFountain)
{
    fishes->setCurrentShoal(6);
    fishes->nextShoal();
    qeltest::runSeconds(24.0f, 0.05f);
    EXPECT_GE(fishInWindow(), 20);
    shot("fishing-shoal-fountain.png");
}
