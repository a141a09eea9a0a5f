// One offscreen frame of 2,000 sprites of one sheet through the engine,
// against a bare SDL_RenderCopy loop drawing the same 2,000 quads with the
// same texture, blend mode and target. Goal: the engine costs at most 1.5x
// the bare loop. Build without sanitizers for meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "cocos2d.h"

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

void installView()
{
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::create();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    }
}

void BM_EngineFrameOf2000SheetSprites(benchmark::State& state)
{
    installView();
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
