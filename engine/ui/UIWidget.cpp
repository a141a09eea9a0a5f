/*
 * Holds what widgets share: touch handling, pressed and disabled looks, the choice between a fixed
 * size and the picture's size, and deep cloning, along with helpers for images, clipping and
 * UTF-8. A touch goes from the listener to the onTouch methods, which update the highlight, tell
 * the parent widgets and then fire the callbacks. Size changes end in onSizeChanged and
 * adaptRenderers, where subclasses place their pictures. init() must run before use, since it
 * builds the renderer through a virtual call. Cloning makes an instance, copies its properties and
 * then its children.
 */
#include "ui/UIWidget.h"

#include <set>
#include <typeinfo>

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "ui/UILayout.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

// --- shared helpers ---

namespace detail {

namespace {

void logOnce(const std::string& key, const std::string& line)
{
    // Lasts for the whole run and is shared by all callers. Prefixes such as "file:" and "clone:"
    // in the keys keep one kind of message from silencing another.
    static std::set<std::string> seen;
    if (seen.insert(key).second) {
        log("%s", line.c_str());
    }
}

} // namespace

void loadSpriteImage(Sprite* sprite, const std::string& name, Widget::TextureResType texType, const char* who)
{
    if (!sprite) {
        return;
    }
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (texType == Widget::TextureResType::PLIST) {
        SpriteFrame* frame = frames->findSpriteFrame(name);
        // The fallback works both ways: a name that fails as the asked kind is tried as the other,
        // with one log line. The asked kind wins when both exist.
        if (!frame && FileUtils::getInstance()->isFileExist(name)) {
            logOnce("file:" + name, std::string(who) + ": \"" + name + "\" is not a sprite frame; using the file");
            sprite->setTexture(name);
        } else if (frame) {
            sprite->setSpriteFrame(frame);
        } else {
            // Logs the missing frame once and shows the placeholder.
            sprite->setSpriteFrame(name);
        }
    } else {
        // The frame is taken only when there is no such file. With neither, setTexture gets the
        // name and deals with the miss.
        if (!FileUtils::getInstance()->isFileExist(name) && frames->findSpriteFrame(name)) {
            logOnce("frame:" + name, std::string(who) + ": \"" + name + "\" is not a file; using the sprite frame");
            sprite->setSpriteFrame(frames->findSpriteFrame(name));
        } else {
            sprite->setTexture(name);
        }
    }
    // Set again after loading so that the picture stays centred on its position, whatever the load
    // did to the anchor.
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
}

void stretchTo(Node* picture, const Size& natural, const Size& target)
{
    if (!picture) {
        return;
    }
    // A 50 x 20 picture stretched to 100 x 10 gets scales 2 and 0.5. An axis with no natural
    // length keeps scale 1, which avoids dividing by zero.
    float sx = natural.width > 0.0f ? target.width / natural.width : 1.0f;
    float sy = natural.height > 0.0f ? target.height / natural.height : 1.0f;
    picture->setScale(sx, sy);
}

ClipBox* ClipBox::create()
{
    auto* box = new (std::nothrow) ClipBox();
    if (box && box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

void ClipBox::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible) {
        return;
    }
    // Without a renderer nothing is drawn, and while an outer stencil is being collected the
    // children add to it directly. No clip of its own is started in either case.
    if (!renderer || renderer->isCollectingStencil()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (_clipRect.size.width <= 0.0f || _clipRect.size.height <= 0.0f) {
        // Nothing shows; the walk keeps the children's transforms current.
        Node::visit(nullptr, parentTransform, parentFlags);
        return;
    }
    // Brings _modelViewTransform up to date before the rectangle is drawn with it. The returned
    // flags are added to the parent's below, so a change noticed here still reaches the children.
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->beginStencil();
    renderer->drawSolidRect(_modelViewTransform, _clipRect, Color4B::WHITE);
    Renderer::ClipResult result = renderer->endStencil(false, 1.0f);
    // The walk without a renderer draws nothing but still updates the children, as for an empty
    // rectangle.
    if (result == Renderer::ClipResult::NOTHING_VISIBLE) {
        Node::visit(nullptr, parentTransform, flags | parentFlags);
        return;
    }
    Node::visit(renderer, parentTransform, flags | parentFlags);
    // Only the CLIPPED result leaves a clip to close. For the remaining result the children were
    // drawn unclipped, and an endClip here would have no partner.
    if (result == Renderer::ClipResult::CLIPPED) {
        renderer->endClip();
    }
}

int utf8Length(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character, so the others are counted. "é1" is C3
        // A9 31 and gives 2. The text is not checked for being valid UTF-8.
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

size_t utf8PrefixBytes(const std::string& text, int characters)
{
    if (characters <= 0) {
        return 0;
    }
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            // The start of the character after the last wanted one is the cut. For "aé1" and 2
            // characters, the byte '1' at index 3 is reached with seen at 2, so 3 is returned.
            // Shorter text gives its full size.
            if (seen == characters) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

size_t utf8LastCharBytes(const std::string& text)
{
    if (text.empty()) {
        return 0;
    }
    size_t i = text.size() - 1;
    // Steps back over continuation bytes to the lead byte. "aé" has 3 bytes: index 2 is a
    // continuation, index 1 the lead, so 2 is returned. The i > 0 test stops malformed text at its
    // first byte.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
    }
    return text.size() - i;
}

} // namespace detail

// --- Widget ---

Widget::Widget()
    : _enabled(true)
    , _bright(true)
    , _touchEnabled(false)
    , _highlight(false)
    , _hitted(false)
    , _propagateTouchEvents(true)
    , _swallowTouches(true)
    , _ignoreSize(false)
    , _flippedX(false)
    , _flippedY(false)
    , _focused(false)
    , _focusEnabled(true)
    , _brightStyle(BrightStyle::NONE)
    , _sizeType(SizeType::ABSOLUTE)
    , _positionType(PositionType::ABSOLUTE)
    , _touchListener(nullptr)
    , _touchEventListener(nullptr)
    , _touchEventSelector(nullptr)
    , _actionTag(0)
{
}

Widget::~Widget()
{
    // The listener's lambdas hold this, so it must leave the dispatcher before the widget is gone.
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        CC_SAFE_RELEASE_NULL(_touchListener);
    }
}

Widget* Widget::create()
{
    auto* widget = new (std::nothrow) Widget();
    if (widget && widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Widget::init()
{
    if (!ProtectedNode::init()) {
        return false;
    }
    // Comes before the calls below, which may already use the picture. It is called from here and
    // not from the constructor because a virtual call there would not reach the subclass.
    initRenderer();
    setBright(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Widgets look the way their children are faded and tinted.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The flag starts out false, so this call is not skipped: it measures the picture and runs
    // onSizeChanged for the first time.
    ignoreContentAdaptWithSize(true);
    return true;
}

void Widget::onEnter() { ProtectedNode::onEnter(); }

void Widget::onExit()
{
    // A press cut short by leaving the scene leaves no pressed look behind.
    if (_highlight) {
        setHighlighted(false);
    }
    ProtectedNode::onExit();
}

// --- states ---

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    // Changes the bright state as well, so a caller that wants the two to differ must call
    // setBright afterwards, as copyProperties does.
    setBright(enabled);
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (_bright) {
        // Forgetting the old style forces the next call through its equality check, so the normal
        // picture is shown even if the last style was NORMAL.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (_brightStyle == style) {
        return;
    }
    _brightStyle = style;
    switch (_brightStyle) {
    case BrightStyle::NORMAL: onPressStateChangedToNormal(); break;
    case BrightStyle::HIGHLIGHT: onPressStateChangedToPressed(); break;
    // NONE is only recorded; no picture changes.
    default: break;
    }
}

void Widget::setHighlighted(bool highlight)
{
    if (highlight == _highlight) {
        return;
    }
    _highlight = highlight;
    // The pressed picture is for bright widgets. A dimmed one still tracks _highlight, which the
    // release reads, but keeps its disabled look.
    if (_bright) {
        setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// --- touches ---

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // Our own reference, so the pointer stays valid until touches are switched off or the
        // widget is destroyed.
        CC_SAFE_RETAIN(_touchListener);
        if (!_touchListener) {
            // Undone so that the flag and the listener agree, and a later call can try again.
            _touchEnabled = false;
            return;
        }
        _touchListener->setSwallowTouches(_swallowTouches);
        // The lambdas call virtual methods, so an override such as TextField::onTouchBegan gets
        // the touch.
        _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        _eventDispatcher->removeEventListener(_touchListener);
        CC_SAFE_RELEASE_NULL(_touchListener);
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    // Remembered even without a listener; setTouchEnabled applies it to the one it makes.
    _swallowTouches = swallow;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

bool Widget::isSwallowTouches() const { return _swallowTouches; }

void Widget::addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }

void Widget::addTouchEventListener(Ref* target, SEL_TouchEvent selector)
{
    // The target is not retained, so it must stay alive while it is set here.
    _touchEventListener = target;
    _touchEventSelector = selector;
}

void Widget::addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventListener = callback; }

void Widget::addCCSEventListener(const ccWidgetEventCallback& callback) { _ccEventCallback = callback; }

bool Widget::hitTest(const Vec2& pt) const
{
    // Tested in the widget's own space, so its position, scale and rotation are accounted for.
    // Points on the edges count as inside.
    Vec2 nsp = convertToNodeSpace(pt);
    return nsp.x >= 0.0f && nsp.y >= 0.0f && nsp.x <= _contentSize.width && nsp.y <= _contentSize.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& pt) const
{
    for (const Node* parent = getParent(); parent != nullptr; parent = parent->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(parent);
        // A press must lie inside each clipping layout above the widget, so parts scrolled or cut
        // out of view take no touches.
        if (layout && layout->isClippingEnabled() && !layout->hitTest(pt)) {
            return false;
        }
    }
    return true;
}

bool Widget::isAncestorsEnabled() const
{
    for (const Node* parent = getParent(); parent != nullptr; parent = parent->getParent()) {
        // Plain nodes between widgets have no enabled state and are stepped over.
        auto* widget = dynamic_cast<const Widget*>(parent);
        if (widget && !widget->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::isAncestorsVisible() const
{
    // Starts with the widget itself, unlike isAncestorsEnabled, which starts at the parent.
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* unusedEvent)
{
    (void)unusedEvent;
    // Cleared for each new touch, since subclasses read it after this method returns.
    _hitted = false;
    if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
        _touchBeganPosition = touch->getLocation();
        if (hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition)) {
            _hitted = true;
        }
    }
    if (!_hitted) {
        // Refusing the touch here means that its moves and its end do not come to this widget.
        return false;
    }
    setHighlighted(true);
    // Keep the widget alive through the callbacks (one may remove it).
    retain();
    autorelease();
    if (_propagateTouchEvents) {
        propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    }
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* unusedEvent)
{
    (void)unusedEvent;
    _touchMovePosition = touch->getLocation();
    // Follows the finger: dragging out drops the pressed look and dragging back in restores it, so
    // the release can still be a click.
    setHighlighted(hitTest(_touchMovePosition));
    retain();
    autorelease();
    if (_propagateTouchEvents) {
        propagateTouchEvent(TouchEventType::MOVED, this, touch);
    }
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* unusedEvent)
{
    (void)unusedEvent;
    _touchEndPosition = touch->getLocation();
    retain();
    autorelease();
    if (_propagateTouchEvents) {
        // The parents hear of the release before _highlight is read. A parent that takes the
        // highlight off the sender here turns the click into a cancel.
        propagateTouchEvent(TouchEventType::ENDED, this, touch);
    }
    // The release point counts too: a release that jumped outside without a
    // move in between is not a click.
    bool highlight = _highlight && hitTest(_touchEndPosition);
    // The result was taken above because this call clears _highlight. The callbacks then run with
    // the normal look already back.
    setHighlighted(false);
    if (highlight) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* unusedEvent)
{
    (void)unusedEvent;
    (void)touch;
    retain();
    autorelease();
    // The look is reset before the parents are told, since a cancelled touch has no click to
    // decide.
    setHighlighted(false);
    if (_propagateTouchEvents) {
        propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    }
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    Widget* parent = getWidgetParent();
    if (parent) {
        // The sender itself is skipped. The base interceptTouchEvent hands the event on upwards
        // until a node's direct parent is not a widget.
        parent->interceptTouchEvent(event, sender, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    Widget* parent = getWidgetParent();
    if (parent) {
        parent->interceptTouchEvent(event, sender, touch);
    }
}

void Widget::fireTouchEvent(TouchEventType type)
{
    // Copies: a callback may replace the callbacks while it runs.
    if (_touchEventCallback) {
        ccWidgetTouchCallback callback = _touchEventCallback;
        callback(this, type);
    }
    // The cast to the older enum goes by number, so both enums must keep the same order.
    if (_touchEventListener && _touchEventSelector) {
        (_touchEventListener->*_touchEventSelector)(this, static_cast<ui::TouchEventType>(static_cast<int>(type)));
    }
    if (_ccEventCallback) {
        ccWidgetEventCallback callback = _ccEventCallback;
        callback(this, static_cast<int>(type));
    }
}

void Widget::pushDownEvent() { fireTouchEvent(TouchEventType::BEGAN); }

void Widget::moveEvent() { fireTouchEvent(TouchEventType::MOVED); }

void Widget::releaseUpEvent()
{
    // ENDED goes out before the click. The click listener is read afterwards, so one replaced
    // during ENDED is called in its new form.
    fireTouchEvent(TouchEventType::ENDED);
    if (_clickEventListener) {
        ccWidgetClickCallback callback = _clickEventListener;
        callback(this);
    }
}

void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::CANCELED); }

// --- size ---

void Widget::setContentSize(const Size& contentSize)
{
    // Kept even while the picture decides the size, so that switching to a fixed size later brings
    // this one back. The calls below name ProtectedNode to avoid entering this override again.
    _customSize = contentSize;
    ProtectedNode::setContentSize(contentSize);
    if (_ignoreSize) {
        // The picture decides (a plain widget's picture is its box).
        ProtectedNode::setContentSize(getVirtualRendererSize());
    }
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    // Without a change the size is not measured again; updateContentSizeWithTextureSize is the
    // call for a changed picture.
    if (_ignoreSize == ignore) {
        return;
    }
    _ignoreSize = ignore;
    if (_ignoreSize) {
        ProtectedNode::setContentSize(getVirtualRendererSize());
    } else {
        ProtectedNode::setContentSize(_customSize);
    }
    onSizeChanged();
}

void Widget::updateContentSizeWithTextureSize(const Size& size)
{
    // Subclasses call this after their picture changes. With a fixed size the argument is unused
    // and the stored size is applied again, yet onSizeChanged still runs so that the new picture
    // gets placed.
    if (_ignoreSize) {
        ProtectedNode::setContentSize(size);
    } else {
        ProtectedNode::setContentSize(_customSize);
    }
    onSizeChanged();
}

void Widget::onSizeChanged() { adaptRenderers(); }

Vec2 Widget::getWorldPosition() const
{
    // Gives the anchor's place in the world: for an 80 x 40 widget with a centred anchor that is
    // the local point (40, 20).
    return convertToWorldSpace(Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height));
}

// Works in the parent's space and leaves the scale out. At x 100 with width 80 and anchor 0.5,
// left is 60 and right is 140.
float Widget::getLeftBoundary() const { return getPosition().x - getAnchorPoint().x * _contentSize.width; }

float Widget::getBottomBoundary() const { return getPosition().y - getAnchorPoint().y * _contentSize.height; }

float Widget::getRightBoundary() const { return getLeftBoundary() + _contentSize.width; }

float Widget::getTopBoundary() const { return getBottomBoundary() + _contentSize.height; }

// Only the flag is stored here; turning the picture is left to subclasses.
void Widget::setFlippedX(bool flippedX) { _flippedX = flippedX; }

void Widget::setFlippedY(bool flippedY) { _flippedY = flippedY; }

// Null when there is no parent or when the direct parent is a plain node, even if a widget sits
// above that.
Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(const_cast<Node*>(getParent())); }

// --- clone ---

Widget* Widget::clone()
{
    Widget* cloned = createCloneInstance();
    if (!cloned) {
        return nullptr;
    }
    // Properties go before children, so that the clone has its size when they are added. Touch and
    // click callbacks are not copied, only the callback name and type.
    cloned->copyProperties(this);
    cloned->copyClonedWidgetChildren(this);
    return cloned;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

void Widget::copySpecialProperties(Widget* model) { (void)model; }

void Widget::copyClonedWidgetChildren(Widget* model)
{
    // Covers the ordinary children. Pictures added as protected children were already made by the
    // clone's own init().
    for (Node* child : model->getChildren()) {
        Node* copy = nullptr;
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            copy = widget->clone();
        } else {
            copy = clonePlainNode(child);
        }
        if (copy) {
            addChild(copy, child->getLocalZOrder());
        }
    }
}

namespace {

// Copies the state that any node has, except the content size: sprites and labels get theirs from
// what they show, and a plain node has it set by the caller.
void copyNodeProperties(Node* to, const Node* from)
{
    to->setAnchorPoint(from->getAnchorPoint());
    to->setPosition(from->getPosition());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotationSkewX(from->getRotationSkewX());
    to->setRotationSkewY(from->getRotationSkewY());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setVisible(from->isVisible());
    to->setTag(from->getTag());
    to->setName(from->getName());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setColor(from->getColor());
    to->setOpacity(from->getOpacity());
}

} // namespace

Node* Widget::clonePlainNode(Node* node)
{
    if (!node) {
        return nullptr;
    }
    Node* copy = nullptr;
    // Compares the exact type. A subclass of Sprite or Label would lose its own state if copied as
    // its base, so it counts as unsupported.
    const std::type_info& type = typeid(*node);
    if (type == typeid(Sprite)) {
        auto* sprite = static_cast<Sprite*>(node);
        Sprite* s = nullptr;
        if (sprite->isPlaceholder()) {
            s = Sprite::create(sprite->getPlaceholderName());
        } else if (sprite->getSpriteFrame()) {
            s = Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        } else if (sprite->getTexture()) {
            s = Sprite::createWithTexture(
                sprite->getTexture(), sprite->getTextureRect(), sprite->isTextureRectRotated());
        } else {
            s = Sprite::create();
        }
        if (s) {
            s->setFlippedX(sprite->isFlippedX());
            s->setFlippedY(sprite->isFlippedY());
            s->setBlendFunc(sprite->getBlendFunc());
        }
        copy = s;
    } else if (type == typeid(Label)) {
        auto* label = static_cast<Label*>(node);
        Label* l
            = Label::createWithSystemFont(label->getString(), label->getSystemFontName(), label->getSystemFontSize(),
                label->getDimensions(), label->getHorizontalAlignment(), label->getVerticalAlignment());
        if (l) {
            // A label without a font file path keeps the system font that it was created with.
            if (!label->getTTFConfig().fontFilePath.empty()) {
                l->setTTFConfig(label->getTTFConfig());
            }
            l->setTextColor(label->getTextColor());
        }
        copy = l;
    } else if (type == typeid(Node)) {
        copy = Node::create();
        if (copy) {
            copy->setContentSize(node->getContentSize());
        }
    } else {
        // One line per type, however many such children there are. Returning here leaves out the
        // child's whole subtree as well.
        detail::logOnce(std::string("clone:") + type.name(),
            std::string("Widget::clone: a child of an unsupported kind is left out (") + type.name() + ")");
        return nullptr;
    }
    if (!copy) {
        return nullptr;
    }
    copyNodeProperties(copy, node);
    // Widgets and plain nodes may be nested in any mix, so each child again goes to the method for
    // its kind.
    for (Node* child : node->getChildren()) {
        Node* childCopy = nullptr;
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            childCopy = widget->clone();
        } else {
            childCopy = clonePlainNode(child);
        }
        if (childCopy) {
            copy->addChild(childCopy, child->getLocalZOrder());
        }
    }
    return copy;
}

void Widget::copyProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    // Must follow setEnabled, which sets the bright state to match and would otherwise overwrite a
    // difference in the model.
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setSwallowTouches(model->isSwallowTouches());
    setPropagateTouchEvents(model->isPropagateTouchEvents());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    setCallbackName(model->getCallbackName());
    setCallbackType(model->getCallbackType());
    _sizeType = model->_sizeType;
    _positionType = model->_positionType;
    _focusEnabled = model->_focusEnabled;
    // Assigned directly, as the setters would lay out pictures that are not copied yet.
    // copySpecialProperties may read both values, as TextBMFont does to pick its font size.
    _ignoreSize = model->_ignoreSize;
    _customSize = model->_customSize;
    copySpecialProperties(model);
    // After the pictures: the size may follow them.
    if (_ignoreSize) {
        updateContentSizeWithTextureSize(getVirtualRendererSize());
    } else {
        // Takes the model's stored size again, because copySpecialProperties may have changed
        // _customSize on the clone, and runs onSizeChanged with the new pictures in place.
        setContentSize(model->_customSize);
    }
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
}

} // namespace ui
} // namespace cocos2d
