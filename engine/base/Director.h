#pragma once
// Owns the running scene and the per-frame services, and runs one frame at a
// time: a scene change asked for during a frame takes effect at the start of
// the next one, then timers and actions run, then the scene is drawn, then the
// autorelease pool drains.
#include <chrono>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Geometry.h"

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
struct CapturedFrame;
class TextureCache;

class Director : public Ref {
public:
    static Director* getInstance();

    Scene* getRunningScene() const { return _runningScene; }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Ends the program's loop: at the next frame the scene graph and every
    // scheduled callback are purged, and Application::run returns.
    void end();
    bool isEnded() const { return _ended; }
    // Makes an ended director usable again (purging first if an end is pending).
    void restart();

    // One frame measured by the clock.
    void mainLoop();
    // One frame of the given length; tests drive the engine with it.
    void mainLoop(float dt);

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double interval) { _animationInterval = interval > 0.0 ? interval : 1.0 / 60.0; }
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    bool isDisplayStats() const { return _displayStats; }
    float getContentScaleFactor() const { return 1.0f; }

    GLView* getOpenGLView() const { return _openGLView; }
    void setOpenGLView(GLView* openGLView);
    // The window's renderer; null while the view is headless (frames are
    // then walked without drawing, and drawn only when captured).
    Renderer* getRenderer() const { return _renderer; }

    // Draws the running scene as it stands, offscreen and without a display,
    // at the view's frame size (rounded to whole pixels), or at the design
    // size when the view has no frame size, or at the size given. The
    // background is opaque black unless transparent is set. Nothing runs: no
    // scene change, no scheduler.
    CapturedFrame captureFrame(bool transparent = false);
    CapturedFrame captureFrame(int width, int height, bool transparent = false);
    // captureFrame() written as PNG; false (and one log line) on failure.
    bool renderFrameToPNG(const std::string& path);

    // Design-resolution size once a view exists.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Window pixels (origin top left) to design points (origin bottom left) and back.
    Vec2 convertToGL(const Vec2& point) const;
    Vec2 convertToUI(const Vec2& point) const;

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // The texture cache, made on first use and kept for the director's life.
    TextureCache* getTextureCache();

    // Resets the frame clock, so that the next measured frame is short.
    void resetDeltaTime();

    // How long the loop may wait for input before the next frame: 0 while
    // something moves (the last window frame was drawn, an action runs, a
    // per-frame update is scheduled, a scene change is pending), else the
    // time to the next timer, at most maxWait. The loop calls mainLoop()
    // at once when input arrives.
    double getIdleTime(double maxWait) const;

    // The environment variable naming a PNG file for the first frame a
    // window presents, as it presents it (scripts/measure-startup compares
    // it with the settled screen, to know what its start-up time showed).
    // Reading the frame back delays its presentation: keep it out of timed runs.
    static constexpr const char* kFirstFrameFileVariable = "QEL_FIRST_FRAME_PNG";

private:
    Director();
    ~Director() override;
    void setNextScene();
    void drawScene();
    void keepFirstFrame();
    void purgeDirector();
    void destroyRenderers();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    GLView* _openGLView;
    Renderer* _renderer;
    Renderer* _offscreenRenderer;

    Scene* _runningScene;
    Scene* _nextScene;
    Vector<Scene*> _scenesStack;
    bool _purgeDirectorInNextLoop;
    bool _ended;
    bool _paused;
    bool _displayStats;
    double _animationInterval;
    float _deltaTime;
    unsigned int _totalFrames;
    bool _clockStarted;
    bool _lastFrameSkipped = false;
    std::chrono::steady_clock::time_point _lastUpdate;

    TextureCache* _textureCache = nullptr;
};

} // namespace cocos2d
