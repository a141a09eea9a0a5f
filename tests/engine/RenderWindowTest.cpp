// The SDL window view: its size, its event pump and the director drawing
// into it. Runs wherever SDL can open a window (the dummy video driver will
// do); skipped where it cannot.
#include "RenderFixture.h"
#include "ResourceTestUtil.h"
#include "renderer/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

USING_NS_CC;

namespace {

class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

class RenderWindowTest : public qeltest::EngineTest {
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
    }
    void TearDown() override
    {
        Director::getInstance()->setOpenGLView(headless);
        headless->release();
        qeltest::EngineTest::TearDown();
    }

    static SDL_Event windowEvent(GLViewImpl* v, Uint8 what)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(v->getWindow());
        e.window.event = what;
        return e;
    }

    GLView* headless = nullptr;
    GLViewImpl* view = nullptr;
};

TEST_F(RenderWindowTest, TheWindowTakesTheFrameSizeAndKeepsTheLetterBox)
{
    EXPECT_FALSE(view->isHeadless());
    int w = 0, h = 0;
    SDL_GetWindowSize(view->getWindow(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);

    view->setFrameSize(1536, 865.35f);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    SDL_GetWindowSize(view->getWindow(), &w, &h);
    EXPECT_EQ(w, 1536);
    EXPECT_EQ(h, 865);
    EXPECT_NEAR(view->getViewPortRect().size.width, 1536.0f, 0.5f);

    // The fishing game's design and back again, while running.
    view->setDesignResolutionSize(800, 450, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getDesignResolutionSize().width, 800.0f);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getDesignResolutionSize().width, 1136.0f);

    view->setCursorVisible(false);
    EXPECT_FALSE(view->isCursorVisible());
    view->setCursorVisible(true);
    view->setIMEKeyboardState(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    view->setIMEKeyboardState(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    GLContextAttrs attrs = {8, 8, 8, 8, 24, 8, 0};
    GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
}

// Sized and placed while hidden: moving a shown window makes SDL wait for
// the window manager before the first frame.
TEST_F(RenderWindowTest, TheWindowShowsOnlyWhenItsEventsArePumpedAtTheSizeGivenMeanwhile)
{
    EXPECT_NE(SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_HIDDEN, 0u);
    view->setFrameSize(1536, 865);
    EXPECT_NE(SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_HIDDEN, 0u);

    view->pollEvents();
    EXPECT_NE(SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_SHOWN, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(view->getWindow(), &w, &h);
    EXPECT_EQ(w, 1536);
    EXPECT_EQ(h, 865);

    // Hidden again at the end, it stays so while the last events are pumped.
    view->end();
    view->pollEvents();
    EXPECT_NE(SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_HIDDEN, 0u);
}

TEST_F(RenderWindowTest, FocusAndMinimiseReachTheApplicationOnceEach)
{
    RecordingApp app;
    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
             SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED}) {
        view->handleEvent(windowEvent(view, e));
    }
    EXPECT_EQ(app.events, std::vector<std::string>({"background", "foreground", "background"}));
    EXPECT_FALSE(view->windowShouldClose());
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    view->handleEvent(quit);
    EXPECT_TRUE(view->windowShouldClose());
}

TEST_F(RenderWindowTest, WindowEventsWithoutAnApplicationAreHarmless)
{
    ASSERT_EQ(Application::getInstance(), nullptr);
    view->handleEvent(windowEvent(view, SDL_WINDOWEVENT_FOCUS_LOST));
    view->handleEvent(windowEvent(view, SDL_WINDOWEVENT_FOCUS_GAINED));
    // Input events go through the view's entry points without a scene.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    view->handleEvent(e);
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "好", sizeof(e.text.text));
    view->handleEvent(e);
    view->pollEvents();
    SUCCEED();
}

