// The sea around the fish: the six backgrounds and their 5 s slide with its
// sound, and the water overlay's 36 images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdlib.h>
#include <vector>

#include "2d/PixelHitTest.h"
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
        // Water images an earlier test's sea left in the cache.
        Director::getInstance()->getTextureCache()->removeUnusedTextures();
        AudioManager::getInstance()->effectsOn = true;
        AudioManager::getInstance()->active = true;
        experimental::AudioEngine::clearRecordedEvents();
    }

    // The water image the sprite shows (1 to 36), 0 for another picture.
    static int shownWater(Sprite* water)
    {
        const std::string& path = water->getTexture() ? water->getTexture()->getPath() : std::string();
        for (int n = 1; n <= FISHWave::kFrames; ++n) {
            const std::string name = "/" + FISHWave::waterImage(n);
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
                return n;
            }
        }
        return 0;
    }

    // Frames of the water, each after the texture cache's worker has
    // decoded what it was asked for (at play speed it always has).
    static void waterFrames(int n, float dt = qeltest::kFrame)
    {
        for (int i = 0; i < n; ++i) {
            Director::getInstance()->getTextureCache()->waitForAsyncLoads();
            qeltest::runFrames(1, dt);
        }
    }

    static void waterSeconds(float seconds) { waterFrames(static_cast<int>(std::lround(seconds / qeltest::kFrame))); }

    // The water images the texture cache holds.
    static int heldWater()
    {
        int n = 0;
        for (int i = 1; i <= FISHWave::kFrames; ++i) {
            n += Director::getInstance()->getTextureCache()->getTextureForKey(FISHWave::waterImage(i)) ? 1 : 0;
        }
        return n;
    }

    // The first window column (a window of the design size: a pixel is a
    // point) of the front's foam in the pixel row y (from the top): the
    // first pixel whose centre lies over a texel at least half opaque;
    // the front's right edge when the row has none.
    static int foamEdge(Sprite* front, int y, int designHeight)
    {
        const float right = front->convertToWorldSpace(Vec2(front->getContentSize().width, 0.0f)).x;
        int x = static_cast<int>(std::floor(front->convertToWorldSpace(Vec2::ZERO).x));
        for (; x < right; ++x) {
            const Vec2 at = front->convertToNodeSpace(Vec2(x + 0.5f, designHeight - y - 0.5f));
            if (spriteAlphaAt(front, at) >= 128) {
                break;
            }
        }
        return x;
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

// The wave front is foam over open water: what shows through it must be the
// incoming sea, or a stripe of nothing crosses the screen with it. Windows
// of the game's aspect are 800 wide; a 4:3 window is 600 wide, and there the
// outgoing sea reaches past the window's edge, under the front.
TEST_F(FISHBackGroundTest, TheIncomingSeaLiesUnderItsWaveFrontThroughoutTheSlide)
{
    // A window of the design size, so that a pixel is a point.
    GLView* view = Director::getInstance()->getOpenGLView();
    const Size frameSize = view->getFrameSize();
    for (float width : {800.0f, 600.0f}) {
        SCOPED_TRACE(width);
        view->setFrameSize(width, 450.0f);
        setDesignSize(width, 450.0f);
        FISHBackGround* bg = FISHBackGround::create();
        scene->addChild(bg);
        bg->setOnChanged([] {});
        bg->change();
        Node* front = LayoutLookup::find(bg->getNext(), "Sprite_connect");
        ASSERT_NE(front, nullptr);
        const int w = static_cast<int>(width);
        // Pixels through which a backdrop shows (they change with its
        // colour): over the whole window and, with the outgoing sea hidden,
        // from the foam's edge on (ahead of the foam the outgoing sea shows).
        LayerColor* backdrop = LayerColor::create(Color4B(255, 0, 255, 255));
        scene->addChild(backdrop, -1);
        auto* foam = dynamic_cast<Sprite*>(front);
        ASSERT_NE(foam, nullptr);
        auto open = [&](bool fromFoam) {
            backdrop->setColor(Color3B(255, 0, 255));
            const CapturedFrame a = Director::getInstance()->captureFrame(w, 450);
            backdrop->setColor(Color3B(0, 255, 0));
            const CapturedFrame b = Director::getInstance()->captureFrame(w, 450);
            int n = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = fromFoam ? std::max(0, foamEdge(foam, y, 450) + 1) : 0; x < a.width; ++x) {
                    const Color4B p = a.getPixel(x, y);
                    const Color4B q = b.getPixel(x, y);
                    n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6 ? 1 : 0;
                }
            }
            return n;
        };
        for (int step = 1; step <= 9; ++step) {
            qeltest::runSeconds(0.5f);
            EXPECT_EQ(open(false), 0) << "at " << step * 0.5f << " s";
            if (step == 5) {
                qeltest::savePicture(width == 800.0f ? "fish_wave_front.png" : "fish_wave_front_4x3.png");
            }
            bg->getCurrent()->setVisible(false);
            EXPECT_EQ(open(true), 0) << "at " << step * 0.5f << " s, from the foam's edge on";
            bg->getCurrent()->setVisible(true);
        }
        bg->removeFromParent();
        backdrop->removeFromParent();
    }
    view->setFrameSize(frameSize.width, frameSize.height);
}

