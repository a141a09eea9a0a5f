// Layout files are found through the search paths, the download folder
// first: any bytes must give a node tree (maybe empty) and a timeline that
// plays, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "fuzz/support/ScratchFolder.h"

USING_NS_CC;

namespace {

std::string g_root;

void quiet(const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The input is written to a file every run: in memory, not on a disk
    // whose truncate-and-rewrite waits on the device (most of a run's time).
    g_root = qelfuzz::scratchFolder("qelfuzz-layout");
    std::vector<unsigned char> px(32 * 16 * 4, 255);
    Image image;
    image.initWithRawData(px.data(), static_cast<ssize_t>(px.size()), 32, 16, Image::Format::RGBA8888);
    image.saveToFile(g_root + "a.png");
    FileUtils::getInstance()->setDefaultResourceRootPath(g_root);
    setLogHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(g_root + "Layout.csb", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FileUtils::getInstance()->purgeCachedEntries();
    Node* root = CSLoader::createNode("Layout.csb");
    if (!root) {
        std::abort();
    }
    root->retain();
    auto* timeline = CSLoader::createTimeline("Layout.csb");
    timeline->retain();
    timeline->startWithTarget(root);
    for (const auto& info : timeline->getAnimationInfos()) {
        timeline->play(info.name, true);
        timeline->step(0.5f);
    }
    timeline->gotoFrameAndPlay(0, false);
    for (int i = 0; i < 4; ++i) {
        timeline->step(1.0f / 7);
    }
    timeline->stop();
    timeline->release();
    LayoutLookup::find(root, "a");
    std::vector<std::string> problems;
    CSLoader::checkLayout("Layout.csb", problems);
    root->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    return 0;
}
