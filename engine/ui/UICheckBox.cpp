/*
 * Builds a check box out of five sprites held as protected children, of which at most one
 * background and one cross show at a time. Loading an image stores its name, sets a loaded flag
 * and then refreshes the box. What shows is worked out in updateVisibility from the selected flag,
 * the loaded flags and the widget's brightness state, while adaptRenderers does the centring and
 * scaling. A release flips the selected flag first and then tells the listeners. The sprites must
 * exist before an image is loaded, since the loaders hand them on unchecked.
 */
#include "ui/UICheckBox.h"

#include "2d/Sprite.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {

// Boxes and crosses share one z value, so their order of adding decides which is on top.
const int kBackGroundZ = -1;
const int kFrontCrossZ = -1;
// Multiplied into a sprite's colour, this leaves about half its brightness (128 of 255). It stands
// in for a disabled image that was not given.
const Color3B kDisabledTint(128, 128, 128);

} // namespace

CheckBox::CheckBox()
    : _backGroundBoxRenderer(nullptr)
    , _backGroundSelectedBoxRenderer(nullptr)
    , _frontCrossRenderer(nullptr)
    , _backGroundBoxDisabledRenderer(nullptr)
    , _frontCrossDisabledRenderer(nullptr)
    , _backGroundLoaded(false)
    , _backGroundSelectedLoaded(false)
    , _frontCrossLoaded(false)
    , _backGroundDisabledLoaded(false)
    , _frontCrossDisabledLoaded(false)
    , _texType(TextureResType::LOCAL)
    , _isSelected(false)
    , _zoomScale(0.1f)
    , _checkBoxEventListener(nullptr)
    , _checkBoxEventSelector(nullptr)
{
}

CheckBox::~CheckBox() = default;

// Returns an autoreleased box, so the caller has to retain it or add it to a parent to keep it. A
// failed allocation or a failed init gives null, and deleting a null pointer does nothing.
CheckBox* CheckBox::create()
{
    auto* box = new (std::nothrow) CheckBox();
    if (box && box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
    const std::string& cross, const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
    TextureResType texType)
{
    auto* box = new (std::nothrow) CheckBox();
    if (box && box->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType texType)
{
    // With the other three names empty, a press is shown by zooming the normal background, and the
    // disabled state by tinting the normal background and cross.
    return create(backGround, "", cross, "", "", texType);
}

bool CheckBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Nothing is reported here, as setSelected only stores the flag and refreshes what shows.
    setSelected(false);
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
    const std::string& backGroundDisabled, const std::string& frontCrossDisabled, TextureResType texType)
{
    // The qualified name bypasses virtual dispatch, so a subclass that overrides init() does not
    // have its override run from here.
    if (!CheckBox::init()) {
        return false;
    }
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    return true;
}

void CheckBox::initRenderer()
{
    _backGroundBoxRenderer = Sprite::create();
    _backGroundSelectedBoxRenderer = Sprite::create();
    _frontCrossRenderer = Sprite::create();
    _backGroundBoxDisabledRenderer = Sprite::create();
    _frontCrossDisabledRenderer = Sprite::create();
    // The backgrounds go in before the crosses. cocos2d draws siblings of equal z in the order
    // they were added, so swapping the two loops would put the cross behind the box.
    for (Sprite* s : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _backGroundBoxDisabledRenderer}) {
        // Hidden until updateVisibility finds a loaded image for the sprite.
        s->setVisible(false);
        addProtectedChild(s, kBackGroundZ);
    }
    for (Sprite* s : {_frontCrossRenderer, _frontCrossDisabledRenderer}) {
        s->setVisible(false);
        addProtectedChild(s, kFrontCrossZ);
    }
}

// The flag records that a name was given, not that the image was found. An empty name leaves the
// sprite's old picture in place, and the cleared flag is what keeps it from showing.
void CheckBox::loadInto(Sprite* renderer, const std::string& name, TextureResType texType, bool& loaded)
{
    _texType = texType;
    loaded = !name.empty();
    if (loaded) {
        detail::loadSpriteImage(renderer, name, texType, "CheckBox");
    }
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
    const std::string& cross, const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
    TextureResType texType)
{
    loadTextureBackGround(backGround, texType);
    loadTextureBackGroundSelected(backGroundSelected, texType);
    loadTextureFrontCross(cross, texType);
    loadTextureBackGroundDisabled(backGroundDisabled, texType);
    loadTextureFrontCrossDisabled(frontCrossDisabled, texType);
}

