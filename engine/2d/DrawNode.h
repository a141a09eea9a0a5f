#pragma once
// A node that draws shapes it was given: polygons, rectangles, circles,
// segments, dots and lines. Shapes accumulate until clear(). Colours are
// multiplied by the node's displayed colour and opacity.
#include <vector>

#include "2d/Node.h"
#include "renderer/Renderer.h"

namespace cocos2d {

class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2.0f);
    bool init() override;

    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* positions, unsigned int numberOfPoints, const Color4F& color);
    void drawPoints(const Vec2* positions, unsigned int numberOfPoints, float pointSize, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
        float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
        const Color4F& color);
    void drawQuadBezier(
        const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments, const Color4F& color);
    void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
        unsigned int segments, const Color4F& color);
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    // A line of the given half width with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Filled polygon (convex or not) with an optional border borderWidth
    // thick on each side of the outline.
    void drawPolygon(
        const Vec2* verts, int count, const Color4F& fillColor, float borderWidth, const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
        float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);

    void clear();

    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    void setLineWidth(float lineWidth) { _lineWidth = lineWidth > 0.0f ? lineWidth : 1.0f; }
    float getLineWidth() const { return _lineWidth; }

    // Triangles held so far (three vertices each), in node space.
    size_t getTriangleCount() const { return _triangles.size() / 3; }
    // The union of everything drawn, in node space (zero when empty).
    Rect getDrawnBounds() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    explicit DrawNode(float lineWidth = 2.0f);
    ~DrawNode() override = default;

    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);
    void addThickLine(const Vec2& from, const Vec2& to, float width, const Color4B& color);
    void addFilledPolygon(const std::vector<Vec2>& points, const Color4B& color);

    std::vector<RenderVertex> _triangles;
    BlendFunc _blendFunc;
    float _lineWidth;
};

} // namespace cocos2d
