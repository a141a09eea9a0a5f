/*
 * Wraps a Label in a widget and keeps their two sizes in step. Changes that can alter the text's
 * extent go to the label first and then through labelChanged, which reports the label's size to
 * the widget. In the other direction, adaptRenderers gives the widget's box to the label when the
 * widget does not follow its content. The label's dimensions may therefore come from a layout,
 * which is why the text area the user asked for is stored separately.
 */
#include "ui/UIText.h"

#include "2d/FontCache.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
const int kLabelZ = -1;
const float kDefaultFontSize = 10.0f;
const float kPressedScale = 1.1f;
} // namespace

Text::Text()
    : _labelRenderer(nullptr)
    , _fontSize(kDefaultFontSize)
    , _type(Type::SYSTEM)
    , _touchScaleChangeEnabled(false)
    , _outlineEnabled(false)
    , _outlineSize(0)
    , _shadowEnabled(false)
    , _shadowBlurRadius(0)
{
}

Text::~Text() = default;

Text* Text::create()
{
    auto* text = new (std::nothrow) Text();
    if (text && text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize)
{
    auto* text = new (std::nothrow) Text();
    if (text && text->init(textContent, fontName, fontSize)) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

bool Text::init() { return Widget::init(); }

bool Text::init(const std::string& textContent, const std::string& fontName, float fontSize)
{
    if (!Widget::init()) {
        return false;
    }
    setFontName(fontName);
    setFontSize(fontSize);
    setString(textContent);
    return true;
}

void Text::initRenderer()
{
    _labelRenderer = Label::createWithSystemFont("", "", kDefaultFontSize);
    // The centre anchor goes with adaptRenderers, which places the label at half the content size,
    // and lets the pressed scale grow evenly on all sides.
    _labelRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_labelRenderer, kLabelZ);
}

// Must run after the label has changed, since it reads the size the label has now.
void Text::labelChanged() { updateContentSizeWithTextureSize(_labelRenderer->getContentSize()); }

void Text::setString(const std::string& text)
{
    // Setting the same text again costs no new layout.
    if (text == _labelRenderer->getString()) {
        return;
    }
    _labelRenderer->setString(text);
    labelChanged();
}

const std::string& Text::getString() const { return _labelRenderer->getString(); }

ssize_t Text::getStringLength() const { return _labelRenderer->getStringLength(); }

void Text::setFontSize(float size)
{
    _fontSize = size;
    _labelRenderer->setSystemFontSize(size);
    labelChanged();
}

void Text::setFontName(const std::string& name)
{
    _fontName = name;
    // The type is derived from the name each time; the label is given the name in both cases.
    _type = FontCache::isFontFile(name) ? Type::TTF : Type::SYSTEM;
    _labelRenderer->setSystemFontName(name);
    labelChanged();
}

void Text::setTextColor(const Color4B& color) { _labelRenderer->setTextColor(color); }

const Color4B& Text::getTextColor() const { return _labelRenderer->getTextColor(); }

void Text::setTextAreaSize(const Size& size)
{
    _textAreaSize = size;
    _labelRenderer->setDimensions(size.width, size.height);
    // A widget with a fixed size takes the area as its custom size, so that the box and the
    // wrapping agree. This is done before labelChanged starts the sizing.
    if (!_ignoreSize) {
        _customSize = size;
    }
    labelChanged();
}

const Size& Text::getTextAreaSize() const { return _labelRenderer->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { _labelRenderer->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return _labelRenderer->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { _labelRenderer->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return _labelRenderer->getVerticalAlignment(); }

// Unlike enableOutline, this does not refresh the widget's size. The values are stored because
// copySpecialProperties has to apply them again.
void Text::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius)
{
    _shadowEnabled = true;
    _shadowColor = shadowColor;
    _shadowOffset = offset;
    _shadowBlurRadius = blurRadius;
    _labelRenderer->enableShadow(shadowColor, offset, blurRadius);
}

void Text::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    _outlineEnabled = true;
    _outlineColor = outlineColor;
    _outlineSize = outlineSize;
    _labelRenderer->enableOutline(outlineColor, outlineSize);
    labelChanged();
}

void Text::enableGlow(const Color4B& glowColor) { _labelRenderer->enableGlow(glowColor); }

void Text::disableEffect()
{
    _outlineEnabled = false;
    _shadowEnabled = false;
    _labelRenderer->disableEffect();
    labelChanged();
}

void Text::disableEffect(LabelEffect effect)
{
    // The flags must follow the label, or a clone would bring back an effect that was removed
    // here.
    if (effect == LabelEffect::OUTLINE || effect == LabelEffect::ALL) {
        _outlineEnabled = false;
    }
    if (effect == LabelEffect::SHADOW || effect == LabelEffect::ALL) {
        _shadowEnabled = false;
    }
    _labelRenderer->disableEffect(effect);
    labelChanged();
}

Size Text::getAutoRenderSize()
{
    // A label with no dimensions set is already at its natural size, which saves laying the text
    // out twice.
    if (_ignoreSize) {
        const Size& area = _labelRenderer->getDimensions();
        if (area.width <= 0.0f && area.height <= 0.0f) {
            return _labelRenderer->getContentSize();
        }
    }
    // A copy, not a reference: the next call sets the label's dimensions to zero, and the old ones
    // are needed to restore it. A label wrapped at 100 by 0 is measured unwrapped, then put back
    // to 100 by 0.
    Size dims = _labelRenderer->getDimensions();
    _labelRenderer->setDimensions(0.0f, 0.0f);
    Size natural = _labelRenderer->getContentSize();
    _labelRenderer->setDimensions(dims.width, dims.height);
    return natural;
}

Node* Text::getVirtualRenderer() { return _labelRenderer; }

Size Text::getVirtualRendererSize() const { return _labelRenderer ? _labelRenderer->getContentSize() : Size::ZERO; }

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    // With a text area of 100 by 0 the text wraps at 100 again; with a zero area it does not wrap.
    // This precedes the base call so that any sizing done there meets the restored label.
    if (ignore && _labelRenderer) {
        // Back to the text's own size: the box the layout gave no longer wraps it.
        _labelRenderer->setDimensions(_textAreaSize.width, _textAreaSize.height);
    }
    Widget::ignoreContentAdaptWithSize(ignore);
}

