/*
 * Draws shapes, gradients and pictures in software into a float RGBA buffer whose colours are
 * premultiplied by alpha, with row 0 at the top. A shape is an Inside test for a point: fill
 * samples it several times per pixel, turns the hits into coverage, asks the Paint for a colour
 * and passes both to blend. Finished canvases can be blurred, turned or drawn onto one another
 * while still premultiplied. Only toRGBA divides the alpha out again and rounds to bytes, so it
 * belongs at the end.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace artgen {

namespace {

// Samples per pixel side for anti-aliasing.
constexpr int kSamples = 4;

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

Colour mix(const Colour& a, const Colour& b, float t)
{
    // Clamping lets a gradient hold its end colours outside its own box.
    t = clamp01(t);
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

// Turns the point into a position t between the two colours, measured over the paint's own box and
// not the shape's. A vertical paint with y = 10 and h = 20 gives t = 0.25 at py = 15. A box
// without size yields the first colour instead of dividing by zero.
Colour Paint::at(float px, float py) const
{
    switch (kind) {
    case Kind::Solid: return from;
    case Kind::Vertical: return mix(from, to, h > 0 ? (py - y) / h : 0.0f);
    case Kind::Horizontal: return mix(from, to, w > 0 ? (px - x) / w : 0.0f);
    case Kind::Radial: {
        // Offsets are measured in half sides, so t reaches 1 on the ellipse that touches the box
        // edges. The corners, at about 1.41, are clamped to the outer colour.
        float dx = w > 0 ? (px - (x + w / 2)) / (w / 2) : 0.0f;
        float dy = h > 0 ? (py - (y + h / 2)) / (h / 2) : 0.0f;
        return mix(from, to, std::sqrt(dx * dx + dy * dy));
    }
    }
    return from;
}

// Sizes below 1 are raised to 1, so the buffer is never empty, and it starts fully transparent.
// The buffer's size is computed from _w and _h, which must therefore stay declared before _px in
// the class.
Canvas::Canvas(int width, int height)
    : _w(std::max(1, width))
    , _h(std::max(1, height))
    , _px(static_cast<size_t>(_w) * _h * 4, 0.0f)
{
}

void Canvas::blend(int x, int y, const Colour& c, float coverage)
{
    // Pixels off the canvas are skipped silently; drawRGBA relies on this for its clipping.
    if (x < 0 || y < 0 || x >= _w || y >= _h || coverage <= 0.0f) {
        return;
    }
    float a = clamp01(c.a * coverage);
    float* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// The colour must already be multiplied by its alpha, so it is added as it is; multiplying again
// would darken soft edges.
void Canvas::blendPremultiplied(int x, int y, const Colour& c)
{
    if (x < 0 || y < 0 || x >= _w || y >= _h || c.a <= 0.0f) {
        return;
    }
    float* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    float keep = 1.0f - clamp01(c.a);
    p[0] = c.r + p[0] * keep;
    p[1] = c.g + p[1] * keep;
    p[2] = c.b + p[2] * keep;
    p[3] = c.a + p[3] * keep;
}

// The box limits the work and must enclose the shape, since whatever lies outside it is cut off.
// With bx = 2.3 and bw = 4 the columns run from 2 to 6, so partly covered pixels at both edges are
// included.
void Canvas::fill(const Inside& inside, const Paint& paint, float bx, float by, float bw, float bh)
{
    int x0 = std::max(0, static_cast<int>(std::floor(bx)));
    int y0 = std::max(0, static_cast<int>(std::floor(by)));
    int x1 = std::min(_w, static_cast<int>(std::ceil(bx + bw)));
    int y1 = std::min(_h, static_cast<int>(std::ceil(by + bh)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each direction.
                    // Of the 16, 8 hits give a coverage of 0.5.
                    if (inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) {
                        ++hits;
                    }
                }
            }
            if (hits > 0) {
                blend(x, y, paint.at(x + 0.5f, y + 0.5f), static_cast<float>(hits) / (kSamples * kSamples));
            }
        }
    }
}

// Places the other canvas with its top left corner at (x, y) and clips what falls outside. It must
// be a different canvas, because its pixels are read while this one is being written.
void Canvas::draw(const Canvas& other, int x, int y, bool turn180)
{
    for (int oy = 0; oy < other._h; ++oy) {
        for (int ox = 0; ox < other._w; ++ox) {
            // A half turn mirrors both axes and keeps the size: in a 3 by 2 source the first
            // target pixel reads (2, 1).
            int sx = turn180 ? other._w - 1 - ox : ox;
            int sy = turn180 ? other._h - 1 - oy : oy;
            const float* s = &other._px[(static_cast<size_t>(sy) * other._w + sx) * 4];
            int tx = x + ox;
            int ty = y + oy;
            if (s[3] <= 0.0f || tx < 0 || ty < 0 || tx >= _w || ty >= _h) {
                continue;
            }
            float* p = &_px[(static_cast<size_t>(ty) * _w + tx) * 4];
            float keep = 1.0f - s[3];
            for (int c = 0; c < 4; ++c) {
                p[c] = s[c] + p[c] * keep;
            }
        }
    }
}

// Expects bytes with colours not multiplied by alpha. The pitch is the length of a row in bytes
// and may exceed w * 4 when rows are padded.
void Canvas::drawRGBA(const unsigned char* rgba, int w, int h, int pitch, int x, int y)
{
    for (int oy = 0; oy < h; ++oy) {
        for (int ox = 0; ox < w; ++ox) {
            const unsigned char* s = rgba + static_cast<size_t>(oy) * pitch + static_cast<size_t>(ox) * 4;
            if (s[3] == 0) {
                continue;
            }
            // The picture's alpha goes in as coverage with the colour's own alpha at 1, as blend
            // multiplies the two anyway.
            blend(x + ox, y + oy, Colour{s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, 1.0f}, s[3] / 255.0f);
        }
    }
}

void Canvas::blur(int rx, int ry)
{
    // One running-sum pass per direction over premultiplied pixels.
    auto pass = [this](int radius, bool vertical) {
        if (radius <= 0) {
            return;
        }
        int lines = vertical ? _w : _h;
        int length = vertical ? _h : _w;
        // The sums must read the original values, while results overwrite the canvas in place;
        // hence a copy of each line.
        std::vector<float> line(static_cast<size_t>(length) * 4);
        float span = 2.0f * radius + 1.0f;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float* {
                int x = vertical ? l : i, y = vertical ? i : l;
                return &_px[(static_cast<size_t>(y) * _w + x) * 4];
            };
            for (int i = 0; i < length; ++i) {
                std::copy(at(i), at(i) + 4, &line[static_cast<size_t>(i) * 4]);
            }
            float sum[4] = {0, 0, 0, 0};
            // Places beyond the edge add nothing, yet the sum is still divided by the full span,
            // so the image fades at its borders. With radius 2 on an opaque row, the first pixel
            // gets 3 / 5 = 0.6.
            for (int i = -radius; i <= radius; ++i) {
                if (i >= 0 && i < length) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += line[static_cast<size_t>(i) * 4 + c];
                    }
                }
            }
            for (int i = 0; i < length; ++i) {
                for (int c = 0; c < 4; ++c) {
                    at(i)[c] = sum[c] / span;
                }
                // Moves the window on by one pixel, so the cost does not grow with the radius.
                // With radius 2, after pixel 3 the value at 1 leaves and the one at 6 enters,
                // which leaves 2 to 6 for pixel 4.
                int out = i - radius, in = i + radius + 1;
                for (int c = 0; c < 4; ++c) {
                    if (out >= 0) {
                        sum[c] -= line[static_cast<size_t>(out) * 4 + c];
                    }
                    if (in < length) {
                        sum[c] += line[static_cast<size_t>(in) * 4 + c];
                    }
                }
            }
        }
    };
    pass(rx, false);
    // Works on the result of the horizontal pass, so together they average over a rectangle. A
    // radius of 0 leaves its direction untouched.
    pass(ry, true);
}

std::vector<unsigned char> Canvas::toRGBA() const
{
    std::vector<unsigned char> out(static_cast<size_t>(_w) * _h * 4);
    for (size_t i = 0; i < static_cast<size_t>(_w) * _h; ++i) {
        const float* p = &_px[i * 4];
        float a = clamp01(p[3]);
        for (int c = 0; c < 3; ++c) {
            // Undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5, stored as 128. Fully
            // transparent pixels become zero, which also avoids a division by zero.
            float v = a > 0.0f ? p[c] / a : 0.0f;
            out[i * 4 + c] = static_cast<unsigned char>(std::lround(clamp01(v) * 255.0f));
        }
        out[i * 4 + 3] = static_cast<unsigned char>(std::lround(a * 255.0f));
    }
    return out;
}

Canvas Canvas::turnedClockwise() const
{
    // Width and height swap. A canvas 4 wide and 3 high becomes 3 by 4, its pixel (0, 0) moves to
    // (2, 0) and (3, 0) to (2, 3).
    Canvas out(_h, _w);
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            // The top row becomes the right column.
            int tx = _h - 1 - y;
            int ty = x;
            const float* s = &_px[(static_cast<size_t>(y) * _w + x) * 4];
            float* d = &out._px[(static_cast<size_t>(ty) * out._w + tx) * 4];
            std::copy(s, s + 4, d);
        }
    }
    return out;
}

Inside rectShape(float x, float y, float w, float h)
{
    // The right and bottom edges are excluded, so rectangles that share an edge never both claim a
    // sample.
    return [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; };
}

Inside roundRectShape(float x, float y, float w, float h, float radius)
{
    // A radius over half the shorter side is cut down: 50 on a 100 by 20 box becomes 10, which
    // gives round ends.
    float r = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
    return [=](float px, float py) {
        if (px < x || px >= x + w || py < y || py >= y + h) {
            return false;
        }
        // Finds the nearest point of the inner box that holds the corner centres; only in the
        // corners can the distance exceed r. For that 100 by 20 box, (1, 1) is 9 away from (10,
        // 10) on both axes, and 162 > 100 puts it outside.
        float cx = std::min(std::max(px, x + r), x + w - r);
        float cy = std::min(std::max(py, y + r), y + h - r);
        float dx = px - cx;
        float dy = py - cy;
        return dx * dx + dy * dy <= r * r;
    };
}

Inside ellipseShape(float x, float y, float w, float h)
{
    float cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
    return [=](float px, float py) {
        if (rx <= 0 || ry <= 0) {
            return false;
        }
        float dx = (px - cx) / rx;
        float dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    };
}

namespace {

// Maps a pixel to the unit box [-1, 1] of the shape, y up.
struct Unit {
    // Centre and half sides of the box: x = 10 and w = 40 give cx = 30 and sx = 20.
    float cx, cy, sx, sy;
    Unit(float x, float y, float w, float h) : cx(x + w / 2), cy(y + h / 2), sx(w / 2), sy(h / 2) {}
    void map(float px, float py, float& ux, float& uy) const
    {
        ux = sx > 0 ? (px - cx) / sx : 0.0f;
        // The subtraction is reversed to turn y upwards, so the top edge of the box maps to 1. A
        // side without length maps to 0.
        uy = sy > 0 ? (cy - py) / sy : 0.0f;
    }
};

// The heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3, scaled to fill the unit box.
bool inHeart(float ux, float uy)
{
    float x = ux * 1.16f;
    // The shift centres the curve, which reaches higher above its origin than below. The lower
    // tip, at y = -1, thus falls at uy of about -0.97, just inside the box.
    float y = uy * 1.16f + 0.13f;
    float a = x * x + y * y - 1.0f;
    return a * a * a - x * x * y * y * y <= 0.0f;
}

bool inCircle(float ux, float uy, float cx, float cy, float r)
{
    float dx = ux - cx, dy = uy - cy;
    return dx * dx + dy * dy <= r * r;
}

// The stem under a spade or a club: a triangle widening downwards.
bool inStem(float ux, float uy)
{
    if (uy > -0.15f || uy < -1.0f) {
        return false;
    }
    // The half width grows from 0.08 at the top of the stem to about 0.44 at the bottom.
    float half = 0.08f + (-0.15f - uy) * 0.42f;
    return std::fabs(ux) <= half;
}

} // namespace

Inside heartShape(float x, float y, float w, float h)
{
    Unit u(x, y, w, h);
    return [=](float px, float py) {
        float ux, uy;
        u.map(px, py, ux, uy);
        return inHeart(ux, uy);
    };
}

Inside diamondShape(float x, float y, float w, float h)
{
    Unit u(x, y, w, h);
    return [=](float px, float py) {
        float ux, uy;
        u.map(px, py, ux, uy);
        // The top and bottom points lie at 0.98. At the sides the first condition alone would
        // reach about 1.15, so the second one cuts it at the box.
        return std::fabs(ux) * 0.85f + std::fabs(uy) <= 0.98f && std::fabs(ux) <= 1.0f;
    };
}

Inside spadeShape(float x, float y, float w, float h)
{
    Unit u(x, y, w, h);
    return [=](float px, float py) {
        float ux, uy;
        u.map(px, py, ux, uy);
        // An upside-down heart over the upper part, and the stem.
        float hy = -(uy - 0.28f) / 0.72f;
        // The line above maps uy from 1 down to -0.44 onto hy from -1 to 1, which puts the tip on
        // top; this one narrows the heart to 95 percent of the width.
        float hx = ux / 0.95f;
        return (hy >= -1.0f && hy <= 1.0f && inHeart(hx, hy)) || inStem(ux, uy);
    };
}

Inside clubShape(float x, float y, float w, float h)
{
    Unit u(x, y, w, h);
    return [=](float px, float py) {
        float ux, uy;
        u.map(px, py, ux, uy);
        // Three leaves of equal size, then a small circle for the gap between them: its centre (0,
        // 0.12) is 0.43 from the top leaf's centre, just beyond the radius of 0.42.
        return inCircle(ux, uy, 0.0f, 0.55f, 0.42f) || inCircle(ux, uy, -0.52f, -0.05f, 0.42f)
            || inCircle(ux, uy, 0.52f, -0.05f, 0.42f) || inCircle(ux, uy, 0.0f, 0.12f, 0.25f) || inStem(ux, uy);
    };
}

Inside starShape(float x, float y, float w, float h)
{
    // Ten corners, alternating between the outer and the inner radius.
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 10; ++i) {
        float angle = 3.14159265f * i / 5.0f;
        float r = (i % 2 == 0) ? 1.0f : 0.4f;
        // Sine for x and cosine for y start the star at its top point (0, 1); the next corner, an
        // inner one, is about (0.24, 0.32).
        corners.emplace_back(std::sin(angle) * r, std::cos(angle) * r);
    }
    Unit u(x, y, w, h);
    return [=](float px, float py) {
        float ux, uy;
        u.map(px, py, ux, uy);
        bool in = false;
        // Counts the edges crossed to the right of the point; an odd number means inside. Starting
        // j at the last corner closes the outline.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            float xi = corners[i].first, yi = corners[i].second;
            float xj = corners[j].first, yj = corners[j].second;
            // The first condition holds only when the edge's ends differ in height, so the
            // division is never by zero.
            if ((yi > uy) != (yj > uy) && ux < (xj - xi) * (uy - yi) / (yj - yi) + xi) {
                in = !in;
            }
        }
        return in;
    };
}

// Names must match exactly, and radius matters only for "roundrect". An unknown name gives an
// empty Inside, which callers must check for, since fill calls its shape without testing it.
Inside shapeByName(const std::string& name, float x, float y, float w, float h, float radius)
{
    if (name == "rect") {
        return rectShape(x, y, w, h);
    }
    if (name == "roundrect") {
        return roundRectShape(x, y, w, h, radius);
    }
    if (name == "circle") {
        // The circle takes the shorter side and is centred: in a 100 by 60 box it is 60 wide and
        // starts 20 from the left.
        float d = std::min(w, h);
        return ellipseShape(x + (w - d) / 2, y + (h - d) / 2, d, d);
    }
    if (name == "ellipse") {
        return ellipseShape(x, y, w, h);
    }
    if (name == "heart") {
        return heartShape(x, y, w, h);
    }
    if (name == "diamond") {
        return diamondShape(x, y, w, h);
    }
    if (name == "spade") {
        return spadeShape(x, y, w, h);
    }
    if (name == "club") {
        return clubShape(x, y, w, h);
    }
    if (name == "star") {
        return starShape(x, y, w, h);
    }
    return nullptr;
}

} // namespace artgen
