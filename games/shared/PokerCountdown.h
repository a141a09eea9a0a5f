#pragma once
// The turn ring of a poker seat (hold'em and showhand): a radial progress
// over "Public/daojishi.png" that runs backwards from full as the seat's time
// passes. It starts green-yellow, turns yellow over the first 30 % of the
// time, then reddens down to (255, 45, 0) at 30 % and keeps it; the clock
// ticks as the remaining time passes 5, 4, 3, 2, 1 and 0 seconds. Hidden
// while idle.
#include "2d/Node.h"
#include "base/Types.h"

namespace cocos2d {
class ProgressTimer;
}

class PokerCountdown : public cocos2d::Node {
public:
    static constexpr const char* kRingFrame = "Public/daojishi.png";
    static constexpr const char* kClockSound = "Sound/dz_sh/dz_effect_clock.mp3";

    static PokerCountdown* create();
    bool init() override;

    // Restarts the ring for the given seconds; with clockSound the clock
    // ticks in the last five seconds. A time that is not positive (or not a
    // number) shows nothing and stops a running ring.
    void start(float seconds, bool clockSound);
    // Hides the ring and stops its tick.
    void stop();
    // One step of the ring; scheduled every frame while it runs.
    void tick(float dt);

    // A turn is being counted down.
    bool isCounting() const { return _counting; }
    float getPercentage() const;
    float getRemaining() const { return _remaining; }
    cocos2d::Color3B getRingColor() const;
    cocos2d::ProgressTimer* getRing() const { return _ring; }
    // The clock ticks played since the last start (tests).
    int getClockTicks() const { return _clockTicks; }

protected:
    PokerCountdown();
    ~PokerCountdown() override;

private:
    cocos2d::ProgressTimer* _ring;
    bool _clockSound;
    bool _counting;
    float _total;
    float _remaining;
    int _red;
    int _green;
    int _blue;
    int _nextClockSecond;
    int _clockTicks;
};
