/*
 * Both waits run the engine until a condition holds; one is bounded by the wall clock, the other
 * by a number of frames.
 */
#include "support/Wait.h"

#include <chrono>
#include <thread>

namespace qeltest {

bool runFramesUntil(const std::function<bool()>& pred, double timeoutSeconds, float dt)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    auto* director = cocos2d::Director::getInstance();
    // The condition is tested before the deadline, so a last frame that fulfils it still counts
    // even when time is up.
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        director->mainLoop(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool runGameTimeUntil(const std::function<bool()>& pred, float gameSeconds)
{
    // Rounded to the nearest frame: a span of 2.6 frames runs 3.
    const int frames = static_cast<int>(gameSeconds / kFrame + 0.5f);
    for (int f = 0; f < frames; ++f) {
        if (pred()) {
            return true;
        }
        runFrames(1);
        if (f % 4 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The loop tests before each frame, so the last frame's effect is seen only here.
    return pred();
}

} // namespace qeltest
