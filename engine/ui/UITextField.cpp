/*
 * Keeps the typed text, its limits and its look in the widget and shows them through one protected
 * Label. Changes to text, colour, font or mask end in updateDisplay, which picks what the label
 * shows and passes its size to Widget; Widget then calls adaptRenderers to place it. A press that
 * hits the field attaches it to the input method, and the didAttach and didDetach hooks switch a
 * second touch listener on and off and report the event. Setters use the label unchecked, so
 * init() must come first.
 */
#include "ui/UITextField.h"

#include "base/Log.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
const int kFieldLabelZ = -1;
const int kFieldFontSize = 20;
// Served before every scene-graph listener, so that a click on another
// widget (which swallows it) still takes the focus away.
const int kOutsideListenerPriority = -1;
const Color4B kDefaultPlaceHolderColor(166, 166, 166, 255);
} // namespace

TextField::TextField()
    : _textFieldRenderer(nullptr)
    , _placeHolderColor(kDefaultPlaceHolderColor)
    , _textColor(Color4B::WHITE)
    , _fontSize(kFieldFontSize)
    , _maxLengthEnabled(false)
    , _maxLength(0)
    , _passwordEnabled(false)
    , _passwordStyleText("*")
    , _cursorEnabled(false)
    , _useTouchArea(false)
    , _textFieldEventListener(nullptr)
    , _textFieldEventSelector(nullptr)
    , _outsideListener(nullptr)
{
}

TextField::~TextField()
{
    // Losing the focus while being destroyed reports nothing.
    _eventCallback = nullptr;
    // Cleared before detaching, since didDetachWithIME would otherwise call into a listener with a
    // half-destroyed field.
    _textFieldEventListener = nullptr;
    _textFieldEventSelector = nullptr;
    if (isAttachedWithIME()) {
        detachWithIME();
    }
    // Does nothing when the detach above already removed the listener. It must not outlive the
    // field, because its lambda holds this.
    setOutsideListenerActive(false);
}

TextField* TextField::create()
{
    auto* field = new (std::nothrow) TextField();
    if (field && field->init()) {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize)
{
    TextField* field = create();
    if (field) {
        field->setFontName(fontName);
        field->setFontSize(fontSize);
        field->setPlaceHolder(placeholder);
    }
    return field;
}

bool TextField::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    // The text is still empty here, so this gives the label the placeholder colour before any
    // setter runs.
    updateDisplay();
    return true;
}

void TextField::initRenderer()
{
    _textFieldRenderer = Label::createWithSystemFont("", "", static_cast<float>(kFieldFontSize));
    _textFieldRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _textFieldRenderer->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    addProtectedChild(_textFieldRenderer, kFieldLabelZ);
}

// --- text ---

void TextField::updateDisplay()
{
    if (!_textFieldRenderer) {
        return;
    }
    // The real text decides, not the mask: an empty password field shows the placeholder too.
    if (_text.empty()) {
        _textFieldRenderer->setString(_placeHolder);
        _textFieldRenderer->setTextColor(_placeHolderColor);
    } else if (_passwordEnabled) {
        std::string mask;
        // Counts characters, so "aé1", 4 bytes long, is masked as "***".
        int n = detail::utf8Length(_text);
        mask.reserve(static_cast<size_t>(n) * _passwordStyleText.size());
        for (int i = 0; i < n; ++i) {
            mask += _passwordStyleText;
        }
        _textFieldRenderer->setString(mask);
        _textFieldRenderer->setTextColor(_textColor);
    } else {
        _textFieldRenderer->setString(_text);
        _textFieldRenderer->setTextColor(_textColor);
    }
    updateContentSizeWithTextureSize(_textFieldRenderer->getContentSize());
}

void TextField::setString(const std::string& text)
{
    std::string value = text;
    // With a maximum of 3, "héllo" becomes "hél", which is 4 bytes. No event is fired for text set
    // from code.
    if (_maxLengthEnabled && detail::utf8Length(value) > _maxLength) {
        value.resize(detail::utf8PrefixBytes(value, _maxLength));
    }
    _text = value;
    updateDisplay();
}

int TextField::getStringLength() const { return detail::utf8Length(_text); }

void TextField::setPlaceHolder(const std::string& value)
{
    _placeHolder = value;
    updateDisplay();
}

void TextField::setPlaceHolderColor(const Color3B& color) { setPlaceHolderColor(Color4B(color)); }

void TextField::setPlaceHolderColor(const Color4B& color)
{
    _placeHolderColor = color;
    updateDisplay();
}

void TextField::setTextColor(const Color4B& textColor)
{
    _textColor = textColor;
    updateDisplay();
}

void TextField::setFontSize(int size)
{
    _fontSize = size;
    _textFieldRenderer->setSystemFontSize(static_cast<float>(size));
    updateDisplay();
}

void TextField::setFontName(const std::string& name)
{
    _fontName = name;
    _textFieldRenderer->setSystemFontName(name);
    updateDisplay();
}

void TextField::setMaxLengthEnabled(bool enable)
{
    _maxLengthEnabled = enable;
    // Setting the text again cuts what is already there to the limit. Switching the limit off
    // later does not bring the cut part back.
    setString(_text);
}

