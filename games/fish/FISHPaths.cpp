/*
 * Turns a stream of uniform draws into swimming routes for fish: waypoints, times in seconds and
 * the rotation to start with. fishPlanPath first draws a route kind allowed for the fish kind,
 * then hands the same generator to the planner of that kind. The planners take their ends from
 * bands outside the w x h window and their bends mostly from points inside it. Nothing is kept
 * between calls, so a given sequence of draws yields the same plan, and adding, dropping or
 * reordering a draw changes every value drawn after it.
 */
#include "games/fish/FISHPaths.h"

#include <algorithm>
#include <cmath>

#include "games/fish/FISHHeading.h"

using cocos2d::Vec2;

namespace {

// a + u x (b - a): from a (included) toward b.
float span(float a, float b, const FISHUniform& uniform) { return a + uniform() * (b - a); }

// The quarter turn makes up for art that faces right: a move to the right has heading 90 and gives
// 0, straight up gives -90, straight down 90 and straight left 270 - 90 = 180.
float rotationAlong(const Vec2& from, const Vec2& to) { return fishHeading(from, to) - 90.0f; }

// In design units per second; a wander leg 300 long takes 5 seconds.
constexpr float kWanderSpeed = 60.0f;

} // namespace

// Both ends are included. With lo 2, hi 4 and a draw of 0.5, n is 3, floor(1.5) is 1 and the
// result is 3.
int fishUniformInt(int lo, int hi, const FISHUniform& uniform)
{
    // An empty or single-value range returns lo without consuming a draw.
    if (hi <= lo) {
        return lo;
    }
    float u = uniform();
    int n = hi - lo + 1;
    int k = static_cast<int>(std::floor(u * static_cast<float>(n)));
    // The clamp keeps a draw of exactly 1 in range; without it k would equal n and the result
    // would be hi + 1, past the end of the tables indexed with it.
    return lo + std::min(std::max(k, 0), n - 1);
}

// The bands lie well clear of the window, so a fish starts and ends out of sight. For 800 x 450
// the top band is x -320 to 1120 and y 675 to 720. An unknown side gives the origin and draws
// nothing.
Vec2 fishRandomEdgePoint(int side, float w, float h, const FISHUniform& uniform)
{
    switch (side) {
    case FISH_SIDE_TOP: {
        // x is drawn in its own statement because C++ leaves the order of argument evaluation
        // open; two draws inside one Vec2 call could swap between compilers.
        float x = span(-0.4f * w, 1.4f * w, uniform);
        return Vec2(x, span(1.5f * h, 1.6f * h, uniform));
    }
    case FISH_SIDE_BOTTOM: {
        float x = span(-0.4f * w, 1.4f * w, uniform);
        return Vec2(x, span(-0.5f * h, -0.6f * h, uniform));
    }
    case FISH_SIDE_LEFT: {
        float x = span(-0.3f * w, -0.4f * w, uniform);
        return Vec2(x, span(-0.6f * h, 1.6f * h, uniform));
    }
    case FISH_SIDE_RIGHT: {
        float x = span(1.3f * w, 1.4f * w, uniform);
        return Vec2(x, span(-0.6f * h, 1.6f * h, uniform));
    }
    default: return Vec2(0, 0);
    }
}

// The area is an L around the corner, made of an arm beside the window and an arm above or below
// it, each picked half the time. Offsets are in h even along x, so the L keeps its shape at any
// aspect. At 800 x 450 the top right side arm is x 935 to 980, y 225 to 630, and the other arm x
// 575 to 980, y 585 to 630.
Vec2 fishRandomCornerPoint(int corner, float w, float h, const FISHUniform& uniform)
{
    if (corner < FISH_CORNER_TOP_LEFT || corner > FISH_CORNER_BOTTOM_RIGHT) {
        return Vec2(0, 0);
    }
    const bool right = corner == FISH_CORNER_TOP_RIGHT || corner == FISH_CORNER_BOTTOM_RIGHT;
    const bool top = corner == FISH_CORNER_TOP_LEFT || corner == FISH_CORNER_TOP_RIGHT;
    const bool sideArm = fishUniformInt(0, 1, uniform) == 0;
    float x;
    float y;
    if (sideArm) {
        x = right ? w + span(0.3f * h, 0.4f * h, uniform) : span(-0.4f * h, -0.3f * h, uniform);
        y = top ? span(0.5f * h, 1.4f * h, uniform) : span(-0.4f * h, 0.5f * h, uniform);
    } else {
        x = right ? w + span(-0.5f * h, 0.4f * h, uniform) : span(-0.4f * h, 0.5f * h, uniform);
        y = top ? span(1.3f * h, 1.4f * h, uniform) : span(-0.4f * h, -0.3f * h, uniform);
    }
    return Vec2(x, y);
}

