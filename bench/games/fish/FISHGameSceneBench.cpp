// The whole fishing scene at its heaviest: the whirlpool shoal at the moment
// all five rings show, with all four cannons seated and firing (the player's
// at every fire interval at a fish, the three robots by their own ticks), the
// layout, the labels, the corner menu and the cursor, in the design size the
// game takes in a 1136 x 640 window. Bullets meet fish through the scene's own
// contact handler: robots catch and coins fly, own hits are marked pending.
//
//  - BM_FishingSceneUpdate/0: one frame of the director with the scene, the
//    cannons at their own rates.
//  - BM_FishingSceneUpdate/1: the same with every cannon firing every frame
//    (240 bullets a second), far beyond play, for the contacts, the nets,
//    the removals and the coins.
//  - BM_FishingSceneDraw: the scene drawn to an offscreen target.
// Build without sanitizers (Release) for meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHGameDelegate.h"
#include "games/fish/FISHGameScene.h"
#include "games/fish/FISHRole.h"
#include "games/fish/FISHRules.h"
#include "hall/GameRegistry.h"
#include "net/CCSocketServer.h"
#include "renderer/Renderer.h"

USING_NS_CC;

namespace {

constexpr int kWindowWidth = 1136;
constexpr int kWindowHeight = 640;
constexpr float kFrame = 1.0f / 60.0f;
// 16.5 s into the whirlpool every ring is on screen.
constexpr float kIntoTheWhirlpool = 16.5f;

void installWindow()
{
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::create();
        view->setFrameSize(kWindowWidth, kWindowHeight);
        view->setDesignResolutionSize(kWindowWidth, kWindowHeight, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60.0);
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    }
}

// The sheets the loading scene preloads for the game.
void loadSheets()
{
    const LoadingResEntry* list = findLoadingResList(GAME_FISH);
    auto* frames = SpriteFrameCache::getInstance();
    for (int i = 0; list && i < list->count; ++i) {
        const std::string plist = std::string(list->sheets[i]) + ".plist";
        if (FileUtils::getInstance()->isFileExist(plist) && !frames->isSpriteFramesWithFileLoaded(plist)) {
            frames->addSpriteFramesWithFile(plist);
        }
    }
}

struct Game {
    Scene* scene = nullptr;
    FISHGameScene* game = nullptr;
    long shots = 0;
    bool hail = false;
};

// The player fires at a living fish whenever the cannon is ready.
void playerFires(Game& g)
{
    if (!g.game->isFireReady()) {
        return;
    }
    Vec2 target;
    if (g.game->getFishesLayer()->getRandomFishPos(target)) {
        g.game->fire(g.game->getOwnSeat(), target);
        ++g.shots;
    }
}

// Every cannon at a living fish, the player's cannon made ready first.
void allFire(Game& g)
{
    for (int seat = 0; seat < FISH_SEAT_COUNT; ++seat) {
        Vec2 target;
        if (g.game->getFishesLayer()->getRandomFishPos(target)) {
            g.game->setFireReady(true);
            g.game->fire(seat, target);
            ++g.shots;
        }
    }
}

void frame(Game& g)
{
    if (g.hail) {
        allFire(g);
    } else {
        playerFires(g);
    }
    Director::getInstance()->mainLoop(kFrame);
}

std::unique_ptr<Game> buildGame(bool hail)
{
    installWindow();
    RandomHelper::seed(42);
    loadSheets();
    // No server here: the connection attempt goes nowhere and is dropped.
    PlatformInfo::getInstance()->setServerIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1);
    PlatformInfo::getInstance()->setGameType(GAME_FISH);

    auto g = std::make_unique<Game>();
    g->hail = hail;
    g->scene = FISHGameScene::createScene();
    g->game = dynamic_cast<FISHGameScene*>(g->scene->getChildren().at(0));
    Director* director = Director::getInstance();
    director->runWithScene(g->scene);
    director->mainLoop(kFrame);
    CCSocketServer* server = CCSocketServer::getInstance();
    server->clearDelegate(g->game->getDelegate());
    server->disconnect();

    // The room as message 5 leaves it, with coins for a long afternoon.
    g->game->getDelegate()->getPlayerInfo()->setCoinCents(1000000000);
    g->game->onRoomReady();
    for (int seat = 0; seat < FISH_SEAT_COUNT; ++seat) {
        g->game->addCannon(seat);
    }
    // Straight into the whirlpool, as after a background change.
    g->game->getFishesLayer()->unschedule(CC_SCHEDULE_SELECTOR(FISHFishesLayer::spawnTick));
    g->game->unschedule(CC_SCHEDULE_SELECTOR(FISHGameScene::changeBackground));
    g->game->unschedule(CC_SCHEDULE_SELECTOR(FISHGameScene::updateRobots));
    g->game->getFishesLayer()->setCurrentShoal(5);
    g->game->getFishesLayer()->startShoal([] {});
    const int frames = static_cast<int>(kIntoTheWhirlpool / kFrame);
    for (int i = 0; i < frames; ++i) {
        frame(*g);
    }
    return g;
}

void endGame(std::unique_ptr<Game>& g)
{
    Director* director = Director::getInstance();
    director->end();
    director->mainLoop(kFrame);
    director->restart();
    PoolManager::getInstance()->getCurrentPool()->clear();
    g.reset();
}

void BM_FishingSceneUpdate(benchmark::State& state)
{
    auto g = buildGame(state.range(0) != 0);
    g->shots = 0;
    int bulletsSeen = 0;
    for (auto _ : state) {
        frame(*g);
        bulletsSeen += g->game->getBulletLayer()->getBulletCount();
    }
    state.counters["fish"] = static_cast<double>(g->game->getFishesLayer()->getFishes().size());
    state.counters["bullets_avg"] = static_cast<double>(bulletsSeen) / static_cast<double>(state.iterations());
    state.counters["bodies"] = static_cast<double>(g->scene->getPhysicsWorld()->getAllBodies().size());
    state.counters["shots"] = static_cast<double>(g->shots);
    endGame(g);
}
// Two seconds of the whirlpool at its fullest, run five times over.
BENCHMARK(BM_FishingSceneUpdate)->Arg(0)->Arg(1)->Iterations(120)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_FishingSceneDraw(benchmark::State& state)
{
    auto g = buildGame(state.range(0) != 0);
    GLView* view = Director::getInstance()->getOpenGLView();
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(kWindowWidth, kWindowHeight));
    for (auto _ : state) {
        renderer->beginFrame(view);
        g->scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        SDL_RenderFlush(renderer->getSDLRenderer());
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
    renderer.reset();
    endGame(g);
}
BENCHMARK(BM_FishingSceneDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
