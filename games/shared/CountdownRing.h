#pragma once
// The turn ring of every seated table (landlord, zha jin hua, the grab tables
// and the poker tables): a radial sweep over "Public/daojishi.png" that runs
// backwards from full as the seat's time passes. It starts green-yellow
// (90, 255, 0), reddens to (255, 255, 0) over the first 30 % of the time,
// loses its green down to (255, 45, 0) by 70 % and keeps that to the end,
// when it hides itself. The clock counts the remaining time passing 5, 4, 3,
// 2, 1 and 0 seconds, one second a frame at most, and ticks its sound when
// the table gave one.
//
// The ring is the progress timer itself, so a seat hangs it under its time
// marker as it would a plain one. Hidden until started.
#include <string>

#include "2d/ProgressTimer.h"

class CountdownRing : public cocos2d::ProgressTimer {
public:
    static constexpr const char* kDefaultFrame = "Public/daojishi.png";
    // The clock counts from this many seconds left down to 0.
    static constexpr int kFirstClockSecond = 5;

    // clockSound ticks the last seconds; empty keeps the ring silent. frame
    // is the ring's picture (a sprite frame, else a file).
    static CountdownRing* create(const std::string& clockSound = "", const char* frame = kDefaultFrame);

    // Restarts the ring, full, for the given seconds; clock false keeps this
    // turn silent. A time that is not above 0 (or not a number) shows
    // nothing and stops a running ring.
    void start(float seconds, bool clock = true);
    // Hides the ring and stops its time.
    void stop();
    // One step of the time; scheduled every frame while the ring runs, and
    // ignored while it does not.
    void tick(float dt);

    // --- Reading (the seats, tests) ---
    bool isCounting() const { return _counting; }
    float getTotal() const { return _total; }
    float getRemaining() const { return _remaining; }
    // The clock's seconds counted since the last start, sound or not.
    int getClockTicks() const { return _clockTicks; }
    const std::string& getClockSound() const { return _clockSound; }

protected:
    CountdownRing() = default;
    ~CountdownRing() override;

    bool initRing(const std::string& clockSound, const char* frame);

private:
    std::string _clockSound;
    bool _clockOn = false;
    bool _counting = false;
    float _total = 0.0f;
    float _remaining = 0.0f;
    int _red = 0;
    int _green = 0;
    int _blue = 0;
    int _nextClockSecond = kFirstClockSecond;
    int _clockTicks = 0;
};
