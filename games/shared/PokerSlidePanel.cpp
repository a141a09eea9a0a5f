#include "games/shared/PokerSlidePanel.h"

#include "cocos2d.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"
#include "protocol/PokerProtocol.h"

USING_NS_CC;

PokerSlidePanel::PokerSlidePanel() : _seconds(0.3f), _moving(false), _shown(false), _lateWish(Wish::NONE) {}

bool PokerSlidePanel::keepsLateWish() const { return false; }

void PokerSlidePanel::setSlide(const Vec2& outPosition, const Vec2& inPosition, float seconds)
{
    _out = outPosition;
    _in = inPosition;
    _seconds = seconds;
}

void PokerSlidePanel::slide(bool show)
{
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
    runAction(Sequence::create(MoveTo::create(_seconds, target), CallFunc::create([this] { onSlideEnd(); }), nullptr));
}

void PokerSlidePanel::onSlideEnd()
{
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
