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
// Each draw also leaves its own hash and the target pixels it can touch.
// takeFrameDamage compares them with the draws of the frame last drawn:
// the draws that differ (moved, changed, added or removed) give the few
// rectangles of the target that must be drawn again (a caret, a marquee and
// a clock far apart stay three small rectangles); the rest of the picture on
// the window is still right. The Director then walks the scene once for
// each rectangle, clipped to it, and presents only those.
#include <cstdint>
#include <vector>

#include "renderer/Renderer.h"

namespace cocos2d {

class GLView;
class Renderer;

void beginFrameFingerprint(Renderer* renderer, const GLView* view);
uint64_t endFrameFingerprint(Renderer* renderer);

// After endFrameFingerprint: the few rectangles of target pixels in which
// the frame just walked differs from the frame drawn before, and the walked
// frame becomes the one drawn. False when the frame must be drawn whole
// (nothing drawn before, another mapping, a change of clipping, or more than
// half the target changed) or the renderer cannot draw partial frames. True
// with no rectangle when what changed lies off the target.
bool takeFrameDamage(Renderer* renderer, std::vector<PixelRect>* damage);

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
