#pragma once
// Frames that would look exactly like the one on the window are skipped.
//
// Director::drawScene first walks the running scene with the window's
// renderer in fingerprint mode: nothing is drawn, and every draw, clip and
// texture content the nodes hand over (and the view's mapping) goes into one
// hash instead. When the hash equals that of the frame on the window, and the
// window did not lose its picture, the frame is neither drawn nor presented.
// Nodes draw as usual and know nothing of it; game code marks nothing.
// Offscreen renderers (captures, tests' pictures) always draw.
//
// An upright textured quad, which a software window copies onto whole
// target pixels, is hashed as it lands there: a move of less than a pixel
// that leaves it on the same pixels is no change.
//
// Each draw also leaves its own hash and the target pixels it can touch.
// takeFrameDamage compares them with the draws of the frame last drawn:
// the draws that differ (moved, changed, added or removed) give the few
// rectangles of the target that must be drawn again (a caret, a marquee and
// a clock far apart stay three small rectangles); the rest of the picture on
// the window is still right. The Director then walks the scene once,
// drawing into those rectangles only, and presents only those.
//
// Slow slides are drawn at a pace that fits them: when every change of a
// frame is a draw that slid a little, all of it by the same shift and in
// the same tint (a marquee's step), or one that stood still in one colour
// and faded a few levels (a star's glow), the Director lets the frame wait
// until a 40th of a second has passed since the last one it presented (every
// other frame of a 60 Hz loop, so at most 30 presents a second); the
// next frame shows where they have got to. A change of anything else (a
// countdown's digits or its ring's sweep, another picture, a draw that
// comes or goes, a fast move or fade) is presented at once, moves and all.
#include <cstdint>
#include <vector>

#include "renderer/Renderer.h"

namespace cocos2d {

class GLView;
class Renderer;

void beginFrameFingerprint(Renderer* renderer, const GLView* view);
uint64_t endFrameFingerprint(Renderer* renderer);

// How the frame just walked differs from the frame drawn before.
struct FrameDamage {
    // The frame must be drawn whole: nothing drawn before, another mapping,
    // a change of clipping, more than half the target changed, or the
    // renderer cannot draw partial frames.
    bool whole = true;
    // Otherwise the rectangles of target pixels to draw again (none when
    // what changed lies off the target).
    std::vector<PixelRect> rects;
    // Something moved, and every draw that changed only slid (each in its
    // place in the frame, showing the same picture in the same tint, all its
    // points shifted alike): none came, went, changed its look or its shape;
    // and the farthest any of them went, in target pixels.
    bool onlyMoves = false;
    float farthestMove = 0.0f;
    // Draws that stood still in one colour and only faded count as moves
    // too (a star's glow): the most levels any colour channel went.
    float deepestFade = 0.0f;
};

// After endFrameFingerprint: the frame just walked against the frame drawn
// before. The drawn frame stays the one compared with until keepWalkedFrame.
FrameDamage compareWithDrawnFrame(Renderer* renderer);
// The frame just walked becomes the one drawn.
void keepWalkedFrame(Renderer* renderer);

// Both at once: false when the frame must be drawn whole, else true with
// the rectangles to draw again (none when what changed lies off the target).
bool takeFrameDamage(Renderer* renderer, std::vector<PixelRect>* damage);

// Window frames presented so far, the rectangles they handed the window
// (one for a whole frame) and their pixels; frames whose only changes were
// slow moves and waited for the next frame.
struct PresentCounts {
    unsigned long long presents = 0;
    unsigned long long rects = 0;
    unsigned long long pixels = 0;
    unsigned long long waited = 0;
};
PresentCounts getPresentCounts();

// Pixels drawn in the last window frame that was drawn: the whole target,
// or the sum of a partial frame's rectangles.
unsigned long long getDrawnPixelCount();

// The window was exposed, resized or shown again: draw the next frame.
void setWindowNeedsRedraw();
// Window frames skipped so far.
unsigned int getSkippedFrameCount();

// Window frames entered from the main loop with no activity noted since the
// last walk (base/FrameActivity.h), skipped without a walk; with the cross
// check on they are walked anyway and any that would have differed from the
// picture on the window is counted and logged (a debug aid for tests).
unsigned int getQuietFrameCount();
void setQuietFrameCrossCheck(bool on);
unsigned int getQuietFrameCrossCheckFailures();

} // namespace cocos2d
