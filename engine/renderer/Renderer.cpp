#include "renderer/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "base/BigBlocks.h"
#include "base/Log.h"
#include "platform/GLView.h"
#include "platform/ImageLibrary.h"
#include "renderer/FrameFingerprint.h"
#include "renderer/PolygonSpans.h"
#include "renderer/RendererChoice.h"
#include "renderer/SoftwareTriangles.h"
#include "renderer/Texture2D.h"
#include "renderer/TurnedCopies.h"

namespace cocos2d {

namespace {

// What the scaled copies of textures may hold at most.
constexpr size_t kScaledBudgetBytes = 48u << 20;
// What the turned copies of sprites may hold at most. A full fishing sea at
// 1536 x 865 makes about as many new copies a frame (new angles, new frames
// of the fish's swim) with 8 MiB as with 48, and draws as fast; with 4 MiB
// it makes eight times as many and draws half as slow again. Every MiB
// here is a MiB the fishing table holds once its sea has turned round.
constexpr size_t kTurnedBudgetBytes = 8u << 20;
// Frames after which a scaled copy no frame drew is dropped.
constexpr uint64_t kScaledIdleFrames = 120;
// Draws this big (target pixels) and over are looked at for what they
// cover. Turned ones are looked at for their outline when too big for a
// turned copy: smaller ones (a sea of fish) would give many more
// rectangles to draw into for few pixels less.
constexpr long long kCoverArea = 64 * 64;
constexpr long long kBandedArea = 5 * static_cast<long long>(TurnedCopies::kMaxCopyPixels) / 4;
// Texture parts whose opaque middle is kept (a few dozen bytes each).
constexpr size_t kMaxOpaqueParts = 4096;

// A quad's two triangles over its corners bl, br, tl, tr.
constexpr unsigned short kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

constexpr unsigned int kGL_ZERO = 0;
constexpr unsigned int kGL_ONE = 1;
constexpr unsigned int kGL_SRC_COLOR = 0x0300;
constexpr unsigned int kGL_DST_COLOR = 0x0306;

SDL_BlendMode toSDLBlend(const BlendFunc& b)
{
    if (b.src == kGL_ONE && b.dst == kGL_ZERO) {
        return SDL_BLENDMODE_NONE;
    }
    if (b.dst == kGL_ONE) {
        return SDL_BLENDMODE_ADD;
    }
    if ((b.src == kGL_DST_COLOR && b.dst == kGL_ZERO) || (b.src == kGL_ZERO && b.dst == kGL_SRC_COLOR)) {
        return SDL_BLENDMODE_MOD;
    }
    // Straight and premultiplied alpha blending look the same here: every
    // texture keeps straight alpha.
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) {
        r = SDL_Rect{0, 0, 0, 0};
    }
    return r;
}

// True when the texture runs across the screen a quarter turned: u changes
// more along the screen's y than its x (judged on the first real triangle).
bool isTransposedMapping(const SDL_Vertex* v, int vertexCount, const unsigned short* indices, int indexCount)
{
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) {
            continue;
        }
        const SDL_Vertex& p0 = v[indices[i]];
        const SDL_Vertex& p1 = v[indices[i + 1]];
        const SDL_Vertex& p2 = v[indices[i + 2]];
        float x1 = p1.position.x - p0.position.x, y1 = p1.position.y - p0.position.y;
        float x2 = p2.position.x - p0.position.x, y2 = p2.position.y - p0.position.y;
        float det = x1 * y2 - x2 * y1;
        if (std::fabs(det) < 1e-6f) {
            continue;
        }
        float u1 = p1.tex_coord.x - p0.tex_coord.x, u2 = p2.tex_coord.x - p0.tex_coord.x;
        float v1 = p1.tex_coord.y - p0.tex_coord.y, v2 = p2.tex_coord.y - p0.tex_coord.y;
        float dudx = (u1 * y2 - u2 * y1) / det, dudy = (x1 * u2 - x2 * u1) / det;
        float dvdx = (v1 * y2 - v2 * y1) / det, dvdy = (x1 * v2 - x2 * v1) / det;
        if (std::fabs(dudx) + std::fabs(dudy) > 0.0f) {
            return std::fabs(dudy) > std::fabs(dudx);
        }
        return std::fabs(dvdx) > std::fabs(dvdy);
    }
    return false;
}

