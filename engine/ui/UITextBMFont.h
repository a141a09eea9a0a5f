#pragma once
// Text in a bitmap font. There are no bitmap font files here: the text is
// drawn with the TrueType font "Fnt/MicrosoftYaHeiGB.ttf", white (tinted by
// the widget's colour). Its font size is the one set with setFontSize; else,
// when a layout gave the widget a size, the size whose line fits that height
// (height / 1.3); else 24. The name given to setFntFile is kept (for clones
// and checks) but not read.
#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

class TextBMFont : public Widget {
public:
    static const char* const kFontFile;
    static constexpr float kDefaultFontSize = 24.0f;

    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& filename);

    bool init() override;

    void setFntFile(const std::string& fileName);
    const std::string& getFntFile() const { return _fntFileName; }
    void setString(const std::string& value);
    const std::string& getString() const;
    ssize_t getStringLength() const;
    void setText(const std::string& value) { setString(value); }
    const std::string& getStringValue() const { return getString(); }

    // The TrueType size to draw with; 0 goes back to the automatic size.
    void setFontSize(float size);
    float getFontSize() const;

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    Label* getLabelRenderer() const { return _labelBMFontRenderer; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    std::string getDescription() const override { return "LabelBMFont"; }

protected:
    TextBMFont();
    ~TextBMFont() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void updateFontSize();

    Label* _labelBMFontRenderer;
    std::string _fntFileName;
    std::string _stringValue;
    float _fontSizeSet;
};

} // namespace ui
} // namespace cocos2d
