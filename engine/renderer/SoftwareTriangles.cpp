#include "renderer/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/Log.h"

namespace cocos2d {
namespace softwaretriangles {

namespace {

// SDL's int.
constexpr int64_t kBound = 2147483647;
// Pieces are cut to stay under half the bound: cutting their corners to
// whole pixels grows them a little, and nothing is gained by cutting finer.
constexpr double kPieceTarget = 1073741824.0;
// Edges are cut into at most this many parts; a triangle that would still
// pass the bound lies far outside any window.
constexpr int kMostCuts = 64;
// Positions and texels are taken as SDL takes them up to here (far beyond
// any target or texture), so that nothing below passes 64 bits.
constexpr float kFarthest = 268435456.0f;
// How far below a whole texel a coordinate is still taken for that texel.
constexpr float kSnap = 1.0f / 1024.0f;

// A vertex's position as SDL fills with it: cut to a whole pixel, doubled.
int64_t fixedPoint(float p)
{
    const float clamped = p > -kFarthest ? std::min(p, kFarthest) : -kFarthest;
    return 2 * static_cast<int64_t>(clamped);
}

// A texture coordinate as SDL fills with it: u * size cut to a whole texel.
int64_t texelOf(float t, int size)
{
    const float s = t * static_cast<float>(size);
    return s > 0.0f ? static_cast<int64_t>(std::min(s, kFarthest)) : 0;
}

// What SDL multiplies filling a triangle: its doubled-position area (0 for
// a flat triangle, which SDL skips), whether that area itself stays in
// range, and the texel coordinate it multiplies the area with; and the
// triangle's largest texel coordinate, which a piece of it may multiply with.
struct Product {
    int64_t area = 0;
    bool inRange = true;
    int64_t factor = 0;
    int64_t largest = 0;

