/*
 * Sizes and axis-aligned rectangles in floats, built on Vec2. A Rect is its minimum corner plus a
 * Size; the edge getters derive from these two, and the hit tests and the union work from the
 * getters. Nothing normalises a negative width or height, so the tests expect sizes of zero or
 * more.
 */
#pragma once
#include <algorithm>

#include "math/Vec2.h"

namespace cocos2d {

class Size {
public:
    float width;
    float height;

    constexpr Size() : width(0.0f), height(0.0f) {}
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h)
    {
        width = w;
        height = h;
    }
    bool equals(const Size& s) const
    {
        // Absolute tolerance on each side, unlike operator==, which compares exactly.
        return std::abs(width - s.width) < 1e-6f && std::abs(height - s.height) < 1e-6f;
    }
    // Implicit, while the way back from Vec2 is explicit and has to be written out.
    operator Vec2() const { return Vec2(width, height); }

    Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    Size operator/(float a) const { return Size(width / a, height / a); }
    bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    bool operator!=(const Size& s) const { return !(*this == s); }

    static const Size ZERO;
};

class Rect {
public:
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& pos, const Size& dimension) : origin(pos), size(dimension) {}

    void setRect(float x, float y, float w, float h)
    {
        origin.set(x, y);
        size.setSize(w, h);
    }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const Rect& r) const { return origin.equals(r.origin) && size.equals(r.size); }
    bool containsPoint(const Vec2& p) const
    {
        // All four edges count as inside, so a point on the border shared by two adjacent
        // rectangles is in both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const
    {
        // Rejects only a real gap on either axis; rectangles that merely touch do intersect.
        return !(
            getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    bool intersectsCircle(const Vec2& center, float radius) const
    {
        // Clamping the centre to the rectangle gives its nearest point. For a 10 by 10 rectangle
        // at the origin and a circle at (13, 14) with radius 5, that is (10, 10), and 9 + 16 <= 25
        // counts as a hit.
        float cx = std::max(getMinX(), std::min(center.x, getMaxX()));
        float cy = std::max(getMinY(), std::min(center.y, getMaxY()));
        return Vec2(cx, cy).distanceSquared(center) <= radius * radius;
    }
    Rect unionWithRect(const Rect& r) const
    {
        // An empty rectangle is not skipped: (10, 10, 5, 5) joined with (0, 0, 0, 0) gives (0, 0,
        // 15, 15).
        float minX = std::min(getMinX(), r.getMinX());
        float minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX());
        float maxY = std::max(getMaxY(), r.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    void merge(const Rect& r) { *this = unionWithRect(r); }
    bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }

    static const Rect ZERO;
};

} // namespace cocos2d
