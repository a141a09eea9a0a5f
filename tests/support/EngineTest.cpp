/*
 * Drives a headless cocos2d Director from test code, one explicit frame at a time, and lets tests
 * inspect pixels, played sounds and log lines. EngineTest::SetUp goes through
 * installHeadlessEngine, which sets up the writable folder and the view once per process; TearDown
 * purges the Director so it can serve the next test. The Director and the log handler are
 * process-wide, so tests share them and must run one after another.
 */
#include "support/EngineTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/include/AudioEngine.h"

namespace qeltest {

namespace {
// Each test process writes its settings and downloads into a folder of its own,
// never into the player's data folder.
void useTemporaryWritablePath()
{
    static std::string path;
    // SetUp comes here before every test; the static path keeps the first folder for the whole
    // process. When mkdtemp fails, path stays empty and the next call tries again.
    if (!path.empty()) {
        return;
    }
    char templ[] = "/tmp/qeltest-XXXXXX";
    if (mkdtemp(templ)) {
        path = std::string(templ) + "/";
        cocos2d::FileUtils::getInstance()->setWritablePath(path);
    }
}
} // namespace

void installHeadlessEngine()
{
    useTemporaryWritablePath();
    auto* director = cocos2d::Director::getInstance();
    if (!director->getOpenGLView()) {
        auto* view = cocos2d::GLView::create("test");
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, cocos2d::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60.0);
}

void runFrames(int n, float dt)
{
    auto* director = cocos2d::Director::getInstance();
    for (int i = 0; i < n; ++i) {
        director->mainLoop(dt);
    }
}

void savePicture(const std::string& fileName)
{
    runFrames(1);
    saveFrameIfAsked(fileName);
}

void saveFrameIfAsked(const std::string& fileName)
{
    const char* dir = std::getenv("QEL_SAVE_FRAMES");
    if (!dir || dir[0] == '\0') {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    EXPECT_TRUE(cocos2d::Director::getInstance()->renderFrameToPNG(std::string(dir) + "/" + fileName)) << fileName;
}

int pixelsNotNearby(const cocos2d::CapturedFrame& a, const cocos2d::CapturedFrame& b, int tolerance, int reach)
{
    // The channels are bytes but are promoted to int before subtracting, so 3 - 250 gives -247 and
    // not a wrapped value.
    auto near = [tolerance](const cocos2d::Color4B& p, const cocos2d::Color4B& q) {
        return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance
            && std::abs(p.a - q.a) <= tolerance;
    };
    // Only a's pixels are walked, so matching is one way: swap a and b to count what b alone
    // shows.
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const cocos2d::Color4B p = a.getPixel(x, y);
            bool found = near(p, b.getPixel(x, y));
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    found = near(p, b.getPixel(x + dx, y + dy));
                }
            }
            count += found ? 0 : 1;
        }
    }
    return count;
}

void runSeconds(float seconds, float dt)
{
    // The small subtraction absorbs float rounding: a quotient a hair above 12 for 0.2 s at 1/60
    // stays 12 frames, while 0.21 s (12.6) becomes 13.
    int n = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    runFrames(n, dt);
}

int soundPlays(const std::string& path)
{
    int n = 0;
    for (const auto& e : cocos2d::experimental::AudioEngine::getRecordedEvents()) {
        n += (e.type == cocos2d::experimental::AudioEvent::Type::PLAY && e.filePath == path) ? 1 : 0;
    }
    return n;
}

LogCapture::LogCapture()
{
    cocos2d::setLogHandler([this](const std::string& line) { _lines.push_back(line); });
}

// Puts no earlier handler back, so two captures must not overlap.
LogCapture::~LogCapture() { cocos2d::setLogHandler(nullptr); }

bool LogCapture::contains(const std::string& needle) const
{
    for (const auto& l : _lines) {
        if (l.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void EngineTest::SetUp()
{
    installHeadlessEngine();
    cocos2d::Director::getInstance()->restart();
}

void EngineTest::TearDown()
{
    auto* director = cocos2d::Director::getInstance();
    // Purge whatever the test left running, then make the director usable again.
    director->end();
    // end() only requests the purge and the next mainLoop performs it, so this frame has to come
    // between end() and restart().
    director->mainLoop(kFrame);
    director->restart();
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace qeltest
