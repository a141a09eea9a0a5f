/*
 * Draws one rectangle of a texture as a single quad, or a magenta box with a name in it when the
 * picture cannot be found. Every init ends up in the three-argument initWithTexture(), and changes
 * of file, frame, rectangle or flip go through setTextureRect(), which rebuilds the quad from the
 * rectangle, the untrimmed size and the trim offset; the offset and the flip flags therefore have
 * to be set before it is called. draw() only adds colour and opacity to the finished quad. A
 * missing image is not a failure: the create calls still return a sprite, with the placeholder on.
 */
#include "2d/Sprite.h"

#include <algorithm>
#include <set>

#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/AnimationFrame.h"
#include "2d/Label.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

namespace {

const Color4B kPlaceholderFill(255, 0, 255, 110);
const Color4B kPlaceholderBorder(255, 0, 255, 255);

// A missing frame name is logged the first time only.
void logMissingFrameOnce(const std::string& name)
{
    static std::set<std::string> logged;
    if (logged.insert(name).second) {
        log("Sprite: sprite frame \"%s\" not found; showing a placeholder", name.c_str());
    }
}

} // namespace

Sprite::Sprite()
    : _texture(nullptr)
    , _spriteFrame(nullptr)
    , _rectRotated(false)
    , _flippedX(false)
    , _flippedY(false)
    , _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED)
    , _quad()
    , _placeholder(false)
    , _placeholderLabel(nullptr)
{
}

Sprite::~Sprite()
{
    CC_SAFE_RELEASE(_texture);
    CC_SAFE_RELEASE(_spriteFrame);
    CC_SAFE_RELEASE(_placeholderLabel);
}

// The macro returns on both paths, so it has to be the last thing in a function body. A failed
// init deletes the object directly, as it has not been autoreleased yet.
#define QEL_SPRITE_CREATE(INIT_CALL)                                                                                   \
    auto* ret = new (std::nothrow) Sprite();                                                                           \
    if (ret && ret->INIT_CALL) {                                                                                       \
        ret->autorelease();                                                                                            \
        return ret;                                                                                                    \
    }                                                                                                                  \
    delete ret;                                                                                                        \
    return nullptr

Sprite* Sprite::create() { QEL_SPRITE_CREATE(init()); }

