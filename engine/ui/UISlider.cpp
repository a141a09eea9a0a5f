/*
 * Turns a touch position into an integer percentage and draws it as a ball on a bar, with a second
 * bar image clipped at the ball. A touch goes through percentAt and setPercent to
 * updateBallPosition, and only then to the listeners, so a handler reads the new value. Image
 * loads and size changes go through adaptRenderers, which ends in updateBallPosition because the
 * ball's x depends on the width. The nodes are built in initRenderer and must exist before an
 * image is loaded.
 */
#include "ui/UISlider.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "event/Touch.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
// Lower values draw first: the bar at the back, the progress image over it, the ball in front.
const int kSliderBarZ = -3;
const int kProgressZ = -2;
const int kBallZ = -1;
// About half brightness (128 of 255), applied to the normal ball image, which stands in when there
// is no disabled image.
const Color3B kSliderDisabledTint(128, 128, 128);
} // namespace

// The node pointers start null because initRenderer builds them, not the constructor.
// updateBallPosition, adaptRenderers and the press state methods test for null, so a call that
// comes earlier does nothing.
Slider::Slider()
    : _barRenderer(nullptr)
    , _progressBarRenderer(nullptr)
    , _progressClip(nullptr)
    , _slidBallNormalRenderer(nullptr)
    , _slidBallPressedRenderer(nullptr)
    , _slidBallDisabledRenderer(nullptr)
    , _slidBallRenderer(nullptr)
    , _barTexType(TextureResType::LOCAL)
    , _progressBarTexType(TextureResType::LOCAL)
    , _ballTexType(TextureResType::LOCAL)
    , _progressBarLoaded(false)
    , _ballPressedLoaded(false)
    , _ballDisabledLoaded(false)
    , _percent(0)
    , _maxPercent(100)
    , _scale9Enabled(false)
    , _sliderEventListener(nullptr)
    , _sliderEventSelector(nullptr)
{
}

Slider::~Slider() = default;

// The result is autoreleased: a caller that wants to keep it must add it to a parent or retain it.
// Null comes back when allocation or init fails.
Slider* Slider::create()
{
    auto* slider = new (std::nothrow) Slider();
    if (slider && slider->init()) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

Slider* Slider::create(
    const std::string& barTextureName, const std::string& normalBallTextureName, TextureResType resType)
{
    Slider* slider = create();
    if (slider) {
        slider->loadBarTexture(barTextureName, resType);
        slider->loadSlidBallTextureNormal(normalBallTextureName, resType);
    }
    return slider;
}

bool Slider::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// The sprites stay hidden until an image is loaded into them. The progress sprite is a child of
// the clip node, not of the slider, so that the clip rectangle can cut it at the ball.
void Slider::initRenderer()
{
    _barRenderer = Sprite::create();
    _barRenderer->setVisible(false);
    addProtectedChild(_barRenderer, kSliderBarZ);
    auto* clip = detail::ClipBox::create();
    _progressClip = clip;
    addProtectedChild(_progressClip, kProgressZ);
    _progressBarRenderer = Sprite::create();
    _progressBarRenderer->setVisible(false);
    _progressClip->addChild(_progressBarRenderer);
    // One parent node carries the three ball sprites, so a single setPosition moves them all.
    // Cascading passes the colour and opacity set on this node down to whichever sprite is
    // showing.
    _slidBallRenderer = Node::create();
    _slidBallRenderer->setCascadeColorEnabled(true);
    _slidBallRenderer->setCascadeOpacityEnabled(true);
    addProtectedChild(_slidBallRenderer, kBallZ);
    _slidBallNormalRenderer = Sprite::create();
    _slidBallPressedRenderer = Sprite::create();
    _slidBallDisabledRenderer = Sprite::create();
    for (Sprite* s : {_slidBallNormalRenderer, _slidBallPressedRenderer, _slidBallDisabledRenderer}) {
        s->setVisible(false);
        _slidBallRenderer->addChild(s);
    }
}

// The bar image alone gives the slider its natural size, through _barTextureSize. An empty name
// hides the bar and makes that size zero.
void Slider::loadBarTexture(const std::string& fileName, TextureResType resType)
{
    _textureFile = fileName;
    _barTexType = resType;
    if (fileName.empty()) {
        _barRenderer->setVisible(false);
        _barTextureSize = Size::ZERO;
    } else {
        detail::loadSpriteImage(_barRenderer, fileName, resType, "Slider");
        _barRenderer->setVisible(true);
        _barTextureSize = _barRenderer->getContentSize();
    }
    updateContentSizeWithTextureSize(_barTextureSize);
}

void Slider::loadProgressBarTexture(const std::string& fileName, TextureResType resType)
{
    _progressBarTextureFile = fileName;
    _progressBarTexType = resType;
    _progressBarLoaded = !fileName.empty();
    if (_progressBarLoaded) {
        detail::loadSpriteImage(_progressBarRenderer, fileName, resType, "Slider");
        _progressBarTextureSize = _progressBarRenderer->getContentSize();
    } else {
        _progressBarTextureSize = Size::ZERO;
    }
    _progressBarRenderer->setVisible(_progressBarLoaded);
    // The progress image has no say in the widget's size, so only its scale and position need
    // working out again.
    adaptRenderers();
}

void Slider::loadSlidBallTextures(
    const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType texType)
{
    loadSlidBallTextureNormal(normal, texType);
    loadSlidBallTexturePressed(pressed, texType);
    loadSlidBallTextureDisabled(disabled, texType);
}

void Slider::loadSlidBallTextureNormal(const std::string& normal, TextureResType resType)
{
    _slidBallNormalTextureFile = normal;
    _ballTexType = resType;
    if (!normal.empty()) {
        detail::loadSpriteImage(_slidBallNormalRenderer, normal, resType, "Slider");
    }
    // Shows the new image at once, or hides the sprite when the name is empty, since visibility is
    // decided there.
    onPressStateChangedToNormal();
}

void Slider::loadSlidBallTexturePressed(const std::string& pressed, TextureResType resType)
{
    _slidBallPressedTextureFile = pressed;
    _ballTexType = resType;
    // This flag decides whether the pressed state swaps images or keeps the normal ball. An empty
    // name clears it, and the old image left in the sprite is then no longer shown.
    _ballPressedLoaded = !pressed.empty();
    if (_ballPressedLoaded) {
        detail::loadSpriteImage(_slidBallPressedRenderer, pressed, resType, "Slider");
    }
}

void Slider::loadSlidBallTextureDisabled(const std::string& disabled, TextureResType resType)
{
    _slidBallDisabledTextureFile = disabled;
    _ballTexType = resType;
    _ballDisabledLoaded = !disabled.empty();
    if (_ballDisabledLoaded) {
        detail::loadSpriteImage(_slidBallDisabledRenderer, disabled, resType, "Slider");
    }
}

// Out of range values are clamped, not refused: with a maximum of 100, 130 becomes 100 and -5
// becomes 0.
void Slider::setPercent(int percent)
{
    _percent = std::max(0, std::min(_maxPercent, percent));
    updateBallPosition();
}

void Slider::setMaxPercent(int percent)
{
    // At least 1, because updateBallPosition divides by it. The percentage keeps its number, not
    // its share of the bar: 50 of 100 stays 50 when the maximum becomes 200, so the ball moves
    // from the middle to a quarter. With a new maximum of 30 it is clamped to 30.
    _maxPercent = std::max(1, percent);
    setPercent(_percent);
}

void Slider::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    if (enabled) {
        // The flag must already be set by the time of this call. Switching the mode off later does
        // not turn size ignoring back on; the caller has to ask for that.
        ignoreContentAdaptWithSize(false);
    }
    adaptRenderers();
}

