/*
 * A listener for key presses and releases, whose two public callbacks each get the key code as
 * well as the event and are assigned after create.
 */
#pragma once
#include <functional>

#include "event/EventKeyboard.h"
#include "event/EventListener.h"

namespace cocos2d {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();

    EventListenerKeyboard* clone() const override;
    bool checkAvailable() override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() = default;
    bool init();
};

} // namespace cocos2d
