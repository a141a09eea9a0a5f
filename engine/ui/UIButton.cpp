/*
 * Shows one of three centred sprites according to the button's state, with an optional label on
 * top. Loading an image records its name, type and natural size, and the loaded flags then decide
 * which sprite each state shows or which fallback it uses. State changes set visibility and tint
 * and then go through setRendererZoom, which stores the zoom and has adaptRenderers place and
 * scale the parts. The button's natural size comes from the normal image, or from the title when
 * there is none. The sprites must exist before an image is loaded or a flip is set, while the
 * label is made only when something needs it.
 */
#include "ui/UIButton.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {

// The title's higher order draws it over the images.
const int kButtonImageZ = -2;
const int kTitleZ = -1;
const float kDefaultTitleFontSize = 14.0f;
// The normal image stands in for a missing disabled one, darkened.
const Color3B kButtonDisabledTint(128, 128, 128);

} // namespace

// The null pointers matter: adaptRenderers and the state handlers test _buttonNormalRenderer to
// see whether the sprites have been made yet.
Button::Button()
    : _buttonNormalRenderer(nullptr)
    , _buttonClickedRenderer(nullptr)
    , _buttonDisableRenderer(nullptr)
    , _titleRenderer(nullptr)
    , _normalTexType(TextureResType::LOCAL)
    , _pressedTexType(TextureResType::LOCAL)
    , _disabledTexType(TextureResType::LOCAL)
    , _normalTextureLoaded(false)
    , _pressedTextureLoaded(false)
    , _disabledTextureLoaded(false)
    , _scale9Enabled(false)
    , _prevIgnoreSize(true)
    , _pressedActionEnabled(false)
    , _zoomScale(0.1f)
    , _currentZoom(1.0f)
{
}

// The sprites and the label belong to the node as protected children, so the raw pointers are not
// deleted here.
Button::~Button() = default;

Button* Button::create()
{
    auto* button = new (std::nothrow) Button();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    // Reached with a null pointer as well when the allocation failed; deleting null does nothing.
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
    const std::string& disableImage, TextureResType texType)
{
    auto* button = new (std::nothrow) Button();
    if (button && button->init(normalImage, selectedImage, disableImage, texType)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
    TextureResType texType)
{
    // The qualified call runs this class's own init even if a subclass overrides it. It has to
    // come before loadTextures, which uses the sprites without a null check.
    if (!Button::init()) {
        return false;
    }
    loadTextures(normalImage, selectedImage, disableImage, texType);
    return true;
}

void Button::initRenderer()
{
    // All three are assigned before the first is added as a child, so a null test on the normal
    // one covers the other two. They start hidden, and the state handlers show them.
    _buttonNormalRenderer = Sprite::create();
    _buttonClickedRenderer = Sprite::create();
    _buttonDisableRenderer = Sprite::create();
    for (Sprite* s : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisableRenderer}) {
        s->setAnchorPoint(Vec2(0.5f, 0.5f));
        s->setVisible(false);
        addProtectedChild(s, kButtonImageZ);
    }
}

// Setters and getTitleLabel call this, while the const getters answer with defaults instead, so
// reading a property never creates a label.
void Button::createTitleRendererIfNeeded()
{
    if (_titleRenderer) {
        return;
    }
    _titleRenderer = Label::createWithSystemFont("", "", kDefaultTitleFontSize);
    _titleRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _titleRenderer->setHorizontalAlignment(TextHAlignment::CENTER);
    _titleRenderer->setVerticalAlignment(TextVAlignment::CENTER);
    addProtectedChild(_titleRenderer, kTitleZ);
    updateTitleLocation();
}

// --- images ---

