// A window frame that would look exactly like the one on the screen is
// neither drawn nor presented; any change a player could see is drawn. Runs
// wherever SDL can open a window (the dummy video driver will do).
#include "RenderFixture.h"

#include "renderer/FrameFingerprint.h"

#include <SDL.h>

#include <functional>

USING_NS_CC;

namespace {

class RenderSkipTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        headless = Director::getInstance()->getOpenGLView();
        headless->retain();
        view = GLViewImpl::createWithRect("QelGame test", Rect(0, 0, 640, 360), 1.0f);
        if (!view) {
            GTEST_SKIP() << "no window can be opened here";
        }
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        Director::getInstance()->setOpenGLView(view);
        ASSERT_NE(Director::getInstance()->getRenderer(), nullptr);

        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
        std::vector<unsigned char> px(8 * 8 * 4, 200);
        texture = new Texture2D();
        texture->initWithPixels(std::move(px), 8, 8);
        sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        label = Label::createWithSystemFont("12:00", "", 20);
        label->setPosition(300, 300);
        scene->addChild(label);
        auto* stencil = DrawNode::create();
        stencil->drawSolidRect(Vec2(0, 0), Vec2(200, 200), Color4F(1, 1, 1, 1));
        clip = ClippingNode::create(stencil);
        clipped = Sprite::createWithTexture(texture);
        clip->addChild(clipped);
        scene->addChild(clip);
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        if (texture) {
            texture->release();
        }
        Director::getInstance()->setOpenGLView(headless);
        headless->release();
        qeltest::EngineTest::TearDown();
    }

    // Frames drawn out of n run.
    int drawnOf(int n)
    {
        unsigned int before = getSkippedFrameCount();
        qeltest::runFrames(n);
        return n - static_cast<int>(getSkippedFrameCount() - before);
    }

    GLView* headless = nullptr;
    GLViewImpl* view = nullptr;
    Texture2D* texture = nullptr;
    Sprite* sprite = nullptr;
    Label* label = nullptr;
    ClippingNode* clip = nullptr;
    Sprite* clipped = nullptr;
};

