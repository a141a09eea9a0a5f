/*
 * Lays out UTF-8 text, paints it into an RGBA picture on the CPU and draws that picture as one
 * textured quad. Setters that affect measurement store their value and run updateLayout, which
 * breaks the text into lines, sets the content size and marks the picture stale, while colour and
 * shadow changes only mark it stale. The picture is rebuilt by renderTexture on the next draw or
 * getTexture call, and by draw also when the window scale has moved. Layout works in design points
 * at the design font size; painting reopens the font at the target pixel size, keeps the line
 * breaks already chosen, and records a ratio and origin that map pixels back to node space.
 */
#include "2d/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "2d/FontCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

namespace {

// Gives at least one entry, even for empty text, and keeps blank lines: "a\n\nb" yields "a", ""
// and "b". Carriage returns are dropped, so CRLF text splits like LF text.
std::vector<std::string> splitParagraphs(const std::string& text)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur.push_back(c);
        }
    }
    out.push_back(cur);
    return out;
}

// The code point at text[i] and its byte length; a byte that does not start
// a well-formed sequence is U+FFFD of length 1.
uint32_t decodeUTF8(const std::string& text, size_t i, size_t& length)
{
    const auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    length = 1;
    if (c < 0x80) {
        return c;
    }
    // The top bits of the lead byte give the sequence length: 0xE4 >> 4 is 0xE, so 3 bytes.
    // Continuation bytes and values from 0xF8 up match no pattern and get 0.
    size_t n = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
        return 0xFFFD;
    }
    // Strips the length marker and keeps the payload bits: for n = 3 the mask is 0x7F >> 3 = 0x0F.
    // Each following byte then adds six bits.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // The length is still 1 here, so the caller resumes at the very next byte. E4 B8 41
            // therefore reads as two replacement characters and then 'A'.
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    length = n;
    return cp;
}

// Straight-alpha "over" of one colour, weighted by a glyph's coverage.
void blendOver(unsigned char* dst, const Color4B& color, unsigned int coverage)
{
    // Coverage and colour alpha multiply into the source alpha. With sa = 128 over an opaque
    // pixel, keep is 127 and outA is 255; over an empty pixel keep is 0 and the colour is stored
    // unchanged.
    unsigned int sa = coverage * color.a / 255;
    if (sa == 0) {
        return;
    }
    unsigned int da = dst[3];
    unsigned int keep = da * (255 - sa) / 255;
    unsigned int outA = sa + keep;
    if (outA == 0) {
        return;
    }
    const unsigned int src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        // The colour is not premultiplied, so the weighted sum is divided by the resulting alpha;
        // adding outA / 2 first rounds to nearest instead of down.
        dst[c] = static_cast<unsigned char>((src[c] * sa + dst[c] * keep + outA / 2) / outA);
    }
    dst[3] = static_cast<unsigned char>(std::min(255u, outA));
}

// Draws a line of text, coloured, into an RGBA picture with its top left at (x, y).
void paintLine(
    TTF_Font* font, const std::string& line, const Color4B& color, int x, int y, PixelBytes& rgba, int w, int h)
{
    if (!font || line.empty()) {
        return;
    }
    // Rendered in white because only the alpha of the result is read, as glyph coverage; the
    // wanted colour is applied in blendOver.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        return;
    }
    SDL_Surface* argb = glyphs;
    // The loop below takes alpha from the top byte of each 32-bit pixel, which holds for ARGB8888.
    // The source surface is freed before the null check, so a failed conversion does not leak it.
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) {
            return;
        }
    }
    SDL_LockSurface(argb);
    for (int sy = 0; sy < argb->h; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= h) {
            continue;
        }
        // The pitch is in bytes and may exceed the width times four, so the row address is
        // computed on a byte pointer.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const unsigned char*>(argb->pixels) + static_cast<size_t>(sy) * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= w) {
                continue;
            }
            unsigned int a = row[sx] >> 24;
            if (a) {
                blendOver(&rgba[(static_cast<size_t>(ty) * w + tx) * 4], color, a);
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

} // namespace

Label::Label()
    : _useTTF(false)
    , _systemFontSize(12.0f)
    , _fontSize(12.0f)
    , _textColor(255, 255, 255, 255)
    , _hAlignment(TextHAlignment::LEFT)
    , _vAlignment(TextVAlignment::TOP)
    , _maxLineWidth(0.0f)
    , _lineHeightOverride(0.0f)
    , _outlineEnabled(false)
    , _outlineSize(0)
    , _shadowEnabled(false)
    , _shadowOffset(2, -2)
    , _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED)
    , _lineSkip(0)
    , _fontHeight(0)
    , _blockWidth(0)
    , _blockHeight(0)
    , _texture(nullptr)
    , _textureDirty(true)
    , _textureScale(1.0f)
    , _texturePointsPerPixel(1.0f)
{
    _systemFont = "Arial";
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
}

