// The heaviest sea drawn by a window's software renderer at 1536 x 865, as a
// machine without a GPU draws the fishing table, the sea moving between
// frames as in play (its update is not timed; each figure's label says what
// it leaves out, the X server's part too under the dummy video driver):
//
//  - BM_FishingSeaWindowDraw/-1: the renderer as the game has it, turned
//    sprites drawn from turned copies. Goal: at most 16 ms a frame.
//  - BM_FishingSeaWindowDraw/0: turned fish and bullets on SDL's triangle
//    path (no turned copies), as before them.
//  - BM_FishingSeaWindowDraw/N: turned copies within a budget of N MiB, for
//    the trade between memory and time.
//  - BM_FishingSeaWindowDamage: how much of the window a frame of the full
//    sea changes (the partial frames' rectangles, see FrameFingerprint.h):
//    the share of frames that could be drawn in part, and the share of the
//    window those redraw.
//  - BM_BareSdlUprightFloor: the floor under both, a bare SDL program on the
//    same kind of window copying as many upright pictures of the same sizes
//    (each scaled once beforehand), with the same opacities: what drawing
//    these pixels costs with no engine and nothing turned.
//
// Each frame is presented. With SDL_VIDEODRIVER=x11 and a display (Xvfb)
// the window is a real one; the dummy driver gives the same software
// renderer on the same kind of window surface, without the X server's part.
// Build without sanitizers (Release) for meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FISHHeaviestSea.h"
#include "renderer/FrameFingerprint.h"
#include "renderer/Renderer.h"
#include "renderer/TurnedCopies.h"

USING_NS_CC;

namespace {

using namespace fishbench;

constexpr int kWindowWidth = 1536;
constexpr int kWindowHeight = 865;

SDL_Window* openWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    return SDL_CreateWindow(
        "fishing sea", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowWidth, kWindowHeight, SDL_WINDOW_SHOWN);
}

// What a figure leaves out, said beside it: the sea's update between frames
// always, and the X server's part of showing the frame unless the window is
// a real one.
std::string leftOut()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string label = "untimed: the sea's update";
    if (!driver || std::string(driver) != "x11") {
        label += ", the X server (video driver " + std::string(driver ? driver : "none") + ")";
    }
    return label;
}

void BM_FishingSeaWindowDraw(benchmark::State& state)
{
    SDL_Window* window = openWindow();
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto sea = buildSea(kWindowWidth, kWindowHeight);
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    std::unique_ptr<Renderer> renderer(Renderer::createForWindow(window));
    if (!renderer || !renderer->isSoftware()) {
        state.SkipWithError("no software renderer on the window");
        return;
    }
    if (state.range(0) >= 0) {
        setTurnedCopyBudget(renderer.get(), static_cast<size_t>(state.range(0)) << 20);
    }
    // The sea as it is at its heaviest, when the timed frames start.
    const size_t fish = sea->fishes->getFishes().size();
    const int bullets = sea->bullets->getBulletCount();
    uint64_t madeBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director->mainLoop(kFrame);
        state.ResumeTiming();
        renderer->beginFrame(view);
        sea->scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        renderer->present();
        if (madeBefore == 0) {
            // What the first frame made is the start, not the steady state.
            madeBefore = getTurnedCopiesMade(renderer.get()) + 1;
        }
    }
    state.SetLabel(leftOut());
    state.counters["fish"] = static_cast<double>(fish);
    // The shoal leaves the screen as the frames go by: fewer are drawn last.
    state.counters["fish_last"] = static_cast<double>(sea->fishes->getFishes().size());
    state.counters["bullets"] = bullets;
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.counters["copies"] = static_cast<double>(getTurnedCopyCount(renderer.get()));
    state.counters["made_a_frame"] = static_cast<double>(getTurnedCopiesMade(renderer.get()) - (madeBefore - 1))
        / static_cast<double>(std::max<int64_t>(1, state.iterations() - 1));
    state.counters["copy_MB"] = static_cast<double>(getTurnedCopyBytes(renderer.get())) / (1 << 20);
    renderer.reset();
    endSea(sea);
    SDL_DestroyWindow(window);
}
// Three seconds from the whirlpool at its fullest: 195 fish on the first
// frame, some 135 on the last.
BENCHMARK(BM_FishingSeaWindowDraw)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(48)
    ->Iterations(180)
    ->Unit(benchmark::kMillisecond);

