/*
 * Provides a window-sized node with do-nothing input handlers, and a variant that fills its
 * rectangle with one colour. The LayerColor factories and init overloads all lead to the
 * three-argument initWithColor, which runs the base setup first and then applies colour and size.
 * Drawing uses the displayed colour and opacity kept by Node, so inherited tint shows up without
 * extra work here.
 */
#include "2d/Layer.h"

#include "base/Director.h"
#include "renderer/Renderer.h"

namespace cocos2d {

Layer::Layer()
{
    // With this flag the node matrix adds the anchor offset back to the position, so the corner
    // sits at the position while rotation and scale still turn about the centre.
    _ignoreAnchorPointForPosition = true;
    // The content size is still zero here; setContentSize recomputes the anchor offset in points
    // once init supplies a size.
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create()
{
    Layer* ret = new (std::nothrow) Layer();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
    // False leaves the touch unclaimed, so a one-by-one touch listener bound to this gets no move
    // or end events for it. Override and return true to follow a touch.
    return false;
}

void Layer::onTouchMoved(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void Layer::onTouchEnded(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void Layer::onTouchCancelled(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void Layer::onTouchesBegan(const std::vector<Touch*>& touches, Event* event)
{
    (void)touches;
    (void)event;
}

void Layer::onTouchesMoved(const std::vector<Touch*>& touches, Event* event)
{
    (void)touches;
    (void)event;
}

void Layer::onTouchesEnded(const std::vector<Touch*>& touches, Event* event)
{
    (void)touches;
    (void)event;
}

void Layer::onTouchesCancelled(const std::vector<Touch*>& touches, Event* event)
{
    (void)touches;
    (void)event;
}

void Layer::onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event)
{
    (void)keyCode;
    (void)event;
}

void Layer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event)
{
    (void)keyCode;
    (void)event;
}

LayerColor::LayerColor() : _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED) {}

LayerColor* LayerColor::create()
{
    LayerColor* ret = new (std::nothrow) LayerColor();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* ret = new (std::nothrow) LayerColor();
    if (ret && ret->initWithColor(color)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* ret = new (std::nothrow) LayerColor();
    if (ret && ret->initWithColor(color, width, height)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool LayerColor::init()
{
    Size s = Director::getInstance()->getWinSize();
    // Alpha 0 means a layer made without a colour paints nothing until its opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float w, float h)
{
    // The qualified call matters: a plain init() would dispatch to LayerColor::init, which calls
    // back into this method without end.
    if (!Layer::init()) {
        return false;
    }
    // Real and displayed values start equal; a cascading parent applies its own tint later, in
    // addChild.
    _displayedColor = _realColor = Color3B(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    // Must come after Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(w, h));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    (void)flags;
    // A fully transparent layer is skipped, except while a stencil is being collected, so it can
    // still serve as a mask shape.
    if (!renderer || (_displayedOpacity == 0 && !renderer->isCollectingStencil())) {
        return;
    }
    Color4B color(_displayedColor, _displayedOpacity);
    // The rectangle starts at the node's own origin; position, scale and rotation come in through
    // the transform.
    renderer->drawSolidRect(transform, Rect(Vec2::ZERO, _contentSize), color, _blendFunc);
}

// The resize helpers go through setContentSize so that the anchor offset and dirty flags follow
// the new size.
void LayerColor::changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }

void LayerColor::changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }

void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

} // namespace cocos2d
