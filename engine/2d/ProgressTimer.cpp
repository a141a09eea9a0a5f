/*
 * Draws part of a sprite's picture according to a percentage, as a radial sweep or as a growing
 * bar. The visible shape is computed as triangles in a unit square with (0, 0) at the bottom left,
 * and draw() maps those points onto the sprite's quad, taking position and texture coordinates
 * together. Beforehand draw() rounds the percentage to steps of about one target pixel, and
 * getShownPercentage() does the same for the window. The sprite is retained but not added as a
 * child; it supplies the quad, texture, blend function and tint.
 */
#include "2d/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

constexpr float kFullTurn = 6.28318530717959f;

// A NaN coordinate becomes 0, because std::max(0.0f, NaN) returns its first argument.
Vec2 clamp01(const Vec2& p) { return Vec2(std::min(1.0f, std::max(0.0f, p.x)), std::min(1.0f, std::max(0.0f, p.y))); }

// Angle of p seen from m, measured from straight up, clockwise (or
// counter-clockwise), in [0, 2pi).
float sweepAngle(const Vec2& m, const Vec2& p, bool ccw)
{
    float dx = p.x - m.x;
    float dy = p.y - m.y;
    // The arguments are swapped from the usual (y, x), so 0 points up and angles grow clockwise;
    // negating dx mirrors the direction. Clockwise, a point straight right gives pi/2, and one
    // straight left gives -pi/2, which becomes 3pi/2 below.
    float a = std::atan2(ccw ? -dx : dx, dy);
    if (a < 0.0f) {
        a += kFullTurn;
    }
    return a;
}

// Where the ray from m (inside the unit square) along d leaves the square.
Vec2 exitPoint(const Vec2& m, const Vec2& d)
{
    float t = 1e9f;
    // Each axis gives the distance to the side the ray is heading for, and the nearer one wins.
    // From (0.5, 0.5) along (1, 0), t is 0.5 and the exit (1, 0.5). Components within 1e-7 of zero
    // are skipped, so a nearly parallel side causes no huge quotient.
    if (d.x > 1e-7f) {
        t = std::min(t, (1.0f - m.x) / d.x);
    } else if (d.x < -1e-7f) {
        t = std::min(t, -m.x / d.x);
    }
    if (d.y > 1e-7f) {
        t = std::min(t, (1.0f - m.y) / d.y);
    } else if (d.y < -1e-7f) {
        t = std::min(t, -m.y / d.y);
    }
    // Neither axis moved, so t still has its starting value; the result is then m itself.
    if (t > 1e8f) {
        t = 0.0f;
    }
    return clamp01(m + d * t);
}

} // namespace

ProgressTimer::ProgressTimer()
    : _type(Type::RADIAL)
    , _percentage(0.0f)
    , _sprite(nullptr)
    , _reverseDirection(false)
    , _midpoint(0.5f, 0.5f)
    , _barChangeRate(1.0f, 1.0f)
{
}

ProgressTimer::~ProgressTimer() { CC_SAFE_RELEASE(_sprite); }

// A null sprite is accepted: the timer is created and draws nothing until setSprite() supplies
// one.
ProgressTimer* ProgressTimer::create(Sprite* sp)
{
    auto* ret = new (std::nothrow) ProgressTimer();
    if (ret && ret->initWithSprite(sp)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sp)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _percentage = 0.0f;
    _type = Type::RADIAL;
    _reverseDirection = false;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1.0f, 1.0f);
    setSprite(sp);
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    if (std::isnan(percentage)) {
        percentage = 0.0f;
    }
    // The exact value is kept here; rounding to steps happens on use, since the number of steps
    // depends on the current scale.
    _percentage = std::min(100.0f, std::max(0.0f, percentage));
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == _sprite) {
        return;
    }
    // Retaining comes first because the old sprite might hold the last reference to the new one,
    // and releasing it could then destroy both.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(_sprite);
    _sprite = sprite;
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

