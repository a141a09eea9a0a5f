#pragma once
// Text drawn with a TrueType font (UTF-8). The content size is the measured
// text block (or the dimensions, when set) and the drawn glyphs fill exactly
// that width. The text is measured as soon as it changes; its picture is made
// the first time it is drawn, so labels that are only measured cost no texture.
#include <string>
#include <vector>

#include "2d/Node.h"

struct _TTF_Font;

namespace cocos2d {

class Texture2D;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize;
    int outlineSize;

    TTFConfig(const std::string& filePath = "", float size = 12.0f, int outline = 0)
        : fontFilePath(filePath)
        , fontSize(size)
        , outlineSize(outline)
    {
    }
};

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ALL };

class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
        TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
        TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
        TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);

    // The width in points of the widest line of a UTF-8 text in a font file
    // (or a system font name) at a size, as the sum of the characters'
    // advances, which the font cache keeps: no label, no picture, and a cost
    // of one lookup per character, so long texts can be measured piece by
    // piece. Kerning is not applied; bytes that are not UTF-8 count as one
    // replacement character each.
    static float measureText(const std::string& text, const std::string& fontFile, float fontSize);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _text; }
    // Characters (not bytes) in the text.
    int getStringLength() const;
    int getStringNumLines();

    virtual void setTTFConfig(const TTFConfig& ttfConfig);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    virtual void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _systemFont; }
    virtual void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _systemFontSize; }
    float getRenderingFontSize() const { return _fontSize; }

    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getTextAlignment() const { return _hAlignment; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // A width above zero wraps the text; a height above zero fixes the
    // content height (the text is aligned vertically inside it).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    float getWidth() const { return _dimensions.width; }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getHeight() const { return _dimensions.height; }
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace) { (void)breakWithoutSpace; }
    float getLineHeight();
    void setLineHeight(float height);

    virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    virtual void enableShadow(
        const Color4B& shadowColor = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blurRadius = 0);
    virtual void enableGlow(const Color4B& glowColor);
    virtual void disableEffect();
    virtual void disableEffect(LabelEffect effect);

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // The picture of the text (made now if needed) at the scale it was last
    // drawn at, one pixel per point before that.
    Texture2D* getTexture();

protected:
    Label();
    ~Label() override;

    // The font at the label's size, or at pixelSize when given.
    _TTF_Font* currentFont(int outline = 0, int pixelSize = 0) const;
    // From line to line: the line height set, else the font's own, in pixels at the scale.
    int lineSkipOf(_TTF_Font* font, float scale) const;
    // Measures the text again and sets the content size.
    void updateLayout();
    // Makes the picture at scale target pixels per design point.
    void renderTexture(float scale);

    std::string _text;
    TTFConfig _ttfConfig;
    bool _useTTF;
    std::string _systemFont;
    float _systemFontSize;
    float _fontSize;
    Color4B _textColor;
    TextHAlignment _hAlignment;
    TextVAlignment _vAlignment;
    Size _dimensions;
    float _maxLineWidth;
    float _lineHeightOverride;

    bool _outlineEnabled;
    Color4B _outlineColor;
    int _outlineSize;
    bool _shadowEnabled;
    Color4B _shadowColor;
    Size _shadowOffset;

    BlendFunc _blendFunc;

    // Layout of the current text.
    std::vector<std::string> _lines;
    std::vector<int> _lineWidths;
    int _lineSkip;
    int _fontHeight;
    // Width and height of the text block, outline included.
    int _blockWidth;
    int _blockHeight;

    Texture2D* _texture;
    bool _textureDirty;
    float _textureScale;
    // Design points per pixel of the picture.
    float _texturePointsPerPixel;
    // Where the picture's top left corner lies in node space.
    Vec2 _textureOrigin;
};

} // namespace cocos2d
