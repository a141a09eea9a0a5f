/*
 * Covers a polygon with rectangles made of the pixels whose centres it contains, clipped to a box.
 * Each pixel row is cut at its centre height; the sorted edge crossings, taken in pairs, give runs
 * of columns by the even-odd rule. Consecutive rows with identical runs are merged into taller
 * rectangles.
 */
#include "renderer/PolygonSpans.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

struct Run {
    int x0, x1; // columns, x1 past the last
};

} // namespace

std::vector<PixelRect> polygonSpans(const Vec2* points, int count, const PixelRect& box)
{
    std::vector<PixelRect> out;
    if (!points || count < 3 || box.empty()) {
        return out;
    }
    double minY = points[0].y, maxY = points[0].y;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            return out;
        }
        minY = std::min(minY, static_cast<double>(points[i].y));
        maxY = std::max(maxY, static_cast<double>(points[i].y));
    }
    // Only the rows whose centres the polygon can reach, inside the box.
    const double firstRow = std::max(static_cast<double>(box.y), std::floor(minY - 0.5) + 1.0);
    const double endRow = std::min(static_cast<double>(box.y) + box.h, std::ceil(maxY - 0.5) + 1.0);
    if (!(firstRow < endRow)) {
        return out;
    }
    // Both ends now lie within the box, so the casts cannot overflow however far the points reach.
    const int y0 = static_cast<int>(firstRow);
    const int y1 = static_cast<int>(endRow);
    const double left = box.x;
    const double right = static_cast<double>(box.x) + box.w;

    std::vector<double> crossings;
    std::vector<Run> row, open;
    int openFrom = y0;
    auto close = [&](int y) {
        for (const Run& r : open) {
            out.push_back(PixelRect{r.x0, openFrom, r.x1 - r.x0, y - openFrom});
        }
        open.clear();
    };
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % count];
            const double ay = a.y, by = b.y;
            // Counting only one end as inclusive makes a corner shared by two edges count
            // consistently, keeps the crossings even in number, and excludes level edges, which
            // would divide by zero.
            if ((ay <= yc) != (by <= yc)) {
                crossings.push_back(a.x + (yc - ay) * (static_cast<double>(b.x) - a.x) / (by - ay));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        row.clear();
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Columns whose centres lie in [from, to).
            const double from = std::min(right, std::max(left, std::ceil(crossings[i] - 0.5)));
            // Crossings at 2.3 and 5.5 give columns 2 to 4: centre 2.5 is inside, while centre 5.5
            // falls on the excluded end.
            const double to = std::min(right, std::max(left, std::ceil(crossings[i + 1] - 0.5)));
            const int x0 = static_cast<int>(from);
            const int x1 = static_cast<int>(to);
            if (x0 >= x1) {
                continue;
            }
            // Joins touching runs so that equal coverage compares equal between rows.
            if (!row.empty() && row.back().x1 == x0) {
                row.back().x1 = x1;
            } else {
                row.push_back(Run{x0, x1});
            }
        }
        const bool same = row.size() == open.size()
            && std::equal(row.begin(), row.end(), open.begin(),
                [](const Run& p, const Run& q) { return p.x0 == q.x0 && p.x1 == q.x1; });
        if (!same) {
            // Emits the finished block before its start row is replaced: runs unchanged from row 3
            // to 6 close at 7 with height 4.
            close(y);
            open = row;
            openFrom = y;
        }
    }
    // The last block has no differing row after it to close it.
    close(y1);
    return out;
}

} // namespace cocos2d
