#include "base/Director.h"

#include "2d/Scene.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/BigBlocks.h"
#include "base/FrameActivity.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "platform/GLView.h"
#include "platform/GLViewImpl.h"
#include "renderer/FrameFingerprint.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <vector>

namespace cocos2d {

namespace {

// The frame on the window (see renderer/FrameFingerprint.h). One Director,
// one window: kept here rather than in the class.
struct ShownFrame {
    bool valid = false;
    bool needsRedraw = true;
    uint64_t fingerprint = 0;
    unsigned int skipped = 0;
    unsigned long long drawnPixels = 0;
    // The frame is entered from the main loop, where only noted activity
    // runs code between frames (base/FrameActivity.h); a test that changes
    // nodes by hand between its own frames gets every frame walked.
    bool fromLoop = false;
    bool walked = false;
    bool walkedNow = false;
    uint64_t walkedActivity = 0;
    unsigned int quiet = 0;
    bool crossCheck = false;
    unsigned int crossCheckFailures = 0;
    // Frame time since the frame on the window was presented, and whether
    // a walked frame that differs from it waits to be presented.
    double sinceShown = 0.0;
    bool waiting = false;
    PresentCounts counts;
    // Frame time since the counts were last logged (QEL_FRAME_STATS).
    double sinceStatsLogged = 0.0;
};

// A frame whose changes are all draws sliding this slowly (target pixels a
// second) is a slow frame...
constexpr double kSlowPixelsPerSecond = 150.0;
// ...and waits until this much frame time has passed since the window was
// last presented: every other frame of a 60 Hz loop, so a marquee is
// presented at most 30 times a second, in steps of a few whole pixels.
constexpr double kSlowFrameGap = 1.0 / 40.0;
// Fades as slow as this (colour levels a second: a full fade in a third of
// a second or more, as a star's glow) count as slow frames too; each present
// then steps no more than a tenth of the way.
constexpr double kSlowLevelsPerSecond = 768.0;

// Set, the Director logs its present counts once a second of frame time
// (scripts/measure-cpu reads them).
constexpr const char* kFrameStatsVariable = "QEL_FRAME_STATS";

ShownFrame& shownFrame()
{
    static ShownFrame s;
    return s;
}

// The window lost its picture (a new window, renderers gone): the next
// frame is drawn whole and presented at once.
void forgetShownFrame()
{
    ShownFrame& shown = shownFrame();
    shown.valid = false;
    shown.waiting = false;
    shown.sinceShown = 0.0;
}

} // namespace

void setWindowNeedsRedraw() { shownFrame().needsRedraw = true; }

unsigned int getSkippedFrameCount() { return shownFrame().skipped; }

unsigned long long getDrawnPixelCount() { return shownFrame().drawnPixels; }

unsigned int getQuietFrameCount() { return shownFrame().quiet; }

void setQuietFrameCrossCheck(bool on) { shownFrame().crossCheck = on; }

unsigned int getQuietFrameCrossCheckFailures() { return shownFrame().crossCheckFailures; }

PresentCounts getPresentCounts() { return shownFrame().counts; }

namespace {

void logFrameStats(const Renderer* renderer, unsigned int totalFrames, float dt)
{
    static const bool wanted = [] {
        const char* v = std::getenv(kFrameStatsVariable);
        return v && *v && std::string(v) != "0";
    }();
    ShownFrame& shown = shownFrame();
    if (!wanted || !renderer || renderer->isOffscreen()) {
        return;
    }
    shown.sinceStatsLogged += dt;
    if (shown.sinceStatsLogged < 1.0) {
        return;
    }
    shown.sinceStatsLogged = 0.0;
    // Totals, so that a reader takes the difference over the time it wants.
    log("frame stats: %u frames, %llu presents, %llu rects, %llu pixels, %llu waited", totalFrames,
        shown.counts.presents, shown.counts.rects, shown.counts.pixels, shown.counts.waited);
}

} // namespace

namespace {
Director* s_sharedDirector = nullptr;
}

Director* Director::getInstance()
{
    if (!s_sharedDirector) {
        s_sharedDirector = new Director();
    }
    return s_sharedDirector;
}

Director::Director()
    : _scheduler(new Scheduler())
    , _actionManager(new ActionManager())
    , _eventDispatcher(new EventDispatcher())
    , _openGLView(nullptr)
    , _renderer(nullptr)
    , _offscreenRenderer(nullptr)
    , _runningScene(nullptr)
    , _nextScene(nullptr)
    , _purgeDirectorInNextLoop(false)
    , _ended(false)
    , _paused(false)
    , _displayStats(false)
    , _animationInterval(1.0 / 60.0)
    , _deltaTime(0.0f)
    , _totalFrames(0)
    , _clockStarted(false)
{
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
}

Director::~Director()
{
    destroyRenderers();
    CC_SAFE_RELEASE(_textureCache);
    CC_SAFE_RELEASE(_openGLView);
    _actionManager->release();
    _scheduler->release();
    _eventDispatcher->release();
}

void Director::setOpenGLView(GLView* openGLView)
{
    if (openGLView == _openGLView) {
        return;
    }
    CC_SAFE_RETAIN(openGLView);
    // The window's renderer goes before its window.
    delete _renderer;
    _renderer = nullptr;
    // A new window starts without a picture, and nothing of the last
    // window's pacing carries over to it.
    forgetShownFrame();
    CC_SAFE_RELEASE(_openGLView);
    _openGLView = openGLView;
    if (auto* windowed = dynamic_cast<GLViewImpl*>(openGLView)) {
        _renderer = Renderer::createForWindow(windowed->getWindow());
    }
}

void Director::destroyRenderers()
{
    delete _renderer;
    _renderer = nullptr;
    delete _offscreenRenderer;
    _offscreenRenderer = nullptr;
    forgetShownFrame();
}

CapturedFrame Director::captureFrame(bool transparent)
{
    Size size = _openGLView ? _openGLView->getFrameSize() : Size::ZERO;
    if (size.width <= 0.0f || size.height <= 0.0f) {
        size = getWinSize();
    }
    return captureFrame(
        static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)), transparent);
}