// Holds one callback: a new one replaces the last, and an empty one switches reporting off. It
// works beside the selector listener, not instead of it.
void Slider::addEventListener(const ccSliderCallback& callback) { _eventCallback = callback; }

void Slider::addEventListenerSlider(Ref* target, SEL_SlidPercentChangedEvent selector)
{
    // Stored without a retain, so the target must outlive the slider or be cleared with a null
    // target.
    _sliderEventListener = target;
    _sliderEventSelector = selector;
}

bool Slider::hitTest(const Vec2& pt) const
{
    if (Widget::hitTest(pt)) {
        return true;
    }
    // The ball may stand out of the bar.
    const Sprite* ball = _slidBallNormalRenderer;
    // The point is tested in the ball's own space, so the position of its parent and any scaling
    // are already accounted for.
    Vec2 nsp = ball->convertToNodeSpace(pt);
    const Size& size = ball->getContentSize();
    return nsp.x >= 0.0f && nsp.y >= 0.0f && nsp.x <= size.width && nsp.y <= size.height;
}

int Slider::percentAt(const Vec2& worldPoint) const
{
    Vec2 nsp = convertToNodeSpace(worldPoint);
    if (_contentSize.width <= 0.0f) {
        return 0;
    }
    // Clamping the fraction lets a drag beyond either end settle at 0 or the maximum. Adding 0.5
    // before the cast rounds to nearest: x 75 on a width of 200 with maximum 100 gives 37.5, then
    // 38.
    float fraction = std::max(0.0f, std::min(1.0f, nsp.x / _contentSize.width));
    return static_cast<int>(fraction * _maxPercent + 0.5f);
}

