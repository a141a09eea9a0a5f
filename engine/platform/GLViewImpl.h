#pragma once
// The windowed view: an SDL2 window, its event pump and its cursor. Drawing
// goes through the Renderer the Director creates for the window.
#include <string>

#include "platform/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace cocos2d {

class GLViewImpl : public GLView {
public:
    // A window of the given rectangle (position is ignored: the window is
    // centred). frameZoomFactor scales the window against the frame size.
    // The window shows when its events are first pumped.
    // Returns null, after one log line, when no window can be opened.
    static GLViewImpl* createWithRect(
        const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f, bool resizable = false);
    static GLViewImpl* create(const std::string& viewName);
    static GLViewImpl* create(const std::string& viewName, bool resizable);
    static GLViewImpl* createWithFullScreen(const std::string& viewName);

    // The desktop size in pixels (SDL's desktop display mode), or zero when
    // no display can be reached.
    static Size getDesktopSize();

    bool isHeadless() const override { return false; }
    bool isOpenGLReady() override { return _window != nullptr; }
    void end() override;
    void pollEvents() override;
    void waitEvents(double seconds) override;
    void (*getWakeHandler() const)() override;
    // Notes the first frame the window shows: one log line with its wall-clock
    // time, so that a start-up can be timed from outside the process, and the
    // processor time the process has used until then.
    void present() override;
    bool hasPresented() const { return _presented; }

    // Resizes the window; the design area is letter-boxed again.
    void setFrameSize(float width, float height) override;
    void setFrameZoomFactor(float zoomFactor) override;
    void setCursorVisible(bool isVisible) override;
    void setIMEKeyboardState(bool open) override;

    void setWindowed(int width, int height);
    bool isFullscreen() const;

    SDL_Window* getWindow() const { return _window; }

    // Feeds one SDL event through the same path the pump uses (tests use it).
    void handleEvent(const SDL_Event& event);

protected:
    GLViewImpl();
    ~GLViewImpl() override;
    bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable);
    bool initWithFullScreen(const std::string& viewName);

    void showOnce();
    void enterBackground();
    void enterForeground();
    // Window coordinates (SDL points) to frame pixels.
    float toFrameX(float x) const;
    float toFrameY(float y) const;

    SDL_Window* _window;
    bool _inBackground;
    bool _resizable;
    bool _presented;
    bool _shown; // as the event pump first runs
};

} // namespace cocos2d
