/*
 * Delivers events by taking an ordered snapshot of the listeners registered for an id and calling
 * them one after another. Registration fills _listenerMap and, for listeners tied to a node,
 * _nodeListeners; unregisterListener takes the listener out of both, and the two must stay in
 * step. Callbacks may call back into the dispatcher, so _inDispatch counts the dispatches in
 * progress: while it is above zero, new listeners are marked pending and the references of removed
 * ones wait in _pendingReleases until endDispatch. Touch events take a path of their own, because
 * a listener can claim a touch and then follows it to its end.
 */
#include "event/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "event/EventCustom.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventTouch.h"

namespace cocos2d {

namespace {

// Compares siblings by local z, then by arrival: z 0 with arrival 4 comes before z 0 with arrival
// 7, and both come after z -1.
bool drawsBefore(const Node* a, const Node* b)
{
    return a->getLocalZOrder() < b->getLocalZOrder()
        || (a->getLocalZOrder() == b->getLocalZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
}

// Numbers the nodes in `needed` by their place in a draw-order walk of the
// tree under `node`: children below zero, the node, then the other children.
// Hidden subtrees are not drawn and get no number.
void numberInDrawOrder(const Node* node, const std::unordered_set<const Node*>& needed,
    std::unordered_map<const Node*, int>& order, int& counter)
{
    if (!node->isVisible()) {
        return;
    }
    std::vector<const Node*> children;
    for (const Node* child : node->getChildren()) {
        // A child outside `needed` has no listener's node beneath it, so its whole subtree is
        // skipped.
        if (needed.count(child) != 0) {
            children.push_back(child);
        }
    }
    std::stable_sort(children.begin(), children.end(), drawsBefore);
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], needed, order, counter);
    }
    // With visible leaf children A (z -1), B (z 0) and C (z 2), a walk starting at 0 gives A 0,
    // the node 1, B 2 and C 3. orderedListeners serves high numbers first, so the order becomes C,
    // B, the node, A.
    order[node] = counter++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], needed, order, counter);
    }
}

// Climbs to the root because a node that is itself visible may still sit under a hidden parent.
bool visibleWithAncestors(const Node* node)
{
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// Shifts the later entries down instead of swapping the last one in, which keeps the registration
// order that the stable sorts in orderedListeners build on. A value that is not in the list is
// ignored.
template <class T>
void eraseFirst(std::vector<T>& list, const T& value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

EventDispatcher::EventDispatcher() : _inDispatch(0), _isEnabled(true) {}

EventDispatcher::~EventDispatcher()
{
    // With the count at zero, releaseListener drops each reference at once instead of queueing it.
    _inDispatch = 0;
    removeAllEventListeners();
    // These were unregistered during a dispatch and are no longer in _listenerMap, so the call
    // above did not reach them.
    for (EventListener* listener : _pendingReleases) {
        listener->release();
    }
    _pendingReleases.clear();
}

// --- registration ---

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority)
{
    // All checks come before the first change, so a refused listener keeps its state and its
    // reference count.
    if (!listener) {
        log("EventDispatcher: the listener is null");
        return false;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is already registered; clone it to register it again");
        return false;
    }
    // The listener type decides whether enough callbacks are set; they must therefore be assigned
    // before registration.
    if (!listener->checkAvailable()) {
        return false;
    }
    // This reference is the one that releaseListener gives back, so each successful registration
    // is matched by one unregisterListener.
    listener->retain();
    listener->setRegistered(true);
    listener->setAssociatedNode(node);
    listener->setFixedPriority(fixedPriority);
    // A pending listener is already in the maps, so it can be found, counted and removed, but
    // orderedListeners and canServe pass over it until the outermost endDispatch clears the flag.
    // A nested dispatch does not serve it either.
    listener->_pendingAdd = _inDispatch > 0;
    if (listener->_pendingAdd) {
        _pendingAdds.push_back(listener);
    }
    _listenerMap[listener->getListenerID()].push_back(listener);
    if (node) {
        _nodeListeners[node].push_back(listener);
        // A listener added to a node that is not running starts paused, and canServe refuses it
        // until something such as resumeEventListenersForTarget lifts the pause.
        listener->setPaused(!node->isRunning());
    } else {
        listener->setPaused(false);
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    // The 0 is only a filler: the associated node, not the priority, puts this listener among the
    // scene-graph ones.
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        // Zero is the scene graph's place in the order.
        log("EventDispatcher: fixed priority 0 is reserved; 1 is used");
        fixedPriority = 1;
    }
    registerListener(listener, nullptr, fixedPriority);
}

// Returns null when registration is refused, for example because the callback is empty. The
// returned pointer is covered by the dispatcher's own reference, so a caller that wants to use it
// after removal has to retain it.
EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener && registerListener(listener, nullptr, 1)) {
        return listener;
    }
    return nullptr;
}

