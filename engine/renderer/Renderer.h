#pragma once
// How drawing works
// =================
//
// One Renderer wraps one SDL_Renderer: the window's (hardware when the machine
// has it, else software) or an offscreen software renderer drawing onto an
// RGBA surface (frame captures, tests, screenshots without a display).
//
// A frame: Director::drawScene calls beginFrame(view), which clears the target
// black and works out where the design area lands on it (the view's SHOW_ALL
// letter-box: the bars stay black, nothing is drawn outside the design area).
// Then the running scene is visited; every Node::draw override hands geometry
// to the renderer; endFrame() flushes and the window presents.
//
// Coordinates: a node draws in its own space. It passes the transform it got
// in draw() (node space to design points, origin bottom left) together with
// vertices in node space; the renderer maps them to target pixels itself. So a
// widget never deals with the window size, the letter-box or the y flip.
//
// What a node calls from draw(Renderer* renderer, const AffineTransform& t, uint32_t flags):
//   - drawQuad(texture, blend, t, quad): a textured, coloured quad (sprites,
//     labels, atlas characters). texture may be null for a solid quad.
//   - drawTriangles(texture, blend, t, vertices, n, indices, m): anything else
//     (DrawNode shapes, progress timers, nine-slices).
//   - drawSolidRect(t, rect, colour): a filled rectangle.
//   - drawQuadInside(texture, blend, t, quad, outline, n): the part of an
//     upright quad inside a polygon (progress timers), where the renderer
//     can do that faster than triangles; false leaves it to drawTriangles.
// The vertex colour multiplies the texture, alpha included; colours are
// straight alpha (textures hold straight alpha too). Pass the node's
// displayed colour and opacity so cascading works.
// A null renderer means "walk without drawing" (headless frames): every draw
// override must return early when renderer is null, and must not depend on
// being drawn for anything that game code can observe (content size etc.).
//
// Batching: consecutive draws that use the same texture and blend mode are
// merged into one SDL_RenderGeometry call, so sprites of one sheet drawn one
// after the other cost one call. Interleaving textures breaks batches; that
// is correct, only slower.
//
// Textures: the renderer uploads a Texture2D's RGBA pixels the first time it
// draws it and keeps the SDL_Texture in the texture's renderer slot (one per
// renderer, destroyed with the texture or with the renderer, whichever goes
// first). A picture is held once: a software renderer's texture is pixels in
// memory, so the first software renderer to draw a texture keeps its pixels
// for it (the texture reads them there) and hands them back, or on to
// another renderer holding them, when it goes first; a GPU renderer lets a
// picture read from a file keep only its alpha (see Texture2D.h).
//
// Text: a Label draws its picture at the size it will have on the target
// (the design-to-target scale of the frame) and maps it back onto its
// measured size, so text stays sharp in a scaled window.
//
// Software renderers (offscreen frames, machines without a GPU) copy quads
// that are upright rectangles straight, which is fast. A turned quad (a
// sprite turned by any angle, a frame turned a quarter in its sheet) is
// copied the same way from an upright copy of its picture turned to a
// quantised angle, made once and kept within a budget (see TurnedCopies.h).
// Large, skewed or shaded turned quads take SDL's slower triangle path, which
// works in 32-bit integers that a large frame far into its sheet passes at a
// window's scale; such draws go to SDL cut into pieces (see
// SoftwareTriangles.h).
//
// Which SDL: the software paths model SDL 2.26 (2.26.5, the one Debian
// ships). SoftwareTriangles mirrors its triangle fill's integer arithmetic
// and the bound past which that wraps; TurnedCopies places whole pixels and
// takes texels as that fill does; partial frames count on its scaled copies
// rounding as it does. Another SDL may fill, place or round otherwise, and
// these tests are the ones that notice: tests/engine/RenderTurnedCopyTest
// (turned copies against SDL's own triangle fill), RenderTurnedTest (a turned
// frame of a big sheet at window scales against the loose picture, which a
// different bound breaks), RenderPartialTest (partial frames against whole
// ones, pixel for pixel) and RenderRingTest (a progress timer's edge within a
// pixel of the exact one). No test compares a frame with a picture kept in
// the tree.
//
// Partial frames: a software window keeps its picture between frames, so
// when only small parts of a frame changed (see FrameFingerprint.h) the
// Director asks for beginPartialFrame(view, rects): the frame is walked once,
// each draw handed to SDL clipped to each rect it meets, and only the rects
// are presented. Upright textured quads land on whole target pixels, as SDL
// places a copy: a sub-pixel move that leaves them there changes nothing the
// window shows, and the fingerprint hashes them as they land. Upright textured
// quads that are scaled (the design area is scaled onto the window) are then
// copied 1:1 from a copy of the texture scaled once to the size drawn; a
// clipped scaled copy would otherwise sample the texture a little
// differently from the full one and leave seams. Whole frames draw from the
// same copies. A copy lives while whole frames draw it: one that a whole
// frame did not draw is dropped at its end (the water's earlier frames, a
// closed panel), and all of them stay within a budget.
//
// Captures: Director::captureFrame() draws the running scene offscreen and
// hands back a CapturedFrame (RGBA, straight alpha, rows from the top);
// renderFrameToPNG() writes it.
//
// Clipping (ClippingNode): beginStencil() switches the renderer to collecting
// the stencil's geometry instead of drawing it; endStencil() turns it into a
// coverage mask (respecting the alpha threshold for textured stencils) and
// either sets a clip rectangle (a stencil that is an upright rectangle, the
// common case) or redirects drawing into a layer that endClip() masks and
// composites. Clips nest.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "math/AffineTransform.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace cocos2d {

