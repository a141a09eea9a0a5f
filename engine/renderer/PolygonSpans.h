#pragma once
// The pixels a filled polygon covers, as upright rectangles
// =========================================================
//
// A software renderer fills a textured triangle one pixel at a time, working
// out each pixel's texel anew; an upright copy of a picture is a run of row
// copies. A part of an upright picture cut out by a polygon (a countdown
// ring's sweep, a bar's length) is therefore drawn far cheaper as copies of
// the rectangles the polygon covers than as the triangles it is made of.
//
// A pixel is inside when its centre is (even-odd rule, edges half-open along
// y, so two polygons sharing an edge share no pixel). Each row is cut into
// its runs of inside pixels; runs of consecutive rows that start and end at
// the same columns are one rectangle, so a polygon's straight-sided middle
// costs one copy, not one a row.
#include <vector>

#include "math/Vec2.h"
#include "renderer/Renderer.h"

namespace cocos2d {

// The pixels of box (target pixels, origin top left) whose centres lie
// inside the closed polygon of count points (target pixels too). Nothing for
// fewer than three points or a point that is not a finite number.
std::vector<PixelRect> polygonSpans(const Vec2* points, int count, const PixelRect& box);

} // namespace cocos2d