Sprite* Sprite::create(const std::string& filename) { QEL_SPRITE_CREATE(initWithFile(filename)); }

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    QEL_SPRITE_CREATE(initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) { QEL_SPRITE_CREATE(initWithTexture(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    QEL_SPRITE_CREATE(initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame) { QEL_SPRITE_CREATE(initWithSpriteFrame(spriteFrame)); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    QEL_SPRITE_CREATE(initWithSpriteFrameName(spriteFrameName));
}

#undef QEL_SPRITE_CREATE

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& filename)
{
    // "#coin.png" names the sprite frame "coin.png" instead of a file.
    if (!filename.empty() && filename[0] == '#') {
        return initWithSpriteFrameName(filename.substr(1));
    }
    if (!initWithTexture(nullptr, Rect::ZERO, false)) {
        return false;
    }
    setTexture(filename);
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* tex = filename.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(filename);
    if (!tex) {
        if (!initWithTexture(nullptr, Rect::ZERO, false)) {
            return false;
        }
        showPlaceholder(filename);
        return true;
    }
    return initWithTexture(tex, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    Rect rect;
    if (texture) {
        rect.size = texture->getContentSize();
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The flags are set directly, as the flip setters would rebuild the quad; the offset is
    // cleared here because setTextureRect() below uses it.
    _flippedX = _flippedY = false;
    _offsetPosition = Vec2::ZERO;
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!initWithTexture(nullptr, Rect::ZERO, false)) {
        return false;
    }
    // setSpriteFrame() ignores null, which would leave an empty sprite, so the placeholder is
    // shown here.
    if (!spriteFrame) {
        showPlaceholder("(null sprite frame)");
        return true;
    }
    setSpriteFrame(spriteFrame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    if (!initWithTexture(nullptr, Rect::ZERO, false)) {
        return false;
    }
    setSpriteFrame(spriteFrameName);
    return true;
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* tex = filename.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(filename);
    if (!tex) {
        // The texture cache has logged the missing file once.
        showPlaceholder(filename.empty() ? std::string("(no file name)") : filename);
        return;
    }
    clearPlaceholder();
    // getSpriteFrame() prefers a held frame, so the old one must go or it would still be reported
    // for the new file.
    CC_SAFE_RELEASE_NULL(_spriteFrame);
    setTexture(tex);
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, tex->getContentSize()), false, tex->getContentSize());
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == _texture) {
        return;
    }
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
    if (texture) {
        clearPlaceholder();
    }
    // The rectangle stays, but its share of the texture depends on the texture's size: 64 pixels
    // span 0.25 of a 256 wide texture and 0.125 of a 512 wide one.
    setTextureCoords(_rect);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// rect is the trimmed part stored in the texture, untrimmedSize the full picture that becomes the
// content size. The order matters: the coordinates read _rectRotated, and the vertices read the
// content size and the rectangle.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);
    updateQuadVertices();
}

void Sprite::updateQuadVertices()
{
    Vec2 relativeOffset = _unflippedOffsetPositionFromCenter;
    if (_flippedX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (_flippedY) {
        relativeOffset.y = -relativeOffset.y;
    }
    // The offset runs from the centre of the full picture to the centre of the trimmed part. For a
    // 100x80 picture with a 60x40 part and offset (5, -10), the corner is at 5 + 20 = 25 and -10 +
    // 20 = 10, so the quad covers 25..85 by 10..50. Flipped on x it starts at -5 + 20 = 15, the
    // mirror image.
    _offsetPosition.x = relativeOffset.x + (_contentSize.width - _rect.size.width) / 2.0f;
    _offsetPosition.y = relativeOffset.y + (_contentSize.height - _rect.size.height) / 2.0f;
    float x1 = _offsetPosition.x;
    float y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;
    _quad.bl.x = x1;
    _quad.bl.y = y1;
    _quad.br.x = x2;
    _quad.br.y = y1;
    _quad.tl.x = x1;
    _quad.tl.y = y2;
    _quad.tr.x = x2;
    _quad.tr.y = y2;
}

void Sprite::setTextureCoords(const Rect& rect)
{
    if (!_texture) {
        _quad.bl.u = _quad.tl.u = 0.0f;
        _quad.br.u = _quad.tr.u = 1.0f;
        _quad.tl.v = _quad.tr.v = 0.0f;
        _quad.bl.v = _quad.br.v = 1.0f;
        return;
    }
    float atlasWidth = static_cast<float>(std::max(1, _texture->getPixelsWide()));
    float atlasHeight = static_cast<float>(std::max(1, _texture->getPixelsHigh()));
    float left, right, top, bottom;
    if (_rectRotated) {
        // Stored turned a quarter clockwise: the sprite's left edge is the
        // stored picture's top edge.
        left = rect.origin.x / atlasWidth;
        // rect keeps the upright size, so width and height trade places in the atlas: a 60x40
        // sprite stored at (100, 200) covers 100..140 across and 200..260 down.
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // The sprite's horizontal axis runs down the stored picture, so a flip on x swaps top and
        // bottom, and one on y swaps left and right.
        if (_flippedX) {
            std::swap(top, bottom);
        }
        if (_flippedY) {
            std::swap(left, right);
        }
        _quad.bl.u = left;
        _quad.bl.v = top;
        _quad.br.u = left;
        _quad.br.v = bottom;
        _quad.tl.u = right;
        _quad.tl.v = top;
        _quad.tr.u = right;
        _quad.tr.v = bottom;
    } else {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        // Swapping coordinates mirrors the pixels only; updateQuadVertices() mirrors the trim
        // offset, and a trimmed picture needs both.
        if (_flippedX) {
            std::swap(left, right);
        }
        if (_flippedY) {
            std::swap(top, bottom);
        }
        _quad.bl.u = left;
        _quad.bl.v = bottom;
        _quad.br.u = right;
        _quad.br.v = bottom;
        _quad.tl.u = left;
        _quad.tl.v = top;
        _quad.tr.u = right;
        _quad.tr.v = top;
    }
}

void Sprite::setSpriteFrame(const std::string& spriteFrameName)
{
    std::string name
        = !spriteFrameName.empty() && spriteFrameName[0] == '#' ? spriteFrameName.substr(1) : spriteFrameName;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
    if (!frame) {
        logMissingFrameOnce(name);
        showPlaceholder(name);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* newFrame)
{
    if (!newFrame) {
        return;
    }
    // The same frame is not retained twice but is still applied again below, which undoes a
    // rectangle or texture set on the sprite since.
    if (newFrame != _spriteFrame) {
        newFrame->retain();
        CC_SAFE_RELEASE(_spriteFrame);
        _spriteFrame = newFrame;
    }
    Texture2D* tex = newFrame->getTexture();
    if (!tex) {
        // The sheet's image is missing (the texture cache logged it).
        const std::string& file = newFrame->getTextureFilename();
        showPlaceholder(file.empty() ? std::string("(sprite frame without texture)") : file);
        return;
    }
    clearPlaceholder();
    _unflippedOffsetPositionFromCenter = newFrame->getOffset();
    setTexture(tex);
    _rectRotated = newFrame->isRotated();
    setTextureRect(newFrame->getRect(), _rectRotated, newFrame->getOriginalSize());
    // A frame without its own anchor leaves the sprite's as it is, which may be one an earlier
    // frame set.
    if (newFrame->hasAnchorPoint()) {
        setAnchorPoint(newFrame->getAnchorPoint());
    }
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex)
{
    Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
    if (!animation) {
        return; // the cache logged it
    }
    const auto& frames = animation->getFrames();
    if (frameIndex < 0 || frameIndex >= frames.size()) {
        log("Sprite: animation \"%s\" has no frame %ld", animationName.c_str(), static_cast<long>(frameIndex));
        return;
    }
    setSpriteFrame(frames.at(frameIndex)->getSpriteFrame());
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (_spriteFrame) {
        return _spriteFrame;
    }
    if (!_texture) {
        return nullptr;
    }
    // A frame describing what the sprite shows now.
    return SpriteFrame::createWithTexture(
        _texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter, _contentSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame) {
        return false;
    }
    // Compares by content, so a different frame object with the same texture and rectangle counts
    // as displayed.
    return frame->getTexture() == _texture && frame->getRect().equals(_rect);
}

void Sprite::setFlippedX(bool flippedX)
{
    if (_flippedX == flippedX) {
        return;
    }
    _flippedX = flippedX;
    // Both the vertices and the texture coordinates depend on the flip; setting the present
    // rectangle again rebuilds the two.
    setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setFlippedY(bool flippedY)
{
    if (_flippedY == flippedY) {
        return;
    }
    _flippedY = flippedY;
    setTextureRect(_rect, _rectRotated, _contentSize);
}

// --- placeholder ---

void Sprite::showPlaceholder(const std::string& name)
{
    // With the old texture kept, setTexture() given that same texture would return early and the
    // placeholder would stay.
    CC_SAFE_RELEASE_NULL(_texture);
    _placeholder = true;
    _placeholderName = name;
    if (!_placeholderLabel) {
        // The label is made once and reused. It comes back autoreleased, so the sprite takes its
        // own reference.
        _placeholderLabel = Label::createWithSystemFont(name, "", 14.0f);
        CC_SAFE_RETAIN(_placeholderLabel);
    } else {
        _placeholderLabel->setString(name);
    }
    Size labelSize = _placeholderLabel ? _placeholderLabel->getContentSize() : Size::ZERO;
    // Room for the name with 12 units to spare, held to 64..480 wide and at least 40 high: a
    // 100x16 label gives 112x40. A 600 wide one gives 480, and the centred name sticks out 60 on
    // each side.
    Size box(std::max(64.0f, std::min(480.0f, labelSize.width + 12.0f)), std::max(40.0f, labelSize.height + 12.0f));
    _rectRotated = false;
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, box), false, box);
}

void Sprite::clearPlaceholder()
{
    _placeholder = false;
    _placeholderName.clear();
}

void Sprite::drawPlaceholder(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    const float b = 2.0f;
    auto alpha = [this](const Color4B& c) {
        // The product is taken as an int before the division: fill alpha 110 at opacity 128 gives
        // 14080 / 255 = 55.
        return Color4B(c.r, c.g, c.b, static_cast<GLubyte>(c.a * _displayedOpacity / 255));
    };
    renderer->drawSolidRect(transform, Rect(0, 0, w, h), alpha(kPlaceholderFill));
    Color4B border = alpha(kPlaceholderBorder);
    renderer->drawSolidRect(transform, Rect(0, 0, w, b), border);
    renderer->drawSolidRect(transform, Rect(0, h - b, w, b), border);
    // The side strips stop short of the corners, as overlapping strips would blend twice there
    // once the sprite is faded.
    renderer->drawSolidRect(transform, Rect(0, b, b, h - 2 * b), border);
    renderer->drawSolidRect(transform, Rect(w - b, b, b, h - 2 * b), border);
    // The text is left out of a stencil, so the shape is the plain box.
    if (_placeholderLabel && !renderer->isCollectingStencil()) {
        const Size& ls = _placeholderLabel->getContentSize();
        // The label is no child of the sprite, so the opacity does not cascade to it and is passed
        // on by hand.
        _placeholderLabel->setOpacity(_displayedOpacity);
        AffineTransform at = AffineTransformConcat(
            AffineTransformMake(1, 0, 0, 1, std::round((w - ls.width) / 2.0f), std::round((h - ls.height) / 2.0f)),
            transform);
        _placeholderLabel->draw(renderer, at, flags);
    }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    if (!renderer) {
        return;
    }
    if (_placeholder) {
        drawPlaceholder(renderer, transform, flags);
        return;
    }
    if (_rect.size.width <= 0.0f || _rect.size.height <= 0.0f) {
        return;
    }
    // A fully transparent sprite shows nothing on screen, but in a stencil it can still serve as a
    // shape.
    if (_displayedOpacity == 0 && !renderer->isCollectingStencil()) {
        return;
    }
    Color4B c(_displayedColor, _displayedOpacity);
    _quad.bl.color = _quad.br.color = _quad.tl.color = _quad.tr.color = c;
    renderer->drawQuad(_texture, _blendFunc, transform, _quad);
}

} // namespace cocos2d
