// The water over the sea, alone in a scene, for whole loops of its 36
// images (5.4 s of play, 324 frames of the director at 60 a second), in the
// design size the game takes in a 1136 x 640 window. The water keeps only
// the image it shows and the next, which the texture cache's worker decodes
// meanwhile, so each loop decodes every image once.
//
//  - BM_FishingWaterLoop: timed by the process's CPU clock, so the worker's
//    decodes count with the main thread's frames. cpu_share is that time
//    over the loop's 5.4 s: the fraction of a core the water costs in play.
//    held_MB is the most the water's pictures held at once (their pixels),
//    taken over one more loop after the timed ones.
// Build without sanitizers (Release) for meaningful numbers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "FISHHeaviestSea.h"

USING_NS_CC;

namespace {

using namespace fishbench;

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

size_t waterBytesHeld(TextureCache* cache)
{
    size_t bytes = 0;
    for (int n = 1; n <= FISHWave::kFrames; ++n) {
        if (Texture2D* t = cache->getTextureForKey(FISHWave::waterImage(n))) {
            bytes += static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getPixelsHigh()) * 4;
        }
    }
    return bytes;
}

void BM_FishingWaterLoop(benchmark::State& state)
{
    installView(1136, 640);
    Director* director = Director::getInstance();
    TextureCache* cache = director->getTextureCache();
    Scene* scene = Scene::create();
    scene->addChild(FISHWave::create());
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    const float loopSeconds = FISHWave::kFrames * FISHWave::kFrameSeconds;
    const int frames = static_cast<int>(std::lround(loopSeconds / kFrame));

    double cpu = 0.0;
    for (auto _ : state) {
        const double start = processSeconds();
        for (int i = 0; i < frames; ++i) {
            // At play speed the next image is always decoded in time; here
            // frames come faster than that.
            cache->waitForAsyncLoads();
            director->mainLoop(kFrame);
        }
        cpu += processSeconds() - start;
    }
    size_t held = 0;
    for (int i = 0; i < frames; ++i) {
        cache->waitForAsyncLoads();
        director->mainLoop(kFrame);
        held = std::max(held, waterBytesHeld(cache));
    }
    state.counters["cpu_share"] = cpu / (static_cast<double>(state.iterations()) * loopSeconds);
    state.counters["held_MB"] = static_cast<double>(held) / (1024.0 * 1024.0);

    director->end();
    director->mainLoop(kFrame);
    director->restart();
    PoolManager::getInstance()->getCurrentPool()->clear();
    cache->removeAllTextures();
}
BENCHMARK(BM_FishingWaterLoop)->MeasureProcessCPUTime()->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
