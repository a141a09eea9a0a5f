/*
 * Defines the shared vector, size and rectangle constants and the arithmetic on affine transforms.
 * The formulas treat a transform as x' = a*x + c*y + tx and y' = b*x + d*y + ty. Each operation
 * returns a new value and leaves its arguments alone.
 */
#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

// Constant arguments to a constexpr constructor fix these Vec2 values before any dynamic
// initialisation, so static objects elsewhere can read them.
const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::UNIT_X(1.0f, 0.0f);
const Vec2 Vec2::UNIT_Y(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);

const Size Size::ZERO(0.0f, 0.0f);
const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// Returns the axis-aligned box around the four mapped corners, since rotation can make any corner
// the extreme one. A quarter turn {0, 1, -1, 0, 0, 0} takes the rectangle (0, 0, 2, 1) to (-1, 0,
// 1, 2).
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t)
{
    float top = rect.getMinY();
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMaxY();

    Vec2 topLeft = PointApplyAffineTransform(Vec2(left, top), t);
    Vec2 topRight = PointApplyAffineTransform(Vec2(right, top), t);
    Vec2 bottomLeft = PointApplyAffineTransform(Vec2(left, bottom), t);
    Vec2 bottomRight = PointApplyAffineTransform(Vec2(right, bottom), t);

    float minX = std::min({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    float maxX = std::max({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    float minY = std::min({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y});
    float maxY = std::max({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The result applies t1 first, then t2, so the order of arguments matters.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    return AffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
        t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

// The offset passes through t's linear part: with a = 2, moving by 3 adds 6 to tx.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty)
{
    return AffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty);
}

// Radians. The rotation acts before t, so tx and ty stay as they are.
AffineTransform AffineTransformRotate(const AffineTransform& t, float angle)
{
    float s = std::sin(angle);
    float c = std::cos(angle);
    return AffineTransformMake(t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty);
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy)
{
    return AffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

// A zero determinant has no inverse and yields IDENTITY. Scale 2 with tx = 6 gives scale 0.5 with
// tx = 0.25 * (0 - 2 * 6) = -3.
AffineTransform AffineTransformInvert(const AffineTransform& t)
{
    float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f) {
        return AffineTransform::IDENTITY;
    }
    float inv = 1.0f / det;
    return AffineTransformMake(
        inv * t.d, -inv * t.b, -inv * t.c, inv * t.a, inv * (t.c * t.ty - t.d * t.tx), inv * (t.b * t.tx - t.a * t.ty));
}

// Exact comparison, without tolerance for rounding.
bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2)
{
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

} // namespace cocos2d
