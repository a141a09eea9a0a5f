#pragma once
// Headings in the fishing game: degrees clockwise from straight up, from one
// point toward another. Fish, bullets and cannons turn their sprites by it
// (a fish's art faces right, so a fish takes heading - 90).
#include <cmath>

#include "math/Vec2.h"

// The constant the game's angles are written with, kept so that headings and
// radians round the same way wherever they are computed.
constexpr float FISH_PI = 3.1415926f;

inline float fishDegreesToRadians(float degrees) { return degrees * FISH_PI / 180.0f; }

// atan2(dx, dy) in degrees; on the axes exactly 0, 90, 180 and 270, so that
// straight left is 270 rather than -90. No movement gives 0.
inline float fishHeading(float dx, float dy)
{
    if (dy == 0.0f) {
        return dx > 0.0f ? 90.0f : (dx < 0.0f ? 270.0f : 0.0f);
    }
    if (dx == 0.0f) {
        return dy > 0.0f ? 0.0f : 180.0f;
    }
    return std::atan2(dx, dy) * 180.0f / FISH_PI;
}

inline float fishHeading(const cocos2d::Vec2& from, const cocos2d::Vec2& to)
{
    return fishHeading(to.x - from.x, to.y - from.y);
}
