// Sheet frame lists may come from the download folder: any bytes must give
// frames inside their texture or none, never a crash.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "fuzz/support/ScratchFolder.h"

USING_NS_CC;

namespace {

std::string g_root;

void quiet(const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The sheet's list is written for every input: in memory, it costs nothing.
    g_root = qelfuzz::scratchFolder("qelfuzz-frames");
    std::vector<unsigned char> px(64 * 32 * 4, 255);
    Image image;
    image.initWithRawData(px.data(), static_cast<ssize_t>(px.size()), 64, 32, Image::Format::RGBA8888);
    image.saveToFile(g_root + "Sheet.png");
    FileUtils::getInstance()->setDefaultResourceRootPath(g_root);
    setLogHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(g_root + "Sheet.plist", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("Sheet.plist", "Sheet.png");
    for (const auto& entry : std::vector<std::string>{"a", "a.png", "Game/a.png"}) {
        if (SpriteFrame* f = cache->findSpriteFrame(entry)) {
            Texture2D* t = f->getTexture();
            const Rect& r = f->getRect();
            float w = f->isRotated() ? r.size.height : r.size.width;
            float h = f->isRotated() ? r.size.width : r.size.height;
            if (!t || r.origin.x < 0 || r.origin.y < 0 || r.origin.x + w > t->getPixelsWide()
                || r.origin.y + h > t->getPixelsHigh()) {
                std::abort();
            }
        }
    }
    cache->removeSpriteFrames();
    return 0;
}
