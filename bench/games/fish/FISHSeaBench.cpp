// The heaviest sea of the fishing game: the whirlpool shoal's 195 fish at the
// moment all five rings show, 300 bullets of the four seats bouncing through
// them, the background and the water, in the design size the game takes in a
// 1136 x 640 window.
//
//  - BM_FishingSeaUpdate: one frame of the director (actions, body sync,
//    physics step, contact dispatch to a listener that reads both nodes as
//    the scene's does, the scene walk). Goal: at most 2 ms on one core.
//  - BM_FishingSeaDraw against two bare SDL loops drawing the same sprites
//    (same pictures, sizes, places, turns and opacities) on the same target:
//    BM_BareSdlSameSprites with SDL_RenderCopyEx, the plain way, and
//    BM_BareSdlGeometrySameSprites with one SDL_RenderGeometry quad per
//    sprite, the engine's own way without its batching. Goal: the engine at
//    most 1.3x the faster bare loop.
// Build without sanitizers (Release) for meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FISHHeaviestSea.h"

USING_NS_CC;

namespace {

using namespace fishbench;

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;

void BM_FishingSeaUpdate(benchmark::State& state)
{
    auto sea = buildSea(kFrameWidth, kFrameHeight);
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    state.counters["fish"] = static_cast<double>(sea->fishes->getFishes().size());
    state.counters["bullets"] = sea->bullets->getBulletCount();
    state.counters["bodies"] = static_cast<double>(sea->scene->getPhysicsWorld()->getAllBodies().size());
    benchmark::DoNotOptimize(sea->contacts);
    endSea(sea);
}
// Two seconds of the whirlpool at its fullest, run five times over.
BENCHMARK(BM_FishingSeaUpdate)->Iterations(120)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_FishingSeaDraw(benchmark::State& state)
{
    auto sea = buildSea(kFrameWidth, kFrameHeight);
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(kFrameWidth, kFrameHeight));
    GLView* view = Director::getInstance()->getOpenGLView();
    sea->scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    for (auto _ : state) {
        renderer->beginFrame(view);
        // As the director draws a frame: transforms already computed.
        sea->scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        SDL_RenderFlush(renderer->getSDLRenderer());
    }
    std::vector<BareSprite> sprites;
    collect(sea->scene, kFrameHeight / Director::getInstance()->getWinSize().height, kFrameHeight, sprites);
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["draw_calls"] = renderer->getDrawCalls();
    renderer.reset();
    endSea(sea);
}
BENCHMARK(BM_FishingSeaDraw)->Unit(benchmark::kMillisecond);

void BM_BareSdlSameSprites(benchmark::State& state)
{
    auto sea = buildSea(kFrameWidth, kFrameHeight);
    sea->scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    std::vector<BareSprite> sprites;
    collect(sea->scene, kFrameHeight / Director::getInstance()->getWinSize().height, kFrameHeight, sprites);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::map<Texture2D*, SDL_Texture*> textures;
    for (const BareSprite& s : sprites) {
        if (textures.count(s.texture) || !s.texture->getData()) {
            continue;
        }
        int w = s.texture->getPixelsWide();
        int h = s.texture->getPixelsHigh();
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(tex, nullptr, s.texture->getData(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        textures[s.texture] = tex;
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const BareSprite& s : sprites) {
            auto it = textures.find(s.texture);
            if (it == textures.end()) {
                continue;
            }
            SDL_SetTextureAlphaMod(it->second, s.alpha);
            SDL_RenderCopyExF(r, it->second, &s.src, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    for (auto& t : textures) {
        SDL_DestroyTexture(t.second);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    endSea(sea);
}
BENCHMARK(BM_BareSdlSameSprites)->Unit(benchmark::kMillisecond);

// The same sprites as textured quads, each turned about its centre.
void BM_BareSdlGeometrySameSprites(benchmark::State& state)
{
    auto sea = buildSea(kFrameWidth, kFrameHeight);
    sea->scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    std::vector<BareSprite> sprites;
    collect(sea->scene, kFrameHeight / Director::getInstance()->getWinSize().height, kFrameHeight, sprites);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::map<Texture2D*, SDL_Texture*> textures;
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex v[4];
    };
    std::vector<Quad> quads;
    for (const BareSprite& s : sprites) {
        if (!s.texture->getData()) {
            continue;
        }
        int w = s.texture->getPixelsWide();
        int h = s.texture->getPixelsHigh();
        if (!textures.count(s.texture)) {
            SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(tex, nullptr, s.texture->getData(), w * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            textures[s.texture] = tex;
        }
        Quad q;
        q.texture = textures[s.texture];
        const float cx = s.dst.x + s.dst.w / 2, cy = s.dst.y + s.dst.h / 2;
        const float c = static_cast<float>(std::cos(s.angle * M_PI / 180.0));
        const float sn = static_cast<float>(std::sin(s.angle * M_PI / 180.0));
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0] * s.dst.w, y = corners[i][1] * s.dst.h;
            q.v[i].position = SDL_FPoint{cx + x * c - y * sn, cy + x * sn + y * c};
            q.v[i].color = SDL_Color{255, 255, 255, s.alpha};
            q.v[i].tex_coord = SDL_FPoint{
                (s.src.x + (corners[i][0] + 0.5f) * s.src.w) / w, (s.src.y + (corners[i][1] + 0.5f) * s.src.h) / h};
        }
        quads.push_back(q);
    }
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Quad& q : quads) {
            SDL_RenderGeometry(r, q.texture, q.v, 4, indices, 6);
        }
        SDL_RenderFlush(r);
    }
    state.counters["sprites"] = static_cast<double>(quads.size());
    for (auto& t : textures) {
        SDL_DestroyTexture(t.second);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    endSea(sea);
}
BENCHMARK(BM_BareSdlGeometrySameSprites)->Unit(benchmark::kMillisecond);

// Offscreen pictures of the heaviest sea, for looking at: FISH_BENCH_SHOTS=dir.
void BM_FishingSeaShot(benchmark::State& state)
{
    const char* dir = std::getenv("FISH_BENCH_SHOTS");
    auto sea = buildSea(kFrameWidth, kFrameHeight);
    for (auto _ : state) {
        if (dir) {
            Director::getInstance()->renderFrameToPNG(std::string(dir) + "/fishing-whirlpool-bullets.png");
        }
    }
    endSea(sea);
}
BENCHMARK(BM_FishingSeaShot)->Iterations(1);

} // namespace