// Drops the one reference the label holds on its picture; the release macro accepts a label that
// has not made one.
Label::~Label() { CC_SAFE_RELEASE(_texture); }

Label* Label::create()
{
    auto* ret = new (std::nothrow) Label();
    if (ret && ret->init()) {
        // The label is handed to the autorelease pool, so a caller that wants to keep it must
        // retain it or add it to a parent.
        ret->autorelease();
        ret->updateLayout();
        return ret;
    }
    delete ret;
    return nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* ret = new (std::nothrow) Label();
    if (!ret || !ret->init()) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    // Fields are written directly instead of through the setters, so the text is measured once,
    // after everything is in place.
    ret->_systemFont = font;
    ret->_systemFontSize = fontSize;
    ret->_fontSize = fontSize;
    ret->_dimensions = dimensions;
    ret->_hAlignment = hAlignment;
    ret->_vAlignment = vAlignment;
    ret->_text = text;
    ret->updateLayout();
    return ret;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* ret = new (std::nothrow) Label();
    if (!ret || !ret->init()) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    ret->_useTTF = true;
    ret->_ttfConfig = TTFConfig(fontFilePath, fontSize, 0);
    ret->_fontSize = fontSize;
    ret->_dimensions = dimensions;
    ret->_hAlignment = hAlignment;
    ret->_vAlignment = vAlignment;
    ret->_text = text;
    ret->updateLayout();
    return ret;
}

Label* Label::createWithTTF(
    const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment, int maxLineWidth)
{
    Label* ret = createWithTTF(text, ttfConfig.fontFilePath, ttfConfig.fontSize, Size::ZERO, hAlignment);
    if (ret) {
        // The label already exists and has been laid out without a width limit. This value and the
        // config take effect through the updateLayout call at the end.
        ret->_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
        if (ttfConfig.outlineSize > 0) {
            ret->enableOutline(Color4B(0, 0, 0, 255), ttfConfig.outlineSize);
        }
        ret->_ttfConfig = ttfConfig;
        ret->updateLayout();
    }
    return ret;
}

// Picks the font in order: the TTF config's file, then the system font name if it is really a font
// file, then the default font. A pixelSize of zero or less means the design size, with _fontSize
// rounded to a whole pixel (12.5 gives 13).
_TTF_Font* Label::currentFont(int outline, int pixelSize) const
{
    int size = pixelSize > 0 ? pixelSize : static_cast<int>(std::lround(_fontSize));
    if (_useTTF) {
        return FontCache::getFont(_ttfConfig.fontFilePath, size, outline);
    }
    if (FontCache::isFontFile(_systemFont)) {
        return FontCache::getFont(_systemFont, size, outline);
    }
    return FontCache::getDefaultFont(size, outline);
}

float Label::measureText(const std::string& text, const std::string& fontFile, float fontSize)
{
    if (text.empty()) {
        return 0.0f;
    }
    const int size = static_cast<int>(std::lround(fontSize));
    TTF_Font* font
        = FontCache::isFontFile(fontFile) ? FontCache::getFont(fontFile, size) : FontCache::getDefaultFont(size);
    if (!font) {
        return 0.0f;
    }
    int widest = 0, line = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        uint32_t cp = decodeUTF8(text, i, length);
        i += length;
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (cp != '\r') {
            line += FontCache::glyphAdvance(font, cp);
        }
    }
    // The last line has no newline to close it, so its width is compared here. For "abcd\nab" the
    // first line is already in widest and the second is still in line.
    return static_cast<float>(std::max(widest, line));
}

void Label::setString(const std::string& text)
{
    if (text == _text) {
        return;
    }
    _text = text;
    updateLayout();
}

