// What a table's pictures cost in memory once a software renderer has drawn
// them: 24 pictures of 1024 x 512 (48 MB of pixels), each drawn turned (from
// the texture itself, as a turned sprite is), measured as the growth of the
// process's resident memory from before they were made to after they were
// drawn. Goal: each picture held once, held_per_picture near 1.0 (a picture
// kept both by its texture and by the renderer's texture shows 2.0). Build
// without sanitizers for meaningful numbers.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "support/BenchView.h"

USING_NS_CC;

namespace {

constexpr int kPictures = 24;
constexpr int kWide = 1024;
constexpr int kHigh = 512;
constexpr int kTargetWide = 1136;
constexpr int kTargetHigh = 640;

// Resident memory of this process, in bytes (VmRSS).
double residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb * 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

Texture2D* makePicture(int seed)
{
    PixelBytes px(static_cast<size_t>(kWide) * kHigh * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<unsigned char>(i * 7 + seed);
        px[i + 1] = static_cast<unsigned char>(i * 13);
        px[i + 2] = static_cast<unsigned char>(seed * 3);
        px[i + 3] = (i / 4) % 5 == 0 ? 128 : 255;
    }
    auto* tex = new Texture2D();
    tex->initWithPixels(std::move(px), kWide, kHigh);
    return tex;
}

void BM_SoftwareRendererHoldsEachPictureOnce(benchmark::State& state)
{
    GLView* view = qelbench::installView(kTargetWide, kTargetHigh);
    double heldPerPicture = 0;
    for (auto _ : state) {
        std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(kTargetWide, kTargetHigh));
        // What earlier runs freed is not counted as this one's.
        bigblocks::trim();
        malloc_trim(0);
        const double before = residentBytes();
        Scene* scene = Scene::create();
        scene->retain();
        for (int i = 0; i < kPictures; ++i) {
            Texture2D* picture = makePicture(i);
            Sprite* sprite = Sprite::createWithTexture(picture);
            picture->release();
            sprite->setScale(0.25f);
            sprite->setRotation(10.0f + static_cast<float>(i));
            sprite->setPosition(static_cast<float>(100 + (i % 6) * 180), static_cast<float>(100 + (i / 6) * 130));
            scene->addChild(sprite);
        }
        PoolManager::getInstance()->getCurrentPool()->clear();
        scene->visit(nullptr, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
        renderer->beginFrame(view);
        scene->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        SDL_RenderFlush(renderer->getSDLRenderer());
        const double pictureBytes = static_cast<double>(kPictures) * kWide * kHigh * 4;
        heldPerPicture = (residentBytes() - before) / pictureBytes;
        scene->release();
        renderer.reset();
    }
    state.counters["held_per_picture"] = heldPerPicture;
}
BENCHMARK(BM_SoftwareRendererHoldsEachPictureOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
