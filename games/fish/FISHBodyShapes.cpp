/*
 * Holds the physics outlines of the fish kinds as a fixed table and answers two questions about a
 * kind: which sort of body it gets, and which convex polygons make up that body. The two answers
 * must agree, because FISHFishes::makeBody takes the first polygon of a POLYGON kind without
 * checking that there is one. The table is built on the first request and shared by all later
 * callers.
 */
#include "games/fish/FISHBodyShapes.h"

#include "rules/FISHKindTable.h"

using cocos2d::Vec2;

namespace {

std::vector<std::vector<FISHPolygon>> makeTable()
{
    // Kinds that get no entry below keep an empty list, which is what a BOX kind returns.
    std::vector<std::vector<FISHPolygon>> t(FISH_KIND_COUNT);
    // Measured about the sprite's centre: x runs from -13.5 to 14.5 and y from -8 to 8, so this
    // body is 28 by 16 points.
    t[4] = {{Vec2(6.5f, -8), Vec2(-13.5f, 0), Vec2(6.5f, 8), Vec2(14.5f, 0)}};
    t[5] = {{Vec2(-12, -19), Vec2(-36, -1), Vec2(-12, 19), Vec2(23, 0)}};
    t[6] = {{Vec2(-27.5f, 15.5f), Vec2(32.5f, 2.5f), Vec2(-27.5f, -15.5f)}};
    t[10] = {{Vec2(-29, 20), Vec2(19, 28), Vec2(30, 3), Vec2(19, -27), Vec2(-29, -20)}};
    t[11] = {{Vec2(-13, 23.011f), Vec2(49, 1.011f), Vec2(-9, -25.989f), Vec2(-69, 1.011f)}};
    // This outline dips inwards at (-7.001, 0.028). A physics polygon must be convex, so it is cut
    // into pieces that meet along shared edges.
    t[12] = {
        {Vec2(-36.001f, 11.028f), Vec2(-7.001f, 0.028f), Vec2(-56.001f, -5.972f), Vec2(-79.001f, 16.028f)},
        {Vec2(19.999f, 25.028f), Vec2(-7.001f, 0.028f), Vec2(-36.001f, 11.028f)},
        {Vec2(19.999f, 25.028f), Vec2(80.999f, 11.028f), Vec2(54.999f, -11.972f), Vec2(31.999f, -22.972f),
            Vec2(-7.001f, 0.028f)},
        {Vec2(54.999f, -11.972f), Vec2(80.999f, 11.028f), Vec2(80.999f, -4.972f)},
    };
    t[13] = {
        {Vec2(-111.914f, -2), Vec2(-86.914f, 15), Vec2(-81.914f, -6), Vec2(-118.914f, -32)},
        {Vec2(-86.914f, 15), Vec2(-111.914f, -2), Vec2(-142.914f, 29)},
        {Vec2(32.086f, -15), Vec2(55.086f, -12), Vec2(26.086f, -45)},
        {Vec2(55.086f, -12), Vec2(32.086f, -15), Vec2(-81.914f, -6), Vec2(-86.914f, 15), Vec2(36.086f, 29),
            Vec2(141.086f, 11)},
    };
    t[14] = {
        {Vec2(-12, -10), Vec2(-11, 13), Vec2(65, 19), Vec2(64, -13), Vec2(29, -53)},
        {Vec2(65, 19), Vec2(-11, 13), Vec2(27, 52)},
        {Vec2(-11, 13), Vec2(-12, -10), Vec2(-68, 2)},
    };
    // Kinds 15 and 16 share one outline; their art differs.
    t[15] = {
        {Vec2(42, 33), Vec2(90, 23), Vec2(89, -23), Vec2(43, -36), Vec2(-87, 1)},
        {Vec2(89, -23), Vec2(90, 23), Vec2(124, 56), Vec2(124, -61)},
    };
    t[16] = t[15];
    t[17] = {
        {Vec2(36, -34.992f), Vec2(63, -36.992f), Vec2(50, -61.992f)},
        {Vec2(72, 33.008f), Vec2(36, -34.992f), Vec2(38, 34.008f), Vec2(54, 55.008f)},
        {Vec2(38, 34.008f), Vec2(36, -34.992f), Vec2(-106, -5.992f)},
        {Vec2(148, 8.008f), Vec2(146, -10.992f), Vec2(63, -36.992f), Vec2(36, -34.992f), Vec2(72, 33.008f)},
    };
    return t;
}

} // namespace

FISHBodyType fishBodyType(int kind)
{
    switch (kind) {
    case 4:
    case 5:
    case 6:
    case 10:
    case 11: return FISHBodyType::POLYGON;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: return FISHBodyType::SHAPES;
    default: return FISHBodyType::BOX;
    }
}

const std::vector<FISHPolygon>& fishBodyPolygons(int kind)
{
    static const std::vector<std::vector<FISHPolygon>> table = makeTable();
    static const std::vector<FISHPolygon> none;
    // The range check has to come before the cast, since a negative kind would become a huge
    // index.
    return isFishKind(kind) ? table[static_cast<size_t>(kind)] : none;
}