class GLView;
class Texture2D;

// One vertex: position in node space, colour (straight alpha), texture
// coordinates from 0 to 1 (u to the right, v down from the top row).
struct RenderVertex {
    float x, y;
    Color4B color;
    float u, v;
};

// Four corners of a quad in the order bottom left, bottom right, top left, top right.
struct RenderQuad {
    RenderVertex bl, br, tl, tr;
};

// Pixels read back from a frame: RGBA8888, straight alpha, rows from the top.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the top left pixel; outside the frame gives transparent black.
    Color4B getPixel(int x, int y) const;
    // Same, with y counted from the bottom row, as design points are.
    Color4B getPixelFromBottom(int x, int y) const { return getPixel(x, height - 1 - y); }
    bool saveToPNG(const std::string& path) const;
};

// Target pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

class Renderer {
public:
    // The window's renderer: hardware when possible, else software. Null
    // (after one log line) when SDL cannot make either.
    static Renderer* createForWindow(SDL_Window* window);
    // A software renderer drawing onto its own RGBA surface.
    static Renderer* createOffscreen(int width, int height);
    ~Renderer();

    bool isOffscreen() const { return _surface != nullptr; }
    bool isSoftware() const { return _software; }
    int getTargetWidth() const { return _targetWidth; }
    int getTargetHeight() const { return _targetHeight; }
    SDL_Renderer* getSDLRenderer() const { return _renderer; }

    // --- frame ---
    // Clears the whole target to clearColor and maps the view's design area
    // onto it: at the view's frame size the letter-box matches the window; a
    // target of another size gets the same letter-box scaled to it. A null
    // view maps the design area 1:1 onto the target.
    void beginFrame(const GLView* view, const Color4B& clearColor = Color4B(0, 0, 0, 255));
    // As beginFrame (black), but only the pixels in the rects are cleared,
    // drawn and presented; the rest of the picture on the window stays. One
    // walk of the scene draws them all: each draw goes to the rects it meets.
    void beginPartialFrame(const GLView* view, const std::vector<PixelRect>& rects);
    // A window renderer whose picture stays between frames (software).
    bool canDrawPartialFrames() const { return _software && !_surface && _window; }
    // Flushes every pending draw.
    void endFrame();
    // Shows the frame on the window (nothing offscreen).
    void present();
    // Reads the target back (offscreen renderers; a window renderer reads the
    // frame drawn so far).
    CapturedFrame readPixels();