TEST_F(RenderWindowTest, TheDirectorDrawsTheSceneThroughTheWindowsRenderer)
{
    Director* director = Director::getInstance();
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    ASSERT_NE(director->getRenderer(), nullptr);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
    auto* dn = DrawNode::create();
    dn->drawSolidRect(Vec2(0, 0), Vec2(50, 50), Color4F(1, 0, 0, 1));
    scene->addChild(dn);
    director->runWithScene(scene);
    qeltest::runFrames(2);
    // The layer and the rectangle are both untextured: one batch of two quads.
    EXPECT_EQ(director->getRenderer()->getDrawCalls(), 1u);
    EXPECT_EQ(director->getRenderer()->getDrawnTriangles(), 4u);
    CapturedFrame f = director->captureFrame();
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 360);
}

TEST_F(RenderWindowTest, APictureTheWindowAndACaptureBothDrawIsHeldOnceAndOutlivesEitherOfThem)
{
    Director* director = Director::getInstance();
    view->setDesignResolutionSize(640, 360, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    ASSERT_NE(director->getRenderer(), nullptr);
    if (!director->getRenderer()->isSoftware()) {
        GTEST_SKIP() << "the window draws on a GPU here";
    }
    // Every texel its own colour; the left half see-through.
    constexpr int kW = 16, kH = 8;
    std::vector<unsigned char> px(kW * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            unsigned char* p = &px[(y * kW + x) * 4];
            p[0] = static_cast<unsigned char>(x * 15);
            p[1] = static_cast<unsigned char>(y * 30);
            p[2] = 100;
            p[3] = x < kW / 2 ? 0 : 255;
        }
    }
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(
        px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, kW, kH, Size(kW, kH)));
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Upright at its own size: drawn from the texture itself, not from a
    // scaled or turned copy.
    sprite->setPosition(320, 180);
    scene->addChild(sprite);
    director->runWithScene(scene);
    auto held = [&] {
        return texture->getData()
            ? std::vector<unsigned char>(texture->getData(), texture->getData() + texture->getDataLen())
            : std::vector<unsigned char>();
    };
    auto capture = [&](int w, int h) {
        qeltest::runFrames(1);
        return director->captureFrame(w, h);
    };
    auto hits = [&] {
        std::vector<bool> out;
        for (float x = 310.0f; x <= 330.0f; x += 1.0f) {
            out.push_back(hitTestPixel(sprite, Vec2(x, 180.0f)));
        }
        return out;
    };
    const std::vector<bool> hitsBefore = hits();
    ASSERT_NE(std::count(hitsBefore.begin(), hitsBefore.end(), true), 0);
    ASSERT_NE(std::count(hitsBefore.begin(), hitsBefore.end(), false), 0);

    // The window draws it first and holds it; the capture reads the window's copy.
    qeltest::runFrames(2);
    EXPECT_TRUE(texture->arePixelsLent());
    EXPECT_EQ(texture->getHeldBytes(), 0u);
    const CapturedFrame first = capture(640, 360);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(texture->getHeldBytes(), 0u) << "a second renderer makes no third copy";
    EXPECT_EQ(held(), px);

    // The window goes first: the capture's renderer holds the pixels on.
    view->retain();
    director->setOpenGLView(headless);
    EXPECT_EQ(held(), px);
    EXPECT_EQ(hits(), hitsBefore);

    // A new window draws it from there; then the capture goes first.
    director->setOpenGLView(view);
    qeltest::runFrames(2);
    EXPECT_EQ(capture(320, 180).width, 320);
    EXPECT_EQ(held(), px);
    EXPECT_EQ(hits(), hitsBefore);
    EXPECT_EQ(capture(640, 360).pixels, first.pixels);

    // Both gone (the window closed, the capture renderer replaced by one that
    // does not draw the picture): the texture has its pixels back.
    director->setOpenGLView(headless);
    scene->removeChild(sprite);
    EXPECT_EQ(capture(100, 50).width, 100);
    EXPECT_FALSE(texture->arePixelsLent());
    EXPECT_EQ(texture->getHeldBytes(), px.size());
    EXPECT_EQ(held(), px);
    texture->release();
    view->release();
}