void Button::loadTextures(
    const std::string& normal, const std::string& selected, const std::string& disabled, TextureResType texType)
{
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

// An empty name leaves the sprite's old picture in place; the cleared flag is what keeps it
// hidden. The natural size must be recorded before the content size is updated, because
// getVirtualRendererSize returns it.
void Button::loadTextureNormal(const std::string& normal, TextureResType texType)
{
    _normalFileName = normal;
    _normalTexType = texType;
    if (normal.empty()) {
        _normalTextureLoaded = false;
        _normalTextureSize = Size::ZERO;
    } else {
        detail::loadSpriteImage(_buttonNormalRenderer, normal, texType, "Button");
        _normalTextureLoaded = true;
        _normalTextureSize = _buttonNormalRenderer->getContentSize();
        // The widget's flips are applied again so that the image just loaded matches the other
        // two.
        _buttonNormalRenderer->setFlippedX(_flippedX);
        _buttonNormalRenderer->setFlippedY(_flippedY);
    }
    updateContentSizeWithTextureSize(getVirtualRendererSize());
    // Show the state the button is in with the new image.
    if (!_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlight) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType)
{
    _clickedFileName = selected;
    _pressedTexType = texType;
    if (selected.empty()) {
        _pressedTextureLoaded = false;
        _pressedTextureSize = Size::ZERO;
    } else {
        detail::loadSpriteImage(_buttonClickedRenderer, selected, texType, "Button");
        _pressedTextureLoaded = true;
        _pressedTextureSize = _buttonClickedRenderer->getContentSize();
        _buttonClickedRenderer->setFlippedX(_flippedX);
        _buttonClickedRenderer->setFlippedY(_flippedY);
    }
    // Called directly because the handler below runs only while the button is pressed. The
    // button's own size does not depend on this image.
    adaptRenderers();
    if (_bright && _highlight) {
        onPressStateChangedToPressed();
    }
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType)
{
    _disabledFileName = disabled;
    _disabledTexType = texType;
    if (disabled.empty()) {
        _disabledTextureLoaded = false;
        _disabledTextureSize = Size::ZERO;
    } else {
        detail::loadSpriteImage(_buttonDisableRenderer, disabled, texType, "Button");
        _disabledTextureLoaded = true;
        _disabledTextureSize = _buttonDisableRenderer->getContentSize();
        _buttonDisableRenderer->setFlippedX(_flippedX);
        _buttonDisableRenderer->setFlippedY(_flippedY);
    }
    // As with the pressed image, the layout must be refreshed even when the button is not in this
    // state now.
    adaptRenderers();
    if (!_bright) {
        onPressStateChangedToDisabled();
    }
}

void Button::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    if (_scale9Enabled) {
        // ignoreContentAdaptWithSize(false) overwrites _prevIgnoreSize with false, so the earlier
        // setting is saved first and put back after the call.
        bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        // _scale9Enabled is already false here; otherwise restoring true would be turned away by
        // the check in ignoreContentAdaptWithSize.
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    adaptRenderers();
}

// The insets are only stored. The layout in fitRenderer does not read them, so nothing is
// refreshed.
void Button::setCapInsets(const Rect& capInsets)
{
    _capInsetsNormal = _capInsetsPressed = _capInsetsDisabled = capInsets;
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    // While scale-9 is on, a request to ignore the size is dropped without notice, since the
    // images then have to follow the content size.
    if (!_scale9Enabled || !ignore) {
        Widget::ignoreContentAdaptWithSize(ignore);
        _prevIgnoreSize = ignore;
    }
}

void Button::setFlippedX(bool flippedX)
{
    Widget::setFlippedX(flippedX);
    // Hidden sprites are flipped too, so a change of state needs no flipping step.
    for (Sprite* s : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisableRenderer}) {
        s->setFlippedX(flippedX);
    }
}

void Button::setFlippedY(bool flippedY)
{
    Widget::setFlippedY(flippedY);
    for (Sprite* s : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisableRenderer}) {
        s->setFlippedY(flippedY);
    }
}

Node* Button::getVirtualRenderer()
{
    if (_bright) {
        // A missing pressed or disabled image falls back to the normal sprite, the same choice the
        // state handlers make.
        if (_brightStyle == BrightStyle::HIGHLIGHT && _pressedTextureLoaded) {
            return _buttonClickedRenderer;
        }
        return _buttonNormalRenderer;
    }
    return _disabledTextureLoaded ? _buttonDisableRenderer : _buttonNormalRenderer;
}

// The normal image wins over the title, even when the text is larger. A title with no text does
// not count, and with neither the size is zero.
Size Button::getVirtualRendererSize() const
{
    if (_normalTextureLoaded) {
        return _normalTextureSize;
    }
    if (_titleRenderer && !_titleRenderer->getString().empty()) {
        return _titleRenderer->getContentSize();
    }
    return Size::ZERO;
}