TEST_F(RenderSkipTest, AStillSceneIsDrawnOnceAndEveryVisibleChangeIsDrawn)
{
    EXPECT_EQ(drawnOf(5), 0);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        // Two points: a whole pixel of this window (see RenderPartialTest
        // for moves that leave a draw on its pixels).
        {"position", [&] { sprite->setPosition(102, 100); }},
        {"scale", [&] { sprite->setScale(1.5f); }},
        {"rotation", [&] { sprite->setRotation(10); }},
        {"visibility", [&] { sprite->setVisible(false); }},
        {"visible again", [&] { sprite->setVisible(true); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"colour", [&] { sprite->setColor(Color3B(255, 0, 0)); }},
        {"z order", [&] { sprite->setLocalZOrder(5); }},
        {"text", [&] { label->setString("12:01"); }},
        {"texture content", [&] { texture->initWithPixels(std::vector<unsigned char>(8 * 8 * 4, 50), 8, 8); }},
        {"clipped child", [&] { clipped->setPosition(20, 20); }},
        {"the clip itself", [&] { clip->getStencil()->setPosition(5, 0); }},
        {"a removed node", [&] { sprite->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(drawnOf(1), 1);
        EXPECT_EQ(drawnOf(3), 0);
    }
}

TEST_F(RenderSkipTest, ARunningActionIsDrawnEveryFrameAndTheWindowRedrawsWhenExposed)
{
    // Some 9 window pixels a frame: too fast to wait for a frame (slow
    // moves: see RenderPartialTest).
    label->runAction(MoveBy::create(1.0f, Vec2(1000, 0)));
    EXPECT_EQ(drawnOf(10), 10);
    qeltest::runSeconds(1.5f);
    EXPECT_EQ(drawnOf(3), 0);

    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(view->getWindow());
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    view->handleEvent(e);
    EXPECT_EQ(drawnOf(3), 1);
}

TEST_F(RenderSkipTest, AStillWindowMayWaitUntilItsNextTimerAndNoLonger)
{
    Director* director = Director::getInstance();
    qeltest::runFrames(2);
    EXPECT_DOUBLE_EQ(director->getIdleTime(0.1), 0.1) << "nothing scheduled: the longest wait";
    EXPECT_DOUBLE_EQ(director->getIdleTime(0.0), 0.0);

    sprite->schedule([](float) {}, 0.05f, "blink");
    qeltest::runFrames(1, 0.02f);
    EXPECT_NEAR(director->getIdleTime(0.1), 0.03, 1e-4) << "the timer comes first";
    sprite->unschedule("blink");

    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<void()> stop;
    };
    const std::vector<Case> cases = {
        {"a running action", [&] { label->runAction(FadeOut::create(1.0f)); }, [&] { label->stopAllActions(); }},
        {"a per-frame update", [&] { sprite->scheduleUpdate(); }, [&] { sprite->unscheduleUpdate(); }},
        {"a pending scene", [&] { director->pushScene(Scene::create()); }, [&] { director->popScene(); }},
        {"a drawn frame",
            [&] {
                sprite->setPositionX(sprite->getPositionX() + 2);
                qeltest::runFrames(1);
            },
            [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        EXPECT_DOUBLE_EQ(director->getIdleTime(0.1), 0.0);
        c.stop();
        qeltest::runFrames(2);
        EXPECT_DOUBLE_EQ(director->getIdleTime(0.1), 0.1);
    }
}

TEST_F(RenderSkipTest, TheMainLoopSkipsTheWalkUntilSomethingRunsAndMissesNoChange)
{
    // Frames as the main loop enters them; the cross check walks the quiet
    // ones anyway and counts any that would have shown a stale picture.
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    setQuietFrameCrossCheck(true);
    const unsigned int failures = getQuietFrameCrossCheckFailures();
    struct Counts {
        int drawn = 0;
        int quiet = 0;
    };
    // Runs n frames, then more until no action runs (they take time) and the
    // window shows the last of it: a move's last step can be a slow one,
    // which is presented a moment later (the loop keeps ticking until then).
    auto settling = [&] {
        return director->getActionManager()->getNumberOfRunningActions() > 0 || director->getIdleTime(0.1) == 0.0;
    };
    auto loop = [&](int n) {
        const unsigned int skipped = getSkippedFrameCount();
        const unsigned int quiet = getQuietFrameCount();
        int frames = 0;
        for (; frames < n || (settling() && frames < 2000); ++frames) {
            director->mainLoop();
            if (frames >= n) {
                SDL_Delay(1);
            }
        }
        Counts c;
        c.drawn = frames - static_cast<int>(getSkippedFrameCount() - skipped);
        c.quiet = static_cast<int>(getQuietFrameCount() - quiet);
        return c;
    };
    loop(2);
    EXPECT_EQ(loop(3).quiet, 3) << "nothing ran: no walk needed";

    Scene* next = nullptr; // made when it is shown: the pool would free it sooner
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a queued function", [&] { scheduler->performFunctionInCocosThread([&] { sprite->setPosition(120, 100); }); }},
        {"a timer", [&] { sprite->scheduleOnce([&](float) { label->setString("12:02"); }, 0.0f, "tick"); }},
        {"an action to its end", [&] { clipped->runAction(MoveBy::create(0.05f, Vec2(30, 0))); }},
        {"texture content",
            [&] {
                scheduler->performFunctionInCocosThread(
                    [&] { texture->initWithPixels(std::vector<unsigned char>(8 * 8 * 4, 90), 8, 8); });
            }},
        {"a scene change",
            [&] {
                next = Scene::create();
                next->addChild(LayerColor::create(Color4B(90, 20, 30, 255)));
                director->replaceScene(next);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_GE(loop(2).drawn, 1);
        const Counts after = loop(3);
        EXPECT_EQ(after.drawn, 0);
        EXPECT_EQ(after.quiet, 3);
    }
    EXPECT_EQ(getQuietFrameCrossCheckFailures(), failures);

    // Input ends the quiet: a hovered widget may change.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(view->getWindow());
    view->handleEvent(e);
    EXPECT_EQ(loop(1).quiet, 0) << "an input event must be walked";

    // A change behind the loop's back is what the cross check is for.
    next->getChildren().at(0)->setOpacity(100);
    {
        qeltest::LogCapture log;
        EXPECT_EQ(loop(1).drawn, 1) << "with the cross check on, the change is still drawn";
        EXPECT_TRUE(log.contains("changed the picture"));
    }
    EXPECT_EQ(getQuietFrameCrossCheckFailures(), failures + 1);
    setQuietFrameCrossCheck(false);
}

} // namespace