CapturedFrame Director::captureFrame(int width, int height, bool transparent)
{
    if (width <= 0 || height <= 0) {
        log("Director::captureFrame: no frame size to draw at");
        return CapturedFrame();
    }
    if (!_offscreenRenderer || _offscreenRenderer->getTargetWidth() != width
        || _offscreenRenderer->getTargetHeight() != height) {
        delete _offscreenRenderer;
        _offscreenRenderer = Renderer::createOffscreen(width, height);
        if (!_offscreenRenderer) {
            return CapturedFrame();
        }
    }
    _offscreenRenderer->beginFrame(_openGLView, transparent ? Color4B(0, 0, 0, 0) : Color4B(0, 0, 0, 255));
    if (_runningScene) {
        // Every node's transform is recomputed for the capture.
        _runningScene->visit(_offscreenRenderer, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    }
    _offscreenRenderer->endFrame();
    return _offscreenRenderer->readPixels();
}

bool Director::renderFrameToPNG(const std::string& path)
{
    CapturedFrame frame = captureFrame();
    if (frame.empty()) {
        log("Director::renderFrameToPNG: nothing drawn for %s", path.c_str());
        return false;
    }
    return frame.saveToPNG(path);
}

TextureCache* Director::getTextureCache()
{
    if (!_textureCache) {
        _textureCache = new TextureCache();
    }
    return _textureCache;
}

Size Director::getWinSize() const { return _openGLView ? _openGLView->getDesignResolutionSize() : Size::ZERO; }

Size Director::getWinSizeInPixels() const { return getWinSize(); }

Size Director::getVisibleSize() const { return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO; }

Vec2 Director::convertToGL(const Vec2& point) const
{
    if (!_openGLView) {
        return point;
    }
    return _openGLView->convertFramePointToDesign(point);
}

Vec2 Director::convertToUI(const Vec2& point) const
{
    if (!_openGLView) {
        return point;
    }
    return _openGLView->convertDesignPointToFrame(point);
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: scene is null");
        return;
    }
    if (_runningScene) {
        log("Director::runWithScene: a scene is already running");
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: scene is null");
        return;
    }
    if (!_runningScene && !_nextScene) {
        runWithScene(scene);
        return;
    }
    // A second replacement in the same frame wins over the first.
    if (_scenesStack.empty()) {
        _scenesStack.pushBack(scene);
    } else {
        _scenesStack.replace(_scenesStack.size() - 1, scene);
    }
    _nextScene = scene;
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        return;
    }
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