void TextField::setMaxLength(int length)
{
    // A negative length counts as 0, and with the limit enabled 0 means the field holds no text.
    // While the limit is off, the call below only refreshes the display.
    _maxLength = length < 0 ? 0 : length;
    setString(_text);
}

void TextField::setPasswordEnabled(bool enable)
{
    _passwordEnabled = enable;
    updateDisplay();
}

void TextField::setPasswordStyleText(const char* styleText)
{
    if (!styleText || !*styleText) {
        log("TextField: an empty password mask is ignored");
        return;
    }
    std::string style(styleText);
    // Cut by character, not by byte, so a multi-byte mask such as "●" stays whole; "ab" gives "a".
    _passwordStyleText = style.substr(0, detail::utf8PrefixBytes(style, 1));
    updateDisplay();
}

void TextField::setTextAreaSize(const Size& size)
{
    _textAreaSize = size;
    _textFieldRenderer->setDimensions(size.width, size.height);
    // With a fixed size the text area becomes the widget's own size. It has to be stored before
    // the update below, which reads _customSize in that mode and the label's size in the other.
    if (!_ignoreSize) {
        _customSize = size;
    }
    updateContentSizeWithTextureSize(_textFieldRenderer->getContentSize());
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    _textFieldRenderer->setHorizontalAlignment(alignment);
}

TextHAlignment TextField::getTextHorizontalAlignment() const { return _textFieldRenderer->getHorizontalAlignment(); }

void TextField::setTextVerticalAlignment(TextVAlignment alignment)
{
    _textFieldRenderer->setVerticalAlignment(alignment);
}

TextVAlignment TextField::getTextVerticalAlignment() const { return _textFieldRenderer->getVerticalAlignment(); }

// --- typing ---

void TextField::insertText(const char* text, size_t len)
{
    if (!text || len == 0) {
        return;
    }
    std::string input;
    input.reserve(len);
    for (size_t i = 0; i < len; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Drops bytes below 0x20, such as tab and newline, and 0x7F. The bytes of multi-byte UTF-8
        // characters are 0x80 or above, so they pass unharmed.
        if (c >= 0x20 && c != 0x7F) {
            input.push_back(static_cast<char>(c));
        }
    }
    if (_maxLengthEnabled) {
        // Room is counted after the filter, so dropped characters use none of it. With a maximum
        // of 5 and 4 characters present, typing "xyz" has room for 1 and adds "x".
        int room = _maxLength - detail::utf8Length(_text);
        if (room <= 0) {
            return;
        }
        input.resize(detail::utf8PrefixBytes(input, room));
    }
    // Input made of control characters alone ends here, with no event.
    if (input.empty()) {
        return;
    }
    _text += input;
    updateDisplay();
    fireEvent(EventType::INSERT_TEXT);
}

void TextField::deleteBackward()
{
    if (_text.empty()) {
        return;
    }
    // Removes a whole character: "aé" loses 2 bytes and becomes "a".
    _text.resize(_text.size() - detail::utf8LastCharBytes(_text));
    updateDisplay();
    fireEvent(EventType::DELETE_BACKWARD);
}

// --- focus ---

bool TextField::canAttachWithIME() { return _enabled && isAncestorsVisible(); }

void TextField::didAttachWithIME()
{
    // The listener comes before the event: a callback that detaches at once then finds it and
    // removes it. In the other order it would be switched on after the detach and stay.
    setOutsideListenerActive(true);
    fireEvent(EventType::ATTACH_WITH_IME);
}

bool TextField::canDetachWithIME() { return true; }

void TextField::didDetachWithIME()
{
    setOutsideListenerActive(false);
    fireEvent(EventType::DETACH_WITH_IME);
}

void TextField::didNotSelectSelf() { detachWithIME(); }

void TextField::setOutsideListenerActive(bool active)
{
    // Repeated calls with the same value change nothing, so there is at most one outside listener.
    // The retain keeps the pointer valid until the release below.
    if (active && !_outsideListener) {
        _outsideListener = EventListenerTouchOneByOne::create();
        if (!_outsideListener) {
            return;
        }
        _outsideListener->retain();
        _outsideListener->onTouchBegan = [this](Touch* touch, Event*) {
            // Uses the field's own hitTest, so a press in an enabled touch area larger than the
            // field counts as inside.
            if (!hitTest(touch->getLocation())) {
                detachWithIME();
            }
            // Only watches: the touch goes on to whatever is under it.
            return false;
        };
        _eventDispatcher->addEventListenerWithFixedPriority(_outsideListener, kOutsideListenerPriority);
    } else if (!active && _outsideListener) {
        _eventDispatcher->removeEventListener(_outsideListener);
        CC_SAFE_RELEASE_NULL(_outsideListener);
    }
}

bool TextField::onTouchBegan(Touch* touch, Event* unusedEvent)
{
    bool pass = Widget::onTouchBegan(touch, unusedEvent);
    // Widget::onTouchBegan works _hitted out afresh for this touch, after checking visibility,
    // enabled state and clipping parents. Its touch callbacks have run by now, so they come before
    // the focus event.
    if (_hitted) {
        attachWithIME();
    }
    return pass;
}

