#pragma once
// The view: frame size in window pixels, the design resolution the game is
// laid out in, and the policy between them. This base class is the headless
// view; the windowed view derives from it.
#include <string>

#include "base/Ref.h"
#include "math/Geometry.h"

namespace cocos2d {

enum class ResolutionPolicy {
    EXACT_FIT,
    NO_BORDER,
    SHOW_ALL,
    FIXED_HEIGHT,
    FIXED_WIDTH,
    UNKNOWN,
};

struct GLContextAttrs {
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
    int multisamplingCount;
};

class GLView : public Ref {
public:
    // A view with no window, for tests and tools.
    static GLView* create(const std::string& viewName = "headless");

    ~GLView() override;

    static void setGLContextAttrs(GLContextAttrs& glContextAttrs);
    static GLContextAttrs getGLContextAttrs();

    virtual void end() { _shouldClose = true; }
    virtual bool isOpenGLReady() { return true; }
    virtual void swapBuffers() {}
    // Shows the frame just drawn (a window presents it; headless keeps it).
    virtual void present() {}
    virtual void pollEvents() {}
    // Waits up to the given seconds for input and handles what came (a view
    // without a window just sleeps).
    virtual void waitEvents(double seconds);
    // A function any thread may call to end a waitEvents early; null when
    // the view cannot be woken.
    virtual void (*getWakeHandler() const)() { return nullptr; }
    virtual bool windowShouldClose() { return _shouldClose; }
    virtual bool isHeadless() const { return true; }

    virtual void setFrameSize(float width, float height);
    virtual Size getFrameSize() const { return _screenSize; }
    virtual void setFrameZoomFactor(float zoomFactor) { _frameZoomFactor = zoomFactor; }
    virtual float getFrameZoomFactor() const { return _frameZoomFactor; }

    // May be called again at any time; the next frame uses the new size.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    virtual const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    virtual Rect getVisibleRect() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The frame rectangle the design area is drawn into (window pixels, origin top left).
    const Rect& getViewPortRect() const { return _viewPortRect; }

    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;
    Vec2 convertDesignPointToFrame(const Vec2& designPoint) const;

    virtual void setCursorVisible(bool isVisible) { _cursorVisible = isVisible; }
    bool isCursorVisible() const { return _cursorVisible; }
    // Text input (the on-screen keyboard of the original) on or off.
    virtual void setIMEKeyboardState(bool open) { _imeOpen = open; }
    bool isIMEKeyboardOpen() const { return _imeOpen; }

    // --- input entry points ---
    // The windowed view's event pump calls these, and tests call them to inject
    // input. Coordinates are window pixels, origin top left; buttons use SDL's
    // numbering (1 left, 2 middle, 3 right); key codes are SDL keycodes.
    void onMouseDown(int button, float x, float y);
    void onMouseUp(int button, float x, float y);
    void onMouseMove(float x, float y);
    void onMouseScroll(float dx, float dy);
    void onKeyDown(int sdlKeycode);
    void onKeyUp(int sdlKeycode);
    void onTextInput(const char* utf8);

    void setViewName(const std::string& viewname) { _viewName = viewname; }
    const std::string& getViewName() const { return _viewName; }

protected:
    GLView();
    void updateDesignResolutionSize();

    Size _screenSize;
    Size _designResolutionSize;
    Rect _viewPortRect;
    std::string _viewName;
    float _scaleX;
    float _scaleY;
    float _frameZoomFactor;
    ResolutionPolicy _resolutionPolicy;
    bool _cursorVisible;
    bool _imeOpen;
    bool _shouldClose;

    static GLContextAttrs s_glContextAttrs;
};

} // namespace cocos2d