// Under the front's open water, ahead of its wavy foam, the outgoing sea
// runs on up to the foam; behind the foam's edge the incoming sea shows.
// Drawn whole under the front, the incoming sea ended on the front's
// straight left edge and ran ahead of the foam as a band of another sea.
TEST_F(FISHBackGroundTest, TheOutgoingSeaMeetsTheFoamsOwnEdge)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    const Size frameSize = view->getFrameSize();
    for (float width : {800.0f, 600.0f}) {
        SCOPED_TRACE(width);
        view->setFrameSize(width, 450.0f);
        setDesignSize(width, 450.0f);
        FISHBackGround* bg = FISHBackGround::create();
        scene->addChild(bg);
        bg->setOnChanged([] {});
        bg->change();
        auto* front = dynamic_cast<Sprite*>(LayoutLookup::find(bg->getNext(), "Sprite_connect"));
        ASSERT_NE(front, nullptr);
        const int w = static_cast<int>(width);
        float ran = 0.0f;
        for (float t : {2.0f, 3.0f, 4.0f}) {
            qeltest::runSeconds(t - ran);
            ran = t;
            // The seas as they lie under the front: the front's own picture
            // left out, then each sea alone.
            front->setVisible(false);
            const CapturedFrame both = Director::getInstance()->captureFrame(w, 450);
            bg->getNext()->setVisible(false);
            const CapturedFrame outgoing = Director::getInstance()->captureFrame(w, 450);
            bg->getNext()->setVisible(true);
            bg->getCurrent()->setVisible(false);
            const CapturedFrame incoming = Director::getInstance()->captureFrame(w, 450);
            bg->getCurrent()->setVisible(true);
            front->setVisible(true);

            auto same = [](const Color4B& p, const Color4B& q) {
                return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 6;
            };
            const int left = std::max(0, static_cast<int>(std::ceil(front->convertToWorldSpace(Vec2::ZERO).x)));
            const int right = std::min(
                w, static_cast<int>(front->convertToWorldSpace(Vec2(front->getContentSize().width, 0.0f)).x));
            int ahead = 0, wrongAhead = 0, behind = 0, wrongBehind = 0;
            int nearest = right, farthest = left;
            for (int y = 0; y < 450; ++y) {
                const int edge = foamEdge(front, y, 450);
                nearest = std::min(nearest, edge);
                farthest = std::max(farthest, edge);
                // A pixel's width either side of the edge is left to the rasteriser.
                for (int x = left; x < std::min(edge - 1, right); ++x) {
                    ++ahead;
                    wrongAhead += same(both.getPixel(x, y), outgoing.getPixel(x, y)) ? 0 : 1;
                }
                for (int x = std::max(left, edge + 2); x < right; ++x) {
                    ++behind;
                    wrongBehind += same(both.getPixel(x, y), incoming.getPixel(x, y)) ? 0 : 1;
                }
            }
            SCOPED_TRACE(t);
            ASSERT_GT(right - left, 100) << "the front lies in the window";
            EXPECT_GT(farthest - nearest, 15) << "the foam's edge is wavy";
            EXPECT_GT(ahead, 450 * 10);
            EXPECT_GT(behind, 450 * 60);
            EXPECT_EQ(wrongAhead, 0) << "pixels ahead of the foam that are not the outgoing sea";
            EXPECT_EQ(wrongBehind, 0) << "pixels behind the foam's edge that are not the incoming sea";
        }
        bg->removeFromParent();
    }
    view->setFrameSize(frameSize.width, frameSize.height);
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
    EXPECT_EQ(shownWater(water), 1);
    // Frame by frame over two loops and a half: each image in turn for
    // 0.15 s, and never more than the one shown and the next decoded.
    std::vector<int> order{1};
    int mostHeld = 0;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        waterFrames(1);
        const int shown = shownWater(water);
        ASSERT_GT(shown, 0) << "frame " << frame;
        EXPECT_EQ(shown, wave->getFrame());
        if (shown != order.back()) {
            order.push_back(shown);
        }
        mostHeld = std::max(mostHeld, heldWater());
    }
    ASSERT_GE(order.size(), 36u * 2);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i], static_cast<int>(i % 36) + 1) << "image " << i;
    }
    EXPECT_LE(mostHeld, 2);
    // 14 s is 93 images and a third of the 94th.
    EXPECT_EQ(order.size(), 94u);
}

