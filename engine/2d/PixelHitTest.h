#pragma once
// Pixel-exact hit tests on sprites. Irregular pictures (betting areas drawn
// as shapes) are hit only where they are opaque: the alpha of the texel under
// the point decides. The alpha comes from the decoded picture the texture
// keeps in memory, so the test needs no drawing, works between frames and
// never touches the GPU.
//
// The point is mapped through the sprite's own transform, so scale,
// rotation, flips, trimmed frames and frames packed rotated in a sheet are all
// taken into account; for an unscaled, unrotated sprite the offset inside the
// bounding box is the offset inside the frame, the bottom-left point of the
// box reading the frame's bottom-left texel.
#include "base/Types.h"
#include "math/Geometry.h"

namespace cocos2d {

class Sprite;

// The texel of the sprite's texture under a point of the sprite's node space
// (x to the right, y down from the texture's top row). False when the point
// is off the picture (outside the frame, or in a trimmed margin), or the
// sprite has no texture.
bool spriteTexelAt(const Sprite* sprite, const Vec2& nodePoint, int* texelX, int* texelY);

// The alpha of the sprite's picture at a point of its node space; 0 off the
// picture or without a texture.
GLubyte spriteAlphaAt(const Sprite* sprite, const Vec2& nodePoint);

// True when the point, given in the space of the sprite's parent (the space of
// its bounding box), lies in the sprite's bounding box and over a texel whose
// alpha is not 0. The box is tested first, so sprites away from the point
// cost nothing. A null sprite or one showing a missing-image placeholder is
// never hit.
bool hitTestPixel(const Sprite* sprite, const Vec2& pointInParent);

} // namespace cocos2d