int Label::getStringLength() const
{
    int n = 0;
    for (unsigned char c : _text) {
        // Counts the bytes that are not UTF-8 continuation bytes, so the two bytes C3 A9 count as
        // one character. Newlines are counted as well.
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

int Label::getStringNumLines() { return _text.empty() ? 0 : static_cast<int>(_lines.size()); }

void Label::setTTFConfig(const TTFConfig& ttfConfig)
{
    _useTTF = true;
    _ttfConfig = ttfConfig;
    _fontSize = ttfConfig.fontSize;
    // A config without an outline leaves an outline enabled earlier as it is; disableEffect is
    // what turns it off.
    if (ttfConfig.outlineSize > 0) {
        _outlineEnabled = true;
        _outlineSize = ttfConfig.outlineSize;
    }
    updateLayout();
}

void Label::setSystemFontName(const std::string& font)
{
    _systemFont = font;
    // While a TTF config is in use the name is only remembered, since currentFont does not look at
    // it then.
    if (!_useTTF) {
        updateLayout();
    }
}

void Label::setSystemFontSize(float fontSize)
{
    _systemFontSize = fontSize;
    if (!_useTTF) {
        _fontSize = fontSize;
        updateLayout();
    }
}

void Label::setTextColor(const Color4B& color)
{
    if (color == _textColor) {
        return;
    }
    _textColor = color;
    // Colour does not change any measurement, so the layout stays valid and only the picture has
    // to be repainted.
    _textureDirty = true;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateLayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment)
{
    _hAlignment = hAlignment;
    updateLayout();
}

void Label::setVerticalAlignment(TextVAlignment vAlignment)
{
    _vAlignment = vAlignment;
    updateLayout();
}

void Label::setDimensions(float width, float height)
{
    // Negative sizes become zero, which means "not set": the measured text block then decides that
    // side of the content size.
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateLayout();
}

void Label::setMaxLineWidth(float maxLineWidth)
{
    _maxLineWidth = std::max(0.0f, maxLineWidth);
    updateLayout();
}

float Label::getLineHeight()
{
    if (_text.empty()) {
        // An empty label has not opened its font (see updateLayout).
        TTF_Font* font = currentFont();
        if (!font) {
            return 0.0f;
        }
        return static_cast<float>(lineSkipOf(font, 1.0f));
    }
    return static_cast<float>(_lineSkip);
}

int Label::lineSkipOf(TTF_Font* font, float scale) const
{
    // A line height that was set is in design points and must be scaled (20 at scale 1.5 gives
    // 30). The font's own skip is not, because the font passed in is already opened at the scaled
    // size.
    return _lineHeightOverride > 0.0f ? static_cast<int>(std::lround(_lineHeightOverride * scale))
                                      : TTF_FontLineSkip(font);
}

void Label::setLineHeight(float height)
{
    _lineHeightOverride = std::max(0.0f, height);
    updateLayout();
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    _outlineEnabled = true;
    _outlineColor = outlineColor;
    // Zero or a negative size, such as the default -1, gives an outline of 1, and larger ones stop
    // at 16. The outline widens the text block, hence the new layout.
    _outlineSize = outlineSize > 0 ? std::min(outlineSize, 16) : 1;
    updateLayout();
}

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius)
{
    (void)blurRadius;
    _shadowEnabled = true;
    _shadowColor = shadowColor;
    // The clamp to 32 points each way bounds the margin the shadow adds to the picture. The shadow
    // is not part of the content size, so no layout is needed.
    _shadowOffset
        = Size(std::max(-32.0f, std::min(32.0f, offset.width)), std::max(-32.0f, std::min(32.0f, offset.height)));
    _textureDirty = true;
}

void Label::enableGlow(const Color4B& glowColor)
{
    // Drawn as a thin outline of the glow colour.
    enableOutline(glowColor, 1);
}

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

void Label::disableEffect(LabelEffect effect)
{
    // Glow and outline share the same fields, so disabling either one removes both.
    if (effect == LabelEffect::OUTLINE || effect == LabelEffect::GLOW || effect == LabelEffect::ALL) {
        _outlineEnabled = false;
        _outlineSize = 0;
    }
    if (effect == LabelEffect::SHADOW || effect == LabelEffect::ALL) {
        _shadowEnabled = false;
    }
    updateLayout();
}

void Label::updateLayout()
{
    _textureDirty = true;
    _lines.clear();
    _lineWidths.clear();
    // No text, no font: a label is often made empty and given its font and
    // size right after (a layout's text field or text), and opening the
    // default font at the default size first would cost a face nothing draws.
    TTF_Font* font = _text.empty() ? nullptr : currentFont();
    int outline = _outlineEnabled ? _outlineSize : 0;
    _lineSkip = 0;
    _fontHeight = 0;
    _blockWidth = 0;
    _blockHeight = 0;
    if (font) {
        _fontHeight = TTF_FontHeight(font);
        _lineSkip = lineSkipOf(font, 1.0f);
    }
    if (font && !_text.empty()) {
        int wrapWidth = 0;
        if (_dimensions.width > 0.0f) {
            // The outline takes room on both sides: width 200 with outline 2 wraps at 196. The
            // minimum is 1 because 0 would tell wrap that there is no limit.
            wrapWidth = std::max(1, static_cast<int>(_dimensions.width) - 2 * outline);
        } else if (_maxLineWidth > 0.0f) {
            wrapWidth = std::max(1, static_cast<int>(_maxLineWidth) - 2 * outline);
        }
        for (const auto& paragraph : splitParagraphs(_text)) {
            for (auto& line : FontCache::wrap(font, paragraph, wrapWidth)) {
                // Must come before the move on the next line, which empties the string. _lines and
                // _lineWidths stay parallel, one width per line.
                _lineWidths.push_back(FontCache::measureWidth(font, line));
                _lines.push_back(std::move(line));
            }
        }
        int widest = 0;
        for (int w : _lineWidths) {
            widest = std::max(widest, w);
        }
        _blockWidth = widest + 2 * outline;
        // Line skips lie between lines and the last line takes the full font height: 3 lines with
        // skip 20, height 24 and outline 2 give 2 * 20 + 24 + 4 = 68.
        _blockHeight = static_cast<int>(_lines.size() - 1) * _lineSkip + _fontHeight + 2 * outline;
    }
    Size size(_dimensions.width > 0.0f ? _dimensions.width : static_cast<float>(_blockWidth),
        _dimensions.height > 0.0f ? _dimensions.height : static_cast<float>(_blockHeight));
    Node::setContentSize(size);
}

void Label::renderTexture(float scale)
{
    // Cleared before any early return, so a picture that cannot be made is not retried on each
    // frame, only after a change to the label or the scale.
    _textureDirty = false;
    _textureScale = scale;
    CC_SAFE_RELEASE_NULL(_texture);
    if (_lines.empty() || _blockWidth <= 0 || _blockHeight <= 0) {
        return;
    }
    // The text is drawn at the size it will have on the target, so that it
    // stays sharp in a scaled window; it is laid out and measured at its
    // design size, and its picture is mapped back onto exactly that size.
    auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
    // At least 1, because currentFont reads 0 as a request for the design size.
    const int fontPx = std::max(1, px(_fontSize));
    TTF_Font* font = currentFont(0, fontPx);
    if (!font) {
        return;
    }
    const int outline = _outlineEnabled ? std::max(1, px(static_cast<float>(_outlineSize))) : 0;
    TTF_Font* outlineFont = outline > 0 ? currentFont(outline, fontPx) : nullptr;
    const int lineSkip = lineSkipOf(font, scale);
    const int fontHeight = TTF_FontHeight(font);
    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : _lines) {
        // Measured again at the pixel size, since glyph widths do not grow exactly in step with
        // the font size. The line breaks are still those of the layout.
        widths.push_back(FontCache::measureWidth(font, line));
        widest = std::max(widest, widths.back());
    }
    const float designW = std::max(static_cast<float>(_blockWidth), _contentSize.width);
    // The 0.01 absorbs float noise, so 100 points at scale 1.5 give 150 pixels and not 151. If the
    // glyphs come out wider than that at this size, their width wins so that they are not cut off.
    const int textW = std::max(static_cast<int>(std::ceil(designW * scale - 0.01f)), widest + 2 * outline);
    const int blockH = static_cast<int>(_lines.size() - 1) * lineSkip + fontHeight + 2 * outline;
    int dx = 0, dy = 0;
    if (_shadowEnabled) {
        dx = px(_shadowOffset.width);
        dy = px(_shadowOffset.height);
    }
    // The margin goes on the side the shadow falls. Node space has y up and picture rows run down,
    // so offset (2, -2) at scale 1 needs 2 pixels at the right and 2 at the bottom.
    const int padL = std::max(0, -dx), padR = std::max(0, dx), padT = std::max(0, dy), padB = std::max(0, -dy);
    const int w = textW + padL + padR;
    const int h = blockH + padT + padB;
    // Multiplied as long long so that the product cannot overflow int before the test. The limit
    // of 64 Mi pixels equals 256 MiB of RGBA data.
    if (static_cast<long long>(w) * h > 64LL * 1024 * 1024) {
        log("Label: text picture %dx%d too large, not drawn", w, h);
        return;
    }
    PixelBytes rgba(static_cast<size_t>(w) * h * 4, 0);

    auto lineX = [&](size_t i) {
        switch (_hAlignment) {
        case TextHAlignment::CENTER: return (textW - widths[i]) / 2;
        case TextHAlignment::RIGHT: return textW - widths[i] - outline;
        default: return outline;
        }
    };
    auto lineY = [&](size_t i) { return padT + outline + static_cast<int>(i) * lineSkip; };
    if (_shadowEnabled) {
        // The shadow has the outline's shape when there is one.
        TTF_Font* shape = outlineFont ? outlineFont : font;
        int grow = outlineFont ? outline : 0;
        for (size_t i = 0; i < _lines.size(); ++i) {
            // Subtracting dy turns the upward offset into picture rows. An outlined glyph is
            // larger by the outline on each side, so it starts grow pixels earlier to stay centred
            // on the plain one.
            paintLine(shape, _lines[i], _shadowColor, padL + lineX(i) + dx - grow, lineY(i) - dy - grow, rgba, w, h);
        }
    }
    if (outlineFont) {
        for (size_t i = 0; i < _lines.size(); ++i) {
            paintLine(outlineFont, _lines[i], _outlineColor, padL + lineX(i) - outline, lineY(i) - outline, rgba, w, h);
        }
    }
    // The fill is painted last: each pass blends over the one before, so the order must stay
    // shadow, outline, text.
    for (size_t i = 0; i < _lines.size(); ++i) {
        paintLine(font, _lines[i], _textColor, padL + lineX(i), lineY(i), rgba, w, h);
    }

    auto* tex = new (std::nothrow) Texture2D();
    if (!tex || !tex->initWithPixels(std::move(rgba), w, h)) {
        delete tex;
        return;
    }
    // The label keeps the reference that came with new, and releases it at the next rebuild or in
    // the destructor.
    _texture = tex;

    // Top of the text block in node space, by vertical alignment.
    float top;
    // The y axis points up, so this is the block's upper edge. With content height 100 and block
    // height 40, centring gives 70 and the block spans 30 to 70.
    switch (_vAlignment) {
    case TextVAlignment::BOTTOM: top = static_cast<float>(_blockHeight); break;
    case TextVAlignment::CENTER: top = (_contentSize.height + static_cast<float>(_blockHeight)) / 2.0f; break;
    default: top = _contentSize.height; break;
    }
    // The text block (without the shadow's margin) spans the design width.
    const float k = static_cast<float>(textW) / designW;
    _texturePointsPerPixel = 1.0f / k;
    // Shadow margins push the picture's corner left and up, so the text itself stays where the
    // layout put it.
    _textureOrigin = Vec2(-static_cast<float>(padL) / k, std::round(top) + static_cast<float>(padT) / k);
}

