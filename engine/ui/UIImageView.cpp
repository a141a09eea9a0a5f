/*
 * Shows one image through a single sprite kept as a protected child. Loading an image or choosing
 * a rectangle of it records the resulting size in _imageTextureSize and passes that to the widget,
 * and adaptRenderers then centres the sprite and scales it. Scale-9 mode forces the widget to keep
 * its own size, and the earlier setting is remembered in _prevIgnoreSize until the mode is
 * switched off.
 */
#include "ui/UIImageView.h"

#include "2d/Sprite.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
const int kImageZ = -1;
} // namespace

ImageView::ImageView()
    : _imageRenderer(nullptr)
    , _imageTexType(TextureResType::LOCAL)
    , _scale9Enabled(false)
    , _prevIgnoreSize(true)
{
}

ImageView::~ImageView() = default;

ImageView* ImageView::create()
{
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType)
{
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init(imageFileName, texType)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& imageFileName, TextureResType texType)
{
    if (!Widget::init()) {
        return false;
    }
    loadTexture(imageFileName, texType);
    return true;
}

void ImageView::initRenderer()
{
    _imageRenderer = Sprite::create();
    _imageRenderer->setVisible(false);
    addProtectedChild(_imageRenderer, kImageZ);
}

void ImageView::loadTexture(const std::string& fileName, TextureResType texType)
{
    _textureFile = fileName;
    _imageTexType = texType;
    // An empty name hides the sprite and makes the texture size zero, so the old picture no longer
    // counts towards the widget's size.
    if (fileName.empty()) {
        _imageRenderer->setVisible(false);
        _imageTextureSize = Size::ZERO;
    } else {
        detail::loadSpriteImage(_imageRenderer, fileName, texType, "ImageView");
        // The widget's flip flags are put on the sprite again after each load, so a new image is
        // flipped like the one before.
        _imageRenderer->setFlippedX(_flippedX);
        _imageRenderer->setFlippedY(_flippedY);
        _imageRenderer->setVisible(true);
        _imageTextureSize = _imageRenderer->getContentSize();
    }
    updateContentSizeWithTextureSize(_imageTextureSize);
}

void ImageView::setTextureRect(const Rect& rect)
{
    // Without a loaded image there is nothing to cut from, and the call is ignored.
    if (_textureFile.empty() || !_imageRenderer->getTexture()) {
        return;
    }
    _imageRenderer->setTextureRect(rect);
    // From here on the rectangle's size, not the whole image's, is the natural size of the widget.
    _imageTextureSize = _imageRenderer->getContentSize();
    updateContentSizeWithTextureSize(_imageTextureSize);
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    if (_scale9Enabled) {
        // The call below overwrites _prevIgnoreSize with false, so the old value is saved first
        // and put back. With _ignoreSize true, switching on leaves _prevIgnoreSize true, and
        // switching off restores it.
        bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        // _scale9Enabled has to be false by now, or a true value would be refused by
        // ignoreContentAdaptWithSize.
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    adaptRenderers();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    // While scale-9 is on, a request for true is dropped. A request for false goes through and is
    // also what remains after scale-9 is switched off.
    if (!_scale9Enabled || !ignore) {
        Widget::ignoreContentAdaptWithSize(ignore);
        _prevIgnoreSize = ignore;
    }
}

void ImageView::setFlippedX(bool flippedX)
{
    Widget::setFlippedX(flippedX);
    _imageRenderer->setFlippedX(flippedX);
}

void ImageView::setFlippedY(bool flippedY)
{
    Widget::setFlippedY(flippedY);
    _imageRenderer->setFlippedY(flippedY);
}

Node* ImageView::getVirtualRenderer() { return _imageRenderer; }

Size ImageView::getVirtualRendererSize() const { return _imageTextureSize; }

void ImageView::onSizeChanged() { Widget::onSizeChanged(); }

void ImageView::adaptRenderers()
{
    if (!_imageRenderer) {
        return;
    }
    _imageRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    if (_ignoreSize && !_scale9Enabled) {
        _imageRenderer->setScale(1.0f);
    } else {
        // A 50 by 20 image in a 100 by 60 widget is stretched to twice its width and three times
        // its height.
        detail::stretchTo(_imageRenderer, _imageTextureSize, _contentSize);
    }
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ImageView*>(widget);
    if (!model) {
        return;
    }
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    loadTexture(model->_textureFile, model->_imageTexType);
    _capInsets = model->_capInsets;
    if (!model->_textureFile.empty() && model->_imageRenderer->getTexture()
        && !model->_imageRenderer->getSpriteFrame()) {
        // Keeps a rectangle set with setTextureRect.
        const Rect& rect = model->_imageRenderer->getTextureRect();
        // loadTexture has just set the full image's size, so a different size means the model
        // shows only a part.
        if (!rect.size.equals(_imageTextureSize)) {
            setTextureRect(rect);
        }
    }
}

} // namespace ui
} // namespace cocos2d
