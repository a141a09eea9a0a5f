#include "platform/GLView.h"

// Input reaches the engine here; the event dispatcher turns it into touches,
// mouse, keyboard and text events.
namespace cocos2d {

void GLView::onMouseDown(int button, float x, float y)
{
    (void)button;
    (void)x;
    (void)y;
}

void GLView::onMouseUp(int button, float x, float y)
{
    (void)button;
    (void)x;
    (void)y;
}

void GLView::onMouseMove(float x, float y)
{
    (void)x;
    (void)y;
}

void GLView::onMouseScroll(float dx, float dy)
{
    (void)dx;
    (void)dy;
}

void GLView::onKeyDown(int sdlKeycode)
{
    (void)sdlKeycode;
}

void GLView::onKeyUp(int sdlKeycode)
{
    (void)sdlKeycode;
}

void GLView::onTextInput(const char* utf8)
{
    (void)utf8;
}

} // namespace cocos2d