TEST_F(FISHBackGroundTest, AMissingWaterImageIsLoggedOnceAndTheWaterKeepsThePreviousOne)
{
    // A copy of the water's folder without its fifth image.
    char dir[] = "/tmp/qelwater-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string root = std::string(dir) + "/";
    std::filesystem::create_directories(root + "fishing/wave");
    for (int n = 1; n <= FISHWave::kFrames; ++n) {
        if (n != 5) {
            std::filesystem::copy_file(
                FileUtils::getInstance()->fullPathForFilename(FISHWave::waterImage(n)), root + FISHWave::waterImage(n));
        }
    }
    struct RootGuard {
        std::string saved = FileUtils::getInstance()->getDefaultResourceRootPath();
        ~RootGuard() { FileUtils::getInstance()->setDefaultResourceRootPath(saved); }
    } guard;
    FileUtils::getInstance()->setDefaultResourceRootPath(root);
    FileUtils::getInstance()->setSearchPaths({});
    ASSERT_FALSE(FileUtils::getInstance()->isFileExist(FISHWave::waterImage(5)));
    qeltest::LogCapture log;

    FISHWave* wave = FISHWave::create();
    scene->addChild(wave);
    Sprite* water = wave->getWater();
    ASSERT_NE(water, nullptr);
    for (int loop = 0; loop < 2; ++loop) {
        waterSeconds(0.15f * 4 + 0.05f); // into the fifth image's time
        EXPECT_EQ(wave->getFrame(), 5);
        EXPECT_EQ(shownWater(water), 4);
        waterSeconds(0.15f);
        EXPECT_EQ(shownWater(water), 6);
        EXPECT_LE(heldWater(), 2);
        waterSeconds(4.65f); // to the next loop's start
        ASSERT_EQ(shownWater(water), 1) << "loop " << loop;
    }
    int missing = 0;
    for (const std::string& line : log.lines()) {
        missing += line.find("water_05.png") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(missing, 1);
    std::filesystem::remove_all(root);
}

TEST_F(FISHBackGroundTest, AfterAStallTheWaterGoesOnFromTheNextImage)
{
    FISHWave* wave = FISHWave::create();
    scene->addChild(wave);
    Sprite* water = wave->getWater();
    ASSERT_NE(water, nullptr);
    waterFrames(1, 2.0f); // two seconds in one frame
    EXPECT_EQ(shownWater(water), 2);
    // The time it was late by shows the next image at once, then they
    // follow each other 0.15 s apart again.
    waterFrames(2);
    EXPECT_EQ(shownWater(water), 3);
    waterFrames(9);
    EXPECT_EQ(shownWater(water), 4);
    EXPECT_LE(heldWater(), 2);
}