void EventDispatcher::releaseListener(EventListener* listener)
{
    // A callback of this listener may be running: keep it alive until the dispatch is over.
    if (_inDispatch > 0) {
        _pendingReleases.push_back(listener);
    } else {
        listener->release();
    }
}

// Takes a registered listener out of every container that refers to it. The caller must make sure
// it is registered, since the reference given back at the end is the one taken by
// registerListener.
void EventDispatcher::unregisterListener(EventListener* listener)
{
    // Cleared first: snapshots already taken by a running dispatch still hold the pointer, and
    // this flag is what makes canServe skip it.
    listener->setRegistered(false);
    auto it = _listenerMap.find(listener->getListenerID());
    if (it != _listenerMap.end()) {
        eraseFirst(it->second, listener);
        // Empty lists are dropped so that names of custom events no longer in use do not pile up
        // in the map.
        if (it->second.empty()) {
            _listenerMap.erase(it);
        }
    }
    if (Node* node = listener->getAssociatedNode()) {
        auto nodeIt = _nodeListeners.find(node);
        if (nodeIt != _nodeListeners.end()) {
            eraseFirst(nodeIt->second, listener);
            if (nodeIt->second.empty()) {
                _nodeListeners.erase(nodeIt);
            }
        }
    }
    // Without this, endDispatch would later write to a listener that the dispatcher no longer
    // holds.
    if (listener->_pendingAdd) {
        listener->_pendingAdd = false;
        eraseFirst(_pendingAdds, listener);
    }
    // Forgetting the claims means that a listener registered again later does not receive the rest
    // of an old touch.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
    // The node is cleared only after it has served as the key into _nodeListeners above.
    listener->setAssociatedNode(nullptr);
    // Must stay last, because outside a dispatch this can destroy the listener.
    releaseListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->isRegistered()) {
        return;
    }
    // The registered flag does not tell which dispatcher holds the listener. Looking it up here
    // keeps one that belongs to another dispatcher from being released by this one.
    auto it = _listenerMap.find(listener->getListenerID());
    if (it == _listenerMap.end() || std::find(it->second.begin(), it->second.end(), listener) == it->second.end()) {
        return;
    }
    unregisterListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType)
{
    if (listenerType == EventListener::Type::CUSTOM) {
        log("EventDispatcher: custom listeners are removed by event name");
        return;
    }
    // Collected first, because unregisterListener erases from these lists and may erase the map
    // entry itself, which would break the loops over them.
    std::vector<EventListener*> doomed;
    for (const auto& entry : _listenerMap) {
        for (EventListener* listener : entry.second) {
            if (listener->getType() == listenerType) {
                doomed.push_back(listener);
            }
        }
    }
    for (EventListener* listener : doomed) {
        if (listener->isRegistered()) {
            unregisterListener(listener);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName)
{
    auto it = _listenerMap.find(customEventName);
    if (it == _listenerMap.end()) {
        return;
    }
    std::vector<EventListener*> doomed;
    for (EventListener* listener : it->second) {
        // Custom names share the map with the built-in ids, so a name equal to one of those must
        // not take listeners of another type with it.
        if (listener->getType() == EventListener::Type::CUSTOM) {
            doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed) {
        if (listener->isRegistered()) {
            unregisterListener(listener);
        }
    }
}

void EventDispatcher::removeAllEventListeners()
{
    // Copied for the same reason as in removeEventListenersForType: unregistering changes the map.
    std::vector<EventListener*> doomed;
    for (const auto& entry : _listenerMap) {
        doomed.insert(doomed.end(), entry.second.begin(), entry.second.end());
    }
    for (EventListener* listener : doomed) {
        if (listener->isRegistered()) {
            unregisterListener(listener);
        }
    }
}

void EventDispatcher::forEachNodeListener(Node* target, bool recursive, const std::function<void(EventListener*)>& func)
{
    if (!target) {
        return;
    }
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end()) {
        // A copy, since `func` may be unregisterListener, which shrinks this list and erases its
        // map entry with the last listener. `it` is not used after the loop starts.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners) {
            if (listener->isRegistered()) {
                func(listener);
            }
        }
    }
    if (recursive) {
        // The child list is copied too, so the walk does not depend on the node's own list staying
        // unchanged.
        Vector<Node*> children = target->getChildren();
        for (Node* child : children) {
            forEachNodeListener(child, true, func);
        }
    }
}

// With `recursive` set, the subtree is taken as it is at the time of the call; listeners added
// later are not affected.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    forEachNodeListener(target, recursive, [this](EventListener* listener) { unregisterListener(listener); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    forEachNodeListener(target, recursive, [](EventListener* listener) { listener->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    forEachNodeListener(target, recursive, [](EventListener* listener) { listener->setPaused(false); });
}

