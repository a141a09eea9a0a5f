/*
 * Shapes linear progress into eased progress with pure functions that share no state beyond
 * constants. Input is mostly not clamped: the exponential and elastic curves pin both ends, and
 * bounceTime pins the upper one. Piecewise in-out curves stretch time so that each half runs a
 * full ease at half height, meeting at 0.5. The bounce curves are all built from bounceTime by
 * mirroring and scaling.
 */
#include "actions/TweenFunction.h"

#include <cmath>

namespace cocos2d {
namespace tweenfunc {

namespace {
const float kPi = 3.14159265358979f;
const float kHalfPi = kPi / 2.0f;
const float kTwoPi = kPi * 2.0f;
const float kBackOvershoot = 1.70158f;

// Four parabolas of equal curvature, each later one shifted to its own low point and raised. At
// 0.5 the second applies: 7.5625 * 0.04545² + 0.75 is about 0.7656.
float bounceTime(float time)
{
    if (time >= 1.0f) {
        return 1.0f;
    }
    if (time < 1.0f / 2.75f) {
        return 7.5625f * time * time;
    }
    if (time < 2.0f / 2.75f) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < 2.5f / 2.75f) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}
} // namespace

float linear(float time) { return time; }

// A negative time with a fractional rate gives NaN.
float easeIn(float time, float rate) { return std::pow(time, rate); }

float easeOut(float time, float rate)
{
    // A zero rate would divide by zero below, so it falls back to linear.
    if (rate == 0.0f) {
        return time;
    }
    return std::pow(time, 1.0f / rate);
}

float easeInOut(float time, float rate)
{
    time *= 2.0f;
    if (time < 1.0f) {
        return 0.5f * std::pow(time, rate);
    }
    // Mirrors the first half: with rate 2, time 0.75 becomes 1.5 and gives 1 - 0.5 * 0.25 = 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - time, rate);
}

float sineEaseIn(float time) { return -1.0f * std::cos(time * kHalfPi) + 1.0f; }

float sineEaseOut(float time) { return std::sin(time * kHalfPi); }

float sineEaseInOut(float time) { return -0.5f * (std::cos(kPi * time) - 1.0f); }

float quadEaseIn(float time) { return time * time; }

float quadEaseOut(float time) { return -1.0f * time * (time - 2.0f); }

float quadEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f) {
        return time * time * 0.5f;
    }
    time -= 1.0f;
    return -0.5f * (time * (time - 2.0f) - 1.0f);
}

float cubicEaseIn(float time) { return time * time * time; }

float cubicEaseOut(float time)
{
    time -= 1.0f;
    return time * time * time + 1.0f;
}

float cubicEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f) {
        return 0.5f * time * time * time;
    }
    // Time now runs from -1 to 0, so the cube climbs from -1 to 0 and the result from 0.5 to 1.
    time -= 2.0f;
    return 0.5f * (time * time * time + 2.0f);
}

// The exponential curves never reach their ends by themselves; the ends are
// pinned so that an eased move finishes exactly where it was sent.
float expoEaseIn(float time)
{
    if (time <= 0.0f) {
        return 0.0f;
    }
    if (time >= 1.0f) {
        return 1.0f;
    }
    return std::pow(2.0f, 10.0f * (time - 1.0f));
}

float expoEaseOut(float time)
{
    if (time >= 1.0f) {
        return 1.0f;
    }
    if (time <= 0.0f) {
        return 0.0f;
    }
    return 1.0f - std::pow(2.0f, -10.0f * time);
}

float expoEaseInOut(float time)
{
    if (time <= 0.0f || time >= 1.0f) {
        return time <= 0.0f ? 0.0f : 1.0f;
    }
    time *= 2.0f;
    if (time < 1.0f) {
        return 0.5f * std::pow(2.0f, 10.0f * (time - 1.0f));
    }
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (time - 1.0f)));
}

// Dips below zero before rising: 0.5 gives about -0.088.
float backEaseIn(float time) { return time * time * ((kBackOvershoot + 1.0f) * time - kBackOvershoot); }

float backEaseOut(float time)
{
    time -= 1.0f;
    return time * time * ((kBackOvershoot + 1.0f) * time + kBackOvershoot) + 1.0f;
}

float backEaseInOut(float time)
{
    // Halving the height would halve the dip too; the larger overshoot keeps it near 0.1.
    const float overshoot = kBackOvershoot * 1.525f;
    time *= 2.0f;
    if (time < 1.0f) {
        return (time * time * ((overshoot + 1.0f) * time - overshoot)) / 2.0f;
    }
    time -= 2.0f;
    return (time * time * ((overshoot + 1.0f) * time + overshoot)) / 2.0f + 1.0f;
}

float elasticEaseIn(float time, float period)
{
    if (time <= 0.0f || time >= 1.0f) {
        return time <= 0.0f ? 0.0f : 1.0f;
    }
    // Also keeps the division by period valid.
    if (period <= 0.0f) {
        period = 0.3f;
    }
    // A quarter-period shift puts the sine at -1 when time reaches 1, so the curve meets its
    // pinned end for any positive period.
    float s = period / 4.0f;
    time -= 1.0f;
    return -std::pow(2.0f, 10.0f * time) * std::sin((time - s) * kTwoPi / period);
}

float elasticEaseOut(float time, float period)
{
    if (time <= 0.0f || time >= 1.0f) {
        return time <= 0.0f ? 0.0f : 1.0f;
    }
    if (period <= 0.0f) {
        period = 0.3f;
    }
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * time) * std::sin((time - s) * kTwoPi / period) + 1.0f;
}

float elasticEaseInOut(float time, float period)
{
    if (time <= 0.0f || time >= 1.0f) {
        return time <= 0.0f ? 0.0f : 1.0f;
    }
    if (period <= 0.0f) {
        period = 0.3f * 1.5f;
    }
    float s = period / 4.0f;
    // Time now spans -1 to 1; both branches give 0.5 at zero.
    time = time * 2.0f - 1.0f;
    if (time < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * time) * std::sin((time - s) * kTwoPi / period);
    }
    return std::pow(2.0f, -10.0f * time) * std::sin((time - s) * kTwoPi / period) * 0.5f + 1.0f;
}

float bounceEaseIn(float time) { return 1.0f - bounceTime(1.0f - time); }

float bounceEaseOut(float time) { return bounceTime(time); }

float bounceEaseInOut(float time)
{
    if (time < 0.5f) {
        // The mirrored bounce at half height: 0.25 gives (1 - 0.7656) * 0.5, about 0.117.
        return (1.0f - bounceTime(1.0f - time * 2.0f)) * 0.5f;
    }
    return bounceTime(time * 2.0f - 1.0f) * 0.5f + 0.5f;
}

} // namespace tweenfunc
} // namespace cocos2d
