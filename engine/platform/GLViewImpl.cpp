#include "platform/GLViewImpl.h"

#include "base/FrameActivity.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/SharedLibrary.h"
#include "renderer/FrameFingerprint.h"
#include "renderer/RendererChoice.h"

namespace cocos2d {

namespace {

// Set when the connection to the X display broke (the X server ended, the
// session closed): the display library then ends the program, and nothing
// on the way out may speak to the display again.
std::atomic<bool> s_displayLost{false};

int onDisplayLost(void*)
{
    s_displayLost = true;
    log("GLViewImpl: the connection to the display was lost; the program ends");
    // The display library ends the process when this returns.
    return 0;
}

void quitSdlAtExit()
{
    // SDL_Quit would close the window through the dead connection and wait
    // for its answer forever, a core at full load.
    if (!s_displayLost) {
        SDL_Quit();
    }
}

// On X the display library's own handler for a broken connection calls
// exit, which runs quitSdlAtExit: ours lets it know first. The library is
// already loaded by SDL; this only looks it up.
void watchDisplayConnection()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        return;
    }
    static SharedLibrary x11("libX11.so.6");
    static const char* const names[] = {"XSetIOErrorHandler"};
    void* slots[1] = {nullptr};
    if (!x11.resolve(names, slots, 1)) {
        return;
    }
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    reinterpret_cast<SetHandler>(slots[0])(onDisplayLost);
}

// The video subsystem is opened once per live window; SDL counts the calls.
bool initVideo()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLViewImpl: cannot start the video system: %s", SDL_GetError());
        return false;
    }
    static bool quitAtExit = false;
    if (!quitAtExit) {
        // SDL keeps system connections (D-Bus, the display) until SDL_Quit.
        quitAtExit = true;
        std::atexit(quitSdlAtExit);
        watchDisplayConnection();
    }
    return true;
}

// Centres the window on its display; done by hand because window managers
// (or their absence) apply SDL's own centring against the old size.
void centreWindow(SDL_Window* window, int w, int h)
{
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    SDL_SetWindowPosition(
        window, bounds.x + std::max(0, (bounds.w - w) / 2), bounds.y + std::max(0, (bounds.h - h) / 2));
}

int roundToInt(float v) { return static_cast<int>(std::lround(v)); }

} // namespace

GLViewImpl::GLViewImpl() : _window(nullptr), _inBackground(false), _resizable(false), _presented(false), _shown(false)
{
}