    // --- drawing (see the comment at the top) ---
    void drawQuad(Texture2D* texture, const BlendFunc& blend, const AffineTransform& transform, const RenderQuad& quad);
    void drawTriangles(Texture2D* texture, const BlendFunc& blend, const AffineTransform& transform,
        const RenderVertex* vertices, int vertexCount, const unsigned short* indices, int indexCount);
    void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color,
        const BlendFunc& blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The part of an upright textured quad of one colour inside outline (a
    // polygon in node space), drawn as copies of the rectangles it covers
    // (see PolygonSpans.h) on a software window. False when this renderer
    // would do no better than triangles (any other renderer, a turned or
    // shaded quad, a fingerprint walk, a stencil, a clipping layer): the
    // caller then draws the part as triangles.
    bool drawQuadInside(Texture2D* texture, const BlendFunc& blend, const AffineTransform& transform,
        const RenderQuad& quad, const Vec2* outline, int outlineCount);
    // Whether drawQuadInside can draw now (a software window, outside a
    // fingerprint walk, a stencil and a clipping layer), so that a caller
    // need not build an outline the renderer would decline.
    bool canDrawQuadInside() const;
    // Sends what is batched to SDL now.
    void flush();

    // --- clipping (ClippingNode) ---
    enum class ClipResult {
        NOTHING_VISIBLE, // skip the children; no endClip()
        ALL_VISIBLE,     // draw the children as usual; no endClip()
        CLIPPED,         // draw the children, then call endClip()
    };
    void beginStencil();
    bool isCollectingStencil() const { return _stencilDepth > 0; }
    // alphaThreshold >= 1 takes every covered pixel of the stencil; below 1,
    // textured stencil pixels count only where the texture's alpha exceeds it.
    ClipResult endStencil(bool inverted, float alphaThreshold);
    void endClip();

    // --- statistics of the last frame ---
    unsigned int getDrawCalls() const { return _drawCalls; }
    unsigned int getDrawnTriangles() const { return _drawnTriangles; }
    // The pixels the last frame drew: the whole target, or the box round a
    // partial frame's rects.
    PixelRect getLastDrawnRect() const { return _drawnRect; }
    // Textures held scaled to the size they are drawn at, and their bytes.
    size_t getScaledTextureCount() const;
    size_t getScaledTextureBytes() const;

    // Design points to target pixels for the current frame.
    const AffineTransform& getDesignToTarget() const { return _designToTarget; }

    struct Impl;

private:
    Renderer();
    SDL_Texture* textureFor(Texture2D* texture);
    // A software renderer's texture of the pixels; *pixels is where it
    // holds them when they can be read there, else null.
    SDL_Texture* uploadToMemory(const unsigned char* data, int w, int h, const unsigned char** pixels);
    void appendGeometry(SDL_Texture* tex, const Texture2D* texture, int blendMode, const AffineTransform& transform,
        const RenderVertex* vertices, int vertexCount, const unsigned short* indices, int indexCount);
    void collectStencil(Texture2D* texture, const AffineTransform& transform, const RenderVertex* vertices,
        int vertexCount, const unsigned short* indices, int indexCount);
    void beginFrame(const GLView* view, const Color4B& clearColor, const std::vector<PixelRect>* partial);
    // Where an upright quad (two triangles over four corners, the texture
    // laid straight on it, one colour) lands in whole target pixels, and the
    // texels it shows: what a software window copies, and so all that its
    // pixels depend on. False for any other quad.
    bool uprightRects(Texture2D* texture, const AffineTransform& transform, const RenderVertex* vertices,
        const unsigned short* indices, SDL_Rect* src, SDL_Rect* dst) const;
    // Hands SDL a draw once for each of a partial frame's rects that box
    // meets, clipped to it (once, as it stands, outside partial frames and
    // inside a clipping layer).
    template <class F>
    void toParts(const SDL_Rect& box, F&& issue);
    bool drawScaledCopy(Texture2D* texture, int blendMode, const AffineTransform& transform,
        const RenderVertex* vertices, const unsigned short* indices);
    // The copy of an upright quad's texels (two triangles over four
    // corners, the texture laid straight on it, one colour) scaled to the
    // size it is drawn at, copied 1:1 from *src onto *dst. Null for any
    // other quad, when no copy can be made, and when the quad is drawn at
    // its texels' own size (then *src holds them in the texture and *dst
    // is the same size).
    SDL_Texture* uprightSource(Texture2D* texture, const AffineTransform& transform, const RenderVertex* vertices,
        const unsigned short* indices, SDL_Rect* src, SDL_Rect* dst);
    void updateDesignToTarget();
    void applyClip();

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    SDL_Window* _window = nullptr;
    PixelRect _drawnRect;
    bool _software;
    int _targetWidth;
    int _targetHeight;

    // Design area on the target.
    float _viewX, _viewY, _scaleX, _scaleY, _designHeight;
    // Origin of the current draw target (a clipping layer) on the frame.
    int _originX, _originY;
    AffineTransform _designToTarget;

    unsigned int _drawCalls;
    unsigned int _drawnTriangles;
    int _stencilDepth;
    unsigned char _clearAlpha;

    std::unique_ptr<Impl> _impl;
};

} // namespace cocos2d
