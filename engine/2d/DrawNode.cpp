/*
 * Turns shapes into coloured triangles in one list that is kept between frames. Outlines become
 * thick lines, each a quad of two triangles; fills are cut into triangles by ear clipping or
 * fanned round a centre. Colour and line width are fixed into the vertices when a shape is added,
 * so a later setLineWidth() changes only later shapes. The node's displayed colour, its opacity
 * and the blend function are applied in draw(), which sends the list to the renderer in chunks.
 */
#include "2d/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace cocos2d {

namespace {

constexpr float kPi = 3.14159265358979f;
// Vertices of one draw call at most (16-bit indices).
constexpr int kChunkVertices = 65535 - 65535 % 3;

Color4B toColor4B(const Color4F& c)
{
    auto ch = [](float v) { return static_cast<GLubyte>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f)); };
    return Color4B(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Sums the cross products of neighbouring corners, the last one pairing with the first. The result
// is positive for a counterclockwise outline with y upwards: (0,0) (1,0) (1,1) (0,1) gives 0 + 1 +
// 1 + 0 = 2, halved to 1.
float signedArea(const std::vector<Vec2>& p)
{
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        a += p[i].cross(p[(i + 1) % n]);
    }
    return a / 2.0f;
}

// Each cross product tells on which side of an edge p lies, and mixed signs put it outside. This
// works for either winding; a zero is neither sign, so a point on an edge or a corner counts as
// inside.
bool pointInTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c)
{
    float d1 = (b - a).cross(p - a);
    float d2 = (c - b).cross(p - b);
    float d3 = (a - c).cross(p - c);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

} // namespace

DrawNode::DrawNode(float lineWidth)
    : _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED)
    , _lineWidth(lineWidth > 0.0f ? lineWidth : 1.0f)
{
}