// --- layout of the parts ---

void Button::onSizeChanged()
{
    Widget::onSizeChanged();
    updateTitleLocation();
}

// Stretching a 100 by 40 image to a 200 by 60 button at zoom 1.1 gives scales of 2 * 1.1 = 2.2 and
// 1.5 * 1.1 = 1.65. When the size is ignored the image keeps its natural size times the zoom, so a
// pressed image may be larger or smaller than the normal one. A texture size of zero gives a
// factor of 1 instead of a division by zero.
void Button::fitRenderer(Sprite* renderer, const Size& textureSize, float zoom)
{
    renderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    if (_ignoreSize && !_scale9Enabled) {
        renderer->setScale(zoom);
        return;
    }
    float sx = textureSize.width > 0.0f ? _contentSize.width / textureSize.width : 1.0f;
    float sy = textureSize.height > 0.0f ? _contentSize.height / textureSize.height : 1.0f;
    renderer->setScale(sx * zoom, sy * zoom);
}

void Button::adaptRenderers()
{
    // A layout request may come before initRenderer has made the sprites.
    if (!_buttonNormalRenderer) {
        return;
    }
    fitRenderer(_buttonNormalRenderer, _normalTextureSize, _currentZoom);
    fitRenderer(_buttonClickedRenderer, _pressedTextureSize, _currentZoom);
    // The disabled image is never zoomed.
    fitRenderer(_buttonDisableRenderer, _disabledTextureSize, 1.0f);
    updateTitleLocation();
}

void Button::updateTitleLocation()
{
    if (_titleRenderer) {
        _titleRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
        _titleRenderer->setScale(_currentZoom);
    }
}

void Button::setRendererZoom(float zoom)
{
    // Stored, not just applied, so that a later resize or image load during a press keeps the
    // zoom.
    _currentZoom = zoom;
    adaptRenderers();
}

// --- states ---

void Button::onPressStateChangedToNormal()
{
    if (!_buttonNormalRenderer) {
        return;
    }
    _buttonNormalRenderer->setVisible(_normalTextureLoaded);
    // White removes the tint that the disabled state may have left on this sprite.
    _buttonNormalRenderer->setColor(Color3B::WHITE);
    _buttonClickedRenderer->setVisible(false);
    _buttonDisableRenderer->setVisible(false);
    setRendererZoom(1.0f);
}

void Button::onPressStateChangedToPressed()
{
    if (!_buttonNormalRenderer) {
        return;
    }
    _buttonNormalRenderer->setColor(Color3B::WHITE);
    _buttonDisableRenderer->setVisible(false);
    if (_pressedTextureLoaded) {
        _buttonNormalRenderer->setVisible(false);
        _buttonClickedRenderer->setVisible(true);
        // With the default zoom scale of 0.1 this is 1.1 when the pressed action is on, and
        // otherwise 1.0, as the image alone shows the press.
        setRendererZoom(_pressedActionEnabled ? 1.0f + _zoomScale : 1.0f);
    } else {
        // No pressed image: the normal one zooms to show the press.
        _buttonNormalRenderer->setVisible(_normalTextureLoaded);
        _buttonClickedRenderer->setVisible(false);
        setRendererZoom(1.0f + _zoomScale);
    }
}

void Button::onPressStateChangedToDisabled()
{
    if (!_buttonNormalRenderer) {
        return;
    }
    _buttonClickedRenderer->setVisible(false);
    if (_disabledTextureLoaded) {
        _buttonNormalRenderer->setVisible(false);
        _buttonDisableRenderer->setVisible(true);
    } else {
        _buttonNormalRenderer->setVisible(_normalTextureLoaded);
        // The tint multiplies the image's colours by 128/255, about half, so a channel of 200
        // becomes 100. The normal and pressed handlers have to undo it.
        _buttonNormalRenderer->setColor(kButtonDisabledTint);
        _buttonDisableRenderer->setVisible(false);
    }
    setRendererZoom(1.0f);
}

// --- title ---

void Button::setTitleText(const std::string& text)
{
    // Unchanged text skips the resize. When there is no label yet, even an empty text creates one.
    if (_titleRenderer && text == _titleRenderer->getString()) {
        return;
    }
    createTitleRendererIfNeeded();
    _titleRenderer->setString(text);
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color)
{
    createTitleRendererIfNeeded();
    _titleRenderer->setTextColor(Color4B(color));
}