void CheckBox::loadTextureBackGround(const std::string& backGround, TextureResType texType)
{
    _backGroundFileName = backGround;
    loadInto(_backGroundBoxRenderer, backGround, texType, _backGroundLoaded);
    // The normal background alone sets the texture size of the widget. The other four loaders only
    // fit their sprites to the size already there.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
    updateVisibility();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& backGroundSelected, TextureResType texType)
{
    _backGroundSelectedFileName = backGroundSelected;
    loadInto(_backGroundSelectedBoxRenderer, backGroundSelected, texType, _backGroundSelectedLoaded);
    // Needed even while this sprite is hidden: whether a pressed background is loaded also decides
    // if a press zooms the box.
    adaptRenderers();
    updateVisibility();
}

void CheckBox::loadTextureFrontCross(const std::string& cross, TextureResType texType)
{
    _frontCrossFileName = cross;
    loadInto(_frontCrossRenderer, cross, texType, _frontCrossLoaded);
    adaptRenderers();
    updateVisibility();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& backGroundDisabled, TextureResType texType)
{
    _backGroundDisabledFileName = backGroundDisabled;
    loadInto(_backGroundBoxDisabledRenderer, backGroundDisabled, texType, _backGroundDisabledLoaded);
    adaptRenderers();
    updateVisibility();
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& frontCrossDisabled, TextureResType texType)
{
    _frontCrossDisabledFileName = frontCrossDisabled;
    loadInto(_frontCrossDisabledRenderer, frontCrossDisabled, texType, _frontCrossDisabledLoaded);
    adaptRenderers();
    updateVisibility();
}

void CheckBox::setSelected(bool selected)
{
    _isSelected = selected;
    updateVisibility();
}

void CheckBox::addEventListener(const ccCheckBoxCallback& callback) { _checkBoxEventCallback = callback; }

// The target is stored as a plain pointer without a retain here, so it must outlive its
// registration. Passing null for either argument turns this listener off, and the std::function
// listener is independent of it.
void CheckBox::addEventListenerCheckBox(Ref* target, SEL_SelectedStateEvent selector)
{
    _checkBoxEventListener = target;
    _checkBoxEventSelector = selector;
}

void CheckBox::releaseUpEvent()
{
    // The base class goes first so that the touch callback has run before the state flips. A touch
    // callback that asks isSelected therefore still sees the old value.
    Widget::releaseUpEvent();
    setSelected(!_isSelected);
    // Sent after the flag is stored, so a listener that calls isSelected gets the same state as
    // the event it receives.
    fireSelectionEvent(_isSelected);
}

