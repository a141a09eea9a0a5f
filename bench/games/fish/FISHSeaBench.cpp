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

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "games/fish/FISHBackGround.h"
#include "games/fish/FISHBullet.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHKindTable.h"
#include "games/fish/FISHRules.h"
#include "games/fish/FISHWave.h"

USING_NS_CC;

namespace {

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;
constexpr int kBullets = 300;
constexpr float kFrame = 1.0f / 60.0f;
// 16.5 s into the whirlpool every ring is on screen.
constexpr float kIntoTheWhirlpool = 16.5f;

void installView()
{
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::create();
        view->setFrameSize(kFrameWidth, kFrameHeight);
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60.0);
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    }
    FISHDesignSize d = fishDesignSize(kFrameWidth, kFrameHeight, true);
    director->getOpenGLView()->setDesignResolutionSize(d.width, d.height, ResolutionPolicy::SHOW_ALL);
}

struct Sea {
    Scene* scene = nullptr;
    FISHFishesLayer* fishes = nullptr;
    FISHBulletLayer* bullets = nullptr;
    EventListenerPhysicsContact* listener = nullptr;
    long contacts = 0;
};

// The whirlpool with every ring showing and 300 bullets in flight.
std::unique_ptr<Sea> buildSea()
{
    installView();
    RandomHelper::seed(42);
    Director* director = Director::getInstance();
    FISHFishes::loadSheets();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fishing/tools/bullet/bullet.plist");

    auto sea = std::make_unique<Sea>();
    sea->scene = Scene::createWithPhysics();
    sea->scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    sea->scene->addChild(FISHBackGround::create());
    sea->scene->addChild(FISHWave::create());
    sea->fishes = FISHFishesLayer::create();
    sea->scene->addChild(sea->fishes);
    sea->bullets = FISHBulletLayer::create();
    sea->scene->addChild(sea->bullets);
    director->runWithScene(sea->scene);
    director->mainLoop(kFrame);

    // The scene's contact rule without its removals, so the load stays.
    Sea* raw = sea.get();
    sea->listener = EventListenerPhysicsContact::create();
    sea->listener->onContactBegin = [raw](PhysicsContact& contact) {
        Node* a = contact.getShapeA()->getBody()->getNode();
        Node* b = contact.getShapeB()->getBody()->getNode();
        if (!a || !b) {
            return false;
        }
        Node* fish = a->getTag() == FISH_TAG_FISH ? a : b;
        Node* bullet = fish == a ? b : a;
        if (fish->getTag() != FISH_TAG_FISH || bullet->getTag() != FISH_TAG_BULLET) {
            return false;
        }
        raw->contacts += static_cast<FISHFishes*>(fish)->getKind() + static_cast<FISHBullet*>(bullet)->getLevel();
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(sea->listener, 1);

    sea->fishes->setCurrentShoal(5);
    sea->fishes->nextShoal();
    Size win = director->getWinSize();
    const Vec2 seats[4] = {Vec2(0.3f * win.width, 20), Vec2(0.7f * win.width, 20),
        Vec2(0.3f * win.width, win.height - 20), Vec2(0.7f * win.width, win.height - 20)};
    for (int i = 0; i < kBullets; ++i) {
        int seat = i % 4;
        float angle = (seat < 2 ? -80.0f : 100.0f) + 160.0f * static_cast<float>(i / 4) / (kBullets / 4);
        sea->bullets->addBullet(1 + i % 10, seat, seats[seat], angle);
    }
    const int frames = static_cast<int>(kIntoTheWhirlpool / kFrame);
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrame);
    }
    return sea;
}

void endSea(std::unique_ptr<Sea>& sea)
{
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeEventListener(sea->listener);
    director->end();
    director->mainLoop(kFrame);
    director->restart();
    PoolManager::getInstance()->getCurrentPool()->clear();
    sea.reset();
}

void BM_FishingSeaUpdate(benchmark::State& state)
{
    auto sea = buildSea();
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

// One drawn sprite as a bare SDL program would keep it.
struct BareSprite {
    Texture2D* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    Uint8 alpha;
};

// Every sprite the engine draws in the sea's frame, in drawing order, with
// its place on the 1136 x 640 target.
void collect(Node* node, float scale, std::vector<BareSprite>& out)
{
    if (!node->isVisible()) {
        return;
    }
    node->sortAllChildren();
    auto& children = node->getChildren();
    size_t i = 0;
    for (; i < static_cast<size_t>(children.size()) && children.at(static_cast<ssize_t>(i))->getLocalZOrder() < 0;
         ++i) {
        collect(children.at(static_cast<ssize_t>(i)), scale, out);
    }
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && sprite->getTexture() && sprite->getDisplayedOpacity() > 0) {
        const Rect& r = sprite->getTextureRect();
        AffineTransform t = sprite->getNodeToWorldAffineTransform();
        Size size = sprite->getContentSize();
        Vec2 centre(
            t.a * size.width / 2 + t.c * size.height / 2 + t.tx, t.b * size.width / 2 + t.d * size.height / 2 + t.ty);
        float sx = std::sqrt(t.a * t.a + t.b * t.b);
        float sy = std::sqrt(t.c * t.c + t.d * t.d);
        BareSprite s;
        s.texture = sprite->getTexture();
        s.src = SDL_Rect{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
            static_cast<int>(r.size.height)};
        float w = size.width * sx * scale;
        float h = size.height * sy * scale;
        s.dst = SDL_FRect{centre.x * scale - w / 2, kFrameHeight - centre.y * scale - h / 2, w, h};
        // Clockwise degrees on screen, as SDL turns.
        s.angle = -std::atan2(t.b, t.a) * 180.0 / M_PI;
        s.alpha = sprite->getDisplayedOpacity();
        out.push_back(s);
    }
    for (; i < static_cast<size_t>(children.size()); ++i) {
        collect(children.at(static_cast<ssize_t>(i)), scale, out);
    }
}

void BM_FishingSeaDraw(benchmark::State& state)
{
    auto sea = buildSea();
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
    collect(sea->scene, kFrameHeight / Director::getInstance()->getWinSize().height, sprites);
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["draw_calls"] = renderer->getDrawCalls();
    renderer.reset();
    endSea(sea);
}
BENCHMARK(BM_FishingSeaDraw)->Unit(benchmark::kMillisecond);

void BM_BareSdlSameSprites(benchmark::State& state)
{
    auto sea = buildSea();
    sea->scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    std::vector<BareSprite> sprites;
    collect(sea->scene, kFrameHeight / Director::getInstance()->getWinSize().height, sprites);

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
    auto sea = buildSea();
    sea->scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    std::vector<BareSprite> sprites;
    collect(sea->scene, kFrameHeight / Director::getInstance()->getWinSize().height, sprites);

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
    auto sea = buildSea();
    for (auto _ : state) {
        if (dir) {
            Director::getInstance()->renderFrameToPNG(std::string(dir) + "/fishing-whirlpool-bullets.png");
        }
    }
    endSea(sea);
}
BENCHMARK(BM_FishingSeaShot)->Iterations(1);

} // namespace