// Takes effect with the next snapshot; a dispatch already running keeps the order it began with.
// Unlike addEventListenerWithFixedPriority, which turns 0 into 1, this refuses 0 and leaves the
// old value.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || !listener->isRegistered()) {
        return;
    }
    if (listener->getAssociatedNode()) {
        log("EventDispatcher: a scene-graph listener has no fixed priority to change");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved; the priority is unchanged");
        return;
    }
    listener->setFixedPriority(fixedPriority);
}

// Looks at the id alone, so pending, paused and disabled listeners count as well.
bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const
{
    auto it = _listenerMap.find(listenerID);
    return it != _listenerMap.end() && !it->second.empty();
}

size_t EventDispatcher::getListenerCount() const
{
    size_t n = 0;
    for (const auto& entry : _listenerMap) {
        n += entry.second.size();
    }
    return n;
}

// --- dispatch ---

std::vector<EventListener*> EventDispatcher::orderedListeners(
    const EventListener::ListenerID& id, EventListener::Type type)
{
    // Builds a separate list, so callbacks can change _listenerMap while the caller walks the
    // result. Priorities 5, -2, 1 and -7 plus scene-graph listeners come out as -7, -2, scene
    // graph, 1, 5.
    std::vector<EventListener*> result;
    auto it = _listenerMap.find(id);
    if (it == _listenerMap.end()) {
        return result;
    }
    std::vector<EventListener*> lower;
    std::vector<EventListener*> graph;
    std::vector<EventListener*> higher;
    for (EventListener* listener : it->second) {
        // The type check guards the casts made later: a custom event may carry the same name as a
        // built-in id and so share its list.
        if (listener->_pendingAdd || listener->getType() != type) {
            continue;
        }
        if (listener->getAssociatedNode()) {
            graph.push_back(listener);
        } else if (listener->getFixedPriority() < 0) {
            lower.push_back(listener);
        } else {
            // Zero is turned away at registration and in setPriority, so what lands here is above
            // zero.
            higher.push_back(listener);
        }
    }
    auto byPriority
        = [](const EventListener* a, const EventListener* b) { return a->getFixedPriority() < b->getFixedPriority(); };
    // The sorts are stable, so listeners of equal priority keep the order in which they were
    // registered.
    std::stable_sort(lower.begin(), lower.end(), byPriority);
    std::stable_sort(higher.begin(), higher.end(), byPriority);
    result = lower;

    Scene* scene = Director::getInstance()->getRunningScene();
    if (!graph.empty() && scene) {
        // Only the listeners' nodes and their ancestors need a place in the order.
        std::unordered_set<const Node*> needed;
        for (EventListener* listener : graph) {
            for (const Node* n = listener->getAssociatedNode(); n != nullptr; n = n->getParent()) {
                // A node already in the set brought its ancestors with it, so the climb can stop.
                // Two buttons on one panel walk the path above the panel only once.
                if (!needed.insert(n).second) {
                    break;
                }
            }
        }
        std::unordered_map<const Node*, int> order;
        int counter = 0;
        // If the scene is not among the ancestors, none of these nodes is in the running scene,
        // `order` stays empty and no scene-graph listener is served.
        if (needed.count(scene) != 0) {
            numberInDrawOrder(scene, needed, order, counter);
        }
        std::vector<std::pair<int, EventListener*>> served;
        for (EventListener* listener : graph) {
            auto found = order.find(listener->getAssociatedNode());
            // Nodes in hidden subtrees or outside the running scene were given no number and drop
            // out here.
            if (found != order.end()) {
                served.emplace_back(found->second, listener);
            }
        }
        // Top-most first; listeners of one node in the order they were added.
        std::stable_sort(served.begin(), served.end(),
            [](const std::pair<int, EventListener*>& a, const std::pair<int, EventListener*>& b) {
                return a.first > b.first;
            });
        for (const auto& entry : served) {
            result.push_back(entry.second);
        }
    }
    result.insert(result.end(), higher.begin(), higher.end());
    return result;
}

