/*
 * Draws a string as a row of textured quads, one cell per byte, cut from a grid of equal cells in
 * one texture. Both create functions hand back an autoreleased label or null. Setup with text ends
 * in the texture overload of initWithString, which stores the cell size and start character before
 * setString turns the text into a content size. On each call, draw rebuilds the quads from that
 * state and submits them as a single triangle list.
 */
#include "2d/LabelAtlas.h"

#include <vector>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

// The zero cell size goes with a null _texture, and draw returns on the null before it divides by
// _itemWidth.
LabelAtlas::LabelAtlas()
    : _texture(nullptr)
    , _placeholder(nullptr)
    , _itemWidth(0)
    , _itemHeight(0)
    , _mapStartChar(0)
    , _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED)
{
}

LabelAtlas::~LabelAtlas()
{
    CC_SAFE_RELEASE(_texture);
    CC_SAFE_RELEASE(_placeholder);
}

LabelAtlas* LabelAtlas::create()
{
    // A failed allocation yields null here instead of throwing, and delete on null does nothing,
    // so both failures share the exit below.
    auto* ret = new (std::nothrow) LabelAtlas();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

LabelAtlas* LabelAtlas::create(
    const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    auto* ret = new (std::nothrow) LabelAtlas();
    if (ret && ret->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool LabelAtlas::initWithString(
    const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    Texture2D* tex = charMapFile.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(charMapFile);
    // Runs with a null texture too, so the text and content size are set even when no image was
    // loaded.
    if (!initWithString(string, tex, itemWidth, itemHeight, startCharMap)) {
        return false;
    }
    if (!tex) {
        // The texture cache logged the missing file; show its name instead.
        _placeholder = Sprite::create(charMapFile);
        CC_SAFE_RETAIN(_placeholder);
    }
    return true;
}

bool LabelAtlas::initWithString(
    const std::string& string, Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    if (!Node::init()) {
        return false;
    }
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: item size %dx%d refused", itemWidth, itemHeight);
        // Raising the size to at least 1 keeps the column division in draw from dividing by zero:
        // 0x12 becomes 1x12.
        itemWidth = std::max(1, itemWidth);
        itemHeight = std::max(1, itemHeight);
    }
    // Retain comes before release so that passing the texture already held cannot destroy it in
    // between.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _mapStartChar = startCharMap;
    _string.clear();
    // Must follow the cell size assignments, because setString multiplies by them.
    setString(string);
    return true;
}

void LabelAtlas::setString(const std::string& label)
{
    _string = label;
    // The width counts bytes, as draw does: 5 bytes with 12x16 cells give 60x16.
    setContentSize(
        Size(static_cast<float>(_string.size()) * static_cast<float>(_itemWidth), static_cast<float>(_itemHeight)));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    if (!renderer || _string.empty()) {
        return;
    }
    if (!_texture) {
        if (_placeholder) {
            _placeholder->draw(renderer, transform, flags);
        }
        return;
    }
    const int texW = _texture->getPixelsWide();
    const int texH = _texture->getPixelsHigh();
    const int columns = texW / _itemWidth;
    // A texture narrower than one cell has no columns, and zero would break the division and
    // modulo below.
    if (columns <= 0) {
        return;
    }
    const float fw = static_cast<float>(texW);
    const float fh = static_cast<float>(texH);
    const float iw = static_cast<float>(_itemWidth);
    const float ih = static_cast<float>(_itemHeight);
    Color4B c(_displayedColor, _displayedOpacity);
    std::vector<RenderVertex> verts;
    std::vector<unsigned short> indices;
    verts.reserve(_string.size() * 4);
    // Indices are 16 bits wide, so the loop stops at 65532 vertices, which is 16383 quads.
    for (size_t i = 0; i < _string.size() && verts.size() + 4 < 65535; ++i) {
        // The unsigned cast keeps bytes above 127 positive where char is signed. With start 48 and
        // 4 columns, '6' (54) gives index 6, hence row 1, column 2.
        int index = static_cast<int>(static_cast<unsigned char>(_string[i])) - _mapStartChar;
        if (index < 0) {
            continue;
        }
        int row = index / columns;
        int col = index % columns;
        // Skips a cell whose bottom edge lies below the texture.
        if ((row + 1) * _itemHeight > texH) {
            continue;
        }
        float u0 = static_cast<float>(col * _itemWidth) / fw;
        float u1 = static_cast<float>((col + 1) * _itemWidth) / fw;
        float v0 = static_cast<float>(row * _itemHeight) / fh;
        float v1 = static_cast<float>((row + 1) * _itemHeight) / fh;
        // Placed by string position, not by quads emitted, so a skipped byte still takes up its
        // width.
        float x0 = static_cast<float>(i) * iw;
        auto base = static_cast<unsigned short>(verts.size());
        // The lower corners take v1, the larger v, because v grows downwards through the map while
        // y grows upwards.
        verts.push_back(RenderVertex{x0, 0.0f, c, u0, v1});
        verts.push_back(RenderVertex{x0 + iw, 0.0f, c, u1, v1});
        verts.push_back(RenderVertex{x0, ih, c, u0, v0});
        verts.push_back(RenderVertex{x0 + iw, ih, c, u1, v0});
        const unsigned short quad[6] = {0, 1, 2, 2, 1, 3};
        for (unsigned short k : quad) {
            indices.push_back(static_cast<unsigned short>(base + k));
        }
    }
    if (!indices.empty()) {
        renderer->drawTriangles(_texture, _blendFunc, transform, verts.data(), static_cast<int>(verts.size()),
            indices.data(), static_cast<int>(indices.size()));
    }
}

} // namespace cocos2d