DrawNode* DrawNode::create(float defaultLineWidth)
{
    auto* ret = new (std::nothrow) DrawNode(defaultLineWidth);
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool DrawNode::init() { return Node::init(); }

void DrawNode::clear() { _triangles.clear(); }

// Scans the stored vertices on each call, so line thickness and round ends are part of the result.
Rect DrawNode::getDrawnBounds() const
{
    if (_triangles.empty()) {
        return Rect::ZERO;
    }
    // Starting from the first vertex instead of zero keeps the origin out of the bounds of shapes
    // that lie away from it.
    float x0 = _triangles[0].x, x1 = x0, y0 = _triangles[0].y, y1 = y0;
    for (const auto& v : _triangles) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Adds exactly three vertices, so the list stays a multiple of three, as getTriangleCount() and
// the chunks in draw() require.
void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color)
{
    _triangles.push_back(RenderVertex{a.x, a.y, color, 0, 0});
    _triangles.push_back(RenderVertex{b.x, b.y, color, 0, 0});
    _triangles.push_back(RenderVertex{c.x, c.y, color, 0, 0});
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color)
{
    // a b c d go round the quad.
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::addThickLine(const Vec2& from, const Vec2& to, float width, const Color4B& color)
{
    Vec2 dir = to - from;
    // A line of no length has no direction to normalize and adds nothing.
    if (dir.lengthSquared() <= 0.0f) {
        return;
    }
    dir.normalize();
    Vec2 n = dir.getPerp() * (width / 2.0f);
    // Half a width past each end, so that joined lines close their corners.
    Vec2 ext = dir * (width / 2.0f);
    // With width 2, a line from (0,0) to (10,0) covers x from -1 to 11 and y from -1 to 1.
    Vec2 a = from - ext, b = to + ext;
    addQuad(a + n, a - n, b - n, b + n, color);
}

// Drops repeated neighbours, makes the outline counterclockwise and cuts off one corner at a time
// until a triangle is left. An outline with fewer than three points after that adds nothing.
void DrawNode::addFilledPolygon(const std::vector<Vec2>& input, const Color4B& color)
{
    std::vector<Vec2> pts;
    for (const auto& p : input) {
        if (pts.empty() || !pts.back().equals(p)) {
            pts.push_back(p);
        }
    }
    // The outline closes itself, so a last point equal to the first would only add an edge of no
    // length.
    if (pts.size() > 1 && pts.front().equals(pts.back())) {
        pts.pop_back();
    }
    if (pts.size() < 3) {
        return;
    }
    // The corner test below reads a positive cross product as convex, which holds only for
    // counterclockwise order.
    if (signedArea(pts) < 0.0f) {
        std::reverse(pts.begin(), pts.end());
    }
    // Ear clipping: correct for concave outlines, a fan for convex ones.
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) {
        idx[i] = i;
    }
    size_t guard = 0;
    // Each pass removes one corner or leaves the loop, so n corners need at most n - 3 passes; the
    // guard is a further upper bound.
    while (idx.size() > 3 && guard < pts.size() * pts.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const Vec2& a = pts[idx[(i + idx.size() - 1) % idx.size()]];
            const Vec2& b = pts[idx[i]];
            const Vec2& c = pts[idx[(i + 1) % idx.size()]];
            if ((b - a).cross(c - b) <= 0.0f) {
                continue; // reflex or flat corner
            }
            bool ear = true;
            for (size_t j = 0; j < idx.size() && ear; ++j) {
                const Vec2& p = pts[idx[j]];
                // Compared by address, so just the triangle's own three corners are skipped, not
                // other corners at the same position.
                if (&p == &a || &p == &b || &p == &c) {
                    continue;
                }
                ear = !pointInTriangle(p, a, b, c);
            }
            if (ear) {
                addTriangle(a, b, c, color);
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                // The erase has changed the neighbours and shifted the positions, so the search
                // starts again from the front.
                break;
            }
        }
        if (!clipped) {
            break; // self-intersecting outline: finish with a fan below
        }
    }
    // Normally three corners are left and give the last triangle: a convex pentagon loses two ears
    // above and ends with its third triangle here.
    for (size_t i = 1; i + 1 < idx.size(); ++i) {
        addTriangle(pts[idx[0]], pts[idx[i]], pts[idx[i + 1]], color);
    }
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color)
{
    // The point is a square centred on its position, at least 1 wide; size 4 reaches 2 units each
    // way.
    float h = std::max(pointSize, 1.0f) / 2.0f;
    Color4B c = toColor4B(color);
    addQuad(Vec2(point.x - h, point.y - h), Vec2(point.x + h, point.y - h), Vec2(point.x + h, point.y + h),
        Vec2(point.x - h, point.y + h), c);
}

