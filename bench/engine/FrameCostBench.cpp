// What a window frame costs through the Director's loop (fixed step, no
// sleeping), at the size a player's window has (1536 x 865), on the window
// renderer SDL gives here (software under the dummy video driver):
//   - a still frame: nothing changed, nothing drawn or presented
//     (goal: under 2% of a full redraw); and the same frame entered as the
//     main loop enters it, where nothing ran and the scene is not walked;
//   - a full redraw: the whole window drawn and presented every frame;
//   - a marquee: a clipped line of text moving every frame;
//   - a countdown: a clock whose text changes once a second;
//   - a fading caret: one small node's opacity changing every frame;
//   - a turn ring: a tinted radial countdown of 170 window pixels from a
//     sheet, set every frame over 15 s and turning from green to red, as
//     the card tables' seats show it;
//   - a wheel run: 28 lamps round a track flashing in turn while a car
//     goes round it at some 900 window pixels a second, as the wheel
//     tables' runs show it;
//   - result rays: a picture of some 570 window pixels a side turning once
//     in 3 s behind an opaque result board, as the car wheel's result
//     shows it (too big for a turned copy: SDL fills its triangles);
// (drawn_share: frames drawn at all; area_share: the share of the window's
// pixels drawn, over all frames; rects: the rectangles a drawn frame hands
// the window, on average)
// against a bare SDL loop that copies one full-window texture and presents.
// Run with SDL_VIDEODRIVER=dummy, built without sanitizers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cocos2d.h"
#include "renderer/FrameFingerprint.h"

USING_NS_CC;

namespace {

constexpr int kWidth = 1536;
constexpr int kHeight = 865;
constexpr float kStep = 1.0f / 60.0f;

Texture2D* makeTexture(int w, int h, unsigned char seed)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<unsigned char>(i * 7 + seed);
        px[i + 1] = static_cast<unsigned char>(i * 13);
        px[i + 2] = static_cast<unsigned char>(i * 3 + seed);
        px[i + 3] = 255;
    }
    auto* tex = new Texture2D();
    tex->initWithPixels(std::move(px), w, h);
    return tex;
}

// A window with the Director drawing into it, and a screen like the hall's:
// a full background, panels of sprites, some text and a clipped strip.
struct Screen {
    GLView* previous = nullptr;
    Texture2D* background = nullptr;
    Texture2D* sheet = nullptr;
    Sprite* badge = nullptr;
    Label* marquee = nullptr;
    Label* clock = nullptr;
    Sprite* caret = nullptr;
    ProgressTimer* ring = nullptr;
    std::vector<Sprite*> lamps;
    Sprite* rays = nullptr;
    Sprite* board = nullptr;

    bool open()
    {
        Director* director = Director::getInstance();
        previous = director->getOpenGLView();
        if (previous) {
            previous->retain();
        }
        GLViewImpl* view = GLViewImpl::createWithRect("bench", Rect(0, 0, kWidth, kHeight), 1.0f);
        if (!view) {
            return false;
        }
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        background = makeTexture(1136, 640, 1);
        sheet = makeTexture(256, 256, 2);
        Scene* scene = Scene::create();
        auto* bg = Sprite::createWithTexture(background);
        bg->setAnchorPoint(Vec2::ZERO);
        scene->addChild(bg);
        for (int i = 0; i < 40; ++i) {
            auto* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>((i % 4) * 64), 0, 64, 64));
            s->setPosition(static_cast<float>(80 + (i % 10) * 100), static_cast<float>(120 + (i / 10) * 110));
            scene->addChild(s);
        }
        badge = Sprite::createWithTexture(sheet, Rect(0, 64, 64, 64));
        badge->setPosition(1000, 560);
        scene->addChild(badge);
        auto* stencil = DrawNode::create();
        stencil->drawSolidRect(Vec2(0, 0), Vec2(600, 30), Color4F(1, 1, 1, 1));
        auto* strip = ClippingNode::create(stencil);
        strip->setPosition(268, 590);
        marquee = Label::createWithSystemFont("Welcome to the hall: tables open all night", "", 20);
        marquee->setAnchorPoint(Vec2::ZERO);
        strip->addChild(marquee);
        scene->addChild(strip);
        clock = Label::createWithSystemFont("30", "", 28);
        clock->setPosition(568, 320);
        scene->addChild(clock);
        caret = Sprite::createWithTexture(sheet, Rect(64, 64, 2, 24));
        caret->setPosition(420, 250);
        scene->addChild(caret);
        // 126 points a side: 170 pixels in the window.
        ring = ProgressTimer::create(Sprite::createWithTexture(sheet, Rect(128, 128, 126, 126)));
        ring->setType(ProgressTimer::Type::RADIAL);
        ring->setReverseDirection(true);
        ring->setPercentage(100);
        ring->setPosition(800, 300);
        ring->setVisible(false);
        scene->addChild(ring);
        for (int i = 0; i < 28; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 28.0f;
            auto* lamp = Sprite::createWithTexture(sheet, Rect(192, 0, 24, 24));
            lamp->setPosition(568.0f + 400.0f * std::cos(angle), 320.0f + 240.0f * std::sin(angle));
            lamp->setVisible(false);
            scene->addChild(lamp);
            lamps.push_back(lamp);
        }
        rays = Sprite::createWithTexture(background, Rect(0, 0, 420, 420));
        rays->setPosition(568, 320);
        rays->setVisible(false);
        scene->addChild(rays);
        board = Sprite::createWithTexture(background, Rect(300, 100, 460, 320));
        board->setPosition(568, 320);
        board->setVisible(false);
        scene->addChild(board);
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        director->mainLoop(kStep);
        director->mainLoop(kStep);
        return true;
    }

    void close()
    {
        Director* director = Director::getInstance();
        director->setOpenGLView(previous);
        if (previous) {
            previous->release();
        }
        background->release();
        sheet->release();
    }
};

