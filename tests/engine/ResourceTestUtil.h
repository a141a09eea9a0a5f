#pragma once
// Shared by the resource tests: a scratch folder, small PNG files, and a
// fixture that puts FileUtils and the caches back as it found them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace restest {

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/qelres-XXXXXX";
        const char* made = mkdtemp(pattern);
        _path = made ? made : "/tmp/qelres-fallback";
        std::filesystem::create_directories(_path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& rel) const { return _path + "/" + rel; }

private:
    std::string _path;
};

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A w x h PNG of one colour; pixels in the left half get alpha leftAlpha.
inline bool writePng(const std::string& path, int w, int h, cocos2d::Color4B colour, unsigned char leftAlpha = 255)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = x < w / 2 ? leftAlpha : colour.a;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    cocos2d::Image image;
    return image.initWithRawData(px.data(), static_cast<ssize_t>(px.size()), w, h, cocos2d::Image::Format::RGBA8888)
        && image.saveToFile(path);
}

// Points FileUtils at a scratch resource root and writable path, and puts
// back the defaults and empties the caches afterwards.
class ResourceTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        auto* fu = cocos2d::FileUtils::getInstance();
        root = tmp / "res/";
        writable = tmp / "writable";
        std::filesystem::create_directories(root);
        fu->setDefaultResourceRootPath(root);
        fu->setSearchPaths({});
        fu->setWritablePath(writable);
    }
    void TearDown() override
    {
        auto* director = cocos2d::Director::getInstance();
        director->getTextureCache()->waitForAsyncLoads();
        director->getTextureCache()->unbindAllImageAsync();
        qeltest::runFrames(1);
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::AnimationCache::getInstance()->removeAllAnimations();
        director->getTextureCache()->removeAllTextures();
        cocos2d::UserDefault::destroyInstance();
        // A fresh instance has the defaults every test process starts with.
        cocos2d::FileUtils::destroyInstance();
        qeltest::EngineTest::TearDown();
    }

    TempDir tmp;
    std::string root;
    std::string writable;
};

} // namespace restest
