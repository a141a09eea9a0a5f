#pragma once
// Where fish come from and how they cross the window, as plain numbers: the
// random points outside, at the corners of and inside the window, the choice
// of a fish's path by its kind, and the plans of the four paths (points,
// durations, the rotation at the start). The fish node turns a plan into
// actions; everything here takes the window size and a source of uniform
// numbers, so that it runs without the engine and repeats under a seed.
#include <functional>
#include <vector>

#include "math/Vec2.h"

// A uniform number in [0, 1); the game draws it from the engine's random
// engine (cocos2d::RandomHelper).
using FISHUniform = std::function<float()>;

// A uniform integer from lo to hi inclusive, from one uniform number.
int fishUniformInt(int lo, int hi, const FISHUniform& uniform);

// Sides of randomEdgePoint and corners of randomCornerPoint.
enum {
    FISH_SIDE_TOP = 1,
    FISH_SIDE_BOTTOM = 2,
    FISH_SIDE_LEFT = 3,
    FISH_SIDE_RIGHT = 4,
    FISH_CORNER_TOP_LEFT = 5,
    FISH_CORNER_TOP_RIGHT = 6,
    FISH_CORNER_BOTTOM_LEFT = 7,
    FISH_CORNER_BOTTOM_RIGHT = 8
};

// A point beyond one side of a window of width w and height h: above
// (y 1.5h to 1.6h), below (y -0.6h to -0.5h), left (x -0.4w to -0.3w) or
// right (x 1.3w to 1.4w), spread along the side and beyond its ends; any
// other side gives (0, 0).
cocos2d::Vec2 fishRandomEdgePoint(int side, float w, float h, const FISHUniform& uniform);
// A point off one corner, on its side arm or its top/bottom arm (a fair
// coin). Both coordinates are measured in h, the right corners offset by w.
// Any other corner gives (0, 0).
cocos2d::Vec2 fishRandomCornerPoint(int corner, float w, float h, const FISHUniform& uniform);
// x from 0.2w to 0.8w, y from 0.15h to 0.85h.
cocos2d::Vec2 fishRandomInnerPoint(float w, float h, const FISHUniform& uniform);
// An edge point of a side drawn from 1 to 4.
cocos2d::Vec2 fishRandomOutsidePoint(float w, float h, const FISHUniform& uniform);

enum class FISHPathKind { WANDER, STRAIGHT, CORNER_CURVE, RANDOM_CURVE };

// The path of an ordinary fish of the kind: kinds 1 to 3 any of the four,
// 4 to 9 straight or a curve, 10 and 11 mostly the corner curve, the cloud
// and 12 to 17 always straight.
FISHPathKind fishChoosePath(int kind, const FISHUniform& uniform);

struct FISHPathPlan {
    FISHPathKind kind = FISHPathKind::STRAIGHT;
    // WANDER: the start, then the end of every leg (inner points, the last
    // outside). STRAIGHT: start, end. Curves: start, first control, second
    // control, end (a cubic Bézier curve).
    std::vector<cocos2d::Vec2> points;
    // Seconds of each leg (WANDER), or of the whole path.
    std::vector<float> durations;
    // The fish's rotation before it moves: heading of the first leg - 90
    // (the curves set their own as they go; this is the start's tangent).
    float startRotation = 0.0f;

    float totalDuration() const;
};

// Wander: 2 to 4 legs at 60 points a second from the fish's position.
FISHPathPlan fishPlanWanderPath(const cocos2d::Vec2& from, float w, float h, const FISHUniform& uniform);
// Straight: 25 to 33 s along one of eight edge or corner pairs (none
// starts at the bottom edge).
FISHPathPlan fishPlanStraightPath(float w, float h, const FISHUniform& uniform);
// Corner curve: 13 to 18 s from a corner to the other corner of its top or
// bottom pair, dipping 300 below (top pair) or rising 300 above (bottom
// pair) the two corners.
FISHPathPlan fishPlanCornerCurvePath(float w, float h, const FISHUniform& uniform);
// Random curve: 13 to 18 s from one outside point to another through two
// inner control points.
FISHPathPlan fishPlanRandomCurvePath(float w, float h, const FISHUniform& uniform);
// The plan of the path fishChoosePath picks for the kind.
FISHPathPlan fishPlanPath(int kind, const cocos2d::Vec2& from, float w, float h, const FISHUniform& uniform);
