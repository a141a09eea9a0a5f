#pragma once
// Delivers input and custom events to listeners. This is the core's minimal
// form: it keeps the calls that the scene graph makes on it.
#include "base/Ref.h"

namespace cocos2d {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override = default;

    void pauseEventListenersForTarget(Node* target, bool recursive = false) { (void)target; (void)recursive; }
    void resumeEventListenersForTarget(Node* target, bool recursive = false) { (void)target; (void)recursive; }
    void removeEventListenersForTarget(Node* target, bool recursive = false) { (void)target; (void)recursive; }
    void removeAllEventListeners() {}

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

private:
    bool _isEnabled = true;
};

} // namespace cocos2d
