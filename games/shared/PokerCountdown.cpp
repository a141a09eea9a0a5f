/*
 * Counts a turn down by draining a ring, shifting its colour and ticking a clock. start resets the
 * time, the colours and the clock second and schedules tick for every frame; tick then does the
 * work and calls stop itself once the time is used up. Without the ring picture the node still
 * counts and sounds, but draws nothing.
 */
#include "games/shared/PokerCountdown.h"

#include "cocos2d.h"

#include <algorithm>
#include <cmath>

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "common/AudioManager.h"

USING_NS_CC;

PokerCountdown::PokerCountdown()
    : _ring(nullptr)
    , _clockSound(false)
    , _counting(false)
    , _total(0.0f)
    , _remaining(0.0f)
    , _red(90)
    , _green(255)
    , _blue(0)
    , _nextClockSecond(5)
    , _clockTicks(0)
{
}

PokerCountdown::~PokerCountdown()
{
    // The tick must not outlive the ring.
    unschedule(CC_SCHEDULE_SELECTOR(PokerCountdown::tick));
}

PokerCountdown* PokerCountdown::create()
{
    auto* node = new (std::nothrow) PokerCountdown();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool PokerCountdown::init()
{
    if (!Node::init()) {
        return false;
    }
    // If neither the cached frame nor the file loads, _ring stays null, which the other methods
    // check for.
    Sprite* face = Sprite::createWithSpriteFrameName(kRingFrame);
    if (!face) {
        face = Sprite::create(kRingFrame);
    }
    if (face) {
        _ring = ProgressTimer::create(face);
    }
    if (_ring) {
        _ring->setType(ProgressTimer::Type::RADIAL);
        _ring->setReverseProgress(true);
        _ring->setPercentage(100.0f);
        addChild(_ring);
    }
    setVisible(false);
    return true;
}

void PokerCountdown::start(float seconds, bool clockSound)
{
    // The negated comparison also refuses NaN, for which a plain seconds <= 0 would be false.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        log("PokerCountdown: a turn of %g seconds is not shown", seconds);
        stop();
        return;
    }
    _clockSound = clockSound;
    _red = 90;
    _green = 255;
    _blue = 0;
    _total = seconds;
    _remaining = seconds;
    _nextClockSecond = 5;
    _clockTicks = 0;
    _counting = true;
    if (_ring) {
        _ring->setPercentage(100.0f);
        _ring->setColor(getRingColor());
    }
    setVisible(true);
    schedule(CC_SCHEDULE_SELECTOR(PokerCountdown::tick));
}

void PokerCountdown::stop()
{
    _counting = false;
    setVisible(false);
    unschedule(CC_SCHEDULE_SELECTOR(PokerCountdown::tick));
}

float PokerCountdown::getPercentage() const { return _ring ? _ring->getPercentage() : 0.0f; }

Color3B PokerCountdown::getRingColor() const
{
    // Clamps before the cast, since a GLubyte would wrap: 260 would become 4.
    auto cap = [](int v) { return static_cast<GLubyte>(std::max(0, std::min(255, v))); };
    return Color3B(cap(_red), cap(_green), cap(_blue));
}

void PokerCountdown::tick(float dt)
{
    _remaining -= dt;
    const float p = _total > 0.0f ? _remaining / _total * 100.0f : 0.0f;
    if (_ring) {
        _ring->setPercentage(std::max(0.0f, p));
    }
    // The colour moves with the ring's edge (the percentage it shows), so
    // that both change on the same frames; the time runs out on the exact one.
    const float shown = _ring ? _ring->getShownPercentage() : p;
    // Red climbs from 105 at 100 % towards 255 at 70 %; at 85 % it is 255 - 15 * 5 = 180.
    if (shown > 70.0f) {
        _red = static_cast<int>(255.0f - (shown - 70.0f) * 5.0f);
    } else if (shown > 30.0f) {
        // Red keeps its last value while green falls; at 50 % green is 20 * 5 + 45 = 145.
        _green = static_cast<int>((shown - 30.0f) * 5.0f + 45.0f);
    } else if (p > 0.0f) {
        _green = 45;
    } else {
        stop();
    }
    if (_ring) {
        _ring->setColor(getRingColor());
    }
    // With second 5 waiting, a remaining time of 5.005 is inside the 0.01 margin, so it ticks and
    // 4 waits next. After 0 the value becomes -1, which ends the ticking. This also runs in the
    // call that stopped the ring, so second 0 can still sound.
    if (_remaining - static_cast<float>(_nextClockSecond) < 0.01f && _nextClockSecond >= 0) {
        --_nextClockSecond;
        ++_clockTicks;
        if (_clockSound) {
            AudioManager::getInstance()->playEffect(kClockSound, false);
        }
    }
}
