#pragma once
// The physics outline of each kind of fish, in the fish's own points (origin
// at the sprite's centre, x to the right of the unrotated art, y up). Some
// kinds are a box of the sprite's size, some one convex polygon that is the
// body, and the big ones several convex polygons added to an empty body.
#include <vector>

#include "math/Vec2.h"

enum class FISHBodyType {
    BOX,     // a box of the sprite's content size
    POLYGON, // one convex polygon, the body's own (default body material)
    SHAPES   // an empty body with several polygon shapes (all-zero material)
};

using FISHPolygon = std::vector<cocos2d::Vec2>;

FISHBodyType fishBodyType(int kind);

// The polygons of a kind: one for POLYGON, several for SHAPES, none for BOX
// (and for a kind out of range).
const std::vector<FISHPolygon>& fishBodyPolygons(int kind);
