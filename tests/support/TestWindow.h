#pragma once
// A window in place of the headless view while the object lives (SDL's dummy
// video driver will do), so that frames are compared and skipped as on a
// player's screen (renderer/FrameFingerprint.h). The running scene stays.
#include "cocos2d.h"
#include "support/EngineTest.h"

namespace qeltest {

class TestWindow {
public:
    // A window of width x height pixels showing the 1136 x 640 design area.
    TestWindow(int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // False when no window can be opened here (the caller skips).
    bool isOpen() const { return _window != nullptr; }
    // Runs n frames and returns how many of them were drawn.
    int drawnOf(int n, float dt = kFrame);

private:
    cocos2d::GLView* _headless = nullptr;
    cocos2d::GLView* _window = nullptr;
};

// Over n frames: how many were drawn, and how many times the ring's edge
// stepped (its shown percentage changed). A countdown whose colour and
// sweep change together draws exactly its steps.
struct RingFrames {
    int drawn = 0;
    int steps = 0;
};
RingFrames countRingFrames(TestWindow& window, const cocos2d::ProgressTimer* ring, int n);

} // namespace qeltest
