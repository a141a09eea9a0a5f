#pragma once
// The screens act on a key when it is released. A release whose press the
// screen never saw (the key went down behind the busy overlay, which
// swallows keys, or on the screen before) is no key for it: an Escape
// pressed during the login wait must not ask to log out as the hall appears.
#include <functional>

#include "event/EventKeyboard.h"

namespace cocos2d {
class EventListenerKeyboard;
class Node;
} // namespace cocos2d

using KeyReleaseHandler = std::function<void(cocos2d::EventKeyboard::KeyCode, cocos2d::Event*)>;

// Adds to node's dispatcher a keyboard listener with the node's scene-graph
// priority that calls onReleased for each key released after its press
// reached this listener; other releases are dropped.
cocos2d::EventListenerKeyboard* addKeyReleaseListener(cocos2d::Node* node, KeyReleaseHandler onReleased);
