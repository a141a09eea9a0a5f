#include "2d/PixelHitTest.h"

#include <cmath>

#include "2d/Sprite.h"
#include "math/AffineTransform.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

bool spriteTexelAt(const Sprite* sprite, const Vec2& nodePoint, int* texelX, int* texelY)
{
    if (!sprite || sprite->isPlaceholder() || !sprite->getTexture()) {
        return false;
    }
    const RenderQuad& quad = sprite->getQuad();
    const Rect& rect = sprite->getTextureRect();
    const int width = static_cast<int>(rect.size.width);
    const int height = static_cast<int>(rect.size.height);
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The picture covers [x1, x1 + width) x [y1, y1 + height) of node space;
    // the rest of the content size is a trimmed margin.
    const float dx = std::floor(nodePoint.x - quad.bl.x);
    const float dy = std::floor(nodePoint.y - quad.bl.y);
    if (!(dx >= 0.0f && dy >= 0.0f && dx < width && dy < height)) {
        return false;
    }
    int column = static_cast<int>(dx);
    // Node y runs up, texture rows run down from the picture's top.
    int row = height - 1 - static_cast<int>(dy);
    if (sprite->isFlippedX()) {
        column = width - 1 - column;
    }
    if (sprite->isFlippedY()) {
        row = height - 1 - row;
    }
    int storedX = column;
    int storedY = row;
    if (sprite->isTextureRectRotated()) {
        // Stored turned a quarter clockwise: the picture's left edge is the
        // stored block's top edge and its top edge the stored right edge.
        storedX = height - 1 - row;
        storedY = column;
    }
    *texelX = static_cast<int>(rect.origin.x) + storedX;
    *texelY = static_cast<int>(rect.origin.y) + storedY;
    return true;
}

GLubyte spriteAlphaAt(const Sprite* sprite, const Vec2& nodePoint)
{
    int x = 0;
    int y = 0;
    if (!spriteTexelAt(sprite, nodePoint, &x, &y)) {
        return 0;
    }
    return sprite->getTexture()->getAlphaAt(x, y);
}

bool hitTestPixel(const Sprite* sprite, const Vec2& pointInParent)
{
    if (!sprite || !sprite->getBoundingBox().containsPoint(pointInParent)) {
        return false;
    }
    const Vec2 local = PointApplyAffineTransform(pointInParent, sprite->getParentToNodeAffineTransform());
    return spriteAlphaAt(sprite, local) != 0;
}

} // namespace cocos2d
