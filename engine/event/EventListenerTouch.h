#pragma once
#include <functional>
#include <vector>

#include "event/EventListener.h"

namespace cocos2d {

class Touch;

// Touches one at a time. A listener whose onTouchBegan returns true claims the
// touch and receives its moves and its end; with swallowing on, listeners
// after it do not see the touch at all.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    EventListenerTouchOneByOne* clone() const override;
    bool checkAvailable() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() = default;
    bool init();

    std::vector<Touch*> _claimedTouches;
    bool _needSwallow = false;
};

// All touches of an event at once, after the one-by-one listeners.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();

    EventListenerTouchAllAtOnce* clone() const override;
    bool checkAvailable() override;

    typedef std::function<void(const std::vector<Touch*>&, Event*)> ccTouchesCallback;
    ccTouchesCallback onTouchesBegan;
    ccTouchesCallback onTouchesMoved;
    ccTouchesCallback onTouchesEnded;
    ccTouchesCallback onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce() = default;
    bool init();
};

} // namespace cocos2d