void CheckBox::fireSelectionEvent(bool selected)
{
    if (_checkBoxEventCallback) {
        // Calls a copy, because the listener may call addEventListener on this box, which would
        // otherwise destroy the function object while it is still running.
        ccCheckBoxCallback callback = _checkBoxEventCallback;
        callback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
    if (_checkBoxEventListener && _checkBoxEventSelector) {
        (_checkBoxEventListener->*_checkBoxEventSelector)(
            this, selected ? CHECKBOX_STATE_EVENT_SELECTED : CHECKBOX_STATE_EVENT_UNSELECTED);
    }
}

// Which parts show: the background for the state (falling back to the
// normal one), and the cross while selected.
void CheckBox::updateVisibility()
{
    // Checking one sprite is enough, as initRenderer creates all five together.
    if (!_backGroundBoxRenderer) {
        return;
    }
    // Disabled is tested before pressed, and pressed also requires _bright, so a highlight style
    // left on a disabled box has no effect.
    const bool disabled = !_bright;
    const bool pressed = _bright && _brightStyle == BrightStyle::HIGHLIGHT;
    Sprite* background = _backGroundBoxRenderer;
    bool backgroundLoaded = _backGroundLoaded;
    if (disabled && _backGroundDisabledLoaded) {
        background = _backGroundBoxDisabledRenderer;
    } else if (pressed && _backGroundSelectedLoaded) {
        background = _backGroundSelectedBoxRenderer;
    }
    // A replacement background is chosen only when its own flag is set, so it counts as loaded
    // even if the normal one is not.
    if (background != _backGroundBoxRenderer) {
        backgroundLoaded = true;
    }
    for (Sprite* s : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _backGroundBoxDisabledRenderer}) {
        s->setVisible(s == background && backgroundLoaded);
    }
    // The tint applies only when the normal sprite stands in for a missing disabled image. In the
    // other cases white is written back, or the box would stay grey once enabled again.
    _backGroundBoxRenderer->setColor(disabled && background == _backGroundBoxRenderer ? kDisabledTint : Color3B::WHITE);
    // Example: a selected, disabled box with a disabled background but no disabled cross shows the
    // disabled background untinted, and the normal cross over it tinted grey.
    Sprite* cross = disabled && _frontCrossDisabledLoaded ? _frontCrossDisabledRenderer : _frontCrossRenderer;
    bool crossLoaded = cross == _frontCrossRenderer ? _frontCrossLoaded : true;
    _frontCrossRenderer->setVisible(_isSelected && cross == _frontCrossRenderer && crossLoaded);
    _frontCrossDisabledRenderer->setVisible(_isSelected && cross == _frontCrossDisabledRenderer);
    _frontCrossRenderer->setColor(disabled && cross == _frontCrossRenderer ? kDisabledTint : Color3B::WHITE);
}

// The three press handlers are alike because both calls read _bright and _brightStyle themselves.
// Those fields must already hold the new state when a handler runs.
void CheckBox::onPressStateChangedToNormal()
{
    updateVisibility();
    adaptRenderers();
}

void CheckBox::onPressStateChangedToPressed()
{
    updateVisibility();
    adaptRenderers();
}

void CheckBox::onPressStateChangedToDisabled()
{
    updateVisibility();
    adaptRenderers();
}

Node* CheckBox::getVirtualRenderer() { return _backGroundBoxRenderer; }

Size CheckBox::getVirtualRendererSize() const
{
    return _backGroundBoxRenderer ? _backGroundBoxRenderer->getContentSize() : Size::ZERO;
}

void CheckBox::onSizeChanged() { Widget::onSizeChanged(); }

void CheckBox::adaptRenderers()
{
    if (!_backGroundBoxRenderer) {
        return;
    }
    // Pressed without a pressed background: the box zooms a little.
    float zoom
        = (_bright && _brightStyle == BrightStyle::HIGHLIGHT && !_backGroundSelectedLoaded) ? 1.0f + _zoomScale : 1.0f;
    // Sprites are placed by their middle, so a zoom grows evenly on all sides. A 100 by 50 box
    // puts them at (50, 25).
    Vec2 centre(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    for (Sprite* s : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
             _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer}) {
        s->setPosition(centre);
        if (_ignoreSize) {
            // With the default zoom scale of 0.1, a pressed box without a pressed background gets
            // scale 1.1, and every other state gets 1. The cross is scaled along with the box.
            s->setScale(zoom);
        } else {
            detail::stretchTo(s, s->getContentSize(), _contentSize);
            // stretchTo leaves its result in the sprite's scale, so the zoom is multiplied in
            // afterwards. Horizontal and vertical scale can differ here.
            s->setScale(s->getScaleX() * zoom, s->getScaleY() * zoom);
        }
    }
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

// Replays the model's file names through the normal loaders, so the flags, sizes and visibility of
// the copy are rebuilt rather than copied. A widget that is not a CheckBox changes nothing.
// Listeners are not carried over here.
void CheckBox::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<CheckBox*>(widget);
    if (!model) {
        return;
    }
    TextureResType type = model->_texType;
    loadTextureBackGround(model->_backGroundFileName, type);
    loadTextureBackGroundSelected(model->_backGroundSelectedFileName, type);
    loadTextureFrontCross(model->_frontCrossFileName, type);
    loadTextureBackGroundDisabled(model->_backGroundDisabledFileName, type);
    loadTextureFrontCrossDisabled(model->_frontCrossDisabledFileName, type);
    setSelected(model->_isSelected);
    _zoomScale = model->_zoomScale;
}

} // namespace ui
} // namespace cocos2d