// True when the renderer draws through OpenGL and that OpenGL is a CPU
// rasteriser (no GPU on this machine, or none the driver can use).
bool isSoftwareOpenGL(SDL_Renderer* r)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) {
        return false;
    }
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "lavapipe"}) {
        if (renderer.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One stencil triangle in frame pixels.
struct StencilTri {
    float x[3], y[3], u[3], v[3];
    Texture2D* texture;
};

} // namespace

// An SDL texture made for one texture on one renderer. The texture's renderer
// slot holds one binding with an entry per renderer that has drawn it.
struct TextureBinding {
    explicit TextureBinding(Texture2D* t) : owner(t) {}

    struct Entry {
        Renderer::Impl* impl;
        SDL_Texture* texture;
        // A software renderer's texture is pixels in memory, laid out as the
        // texture's own: they can be read here (null elsewhere).
        const unsigned char* pixels;
        // Whether the texture reads its pixels here, having let its own go.
        bool keeps;
    };
    Texture2D* owner;
    std::vector<Entry> entries;
    // Unique for each content a texture ever held: a texture whose pixels
    // change gets a new binding, and serials are never reused (addresses are).
    uint64_t serial = nextSerial();

    static uint64_t nextSerial()
    {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
};

struct Renderer::Impl {
    // Fingerprint mode (see FrameFingerprint.h): draws are hashed, not drawn.
    bool fingerprinting = false;
    // The window pixels last mapped ahead of a frame (see beginFrame).
    const void* prefaultedPixels = nullptr;
    uint64_t fingerprint = 0;

    void mix(const void* data, size_t bytes)
    {
        // FNV-1a over 32-bit words: fast enough to run over every vertex of
        // a frame, and any changed bit changes the result.
        const auto* p = static_cast<const unsigned char*>(data);
        uint64_t h = fingerprint;
        size_t i = 0;
        for (; i + 4 <= bytes; i += 4) {
            uint32_t w;
            std::memcpy(&w, p + i, 4);
            h = (h ^ w) * 1099511628211ull;
        }
        for (; i < bytes; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
        fingerprint = h;
    }

    // Each draw of the frame walked for the fingerprint, and of the frame
    // last drawn: its own hash, the target pixels it can touch, and, to tell
    // a draw that only moved from one that changed, the hash of what it
    // shows wherever it stands (its look) and the target points that place
    // it (corners, vertices or outline), points[from, from + count).
    struct Item {
        uint64_t hash;
        uint64_t look;
        // Its colours' hash (tints), part of its place in the frame's hash.
        uint64_t tint;
        SDL_Rect box;
        uint32_t from;
        uint32_t count;
        // Its one colour, when all its points have the same (a fade's step).
        Color4B colour;
        bool oneColour;
        // Target pixels it paints over whatever lies below, wherever it
        // stands in the frame (empty for most draws).
        SDL_Rect cover;
        // For a turned draw, the pixels its points' outline may miss by
        // (see bandsOf); negative: its box is all there is.
        int outlineSlack;
    };
    std::vector<Item> items;
    std::vector<Item> drawnItems;
    // What the next item covers and how far its outline may be missed by.
    SDL_Rect nextCover{0, 0, 0, 0};
    int nextOutlineSlack = -1;
    // The opaque inner rectangle of a texture's part, in its texels, by
    // content serial and part (see opaqueInside).
    struct OpaqueKey {
        uint64_t serial;
        int x, y, w, h;
        bool operator==(const OpaqueKey& o) const
        {
            return serial == o.serial && x == o.x && y == o.y && w == o.w && h == o.h;
        }
    };
    struct OpaqueKeyHash {
        size_t operator()(const OpaqueKey& k) const
        {
            uint64_t h = k.serial * 1099511628211ull;
            for (int v : {k.x, k.y, k.w, k.h}) {
                h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
            }
            return static_cast<size_t>(h);
        }
    };
    std::unordered_map<OpaqueKey, SDL_Rect, OpaqueKeyHash> opaque;
    std::vector<float> points;
    std::vector<float> drawnPoints;
    uint64_t header = 0;
    uint64_t drawnHeader = 0;
    bool drawnValid = false;
    SDL_Rect frameBox{0, 0, 0, 0};
    // Clipping nodes open in the walk: what their children draw through is
    // not known while walking.
    int walkClipDepth = 0;

    // Hashes one draw by itself, then into the frame's fingerprint:
    // mixLook mixes what it shows, mixPlace where (both into its hash).
    template <class L, class P>
    void item(const SDL_Rect& box, L&& mixLook, P&& mixPlace)
    {
        const uint64_t frame = fingerprint;
        fingerprint = 1469598103934665603ull;
        mixLook();
        const uint64_t look = fingerprint;
        const size_t from = points.size();
        tint = 1469598103934665603ull;
        colours = 0;
        oneColour = true;
        mixPlace();
        const uint64_t own = fingerprint;
        fingerprint = frame;
        mix(&own, sizeof(own));
        items.push_back(
            Item{own, look, tint, box, static_cast<uint32_t>(from), static_cast<uint32_t>(points.size() - from),
                firstColour, oneColour && colours > 0, nextCover, nextOutlineSlack});
        nextCover = SDL_Rect{0, 0, 0, 0};
        nextOutlineSlack = -1;
    }
    template <class F>
    void item(const SDL_Rect& box, F&& mixDraw)
    {
        item(box, mixDraw, [] {});
    }
    void place(float x, float y)
    {
        points.push_back(x);
        points.push_back(y);
    }
    // A colour goes with the place too, kept apart from the points: a draw
    // whose tint changed did not only move.
    uint64_t tint = 0;
    Color4B firstColour;
    int colours = 0;
    bool oneColour = true;
    void placeColour(const Color4B& c)
    {
        if (colours++ == 0) {
            firstColour = c;
        } else if (c != firstColour) {
            oneColour = false;
        }
        mix(&c, sizeof(c));
        uint32_t w;
        std::memcpy(&w, &c, sizeof(w));
        tint = (tint ^ w) * 1099511628211ull;
    }

    // The rects of the partial frame being drawn (target pixels); empty
    // while a whole frame draws.
    std::vector<SDL_Rect> parts;

    // The rectangles partial frames drew since the last present; empty
    // after a whole frame.
    std::vector<SDL_Rect> presentRects;

    // Upright quads' textures scaled to the size drawn (software windows).
    struct ScaledKey {
        uint64_t serial;
        int sx, sy, sw, sh, dw, dh;
        bool linear;
        bool operator==(const ScaledKey& o) const
        {
            return serial == o.serial && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && dw == o.dw
                && dh == o.dh && linear == o.linear;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const
        {
            uint64_t h = k.serial * 1099511628211ull;
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.linear ? 1 : 0}) {
                h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
            }
            return static_cast<size_t>(h);
        }
    };
    struct Scaled {
        SDL_Texture* texture;
        size_t bytes;
        uint64_t lastUsed;
    };
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled;
    size_t scaledBytes = 0;
    // Turned quads drawn from upright copies (software renderers).
    TurnedCopies turned{kTurnedBudgetBytes};
    uint64_t frameNumber = 0;

    void dropScaled(std::unordered_map<ScaledKey, Scaled, ScaledKeyHash>::iterator it)
    {
        SDL_DestroyTexture(it->second.texture);
        scaledBytes -= it->second.bytes;
        scaled.erase(it);
    }

    // Whether the frame being drawn is drawn whole (not a partial frame).
    bool wholeFrame = false;

    // Drops the scaled copies last drawn before frame drawnSince, then the
    // least recently drawn ones while over the budget.
    void trimScaled(size_t budget, uint64_t drawnSince)
    {
        for (auto it = scaled.begin(); it != scaled.end();) {
            if (it->second.lastUsed < drawnSince) {
                auto dead = it++;
                dropScaled(dead);
            } else {
                ++it;
            }
        }
        while (scaledBytes > budget && !scaled.empty()) {
            auto oldest = scaled.begin();
            for (auto it = scaled.begin(); it != scaled.end(); ++it) {
                if (it->second.lastUsed < oldest->second.lastUsed) {
                    oldest = it;
                }
            }
            dropScaled(oldest);
        }
    }

    // Current batch.
    SDL_Texture* batchTexture = nullptr;
    int batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Every binding that has an entry for this renderer.
    std::unordered_set<TextureBinding*> bindings;

    // Absolute clip rectangles (frame pixels); the top one applies.
    SDL_Rect designClip{0, 0, 0, 0};
    struct Clip {
        SDL_Rect rect;
        bool layer;
        SDL_Texture* layerTexture;
        SDL_Texture* previousTarget;
        int previousOriginX;
        int previousOriginY;
        std::vector<unsigned char> mask;
    };
    std::vector<Clip> clips;
    std::vector<StencilTri> stencil;

    struct PooledTexture {
        SDL_Texture* texture;
        int w, h, access;
        bool inUse;
    };
    std::vector<PooledTexture> pool;

    SDL_Texture* acquire(SDL_Renderer* r, int w, int h, int access)
    {
        for (auto& p : pool) {
            if (!p.inUse && p.w == w && p.h == h && p.access == access) {
                p.inUse = true;
                return p.texture;
            }
        }
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, access, w, h);
        if (!t) {
            log("Renderer: cannot make a %dx%d layer: %s", w, h, SDL_GetError());
            return nullptr;
        }
        pool.push_back(PooledTexture{t, w, h, access, true});
        return t;
    }

    void release(SDL_Texture* t)
    {
        for (auto& p : pool) {
            if (p.texture == t) {
                p.inUse = false;
            }
        }
        // Keep a few idle layers for the next frame, not every size ever seen.
        size_t idle = 0;
        for (auto it = pool.begin(); it != pool.end();) {
            if (!it->inUse && ++idle > 6) {
                SDL_DestroyTexture(it->texture);
                it = pool.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

void destroyBinding(void* p)
{
    auto* binding = static_cast<TextureBinding*>(p);
    for (auto& e : binding->entries) {
        e.impl->bindings.erase(binding);
        SDL_DestroyTexture(e.texture);
    }
    delete binding;
}

// The content serial of a texture for the frame fingerprint; 0 for none.
uint64_t contentSerial(Texture2D* texture)
{
    if (!texture) {
        return 0;
    }
    auto* binding = static_cast<TextureBinding*>(texture->getRendererTexture());
    if (!binding) {
        binding = new TextureBinding(texture);
        texture->setRendererTexture(binding, &destroyBinding);
    }
    return binding->serial;
}

// Each renderer's inner state, for the fingerprint functions.
std::unordered_map<const Renderer*, Renderer::Impl*>& implOf()
{
    static auto* m = new std::unordered_map<const Renderer*, Renderer::Impl*>();
    return *m;
}

void unpremultiply(std::vector<unsigned char>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned char* p = &rgba[i];
        unsigned int a = p[3];
        if (a == 0) {
            p[0] = p[1] = p[2] = 0;
        } else if (a < 255) {
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<unsigned char>(std::min(255u, (p[c] * 255u + a / 2) / a));
            }
        }
    }
}

} // namespace

// --- CapturedFrame ---

Color4B CapturedFrame::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color4B(0, 0, 0, 0);
    }
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool CapturedFrame::saveToPNG(const std::string& path) const
{
    if (empty()) {
        log("CapturedFrame: nothing to save to %s", path.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("CapturedFrame: %s", SDL_GetError());
        return false;
    }
    bool ok = imagelib::savePng(s, path.c_str()) == 0;
    if (!ok) {
        log("CapturedFrame: cannot write %s: %s", path.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(s);
    return ok;
}

// --- Renderer ---

Renderer::Renderer()
    : _renderer(nullptr)
    , _surface(nullptr)
    , _software(false)
    , _targetWidth(0)
    , _targetHeight(0)
    , _viewX(0)
    , _viewY(0)
    , _scaleX(1)
    , _scaleY(1)
    , _designHeight(0)
    , _originX(0)
    , _originY(0)
    , _designToTarget(AffineTransform::IDENTITY)
    , _drawCalls(0)
    , _drawnTriangles(0)
    , _stencilDepth(0)
    , _clearAlpha(255)
    , _impl(new Impl())
{
    implOf()[this] = _impl.get();
}

void beginFrameFingerprint(Renderer* renderer, const GLView* view)
{
    auto it = implOf().find(renderer);
    if (it == implOf().end()) {
        return;
    }
    Renderer::Impl& im = *it->second;
    im.fingerprinting = true;
    im.fingerprint = 1469598103934665603ull;
    im.items.clear();
    im.points.clear();
    im.walkClipDepth = 0;
    renderer->beginFrame(view);
    const AffineTransform& d = renderer->getDesignToTarget();
    const int target[2] = {renderer->getTargetWidth(), renderer->getTargetHeight()};
    im.mix(&d, sizeof(d));
    im.mix(target, sizeof(target));
    im.header = im.fingerprint;
    im.frameBox = im.designClip;
}

uint64_t endFrameFingerprint(Renderer* renderer)
{
    auto it = implOf().find(renderer);
    if (it == implOf().end()) {
        return 0;
    }
    Renderer::Impl& im = *it->second;
    renderer->endFrame();
    im.fingerprinting = false;
    return im.fingerprint;
}

namespace {

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Gathers boxes into at most kMaxDamageRects rectangles: a box joins the
// rectangle it grows least, when that costs little or no room is left. One
// walk draws them all, so many small rectangles (the lamps round a wheel,
// a car on its track) cost little more than their pixels.
constexpr size_t kMaxDamageRects = 32;

constexpr long long kJoinSlackPixels = 64 * 64;

void addDamage(std::vector<SDL_Rect>& rects, const SDL_Rect& box, long long joinSlack = kJoinSlackPixels)
{
    if (box.w <= 0 || box.h <= 0) {
        return;
    }
    size_t best = rects.size();
    long long bestGrowth = 0;
    SDL_Rect bestUnion{0, 0, 0, 0};
    for (size_t i = 0; i < rects.size(); ++i) {
        SDL_Rect u;
        SDL_UnionRect(&rects[i], &box, &u);
        const long long growth = areaOf(u) - areaOf(rects[i]) - areaOf(box);
        if (best == rects.size() || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
            bestUnion = u;
        }
    }
    if (best < rects.size() && (bestGrowth <= joinSlack || rects.size() >= kMaxDamageRects)) {
        rects[best] = bestUnion;
    } else {
        rects.push_back(box);
    }
}

// The parts of a not covered by b (at most four).
void subtract(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out)
{
    SDL_Rect both;
    if (!SDL_IntersectRect(&a, &b, &both)) {
        out.push_back(a);
        return;
    }
    if (both.y > a.y) {
        out.push_back(SDL_Rect{a.x, a.y, a.w, both.y - a.y});
    }
    if (both.y + both.h < a.y + a.h) {
        out.push_back(SDL_Rect{a.x, both.y + both.h, a.w, a.y + a.h - both.y - both.h});
    }
    if (both.x > a.x) {
        out.push_back(SDL_Rect{a.x, both.y, both.x - a.x, both.h});
    }
    if (both.x + both.w < a.x + a.w) {
        out.push_back(SDL_Rect{both.x + both.w, both.y, a.x + a.w - both.x - both.w, both.h});
    }
}

// Cuts rectangles that overlap into ones that do not, covering the same
// pixels: one walk draws each draw into every rectangle it meets, and a
// pixel in two would be blended twice. (Joining them instead makes a chain
// of overlapping glows round a wheel one rectangle over half the window.)
void separate(std::vector<SDL_Rect>& rects)
{
    std::vector<SDL_Rect> apart;
    std::vector<SDL_Rect> pieces;
    std::vector<SDL_Rect> cut;
    for (const SDL_Rect& r : rects) {
        pieces.assign(1, r);
        for (const SDL_Rect& kept : apart) {
            cut.clear();
            for (const SDL_Rect& p : pieces) {
                subtract(p, kept, cut);
            }
            pieces.swap(cut);
        }
        apart.insert(apart.end(), pieces.begin(), pieces.end());
    }
    rects.swap(apart);
}

// Where a turned draw can touch the target, row band by row band: the
// outline of its points (the convex hull of its triangles), widened by its
// slack, in a few bands down its box. A big sprite turning round its middle
// then damages little more than itself, not its box's corners too.
void bandsOf(
    const Renderer::Impl::Item& item, const std::vector<float>& points, const SDL_Rect& box, std::vector<SDL_Rect>& out)
{
    const uint32_t n = item.count / 2;
    const int bands = std::max(2, std::min(12, box.h / 24));
    const float slack = static_cast<float>(item.outlineSlack);
    for (int b = 0; b < bands; ++b) {
        const int y0 = box.y + box.h * b / bands;
        const int y1 = box.y + box.h * (b + 1) / bands;
        if (y1 <= y0) {
            continue;
        }
        const float top = static_cast<float>(y0) - slack;
        const float bottom = static_cast<float>(y1) + slack;
        float minX = 1e30f, maxX = -1e30f;
        // The hull's part within the band reaches no farther than its
        // points inside the band and its edges' crossings of the band's
        // lines; every segment between two points is taken (the hull's
        // edges among them, the rest lies inside).
        for (uint32_t i = 0; i < n; ++i) {
            const float xi = points[item.from + 2 * i];
            const float yi = points[item.from + 2 * i + 1];
            if (yi >= top && yi <= bottom) {
                minX = std::min(minX, xi);
                maxX = std::max(maxX, xi);
            }
            for (uint32_t k = i + 1; k < n; ++k) {
                const float xk = points[item.from + 2 * k];
                const float yk = points[item.from + 2 * k + 1];
                for (float line : {top, bottom}) {
                    if ((yi - line) * (yk - line) < 0.0f) {
                        const float x = xi + (xk - xi) * (line - yi) / (yk - yi);
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                    }
                }
            }
        }
        if (!(minX <= maxX)) {
            continue;
        }
        const int x0 = static_cast<int>(std::floor(minX - slack));
        const int x1 = static_cast<int>(std::ceil(maxX + slack));
        const SDL_Rect band = intersect(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, box);
        if (band.w > 0 && band.h > 0) {
            out.push_back(band);
        }
    }
}

// How far the draw slid between its two items, when that is all it did:
// the same look and tint, every point placed by the same shift. Negative
// when it changed otherwise: new texels in the same place (an animation's
// frame, a digit of an atlas), another tint, or points that went different
// ways (a countdown ring's sweep, a zoom, a turn), which are drawn at once.
float moveOf(const Renderer::Impl& im, const Renderer::Impl::Item& was, const Renderer::Impl::Item& now)
{
    if (was.look != now.look || was.tint != now.tint || was.count != now.count || was.count < 2) {
        return -1.0f;
    }
    // Vertices turned onto the target carry float error: a hundredth of a
    // pixel apart is the same shift.
    constexpr float kSameShift = 0.01f;
    const float dx = im.points[now.from] - im.drawnPoints[was.from];
    const float dy = im.points[now.from + 1] - im.drawnPoints[was.from + 1];
    for (uint32_t k = 2; k + 1 < now.count; k += 2) {
        const float kx = im.points[now.from + k] - im.drawnPoints[was.from + k];
        const float ky = im.points[now.from + k + 1] - im.drawnPoints[was.from + k + 1];
        if (std::fabs(kx - dx) > kSameShift || std::fabs(ky - dy) > kSameShift) {
            return -1.0f;
        }
    }
    const float farthest = std::max(std::fabs(dx), std::fabs(dy));
    return farthest > 0.0f ? farthest : -1.0f;
}

// How far the draw faded between its two items, in colour levels, when that
// is all it did: the same look, one colour for all its points, and every
// point where it was. Negative when it changed otherwise.
float fadeOf(const Renderer::Impl& im, const Renderer::Impl::Item& was, const Renderer::Impl::Item& now)
{
    if (was.look != now.look || was.count != now.count || !was.oneColour || !now.oneColour) {
        return -1.0f;
    }
    for (uint32_t k = 0; k < now.count; ++k) {
        if (im.points[now.from + k] != im.drawnPoints[was.from + k]) {
            return -1.0f;
        }
    }
    const Color4B& a = was.colour;
    const Color4B& b = now.colour;
    const int levels = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    return levels > 0 ? static_cast<float>(levels) : -1.0f;
}

} // namespace

FrameDamage compareWithDrawnFrame(Renderer* renderer)
{
    FrameDamage out;
    auto it = implOf().find(renderer);
    if (it == implOf().end()) {
        return out;
    }
    Renderer::Impl& im = *it->second;
    if (!im.drawnValid || im.header != im.drawnHeader) {
        return out;
    }
    std::vector<SDL_Rect> rects;
    // Each damaged box, with the number of draws matched before it; and the
    // cover of each draw matched alike in both frames, with its number. A
    // pixel that a later matched draw paints over alone is right whatever
    // changed below it.
    struct Numbered {
        SDL_Rect rect;
        size_t matched;
        // A band of a turned draw's outline: joined to another rectangle
        // only when it grows nothing (bands joined at a slant would add
        // back the corners they leave out).
        bool band;
    };
    std::vector<Numbered> damaged;
    std::vector<Numbered> covers;
    size_t matched = 0;
    std::vector<SDL_Rect> bands;
    auto damage = [&](const Renderer::Impl::Item& item, const std::vector<float>& points) {
        const SDL_Rect box = intersect(item.box, im.frameBox);
        if (box.w <= 0 || box.h <= 0) {
            return;
        }
        if (item.outlineSlack < 0 || item.count < 6) {
            damaged.push_back(Numbered{box, matched, false});
            return;
        }
        bands.clear();
        bandsOf(item, points, box, bands);
        for (const SDL_Rect& b : bands) {
            damaged.push_back(Numbered{b, matched, true});
        }
    };
    auto alike = [&](const Renderer::Impl::Item& item) {
        if (item.cover.w > 0 && item.cover.h > 0) {
            covers.push_back(Numbered{item.cover, matched, false});
        }
        ++matched;
    };
    bool onlyMoves = true;
    float farthest = 0.0f;
    float deepestFade = 0.0f;
    // The draws alike at both ends are the same picture; whatever lies
    // between them, in the old frame or the new, was moved, changed,
    // added or removed.
    const auto& was = im.drawnItems;
    const auto& now = im.items;
    size_t head = 0;
    while (head < was.size() && head < now.size() && was[head].hash == now[head].hash) {
        ++head;
    }
    size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head
        && was[was.size() - 1 - tail].hash == now[now.size() - 1 - tail].hash) {
        ++tail;
    }
    // In between, the draws are matched in order, looking a few draws
    // ahead for ones added or taken away; every draw left unmatched, old
    // or new, is damage. A pixel outside the damage is touched only by
    // matched draws, alike and in the same order: it is still right.
    constexpr size_t kLookAhead = 16;
    const size_t wasEnd = was.size() - tail;
    const size_t nowEnd = now.size() - tail;
    auto find = [](const std::vector<Renderer::Impl::Item>& in, size_t from, size_t end, uint64_t hash) {
        for (size_t k = from; k < end && k < from + kLookAhead; ++k) {
            if (in[k].hash == hash) {
                return k - from + 1;
            }
        }
        return size_t(0);
    };
    size_t i = head, j = head;
    while (i < wasEnd || j < nowEnd) {
        if (i < wasEnd && j < nowEnd) {
            if (was[i].hash == now[j].hash) {
                alike(now[j]);
                ++i;
                ++j;
                continue;
            }
            const size_t added = find(now, j + 1, nowEnd, was[i].hash);
            const size_t removed = find(was, i + 1, wasEnd, now[j].hash);
            if (added && (!removed || added <= removed)) {
                onlyMoves = false;
                for (size_t k = 0; k < added; ++k) {
                    damage(now[j++], im.points);
                }
            } else if (removed) {
                onlyMoves = false;
                for (size_t k = 0; k < removed; ++k) {
                    damage(was[i++], im.drawnPoints);
                }
            } else {
                const float move = moveOf(im, was[i], now[j]);
                const float fade = move >= 0.0f ? 0.0f : fadeOf(im, was[i], now[j]);
                onlyMoves = onlyMoves && (move >= 0.0f || fade >= 0.0f);
                farthest = std::max(farthest, move);
                deepestFade = std::max(deepestFade, fade);
                damage(was[i++], im.drawnPoints);
                damage(now[j++], im.points);
            }
        } else {
            onlyMoves = false;
            if (i < wasEnd) {
                damage(was[i++], im.drawnPoints);
            } else {
                damage(now[j++], im.points);
            }
        }
    }
    for (size_t k = now.size() - tail; k < now.size(); ++k) {
        alike(now[k]);
    }
    std::vector<SDL_Rect> pieces;
    std::vector<SDL_Rect> cut;
    for (const Numbered& d : damaged) {
        pieces.assign(1, d.rect);
        for (const Numbered& c : covers) {
            if (c.matched < d.matched) {
                continue; // drawn before the change: it hides nothing of it
            }
            cut.clear();
            for (const SDL_Rect& p : pieces) {
                // Cutting a sliver off costs more rectangles to draw
                // into than the pixels it saves.
                const long long hidden = areaOf(intersect(p, c.rect));
                if (hidden == areaOf(p)) {
                    continue;
                }
                if (hidden >= kCoverArea && hidden * 4 >= areaOf(p)) {
                    subtract(p, c.rect, cut);
                } else {
                    cut.push_back(p);
                }
            }
            pieces.swap(cut);
            if (pieces.empty()) {
                break;
            }
        }
        for (const SDL_Rect& p : pieces) {
            addDamage(rects, p, d.band ? 0 : kJoinSlackPixels);
        }
    }
    // A frame that changed nothing (drawn again after an expose) moved nothing.
    out.onlyMoves = onlyMoves && (farthest > 0.0f || deepestFade > 0.0f);
    out.farthestMove = out.onlyMoves ? farthest : 0.0f;
    out.deepestFade = out.onlyMoves ? deepestFade : 0.0f;
    separate(rects);
    long long area = 0;
    for (const SDL_Rect& r : rects) {
        area += areaOf(r);
    }
    const long long all = static_cast<long long>(renderer->getTargetWidth()) * renderer->getTargetHeight();
    if (area * 2 > all || !renderer->canDrawPartialFrames()) {
        return out;
    }
    out.whole = false;
    for (const SDL_Rect& r : rects) {
        out.rects.push_back(PixelRect{r.x, r.y, r.w, r.h});
    }
    return out;
}

void keepWalkedFrame(Renderer* renderer)
{
    auto it = implOf().find(renderer);
    if (it == implOf().end()) {
        return;
    }
    Renderer::Impl& im = *it->second;
    im.drawnItems.swap(im.items);
    im.items.clear();
    im.drawnPoints.swap(im.points);
    im.points.clear();
    im.drawnHeader = im.header;
    im.drawnValid = true;
}

bool takeFrameDamage(Renderer* renderer, std::vector<PixelRect>* damage)
{
    FrameDamage d = compareWithDrawnFrame(renderer);
    keepWalkedFrame(renderer);
    damage->swap(d.rects);
    return !d.whole;
}

size_t Renderer::getScaledTextureCount() const { return _impl->scaled.size(); }

size_t Renderer::getScaledTextureBytes() const { return _impl->scaledBytes; }

void setTurnedCopyBudget(Renderer* renderer, size_t bytes)
{
    auto it = implOf().find(renderer);
    if (it != implOf().end()) {
        it->second->turned.setBudget(bytes);
    }
}

size_t getTurnedCopyCount(const Renderer* renderer)
{
    auto it = implOf().find(renderer);
    return it == implOf().end() ? 0 : it->second->turned.getCount();
}

size_t getTurnedCopyBytes(const Renderer* renderer)
{
    auto it = implOf().find(renderer);
    return it == implOf().end() ? 0 : it->second->turned.getBytes();
}

uint64_t getTurnedCopiesMade(const Renderer* renderer)
{
    auto it = implOf().find(renderer);
    return it == implOf().end() ? 0 : it->second->turned.getMade();
}

Renderer::~Renderer()
{
    for (auto& kv : _impl->scaled) {
        SDL_DestroyTexture(kv.second.texture);
    }
    _impl->scaled.clear();
    _impl->turned.clear();
    implOf().erase(this);
    // SDL_DestroyRenderer frees this renderer's textures; forget them first,
    // handing the pixels kept in them to another renderer that holds them
    // too, or back to their texture.
    for (TextureBinding* b : _impl->bindings) {
        auto& e = b->entries;
        const auto mine = [this](const TextureBinding::Entry& x) { return x.impl == _impl.get(); };
        const bool kept
            = std::any_of(e.begin(), e.end(), [&](const TextureBinding::Entry& x) { return mine(x) && x.keeps; });
        e.erase(std::remove_if(e.begin(), e.end(), mine), e.end());
        if (kept) {
            auto heir
                = std::find_if(e.begin(), e.end(), [](const TextureBinding::Entry& x) { return x.pixels != nullptr; });
            if (heir != e.end() && b->owner->lendPixels(heir->pixels)) {
                heir->keeps = true;
            } else {
                b->owner->reclaimPixels();
            }
        }
    }
    _impl->bindings.clear();
    for (auto& p : _impl->pool) {
        SDL_DestroyTexture(p.texture);
    }
    _impl->pool.clear();
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

bool hardwareRendererWorthTrying(const std::string& devRoot)
{
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        if (*driver) {
            return SDL_strcasecmp(driver, "software") != 0;
        }
    }
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) {
        return false;
    }
    auto hasNode = [](const std::string& dir, std::initializer_list<const char*> prefixes) {
        DIR* d = opendir(dir.c_str());
        if (!d) {
            return false;
        }
        bool found = false;
        while (const dirent* entry = readdir(d)) {
            for (const char* prefix : prefixes) {
                found = found || std::strncmp(entry->d_name, prefix, std::strlen(prefix)) == 0;
            }
        }
        closedir(d);
        return found;
    };
    return hasNode(devRoot + "/dri", {"card", "renderD"}) || hasNode(devRoot, {"nvidia"});
}

Renderer* Renderer::createForWindow(SDL_Window* window)
{
    if (!window) {
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    // The window already asked whether a hardware renderer is worth trying:
    // it is made for OpenGL only where one is.
    const bool tryHardware = (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0;
    if (tryHardware) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    } else {
        log("Renderer: no GPU here, drawing with SDL's software renderer");
    }
    if (r && isSoftwareOpenGL(r)) {
        // OpenGL rasterised on the CPU costs several times SDL's own software
        // renderer for the same frames.
        log("Renderer: OpenGL runs in software here, drawing with SDL's software renderer");
        SDL_DestroyRenderer(r);
        r = nullptr;
    } else if (!r && tryHardware) {
        log("Renderer: no hardware renderer (%s), drawing in software", SDL_GetError());
    }
    if (!r) {
        // Present the software renderer's surface straight to the window;
        // otherwise SDL hands every frame to an OpenGL texture first.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log("Renderer: cannot draw on the window: %s", SDL_GetError());
        return nullptr;
    }
    auto* ret = new Renderer();
    ret->_renderer = r;
    ret->_window = window;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        ret->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_GetRendererOutputSize(r, &ret->_targetWidth, &ret->_targetHeight);
    return ret;
}

Renderer* Renderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log("Renderer: offscreen size %dx%d refused", width, height);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("Renderer: cannot make an offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        log("Renderer: cannot make an offscreen renderer: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto* ret = new Renderer();
    ret->_renderer = r;
    ret->_surface = s;
    ret->_software = true;
    ret->_targetWidth = width;
    ret->_targetHeight = height;
    return ret;
}

void Renderer::beginFrame(const GLView* view, const Color4B& clearColor) { beginFrame(view, clearColor, nullptr); }

void Renderer::beginPartialFrame(const GLView* view, const std::vector<PixelRect>& rects)
{
    beginFrame(view, Color4B(0, 0, 0, 255), &rects);
}

template <class F>
void Renderer::toParts(const SDL_Rect& box, F&& issue)
{
    Impl& im = *_impl;
    bool inLayer = false;
    for (const auto& c : im.clips) {
        inLayer = inLayer || c.layer;
    }
    if (im.parts.size() <= 1 || inLayer) {
        // One rect is the frame's own clip already; a layer has its own.
        issue();
        return;
    }
    const SDL_Rect current = im.clips.empty() ? im.designClip : im.clips.back().rect;
    bool clipped = false;
    for (const SDL_Rect& part : im.parts) {
        const SDL_Rect r = intersect(current, part);
        if (r.w <= 0 || r.h <= 0 || !SDL_HasIntersection(&r, &box)) {
            continue;
        }
        SDL_RenderSetClipRect(_renderer, &r);
        clipped = true;
        issue();
    }
    if (clipped) {
        applyClip();
    }
}

void Renderer::beginFrame(const GLView* view, const Color4B& clearColor, const std::vector<PixelRect>* partial)
{
    if (!_impl->fingerprinting) {
        if (!partial) {
            _impl->presentRects.clear();
        }
        _impl->wholeFrame = !partial;
        if (++_impl->frameNumber % 60 == 0 && _impl->frameNumber > kScaledIdleFrames) {
            // Partial frames drop nothing themselves: a copy they have not
            // drawn for a while goes.
            _impl->trimScaled(kScaledBudgetBytes, _impl->frameNumber - kScaledIdleFrames);
        }
        // The statistics stay those of the last frame drawn.
        _drawCalls = 0;
        _drawnTriangles = 0;
        _clearAlpha = clearColor.a;
    }
    _stencilDepth = 0;
    _impl->stencil.clear();
    _impl->clips.clear();
    _impl->vertices.clear();
    _impl->indices.clear();
    _impl->batchTexture = nullptr;
    if (!_surface) {
        SDL_GetRendererOutputSize(_renderer, &_targetWidth, &_targetHeight);
    }
    if (_window && _software && !_impl->fingerprinting) {
        // After every resize (the first frame's above all) the window's
        // pixels are fresh shared memory: mapped in one call here, not one
        // trap per page (some 1,300 in a 1536x865 window) as the frame draws.
        // The software renderer draws into this very surface.
        SDL_Surface* pixels = SDL_GetWindowSurface(_window);
        if (pixels && pixels->pixels != _impl->prefaultedPixels) {
            _impl->prefaultedPixels = pixels->pixels;
            bigblocks::prefault(pixels->pixels, static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h));
        }
    }
    if (!_impl->fingerprinting) {
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    _originX = _originY = 0;

    float tw = static_cast<float>(_targetWidth);
    float th = static_cast<float>(_targetHeight);
    Size design = view ? view->getDesignResolutionSize() : Size(tw, th);
    Size frame = view ? view->getFrameSize() : Size(tw, th);
    if (design.width <= 0.0f || design.height <= 0.0f) {
        design = Size(tw, th);
    }
    if (view && frame.width > 0.0f && frame.height > 0.0f) {
        // The view's own letter-box, scaled from frame pixels to target pixels.
        float kx = tw / frame.width;
        float ky = th / frame.height;
        const Rect& vp = view->getViewPortRect();
        _viewX = vp.origin.x * kx;
        _viewY = vp.origin.y * ky;
        _scaleX = view->getScaleX() * kx;
        _scaleY = view->getScaleY() * ky;
    } else {
        float s = std::min(tw / design.width, th / design.height);
        _scaleX = _scaleY = s;
        _viewX = (tw - design.width * s) / 2.0f;
        _viewY = (th - design.height * s) / 2.0f;
    }
    _designHeight = design.height;

    int x0 = static_cast<int>(std::lround(_viewX));
    int y0 = static_cast<int>(std::lround(_viewY));
    int x1 = static_cast<int>(std::lround(_viewX + design.width * _scaleX));
    int y1 = static_cast<int>(std::lround(_viewY + design.height * _scaleY));
    SDL_Rect all{0, 0, _targetWidth, _targetHeight};
    _impl->designClip = intersect(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, all);
    updateDesignToTarget();
    if (_impl->fingerprinting) {
        // Only the mapping is wanted: the picture on the target stays.
        return;
    }

    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    _impl->parts.clear();
    if (partial) {
        // Everything drawn this frame stays inside the rects, letter-box
        // bars included.
        SDL_Rect around{0, 0, 0, 0};
        for (const PixelRect& p : *partial) {
            const SDL_Rect rect = intersect(SDL_Rect{p.x, p.y, p.w, p.h}, all);
            if (rect.w <= 0 || rect.h <= 0) {
                continue;
            }
            _impl->parts.push_back(rect);
            _impl->presentRects.push_back(rect);
            if (around.w > 0) {
                SDL_UnionRect(&around, &rect, &around);
            } else {
                around = rect;
            }
            SDL_RenderSetClipRect(_renderer, &rect);
            SDL_RenderFillRect(_renderer, &rect);
        }
        _impl->designClip = intersect(_impl->designClip, around);
        _drawnRect = PixelRect{around.x, around.y, around.w, around.h};
    } else {
        _drawnRect = PixelRect{0, 0, _targetWidth, _targetHeight};
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderClear(_renderer);
    }
    applyClip();
}

void Renderer::endFrame()
{
    // A clipping node that never closed its clip must not leak its layer.
    while (!_impl->clips.empty()) {
        endClip();
    }
    _stencilDepth = 0;
    _impl->stencil.clear();
    flush();
    if (_impl->wholeFrame && !_impl->fingerprinting) {
        // A whole frame draws every copy the picture on the window is made
        // of; the ones it did not draw show nothing any more (an animation's
        // earlier frames, a closed panel) and partial frames never need them.
        _impl->trimScaled(kScaledBudgetBytes, _impl->frameNumber);
    }
}

void Renderer::present()
{
    flush();
    if (_surface) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.swap(_impl->presentRects);
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
        rects.end());
    if (!rects.empty() && canDrawPartialFrames()) {
        // The software renderer draws straight onto the window's surface:
        // hand the window only the pixels this frame drew.
        SDL_RenderFlush(_renderer);
        if (SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) == 0) {
            return;
        }
    }
    SDL_RenderPresent(_renderer);
}

CapturedFrame Renderer::readPixels()
{
    flush();
    CapturedFrame frame;
    frame.width = _targetWidth;
    frame.height = _targetHeight;
    frame.pixels.resize(static_cast<size_t>(_targetWidth) * _targetHeight * 4);
    SDL_Texture* current = SDL_GetRenderTarget(_renderer);
    if (current) {
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), _targetWidth * 4) != 0) {
        log("Renderer: cannot read the frame back: %s", SDL_GetError());
        frame = CapturedFrame();
    } else if (_clearAlpha < 255) {
        // Blending onto a see-through background leaves colours multiplied
        // by their alpha; hand back straight alpha like every texture.
        unpremultiply(frame.pixels);
    }
    if (current) {
        SDL_SetRenderTarget(_renderer, current);
        applyClip();
    }
    return frame;
}

