// What a catch shows: the coin count and the row of coins flying to the
// cannon, and the dying fish with its sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/LabelAtlas.h"
#include "FISHFishesFixture.h"
#include "audio/include/AudioEngine.h"
#include "cocostudio/Armature.h"
#include "common/AudioManager.h"
#include "games/fish/FISHCoin.h"
#include "games/fish/FISHDieFishLayer.h"

// Plays catches on a coin layer and deaths on a dying-fish layer, then reads the result back from
// the scene. Coins, label and dying sprite are found as children of their layer, so a child that
// is gone stands for an animation that has finished. Sounds are read from the audio engine's
// recorded events. Time passes only where a test runs frames or seconds, so what is checked
// straight after a play call is the starting state.
USING_NS_CC;

namespace {

class FISHCoinTest : public fishtest::SeaTest {
protected:
    // The base set-up comes first because the coin layer is added to its scene. The audio manager
    // and the event record outlive a test, so both are reset here: the last test leaves effects
    // off.
    void SetUp() override
    {
        SeaTest::SetUp();
        AudioManager::getInstance()->effectsOn = true;
        AudioManager::getInstance()->active = true;
        experimental::AudioEngine::clearRecordedEvents();
        coins = FISHCoin::create();
        scene->addChild(coins);
    }

    // Only armatures are kept, which leaves out the label. The order is that of the children, and
    // the row test relies on it to tell units from tens by index.
    std::vector<cocostudio::Armature*> flying() const
    {
        std::vector<cocostudio::Armature*> out;
        for (Node* child : coins->getChildren()) {
            if (auto* a = dynamic_cast<cocostudio::Armature*>(child)) {
                out.push_back(a);
            }
        }
        return out;
    }

    // Looked up afresh on each call, so it turns null once the label has left the layer.
    LabelAtlas* label() const { return dynamic_cast<LabelAtlas*>(coins->getChildByTag(FISHCoin::kLabelTag)); }

    std::vector<std::string> playedEffects() const
    {
        std::vector<std::string> out;
        for (const auto& e : experimental::AudioEngine::getRecordedEvents()) {
            if (e.type == experimental::AudioEvent::Type::PLAY) {
                out.push_back(e.filePath);
            }
        }
        return out;
    }

    // Borrowed: the scene holds the reference.
    FISHCoin* coins = nullptr;
};

} // namespace

TEST_F(FISHCoinTest, ACatchOfTwentyThreeFliesThreeSmallAndTwoLargeCoins)
{
    const Vec2 from(400, 200);
    const Vec2 to(100, 40);
    coins->play(23, from, to);

    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->getString(), "23");
    EXPECT_EQ(label()->getPosition(), Vec2(340, 200));

    auto row = flying();
    // 23 gives 3 units and 2 tens, five coins in all.
    ASSERT_EQ(row.size(), 5u);
    // k runs from -2 upward; the units come first.
    for (size_t i = 0; i < row.size(); ++i) {
        cocostudio::Armature* coin = row[i];
        ASSERT_NE(coin->getArmatureData(), nullptr);
        EXPECT_EQ(coin->getArmatureData()->name, i < 3 ? "coin1" : "coin10") << i;
        EXPECT_TRUE(coin->getAnimation()->isPlaying());
        float k = static_cast<float>(i) - 2.0f;
        float w = coin->getContentSize().width;
        EXPECT_GT(w, 0.0f);
        // The step uses each coin's own width w: the first coin (k = -2) stands 2.3 w right of the
        // start, the third on it, the fifth 2.3 w left.
        EXPECT_NEAR(coin->getPositionX(), from.x - k * 1.15f * w, 0.01f) << i;
        EXPECT_FLOAT_EQ(coin->getPositionY(), from.y);
    }
    EXPECT_GT(row[4]->getContentSize().width, row[0]->getContentSize().width) << "the tens coin is the larger";

    // 200 points a second: the coins arrive together and go; the label goes
    // after its 0.7 s growth.
    const float duration = from.distance(to) / 200.0f;
    for (auto* coin : row) {
        // The layer drops its coins on arrival; without this reference the position checks at the
        // end would read freed objects.
        coin->retain();
    }
    qeltest::runSeconds(0.75f);
    EXPECT_EQ(label(), nullptr);
    qeltest::runSeconds(duration - 0.8f);
    EXPECT_EQ(flying().size(), 5u);
    qeltest::runSeconds(0.1f);
    EXPECT_TRUE(flying().empty());
    for (auto* coin : row) {
        EXPECT_EQ(coin->getPosition(), to);
        coin->release();
    }
}