    bool passes() const { return !inRange || factor * area > kBound; }
};

Product productOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height)
{
    const SDL_Vertex* v[3] = {&a, &b, &c};
    int64_t x[3], y[3], s[3], t[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = fixedPoint(v[k]->position.x);
        y[k] = fixedPoint(v[k]->position.y);
        s[k] = texelOf(v[k]->tex_coord.x, width);
        t[k] = texelOf(v[k]->tex_coord.y, height);
    }
    Product p;
    const int64_t first = (x[1] - x[0]) * (y[2] - y[0]);
    const int64_t second = (y[1] - y[0]) * (x[2] - x[0]);
    p.area = std::llabs(first - second);
    p.inRange = std::llabs(first) <= kBound && std::llabs(second) <= kBound && p.area <= kBound;
    // SDL takes one texel off the triangle's largest texel x and y, then
    // multiplies the third vertex's by the area.
    int64_t s2 = s[2];
    int64_t t2 = t[2];
    if (s2 == std::max({s[0], s[1], s[2]}) && s2 > std::min({s[0], s[1], s[2]})) {
        --s2;
    }
    if (t2 == std::max({t[0], t[1], t[2]}) && t2 > std::min({t[0], t[1], t[2]})) {
        --t2;
    }
    p.factor = std::max(s2, t2);
    p.largest = std::max({s[0], s[1], s[2], t[0], t[1], t[2]});
    return p;
}

// True when no triangle between these vertices can pass the bound: twice a
// triangle's area is at most its box's, a pixel more each way for the cut.
bool surelyInRange(const SDL_Vertex* v, int count, int width, int height)
{
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    float maxU = 0.0f, maxV = 0.0f;
    for (int i = 0; i < count; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
        maxU = std::max(maxU, v[i].tex_coord.x);
        maxV = std::max(maxV, v[i].tex_coord.y);
    }
    const double w = static_cast<double>(maxX) - minX + 2.0;
    const double h = static_cast<double>(maxY) - minY + 2.0;
    const double texel = std::max(static_cast<double>(maxU) * width, static_cast<double>(maxV) * height) + 1.0;
    // Written so that NaN answers no.
    return 4.0 * w * h * texel < static_cast<double>(kBound);
}

struct Tri {
    int i[3];
};

// Whether SDL takes the triangles prev and cur, in this order, for one
// upright rectangle of one colour and copies it (its own test, on the
// positions as given).
bool pairedIntoCopy(const SDL_Vertex* v, const Tri& prev, const Tri& cur)
{
    int shared = 0;
    for (int p : prev.i) {
        shared += p == cur.i[0] || p == cur.i[1] || p == cur.i[2];
    }
    if (shared != 2) {
        return false;
    }
    auto x = [v](int k) { return v[k].position.x; };
    auto y = [v](int k) { return v[k].position.y; };
    const int k0 = cur.i[0], k1 = cur.i[1], k2 = cur.i[2];
    int a, b;
    if (x(k0) <= x(k1) && y(k0) <= y(k1)) {
        a = x(k0) <= x(k2) && y(k0) <= y(k2) ? k0 : k2;
    } else {
        a = x(k1) <= x(k2) && y(k1) <= y(k2) ? k1 : k2;
    }
    if (x(k0) >= x(k1) && y(k0) >= y(k1)) {
        b = x(k0) >= x(k2) && y(k0) >= y(k2) ? k0 : k2;
    } else {
        b = x(k1) >= x(k2) && y(k1) >= y(k2) ? k1 : k2;
    }
    auto third = [a, b](const Tri& t) {
        if (t.i[0] != a && t.i[0] != b) {
            return t.i[0];
        }
        return t.i[1] != a && t.i[1] != b ? t.i[1] : t.i[2];
    };
    auto corner = [&](int c) { return (x(a) == x(c) && y(b) == y(c)) || (y(a) == y(c) && x(b) == x(c)); };
    const int c = third(cur);
    const int c2 = third(prev);
    if (!corner(c) || !corner(c2)) {
        return false;
    }
    auto same = [v](int p, int q) {
        return v[p].color.r == v[q].color.r && v[p].color.g == v[q].color.g && v[p].color.b == v[q].color.b
            && v[p].color.a == v[q].color.a;
    };
    return same(a, b) && same(a, c) && same(a, c2);
}

Uint8 colourBetween(float value) { return static_cast<Uint8>(std::lround(std::min(255.0f, std::max(0.0f, value)))); }

float coordinateBetween(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// a + (b - a) * fb + (c - a) * fc, every attribute.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float fb, float fc)
{
    auto mix = [fb, fc](float pa, float pb, float pc) { return pa + (pb - pa) * fb + (pc - pa) * fc; };
    SDL_Vertex out;
    out.position.x = mix(a.position.x, b.position.x, c.position.x);
    out.position.y = mix(a.position.y, b.position.y, c.position.y);
    out.tex_coord.x = coordinateBetween(mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x));
    out.tex_coord.y = coordinateBetween(mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y));
    out.color.r = colourBetween(mix(a.color.r, b.color.r, c.color.r));
    out.color.g = colourBetween(mix(a.color.g, b.color.g, c.color.g));
    out.color.b = colourBetween(mix(a.color.b, b.color.b, c.color.b));
    out.color.a = colourBetween(mix(a.color.a, b.color.a, c.color.a));
    return out;
}

// The point k / n of the way along the edge p-q, worked out from the edge's
// ends alone and from the end that comes first by position: the triangle on
// the edge's other side gets the very same point, so no seam opens.
SDL_Vertex alongEdge(const SDL_Vertex& p, const SDL_Vertex& q, int k, int n)
{
    const bool turn = q.position.x < p.position.x || (q.position.x == p.position.x && q.position.y < p.position.y);
    const SDL_Vertex& from = turn ? q : p;
    const SDL_Vertex& to = turn ? p : q;
    const int step = turn ? n - k : k;
    if (step == 0) {
        return from;
    }
    if (step == n) {
        return to;
    }
    return between(from, to, to, static_cast<float>(step) / static_cast<float>(n), 0.0f);
}

// t nudged up onto its texel when it lies a hair below a whole one.
float snapped(float t, int size)
{
    const float s = static_cast<float>(size);
    const float scaled = t * s;
    const float whole = std::ceil(scaled);
    if (!(whole - scaled > 0.0f && whole - scaled < kSnap)) {
        return t;
    }
    float nudged = t;
    for (int i = 0; i < 8 && nudged * s < whole; ++i) {
        nudged = std::nextafter(nudged, 2.0f);
    }
    return std::min(nudged, 1.0f);
}

// SDL takes a texel off each piece's largest texel x and y. Given back, the
// pieces map the texture as one, without a step where they meet; but not at
// the triangle's own largest texel, which SDL takes off the whole triangle too.
void giveBackTexel(SDL_Vertex* corners, int64_t lastS, int64_t lastT, int width, int height)
{
    int64_t s[3], t[3];
    for (int k = 0; k < 3; ++k) {
        s[k] = texelOf(corners[k].tex_coord.x, width);
        t[k] = texelOf(corners[k].tex_coord.y, height);
    }
    const int64_t maxS = std::max({s[0], s[1], s[2]});
    const int64_t maxT = std::max({t[0], t[1], t[2]});
    const bool wideS = maxS > std::min({s[0], s[1], s[2]}) && maxS < lastS;
    const bool wideT = maxT > std::min({t[0], t[1], t[2]}) && maxT < lastT;
    for (int k = 0; k < 3; ++k) {
        if (wideS && s[k] == maxS) {
            corners[k].tex_coord.x = snapped(static_cast<float>(maxS + 1) / static_cast<float>(width), width);
        }
        if (wideT && t[k] == maxT) {
            corners[k].tex_coord.y = snapped(static_cast<float>(maxT + 1) / static_cast<float>(height), height);
        }
    }
}

// Cuts the triangle a, b, c into n * n pieces of its shape and appends them,
// each with corners of its own (so SDL pairs none of them into a copy) at
// the very positions its neighbours have. False when a piece would still
// pass the bound; on the last try such a piece is left out (and logged
// once) rather than read beside the texture.
bool appendPieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int n, bool lastTry, int width,
    int height, std::vector<SDL_Vertex>& grid, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices)
{
    // Row j holds n - j + 1 points; (i, j) is a + (b - a) i / n + (c - a) j / n.
    grid.clear();
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n - j; ++i) {
            if (j == 0) {
                grid.push_back(alongEdge(a, b, i, n));
            } else if (i == 0) {
                grid.push_back(alongEdge(a, c, j, n));
            } else if (i + j == n) {
                grid.push_back(alongEdge(b, c, j, n));
            } else {
                const float fn = static_cast<float>(n);
                grid.push_back(between(a, b, c, static_cast<float>(i) / fn, static_cast<float>(j) / fn));
            }
        }
    }
    snapToTexels(grid.data(), static_cast<int>(grid.size()), width, height);
    const int64_t lastS
        = std::max({texelOf(a.tex_coord.x, width), texelOf(b.tex_coord.x, width), texelOf(c.tex_coord.x, width)});
    const int64_t lastT
        = std::max({texelOf(a.tex_coord.y, height), texelOf(b.tex_coord.y, height), texelOf(c.tex_coord.y, height)});
    auto at = [n](int i, int j) { return static_cast<size_t>(j * (n + 1) - j * (j - 1) / 2 + i); };
    auto piece = [&](size_t p, size_t q, size_t r) {
        SDL_Vertex corners[3] = {grid[p], grid[q], grid[r]};
        giveBackTexel(corners, lastS, lastT, width, height);
        const Product product = productOf(corners[0], corners[1], corners[2], width, height);
        if (product.passes()) {
            if (!lastTry) {
                return false;
            }
            static bool logged = false;
            if (!logged) {
                logged = true;
                log("Renderer: a textured triangle too far out for the software renderer is left out");
            }
            return true;
        }
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), corners, corners + 3);
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return true;
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n - j; ++i) {
            if (!piece(at(i, j), at(i + 1, j), at(i, j + 1))) {
                return false;
            }
            if (i + j < n - 1 && !piece(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void snapToTexels(SDL_Vertex* vertices, int count, int textureWidth, int textureHeight)
{
    for (int i = 0; i < count; ++i) {
        vertices[i].tex_coord.x = snapped(vertices[i].tex_coord.x, textureWidth);
        vertices[i].tex_coord.y = snapped(vertices[i].tex_coord.y, textureHeight);
    }
}

bool appendSplitIfNeeded(std::vector<SDL_Vertex>& batchVertices, int base, int vertexCount,
    const unsigned short* indices, int indexCount, bool separated, int textureWidth, int textureHeight,
    std::vector<int>& batchIndices)
{
    if (vertexCount <= 0
        || surelyInRange(&batchVertices[static_cast<size_t>(base)], vertexCount, textureWidth, textureHeight)) {
        return false;
    }
    // The draw's own vertices: the batch's list grows below.
    const std::vector<SDL_Vertex> v(batchVertices.begin() + base, batchVertices.begin() + base + vertexCount);
    std::vector<Tri> tris;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount && indices[i + 2] < vertexCount) {
            tris.push_back(Tri{{indices[i], indices[i + 1], indices[i + 2]}});
        }
    }
    // Which triangles SDL fills itself, in its own order of pairing.
    std::vector<char> filled(tris.size(), 1);
    if (!separated) {
        size_t prev = tris.size();
        for (size_t k = 0; k < tris.size(); ++k) {
            if (prev == tris.size()) {
                prev = k;
            } else if (pairedIntoCopy(v.data(), tris[prev], tris[k])) {
                filled[prev] = filled[k] = 0;
                prev = tris.size();
            } else {
                prev = k;
            }
        }
    }
    // How finely to cut: one count for every filled triangle of the draw, so
    // that their shared edges are cut at the same points.
    double need = 0.0;
    bool passes = false;
    for (size_t k = 0; k < tris.size(); ++k) {
        if (!filled[k]) {
            continue;
        }
        const Tri& t = tris[k];
        const Product p = productOf(v[t.i[0]], v[t.i[1]], v[t.i[2]], textureWidth, textureHeight);
        if (p.area == 0) {
            continue;
        }
        passes = passes || p.passes();
        need = std::max(need, static_cast<double>(p.area) * static_cast<double>(p.largest + 1) / kPieceTarget);
    }
    if (!passes) {
        return false;
    }
    int n = static_cast<int>(std::min<double>(kMostCuts, std::max(2.0, std::ceil(std::sqrt(need)))));
    const size_t verticesBefore = batchVertices.size();
    const size_t indicesBefore = batchIndices.size();
    std::vector<SDL_Vertex> grid;
    for (;;) {
        bool fits = true;
        for (size_t k = 0; k < tris.size() && fits; ++k) {
            const Tri& t = tris[k];
            if (filled[k]) {
                fits = appendPieces(v[t.i[0]], v[t.i[1]], v[t.i[2]], n, n >= kMostCuts, textureWidth, textureHeight,
                    grid, batchVertices, batchIndices);
            } else {
                batchIndices.insert(batchIndices.end(), {base + t.i[0], base + t.i[1], base + t.i[2]});
            }
        }
        if (fits) {
            return true;
        }
        batchVertices.resize(verticesBefore);
        batchIndices.resize(indicesBefore);
        n = std::min(kMostCuts, n * 2);
    }
}

} // namespace softwaretriangles
} // namespace cocos2d