void Slider::setPercentFromTouch(const Vec2& worldPoint)
{
    setPercent(percentAt(worldPoint));
    // A handler may remove the slider from its parent. This extra reference, held until the
    // autorelease pool drains, keeps it alive for the second listener and for the touch method
    // that called here.
    retain();
    autorelease();
    if (_eventCallback) {
        // Calls a copy, so a handler that replaces the callback through addEventListener does not
        // destroy the function that is still running. Listeners are called for each touch handled,
        // even when the percentage stays the same.
        ccSliderCallback callback = _eventCallback;
        callback(this, EventType::ON_PERCENTAGE_CHANGED);
    }
    if (_sliderEventListener && _sliderEventSelector) {
        (_sliderEventListener->*_sliderEventSelector)(this, SLIDER_PERCENTCHANGED);
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* unusedEvent)
{
    bool pass = Widget::onTouchBegan(touch, unusedEvent);
    // The base call comes first because it settles _hitted; a touch that missed the slider must
    // not move the ball.
    if (_hitted) {
        setPercentFromTouch(touch->getLocation());
    }
    return pass;
}

void Slider::onTouchMoved(Touch* touch, Event* unusedEvent)
{
    // A slider keeps following the drag outside its box.
    _touchMovePosition = touch->getLocation();
    setPercentFromTouch(_touchMovePosition);
    (void)unusedEvent;
    moveEvent();
}

void Slider::onTouchEnded(Touch* touch, Event* unusedEvent) { Widget::onTouchEnded(touch, unusedEvent); }

void Slider::onTouchCancelled(Touch* touch, Event* unusedEvent) { Widget::onTouchCancelled(touch, unusedEvent); }

void Slider::updateBallPosition()
{
    if (!_slidBallRenderer) {
        return;
    }
    // With width 200, percentage 25 and maximum 100, x is 50: the ball is centred there and the
    // progress image shows from 0 to 50. The cast keeps the division in floating point.
    float x = _contentSize.width * _percent / static_cast<float>(_maxPercent);
    _slidBallRenderer->setPosition(x, _contentSize.height / 2.0f);
    static_cast<detail::ClipBox*>(_progressClip)->setClipRect(Rect(0.0f, 0.0f, x, _contentSize.height));
}

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    // Refuses to turn size ignoring on while scale9 is enabled, as that mode stretches the images
    // to a given size. Turning it off is let through in either mode.
    if (!_scale9Enabled || !ignore) {
        Widget::ignoreContentAdaptWithSize(ignore);
    }
}

Node* Slider::getVirtualRenderer() { return _barRenderer; }

Size Slider::getVirtualRendererSize() const { return _barTextureSize; }

void Slider::onSizeChanged() { Widget::onSizeChanged(); }

void Slider::adaptRenderers()
{
    if (!_barRenderer) {
        return;
    }
    Vec2 centre(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    _barRenderer->setPosition(centre);
    _progressBarRenderer->setPosition(centre);
    _progressClip->setContentSize(_contentSize);
    // Natural image size applies only when the widget follows its texture and scale9 is off.
    // Otherwise both bar images are stretched to the content size, while the ball keeps its own
    // size.
    if (_ignoreSize && !_scale9Enabled) {
        _barRenderer->setScale(1.0f);
        _progressBarRenderer->setScale(1.0f);
    } else {
        detail::stretchTo(_barRenderer, _barTextureSize, _contentSize);
        detail::stretchTo(_progressBarRenderer, _progressBarTextureSize, _contentSize);
    }
    updateBallPosition();
}

void Slider::onPressStateChangedToNormal()
{
    if (!_slidBallNormalRenderer) {
        return;
    }
    _slidBallNormalRenderer->setVisible(!_slidBallNormalTextureFile.empty());
    // Takes off the tint that the disabled state leaves on this sprite.
    _slidBallNormalRenderer->setColor(Color3B::WHITE);
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer->setVisible(false);
}

void Slider::onPressStateChangedToPressed()
{
    if (!_slidBallNormalRenderer) {
        return;
    }
    _slidBallDisabledRenderer->setVisible(false);
    _slidBallPressedRenderer->setVisible(_ballPressedLoaded);
    // Without a pressed image the normal ball stays up, so the slider does not lose its ball
    // during a touch.
    _slidBallNormalRenderer->setVisible(!_ballPressedLoaded && !_slidBallNormalTextureFile.empty());
}

void Slider::onPressStateChangedToDisabled()
{
    if (!_slidBallNormalRenderer) {
        return;
    }
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer->setVisible(_ballDisabledLoaded);
    _slidBallNormalRenderer->setVisible(!_ballDisabledLoaded && !_slidBallNormalTextureFile.empty());
    _slidBallNormalRenderer->setColor(kSliderDisabledTint);
}

Widget* Slider::createCloneInstance() { return Slider::create(); }

void Slider::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Slider*>(widget);
    if (!model) {
        return;
    }
    setScale9Enabled(model->_scale9Enabled);
    loadBarTexture(model->_textureFile, model->_barTexType);
    loadProgressBarTexture(model->_progressBarTextureFile, model->_progressBarTexType);
    loadSlidBallTextureNormal(model->_slidBallNormalTextureFile, model->_ballTexType);
    loadSlidBallTexturePressed(model->_slidBallPressedTextureFile, model->_ballTexType);
    loadSlidBallTextureDisabled(model->_slidBallDisabledTextureFile, model->_ballTexType);
    // The maximum goes before the percentage, since setPercent clamps against it: 150 of 200 would
    // be cut to 100 under the default maximum. Listeners are not copied.
    setMaxPercent(model->_maxPercent);
    setPercent(model->_percent);
}

} // namespace ui
} // namespace cocos2d