Color3B Button::getTitleColor() const
{
    return _titleRenderer ? Color3B(_titleRenderer->getTextColor()) : Color3B::WHITE;
}

void Button::setTitleFontSize(float size)
{
    createTitleRendererIfNeeded();
    _titleRenderer->setSystemFontSize(size);
    // The font affects the button's size only when the title supplies it, so with a normal image
    // there is nothing to recompute.
    if (!_normalTextureLoaded) {
        updateContentSizeWithTextureSize(getVirtualRendererSize());
    }
}

float Button::getTitleFontSize() const
{
    // The fallback is the size a new label is created with, so the answer is the same before and
    // after the label is made.
    return _titleRenderer ? _titleRenderer->getSystemFontSize() : kDefaultTitleFontSize;
}

void Button::setTitleFontName(const std::string& fontName)
{
    createTitleRendererIfNeeded();
    _titleRenderer->setSystemFontName(fontName);
    if (!_normalTextureLoaded) {
        updateContentSizeWithTextureSize(getVirtualRendererSize());
    }
}

std::string Button::getTitleFontName() const
{
    return _titleRenderer ? _titleRenderer->getSystemFontName() : std::string();
}

void Button::setTitleAlignment(TextHAlignment hAlignment)
{
    createTitleRendererIfNeeded();
    _titleRenderer->setHorizontalAlignment(hAlignment);
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    createTitleRendererIfNeeded();
    _titleRenderer->setAlignment(hAlignment, vAlignment);
}

void Button::setTitleLabel(Label* label)
{
    // The label already in use must be refused, because removing it below could release it before
    // it is added again.
    if (!label || label == _titleRenderer) {
        return;
    }
    if (_titleRenderer) {
        removeProtectedChild(_titleRenderer);
    }
    _titleRenderer = label;
    _titleRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_titleRenderer, kTitleZ);
    // Centred for the present size; if the next call resizes the button, onSizeChanged centres it
    // again.
    updateTitleLocation();
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

Label* Button::getTitleLabel()
{
    createTitleRendererIfNeeded();
    return _titleRenderer;
}

// --- clone ---

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* widget)
{
    // A model of another type has no button properties to give, so this button is left as it is.
    auto* model = dynamic_cast<Button*>(widget);
    if (!model) {
        return;
    }
    _prevIgnoreSize = model->_prevIgnoreSize;
    // Set before the images are loaded, so that fitRenderer already lays them out under the right
    // sizing rule.
    setScale9Enabled(model->_scale9Enabled);
    // Images the model lacks are skipped, so their names stay as they are in this button and the
    // state fallbacks still apply.
    if (model->_normalTextureLoaded) {
        loadTextureNormal(model->_normalFileName, model->_normalTexType);
    }
    if (model->_pressedTextureLoaded) {
        loadTexturePressed(model->_clickedFileName, model->_pressedTexType);
    }
    if (model->_disabledTextureLoaded) {
        loadTextureDisabled(model->_disabledFileName, model->_disabledTexType);
    }
    _capInsetsNormal = model->_capInsetsNormal;
    _capInsetsPressed = model->_capInsetsPressed;
    _capInsetsDisabled = model->_capInsetsDisabled;
    if (model->_titleRenderer) {
        createTitleRendererIfNeeded();
        // Font, colour and alignment go straight to the label rather than through the button's
        // setters, so the size is worked out at most once, by setTitleText, with the final font in
        // place.
        _titleRenderer->setSystemFontName(model->_titleRenderer->getSystemFontName());
        _titleRenderer->setSystemFontSize(model->_titleRenderer->getSystemFontSize());
        _titleRenderer->setTextColor(model->_titleRenderer->getTextColor());
        _titleRenderer->setAlignment(
            model->_titleRenderer->getHorizontalAlignment(), model->_titleRenderer->getVerticalAlignment());
        setTitleText(model->_titleRenderer->getString());
    }
    // These two setters only store values, which take effect the next time the pressed handler
    // runs.
    setPressedActionEnabled(model->_pressedActionEnabled);
    setZoomScale(model->_zoomScale);
}

} // namespace ui
} // namespace cocos2d
