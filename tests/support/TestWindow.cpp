/*
 * Swaps the director's headless view for a real window and back, and counts drawn frames from the
 * engine's tally of skipped ones. The constructor keeps the old view for the destructor to
 * restore, and countRingFrames builds on drawnOf.
 */
#include "support/TestWindow.h"

#include "renderer/FrameFingerprint.h"

namespace qeltest {

TestWindow::TestWindow(int width, int height)
{
    auto* director = cocos2d::Director::getInstance();
    _headless = director->getOpenGLView();
    if (_headless) {
        // The director lets go of its old view when it gets another, so this reference keeps the
        // headless one alive.
        _headless->retain();
    }
    auto* view = cocos2d::GLViewImpl::createWithRect(
        "QelGame test", cocos2d::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 1.0f);
    if (!view) {
        // The headless view is still in place here, and the destructor still gives back the
        // reference.
        return;
    }
    view->setDesignResolutionSize(1136, 640, cocos2d::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    _window = view;
    // The first frame draws whole: what a test counts starts after it.
    runFrames(1);
}

TestWindow::~TestWindow()
{
    if (_headless) {
        cocos2d::Director::getInstance()->setOpenGLView(_headless);
        _headless->release();
    }
}

int TestWindow::drawnOf(int n, float dt)
{
    const unsigned int before = cocos2d::getSkippedFrameCount();
    runFrames(n, dt);
    // With n = 5 and the tally going from 7 to 9, three frames were drawn.
    return n - static_cast<int>(cocos2d::getSkippedFrameCount() - before);
}

RingFrames countRingFrames(TestWindow& window, const cocos2d::ProgressTimer* ring, int n)
{
    RingFrames counted;
    float shown = ring->getShownPercentage();
    for (int i = 0; i < n; ++i) {
        // One frame at a time, so several changes within a frame count as one step.
        counted.drawn += window.drawnOf(1);
        const float now = ring->getShownPercentage();
        if (now != shown) {
            ++counted.steps;
            shown = now;
        }
    }
    return counted;
}

} // namespace qeltest