// Keeps a margin from the window's edges: for 800 x 450, x is 160 to 640 and y 67.5 to 382.5.
Vec2 fishRandomInnerPoint(float w, float h, const FISHUniform& uniform)
{
    float x = span(0.2f * w, 0.8f * w, uniform);
    return Vec2(x, span(0.15f * h, 0.85f * h, uniform));
}

Vec2 fishRandomOutsidePoint(float w, float h, const FISHUniform& uniform)
{
    // Relies on the four side constants being consecutive from top to right.
    return fishRandomEdgePoint(fishUniformInt(FISH_SIDE_TOP, FISH_SIDE_RIGHT, uniform), w, h, uniform);
}

// Small kind numbers get the widest choice, and only kinds 1 to 3 may wander. The bounds passed to
// fishUniformInt must match the table lengths.
FISHPathKind fishChoosePath(int kind, const FISHUniform& uniform)
{
    if (kind >= 1 && kind <= 3) {
        static const FISHPathKind four[]
            = {FISHPathKind::WANDER, FISHPathKind::STRAIGHT, FISHPathKind::CORNER_CURVE, FISHPathKind::RANDOM_CURVE};
        return four[fishUniformInt(0, 3, uniform)];
    }
    if (kind >= 4 && kind <= 9) {
        static const FISHPathKind three[]
            = {FISHPathKind::STRAIGHT, FISHPathKind::CORNER_CURVE, FISHPathKind::RANDOM_CURVE};
        return three[fishUniformInt(0, 2, uniform)];
    }
    if (kind == 10 || kind == 11) {
        // Two of the three values are non-zero, so the corner curve comes up twice as often as the
        // random one.
        return fishUniformInt(0, 2, uniform) != 0 ? FISHPathKind::CORNER_CURVE : FISHPathKind::RANDOM_CURVE;
    }
    // Any other kind, including zero and negative numbers, goes straight and uses no draw.
    return FISHPathKind::STRAIGHT;
}

// A wander path has one duration per leg, the other kinds a single one for the whole route; a plan
// without durations gives 0.
float FISHPathPlan::totalDuration() const
{
    float total = 0.0f;
    for (float d : durations) {
        total += d;
    }
    return total;
}

// Legs join end to end, so there is always one more point than durations: 3 legs make 4 points.
FISHPathPlan fishPlanWanderPath(const Vec2& from, float w, float h, const FISHUniform& uniform)
{
    FISHPathPlan plan;
    plan.kind = FISHPathKind::WANDER;
    int legs = fishUniformInt(2, 4, uniform);
    plan.points.push_back(from);
    for (int i = 0; i < legs; ++i) {
        // Only the last leg heads outside the window; the earlier ones turn at inner points, so
        // the fish stays in view until it leaves.
        Vec2 end = i + 1 < legs ? fishRandomInnerPoint(w, h, uniform) : fishRandomOutsidePoint(w, h, uniform);
        plan.durations.push_back(plan.points.back().distance(end) / kWanderSpeed);
        plan.points.push_back(end);
    }
    plan.startRotation = rotationAlong(plan.points[0], plan.points[1]);
    return plan;
}

FISHPathPlan fishPlanStraightPath(float w, float h, const FISHUniform& uniform)
{
    FISHPathPlan plan;
    plan.kind = FISHPathKind::STRAIGHT;
    // 25 to 33 seconds whatever the distance, so longer routes are swum faster.
    float duration = 25.0f + 8.0f * uniform();
    // Start and end of each pair: a side (1 to 4) or a corner (5 to 8).
    // Pair 3 repeats right to left, so that no straight path starts at the
    // bottom edge.
    static const int pairs[8][2] = {{FISH_SIDE_LEFT, FISH_SIDE_RIGHT}, {FISH_SIDE_RIGHT, FISH_SIDE_LEFT},
        {FISH_SIDE_TOP, FISH_SIDE_BOTTOM}, {FISH_SIDE_RIGHT, FISH_SIDE_LEFT},
        {FISH_CORNER_TOP_LEFT, FISH_CORNER_BOTTOM_RIGHT}, {FISH_CORNER_TOP_RIGHT, FISH_CORNER_BOTTOM_LEFT},
        {FISH_CORNER_BOTTOM_RIGHT, FISH_CORNER_TOP_LEFT}, {FISH_CORNER_BOTTOM_LEFT, FISH_CORNER_TOP_RIGHT}};
    const int* pair = pairs[fishUniformInt(0, 7, uniform)];
    // Works only while side numbers lie below corner numbers, since one comparison tells them
    // apart.
    auto point = [&](int place) {
        return place <= FISH_SIDE_RIGHT ? fishRandomEdgePoint(place, w, h, uniform)
                                        : fishRandomCornerPoint(place, w, h, uniform);
    };
    Vec2 start = point(pair[0]);
    Vec2 end = point(pair[1]);
    plan.points = {start, end};
    plan.durations = {duration};
    plan.startRotation = rotationAlong(start, end);
    return plan;
}