void BM_FishingSeaWindowDamage(benchmark::State& state)
{
    SDL_Window* window = openWindow();
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto sea = buildSea(kWindowWidth, kWindowHeight);
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    std::unique_ptr<Renderer> renderer(Renderer::createForWindow(window));
    if (!renderer || !renderer->canDrawPartialFrames()) {
        state.SkipWithError("no software renderer on the window");
        return;
    }
    int partial = 0;
    double redrawn = 0;
    std::vector<PixelRect> damage;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        beginFrameFingerprint(renderer.get(), view);
        sea->scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        endFrameFingerprint(renderer.get());
        double area = 1.0;
        if (takeFrameDamage(renderer.get(), &damage)) {
            ++partial;
            area = 0.0;
            for (const PixelRect& r : damage) {
                area += static_cast<double>(r.w) * r.h / (static_cast<double>(kWindowWidth) * kWindowHeight);
            }
        }
        redrawn += area;
    }
    state.counters["partial_share"] = static_cast<double>(partial) / static_cast<double>(state.iterations());
    state.counters["redrawn_share"] = redrawn / static_cast<double>(state.iterations());
    renderer.reset();
    endSea(sea);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_FishingSeaWindowDamage)->Iterations(180)->Unit(benchmark::kMillisecond);

void BM_BareSdlUprightFloor(benchmark::State& state)
{
    SDL_Window* window = openWindow();
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto sea = buildSea(kWindowWidth, kWindowHeight);
    sea->scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    std::vector<BareSprite> sprites;
    collect(sea->scene, kWindowHeight / Director::getInstance()->getWinSize().height, kWindowHeight, sprites);

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // Each picture scaled once to the size it is drawn at.
    std::map<std::tuple<Texture2D*, int, int, int, int, int, int>, SDL_Texture*> scaled;
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect dst;
        Uint8 alpha;
    };
    std::vector<Copy> copies;
    for (const BareSprite& s : sprites) {
        const int w = static_cast<int>(s.dst.w + 0.5f), h = static_cast<int>(s.dst.h + 0.5f);
        if (!s.texture->getData() || w <= 0 || h <= 0) {
            continue;
        }
        const auto key = std::make_tuple(s.texture, s.src.x, s.src.y, s.src.w, s.src.h, w, h);
        SDL_Texture*& t = scaled[key];
        if (!t) {
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(s.texture->getData()),
                s.texture->getPixelsWide(), s.texture->getPixelsHigh(), 32, s.texture->getPixelsWide() * 4,
                SDL_PIXELFORMAT_RGBA32);
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_Rect srect = s.src;
            SDL_SoftStretchLinear(src, &srect, out, nullptr);
            t = SDL_CreateTextureFromSurface(r, out);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(out);
            SDL_FreeSurface(src);
        }
        copies.push_back(Copy{t, SDL_Rect{static_cast<int>(s.dst.x), static_cast<int>(s.dst.y), w, h}, s.alpha});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies) {
            SDL_SetTextureAlphaMod(c.texture, c.alpha);
            SDL_RenderCopy(r, c.texture, nullptr, &c.dst);
        }
        SDL_RenderPresent(r);
    }
    state.counters["sprites"] = static_cast<double>(copies.size());
    for (auto& t : scaled) {
        SDL_DestroyTexture(t.second);
    }
    SDL_DestroyRenderer(r);
    endSea(sea);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_BareSdlUprightFloor)->Unit(benchmark::kMillisecond);

} // namespace