// exitPoint() needs its start inside the unit square, and this clamp ensures it.
void ProgressTimer::setMidpoint(const Vec2& point) { _midpoint = clamp01(point); }

void ProgressTimer::setBarChangeRate(const Vec2& barChangeRate) { _barChangeRate = clamp01(barChangeRate); }

void ProgressTimer::setColor(const Color3B& color)
{
    if (_sprite) {
        _sprite->setColor(color);
    }
    Node::setColor(color);
}

const Color3B& ProgressTimer::getColor() const { return _sprite ? _sprite->getColor() : Node::getColor(); }

void ProgressTimer::setOpacity(GLubyte opacity)
{
    if (_sprite) {
        _sprite->setOpacity(opacity);
    }
    Node::setOpacity(opacity);
}

GLubyte ProgressTimer::getOpacity() const { return _sprite ? _sprite->getOpacity() : Node::getOpacity(); }

// Estimates how many pixels the moving edge travels from 0 to 100 percent and allows about one
// step for each. A radial radius of 50 pixels gives a rim of 314.16 and so 312 steps. Multiples of
// four make 25, 50 and 75 percent fall exactly on a step.
int ProgressTimer::getSweepSteps(const AffineTransform& nodeToTarget) const
{
    if (!_sprite) {
        return 0;
    }
    // A point of the unit square on the target, as draw() maps it.
    const RenderQuad& q = _sprite->getQuad();
    auto at = [&](float s, float t) {
        const float x = q.bl.x * (1 - s) * (1 - t) + q.br.x * s * (1 - t) + q.tl.x * (1 - s) * t + q.tr.x * s * t;
        const float y = q.bl.y * (1 - s) * (1 - t) + q.br.y * s * (1 - t) + q.tl.y * (1 - s) * t + q.tr.y * s * t;
        return PointApplyAffineTransform(Vec2(x, y), nodeToTarget);
    };
    const Vec2& m = _midpoint;
    float pixels = 0.0f;
    if (_type == Type::RADIAL) {
        // A ring's picture is round: its rim lies at the half size round the
        // midpoint, whatever the square's corners hold.
        const Vec2 centre = at(m.x, m.y);
        const float radius = std::max({centre.distance(at(0, m.y)), centre.distance(at(1, m.y)),
            centre.distance(at(m.x, 0)), centre.distance(at(m.x, 1))});
        pixels = kFullTurn * radius;
    } else {
        // The rate shortens the distance on its axis, so an axis with rate 0 adds nothing and the
        // longer travel decides.
        pixels = std::max(
            _barChangeRate.x * at(0, m.y).distance(at(1, m.y)), _barChangeRate.y * at(m.x, 0).distance(at(m.x, 1)));
    }
    // Four steps at the least; a hostile scale gives no endless count.
    constexpr float kMostSteps = 1048576.0f;
    // Written as a negation so that NaN is caught too; converting NaN to int below would be
    // undefined.
    if (!(pixels >= 4.0f)) {
        return 4;
    }
    // Rounds down to a multiple of four: 203.7 pixels become 4 * 50 = 200 steps. Taking the
    // minimum before the cast keeps the value within int.
    return 4 * static_cast<int>(std::min(pixels, kMostSteps) / 4.0f);
}

// With 200 steps, 33.4 percent is 66.8 steps, rounds to 67 and comes back as 33.5. Values under
// half a step from either end become exactly 0 or 100.
float ProgressTimer::stepPercentage(float percentage, int steps)
{
    if (steps <= 0) {
        return percentage;
    }
    const float n = static_cast<float>(steps);
    return std::round(percentage / 100.0f * n) / n * 100.0f;
}

