/*
 * Keeps the mapping between frame pixels and design points. Setting either the frame size or the
 * design size ends in updateDesignResolutionSize, which derives the two scales and the viewport
 * rectangle. The visible-area getters and the point conversions only read those results, so they
 * are right only after an update has run.
 */
#include "platform/GLView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace cocos2d {

GLContextAttrs GLView::s_glContextAttrs = {5, 6, 5, 0, 16, 0, 0};

GLView* GLView::create(const std::string& viewName)
{
    GLView* ret = new (std::nothrow) GLView();
    ret->setViewName(viewName);
    ret->autorelease();
    return ret;
}

GLView::GLView()
    : _scaleX(1.0f)
    , _scaleY(1.0f)
    , _frameZoomFactor(1.0f)
    , _resolutionPolicy(ResolutionPolicy::UNKNOWN)
    , _cursorVisible(true)
    , _imeOpen(false)
    , _shouldClose(false)
{
}

GLView::~GLView() = default;

void GLView::setGLContextAttrs(GLContextAttrs& glContextAttrs) { s_glContextAttrs = glContextAttrs; }

GLContextAttrs GLView::getGLContextAttrs() { return s_glContextAttrs; }

void GLView::setFrameSize(float width, float height)
{
    _screenSize = Size(width, height);
    // Until a design size is set, the first frame size serves as one, giving a scale of 1. Later
    // frame sizes leave it in place and change the scales instead.
    if (_designResolutionSize.width <= 0.0f || _designResolutionSize.height <= 0.0f) {
        _designResolutionSize = _screenSize;
    }
    updateDesignResolutionSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView: design resolution %gx%g ignored", width, height);
        return;
    }
    _designResolutionSize = Size(width, height);
    _resolutionPolicy = resolutionPolicy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize()
{
    // Both sizes are divisors here or in later conversions, so a missing one yields neutral scales
    // rather than a division by zero.
    if (_screenSize.width <= 0.0f || _screenSize.height <= 0.0f || _designResolutionSize.width <= 0.0f
        || _designResolutionSize.height <= 0.0f) {
        _scaleX = _scaleY = 1.0f;
        _viewPortRect = Rect(0, 0, _designResolutionSize.width, _designResolutionSize.height);
        return;
    }
    _scaleX = _screenSize.width / _designResolutionSize.width;
    _scaleY = _screenSize.height / _designResolutionSize.height;
    switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(_scaleX, _scaleY); break;
    case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(_scaleX, _scaleY); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY;
        // The design width itself is overwritten: a 1280x720 frame with a 960x640 design gives
        // scale 1.125 and width ceil(1137.8) = 1138. Rounding up leaves no uncovered strip at the
        // edge.
        _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleY = _scaleX;
        _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
        break;
    default: break;
    }
    float viewPortW = _designResolutionSize.width * _scaleX;
    float viewPortH = _designResolutionSize.height * _scaleY;
    // Centres the area. The origin is positive where bars remain and negative where NO_BORDER
    // overflows the frame.
    _viewPortRect
        = Rect((_screenSize.width - viewPortW) / 2.0f, (_screenSize.height - viewPortH) / 2.0f, viewPortW, viewPortH);
}

Size GLView::getVisibleSize() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER && _scaleX > 0.0f && _scaleY > 0.0f) {
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER && _scaleX > 0.0f && _scaleY > 0.0f) {
        // Half the cropped part on each axis: a 960x640 design in a 1280x720 frame has scale
        // 1.333, shows 960x540 and starts at (0, 50).
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2.0f,
            (_designResolutionSize.height - _screenSize.height / _scaleY) / 2.0f);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

Vec2 GLView::convertFramePointToDesign(const Vec2& p) const
{
    float sx = _scaleX > 0.0f ? _scaleX : 1.0f;
    float sy = _scaleY > 0.0f ? _scaleY : 1.0f;
    float x = (p.x - _viewPortRect.origin.x) / sx;
    float yFromTop = (p.y - _viewPortRect.origin.y) / sy;
    // Flips y, since frame points count from the top. In that same NO_BORDER case, frame point (0,
    // 0) becomes (0, 590), the top of the visible area.
    return Vec2(x, _designResolutionSize.height - yFromTop);
}

Vec2 GLView::convertDesignPointToFrame(const Vec2& p) const
{
    float x = p.x * _scaleX + _viewPortRect.origin.x;
    float y = (_designResolutionSize.height - p.y) * _scaleY + _viewPortRect.origin.y;
    return Vec2(x, y);
}

void GLView::waitEvents(double seconds)
{
    // Zero or negative waits return at once.
    if (seconds > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

} // namespace cocos2d
