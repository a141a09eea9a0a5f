// The rectangles a polygon covers must be exactly the pixels whose centres
// lie inside it (even-odd), each pixel once, rows with the same runs taken
// together; hostile points give nothing or stay inside the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "renderer/PolygonSpans.h"

using namespace cocos2d;

namespace {

// A point is inside when an odd number of edges cross its row at or left of it.
bool insideEvenOdd(const std::vector<Vec2>& poly, double px, double py)
{
    bool in = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& a = poly[i];
        // The modulo joins the last point to the first, so the outline need not repeat its start.
        const Vec2& b = poly[(i + 1) % poly.size()];
        // An end lying exactly on the row counts as above it. A corner shared by two edges is thus
        // crossed once when the outline passes through, and a level edge is skipped, so the
        // division below never has a zero divisor.
        if ((a.y <= py) != (b.y <= py)) {
            const double x = a.x + (py - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            // A centre exactly on a left edge is inside and one on a right edge is outside, so
            // shapes sharing an edge do not both claim the pixel.
            if (x <= px) {
                in = !in;
            }
        }
    }
    return in;
}

// The ring's fan: the middle, twelve o'clock, the corners passed, the end of
// the sweep, as a countdown draws it on the window.
std::vector<Vec2> fan(float cx, float cy, float half, float percent)
{
    std::vector<Vec2> p{Vec2(cx, cy), Vec2(cx, cy - half)};
    // The percentage becomes an angle in radians, clockwise from twelve o'clock with y pointing
    // down.
    const float sweep = percent / 100.0f * 6.2831853f;
    const Vec2 corners[4] = {
        Vec2(cx + half, cy - half), Vec2(cx + half, cy + half), Vec2(cx - half, cy + half), Vec2(cx - half, cy - half)};
    for (int i = 0; i < 4; ++i) {
        // Corner i lies at 45 + 90 * i degrees. At 71 percent the sweep is about 4.46, past 0.785,
        // 2.356 and 3.927 but short of 5.498, so three corners are added.
        if (sweep > (0.785398f + 1.570796f * static_cast<float>(i))) {
            p.push_back(corners[i]);
        }
    }
    const float dx = std::sin(sweep), dy = -std::cos(sweep);
    // Stretches the direction until its longer part equals half, which puts the end on the
    // square's border. At 25 percent that is (cx + half, cy). Sine and cosine are never both zero,
    // so the divisor is not zero.
    const float t = half / std::max(std::fabs(dx), std::fabs(dy));
    p.push_back(Vec2(cx + dx * t, cy + dy * t));
    return p;
}

TEST(PolygonSpansTest, CoversExactlyThePixelsWhoseCentresLieInsideEachOnce)
{
    struct Case {
        const char* name;
        std::vector<Vec2> poly;
        PixelRect box;
    };
    // The second square shows the rule for centres: from 10.4 to 20.4 it holds the centres 10.5 to
    // 19.5, so columns 10 to 19. Row 20 has its centre on the lower edge at 20.5 and stays out.
    const std::vector<Case> cases = {
        {"a square on pixel edges", {Vec2(10, 10), Vec2(20, 10), Vec2(20, 20), Vec2(10, 20)}, {0, 0, 40, 40}},
        {"a square between centres", {Vec2(10.4f, 9.6f), Vec2(20.4f, 9.6f), Vec2(20.4f, 20.5f), Vec2(10.4f, 20.5f)},
            {0, 0, 40, 40}},
        {"a thin triangle", {Vec2(3, 2), Vec2(37.7f, 5.2f), Vec2(4.1f, 9.9f)}, {0, 0, 40, 40}},
        {"a ring's sweep past a half", fan(20.3f, 19.8f, 17.0f, 71.0f), {0, 0, 40, 40}},
        {"a ring's sweep of a sliver", fan(20, 20, 17.0f, 1.5f), {0, 0, 40, 40}},
        {"a ring's whole sweep", fan(20, 20, 17.0f, 99.9f), {0, 0, 40, 40}},
        {"a concave star",
            {Vec2(20, 1), Vec2(24, 15), Vec2(39, 16), Vec2(26, 24), Vec2(31, 38), Vec2(20, 29), Vec2(8, 38),
                Vec2(14, 24), Vec2(1, 16), Vec2(16, 15)},
            {0, 0, 40, 40}},
        {"crossing the box's edges", fan(5, 36, 17.0f, 60.0f), {2, 3, 30, 35}},
        {"wholly outside the box", {Vec2(50, 50), Vec2(60, 50), Vec2(55, 60)}, {0, 0, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelRect> runs = polygonSpans(c.poly.data(), static_cast<int>(c.poly.size()), c.box);
        // Counts how often each pixel is covered, so a pixel covered twice shows up as 2 and fails
        // just like one left out.
        std::vector<int> cover(40 * 40, 0);
        for (const PixelRect& r : runs) {
            ASSERT_FALSE(r.empty());
            // These bounds must hold before the loops below, as they keep the index inside the 40
            // x 40 grid.
            ASSERT_GE(r.x, c.box.x);
            ASSERT_GE(r.y, c.box.y);
            ASSERT_LE(r.x + r.w, c.box.x + c.box.w);
            ASSERT_LE(r.y + r.h, c.box.y + c.box.h);
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    ++cover[static_cast<size_t>(y * 40 + x)];
                }
            }
        }
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inBox = x >= c.box.x && x < c.box.x + c.box.w && y >= c.box.y && y < c.box.y + c.box.h;
                const int want = inBox && insideEvenOdd(c.poly, x + 0.5, y + 0.5) ? 1 : 0;
                // The counter is raised only for a mismatch, so first keeps the topmost, leftmost
                // wrong pixel.
                if (cover[static_cast<size_t>(y * 40 + x)] != want && wrong++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at " << first;
    }
}

TEST(PolygonSpansTest, RowsWithTheSameRunsAreOneRectangle)
{
    const Vec2 square[4] = {Vec2(10, 10), Vec2(20, 10), Vec2(20, 20), Vec2(10, 20)};
    const std::vector<PixelRect> one = polygonSpans(square, 4, PixelRect{0, 0, 40, 40});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 10);
    EXPECT_EQ(one[0].y, 10);
    EXPECT_EQ(one[0].w, 10);
    EXPECT_EQ(one[0].h, 10);

    // A nearly whole sweep of a 170-pixel ring: a few hundred copies at most,
    // not a copy per pixel row and run.
    const std::vector<Vec2> ring = fan(85, 85, 85, 97.0f);
    const std::vector<PixelRect> runs = polygonSpans(ring.data(), static_cast<int>(ring.size()), {0, 0, 170, 170});
    // The gap left of twelve o'clock splits the rows above the middle into two runs each, at most
    // 2 x 85. The full rows below it can merge, and the 4 leaves a little room.
    EXPECT_LE(runs.size(), 2u * 85u + 4u);
}

TEST(PolygonSpansTest, HostilePointsGiveNothingOrStayInsideTheBox)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PixelRect box{0, 0, 64, 64};
    const Vec2 withNan[3] = {Vec2(0, 0), Vec2(nan, 10), Vec2(10, 10)};
    // One coordinate that is not finite discards the whole polygon, not just its edge.
    EXPECT_TRUE(polygonSpans(withNan, 3, box).empty());
    const Vec2 withInf[3] = {Vec2(0, 0), Vec2(inf, 10), Vec2(10, 10)};
    EXPECT_TRUE(polygonSpans(withInf, 3, box).empty());
    const Vec2 two[2] = {Vec2(0, 0), Vec2(10, 10)};
    EXPECT_TRUE(polygonSpans(two, 2, box).empty());
    EXPECT_TRUE(polygonSpans(nullptr, 3, box).empty());
    const Vec2 square[4] = {Vec2(10, 10), Vec2(20, 10), Vec2(20, 20), Vec2(10, 20)};
    EXPECT_TRUE(polygonSpans(square, 4, PixelRect{0, 0, 0, 64}).empty());

    // Enormous but finite: the whole box, once.
    const Vec2 huge[4] = {Vec2(-3e38f, -3e38f), Vec2(3e38f, -3e38f), Vec2(3e38f, 3e38f), Vec2(-3e38f, 3e38f)};
    const std::vector<PixelRect> all = polygonSpans(huge, 4, box);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].w, 64);
    EXPECT_EQ(all[0].h, 64);
}

} // namespace