TEST_F(RenderWindowTest, OnlyTheFirstPresentedFrameIsLoggedWithItsWallClockTime)
{
    qeltest::LogCapture log;
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    EXPECT_FALSE(view->hasPresented());
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
    director->runWithScene(scene);
    timespec before{};
    clock_gettime(CLOCK_REALTIME, &before);
    qeltest::runFrames(3);
    EXPECT_TRUE(view->hasPresented());
    std::vector<std::string> lines;
    for (const std::string& line : log.lines()) {
        if (line.find("first frame presented") != std::string::npos) {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 1u);
    // The stamp is the wall clock of this run, so a script can subtract its launch time.
    long long seconds = atoll(lines[0].substr(lines[0].find(" at ") + 4).c_str());
    EXPECT_GE(seconds, static_cast<long long>(before.tv_sec));
    EXPECT_LE(seconds, static_cast<long long>(before.tv_sec) + 60);
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        const char* old = getenv(name);
        _had = old != nullptr;
        _old = old ? old : "";
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (_had) {
            setenv(_name.c_str(), _old.c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

private:
    std::string _name;
    std::string _old;
    bool _had = false;
};

// The start-up measurement compares the picture the window first showed
// with the settled screen: that picture is the first frame as presented,
// not a later one, and a window that presents nothing keeps nothing.
TEST_F(RenderWindowTest, TheFirstPresentedFrameIsKeptWhereTheEnvironmentSays)
{
    restest::TempDir dir;
    const std::string path = dir / "first.png";
    ScopedEnv keep(Director::kFirstFrameFileVariable, path.c_str());
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path)) << "nothing is kept before a frame";

    Scene* scene = Scene::create();
    auto* layer = LayerColor::create(Color4B(10, 20, 30, 255));
    scene->addChild(layer);
    director->runWithScene(scene);
    qeltest::runFrames(1);
    ASSERT_TRUE(view->hasPresented());
    layer->setColor(Color3B(200, 100, 50));
    qeltest::runFrames(2);

    Image kept;
    ASSERT_TRUE(kept.initWithImageFile(path));
    EXPECT_EQ(kept.getWidth(), 640);
    EXPECT_EQ(kept.getHeight(), 360);
    const unsigned char* middle = kept.getData() + (180 * 640 + 320) * 4;
    EXPECT_EQ(middle[0], 10);
    EXPECT_EQ(middle[1], 20);
    EXPECT_EQ(middle[2], 30);
}

TEST(RendererChoiceTest, OpenGLIsTriedOnlyWhereAGpuDeviceOrAnExplicitChoiceAsksForIt)
{
    struct Case {
        std::vector<const char*> nodes; // under the device root
        const char* renderDriver;
        const char* forceSoftware;
        bool expected;
    } cases[] = {
        {{}, nullptr, nullptr, false},
        {{"dri/"}, nullptr, nullptr, false}, // the folder without a node
        {{"dri/by-path"}, nullptr, nullptr, false},
        {{"dri/card0"}, nullptr, nullptr, true},
        {{"dri/renderD128"}, nullptr, nullptr, true},
        {{"nvidia0", "nvidiactl"}, nullptr, nullptr, true},
        {{"dri/renderD128"}, nullptr, "1", false},
        {{"dri/renderD128"}, nullptr, "0", true},
        {{"dri/renderD128"}, "software", nullptr, false},
        {{}, "opengl", nullptr, true}, // asked for by name: tried, judged afterwards
        {{}, "", nullptr, false},
    };
    for (const Case& c : cases) {
        restest::TempDir dev;
        for (const char* node : c.nodes) {
            restest::writeText(dev / node, "");
        }
        ScopedEnv driver("SDL_RENDER_DRIVER", c.renderDriver);
        ScopedEnv software("LIBGL_ALWAYS_SOFTWARE", c.forceSoftware);
        std::string what = (c.nodes.empty() ? std::string("no node") : std::string(c.nodes[0])) + " / "
            + (c.renderDriver ? c.renderDriver : "-") + " / " + (c.forceSoftware ? c.forceSoftware : "-");
        EXPECT_EQ(hardwareRendererWorthTrying(dev.path()), c.expected) << what;
    }
    ScopedEnv driver("SDL_RENDER_DRIVER", nullptr);
    EXPECT_FALSE(hardwareRendererWorthTrying("/nonexistent/qel-dev")) << "a missing device root is no GPU";
}

} // namespace