void Text::onSizeChanged() { Widget::onSizeChanged(); }

void Text::adaptRenderers()
{
    if (!_labelRenderer) {
        return;
    }
    if (!_ignoreSize) {
        // A box from the layout: the text wraps and aligns inside it.
        _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
    }
    _labelRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

void Text::onPressStateChangedToNormal()
{
    // Resets the scale without testing _touchScaleChangeEnabled, so a label enlarged by a press
    // shrinks back even if the option was switched off meanwhile.
    if (_labelRenderer) {
        _labelRenderer->setScale(1.0f);
    }
}

void Text::onPressStateChangedToPressed()
{
    if (_labelRenderer && _touchScaleChangeEnabled) {
        _labelRenderer->setScale(kPressedScale);
    }
}

// Deliberately empty: being disabled leaves the label's look as it is.
void Text::onPressStateChangedToDisabled() {}

Widget* Text::createCloneInstance() { return Text::create(); }

void Text::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Text*>(widget);
    if (!model) {
        return;
    }
    setFontName(model->_fontName);
    setFontSize(model->_fontSize);
    setTextColor(model->getTextColor());
    // Copies the stored area, not the label's dimensions, which may hold a box that a layout gave
    // the model.
    setTextAreaSize(model->_textAreaSize);
    setTextHorizontalAlignment(model->getTextHorizontalAlignment());
    setTextVerticalAlignment(model->getTextVerticalAlignment());
    setTouchScaleChangeEnabled(model->_touchScaleChangeEnabled);
    // Only effects that are on are applied, so a plain model adds none.
    if (model->_outlineEnabled) {
        enableOutline(model->_outlineColor, model->_outlineSize);
    }
    if (model->_shadowEnabled) {
        enableShadow(model->_shadowColor, model->_shadowOffset, model->_shadowBlurRadius);
    }
    // The text goes in last, when font, area and effects are already in place.
    setString(model->getString());
}

} // namespace ui
} // namespace cocos2d
