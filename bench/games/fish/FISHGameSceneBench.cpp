// The whole fishing scene at its heaviest: the whirlpool shoal at the moment
// all five rings show, with all four cannons seated (the player's and three
// robots firing by their own ticks), the layout, the labels, the corner menu
// and the cursor, in the design size the game takes in a 1136 x 640 window.
// The scene is connected to the back end's fishing room (FishingRoomPeer) as
// in play: it enters, takes the room's price, levels and fire interval, pays
// its shots and reports every hit of its own bullets, and the room answers
// each one in the next frame. The room grants no catch, so the fish it is
// asked about swim on; robots catch by their own draws as in play.
//
// Bullets meet fish through the scene's own contact handler, and a bullet
// leaves at the first fish it touches. Aimed at a fish, that is nearly
// always in the frame it was fired in (the cannons sit inside the
// whirlpool's outer ring), so in play hardly a bullet is in flight at the
// end of a frame.
//
//  - BM_FishingSceneUpdate/0: one frame of the director with the scene, the
//    player's cannon firing at a fish at every fire interval, as in play.
//  - BM_FishingSceneUpdate/1: the heaviest sea: the player's cannon fires
//    four shots every frame (240 a second, far beyond play) low across the
//    open water on its right, where no fish swims; each bullet bounces off
//    the walls for a second or more before it meets the shoal, so about 350
//    bullets fly among about 185 fish, and every one of them still ends in
//    a contact, a net, a hit report and its answer. Only the player's
//    cannon hails: the robots' bullets catch by a local draw, and at that
//    rate they would empty the whirlpool within a second.
//  - BM_FishingSceneDraw: the scene drawn to an offscreen target.
// The counters are averages over the measured frames (bullets, fish and
// physics bodies), the shots fired and the hits reported. The room's side
// of each frame is not timed. Build without sanitizers (Release) for
// meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "FishingRoomPeer.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHGameScene.h"
#include "hall/GameRegistry.h"
#include "net/CCSocketServer.h"
#include "renderer/Renderer.h"
#include "support/BenchView.h"

USING_NS_CC;

namespace {

constexpr int kWindowWidth = 1136;
constexpr int kWindowHeight = 640;
constexpr float kFrame = 1.0f / 60.0f;
// 16.5 s into the whirlpool every ring is on screen.
constexpr float kIntoTheWhirlpool = 16.5f;
// The first room, as a player picks it in the hall.
constexpr int kRoomId = 601;
// Connecting and entering take a few frames; ten seconds is plenty.
constexpr int kFramesToEnter = 600;
constexpr int kHailShotsPerFrame = 4;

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
    std::unique_ptr<FishingRoomPeer> peer;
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

// The player's cannon, made ready before each shot, into the open water
// right of it, in a fixed fan of eight heights so that runs compare.
void playerHails(Game& g)
{
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < kHailShotsPerFrame; ++i) {
        const Vec2 target(win.width, 20.0f + static_cast<float>(g.shots % 8) * 12.0f);
        g.game->setFireReady(true);
        g.game->fire(g.game->getOwnSeat(), target);
        ++g.shots;
    }
}

// The client's frame: its shots, then the director's loop (the socket's
// poll among the scheduled functions).
void clientFrame(Game& g)
{
    if (g.hail) {
        playerHails(g);
    } else {
        playerFires(g);
    }
    Director::getInstance()->mainLoop(kFrame);
}

std::unique_ptr<Game> buildGame(bool hail, std::string* error)
{
    qelbench::installView(kWindowWidth, kWindowHeight);
    RandomHelper::seed(42);
    loadSheets();
    auto g = std::make_unique<Game>();
    g->hail = hail;
    g->peer = std::make_unique<FishingRoomPeer>(kRoomId);
    if (!g->peer->listening()) {
        *error = "the fishing room could not listen";
        return nullptr;
    }
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setServerIp("127.0.0.1");
    session->setPort(g->peer->port());
    session->setGameType(GAME_FISH);
    session->setRoomId(std::to_string(kRoomId));
    session->setAccount("test01s");

    g->scene = FISHGameScene::createScene();
    g->game = g->scene ? dynamic_cast<FISHGameScene*>(g->scene->getChildren().at(0)) : nullptr;
    if (!g->game) {
        *error = "no fishing scene";
        return nullptr;
    }
    Director* director = Director::getInstance();
    director->runWithScene(g->scene);
    // Connected, entered, the room's price, levels and fire interval read.
    for (int i = 0; i < kFramesToEnter && !g->game->isShooting(); ++i) {
        director->mainLoop(kFrame);
        g->peer->serve(kFrame);
    }
    if (!g->game->isShooting() || g->game->isClosing()) {
        *error = "the scene did not enter the fishing room";
        return g;
    }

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
        clientFrame(*g);
        g->peer->serve(kFrame);
    }
    if (g->game->isClosing()) {
        *error = "the scene is leaving the room";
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
    CCSocketServer::getInstance()->disconnect();
    g.reset();
}

void BM_FishingSceneUpdate(benchmark::State& state)
{
    std::string error;
    auto g = buildGame(state.range(0) != 0, &error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        if (g) {
            endGame(g);
        }
        return;
    }
    g->shots = 0;
    const int64_t reportsBefore = g->peer->reports();
    int64_t bullets = 0;
    int64_t fish = 0;
    int64_t bodies = 0;
    for (auto _ : state) {
        clientFrame(*g);
        // The server's side is not the client's cost.
        state.PauseTiming();
        g->peer->serve(kFrame);
        bullets += g->game->getBulletLayer()->getBulletCount();
        fish += static_cast<int64_t>(g->game->getFishesLayer()->getFishes().size());
        bodies += static_cast<int64_t>(g->scene->getPhysicsWorld()->getAllBodies().size());
        state.ResumeTiming();
    }
    if (g->game->isClosing()) {
        state.SkipWithError("the scene left the room while it was measured");
    } else if (g->peer->faults() != 0) {
        state.SkipWithError("the fishing room could not read or answer the scene");
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["bullets_avg"] = static_cast<double>(bullets) / frames;
    state.counters["fish_avg"] = static_cast<double>(fish) / frames;
    state.counters["bodies_avg"] = static_cast<double>(bodies) / frames;
    state.counters["shots"] = static_cast<double>(g->shots);
    state.counters["reports"] = static_cast<double>(g->peer->reports() - reportsBefore);
    endGame(g);
}
// Two seconds of the whirlpool at its fullest, run five times over.
BENCHMARK(BM_FishingSceneUpdate)->Arg(0)->Arg(1)->Iterations(120)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_FishingSceneDraw(benchmark::State& state)
{
    std::string error;
    auto g = buildGame(state.range(0) != 0, &error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        if (g) {
            endGame(g);
        }
        return;
    }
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
