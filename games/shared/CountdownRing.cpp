#include "games/shared/CountdownRing.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "common/AudioManager.h"

using namespace cocos2d;

namespace {

// Green-yellow at the start of a turn.
const int kStartRed = 90;
const int kStartGreen = 255;
const int kStartBlue = 0;

GLubyte colourByte(int v) { return static_cast<GLubyte>(std::max(0, std::min(255, v))); }

} // namespace

CountdownRing::~CountdownRing()
{
    // The tick must not outlive the ring.
    unschedule(CC_SCHEDULE_SELECTOR(CountdownRing::tick));
}

CountdownRing* CountdownRing::create(const std::string& clockSound, const char* frame)
{
    auto* ring = new (std::nothrow) CountdownRing();
    if (ring && ring->initRing(clockSound, frame)) {
        ring->autorelease();
        return ring;
    }
    delete ring;
    return nullptr;
}

bool CountdownRing::initRing(const std::string& clockSound, const char* frame)
{
    const std::string picture = frame ? frame : kDefaultFrame;
    Sprite* face = Sprite::createWithSpriteFrameName(picture);
    if (!face) {
        face = Sprite::create(picture);
    }
    if (!initWithSprite(face)) {
        return false;
    }
    _clockSound = clockSound;
    setType(Type::RADIAL);
    setReverseDirection(true);
    setPercentage(100.0f);
    setVisible(false);
    return true;
}

void CountdownRing::start(float seconds, bool clock)
{
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        // The ring's share is remaining / total: no total, no ring.
        log("CountdownRing: a turn of %g s is not shown", static_cast<double>(seconds));
        stop();
        return;
    }
    _clockOn = clock;
    _red = kStartRed;
    _green = kStartGreen;
    _blue = kStartBlue;
    _total = seconds;
    _remaining = seconds;
    _nextClockSecond = kFirstClockSecond;
    _clockTicks = 0;
    _counting = true;
    setPercentage(100.0f);
    setColor(Color3B(colourByte(_red), colourByte(_green), colourByte(_blue)));
    setVisible(true);
    schedule(CC_SCHEDULE_SELECTOR(CountdownRing::tick));
}

void CountdownRing::stop()
{
    _counting = false;
    setVisible(false);
    unschedule(CC_SCHEDULE_SELECTOR(CountdownRing::tick));
}

void CountdownRing::tick(float dt)
{
    if (!_counting) {
        return;
    }
    _remaining -= dt;
    const float p = _remaining / _total * 100.0f;
    setPercentage(p);
    // The colour moves with the ring's edge (the percentage it shows), so
    // that both change on the same frames; the time runs out on the exact one.
    const float shown = getShownPercentage();
    if (shown > 70.0f) {
        _red = static_cast<int>(255.0f - (shown - 70.0f) * 5.0f);
    } else if (shown > 30.0f) {
        _green = static_cast<int>((shown - 30.0f) * 5.0f + 45.0f);
    } else if (p > 0.0f) {
        _green = 45;
    } else {
        stop();
    }
    setColor(Color3B(colourByte(_red), colourByte(_green), colourByte(_blue)));
    // One second of the clock a frame: a long frame does not rattle off the
    // seconds it skipped.
    if (_nextClockSecond >= 0 && _remaining - static_cast<float>(_nextClockSecond) < 0.01f) {
        --_nextClockSecond;
        ++_clockTicks;
        if (_clockOn && !_clockSound.empty()) {
            AudioManager::getInstance()->playEffect(_clockSound, false);
        }
    }
}