void DrawNode::drawPoints(const Vec2* positions, unsigned int numberOfPoints, const Color4F& color)
{
    drawPoints(positions, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* positions, unsigned int numberOfPoints, float pointSize, const Color4F& color)
{
    if (!positions) {
        return;
    }
    for (unsigned int i = 0; i < numberOfPoints; ++i) {
        drawPoint(positions[i], pointSize, color);
    }
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    addThickLine(origin, destination, _lineWidth, toColor4B(color));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color)
{
    Vec2 pts[4] = {p1, p2, p3, p4};
    drawPoly(pts, 4, true, color);
}

void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color)
{
    if (!poli || numberOfPoints < 2) {
        return;
    }
    Color4B c = toColor4B(color);
    for (unsigned int i = 0; i + 1 < numberOfPoints; ++i) {
        addThickLine(poli[i], poli[i + 1], _lineWidth, c);
    }
    // With two points the closing line would only repeat the first one.
    if (closePolygon && numberOfPoints > 2) {
        addThickLine(poli[numberOfPoints - 1], poli[0], _lineWidth, c);
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
    float scaleX, float scaleY, const Color4F& color)
{
    // The clamp keeps the division below away from zero and bounds the number of points.
    segments = std::max(3u, std::min(segments, 4096u));
    std::vector<Vec2> pts;
    // The last step comes back to the starting angle, so 4 segments give 5 points and the outline
    // is closed without asking drawPoly() to close it.
    for (unsigned int i = 0; i <= segments; ++i) {
        float rads = angle + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.emplace_back(center.x + radius * std::cos(rads) * scaleX, center.y + radius * std::sin(rads) * scaleY);
    }
    // The outline ends where it began, so one more point adds the radius at the starting angle.
    if (drawLineToCenter) {
        pts.push_back(center);
    }
    drawPoly(pts.data(), static_cast<unsigned int>(pts.size()), false, color);
}

void DrawNode::drawCircle(
    const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter, const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawQuadBezier(
    const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments, const Color4F& color)
{
    segments = std::max(1u, std::min(segments, 4096u));
    std::vector<Vec2> pts;
    // Both ends are included, so the curve starts at origin and ends at destination. The weights
    // add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    for (unsigned int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        pts.push_back(origin * (u * u) + control * (2.0f * u * t) + destination * (t * t));
    }
    drawPoly(pts.data(), static_cast<unsigned int>(pts.size()), false, color);
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
    unsigned int segments, const Color4F& color)
{
    segments = std::max(1u, std::min(segments, 4096u));
    std::vector<Vec2> pts;
    // Same stepping as the quadratic curve, with four weights: at t = 0.5 they are 0.125, 0.375,
    // 0.375 and 0.125.
    for (unsigned int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        pts.push_back(origin * (u * u * u) + control1 * (3.0f * u * u * t) + control2 * (3.0f * u * t * t)
            + destination * (t * t * t));
    }
    drawPoly(pts.data(), static_cast<unsigned int>(pts.size()), false, color);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color)
{
    // Larger dots get more sides: radius 10 gives 20, while anything up to 6 gets 12 and anything
    // from 32 gets 64.
    unsigned int segments = static_cast<unsigned int>(std::min(64.0f, std::max(12.0f, radius * 2.0f)));
    drawSolidCircle(pos, radius, 0.0f, segments, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    Color4B c = toColor4B(color);
    Vec2 dir = to - from;
    // When both ends coincide there is no direction for the quad, and only the dots are drawn.
    if (dir.lengthSquared() > 0.0f) {
        Vec2 n = dir.getNormalized().getPerp() * radius;
        addQuad(from + n, from - n, to - n, to + n, c);
    }
    // Round ends.
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(
    const Vec2* verts, int count, const Color4F& fillColor, float borderWidth, const Color4F& borderColor)
{
    if (!verts || count < 2) {
        return;
    }
    std::vector<Vec2> pts(verts, verts + count);
    // A fully transparent fill adds no triangles, and neither do two points, which enclose
    // nothing.
    if (fillColor.a > 0.0f) {
        addFilledPolygon(pts, toColor4B(fillColor));
    }
    if (borderWidth <= 0.0f || borderColor.a <= 0.0f) {
        return;
    }
    // A mitered band borderWidth thick on each side of the outline.
    Color4B c = toColor4B(borderColor);
    // Repeated neighbours, and below a repeated closing point, are removed because an edge of no
    // length has no normal to build the corners from.
    std::vector<Vec2> pure;
    for (const auto& p : pts) {
        if (pure.empty() || !pure.back().equals(p)) {
            pure.push_back(p);
        }
    }
    if (pure.size() > 1 && pure.front().equals(pure.back())) {
        pure.pop_back();
    }
    size_t n = pure.size();
    if (n < 2) {
        return;
    }
    std::vector<Vec2> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 v0 = pure[(i + n - 1) % n], v1 = pure[i], v2 = pure[(i + 1) % n];
        Vec2 n1 = (v1 - v0).getPerp().getNormalized();
        Vec2 n2 = (v2 - v1).getPerp().getNormalized();
        // The sum of the two edge normals divided by this value reaches exactly 1 along each
        // normal, which keeps the band evenly thick round the corner. Normals (1,0) and (0,1) give
        // 1 and so the offset (1,1). As the outline folds back on itself the value nears 0 and the
        // corner would shoot far out; at 0.05 it is about 6.3 widths long, and from there down the
        // second normal is used alone.
        float denom = n1.dot(n2) + 1.0f;
        Vec2 offset = denom > 0.05f ? (n1 + n2) * (1.0f / denom) : n2;
        offsets[i] = offset * borderWidth;
    }
    // Neighbouring quads share their corner points, so the band has no gaps at the joints. Which
    // side is called outer depends on the winding, but the band is the same either way.
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vec2 innerA = pure[i] - offsets[i], outerA = pure[i] + offsets[i];
        Vec2 innerB = pure[j] - offsets[j], outerB = pure[j] + offsets[j];
        addQuad(innerA, innerB, outerB, outerA, c);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Vec2 pts[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(pts, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color)
{
    if (!poli || numberOfPoints < 3) {
        return;
    }
    addFilledPolygon(std::vector<Vec2>(poli, poli + numberOfPoints), toColor4B(color));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
    float scaleY, const Color4F& color)
{
    // Limited as in drawCircle(), so there are at least three triangles round the centre.
    segments = std::max(3u, std::min(segments, 4096u));
    Color4B c = toColor4B(color);
    Vec2 prev;
    for (unsigned int i = 0; i <= segments; ++i) {
        float rads = angle + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 p(center.x + radius * std::cos(rads) * scaleX, center.y + radius * std::sin(rads) * scaleY);
        // The first point only sets prev; each later one closes a triangle, so 4 segments give 5
        // points and 4 triangles.
        if (i > 0) {
            addTriangle(center, prev, p, c);
        }
        prev = p;
    }
}

void DrawNode::drawSolidCircle(
    const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)
{
    addTriangle(p1, p2, p3, toColor4B(color));
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    (void)flags;
    // A null renderer means the tree is walked without drawing, as ClippingNode does for hidden
    // children.
    if (!renderer || _triangles.empty()) {
        return;
    }
    // Plain ascending indices, built once and shared by all DrawNodes; the highest, 65534, still
    // fits an unsigned short.
    static std::vector<unsigned short> s_indices;
    if (s_indices.empty()) {
        s_indices.resize(kChunkVertices);
        for (int i = 0; i < kChunkVertices; ++i) {
            s_indices[static_cast<size_t>(i)] = static_cast<unsigned short>(i);
        }
    }
    // The tint goes into a copy, because multiplying the stored colours would darken them further
    // with each frame. Untinted nodes skip the copy.
    const bool tinted = _displayedOpacity != 255 || _displayedColor != Color3B::WHITE;
    std::vector<RenderVertex> tintedVerts;
    const RenderVertex* verts = _triangles.data();
    if (tinted) {
        tintedVerts = _triangles;
        for (auto& v : tintedVerts) {
            // Integer scaling that rounds down: 200 under a displayed 128 becomes 100, and 255
            // leaves a channel unchanged.
            v.color.r = static_cast<GLubyte>(v.color.r * _displayedColor.r / 255);
            v.color.g = static_cast<GLubyte>(v.color.g * _displayedColor.g / 255);
            v.color.b = static_cast<GLubyte>(v.color.b * _displayedColor.b / 255);
            v.color.a = static_cast<GLubyte>(v.color.a * _displayedOpacity / 255);
        }
        verts = tintedVerts.data();
    }
    int total = static_cast<int>(_triangles.size());
    // Each call gets a pointer to its own first vertex, so the same indices from 0 serve every
    // chunk. The chunk size is a multiple of three, so no triangle is split: 70002 vertices go out
    // as 65535 and 4467.
    for (int start = 0; start < total; start += kChunkVertices) {
        int n = std::min(kChunkVertices, total - start);
        renderer->drawTriangles(nullptr, _blendFunc, transform, verts + start, n, s_indices.data(), n);
    }
}

} // namespace cocos2d
