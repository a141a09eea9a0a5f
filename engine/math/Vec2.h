/*
 * Provides the two-component float vector used for positions, directions and anchors, also under
 * the name Point. Most operations return a new vector, while the setters, normalize(), the
 * two-argument rotate() and the compound operators change the object itself. Angles are in
 * radians, and a positive one turns from the x axis towards the y axis.
 */
#pragma once
#include <cmath>

namespace cocos2d {

class Vec2 {
public:
    float x;
    float y;

    constexpr Vec2() : x(0.0f), y(0.0f) {}
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    void set(float xx, float yy)
    {
        x = xx;
        y = yy;
    }
    void setZero() { x = y = 0.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }
    // Tolerates differences below 1e-6 on each axis, unlike operator==, which is exact. At large
    // coordinates neighbouring floats lie further apart than that, so there it amounts to exact
    // equality.
    bool equals(const Vec2& v) const { return std::fabs(x - v.x) < 1e-6f && std::fabs(y - v.y) < 1e-6f; }
    // The bound is inclusive and applies per axis, so it accepts a square around v, not a circle.
    bool fuzzyEquals(const Vec2& v, float var) const { return std::fabs(x - v.x) <= var && std::fabs(y - v.y) <= var; }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the limit is squared too.
    float lengthSquared() const { return x * x + y * y; }
    float getLength() const { return length(); }
    float getLengthSq() const { return lengthSquared(); }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    float distanceSquared(const Vec2& v) const { return (*this - v).lengthSquared(); }
    float getDistance(const Vec2& v) const { return distance(v); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // The z part of the 3D cross product: positive when v lies anticlockwise from this vector with
    // y pointing up.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to other: from (1, 0) to (0, 1), cross is 1 and dot is 0,
    // giving pi/2; swapping them gives -pi/2. Tiny angles snap to exactly 0.
    float getAngle(const Vec2& other) const
    {
        Vec2 a2 = getNormalized();
        Vec2 b2 = other.getNormalized();
        float angle = std::atan2(a2.cross(b2), a2.dot(b2));
        if (std::fabs(angle) < 1e-6f) {
            return 0.0f;
        }
        return angle;
    }
    void normalize()
    {
        float n = length();
        // A zero vector has no direction and stays zero instead of being divided by zero.
        if (n > 0.0f) {
            x /= n;
            y /= n;
        }
    }
    Vec2 getNormalized() const
    {
        Vec2 v(*this);
        v.normalize();
        return v;
    }
    Vec2 getPerp() const { return Vec2(-y, x); }
    Vec2 getRPerp() const { return Vec2(y, -x); }
    Vec2 getMidpoint(const Vec2& other) const { return Vec2((x + other.x) / 2.0f, (y + other.y) / 2.0f); }
    // alpha is not clamped: 0 gives this vector, 1 gives other, and values outside that range
    // extrapolate.
    Vec2 lerp(const Vec2& other, float alpha) const { return *this * (1.0f - alpha) + other * alpha; }
    // Rotates the offset from the pivot, then adds the pivot back: (2, 1) about (1, 1) by pi/2 has
    // offset (1, 0), which becomes (0, 1), giving about (1, 2).
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const
    {
        Vec2 d = *this - pivot;
        float c = std::cos(angle);
        float s = std::sin(angle);
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    void rotate(const Vec2& point, float angle) { *this = rotateByAngle(point, angle); }
    // Multiplies the two as complex numbers: angles add and lengths multiply, so other must have
    // unit length for a pure rotation.
    Vec2 rotate(const Vec2& other) const { return Vec2(x * other.x - y * other.y, x * other.y + y * other.x); }
    // other need not be normalized, but must not be zero, as its squared length is the divisor.
    Vec2 project(const Vec2& other) const { return other * (dot(other) / other.dot(other)); }
    static Vec2 forAngle(float a) { return Vec2(std::cos(a), std::sin(a)); }

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }
    // Orders by x, then by y on a tie, which suits sorted containers; it says nothing about
    // length.
    bool operator<(const Vec2& v) const { return x < v.x || (x == v.x && y < v.y); }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

typedef Vec2 Point;

inline Vec2 ccp(float x, float y) { return Vec2(x, y); }

} // namespace cocos2d
