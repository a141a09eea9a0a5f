// One offscreen frame of 2,000 sprites of one sheet through the engine,
// against a bare SDL_RenderCopy loop drawing the same 2,000 quads with the
// same texture, blend mode and target. Goal: the engine costs at most 1.5x
// the bare loop. Build without sanitizers for meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "cocos2d.h"
#include "support/BenchView.h"

USING_NS_CC;

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// Where sprite i lands, and which 50 x 70 cell of a 512 x 512 sheet it shows.
struct Placement {
    SDL_Rect src;
    SDL_Rect dst;
};

std::vector<Placement> placements()
{
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        Placement p;
        p.src = SDL_Rect{(i % 10) * 50, ((i / 10) % 7) * 70, 50, 70};
        p.dst = SDL_Rect{(i * 37) % (kWidth - 50), (i * 53) % (kHeight - 70), 50, 70};
        out.push_back(p);
    }
    return out;
}

Texture2D* makeSheet()
{
    std::vector<unsigned char> px(512 * 512 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<unsigned char>(i * 7);
        px[i + 1] = static_cast<unsigned char>(i * 13);
        px[i + 2] = static_cast<unsigned char>(i * 3);
        px[i + 3] = (i / 4) % 9 == 0 ? 128 : 255;
    }
    auto* tex = new Texture2D();
    tex->initWithPixels(std::move(px), 512, 512);
    return tex;
}

void BM_EngineFrameOf2000SheetSprites(benchmark::State& state)
{
    qelbench::installView(kWidth, kHeight);
    Texture2D* sheet = makeSheet();
    Scene* scene = Scene::create();
    scene->retain();
    for (const auto& p : placements()) {
        auto* s
            = Sprite::createWithTexture(sheet, Rect(static_cast<float>(p.src.x), static_cast<float>(p.src.y), 50, 70));
        s->setAnchorPoint(Vec2::ZERO);
        // Design y runs up; SDL's runs down.
        s->setPosition(static_cast<float>(p.dst.x), static_cast<float>(kHeight - p.dst.y - p.dst.h));
        scene->addChild(s);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(kWidth, kHeight));
    GLView* view = Director::getInstance()->getOpenGLView();
    scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    for (auto _ : state) {
        renderer->beginFrame(view);
        // As the director draws a frame: transforms already computed.
        scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        SDL_RenderFlush(renderer->getSDLRenderer());
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.SetItemsProcessed(state.iterations() * kSprites);
    renderer.reset();
    scene->release();
    sheet->release();
}
BENCHMARK(BM_EngineFrameOf2000SheetSprites)->Unit(benchmark::kMillisecond);

// A frame of turned sprites, as a fishing sea has them: 500 cells of a
// 2048-wide sheet at the design size, every one at its own angle. SDL fills
// each as two triangles; what the engine adds is the check of SDL's integer
// range (see renderer/SoftwareTriangles.h), which cuts none of these.
void BM_EngineFrameOf500TurnedSheetSprites(benchmark::State& state)
{
    qelbench::installView(kWidth, kHeight);
    auto* sheet = new Texture2D();
    {
        std::vector<unsigned char> px(2048 * 1024 * 4);
        for (size_t i = 0; i < px.size(); ++i) {
            px[i] = static_cast<unsigned char>(i * 7 + i / 4096);
        }
        sheet->initWithPixels(std::move(px), 2048, 1024);
    }
    Scene* scene = Scene::create();
    scene->retain();
    for (int i = 0; i < 500; ++i) {
        const Rect cell(static_cast<float>(1000 + (i % 20) * 50), static_cast<float>((i / 20 % 14) * 70), 50, 70);
        auto* s = Sprite::createWithTexture(sheet, cell);
        s->setPosition(
            static_cast<float>(40 + (i * 37) % (kWidth - 80)), static_cast<float>(40 + (i * 53) % (kHeight - 80)));
        s->setRotation(static_cast<float>(i * 7 % 360) + 0.5f);
        scene->addChild(s);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(kWidth, kHeight));
    GLView* view = Director::getInstance()->getOpenGLView();
    scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    for (auto _ : state) {
        renderer->beginFrame(view);
        scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        SDL_RenderFlush(renderer->getSDLRenderer());
    }
    state.counters["triangles"] = renderer->getDrawnTriangles();
    state.SetItemsProcessed(state.iterations() * 500);
    renderer.reset();
    scene->release();
    sheet->release();
}
BENCHMARK(BM_EngineFrameOf500TurnedSheetSprites)->Unit(benchmark::kMillisecond);

// The car wheel's turning result glow, 480 texels square at x 1140 of its
// 2048-wide sheet, drawn turned on a 1536 x 865 window: past SDL's integer
// range, so it is cut into pieces (argument 1); against the same picture
// from a texture of its own, drawn whole (argument 0).
void BM_TurnedResultGlowAtWindowScale(benchmark::State& state)
{
    qelbench::installView(kWidth, kHeight);
    const bool fromSheet = state.range(0) != 0;
    auto* tex = new Texture2D();
    {
        const int w = fromSheet ? 2048 : 480;
        const int h = fromSheet ? 1272 : 480;
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); ++i) {
            px[i] = static_cast<unsigned char>(i * 5 + i / 8192);
        }
        tex->initWithPixels(std::move(px), w, h);
    }
    Scene* scene = Scene::create();
    scene->retain();
    auto* glow = fromSheet ? Sprite::createWithTexture(tex, Rect(1140, 2, 480, 480)) : Sprite::createWithTexture(tex);
    glow->setPosition(568, 330);
    glow->setRotation(30.0f);
    scene->addChild(glow);
    PoolManager::getInstance()->getCurrentPool()->clear();
    GLView* view = Director::getInstance()->getOpenGLView();
    const Size frameSize = view->getFrameSize();
    view->setFrameSize(1536, 865);
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(1536, 865));
    scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    for (auto _ : state) {
        renderer->beginFrame(view);
        scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        SDL_RenderFlush(renderer->getSDLRenderer());
    }
    state.counters["triangles"] = renderer->getDrawnTriangles();
    renderer.reset();
    view->setFrameSize(frameSize.width, frameSize.height);
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
    scene->release();
    tex->release();
}
BENCHMARK(BM_TurnedResultGlowAtWindowScale)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareRenderCopyOf2000Quads(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    Texture2D* sheet = makeSheet();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 512, 512);
    SDL_UpdateTexture(tex, nullptr, sheet->getData(), 512 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const std::vector<Placement> all = placements();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& p : all) {
            SDL_RenderCopy(r, tex, &p.src, &p.dst);
        }
        SDL_RenderFlush(r);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    sheet->release();
}
BENCHMARK(BM_BareRenderCopyOf2000Quads)->Unit(benchmark::kMillisecond);

} // namespace
