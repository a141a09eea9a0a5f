/*
 * Draws a widget's text through one protected Label child in a fixed TrueType font. The widget
 * keeps the string and the chosen font size; a change goes to the label first, then the label's
 * measured size goes to updateContentSizeWithTextureSize. That call leads through onSizeChanged to
 * adaptRenderers, which picks the font size again and centres the label. The setters for text and
 * size use the label unchecked, so init() must have run first.
 */
#include "ui/UITextBMFont.h"

#include <algorithm>

#include "2d/Label.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
const int kBMFontLabelZ = -1;
// A line of the font is about 1.3 times its size tall.
const float kLineHeightPerSize = 1.3f;
} // namespace

const char* const TextBMFont::kFontFile = "Fnt/MicrosoftYaHeiGB.ttf";

TextBMFont::TextBMFont() : _labelBMFontRenderer(nullptr), _fontSizeSet(0.0f) {}

TextBMFont::~TextBMFont() = default;

TextBMFont* TextBMFont::create()
{
    auto* text = new (std::nothrow) TextBMFont();
    if (text && text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& filename)
{
    TextBMFont* widget = create();
    if (widget) {
        widget->setFntFile(filename);
        widget->setString(text);
    }
    return widget;
}

bool TextBMFont::init() { return Widget::init(); }

void TextBMFont::initRenderer()
{
    _labelBMFontRenderer = Label::createWithSystemFont("", kFontFile, kDefaultFontSize);
    _labelBMFontRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _labelBMFontRenderer->setHorizontalAlignment(TextHAlignment::CENTER);
    _labelBMFontRenderer->setVerticalAlignment(TextVAlignment::CENTER);
    addProtectedChild(_labelBMFontRenderer, kBMFontLabelZ);
}

void TextBMFont::setFntFile(const std::string& fileName) { _fntFileName = fileName; }

void TextBMFont::setString(const std::string& value)
{
    // Equal text costs no new layout. The first setString("") also stops here, which is right
    // because the label starts empty too.
    if (value == _stringValue) {
        return;
    }
    _stringValue = value;
    _labelBMFontRenderer->setString(value);
    updateContentSizeWithTextureSize(_labelBMFontRenderer->getContentSize());
}

const std::string& TextBMFont::getString() const { return _stringValue; }

ssize_t TextBMFont::getStringLength() const { return detail::utf8Length(_stringValue); }

void TextBMFont::setFontSize(float size)
{
    // Zero and negative sizes are both stored as 0, the mark for the automatic size.
    _fontSizeSet = size > 0.0f ? size : 0.0f;
    updateFontSize();
    updateContentSizeWithTextureSize(_labelBMFontRenderer->getContentSize());
}

float TextBMFont::getFontSize() const { return _labelBMFontRenderer->getSystemFontSize(); }

void TextBMFont::updateFontSize()
{
    float size = kDefaultFontSize;
    if (_fontSizeSet > 0.0f) {
        size = _fontSizeSet;
    } else if (!_ignoreSize && _customSize.height > 0.0f) {
        // A fixed height of 65 gives 65 / 1.3 = 50. A height of 1 would give about 0.77 and is
        // raised to 1.
        size = std::max(1.0f, _customSize.height / kLineHeightPerSize);
    }
    if (size != _labelBMFontRenderer->getSystemFontSize()) {
        _labelBMFontRenderer->setSystemFontSize(size);
    }
}

Node* TextBMFont::getVirtualRenderer() { return _labelBMFontRenderer; }

Size TextBMFont::getVirtualRendererSize() const
{
    return _labelBMFontRenderer ? _labelBMFontRenderer->getContentSize() : Size::ZERO;
}

void TextBMFont::ignoreContentAdaptWithSize(bool ignore) { Widget::ignoreContentAdaptWithSize(ignore); }

void TextBMFont::onSizeChanged() { Widget::onSizeChanged(); }

void TextBMFont::adaptRenderers()
{
    if (!_labelBMFontRenderer) {
        return;
    }
    // Does not report the label's new size back to the widget: that would call adaptRenderers
    // again without end.
    updateFontSize();
    _labelBMFontRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextBMFont*>(widget);
    if (!model) {
        return;
    }
    setFntFile(model->_fntFileName);
    // Set directly, as copyProperties sizes the clone later. updateFontSize reads _ignoreSize and
    // _customSize, which copyProperties has already copied, and runs before setString so that the
    // text is measured at its final size.
    _fontSizeSet = model->_fontSizeSet;
    updateFontSize();
    setString(model->_stringValue);
}

} // namespace ui
} // namespace cocos2d