void Renderer::updateDesignToTarget()
{
    _designToTarget = AffineTransformMake(_scaleX, 0.0f, 0.0f, -_scaleY, _viewX - static_cast<float>(_originX),
        _viewY + _designHeight * _scaleY - static_cast<float>(_originY));
}

void Renderer::applyClip()
{
    SDL_Rect r = _impl->clips.empty() ? _impl->designClip : _impl->clips.back().rect;
    r.x -= _originX;
    r.y -= _originY;
    if (r.w <= 0 || r.h <= 0) {
        // An empty clip rectangle means "no clipping" to SDL; clip to a
        // pixel outside the target instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer, &r);
}

SDL_Texture* Renderer::textureFor(Texture2D* texture)
{
    if (!texture) {
        return nullptr;
    }
    auto* binding = static_cast<TextureBinding*>(texture->getRendererTexture());
    if (binding) {
        for (auto& e : binding->entries) {
            if (e.impl == _impl.get()) {
                return e.texture;
            }
        }
    }
    const unsigned char* data = texture->getData();
    if (!data && texture->readPixelsAgain()) {
        // Colours only a GPU window held, read again for a second renderer.
        data = texture->getData();
    }
    int w = texture->getPixelsWide();
    int h = texture->getPixelsHigh();
    if (!data || w <= 0 || h <= 0) {
        return nullptr;
    }
    TextureBinding::Entry entry{_impl.get(), nullptr, nullptr, false};
    entry.texture = _software ? uploadToMemory(data, w, h, &entry.pixels)
                              : SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!entry.texture) {
        log("Renderer: cannot upload %s (%dx%d): %s", texture->getPath().c_str(), w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture, texture->isAntialiased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!binding) {
        // Before the pixels are lent: a new renderer object takes back what
        // was lent to the old one.
        binding = new TextureBinding(texture);
        texture->setRendererTexture(binding, &destroyBinding);
    }
    if (!_software) {
        SDL_UpdateTexture(entry.texture, nullptr, data, w * 4);
        texture->releasePixels();
    } else if (!texture->arePixelsLent()) {
        // The picture is held once: in this renderer's texture from now on.
        entry.keeps = texture->lendPixels(entry.pixels);
    }
    binding->entries.push_back(entry);
    _impl->bindings.insert(binding);
    return entry.texture;
}

SDL_Texture* Renderer::uploadToMemory(const unsigned char* data, int w, int h, const unsigned char** pixelsOut)
{
    *pixelsOut = nullptr;
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) {
            SDL_DestroyTexture(t);
        }
        return nullptr;
    }
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<size_t>(y) * pitch, data + y * row, row);
    }
    SDL_UnlockTexture(t);
    // A software renderer locks a texture by handing out its surface, the
    // very pixels it draws from: the same memory each time. Anything else
    // (a staging buffer) is not read as the picture.
    void* again = nullptr;
    int pitchAgain = 0;
    if (static_cast<size_t>(pitch) == row && SDL_LockTexture(t, nullptr, &again, &pitchAgain) == 0) {
        SDL_UnlockTexture(t);
        if (again == pixels && pitchAgain == pitch) {
            *pixelsOut = static_cast<const unsigned char*>(pixels);
        }
    }
    return t;
}