// Asked just before a listener is served, not only when the snapshot is made, because an earlier
// callback may have removed, paused or disabled it or hidden its node. The registered flag is
// tested first, as the rest means nothing for a removed listener.
bool EventDispatcher::canServe(EventListener* listener) const
{
    if (!listener->isRegistered() || listener->_pendingAdd || !listener->isEnabled() || listener->isPaused()) {
        return false;
    }
    const Node* node = listener->getAssociatedNode();
    return !node || (node->isRunning() && visibleWithAncestors(node));
}

void EventDispatcher::endDispatch()
{
    // Only the outermost dispatch goes on from here; an outer loop may still hold pointers to the
    // queued listeners.
    if (--_inDispatch > 0) {
        return;
    }
    _inDispatch = 0;
    for (EventListener* listener : _pendingAdds) {
        listener->_pendingAdd = false;
    }
    _pendingAdds.clear();
    std::vector<EventListener*> releases;
    // Swapped into a local list because a release can run destructors that call the dispatcher
    // again, and the loop must not walk a member that may change.
    releases.swap(_pendingReleases);
    for (EventListener* listener : releases) {
        listener->release();
    }
}

// Picks the id and listener type for the event and runs the snapshot. The event's type must match
// its real class, since the casts here and in the listeners rely on it.
void EventDispatcher::dispatchEvent(Event* event)
{
    if (!_isEnabled || !event) {
        return;
    }
    EventListener::ListenerID id;
    EventListener::Type type;
    switch (event->getType()) {
    case Event::Type::TOUCH: dispatchTouchEvent(static_cast<EventTouch*>(event)); return;
    case Event::Type::KEYBOARD:
        id = EventListenerKeyboard::LISTENER_ID;
        type = EventListener::Type::KEYBOARD;
        break;
    case Event::Type::MOUSE:
        id = EventListenerMouse::LISTENER_ID;
        type = EventListener::Type::MOUSE;
        break;
    case Event::Type::CUSTOM:
        id = static_cast<EventCustom*>(event)->getEventName();
        type = EventListener::Type::CUSTOM;
        break;
    // Event types without a case are dropped silently, and before beginDispatch, so the count
    // stays balanced.
    default: return;
    }

    // Raised before the snapshot is taken, so that whatever the callbacks remove stays alive while
    // the loop holds its pointer. Each path from here must reach endDispatch.
    beginDispatch();
    std::vector<EventListener*> listeners = orderedListeners(id, type);
    for (EventListener* listener : listeners) {
        // Checked before each listener, so an event that arrives already stopped is delivered to
        // nobody.
        if (event->isStopped()) {
            break;
        }
        if (!canServe(listener)) {
            continue;
        }
        event->setCurrentTarget(listener->getAssociatedNode());
        if (listener->_onEvent) {
            listener->_onEvent(event);
        }
    }
    event->setCurrentTarget(nullptr);
    endDispatch();
}