void GLViewImpl::present()
{
    if (_presented) {
        return;
    }
    _presented = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The processor time spent so far (every thread) tells a start-up's own
    // cost apart from the wait for a busy machine.
    // Fresh pages are dear on some machines (a virtual one above all): the
    // count of minor faults shows memory touched that need not be.
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    timespec own{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    log("GLViewImpl: first frame presented at %lld.%09ld (wall clock) after %lld ms of CPU (%lld ms on the main "
        "thread), %ld minor page faults",
        static_cast<long long>(now.tv_sec), static_cast<long>(now.tv_nsec),
        static_cast<long long>(cpu.tv_sec) * 1000 + cpu.tv_nsec / 1000000,
        static_cast<long long>(own.tv_sec) * 1000 + own.tv_nsec / 1000000, usage.ru_minflt);
}

GLViewImpl::~GLViewImpl()
{
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

GLViewImpl* GLViewImpl::createWithRect(
    const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable)
{
    auto* ret = new (std::nothrow) GLViewImpl();
    if (ret && ret->initWithRect(viewName, rect, frameZoomFactor, resizable)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

GLViewImpl* GLViewImpl::create(const std::string& viewName)
{
    return createWithRect(viewName, Rect(0, 0, 960, 640), 1.0f, false);
}

GLViewImpl* GLViewImpl::create(const std::string& viewName, bool resizable)
{
    return createWithRect(viewName, Rect(0, 0, 960, 640), 1.0f, resizable);
}

GLViewImpl* GLViewImpl::createWithFullScreen(const std::string& viewName)
{
    auto* ret = new (std::nothrow) GLViewImpl();
    if (ret && ret->initWithFullScreen(viewName)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Size GLViewImpl::getDesktopSize()
{
    if (!initVideo()) {
        return Size::ZERO;
    }
    SDL_DisplayMode mode;
    Size size;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        size = Size(static_cast<float>(mode.w), static_cast<float>(mode.h));
    } else {
        log("GLViewImpl: no desktop display mode: %s", SDL_GetError());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable)
{
    setViewName(viewName);
    _frameZoomFactor = frameZoomFactor > 0.0f ? frameZoomFactor : 1.0f;
    _resizable = resizable;
    float w = rect.size.width > 0.0f ? rect.size.width : 960.0f;
    float h = rect.size.height > 0.0f ? rect.size.height : 640.0f;
    if (!initVideo()) {
        return false;
    }
    // Hidden until the loop starts: the application sizes and places it
    // first, and a shown window that moves makes SDL wait for the window
    // manager (tens of milliseconds before the first frame).
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    const int pw = roundToInt(w * _frameZoomFactor);
    const int ph = roundToInt(h * _frameZoomFactor);
    // An OpenGL-capable window from the start where a hardware renderer may
    // follow: it would otherwise make the window again, at its first position
    // and size. Where none can, the window stays clear of OpenGL altogether.
    if (hardwareRendererWorthTrying()) {
        _window = SDL_CreateWindow(
            viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pw, ph, flags | SDL_WINDOW_OPENGL);
    }
    if (!_window) {
        _window = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pw, ph, flags);
    }
    if (!_window) {
        log("GLViewImpl: cannot open the window \"%s\": %s", viewName.c_str(), SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Text input runs only while a text field has the keyboard.
    SDL_StopTextInput();
    GLView::setFrameSize(w, h);
    return true;
}

bool GLViewImpl::initWithFullScreen(const std::string& viewName)
{
    Size desktop = getDesktopSize();
    if (desktop.width <= 0.0f) {
        desktop = Size(960, 640);
    }
    if (!initWithRect(viewName, Rect(Vec2::ZERO, desktop), 1.0f, false)) {
        return false;
    }
    SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return true;
}

void GLViewImpl::end()
{
    GLView::end();
    if (_window) {
        SDL_HideWindow(_window);
    }
}

void GLViewImpl::setFrameSize(float width, float height)
{
    if (width <= 0.0f || height <= 0.0f) {
        log("GLViewImpl: frame size %gx%g ignored", width, height);
        return;
    }
    if (_window) {
        int w = roundToInt(width * _frameZoomFactor);
        int h = roundToInt(height * _frameZoomFactor);
        SDL_SetWindowSize(_window, w, h);
        centreWindow(_window, w, h);
    }
    GLView::setFrameSize(width, height);
}

void GLViewImpl::setFrameZoomFactor(float zoomFactor)
{
    if (zoomFactor <= 0.0f) {
        return;
    }
    _frameZoomFactor = zoomFactor;
    if (_window) {
        SDL_SetWindowSize(
            _window, roundToInt(_screenSize.width * zoomFactor), roundToInt(_screenSize.height * zoomFactor));
    }
}

void GLViewImpl::setWindowed(int width, int height)
{
    if (_window) {
        SDL_SetWindowFullscreen(_window, 0);
    }
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

bool GLViewImpl::isFullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void GLViewImpl::setCursorVisible(bool isVisible)
{
    GLView::setCursorVisible(isVisible);
    if (_window) {
        SDL_ShowCursor(isVisible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void GLViewImpl::setIMEKeyboardState(bool open)
{
    GLView::setIMEKeyboardState(open);
    if (!_window) {
        return;
    }
    if (open) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

float GLViewImpl::toFrameX(float x) const { return x / _frameZoomFactor; }

float GLViewImpl::toFrameY(float y) const { return y / _frameZoomFactor; }

void GLViewImpl::enterBackground()
{
    if (_inBackground) {
        return;
    }
    _inBackground = true;
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void GLViewImpl::enterForeground()
{
    if (!_inBackground) {
        return;
    }
    _inBackground = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

void GLViewImpl::pollEvents()
{
    if (!_window) {
        return;
    }
    showOnce();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

namespace {

// Posted from any thread to end a wait; handled as nothing.
void pushWakeEvent()
{
    SDL_Event wake;
    SDL_zero(wake);
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

} // namespace

void GLViewImpl::waitEvents(double seconds)
{
    if (!_window) {
        GLView::waitEvents(seconds);
        return;
    }
    showOnce();
    const int ms = static_cast<int>(std::min(seconds, 10.0) * 1000.0);
    SDL_Event event;
    if (ms > 0 && SDL_WaitEventTimeout(&event, ms)) {
        handleEvent(event);
    }
    pollEvents();
}

void GLViewImpl::showOnce()
{
    if (!_shown) {
        _shown = true;
        SDL_ShowWindow(_window);
    }
}

void (*GLViewImpl::getWakeHandler() const)() { return &pushWakeEvent; }

void GLViewImpl::handleEvent(const SDL_Event& event)
{
    // Input may change a widget; a window event may change the mapping.
    noteFrameActivity();
    switch (event.type) {
    case SDL_QUIT: _shouldClose = true; break;
    case SDL_WINDOWEVENT:
        if (_window && event.window.windowID != SDL_GetWindowID(_window)) {
            break;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: setWindowNeedsRedraw(); break;
        case SDL_WINDOWEVENT_CLOSE: _shouldClose = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setWindowNeedsRedraw();
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setWindowNeedsRedraw();
            // Only a window the user may resize changes the frame by itself.
            if (_resizable && event.window.data1 > 0 && event.window.data2 > 0) {
                GLView::setFrameSize(
                    toFrameX(static_cast<float>(event.window.data1)), toFrameY(static_cast<float>(event.window.data2)));
            }
            break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        onMouseDown(event.button.button, toFrameX(static_cast<float>(event.button.x)),
            toFrameY(static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        onMouseUp(event.button.button, toFrameX(static_cast<float>(event.button.x)),
            toFrameY(static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        onMouseMove(toFrameX(static_cast<float>(event.motion.x)), toFrameY(static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        float dx = event.wheel.preciseX;
        float dy = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        onMouseScroll(dx, dy);
        break;
    }
    case SDL_KEYDOWN:
        // Held keys repeat in SDL; the engine reports one press per press.
        if (!event.key.repeat) {
            onKeyDown(event.key.keysym.sym);
        }
        break;
    case SDL_KEYUP: onKeyUp(event.key.keysym.sym); break;
    case SDL_TEXTINPUT: onTextInput(event.text.text); break;
    default: break;
    }
}

} // namespace cocos2d