void Renderer::flush()
{
    Impl& im = *_impl;
    if (im.indices.empty()) {
        im.vertices.clear();
        return;
    }
    auto mode = static_cast<SDL_BlendMode>(im.batchBlend);
    if (im.batchTexture) {
        SDL_SetTextureBlendMode(im.batchTexture, mode);
    }
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_Rect box{0, 0, 0, 0};
    if (im.parts.size() > 1) {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const SDL_Vertex& v : im.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        const float lim = 1e8f;
        if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)) {
            const int x0 = static_cast<int>(std::floor(std::max(-lim, minX))) - 1;
            const int y0 = static_cast<int>(std::floor(std::max(-lim, minY))) - 1;
            const int x1 = static_cast<int>(std::ceil(std::min(lim, maxX))) + 1;
            const int y1 = static_cast<int>(std::ceil(std::min(lim, maxY))) + 1;
            box = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        } else {
            box = SDL_Rect{0, 0, _targetWidth, _targetHeight};
        }
    }
    toParts(box, [&] {
        SDL_RenderGeometry(_renderer, im.batchTexture, im.vertices.data(), static_cast<int>(im.vertices.size()),
            im.indices.data(), static_cast<int>(im.indices.size()));
    });
    ++_drawCalls;
    _drawnTriangles += static_cast<unsigned int>(im.indices.size() / 3);
    im.vertices.clear();
    im.indices.clear();
}

