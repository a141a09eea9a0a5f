#include "games/shared/PokerSlidePanel.h"

#include "cocos2d.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerTouch.h"
#include "games/shared/PokerPressLog.h"
#include "protocol/PokerProtocol.h"
#include "ui/UIWidget.h"

USING_NS_CC;

namespace {

// The slide's action on the panel.
constexpr int kSlideActionTag = 0x5117de;
// Served before the widgets' own touch listeners, which follow the scene graph.
constexpr int kArrivalPriority = -1;

bool anyWidgetHit(const Node* node, const Vec2& point)
{
    for (const Node* child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        auto* widget = dynamic_cast<const ui::Widget*>(child);
        if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(point)) {
            return true;
        }
        if (anyWidgetHit(child, point)) {
            return true;
        }
    }
    return false;
}

} // namespace

PokerSlidePanel::PokerSlidePanel()
    : _arrivalListener(nullptr)
    , _seconds(0.3f)
    , _moving(false)
    , _shown(false)
    , _lateWish(Wish::NONE)
{
}

bool PokerSlidePanel::keepsLateWish() const { return false; }

void PokerSlidePanel::setSlide(const Vec2& outPosition, const Vec2& inPosition, float seconds)
{
    _out = outPosition;
    _in = inPosition;
    _seconds = seconds;
}

void PokerSlidePanel::slide(bool show)
{
    pokerPressLog("panel %p slide %s%s", static_cast<void*>(this), show ? "in" : "out", _moving ? " while moving" : "");
    if (_moving) {
        if (keepsLateWish()) {
            _lateWish = show ? Wish::SHOW : Wish::HIDE;
        }
        return;
    }
    _lateWish = Wish::NONE;
    _moving = true;
    _shown = show;
    Vec2 target = _out;
    if (show) {
        setPosition(_out);
        target = _in;
    } else {
        onSlideOutStarted();
    }
    setVisible(true);
    Action* move
        = Sequence::create(MoveTo::create(_seconds, target), CallFunc::create([this] { onSlideEnd(); }), nullptr);
    move->setTag(kSlideActionTag);
    runAction(move);
}

void PokerSlidePanel::onEnter()
{
    Node::onEnter();
    removeArrivalListener();
    // A player clicks a button where it appears to be going: hit-testing
    // the moving picture alone would take the click only at the end of
    // the slide, and a click as the row comes up would send nothing.
    _arrivalListener = EventListenerTouchOneByOne::create();
    _arrivalListener->setSwallowTouches(false);
    _arrivalListener->onTouchBegan = [this](Touch* touch, Event*) {
        // Only a row the player can see: one hidden on its way (the table
        // reset under it) shows nothing to press.
        const bool early = _moving && isVisible() && isComingIn() && hitsAtRest(touch->getLocation());
        pokerPressLog("panel %p touch began at %.0f,%.0f moving %d shown %d visible %d y %.1f%s",
            static_cast<void*>(this), touch->getLocation().x, touch->getLocation().y, _moving, _shown, isVisible(),
            getPositionY(), early ? " arrives" : "");
        if (early) {
            arrive();
        }
        // Never claimed: the widget under the press takes it.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _arrivalListener, kArrivalPriority);
}

void PokerSlidePanel::onExit()
{
    removeArrivalListener();
    Node::onExit();
}

void PokerSlidePanel::removeArrivalListener()
{
    if (_arrivalListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_arrivalListener);
        _arrivalListener = nullptr;
    }
}

bool PokerSlidePanel::hitsAtRest(const Vec2& point) const
{
    const Node* parent = getParent();
    if (!parent) {
        return false;
    }
    const Vec2 shift = parent->convertToWorldSpace(_in) - parent->convertToWorldSpace(getPosition());
    return anyWidgetHit(this, point - shift);
}

bool PokerSlidePanel::isComingIn() const { return _shown || _lateWish == Wish::SHOW; }

void PokerSlidePanel::arrive()
{
    stopActionByTag(kSlideActionTag);
    // A slide out with a slide in waiting behind it (the next turn came
    // while the row still went) ends where the slide in would.
    _shown = true;
    _lateWish = Wish::NONE;
    setPosition(_in);
    onSlideEnd();
}

void PokerSlidePanel::onSlideEnd()
{
    pokerPressLog("panel %p slide ends, shown %d", static_cast<void*>(this), _shown);
    _moving = false;
    setVisible(_shown);
    const Wish wish = _lateWish;
    _lateWish = Wish::NONE;
    if (wish != Wish::NONE && (wish == Wish::SHOW) != _shown) {
        slide(wish == Wish::SHOW);
    }
}

void PokerActionPanel::dispatchRaiseClicked()
{
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CUSTOM_EVENT_JIAZHU_CLICKED);
}

bool PokerActionPanel::keepsLateWish() const { return true; }

void PokerActionPanel::onSlideOutStarted()
{
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CUSTOM_EVENT_CLOSE_CHIPNODE);
}

PokerRaisePanel::PokerRaisePanel() : _raiseListener(nullptr), _closeListener(nullptr) {}

void PokerRaisePanel::onEnter()
{
    PokerSlidePanel::onEnter();
    removeListeners();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _raiseListener
        = EventListenerCustom::create(CUSTOM_EVENT_JIAZHU_CLICKED, [this](EventCustom*) { slide(!isShown()); });
    _closeListener = EventListenerCustom::create(CUSTOM_EVENT_CLOSE_CHIPNODE, [this](EventCustom*) { slide(false); });
    dispatcher->addEventListenerWithFixedPriority(_raiseListener, 1);
    dispatcher->addEventListenerWithFixedPriority(_closeListener, 1);
}

void PokerRaisePanel::onExit()
{
    removeListeners();
    PokerSlidePanel::onExit();
}

void PokerRaisePanel::removeListeners()
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (_raiseListener) {
        dispatcher->removeEventListener(_raiseListener);
        _raiseListener = nullptr;
    }
    if (_closeListener) {
        dispatcher->removeEventListener(_closeListener);
        _closeListener = nullptr;
    }
}