// Runs in three steps: single touches go to the one-by-one listeners, those not swallowed go as a
// group to the all-at-once listeners, and claims on finished touches are then cleared. Both
// snapshots are taken up front, so changes made by callbacks in the first step do not reorder the
// second.
void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    beginDispatch();
    std::vector<EventListener*> oneByOne
        = orderedListeners(EventListenerTouchOneByOne::LISTENER_ID, EventListener::Type::TOUCH_ONE_BY_ONE);
    std::vector<EventListener*> allAtOnce
        = orderedListeners(EventListenerTouchAllAtOnce::LISTENER_ID, EventListener::Type::TOUCH_ALL_AT_ONCE);
    const EventTouch::EventCode code = event->getEventCode();
    const std::vector<Touch*> touches = event->getTouches();

    std::vector<Touch*> unswallowed;
    // Each touch starts again at the first listener. If a listener claims and swallows touch A but
    // declines B, only B reaches the listeners after it and the all-at-once group.
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (EventListener* base : oneByOne) {
            if (event->isStopped()) {
                break;
            }
            if (!canServe(base)) {
                continue;
            }
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            event->setCurrentTarget(listener->getAssociatedNode());
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, event);
                // A listener removed inside onTouchBegan had its claims cleared already; storing
                // one now would leave a stale entry behind.
                if (claimed && listener->isRegistered()) {
                    listener->_claimedTouches.push_back(touch);
                }
            } else {
                auto& claimedTouches = listener->_claimedTouches;
                auto found = std::find(claimedTouches.begin(), claimedTouches.end(), touch);
                // Moves, ends and cancels go only to listeners whose onTouchBegan returned true
                // for this same Touch object, so the object has to stay the same from press to
                // release.
                if (found == claimedTouches.end()) {
                    continue;
                }
                claimed = true;
                if (code == EventTouch::EventCode::MOVED) {
                    if (listener->onTouchMoved) {
                        listener->onTouchMoved(touch, event);
                    }
                } else {
                    // Erased before the callback, which may change the list and invalidate
                    // `found`. It also keeps the clean-up step below from cancelling a touch that
                    // was ended properly.
                    claimedTouches.erase(found);
                    if (code == EventTouch::EventCode::ENDED) {
                        if (listener->onTouchEnded) {
                            listener->onTouchEnded(touch, event);
                        }
                    } else if (listener->onTouchCancelled) {
                        listener->onTouchCancelled(touch, event);
                    }
                }
            }
            // A listener that removed itself in its callback swallows nothing.
            if (claimed && listener->isRegistered() && listener->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (event->isStopped()) {
            break;
        }
        if (!swallowed) {
            unswallowed.push_back(touch);
        }
    }

    // With every touch swallowed, the all-at-once listeners are not called at all, so they do not
    // see an empty list.
    if (!event->isStopped() && !unswallowed.empty()) {
        for (EventListener* base : allAtOnce) {
            if (event->isStopped()) {
                break;
            }
            if (!canServe(base)) {
                continue;
            }
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            event->setCurrentTarget(listener->getAssociatedNode());
            EventListenerTouchAllAtOnce::ccTouchesCallback* callback = nullptr;
            switch (code) {
            case EventTouch::EventCode::BEGAN: callback = &listener->onTouchesBegan; break;
            case EventTouch::EventCode::MOVED: callback = &listener->onTouchesMoved; break;
            case EventTouch::EventCode::ENDED: callback = &listener->onTouchesEnded; break;
            case EventTouch::EventCode::CANCELLED: callback = &listener->onTouchesCancelled; break;
            }
            // Such a listener needs just one of its four callbacks, so the one for this phase may
            // be empty.
            if (callback && *callback) {
                (*callback)(unswallowed, event);
            }
        }
    }

    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        // A finished touch is over for every listener that claimed it. One
        // that was not served the end (hidden, paused or disabled since the
        // press) is told the touch was cancelled: a button pressed and then
        // hidden must not stay pressed, nor count a release it never saw.
        std::vector<EventListener*> holders;
        auto it = _listenerMap.find(EventListenerTouchOneByOne::LISTENER_ID);
        if (it != _listenerMap.end()) {
            // Goes through the live list, not the snapshot, and checks neither isStopped nor
            // canServe: claims must also end for listeners that were skipped or not reached
            // because the event was stopped.
            for (EventListener* base : it->second) {
                if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) {
                    continue;
                }
                const auto& claimedTouches = static_cast<EventListenerTouchOneByOne*>(base)->_claimedTouches;
                for (Touch* touch : touches) {
                    if (std::find(claimedTouches.begin(), claimedTouches.end(), touch) != claimedTouches.end()) {
                        holders.push_back(base);
                        break;
                    }
                }
            }
        }
        // The callbacks may add or remove listeners: the list is a copy, and
        // a listener removed meanwhile is kept alive until the dispatch ends.
        for (EventListener* base : holders) {
            // An earlier cancel callback may have removed this listener.
            if (!base->isRegistered()) {
                continue;
            }
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            for (Touch* touch : touches) {
                // Searched anew for each touch, as the previous callback may have emptied the
                // list.
                auto& claimedTouches = listener->_claimedTouches;
                auto found = std::find(claimedTouches.begin(), claimedTouches.end(), touch);
                if (found == claimedTouches.end()) {
                    continue;
                }
                // Here too the claim goes first, so a nested touch dispatch started by the
                // callback finds it already gone.
                claimedTouches.erase(found);
                if (listener->onTouchCancelled && listener->isRegistered()) {
                    event->setCurrentTarget(listener->getAssociatedNode());
                    listener->onTouchCancelled(touch, event);
                }
            }
        }
    }
    event->setCurrentTarget(nullptr);
    endDispatch();
}

// The event lives on this stack frame, so listeners must not keep a pointer to it after their
// callback. The user data is passed on as a bare pointer and is neither copied nor freed here.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData)
{
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

} // namespace cocos2d
