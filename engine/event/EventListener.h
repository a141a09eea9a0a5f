#pragma once
// A listener: a callback for one kind of event, registered with the event
// dispatcher either for a node (served in draw order, top-most first) or with
// a fixed priority. The dispatcher holds a reference while it is registered.
#include <functional>
#include <string>

#include "base/Ref.h"

namespace cocos2d {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type {
        UNKNOWN,
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        MOUSE,
        ACCELERATION,
        FOCUS,
        GAME_CONTROLLER,
        CUSTOM,
    };

    typedef std::string ListenerID;

    // False when the listener lacks the callbacks it needs to be registered.
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() const = 0;

    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    bool isRegistered() const { return _isRegistered; }
    bool isPaused() const { return _paused; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }
    Node* getAssociatedNode() const { return _node; }

protected:
    friend class EventDispatcher;

    EventListener() = default;
    bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

    void setPaused(bool paused) { _paused = paused; }
    void setRegistered(bool registered) { _isRegistered = registered; }
    void setFixedPriority(int fixedPriority) { _fixedPriority = fixedPriority; }
    void setAssociatedNode(Node* node) { _node = node; }

    std::function<void(Event*)> _onEvent;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isRegistered = false;
    bool _paused = false;
    bool _isEnabled = true;
    // Added during a dispatch: waits for the end of that dispatch.
    bool _pendingAdd = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
};

} // namespace cocos2d
