/*
 * Holds a 2-D transform in six floats, with inline helpers that apply it to points and sizes, and
 * declares functions for rectangles and for building, combining and inverting transforms.
 */
#pragma once
// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include "math/Geometry.h"

namespace cocos2d {

// The members have no defaults, so start from IDENTITY or AffineTransformMake.
struct AffineTransform {
    float a, b, c, d;
    float tx, ty;

    static const AffineTransform IDENTITY;
};

inline AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return AffineTransform{a, b, c, d, tx, ty};
}

inline Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t)
{
    return Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

inline Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t)
{
    // A size has no position, so tx and ty are left out. A quarter turn (a = 0, b = 1, c = -1, d =
    // 0) makes 10 by 20 into -20 by 10: sides can come out negative.
    return Size(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t);

// t1 applied first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
AffineTransform AffineTransformRotate(const AffineTransform& t, float angle);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
AffineTransform AffineTransformInvert(const AffineTransform& t);
bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2);

} // namespace cocos2d
