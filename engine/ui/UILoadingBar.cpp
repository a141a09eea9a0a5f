/*
 * Shows part of a bar image by cutting it with a clip box instead of shrinking it. The sprite is a
 * child of the clip node, which is a protected child of the widget. adaptRenderers() fits the
 * sprite to the widget, and updateClip() then sets the visible strip from percent, direction and
 * content size, so changes to these three all end there.
 */
#include "ui/UILoadingBar.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
const int kBarZ = -1;
} // namespace

// A plain bar starts full, while the create() overloads with a texture set the percentage they are
// given.
LoadingBar::LoadingBar()
    : _barRenderer(nullptr)
    , _barClip(nullptr)
    , _renderBarTexType(TextureResType::LOCAL)
    , _direction(Direction::LEFT)
    , _percent(100.0f)
    , _scale9Enabled(false)
    , _prevIgnoreSize(true)
{
}

LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create()
{
    auto* bar = new (std::nothrow) LoadingBar();
    if (bar && bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage)
{
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType texType, float percentage)
{
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(textureName, texType);
        bar->setPercent(percentage);
    }
    return bar;
}

bool LoadingBar::init() { return Widget::init(); }

void LoadingBar::initRenderer()
{
    auto* clip = detail::ClipBox::create();
    _barClip = clip;
    addProtectedChild(_barClip, kBarZ);
    _barRenderer = Sprite::create();
    _barRenderer->setVisible(false);
    _barClip->addChild(_barRenderer);
}

void LoadingBar::loadTexture(const std::string& texture, TextureResType texType)
{
    _textureFile = texture;
    _renderBarTexType = texType;
    if (texture.empty()) {
        // With no image the sprite is hidden and its natural size counts as zero.
        _barRenderer->setVisible(false);
        _barRendererTextureSize = Size::ZERO;
    } else {
        detail::loadSpriteImage(_barRenderer, texture, texType, "LoadingBar");
        _barRenderer->setVisible(true);
        _barRendererTextureSize = _barRenderer->getContentSize();
    }
    updateContentSizeWithTextureSize(_barRendererTextureSize);
}

void LoadingBar::setPercent(float percent)
{
    _percent = std::max(0.0f, std::min(100.0f, percent));
    updateClip();
}

void LoadingBar::updateClip()
{
    // Percent and direction are kept even when there is no clip node yet; a later call applies
    // them.
    if (!_barClip) {
        return;
    }
    // At a width of 200 and 25 percent, filled is 50: LEFT shows x from 0 to 50, RIGHT from 150 to
    // 200.
    float filled = _contentSize.width * _percent / 100.0f;
    float x = _direction == Direction::LEFT ? 0.0f : _contentSize.width - filled;
    static_cast<detail::ClipBox*>(_barClip)->setClipRect(Rect(x, 0.0f, filled, _contentSize.height));
}

void LoadingBar::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    if (_scale9Enabled) {
        // Saved first and put back afterwards, because ignoreContentAdaptWithSize(false)
        // overwrites _prevIgnoreSize, which is needed when scale-9 is switched off again.
        bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    adaptRenderers();
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    // While scale-9 is on, a request to ignore the content size is dropped, since the image must
    // follow the size set on the widget.
    if (!_scale9Enabled || !ignore) {
        Widget::ignoreContentAdaptWithSize(ignore);
        _prevIgnoreSize = ignore;
    }
}

Node* LoadingBar::getVirtualRenderer() { return _barRenderer; }

Size LoadingBar::getVirtualRendererSize() const { return _barRendererTextureSize; }

void LoadingBar::onSizeChanged() { Widget::onSizeChanged(); }

void LoadingBar::adaptRenderers()
{
    if (!_barRenderer) {
        return;
    }
    _barClip->setContentSize(_contentSize);
    _barRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    // An image shown at its own size keeps scale 1; otherwise it is stretched to the widget.
    if (_ignoreSize && !_scale9Enabled) {
        _barRenderer->setScale(1.0f);
    } else {
        detail::stretchTo(_barRenderer, _barRendererTextureSize, _contentSize);
    }
    // The clip is measured from the content size, so it has to be cut again after each fit.
    updateClip();
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<LoadingBar*>(widget);
    if (!model) {
        return;
    }
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    loadTexture(model->_textureFile, model->_renderBarTexType);
    setCapInsets(model->_capInsets);
    setDirection(model->_direction);
    setPercent(model->_percent);
}

} // namespace ui
} // namespace cocos2d