TEST_F(FISHCoinTest, CountsAtTheEdges)
{
    struct Case {
        // Zero still shows its label but flies nothing, and a negative count shows neither.
        int count;
        size_t ones, tens;
        bool label;
    } cases[] = {{0, 0, 0, true}, {10, 0, 1, true}, {7, 7, 0, true}, {-3, 0, 0, false}};
    for (const Case& c : cases) {
        // Clears the previous case's label and coins, which would otherwise be counted again.
        coins->removeAllChildren();
        coins->play(c.count, Vec2(300, 300), Vec2(0, 0));
        EXPECT_EQ(label() != nullptr, c.label) << c.count;
        size_t ones = 0, tens = 0;
        for (auto* coin : flying()) {
            (coin->getArmatureData()->name == "coin1" ? ones : tens) += 1;
        }
        EXPECT_EQ(ones, c.ones) << c.count;
        EXPECT_EQ(tens, c.tens) << c.count;
    }
    // A hostile count shows its number but never thousands of coins.
    coins->removeAllChildren();
    coins->play(1000000, Vec2(300, 300), Vec2(0, 0));
    // One coin for every ten would be 100000 here.
    EXPECT_LE(flying().size(), 60u);
    EXPECT_EQ(label()->getString(), "1000000");
}

TEST_F(FISHCoinTest, DeathsShowAtLeastSevenDyingFrames)
{
    struct Case {
        int kind;
        int frames;
        const char* first;
    } cases[] = {
        {1, 7, "images/FISH_1_08.png"}, // seven frames, once
        {2, 8, "images/FISH_2_06.png"}, // four, twice
        {6, 9, "images/FISH_6_10.png"}, // three, three times
        {8, 8, "images/FISH_8_40.png"}, // eight, after 39 swim frames
        {17, 8, "images/FISH_17_16.png"},
    };
    for (const Case& c : cases) {
        // The dying frames are repeated in whole rounds until there are at least seven: three
        // frames need three rounds, as two give only six.
        auto frames = FISHDieFishLayer::deathFrames(c.kind);
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << c.kind;
        EXPECT_EQ(frames.front(), c.first);
        for (const auto& name : frames) {
            EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), nullptr) << name;
        }
    }
    // Kinds outside 1 to 17 give an empty list.
    EXPECT_TRUE(FISHDieFishLayer::deathFrames(0).empty());
    EXPECT_TRUE(FISHDieFishLayer::deathFrames(18).empty());

    FISHDieFishLayer* die = FISHDieFishLayer::create();
    scene->addChild(die);
    EXPECT_EQ(die->play(0, Vec2(1, 1), 0), nullptr) << "the cloud never dies";
    Sprite* dying = die->play(6, Vec2(250, 150), 45);
    ASSERT_NE(dying, nullptr);
    EXPECT_EQ(dying->getPosition(), Vec2(250, 150));
    EXPECT_FLOAT_EQ(dying->getRotation(), 45.0f);
    SpriteFrame* shown = SpriteFrameCache::getInstance()->getSpriteFrameByName("images/FISH_6_10.png");
    // The animation needs a step before its first picture can be checked.
    qeltest::runFrames(1);
    EXPECT_TRUE(dying->isFrameDisplayed(shown));
    // Nine frames of 0.11 s.
    qeltest::runSeconds(0.95f);
    // About 0.97 s have run, short of the full 0.99 s; the next 0.1 s passes it.
    EXPECT_EQ(dying->getParent(), die);
    qeltest::runSeconds(0.1f);
    EXPECT_EQ(die->getChildrenCount(), 0);
}

TEST_F(FISHCoinTest, EachKindDiesWithItsOwnSounds)
{
    struct Case {
        int kind;
        std::vector<std::string> sounds;
    } cases[] = {
        {3, {"Sound/fishing/Effect/FishDying03.mp3"}},
        {7, {"Sound/fishing/Effect/FishDying07.mp3", "Sound/fishing/Effect/FISHHitFish07.mp3"}},
        {13, {"Sound/fishing/Effect/FishDying13.mp3", "Sound/fishing/Effect/FISHHitFish13.mp3"}},
        {14, {}},
        {15, {}},
        {16, {"Sound/fishing/Effect/FISHHitFish16.mp3"}},
        {17, {"Sound/fishing/Effect/FISHHitFish17.mp3"}},
    };
    FISHDieFishLayer* die = FISHDieFishLayer::create();
    scene->addChild(die);
    for (const Case& c : cases) {
        experimental::AudioEngine::clearRecordedEvents();
        die->play(c.kind, Vec2(100, 100), 0);
        // Compares whole lists, so a missing, extra or swapped sound fails; for 7 and 13 the dying
        // sound comes first.
        EXPECT_EQ(playedEffects(), c.sounds) << c.kind;
    }
    AudioManager::getInstance()->effectsOn = false;
    experimental::AudioEngine::clearRecordedEvents();
    // Kind 7 played two sounds above, so silence here comes from the switch.
    die->play(7, Vec2(100, 100), 0);
    EXPECT_TRUE(playedEffects().empty());
}
