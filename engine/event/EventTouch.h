/*
 * An event carrying one phase code and the list of touches it applies to.
 */
#pragma once
#include <vector>

#include "event/Event.h"
#include "event/Touch.h"

namespace cocos2d {

class EventTouch : public Event {
public:
    static const int MAX_TOUCHES = 15;

    enum class EventCode {
        BEGAN,
        MOVED,
        ENDED,
        CANCELLED,
    };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return _eventCode; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setEventCode(EventCode eventCode) { _eventCode = eventCode; }
    // Copies the pointers, not the touches, and takes no reference, so each Touch must stay alive
    // while the event is used.
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

} // namespace cocos2d