Texture2D* Label::getTexture()
{
    if (_textureDirty) {
        renderTexture(_textureScale);
    }
    return _texture;
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    (void)flags;
    if (!renderer) {
        return;
    }
    // Target pixels per design point, as this frame draws.
    const AffineTransform& d = renderer->getDesignToTarget();
    // The length of the transformed x axis, so a rotation does not change it. The node's own
    // transform is not counted: scaling a label stretches its picture.
    float scale = std::min(4.0f, std::max(0.25f, std::sqrt(d.a * d.a + d.b * d.b)));
    // Scale changes of up to 0.02 reuse the picture, which avoids repainting text for tiny
    // differences.
    if (_textureDirty || std::fabs(scale - _textureScale) > 0.02f) {
        renderTexture(scale);
    }
    Texture2D* tex = _texture;
    if (!tex) {
        return;
    }
    float w = static_cast<float>(tex->getPixelsWide()) * _texturePointsPerPixel;
    float h = static_cast<float>(tex->getPixelsHigh()) * _texturePointsPerPixel;
    float x0 = _textureOrigin.x, y1 = _textureOrigin.y;
    float x1 = x0 + w, y0 = y1 - h;
    // The node's colour and opacity travel in the vertices, while the text colour is painted into
    // the picture, so fading a label needs no repaint.
    Color4B c(_displayedColor, _displayedOpacity);
    RenderQuad q;
    // Row 0 of the picture is its top, so the bottom corners take v = 1 and the top corners v = 0.
    q.bl = RenderVertex{x0, y0, c, 0.0f, 1.0f};
    q.br = RenderVertex{x1, y0, c, 1.0f, 1.0f};
    q.tl = RenderVertex{x0, y1, c, 0.0f, 0.0f};
    q.tr = RenderVertex{x1, y1, c, 1.0f, 0.0f};
    renderer->drawQuad(tex, _blendFunc, transform, q);
}

} // namespace cocos2d
