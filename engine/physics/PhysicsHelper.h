#pragma once
// Conversions between the engine's types and Chipmunk's. Engine-internal:
// only the physics sources include it.
#include <chipmunk/chipmunk.h>

#include <cmath>

#include "math/Vec2.h"

namespace cocos2d {
namespace physics {

inline cpVect toCp(const Vec2& v) { return cpv(static_cast<cpFloat>(v.x), static_cast<cpFloat>(v.y)); }

inline Vec2 toVec2(const cpVect& v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

inline bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace physics
} // namespace cocos2d