void Renderer::appendGeometry(SDL_Texture* tex, const Texture2D* texture, int blendMode,
    const AffineTransform& transform, const RenderVertex* vertices, int vertexCount, const unsigned short* indices,
    int indexCount)
{
    Impl& im = *_impl;
    if (!im.indices.empty() && (im.batchTexture != tex || im.batchBlend != blendMode)) {
        flush();
    }
    im.batchTexture = tex;
    im.batchBlend = blendMode;
    const AffineTransform m = AffineTransformConcat(transform, _designToTarget);
    int base = static_cast<int>(im.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = m.a * v.x + m.c * v.y + m.tx;
        out.position.y = m.b * v.x + m.d * v.y + m.ty;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        im.vertices.push_back(out);
    }
    const bool separate = tex && _software
        && isTransposedMapping(&im.vertices[static_cast<size_t>(base)], vertexCount, indices, indexCount);
    if (tex && _software) {
        // SDL fills textured triangles in integers (see SoftwareTriangles.h).
        const int tw = texture->getPixelsWide();
        const int th = texture->getPixelsHigh();
        softwaretriangles::snapToTexels(&im.vertices[static_cast<size_t>(base)], vertexCount, tw, th);
        if (softwaretriangles::appendSplitIfNeeded(
                im.vertices, base, vertexCount, indices, indexCount, separate, tw, th, im.indices)) {
            return;
        }
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            // A bad index would read past the vertices: drop the triangle.
            continue;
        }
        im.indices.push_back(base + a);
        im.indices.push_back(base + b);
        im.indices.push_back(base + c);
        if (separate) {
            // SDL's software renderer turns two triangles that make an
            // upright rectangle into one copy, and gets the picture wrong
            // when the texture is turned a quarter against the screen. An
            // empty triangle between them keeps them apart.
            im.indices.push_back(base + a);
            im.indices.push_back(base + a);
            im.indices.push_back(base + a);
        }
    }
}

namespace {

// True when the draw lies wholly outside the current clip (frame pixels,
// a pixel wider for filtering and rounding). Inside a clipping layer nothing
// is judged: the layer has its own origin.
bool outsideClip(const Renderer::Impl& im, const AffineTransform& m, const RenderVertex* vertices, int vertexCount)
{
    for (const auto& c : im.clips) {
        if (c.layer) {
            return false;
        }
    }
    const SDL_Rect& clip = im.clips.empty() ? im.designClip : im.clips.back().rect;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < vertexCount; ++i) {
        const float x = m.a * vertices[i].x + m.c * vertices[i].y + m.tx;
        const float y = m.b * vertices[i].x + m.d * vertices[i].y + m.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return maxX + 1.0f < static_cast<float>(clip.x) || minX - 1.0f > static_cast<float>(clip.x + clip.w)
        || maxY + 1.0f < static_cast<float>(clip.y) || minY - 1.0f > static_cast<float>(clip.y + clip.h);
}

// The largest rectangle of fully opaque texels found by growing row by row
// from the middle of a texture's part (texels; empty when its middle is
// not opaque). Rounded corners and soft rims stay outside it.
SDL_Rect opaqueInside(const unsigned char* rgba, int textureWidth, const SDL_Rect& part)
{
    const int cx = part.x + part.w / 2;
    const int cy = part.y + part.h / 2;
    auto solid = [&](int x, int y) {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(textureWidth) + static_cast<size_t>(x)) * 4 + 3]
            == 255;
    };
    // The opaque run of row y through the middle column: [left, right).
    auto run = [&](int y, int* left, int* right) {
        if (!solid(cx, y)) {
            return false;
        }
        int l = cx, r = cx + 1;
        while (l > part.x && solid(l - 1, y)) {
            --l;
        }
        while (r < part.x + part.w && solid(r, y)) {
            ++r;
        }
        *left = l;
        *right = r;
        return true;
    };
    int left = 0, right = 0;
    if (!run(cy, &left, &right)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    int top = cy, bottom = cy + 1;
    SDL_Rect best{left, top, right - left, 1};
    bool upOpen = true, downOpen = true;
    while (upOpen || downOpen) {
        int ul = 0, ur = 0, dl = 0, dr = 0;
        upOpen = upOpen && top > part.y && run(top - 1, &ul, &ur);
        downOpen = downOpen && bottom < part.y + part.h && run(bottom, &dl, &dr);
        const long long upArea
            = upOpen ? static_cast<long long>(std::min(right, ur) - std::max(left, ul)) * (bottom - top + 1) : -1;
        const long long downArea
            = downOpen ? static_cast<long long>(std::min(right, dr) - std::max(left, dl)) * (bottom - top + 1) : -1;
        if (upArea < 0 && downArea < 0) {
            break;
        }
        if (upArea >= downArea) {
            --top;
            left = std::max(left, ul);
            right = std::min(right, ur);
        } else {
            left = std::max(left, dl);
            right = std::min(right, dr);
            ++bottom;
        }
        if (static_cast<long long>(right - left) * (bottom - top) > areaOf(best)) {
            best = SDL_Rect{left, top, right - left, bottom - top};
        }
    }
    return best;
}

// The turned copy to draw a turned quad from (m: node space to target
// pixels), or null when the quad takes the triangle path.
SDL_Texture* turnedCopyFor(Renderer::Impl& im, SDL_Renderer* renderer, Texture2D* texture, const AffineTransform& m,
    const RenderVertex* vertices, const unsigned short* indices, SDL_Rect* dst)
{
    // Two triangles over the four corners, meeting on a diagonal.
    int uses[4] = {0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        if (indices[i] >= 4) {
            return nullptr;
        }
        ++uses[indices[i]];
    }
    if (uses[0] != uses[3] || uses[1] != uses[2] || uses[0] + uses[1] != 3) {
        return nullptr;
    }
    for (int i = 1; i < 4; ++i) {
        if (!(vertices[i].color == vertices[0].color)) {
            return nullptr; // shaded across: only triangles draw that
        }
    }
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const RenderVertex& v = vertices[i];
        corners[i].position = SDL_FPoint{m.a * v.x + m.c * v.y + m.tx, m.b * v.x + m.d * v.y + m.ty};
        corners[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        corners[i].tex_coord = SDL_FPoint{v.u, v.v};
    }
    const TurnedCopies::Picture picture{
        contentSerial(texture), texture->getData(), texture->getPixelsWide(), texture->getPixelsHigh()};
    return im.turned.find(renderer, picture, corners, dst);
}

// What an upright quad copied onto dst paints over alone: where its texels
// are opaque, drawn opaque, in a blend that then ignores what lies below.
// Only big draws outside clips are looked at (a panel, a board); a few
// pixels in from the edge, where a scaled copy's filter mixes in the rim.
SDL_Rect coverOf(Renderer::Impl& im, Texture2D* texture, const BlendFunc& blend, const Color4B& colour,
    const SDL_Rect& src, const SDL_Rect& dst)
{
    const SDL_Rect none{0, 0, 0, 0};
    const SDL_BlendMode mode = toSDLBlend(blend);
    if (im.walkClipDepth > 0 || areaOf(dst) < kCoverArea || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE)
        || (mode == SDL_BLENDMODE_BLEND && colour.a != 255)) {
        return none;
    }
    const unsigned char* data = texture->getData();
    if (!data) {
        return none;
    }
    const Renderer::Impl::OpaqueKey key{contentSerial(texture), src.x, src.y, src.w, src.h};
    auto found = im.opaque.find(key);
    if (found == im.opaque.end()) {
        if (im.opaque.size() >= kMaxOpaqueParts) {
            im.opaque.clear();
        }
        const SDL_Rect inner = mode == SDL_BLENDMODE_NONE ? src : opaqueInside(data, texture->getPixelsWide(), src);
        found = im.opaque.emplace(key, inner).first;
    }
    const SDL_Rect& o = found->second;
    if (o.w <= 0 || o.h <= 0) {
        return none;
    }
    const double sx = static_cast<double>(dst.w) / src.w;
    const double sy = static_cast<double>(dst.h) / src.h;
    const int rim = 2 + static_cast<int>(std::ceil(std::max(sx, sy)));
    const int x0 = dst.x + static_cast<int>(std::ceil((o.x - src.x) * sx)) + rim;
    const int y0 = dst.y + static_cast<int>(std::ceil((o.y - src.y) * sy)) + rim;
    const int x1 = dst.x + static_cast<int>(std::floor((o.x + o.w - src.x) * sx)) - rim;
    const int y1 = dst.y + static_cast<int>(std::floor((o.y + o.h - src.y) * sy)) - rim;
    if (x1 <= x0 || y1 <= y0) {
        return none;
    }
    return intersect(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, im.frameBox);
}