// Points are start, two controls and end, with one duration for the whole curve. The 300 by which
// the controls are shifted is a fixed distance and does not scale with h: a top pair at y 600 and
// 500 puts both controls at y 200.
FISHPathPlan fishPlanCornerCurvePath(float w, float h, const FISHUniform& uniform)
{
    FISHPathPlan plan;
    plan.kind = FISHPathKind::CORNER_CURVE;
    float duration = 13.0f + 5.0f * uniform();
    int k = fishUniformInt(0, 3, uniform);
    static const int ends[4][2]
        = {{FISH_CORNER_TOP_LEFT, FISH_CORNER_TOP_RIGHT}, {FISH_CORNER_TOP_RIGHT, FISH_CORNER_TOP_LEFT},
            {FISH_CORNER_BOTTOM_LEFT, FISH_CORNER_BOTTOM_RIGHT}, {FISH_CORNER_BOTTOM_RIGHT, FISH_CORNER_BOTTOM_LEFT}};
    Vec2 start = fishRandomCornerPoint(ends[k][0], w, h, uniform);
    Vec2 end = fishRandomCornerPoint(ends[k][1], w, h, uniform);
    // A top pair dips deep into the window, a bottom pair rises into it.
    float controlY = k < 2 ? std::min(start.y, end.y) - 300.0f : std::max(start.y, end.y) + 300.0f;
    // Left to right: the first control in the left half; right to left: in
    // the right half.
    const bool leftToRight = k == 0 || k == 2;
    float x1 = leftToRight ? span(0.0f, w / 2, uniform) : span(w / 2, w, uniform);
    float x2 = leftToRight ? span(w / 2, w, uniform) : span(0.0f, w / 2, uniform);
    plan.points = {start, Vec2(x1, controlY), Vec2(x2, controlY), end};
    plan.durations = {duration};
    // Aims at the first control rather than the end, because that is the direction in which the
    // curve sets out.
    plan.startRotation = rotationAlong(start, plan.points[1]);
    return plan;
}

// The two ends are drawn independently and may fall on the same side; the inner controls still
// pull the curve toward the window.
FISHPathPlan fishPlanRandomCurvePath(float w, float h, const FISHUniform& uniform)
{
    FISHPathPlan plan;
    plan.kind = FISHPathKind::RANDOM_CURVE;
    float duration = 13.0f + 5.0f * uniform();
    Vec2 start = fishRandomOutsidePoint(w, h, uniform);
    Vec2 end = fishRandomOutsidePoint(w, h, uniform);
    Vec2 c1 = fishRandomInnerPoint(w, h, uniform);
    Vec2 c2 = fishRandomInnerPoint(w, h, uniform);
    plan.points = {start, c1, c2, end};
    plan.durations = {duration};
    plan.startRotation = rotationAlong(start, c1);
    return plan;
}

// Only a wander path begins at from; the other planners draw their own start, so the fish's
// starting place has to be read from points[0].
FISHPathPlan fishPlanPath(int kind, const Vec2& from, float w, float h, const FISHUniform& uniform)
{
    switch (fishChoosePath(kind, uniform)) {
    case FISHPathKind::WANDER: return fishPlanWanderPath(from, w, h, uniform);
    case FISHPathKind::CORNER_CURVE: return fishPlanCornerCurvePath(w, h, uniform);
    case FISHPathKind::RANDOM_CURVE: return fishPlanRandomCurvePath(w, h, uniform);
    default: return fishPlanStraightPath(w, h, uniform);
    }
}
