#pragma once
// Helpers every test shares: a headless Director driven frame by frame with a
// fixed dt, and a capture of the engine's log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d.h"

namespace qeltest {

constexpr float kFrame = 1.0f / 60.0f;

// A headless view with the 1136x640 design resolution; called once by main().
void installHeadlessEngine();

// Runs n frames of length dt.
void runFrames(int n, float dt = kFrame);

// When QEL_SAVE_FRAMES names a folder, renders the scene there as fileName
// (a PNG) so a person can look at what the test checked.
void saveFrameIfAsked(const std::string& fileName);
// Runs one frame first, so what the last frames changed is drawn.
void savePicture(const std::string& fileName);

// The pixels of a that b does not show within reach pixels of the same
// place (every channel within tolerance): what one picture shows and the
// other does not, drawings that differ only by an edge a pixel or two aside
// left out.
int pixelsNotNearby(const cocos2d::CapturedFrame& a, const cocos2d::CapturedFrame& b, int tolerance, int reach = 1);

// Runs frames until the given seconds have passed.
void runSeconds(float seconds, float dt = kFrame);

// How often the sound file was started since the audio engine's record was
// last cleared.
int soundPlays(const std::string& path);

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& needle) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

// Base fixture: leaves no scene running and no autoreleased object behind.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace qeltest