// How far a turned quad (m: node space to target pixels) may be drawn off
// the outline of its corners: a turned copy is made for the nearest of its
// angle steps and placed on whole pixels (see TurnedCopies.h).
int outlineSlack(const AffineTransform& m, const RenderVertex* v)
{
    auto at = [&](int i) { return SDL_FPoint{m.a * v[i].x + m.c * v[i].y + m.tx, m.b * v[i].x + m.d * v[i].y + m.ty}; };
    const SDL_FPoint p0 = at(0), p1 = at(1), p2 = at(2), p3 = at(3);
    const float diagonal = std::max(std::hypot(p3.x - p0.x, p3.y - p0.y), std::hypot(p2.x - p1.x, p2.y - p1.y));
    const float half = 0.5f * diagonal;
    const float spanX = std::max({p0.x, p1.x, p2.x, p3.x}) - std::min({p0.x, p1.x, p2.x, p3.x});
    const float spanY = std::max({p0.y, p1.y, p2.y, p3.y}) - std::min({p0.y, p1.y, p2.y, p3.y});
    if (spanX * spanY > 1.25f * static_cast<float>(TurnedCopies::kMaxCopyPixels)) {
        return 2; // too big for a copy: SDL fills its triangles, within a pixel of them
    }
    const double miss = half * 3.141592653589793 / TurnedCopies::stepsFor(half);
    return 2 + static_cast<int>(std::ceil(std::min(miss, 1e6)));
}

} // namespace

void Renderer::drawTriangles(Texture2D* texture, const BlendFunc& blend, const AffineTransform& transform,
    const RenderVertex* vertices, int vertexCount, const unsigned short* indices, int indexCount)
{
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) {
        return;
    }
    if (_impl->fingerprinting) {
        Impl& im = *_impl;
        // The pixels this draw can touch: its vertices' bounds on the target,
        // a pixel wider for filtering and rounding.
        const AffineTransform m = AffineTransformConcat(transform, _designToTarget);
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < vertexCount; ++i) {
            const float x = m.a * vertices[i].x + m.c * vertices[i].y + m.tx;
            const float y = m.b * vertices[i].x + m.d * vertices[i].y + m.ty;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        SDL_Rect box{0, 0, 0, 0};
        if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)) {
            const float lim = 1e8f;
            const int x0 = static_cast<int>(std::floor(std::max(-lim, minX))) - 1;
            const int y0 = static_cast<int>(std::floor(std::max(-lim, minY))) - 1;
            const int x1 = static_cast<int>(std::ceil(std::min(lim, maxX))) + 1;
            const int y1 = static_cast<int>(std::ceil(std::min(lim, maxY))) + 1;
            box = intersect(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, im.frameBox);
        } else {
            box = im.frameBox;
        }
        const uint64_t content[2] = {contentSerial(texture), texture && texture->isAntialiased() ? 1u : 0u};
        SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
        if (_stencilDepth == 0 && texture && vertexCount == 4 && indexCount == 6 && canDrawPartialFrames()
            && uprightRects(texture, transform, vertices, indices, &src, &dst)) {
            im.nextCover = coverOf(im, texture, blend, vertices[0].color, src, dst);
            // Copied onto whole pixels: hashed as it lands.
            im.item(
                intersect(dst, im.frameBox),
                [&] {
                    im.mix(content, sizeof(content));
                    im.mix(&blend, sizeof(blend));
                    im.mix(&src, sizeof(src));
                },
                [&] {
                    im.placeColour(vertices[0].color);
                    im.mix(&dst, sizeof(dst));
                    im.place(static_cast<float>(dst.x), static_cast<float>(dst.y));
                    im.place(static_cast<float>(dst.x + dst.w), static_cast<float>(dst.y + dst.h));
                });
            return;
        }
        if (_stencilDepth == 0 && vertexCount == 4 && toSDLBlend(blend) != SDL_BLENDMODE_MOD
            && areaOf(box) >= kBandedArea) {
            im.nextOutlineSlack = outlineSlack(m, vertices);
        }
        im.item(
            box,
            [&] {
                const int head[3] = {_stencilDepth, vertexCount, indexCount};
                im.mix(head, sizeof(head));
                im.mix(content, sizeof(content));
                im.mix(&blend, sizeof(blend));
                const float turn[4] = {transform.a, transform.b, transform.c, transform.d};
                im.mix(turn, sizeof(turn));
                im.mix(indices, sizeof(unsigned short) * static_cast<size_t>(indexCount));
            },
            [&] {
                // The texture goes with the points (a sweep's edge takes its
                // texels along): a draw whose points stand still and whose
                // texels change is no move (see moveOf).
                const float shift[2] = {transform.tx, transform.ty};
                im.mix(shift, sizeof(shift));
                for (int i = 0; i < vertexCount; ++i) {
                    const float xy[4] = {vertices[i].x, vertices[i].y, vertices[i].u, vertices[i].v};
                    im.mix(xy, sizeof(xy));
                    im.place(m.a * xy[0] + m.c * xy[1] + m.tx, m.b * xy[0] + m.d * xy[1] + m.ty);
                    im.placeColour(vertices[i].color);
                }
            });
        return;
    }
    if (_stencilDepth > 0) {
        collectStencil(texture, transform, vertices, vertexCount, indices, indexCount);
        return;
    }
    if (!_impl->presentRects.empty()
        && outsideClip(*_impl, AffineTransformConcat(transform, _designToTarget), vertices, vertexCount)) {
        // A partial frame walks the whole scene; what lies wholly outside
        // its rectangle is not handed to SDL at all.
        return;
    }
    if (texture && vertexCount == 4 && indexCount == 6 && canDrawPartialFrames()
        && drawScaledCopy(texture, toSDLBlend(blend), transform, vertices, indices)) {
        return;
    }
    if (texture && vertexCount == 4 && indexCount == 6 && _software) {
        SDL_Rect dst;
        SDL_Texture* copy = turnedCopyFor(
            *_impl, _renderer, texture, AffineTransformConcat(transform, _designToTarget), vertices, indices, &dst);
        if (copy) {
            flush();
            const Color4B& c = vertices[0].color;
            SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(copy, c.a);
            SDL_SetTextureBlendMode(copy, toSDLBlend(blend));
            toParts(dst, [&] { SDL_RenderCopy(_renderer, copy, nullptr, &dst); });
            ++_drawCalls;
            _drawnTriangles += 2;
            return;
        }
    }
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = textureFor(texture);
        if (!tex) {
            return;
        }
    }
    appendGeometry(tex, texture, toSDLBlend(blend), transform, vertices, vertexCount, indices, indexCount);
}

bool Renderer::uprightRects(Texture2D* texture, const AffineTransform& transform, const RenderVertex* vertices,
    const unsigned short* indices, SDL_Rect* src, SDL_Rect* dst) const
{
    const unsigned char* data = texture->getData();
    const int tw = texture->getPixelsWide();
    const int th = texture->getPixelsHigh();
    if (!data || tw <= 0 || th <= 0) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (indices[i] >= 4) {
            return false;
        }
    }
    // Two triangles of four distinct corners that share a diagonal.
    int uses[4] = {0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        ++uses[indices[i]];
    }
    const AffineTransform m = AffineTransformConcat(transform, _designToTarget);
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = m.a * vertices[i].x + m.c * vertices[i].y + m.tx;
        py[i] = m.b * vertices[i].x + m.d * vertices[i].y + m.ty;
        if (uses[i] < 1 || uses[i] > 2) {
            return false;
        }
    }
    const float minX = std::min({px[0], px[1], px[2], px[3]});
    const float maxX = std::max({px[0], px[1], px[2], px[3]});
    const float minY = std::min({py[0], py[1], py[2], py[3]});
    const float maxY = std::max({py[0], py[1], py[2], py[3]});
    if (!(maxX > minX) || !(maxY > minY) || maxX - minX > 16384.0f || maxY - minY > 16384.0f) {
        return false;
    }
    float uL = -1, uR = -1, vT = -1, vB = -1;
    int corners = 0;
    int shared[2];
    int nShared = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = px[i] == minX, right = px[i] == maxX;
        const bool top = py[i] == minY, bottom = py[i] == maxY;
        if (left == right || top == bottom) {
            return false; // not an upright rectangle
        }
        corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
        float& u = left ? uL : uR;
        float& v = top ? vT : vB;
        if ((u >= 0 && u != vertices[i].u) || (v >= 0 && v != vertices[i].v)) {
            return false; // the texture is not laid straight on it
        }
        u = vertices[i].u;
        v = vertices[i].v;
        if (!(vertices[i].color == vertices[0].color)) {
            return false;
        }
        if (uses[i] == 2 && nShared < 2) {
            shared[nShared++] = i;
        }
    }
    if (corners != 0xF || nShared != 2 || px[shared[0]] == px[shared[1]] || py[shared[0]] == py[shared[1]]) {
        return false;
    }
    if (!(uL < uR) || !(vT < vB) || uL < 0.0f || vT < 0.0f || uR > 1.0f || vB > 1.0f) {
        return false;
    }
    // Source texels; a quad that starts between texels is left to SDL.
    const float fsx = uL * static_cast<float>(tw), fsw = (uR - uL) * static_cast<float>(tw);
    const float fsy = vT * static_cast<float>(th), fsh = (vB - vT) * static_cast<float>(th);
    const int sx = static_cast<int>(std::lround(fsx)), sw = static_cast<int>(std::lround(fsw));
    const int sy = static_cast<int>(std::lround(fsy)), sh = static_cast<int>(std::lround(fsh));
    if (std::fabs(fsx - static_cast<float>(sx)) > 0.01f || std::fabs(fsw - static_cast<float>(sw)) > 0.01f
        || std::fabs(fsy - static_cast<float>(sy)) > 0.01f || std::fabs(fsh - static_cast<float>(sh)) > 0.01f || sw <= 0
        || sh <= 0 || sx + sw > tw || sy + sh > th) {
        return false;
    }
    // Whole target pixels, as SDL places a copy.
    *dst = SDL_Rect{
        static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX), static_cast<int>(maxY - minY)};
    if (dst->w <= 0 || dst->h <= 0) {
        return false;
    }
    *src = SDL_Rect{sx, sy, sw, sh};
    return true;
}

