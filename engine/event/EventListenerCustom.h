/*
 * A listener for custom events: where the other kinds carry a fixed LISTENER_ID, create here takes
 * an event name, with a callback that receives an EventCustom.
 */
#pragma once
#include <functional>
#include <string>

#include "event/EventListener.h"

namespace cocos2d {

class EventCustom;

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    EventListenerCustom* clone() const override;
    bool checkAvailable() override;

protected:
    EventListenerCustom() = default;
    // Hides the base init, whose callback takes an Event.
    bool init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback);

    std::function<void(EventCustom*)> _onCustomEvent;
};

} // namespace cocos2d
