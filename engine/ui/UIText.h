#pragma once
// A text widget over a Label. The font is a TrueType file
// ("Fnt/MicrosoftYaHeiGB.ttf") or a system font name (drawn with the
// default font). Its size follows the text; with a text area size (or a size
// from a layout) the text wraps to that width and is aligned inside the box.
#include <string>

#include "2d/Label.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Text : public Widget {
public:
    enum class Type { SYSTEM, TTF };

    static Text* create();
    static Text* create(const std::string& textContent, const std::string& fontName, float fontSize);

    bool init() override;
    virtual bool init(const std::string& textContent, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters, not bytes.
    ssize_t getStringLength() const;
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return getString(); }

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    Type getType() const { return _type; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;

    // A width above zero wraps; a height above zero fixes the box height.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void enableShadow(
        const Color4B& shadowColor = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& outlineColor, int outlineSize = 1);
    void enableGlow(const Color4B& glowColor);
    void disableEffect();
    void disableEffect(LabelEffect effect);

    // Scales the text up a little while pressed (a touch-enabled text).
    void setTouchScaleChangeEnabled(bool enabled) { _touchScaleChangeEnabled = enabled; }
    bool isTouchScaleChangeEnabled() const { return _touchScaleChangeEnabled; }

    // The size the text needs, whatever the widget's size.
    Size getAutoRenderSize();
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    Label* getLabelRenderer() const { return _labelRenderer; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    std::string getDescription() const override { return "Label"; }

protected:
    Text();
    ~Text() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void labelChanged();

    Label* _labelRenderer;
    std::string _fontName;
    float _fontSize;
    Type _type;
    bool _touchScaleChangeEnabled;
    // The text area the user set (the label's dimensions follow the widget
    // size when a layout sized it).
    Size _textAreaSize;
    // Effects, kept for clones.
    bool _outlineEnabled;
    Color4B _outlineColor;
    int _outlineSize;
    bool _shadowEnabled;
    Color4B _shadowColor;
    Size _shadowOffset;
    int _shadowBlurRadius;
};

} // namespace ui
} // namespace cocos2d
