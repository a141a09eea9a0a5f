#pragma once
// Delivers touch, mouse, keyboard and custom events to listeners.
//
// Order of service for one event: fixed-priority listeners below zero (lowest
// first), then scene-graph listeners by draw order (the node drawn on top
// first), then fixed-priority listeners above zero. A scene-graph listener is
// served only while its node is in the running scene, running, visible with
// all its ancestors, and not paused; a disabled listener is never served.
//
// Listeners may be added and removed from inside a callback: a listener added
// during a dispatch waits until the dispatch is over, and a removed one
// receives nothing more. The dispatcher holds a reference to every registered
// listener; a node's listeners go away when the node is destroyed.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "event/EventListener.h"

namespace cocos2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Served in the draw order of the node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Served before (negative) or after (positive) the scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener of the named custom event.
    EventListenerCustom* addCustomEventListener(
        const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    // Removing a listener that is not registered does nothing.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Changes the priority of a fixed-priority listener.
    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    // Registered listeners, for tests and diagnostics.
    size_t getListenerCount() const;

private:
    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregisterListener(EventListener* listener);
    void releaseListener(EventListener* listener);
    void forEachNodeListener(Node* target, bool recursive, const std::function<void(EventListener*)>& func);

    // The listeners of one id that may be served now, in service order.
    std::vector<EventListener*> orderedListeners(const EventListener::ListenerID& id, EventListener::Type type);
    bool canServe(EventListener* listener) const;

    void dispatchTouchEvent(EventTouch* event);
    void beginDispatch() { ++_inDispatch; }
    void endDispatch();

    std::unordered_map<EventListener::ListenerID, std::vector<EventListener*>> _listenerMap;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    std::vector<EventListener*> _pendingAdds;
    std::vector<EventListener*> _pendingReleases;
    int _inDispatch;
    bool _isEnabled;
};

} // namespace cocos2d
