// The sea around the fish: the six backgrounds and their 5 s slide with its
// sound, and the water overlay's 36 images.
#include <gtest/gtest.h>

#include <vector>

#include "FISHFishesFixture.h"
#include "audio/include/AudioEngine.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/fish/FISHBackGround.h"
#include "games/fish/FISHWave.h"

USING_NS_CC;

namespace {

class FISHBackGroundTest : public fishtest::SeaTest {
protected:
    void SetUp() override
    {
        SeaTest::SetUp();
        AudioManager::getInstance()->effectsOn = true;
        AudioManager::getInstance()->active = true;
        experimental::AudioEngine::clearRecordedEvents();
    }

    int played(const std::string& path) const
    {
        int n = 0;
        for (const auto& e : experimental::AudioEngine::getRecordedEvents()) {
            n += e.type == experimental::AudioEvent::Type::PLAY && e.filePath == path ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(FISHBackGroundTest, SixBackgroundsCycleWithAFiveSecondSlide)
{
    FISHBackGround* bg = FISHBackGround::create();
    scene->addChild(bg);
    int changed = 0;
    bg->setOnChanged([&] { ++changed; });
    const int first = bg->getIndex();
    ASSERT_TRUE(first >= 1 && first <= 6);
    EXPECT_FALSE(bg->isSliding());
    EXPECT_EQ(bg->getCurrent()->getPosition(), Vec2::ZERO);

    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        Node* old = bg->getCurrent();
        old->retain();
        bg->change();
        ASSERT_TRUE(bg->isSliding());
        Node* next = bg->getNext();
        seen.push_back(bg->getIndex());
        // The next background waits beyond the right edge, its wave front
        // (140 wide) just outside the window.
        Node* front = LayoutLookup::find(next, "Sprite_connect");
        ASSERT_NE(front, nullptr);
        const float w = front->getContentSize().width;
        EXPECT_FLOAT_EQ(w, 140.0f);
        EXPECT_EQ(next->getPosition(), Vec2(800 + w, 0));
        // A second change while sliding is ignored.
        bg->change();
        EXPECT_EQ(bg->getNext(), next);

        qeltest::runSeconds(2.5f);
        EXPECT_NEAR(old->getPositionX(), -(800 + w) / 2, 1.0f);
        EXPECT_NEAR(next->getPositionX(), (800 + w) / 2, 1.0f);
        EXPECT_EQ(changed, i);
        qeltest::runSeconds(2.4f);
        EXPECT_TRUE(bg->isSliding());
        qeltest::runSeconds(0.2f);
        EXPECT_FALSE(bg->isSliding());
        EXPECT_EQ(changed, i + 1);
        EXPECT_EQ(bg->getCurrent(), next);
        EXPECT_NEAR(next->getPositionX(), 0.0f, 0.01f);
        EXPECT_EQ(old->getParent(), nullptr);
        EXPECT_EQ(bg->getChildrenCount(), 1);
        old->release();
    }
    // 6 is followed by 1: six changes visit every background once.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(seen[static_cast<size_t>(i)], (first + i) % 6 + 1);
    }
    EXPECT_EQ(bg->getIndex(), first);
    EXPECT_EQ(played("Sound/fishing/FISHWaveEnter.mp3"), 6);

    // With effects off the slide is silent.
    AudioManager::getInstance()->effectsOn = false;
    experimental::AudioEngine::clearRecordedEvents();
    bg->change();
    EXPECT_EQ(played("Sound/fishing/FISHWaveEnter.mp3"), 0);
}

TEST_F(FISHBackGroundTest, ASlideWithNobodyToTellLogsAndCarriesOn)
{
    qeltest::LogCapture log;
    FISHBackGround* bg = FISHBackGround::create();
    scene->addChild(bg);
    bg->change();
    qeltest::runSeconds(5.2f);
    EXPECT_FALSE(bg->isSliding());
    EXPECT_TRUE(log.contains("nobody to tell"));
}

TEST_F(FISHBackGroundTest, TheWaterLoopsItsThirtySixImages)
{
    EXPECT_EQ(FISHWave::waterImage(1), "fishing/wave/water_01.png");
    EXPECT_EQ(FISHWave::waterImage(9), "fishing/wave/water_09.png");
    EXPECT_EQ(FISHWave::waterImage(10), "fishing/wave/water_010.png");
    EXPECT_EQ(FISHWave::waterImage(36), "fishing/wave/water_036.png");
    for (int n = 1; n <= FISHWave::kFrames; ++n) {
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(FISHWave::waterImage(n))) << n;
    }

    FISHWave* wave = FISHWave::create();
    scene->addChild(wave);
    Sprite* water = wave->getWater();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getPosition(), Vec2(400, 225));
    Texture2D* first = water->getTexture();
    qeltest::runSeconds(0.2f);
    Texture2D* second = water->getTexture();
    EXPECT_NE(first, second);
    // 36 x 0.15 s later it shows the same image again, for ever.
    qeltest::runSeconds(5.4f);
    EXPECT_EQ(water->getTexture(), second);
    EXPECT_EQ(water->getNumberOfRunningActions(), 1);
}