SDL_Texture* Renderer::uprightSource(Texture2D* texture, const AffineTransform& transform, const RenderVertex* vertices,
    const unsigned short* indices, SDL_Rect* src, SDL_Rect* dst)
{
    if (!uprightRects(texture, transform, vertices, indices, src, dst)) {
        return nullptr;
    }
    const unsigned char* data = texture->getData();
    const int tw = texture->getPixelsWide();
    const int th = texture->getPixelsHigh();
    const int sx = src->x, sy = src->y, sw = src->w, sh = src->h;
    if (dst->w == sw && dst->h == sh) {
        return nullptr; // nothing to scale: the texture's own texels are copied
    }
    if (static_cast<long long>(dst->w) * dst->h > 4LL * _targetWidth * _targetHeight) {
        return nullptr;
    }
    Impl& im = *_impl;
    const Impl::ScaledKey key{contentSerial(texture), sx, sy, sw, sh, dst->w, dst->h, texture->isAntialiased()};
    auto found = im.scaled.find(key);
    if (found == im.scaled.end()) {
        // Scaled straight into the texture's own pixels: no second buffer
        // of the copy's size, and no copy of it.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(data), tw, th, 32, tw * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t
            = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, dst->w, dst->h);
        void* pixels = nullptr;
        int pitch = 0;
        bool ok = src && t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
        if (ok) {
            SDL_Surface* out
                = SDL_CreateRGBSurfaceWithFormatFrom(pixels, dst->w, dst->h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
            ok = out != nullptr;
            if (ok) {
                SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
                SDL_Rect srect{sx, sy, sw, sh};
                ok = (key.linear ? SDL_SoftStretchLinear(src, &srect, out, nullptr)
                                 : SDL_SoftStretch(src, &srect, out, nullptr))
                    == 0;
                SDL_FreeSurface(out);
            }
            SDL_UnlockTexture(t);
        }
        if (src) {
            SDL_FreeSurface(src);
        }
        if (!ok) {
            if (t) {
                SDL_DestroyTexture(t);
            }
            log("Renderer: cannot scale %s to %dx%d: %s", texture->getPath().c_str(), dst->w, dst->h, SDL_GetError());
            return nullptr;
        }
        const size_t bytes = static_cast<size_t>(dst->w) * dst->h * 4;
        found = im.scaled.emplace(key, Impl::Scaled{t, bytes, im.frameNumber}).first;
        im.scaledBytes += bytes;
        if (im.scaledBytes > kScaledBudgetBytes) {
            found->second.lastUsed = im.frameNumber + 1; // keep the one about to be drawn
            im.trimScaled(kScaledBudgetBytes, 0);
            found = im.scaled.find(key);
            if (found == im.scaled.end()) {
                return nullptr;
            }
        }
    }
    found->second.lastUsed = im.frameNumber;
    *src = SDL_Rect{0, 0, dst->w, dst->h};
    return found->second.texture;
}

bool Renderer::drawScaledCopy(Texture2D* texture, int blendMode, const AffineTransform& transform,
    const RenderVertex* vertices, const unsigned short* indices)
{
    SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
    SDL_Texture* t = uprightSource(texture, transform, vertices, indices, &src, &dst);
    if (!t && dst.w == src.w && dst.h == src.h && dst.w > 0 && dst.h > 0) {
        // Drawn at its own size: its own texels, onto the same whole pixels
        // as the fingerprint took it to land on.
        t = textureFor(texture);
    }
    if (!t) {
        return false;
    }
    flush();
    const Color4B& c = vertices[0].color;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blendMode));
    toParts(dst, [&] { SDL_RenderCopy(_renderer, t, &src, &dst); });
    ++_drawCalls;
    _drawnTriangles += 2;
    return true;
}

bool Renderer::canDrawQuadInside() const
{
    if (_stencilDepth > 0 || !canDrawPartialFrames()) {
        return false;
    }
    if (_impl->fingerprinting) {
        // Inside a clipping node the draw may go to a clipping layer, which
        // draws triangles: the walk hashes those.
        return _impl->walkClipDepth == 0;
    }
    for (const auto& c : _impl->clips) {
        if (c.layer) {
            return false; // drawn into a clipping layer: its own origin
        }
    }
    return true;
}

bool Renderer::drawQuadInside(Texture2D* texture, const BlendFunc& blend, const AffineTransform& transform,
    const RenderQuad& quad, const Vec2* outline, int outlineCount)
{
    if (!texture || !outline || outlineCount < 3 || !canDrawQuadInside()) {
        return false;
    }
    Impl& im = *_impl;
    const AffineTransform m = AffineTransformConcat(transform, _designToTarget);
    std::vector<Vec2> points(static_cast<size_t>(outlineCount));
    for (int i = 0; i < outlineCount; ++i) {
        points[static_cast<size_t>(i)] = PointApplyAffineTransform(outline[i], m);
    }
    if (im.fingerprinting) {
        // Hashed as the rows of pixels it covers and its outline.
        SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
        if (!uprightRects(texture, transform, &quad.bl, kQuadIndices, &src, &dst)) {
            return false;
        }
        const SDL_Rect clip = intersect(im.frameBox, dst);
        const std::vector<PixelRect> runs
            = polygonSpans(points.data(), outlineCount, PixelRect{clip.x, clip.y, clip.w, clip.h});
        const uint64_t content[2] = {contentSerial(texture), texture->isAntialiased() ? 1u : 0u};
        im.item(
            clip,
            [&] {
                im.mix(content, sizeof(content));
                im.mix(&blend, sizeof(blend));
                im.mix(&src, sizeof(src));
                im.mix(&dst, sizeof(dst));
            },
            [&] {
                im.placeColour(quad.bl.color);
                im.mix(runs.data(), sizeof(PixelRect) * runs.size());
                // The outline too: a sweep steps its edge a pixel at a time
                // (ProgressTimer), and each step is drawn, even one that
                // leaves every row as it was (at a half, say).
                im.mix(points.data(), sizeof(Vec2) * points.size());
                for (const Vec2& p : points) {
                    im.place(p.x, p.y);
                }
            });
        return true;
    }
    if (!im.presentRects.empty() && outsideClip(im, m, &quad.bl, 4)) {
        return true; // nothing of it in this partial frame
    }
    SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
    SDL_Texture* t = uprightSource(texture, transform, &quad.bl, kQuadIndices, &src, &dst);
    if (!t && dst.w == src.w && dst.h == src.h && dst.w > 0 && dst.h > 0) {
        t = textureFor(texture); // drawn at its own size: from its own texels
    }
    if (!t) {
        return false;
    }
    flush();
    const Color4B& c = quad.bl.color;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, toSDLBlend(blend));
    const SDL_Rect clip = intersect(im.clips.empty() ? im.designClip : im.clips.back().rect, dst);
    // The rows are worked out within each rect of a partial frame: the
    // copies need no clipping then, and a row is the same row in any rect.
    std::vector<SDL_Rect> within;
    if (im.parts.size() > 1) {
        for (const SDL_Rect& part : im.parts) {
            const SDL_Rect r = intersect(clip, part);
            if (r.w > 0 && r.h > 0) {
                within.push_back(r);
            }
        }
    } else {
        within.push_back(clip);
    }
    for (const SDL_Rect& area : within) {
        const std::vector<PixelRect> runs
            = polygonSpans(points.data(), outlineCount, PixelRect{area.x, area.y, area.w, area.h});
        for (const PixelRect& r : runs) {
            const SDL_Rect from{src.x + r.x - dst.x, src.y + r.y - dst.y, r.w, r.h};
            const SDL_Rect to{r.x, r.y, r.w, r.h};
            SDL_RenderCopy(_renderer, t, &from, &to);
        }
    }
    ++_drawCalls;
    _drawnTriangles += static_cast<unsigned int>(outlineCount - 2);
    return true;
}

void Renderer::drawQuad(
    Texture2D* texture, const BlendFunc& blend, const AffineTransform& transform, const RenderQuad& quad)
{
    drawTriangles(texture, blend, transform, &quad.bl, 4, kQuadIndices, 6);
}

void Renderer::drawSolidRect(
    const AffineTransform& transform, const Rect& rect, const Color4B& color, const BlendFunc& blend)
{
    RenderQuad q;
    q.bl = RenderVertex{rect.getMinX(), rect.getMinY(), color, 0, 0};
    q.br = RenderVertex{rect.getMaxX(), rect.getMinY(), color, 0, 0};
    q.tl = RenderVertex{rect.getMinX(), rect.getMaxY(), color, 0, 0};
    q.tr = RenderVertex{rect.getMaxX(), rect.getMaxY(), color, 0, 0};
    drawQuad(nullptr, blend, transform, q);
}

// --- clipping ---

void Renderer::beginStencil()
{
    if (_stencilDepth == 0) {
        _impl->stencil.clear();
    }
    ++_stencilDepth;
}

void Renderer::collectStencil(Texture2D* texture, const AffineTransform& transform, const RenderVertex* vertices,
    int vertexCount, const unsigned short* indices, int indexCount)
{
    // Frame pixels, whatever layer is current.
    AffineTransform m = AffineTransformConcat(transform, _designToTarget);
    m.tx += static_cast<float>(_originX);
    m.ty += static_cast<float>(_originY);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        StencilTri t;
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            int idx = indices[i + k];
            if (idx >= vertexCount) {
                ok = false;
                break;
            }
            const RenderVertex& v = vertices[idx];
            t.x[k] = m.a * v.x + m.c * v.y + m.tx;
            t.y[k] = m.b * v.x + m.d * v.y + m.ty;
            t.u[k] = v.u;
            t.v[k] = v.v;
        }
        if (ok) {
            t.texture = texture;
            _impl->stencil.push_back(t);
        }
    }
}

