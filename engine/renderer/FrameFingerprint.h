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
#include <cstdint>

namespace cocos2d {

class GLView;
class Renderer;

void beginFrameFingerprint(Renderer* renderer, const GLView* view);
uint64_t endFrameFingerprint(Renderer* renderer);

// The window was exposed, resized or shown again: draw the next frame.
void setWindowNeedsRedraw();
// Window frames skipped so far.
unsigned int getSkippedFrameCount();

} // namespace cocos2d