void TextField::setEnabled(bool enabled)
{
    // The state changes first, so a detach callback already sees the field disabled. setVisible
    // keeps the same order.
    Widget::setEnabled(enabled);
    if (!enabled && isAttachedWithIME()) {
        detachWithIME();
    }
}

void TextField::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (!visible && isAttachedWithIME()) {
        detachWithIME();
    }
}

void TextField::onExit()
{
    // Detaches before the base class leaves the scene, so the event is reported while the field is
    // still in it.
    if (isAttachedWithIME()) {
        detachWithIME();
    }
    Widget::onExit();
}

bool TextField::hitTest(const Vec2& pt) const
{
    if (!_useTouchArea) {
        return Widget::hitTest(pt);
    }
    Vec2 nsp = convertToNodeSpace(pt);
    // Half the difference on each side centres the box. A 100 x 40 field with a touch size of 140
    // x 60 gives left -20 and bottom -10, so x from -20 to 120 and y from -10 to 50 hit, edges
    // included.
    float left = (_contentSize.width - _touchSize.width) / 2.0f;
    float bottom = (_contentSize.height - _touchSize.height) / 2.0f;
    return nsp.x >= left && nsp.y >= bottom && nsp.x <= left + _touchSize.width && nsp.y <= bottom + _touchSize.height;
}

void TextField::addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }

void TextField::addEventListenerTextField(Ref* target, SEL_TextFieldEvent selector)
{
    // The target is not retained, so it must outlive the field or be replaced with null first.
    _textFieldEventListener = target;
    _textFieldEventSelector = selector;
}

void TextField::fireEvent(EventType type)
{
    if (_eventCallback) {
        // Runs a copy, so the callback may replace the listener while it runs. The cast further
        // down needs EventType and TextFiledEventType to keep the same order.
        ccTextFieldCallback callback = _eventCallback;
        callback(this, type);
    }
    if (_textFieldEventListener && _textFieldEventSelector) {
        (_textFieldEventListener->*_textFieldEventSelector)(
            this, static_cast<TextFiledEventType>(static_cast<int>(type)));
    }
}

// --- size and display ---

const std::string& TextField::getDisplayedText() const { return _textFieldRenderer->getString(); }

Size TextField::getAutoRenderSize()
{
    Size dims = _textFieldRenderer->getDimensions();
    // Zero dimensions lift the text area for the measurement, so this gives the unwrapped size.
    // The old dimensions are put back, and the widget's own size is not touched.
    _textFieldRenderer->setDimensions(0.0f, 0.0f);
    Size natural = _textFieldRenderer->getContentSize();
    _textFieldRenderer->setDimensions(dims.width, dims.height);
    return natural;
}

Node* TextField::getVirtualRenderer() { return _textFieldRenderer; }

Size TextField::getVirtualRendererSize() const
{
    return _textFieldRenderer ? _textFieldRenderer->getContentSize() : Size::ZERO;
}

void TextField::ignoreContentAdaptWithSize(bool ignore)
{
    // Goes before the base call, which measures the label. Otherwise the box left by a fixed size
    // would be taken for the text's size.
    if (ignore && _textFieldRenderer) {
        _textFieldRenderer->setDimensions(_textAreaSize.width, _textAreaSize.height);
    }
    Widget::ignoreContentAdaptWithSize(ignore);
}

void TextField::onSizeChanged() { Widget::onSizeChanged(); }

void TextField::adaptRenderers()
{
    if (!_textFieldRenderer) {
        return;
    }
    // With a fixed size the text is laid out inside the widget's box. When the size follows the
    // text, the label keeps its text area, since its size is what set the box.
    if (!_ignoreSize) {
        _textFieldRenderer->setDimensions(_contentSize.width, _contentSize.height);
    }
    _textFieldRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextField*>(widget);
    if (!model) {
        return;
    }
    setFontName(model->_fontName);
    setFontSize(model->_fontSize);
    setPlaceHolder(model->_placeHolder);
    setPlaceHolderColor(model->_placeHolderColor);
    setTextColor(model->_textColor);
    setPasswordEnabled(model->_passwordEnabled);
    setPasswordStyleText(model->_passwordStyleText.c_str());
    // Stored directly so that the limit and its switch take effect together in the next call.
    _maxLength = model->_maxLength;
    setMaxLengthEnabled(model->_maxLengthEnabled);
    // With a fixed size this overwrites _customSize with the text area. copyProperties puts the
    // model's own size back afterwards through setContentSize.
    setTextAreaSize(model->_textAreaSize);
    setTextHorizontalAlignment(model->getTextHorizontalAlignment());
    setTextVerticalAlignment(model->getTextVerticalAlignment());
    setTouchAreaEnabled(model->_useTouchArea);
    setTouchSize(model->_touchSize);
    setCursorEnabled(model->_cursorEnabled);
    // Comes last, when limit, mask and font are in place. Listeners and focus are not copied.
    setString(model->_text);
}

} // namespace ui
} // namespace cocos2d
