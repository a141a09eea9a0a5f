#pragma once
// A rectangle of a texture that a sprite shows, as sheets describe frames.
//
// rect is in texture points. When rotated is false the region of the texture
// is rect itself. When rotated is true the picture was stored turned 90
// degrees clockwise: the region in the texture starts at rect.origin and is
// rect.size.height wide and rect.size.width high, and drawing turns it back
// counter-clockwise so that it shows rect.size upright.
// offset is how far the centre of the stored (trimmed) rect lies from the
// centre of the original picture (x right, y up); originalSize is the size of
// the untrimmed picture, which is what a sprite of this frame measures.
#include <string>

#include "base/Ref.h"
#include "math/Geometry.h"

namespace cocos2d {

class Texture2D;

class SpriteFrame : public Ref, public Clonable {
public:
    // The texture is loaded through the director's texture cache the first
    // time it is asked for; a missing file leaves the texture null.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(
        const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(
        Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    SpriteFrame();
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTexture(
        Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    bool initWithTextureFilename(const std::string& filename, const Rect& rect);
    bool initWithTextureFilename(
        const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    const Rect& getRectInPixels() const { return _rect; }
    void setRectInPixels(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Vec2& getOffsetInPixels() const { return _offset; }
    void setOffsetInPixels(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }
    const Size& getOriginalSizeInPixels() const { return _originalSize; }
    void setOriginalSizeInPixels(const Size& size) { _originalSize = size; }

    // An anchor point the frame suggests to its sprite; none by default.
    bool hasAnchorPoint() const { return _hasAnchorPoint; }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const Vec2& anchorPoint)
    {
        _anchorPoint = anchorPoint;
        _hasAnchorPoint = true;
    }

    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    // The file the texture comes from (when created from a file name).
    const std::string& getTextureFilename() const { return _textureFilename; }

    SpriteFrame* clone() const override;

private:
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
    Vec2 _anchorPoint;
    bool _hasAnchorPoint;
    Texture2D* _texture;
    std::string _textureFilename;
    bool _textureLoadTried;
};

} // namespace cocos2d