float ProgressTimer::getShownPercentage() const
{
    // Without a view there is no window scale to measure against, so the exact percentage is
    // returned.
    const GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) {
        return _percentage;
    }
    const AffineTransform toWindow = AffineTransformConcat(
        getNodeToWorldAffineTransform(), AffineTransformMake(view->getScaleX(), 0, 0, view->getScaleY(), 0, 0));
    return stepPercentage(_percentage, getSweepSteps(toWindow));
}

// Uses the exact percentage, so the shape can differ by up to half a step from what draw() shows.
std::vector<Vec2> ProgressTimer::getVisibleTriangles() const { return visibleTriangles(_percentage); }

// Returns three points per triangle in the unit square. Each triangle begins with the same point,
// and its second point is the previous triangle's third; draw() relies on this order to rebuild
// the outline.
std::vector<Vec2> ProgressTimer::visibleTriangles(float percentage) const
{
    std::vector<Vec2> tris;
    const float alpha = percentage / 100.0f;
    // Zero shows nothing, even for a bar whose change rate is below 1 and whose formula would
    // still leave part of it visible.
    if (alpha <= 0.0f) {
        return tris;
    }
    if (_type == Type::BAR) {
        Vec2 m = _midpoint;
        if (_reverseDirection) {
            // Grow from the other side of each changing axis.
            if (_barChangeRate.x > 0.0f) {
                m.x = 1.0f - m.x;
            }
            if (_barChangeRate.y > 0.0f) {
                m.y = 1.0f - m.y;
            }
        }
        // The share of each axis that is covered. At alpha 0.5, rate 1 gives 0.5, rate 0.5 gives
        // 0.75 and rate 0 gives the full 1.
        Vec2 offset(
            1.0f - _barChangeRate.x + _barChangeRate.x * alpha, 1.0f - _barChangeRate.y + _barChangeRate.y * alpha);
        // The span grows out of the midpoint in proportion to the room on each side. With a share
        // of 0.25, m.x = 0 covers 0 to 0.25, and m.x = 0.5 covers 0.375 to 0.625.
        Vec2 lo(m.x - offset.x * m.x, m.y - offset.y * m.y);
        Vec2 hi(m.x + offset.x * (1.0f - m.x), m.y + offset.y * (1.0f - m.y));
        if (hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) {
            return tris;
        }
        tris = {lo, Vec2(hi.x, lo.y), hi, lo, hi, Vec2(lo.x, hi.y)};
        return tris;
    }

    // Radial: a fan round the midpoint from twelve o'clock.
    const Vec2 m = _midpoint;
    const bool ccw = _reverseDirection;
    const float sweep = alpha * kFullTurn;
    std::vector<Vec2> outline;
    outline.push_back(Vec2(m.x, 1.0f));
    // Listed in the order the sweep meets them, so the outline needs no sorting.
    const Vec2 cw[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    const Vec2 acw[4] = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
    const Vec2* corners = ccw ? acw : cw;
    for (int i = 0; i < 4; ++i) {
        float a = sweepAngle(m, corners[i], ccw);
        // A corner at angle 0 is left out because the starting point already stands there, as with
        // m.x = 1 clockwise. One exactly at the sweep angle is supplied by exitPoint() instead.
        if (a > 0.0f && a < sweep) {
            outline.push_back(corners[i]);
        }
    }
    // Ends on the very point it began with, so rounding in the sine and cosine of a full turn
    // leaves no gap.
    if (alpha >= 1.0f) {
        outline.push_back(Vec2(m.x, 1.0f));
    } else {
        // Sine gives x and cosine y because the angle starts from straight up. At 25 percent from
        // the centre the outline is (0.5, 1), (1, 1), (1, 0.5), which makes two triangles.
        Vec2 dir(std::sin(sweep) * (ccw ? -1.0f : 1.0f), std::cos(sweep));
        outline.push_back(exitPoint(m, dir));
    }
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        tris.push_back(m);
        tris.push_back(outline[i]);
        tris.push_back(outline[i + 1]);
    }
    return tris;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    if (!renderer || !_sprite) {
        return;
    }
    if (_sprite->isPlaceholder()) {
        // A missing image shows its placeholder whatever the percentage.
        _sprite->draw(renderer, transform, flags);
        return;
    }
    const int steps = getSweepSteps(AffineTransformConcat(transform, renderer->getDesignToTarget()));
    std::vector<Vec2> tris = visibleTriangles(stepPercentage(_percentage, steps));
    if (tris.empty()) {
        return;
    }
    const RenderQuad& q = _sprite->getQuad();
    const Color3B& sc = _sprite->getColor();
    // The products are computed as int, so 200 * 128 / 255 = 100 does not wrap at 256, and the
    // result fits a GLubyte again.
    Color4B color(static_cast<GLubyte>(sc.r * _displayedColor.r / 255),
        static_cast<GLubyte>(sc.g * _displayedColor.g / 255), static_cast<GLubyte>(sc.b * _displayedColor.b / 255),
        static_cast<GLubyte>(_sprite->getOpacity() * _displayedOpacity / 255));
    // A point of the unit square maps bilinearly onto the sprite's quad.
    auto at = [&](const Vec2& p) {
        float s = p.x, t = p.y;
        // The four weights sum to 1, and at a corner of the square that corner's weight is 1 and
        // the others 0.
        float wbl = (1 - s) * (1 - t), wbr = s * (1 - t), wtl = (1 - s) * t, wtr = s * t;
        RenderVertex v;
        v.x = q.bl.x * wbl + q.br.x * wbr + q.tl.x * wtl + q.tr.x * wtr;
        v.y = q.bl.y * wbl + q.br.y * wbr + q.tl.y * wtl + q.tr.y * wtr;
        v.u = q.bl.u * wbl + q.br.u * wbr + q.tl.u * wtl + q.tr.u * wtr;
        v.v = q.bl.v * wbl + q.br.v * wbr + q.tl.v * wtl + q.tr.v * wtr;
        v.color = color;
        return v;
    };
    // The triangles make a fan round their first point (the midpoint, or a
    // bar's corner): one polygon, which a software window draws as copies
    // of the rows of the picture it covers, far cheaper than filling them.
    if (renderer->canDrawQuadInside()) {
        // The tint goes onto a copy, since the sprite's own quad is const here.
        RenderQuad quad = q;
        for (RenderVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            v->color = color;
        }
        auto position = [&](const Vec2& p) {
            const RenderVertex v = at(p);
            return Vec2(v.x, v.y);
        };
        std::vector<Vec2> outline;
        // A fan of n triangles has n + 2 outline points: a bar's 6 entries give 4, a full sweep
        // with four corners gives 15 / 3 + 2 = 7.
        outline.reserve(tris.size() / 3 + 2);
        outline.push_back(position(tris[0]));
        outline.push_back(position(tris[1]));
        // After the first two points, each triangle adds just its third one, at indices 2, 5, 8
        // and so on.
        for (size_t i = 2; i < tris.size(); i += 3) {
            outline.push_back(position(tris[i]));
        }
        // A false result falls through, and the same shape goes out as plain triangles.
        if (renderer->drawQuadInside(_sprite->getTexture(), _sprite->getBlendFunc(), transform, quad, outline.data(),
                static_cast<int>(outline.size()))) {
            return;
        }
    }
    std::vector<RenderVertex> verts;
    std::vector<unsigned short> indices;
    verts.reserve(tris.size());
    for (const auto& p : tris) {
        // Points are not shared between triangles, so the indices simply count up. A fan has at
        // most five triangles, so 15 entries fit easily in an unsigned short.
        indices.push_back(static_cast<unsigned short>(verts.size()));
        verts.push_back(at(p));
    }
    renderer->drawTriangles(_sprite->getTexture(), _sprite->getBlendFunc(), transform, verts.data(),
        static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
}

} // namespace cocos2d