void runScreen(benchmark::State& state, void (*change)(Screen&, int), bool asTheMainLoop = false)
{
    Screen screen;
    if (!screen.open()) {
        state.SkipWithError("no window can be opened here (set SDL_VIDEODRIVER=dummy)");
        return;
    }
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    unsigned int skippedBefore = getSkippedFrameCount();
    const PresentCounts presentsBefore = getPresentCounts();
    int frame = 0;
    double area = 0.0;
    const double all = static_cast<double>(renderer->getTargetWidth()) * renderer->getTargetHeight();
    for (auto _ : state) {
        change(screen, frame++);
        const unsigned int skipped = getSkippedFrameCount();
        if (asTheMainLoop) {
            director->mainLoop();
        } else {
            director->mainLoop(kStep);
        }
        if (getSkippedFrameCount() == skipped) {
            area += static_cast<double>(getDrawnPixelCount()) / all;
        }
    }
    state.counters["drawn_share"]
        = 1.0 - static_cast<double>(getSkippedFrameCount() - skippedBefore) / static_cast<double>(frame);
    state.counters["area_share"] = area / static_cast<double>(frame);
    const PresentCounts presents = getPresentCounts();
    state.counters["rects"] = presents.presents > presentsBefore.presents
        ? static_cast<double>(presents.rects - presentsBefore.rects)
            / static_cast<double>(presents.presents - presentsBefore.presents)
        : 0.0;
    screen.close();
}

void BM_StillFrame(benchmark::State& state)
{
    runScreen(state, [](Screen&, int) {});
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

// The same still frame entered as the main loop enters it: with nothing run
// since the last walk, not even the walk is done.
void BM_QuietLoopFrame(benchmark::State& state)
{
    runScreen(
        state, [](Screen&, int) {}, true);
}
BENCHMARK(BM_QuietLoopFrame)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) {
        s.badge->setOpacity(frame % 2 ? 254 : 255);
        setWindowNeedsRedraw();
    });
}
BENCHMARK(BM_FullRedrawFrame)->Unit(benchmark::kMicrosecond);

void BM_MarqueeFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) { s.marquee->setPositionX(static_cast<float>(600 - frame % 900)); });
}
BENCHMARK(BM_MarqueeFrame)->Unit(benchmark::kMicrosecond);

void BM_CountdownFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) {
        if (frame % 60 == 0) {
            s.clock->setString(std::to_string(30 - (frame / 60) % 30));
        }
    });
}
BENCHMARK(BM_CountdownFrame)->Unit(benchmark::kMicrosecond);

void BM_CaretFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) {
        s.caret->setOpacity(static_cast<uint8_t>(128 + 127 * std::sin(static_cast<float>(frame) * 0.1f)));
    });
}
BENCHMARK(BM_CaretFrame)->Unit(benchmark::kMicrosecond);

void BM_TurnRingFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) {
        const int inTurn = frame % 900;
        const float left = 100.0f - static_cast<float>(inTurn) / 9.0f;
        s.ring->setVisible(true);
        s.ring->setPercentage(left);
        const float shown = s.ring->getShownPercentage();
        s.ring->setColor(Color3B(static_cast<GLubyte>(std::min(255.0f, 90 + (100 - shown) * 5)),
            static_cast<GLubyte>(std::max(45.0f, std::min(255.0f, (shown - 30) * 5 + 45))), 0));
    });
}
BENCHMARK(BM_TurnRingFrame)->Unit(benchmark::kMicrosecond);

void BM_WheelRunFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) {
        for (size_t i = 0; i < s.lamps.size(); ++i) {
            s.lamps[i]->setVisible(true);
            s.lamps[i]->setOpacity((static_cast<int>(i) + frame / 3) % 4 == 0 ? 255 : 90);
        }
        // Round the track once in 2.4 s.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(frame % 144) / 144.0f;
        s.badge->setPosition(568.0f + 340.0f * std::cos(angle), 320.0f + 180.0f * std::sin(angle));
    });
}
BENCHMARK(BM_WheelRunFrame)->Unit(benchmark::kMicrosecond);

void BM_ResultRaysFrame(benchmark::State& state)
{
    runScreen(state, [](Screen& s, int frame) {
        s.rays->setVisible(true);
        s.board->setVisible(true);
        s.rays->setRotation(2.0f * static_cast<float>(frame % 180));
    });
}
BENCHMARK(BM_ResultRaysFrame)->Unit(benchmark::kMicrosecond);

// The floor of any redraw: one full-window texture copied and presented.
void BM_BareSDLFullWindowTexture(benchmark::State& state)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!r) {
        state.SkipWithError("no window renderer");
        if (window) {
            SDL_DestroyWindow(window);
        }
        return;
    }
    Texture2D* pixels = makeTexture(kWidth, kHeight, 3);
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(tex, nullptr, pixels->getData(), kWidth * 4);
    for (auto _ : state) {
        SDL_RenderClear(r);
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    pixels->release();
}
BENCHMARK(BM_BareSDLFullWindowTexture)->Unit(benchmark::kMicrosecond);

} // namespace
