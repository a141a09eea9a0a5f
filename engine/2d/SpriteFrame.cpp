/*
 * Describes a rectangle of a texture together with its rotation, trim offset and untrimmed size. A
 * frame gets its texture in one of two ways: handed over at init, or named by a file that
 * getTexture loads on first use. The short overloads feed the full ones with no rotation, a zero
 * offset and the rectangle's own size as original size. The frame retains its texture until it is
 * replaced or the frame is destroyed.
 */
#include "2d/SpriteFrame.h"

#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(
    const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame && frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(
    Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame && frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

SpriteFrame::SpriteFrame() : _rotated(false), _hasAnchorPoint(false), _texture(nullptr), _textureLoadTried(false) {}

SpriteFrame::~SpriteFrame() { CC_SAFE_RELEASE(_texture); }

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

bool SpriteFrame::initWithTexture(
    Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    setTexture(texture);
    // Marks loading as settled, so getTexture returns exactly what was given here, even null, and
    // never falls back to a file name.
    _textureLoadTried = true;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect)
{
    return initWithTextureFilename(filename, rect, false, Vec2::ZERO, rect.size);
}

bool SpriteFrame::initWithTextureFilename(
    const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    // Dropping the old texture and clearing the flag below makes the next getTexture load from the
    // new file.
    CC_SAFE_RELEASE_NULL(_texture);
    _textureFilename = filename;
    _textureLoadTried = false;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

Texture2D* SpriteFrame::getTexture()
{
    if (!_texture && !_textureLoadTried && !_textureFilename.empty()) {
        // Set before the load, so a file that fails is tried once and later calls return null
        // without asking the cache again.
        _textureLoadTried = true;
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(_textureFilename);
        CC_SAFE_RETAIN(texture);
        _texture = texture;
    }
    return _texture;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    if (texture == _texture) {
        return;
    }
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
}

// The copy shares the texture and holds its own reference to it. Since the file name and the load
// flag are copied too, a clone of a frame not yet loaded does its own load later.
SpriteFrame* SpriteFrame::clone() const
{
    auto* copy = new (std::nothrow) SpriteFrame();
    if (!copy) {
        return nullptr;
    }
    copy->_rect = _rect;
    copy->_rotated = _rotated;
    copy->_offset = _offset;
    copy->_originalSize = _originalSize;
    copy->_anchorPoint = _anchorPoint;
    copy->_hasAnchorPoint = _hasAnchorPoint;
    copy->_textureFilename = _textureFilename;
    copy->_textureLoadTried = _textureLoadTried;
    copy->setTexture(_texture);
    copy->autorelease();
    return copy;
}

} // namespace cocos2d