void Director::popScene()
{
    if (_scenesStack.empty()) {
        return;
    }
    _scenesStack.popBack();
    if (_scenesStack.empty()) {
        end();
    } else {
        _nextScene = _scenesStack.back();
    }
}

void Director::end() { _purgeDirectorInNextLoop = true; }

void Director::restart()
{
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
    }
    _ended = false;
    _paused = false;
    resetDeltaTime();
}

void Director::pause() { _paused = true; }

void Director::resume()
{
    _paused = false;
    resetDeltaTime();
}

void Director::resetDeltaTime() { _clockStarted = false; }

void Director::setNextScene()
{
    Scene* oldScene = _runningScene;
    Scene* newScene = _nextScene;
    _nextScene = nullptr;
    if (oldScene == newScene) {
        return;
    }
    // Hold the old scene until the new one has entered: the stack may have
    // dropped its last reference already.
    if (oldScene) {
        oldScene->onExitTransitionDidStart();
        oldScene->onExit();
        oldScene->cleanup();
    }
    _runningScene = newScene;
    if (_runningScene) {
        _runningScene->retain();
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
    CC_SAFE_RELEASE(oldScene);
}

void Director::mainLoop()
{
    auto now = std::chrono::steady_clock::now();
    float dt;
    if (!_clockStarted) {
        dt = static_cast<float>(_animationInterval);
        _clockStarted = true;
    } else {
        dt = std::chrono::duration<float>(now - _lastUpdate).count();
        // A long stall (debugger, suspended window) must not fast-forward everything.
        if (dt > 0.5f) {
            dt = static_cast<float>(_animationInterval);
        }
        if (dt < 0.0f) {
            dt = 0.0f;
        }
    }
    _lastUpdate = now;
    shownFrame().fromLoop = true;
    mainLoop(dt);
    shownFrame().fromLoop = false;
    // Memory freed a while ago that nothing reused (the last scene's
    // pictures) goes back to the system, and with it what the ordinary heap
    // holds free (what the loading of the scene used for a while).
    if (bigblocks::trimKeptBefore(now - bigblocks::kKeptFor) > 0) {
        malloc_trim(0);
    }
}

void Director::mainLoop(float dt)
{
    if (_ended) {
        return;
    }
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    _deltaTime = dt;
    shownFrame().sinceShown += dt;
    if (_nextScene) {
        setNextScene();
        noteFrameActivity();
    }
    if (!_paused) {
        _scheduler->update(dt);
    }
    _lastFrameSkipped = false;
    drawScene();
    ++_totalFrames;
    PoolManager::getInstance()->getCurrentPool()->clear();
    ShownFrame& shown = shownFrame();
    logFrameStats(_renderer, _totalFrames, dt);
    if (shown.walkedNow) {
        // What the walk itself caused (a label making its picture) and what
        // the pool let go of are already in the frame just walked.
        shown.walkedNow = false;
        shown.walked = true;
        shown.walkedActivity = getFrameActivity();
    }
}

void Director::drawScene()
{
    ShownFrame& shown = shownFrame();
    std::vector<PixelRect> damage;
    bool partial = false;
    if (_renderer && !_renderer->isOffscreen()) {
        // Nothing ran since the frame last walked: the picture on the window
        // is still right, and not even the walk is needed.
        const bool quiet = shown.fromLoop && shown.walked && shown.valid && !shown.needsRedraw && !shown.waiting
            && getFrameActivity() == shown.walkedActivity;
        if (quiet && !shown.crossCheck) {
            ++shown.skipped;
            ++shown.quiet;
            _lastFrameSkipped = true;
            return;
        }
        // Snapshot of the activity taken at the end of the frame (mainLoop).
        shown.walkedNow = true;
        const uint64_t before = shown.fingerprint;
        const bool wasValid = shown.valid;
        // A window frame that would look exactly like the one on the screen
        // is neither drawn nor presented: walking the scene costs a sliver of
        // rasterising and presenting a whole window. Nothing needs marking
        // by hand; whatever a node hands the renderer is compared.
        beginFrameFingerprint(_renderer, _openGLView);
        if (_runningScene) {
            _runningScene->visit(_renderer, AffineTransform::IDENTITY, 0);
        }
        const uint64_t fingerprint = endFrameFingerprint(_renderer);
        if (quiet) {
            ++shown.quiet;
            if (!wasValid || fingerprint != before) {
                ++shown.crossCheckFailures;
                log("Director: a frame with no noted activity changed the picture; something changes nodes "
                    "outside the main loop");
            }
        }
        const bool exposed = shown.needsRedraw;
        shown.needsRedraw = false;
        if (shown.valid && fingerprint == shown.fingerprint && !exposed) {
            ++shown.skipped;
            shown.waiting = false;
            _lastFrameSkipped = true;
            return;
        }
        FrameDamage change = compareWithDrawnFrame(_renderer);
        const bool slow = change.onlyMoves
            && static_cast<double>(change.farthestMove) <= kSlowPixelsPerSecond * shown.sinceShown
            && static_cast<double>(change.deepestFade) <= kSlowLevelsPerSecond * shown.sinceShown;
        if (slow && shown.valid && !exposed && shown.sinceShown < kSlowFrameGap) {
            // The picture on the window stays what it was a frame ago; the
            // next frame shows how far things have moved since.
            ++shown.counts.waited;
            ++shown.skipped;
            shown.waiting = true;
            return;
        }
        keepWalkedFrame(_renderer);
        shown.waiting = false;
        // Where only small parts changed (a caret, a marquee, a clock), only
        // those parts are drawn again; a software window keeps the rest.
        partial = !change.whole && shown.valid && !exposed;
        damage.swap(change.rects);
        shown.valid = true;
        shown.fingerprint = fingerprint;
        if (partial && damage.empty()) {
            // What changed lies outside the window.
            ++shown.skipped;
            _lastFrameSkipped = true;
            return;
        }
    }
    if (partial) {
        shown.drawnPixels = 0;
        for (const PixelRect& rect : damage) {
            shown.drawnPixels += static_cast<unsigned long long>(rect.w) * static_cast<unsigned long long>(rect.h);
        }
        _renderer->beginPartialFrame(_openGLView, damage);
        if (_runningScene) {
            _runningScene->visit(_renderer, AffineTransform::IDENTITY, 0);
        }
        _renderer->endFrame();
    } else {
        if (_renderer) {
            _renderer->beginFrame(_openGLView);
            shown.drawnPixels = static_cast<unsigned long long>(_renderer->getTargetWidth())
                * static_cast<unsigned long long>(_renderer->getTargetHeight());
        }
        if (_runningScene) {
            _runningScene->visit(_renderer, AffineTransform::IDENTITY, 0);
        }
        if (_renderer) {
            _renderer->endFrame();
        }
    }
    if (_renderer) {
        keepFirstFrame();
        _renderer->present();
        if (!_renderer->isOffscreen()) {
            shown.sinceShown = 0.0;
            ++shown.counts.presents;
            shown.counts.rects += partial ? damage.size() : 1u;
            shown.counts.pixels += shown.drawnPixels;
        }
    }
    if (_openGLView) {
        _openGLView->present();
    }
}

void Director::keepFirstFrame()
{
    auto* window = dynamic_cast<GLViewImpl*>(_openGLView);
    if (!window || window->hasPresented() || _renderer->isOffscreen()) {
        return;
    }
    const char* path = std::getenv(kFirstFrameFileVariable);
    if (!path || !*path) {
        return;
    }
    // Before the presentation: afterwards a window's back buffer holds
    // nothing defined.
    const CapturedFrame frame = _renderer->readPixels();
    if (frame.empty() || !frame.saveToPNG(path)) {
        log("Director: the first frame could not be kept in %s", path);
    }
}

double Director::getIdleTime(double maxWait) const
{
    if (!_lastFrameSkipped || _ended || _nextScene || _purgeDirectorInNextLoop || maxWait <= 0.0) {
        return 0.0;
    }
    if (_paused) {
        return maxWait;
    }
    if (_actionManager->getNumberOfRunningActions() > 0) {
        return 0.0;
    }
    return std::min(maxWait, _scheduler->getTimeToNextDeadline());
}

void Director::purgeDirector()
{
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    _nextScene = nullptr;
    _scenesStack.clear();
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInCocosThread();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    PoolManager::getInstance()->getCurrentPool()->clear();
    _ended = true;
}

} // namespace cocos2d
