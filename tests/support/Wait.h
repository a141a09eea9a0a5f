#pragma once
// Waiting for work that finishes off the main thread (HTTP transfers, async
// texture loads, servers on other threads) while the engine keeps running.
#include <functional>

#include "support/EngineTest.h"

namespace qeltest {

// Runs engine frames of length dt until pred holds or timeoutSeconds of wall
// time have passed, sleeping a moment between frames so that worker threads
// get on. True when pred holds (it is checked before the first frame too).
bool runFramesUntil(const std::function<bool()>& pred, double timeoutSeconds = 5.0, float dt = kFrame);

// Frames until pred holds, bounded by engine time rather than wall time: for
// what the client's own animations decide, however slow the machine is.
bool runGameTimeUntil(const std::function<bool()>& pred, float gameSeconds);

} // namespace qeltest