namespace {

// Marks the pixels of region whose centres the triangle covers.
void rasterize(const StencilTri& t, const SDL_Rect& region, float alphaThreshold, std::vector<unsigned char>& mask)
{
    float area = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
    if (std::fabs(area) < 1e-6f) {
        return;
    }
    float minX = std::min({t.x[0], t.x[1], t.x[2]});
    float maxX = std::max({t.x[0], t.x[1], t.x[2]});
    float minY = std::min({t.y[0], t.y[1], t.y[2]});
    float maxY = std::max({t.y[0], t.y[1], t.y[2]});
    int x0 = std::max(region.x, static_cast<int>(std::floor(minX)));
    int x1 = std::min(region.x + region.w - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(region.y, static_cast<int>(std::floor(minY)));
    int y1 = std::min(region.y + region.h - 1, static_cast<int>(std::ceil(maxY)));
    const Texture2D* tex = t.texture;
    bool alphaTest = tex && alphaThreshold < 1.0f && tex->canReadAlpha();
    int tw = tex ? tex->getPixelsWide() : 0;
    int th = tex ? tex->getPixelsHigh() : 0;
    float inv = 1.0f / area;
    for (int y = y0; y <= y1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float w0 = ((t.x[1] - px) * (t.y[2] - py) - (t.x[2] - px) * (t.y[1] - py)) * inv;
            float w1 = ((t.x[2] - px) * (t.y[0] - py) - (t.x[0] - px) * (t.y[2] - py)) * inv;
            float w2 = 1.0f - w0 - w1;
            const float eps = -1e-5f;
            if (w0 < eps || w1 < eps || w2 < eps) {
                continue;
            }
            size_t at = static_cast<size_t>(y - region.y) * region.w + (x - region.x);
            if (mask[at]) {
                continue;
            }
            if (alphaTest) {
                float u = w0 * t.u[0] + w1 * t.u[1] + w2 * t.u[2];
                float v = w0 * t.v[0] + w1 * t.v[1] + w2 * t.v[2];
                int tx = std::min(tw - 1, std::max(0, static_cast<int>(u * static_cast<float>(tw))));
                int ty = std::min(th - 1, std::max(0, static_cast<int>(v * static_cast<float>(th))));
                float a = tex->getAlphaAt(tx, ty) / 255.0f;
                if (a <= alphaThreshold) {
                    continue;
                }
            }
            mask[at] = 1;
        }
    }
}

// A stencil that is an upright rectangle drawn as two triangles split along a
// diagonal (a panel's or a list's clip, the usual case): its covered pixels
// are the columns that one row covers times the rows that one column covers,
// worked out along one row and one column rather than over every pixel.
// False when the stencil is anything else; the caller then rasterises it.
bool uprightRectCoverage(const std::vector<StencilTri>& tris, float alphaThreshold, float minX, float minY, float maxX,
    float maxY, const SDL_Rect& bounds, SDL_Rect& covered)
{
    if (bounds.w <= 0 || bounds.h <= 0) {
        return false;
    }
    int halves = 0;
    int omittedSum = 0;
    for (const auto& t : tris) {
        if (t.texture && alphaThreshold < 1.0f && t.texture->canReadAlpha()) {
            return false;
        }
        float area = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
        if (std::fabs(area) < 1e-6f) {
            continue; // covers nothing
        }
        int corners = 0;
        int sum = 0;
        for (int k = 0; k < 3; ++k) {
            bool left = t.x[k] == minX, right = t.x[k] == maxX;
            bool top = t.y[k] == minY, bottom = t.y[k] == maxY;
            if ((!left && !right) || (!top && !bottom)) {
                return false;
            }
            int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
            corners |= 1 << corner;
            sum += corner;
        }
        if (__builtin_popcount(static_cast<unsigned>(corners)) != 3) {
            return false; // not three distinct corners
        }
        ++halves;
        omittedSum += 6 - sum;
    }
    // Two halves that leave out opposite corners (0 and 3, or 1 and 2).
    if (halves != 2 || omittedSum != 3) {
        return false;
    }
    SDL_Rect row{bounds.x, bounds.y + bounds.h / 2, bounds.w, 1};
    SDL_Rect column{bounds.x + bounds.w / 2, bounds.y, 1, bounds.h};
    std::vector<unsigned char> across(static_cast<size_t>(bounds.w), 0);
    std::vector<unsigned char> down(static_cast<size_t>(bounds.h), 0);
    for (const auto& t : tris) {
        rasterize(t, row, alphaThreshold, across);
        rasterize(t, column, alphaThreshold, down);
    }
    auto span = [](const std::vector<unsigned char>& m, int& first, int& last) {
        first = -1;
        last = -1;
        for (int i = 0; i < static_cast<int>(m.size()); ++i) {
            if (m[static_cast<size_t>(i)]) {
                if (first < 0) {
                    first = i;
                }
                last = i;
            }
        }
    };
    int x0, x1, y0, y1;
    span(across, x0, x1);
    span(down, y0, y1);
    if (x0 < 0 || y0 < 0) {
        covered = SDL_Rect{0, 0, 0, 0};
    } else {
        covered = SDL_Rect{bounds.x + x0, bounds.y + y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    return true;
}

} // namespace

Renderer::ClipResult Renderer::endStencil(bool inverted, float alphaThreshold)
{
    if (_stencilDepth <= 0) {
        return ClipResult::ALL_VISIBLE;
    }
    if (_impl->fingerprinting) {
        // What the clip lets through depends only on the stencil's draws,
        // already mixed in; the children are walked whatever they show.
        // What the clip lets through is not known here: a change of it
        // redraws the whole frame.
        const float how[2] = {inverted ? 1.0f : 0.0f, alphaThreshold};
        _impl->item(_impl->frameBox, [&] { _impl->mix(how, sizeof(how)); });
        if (--_stencilDepth > 0) {
            return ClipResult::ALL_VISIBLE;
        }
        ++_impl->walkClipDepth;
        return ClipResult::CLIPPED;
    }
    if (--_stencilDepth > 0) {
        // A clipping node inside a stencil only adds to the outer stencil.
        return ClipResult::ALL_VISIBLE;
    }
    Impl& im = *_impl;
    std::vector<StencilTri> tris;
    tris.swap(im.stencil);
    const SDL_Rect current = im.clips.empty() ? im.designClip : im.clips.back().rect;
    if (current.w <= 0 || current.h <= 0) {
        return ClipResult::NOTHING_VISIBLE;
    }

    // Coverage over the current clip, limited to the stencil's bounds.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& t : tris) {
        for (int k = 0; k < 3; ++k) {
            minX = std::min(minX, t.x[k]);
            maxX = std::max(maxX, t.x[k]);
            minY = std::min(minY, t.y[k]);
            maxY = std::max(maxY, t.y[k]);
        }
    }
    SDL_Rect bounds{0, 0, 0, 0};
    if (!tris.empty()) {
        int bx0 = static_cast<int>(std::floor(minX));
        int by0 = static_cast<int>(std::floor(minY));
        int bx1 = static_cast<int>(std::ceil(maxX));
        int by1 = static_cast<int>(std::ceil(maxY));
        bounds = intersect(SDL_Rect{bx0, by0, bx1 - bx0, by1 - by0}, current);
    }
    SDL_Rect rect;
    if (!inverted && !tris.empty() && uprightRectCoverage(tris, alphaThreshold, minX, minY, maxX, maxY, bounds, rect)) {
        if (rect.w <= 0 || rect.h <= 0) {
            return ClipResult::NOTHING_VISIBLE;
        }
        flush();
        Impl::Clip clip;
        clip.rect = rect;
        clip.layer = false;
        clip.layerTexture = nullptr;
        clip.previousTarget = nullptr;
        clip.previousOriginX = _originX;
        clip.previousOriginY = _originY;
        im.clips.push_back(std::move(clip));
        applyClip();
        return ClipResult::CLIPPED;
    }
    std::vector<unsigned char> cover(static_cast<size_t>(std::max(0, bounds.w)) * std::max(0, bounds.h), 0);
    if (bounds.w > 0 && bounds.h > 0) {
        for (const auto& t : tris) {
            rasterize(t, bounds, alphaThreshold, cover);
        }
    }
    // The covered pixels' own bounding box.
    int cx0 = bounds.w, cy0 = bounds.h, cx1 = -1, cy1 = -1;
    size_t covered = 0;
    for (int y = 0; y < bounds.h; ++y) {
        for (int x = 0; x < bounds.w; ++x) {
            if (cover[static_cast<size_t>(y) * bounds.w + x]) {
                ++covered;
                cx0 = std::min(cx0, x);
                cx1 = std::max(cx1, x);
                cy0 = std::min(cy0, y);
                cy1 = std::max(cy1, y);
            }
        }
    }
    if (covered == 0) {
        return inverted ? ClipResult::ALL_VISIBLE : ClipResult::NOTHING_VISIBLE;
    }
    SDL_Rect tight{bounds.x + cx0, bounds.y + cy0, cx1 - cx0 + 1, cy1 - cy0 + 1};
    bool isRect = covered == static_cast<size_t>(tight.w) * tight.h;

    Impl::Clip clip;
    clip.layer = false;
    clip.layerTexture = nullptr;
    clip.previousTarget = nullptr;
    clip.previousOriginX = _originX;
    clip.previousOriginY = _originY;
    if (!inverted) {
        if (isRect) {
            flush();
            clip.rect = tight;
            im.clips.push_back(std::move(clip));
            applyClip();
            return ClipResult::CLIPPED;
        }
        clip.rect = tight;
        clip.mask.assign(static_cast<size_t>(tight.w) * tight.h, 0);
        for (int y = 0; y < tight.h; ++y) {
            for (int x = 0; x < tight.w; ++x) {
                clip.mask[static_cast<size_t>(y) * tight.w + x]
                    = cover[static_cast<size_t>(y + tight.y - bounds.y) * bounds.w + (x + tight.x - bounds.x)];
            }
        }
    } else {
        if (isRect && tight.x == current.x && tight.y == current.y && tight.w == current.w && tight.h == current.h) {
            return ClipResult::NOTHING_VISIBLE;
        }
        clip.rect = current;
        clip.mask.assign(static_cast<size_t>(current.w) * current.h, 1);
        for (int y = 0; y < bounds.h; ++y) {
            for (int x = 0; x < bounds.w; ++x) {
                if (cover[static_cast<size_t>(y) * bounds.w + x]) {
                    clip.mask[static_cast<size_t>(y + bounds.y - current.y) * current.w + (x + bounds.x - current.x)]
                        = 0;
                }
            }
        }
    }

    // Draw the children into a layer of the clip's size; endClip() masks it.
    flush();
    SDL_Texture* layer = im.acquire(_renderer, clip.rect.w, clip.rect.h, SDL_TEXTUREACCESS_TARGET);
    if (!layer) {
        return inverted ? ClipResult::ALL_VISIBLE : ClipResult::NOTHING_VISIBLE;
    }
    clip.layer = true;
    clip.layerTexture = layer;
    clip.previousTarget = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, layer) != 0) {
        log("Renderer: cannot draw into a clipping layer: %s", SDL_GetError());
        im.release(layer);
        return inverted ? ClipResult::ALL_VISIBLE : ClipResult::NOTHING_VISIBLE;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    _originX = clip.rect.x;
    _originY = clip.rect.y;
    im.clips.push_back(std::move(clip));
    updateDesignToTarget();
    applyClip();
    return ClipResult::CLIPPED;
}

void Renderer::endClip()
{
    if (_impl->fingerprinting) {
        const uint32_t mark = 0xC11Du;
        _impl->item(_impl->frameBox, [&] { _impl->mix(&mark, sizeof(mark)); });
        _impl->walkClipDepth = std::max(0, _impl->walkClipDepth - 1);
        return;
    }
    Impl& im = *_impl;
    if (im.clips.empty()) {
        return;
    }
    flush();
    Impl::Clip clip = std::move(im.clips.back());
    im.clips.pop_back();
    if (!clip.layer) {
        applyClip();
        return;
    }
    const int w = clip.rect.w;
    const int h = clip.rect.h;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(_renderer, clip.previousTarget);
    _originX = clip.previousOriginX;
    _originY = clip.previousOriginY;
    updateDesignToTarget();
    applyClip();
    im.release(clip.layerTexture);
    if (!ok) {
        log("Renderer: cannot read a clipping layer: %s", SDL_GetError());
        return;
    }
    // The layer holds colours blended onto transparent black, that is
    // premultiplied by alpha; mask them and turn them back to straight alpha.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        if (!clip.mask[i]) {
            std::fill(&pixels[i * 4], &pixels[i * 4] + 4, 0);
        }
    }
    unpremultiply(pixels);
    SDL_Texture* out = im.acquire(_renderer, w, h, SDL_TEXTUREACCESS_STREAMING);
    if (!out) {
        return;
    }
    SDL_UpdateTexture(out, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeNearest);
    SDL_Rect dst{clip.rect.x - _originX, clip.rect.y - _originY, w, h};
    toParts(dst, [&] { SDL_RenderCopy(_renderer, out, nullptr, &dst); });
    ++_drawCalls;
    im.release(out);
}

} // namespace cocos2d
