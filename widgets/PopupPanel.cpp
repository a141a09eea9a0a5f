/*
 * Ties a panel's touch handling to its visibility. initPanel builds the listener without
 * registering it, and show registers or removes it, so initPanel has to run first. The touch
 * handlers share _dragPoint, the last touch location, and move the panel by the step from it to
 * the new one.
 */
#include "widgets/PopupPanel.h"

#include "cocostudio/CocoStudio.h"

USING_NS_CC;

PopupPanel::PopupPanel() : _root(nullptr), _touchListener(nullptr), _draggable(false) {}

PopupPanel::~PopupPanel()
{
    // The callbacks hold a bare this, so the listener leaves the dispatcher before the panel is
    // gone.
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
    }
    CC_SAFE_RELEASE(_touchListener);
}

bool PopupPanel::initPanel(const std::string& layoutFile, bool draggable)
{
    if (!Node::init()) {
        return false;
    }
    _draggable = draggable;
    _root = CSLoader::createNode(layoutFile);
    addChild(_root);
    if (Node* background = LayoutLookup::child(_root, "Sprite_bg")) {
        setContentSize(background->getContentSize());
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = CC_CALLBACK_2(PopupPanel::onPanelTouchBegan, this);
    if (draggable) {
        _touchListener->onTouchMoved = CC_CALLBACK_2(PopupPanel::onPanelTouchMoved, this);
        _touchListener->onTouchEnded = CC_CALLBACK_2(PopupPanel::onPanelTouchEnded, this);
        _touchListener->onTouchCancelled = CC_CALLBACK_2(PopupPanel::onPanelTouchEnded, this);
    }
    // create returns an autoreleased listener; this reference keeps it alive while the panel is
    // hidden and the dispatcher does not hold it.
    _touchListener->retain();
    return true;
}

bool PopupPanel::isListening() const { return _touchListener && _touchListener->isRegistered(); }

void PopupPanel::show(bool visible)
{
    setVisible(visible);
    if (!_touchListener) {
        return;
    }
    if (visible) {
        // The dispatcher asserts on a listener that is already registered.
        if (!_touchListener->isRegistered()) {
            _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
        }
    } else {
        _eventDispatcher->removeEventListener(_touchListener);
    }
}

bool PopupPanel::containsWorldPoint(const Vec2& worldPoint) const
{
    // The panel's position is in its parent's space, so the point is brought there first.
    const Vec2 local = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    return Rect(getPosition().x, getPosition().y, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool PopupPanel::onPanelTouchBegan(Touch* touch, Event* /*event*/)
{
    if (_draggable) {
        _dragPoint = touch->getLocation();
    }
    return containsWorldPoint(touch->getLocation());
}

void PopupPanel::onPanelTouchMoved(Touch* touch, Event* /*event*/)
{
    if (_dragPoint.x == 0.0f || _dragPoint.y == 0.0f) {
        return;
    }
    const Vec2 location = touch->getLocation();
    // A touch going from (100, 100) to (110, 95) shifts the panel by (10, -5).
    setPosition(getPosition() + (location - _dragPoint));
    _dragPoint = location;
}

void PopupPanel::onPanelTouchEnded(Touch* /*touch*/, Event* /*event*/) { _dragPoint = Vec2::ZERO; }
