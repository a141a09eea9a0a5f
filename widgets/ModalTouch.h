#pragma once
// The touch blocker of modal boxes and overlays: a one-by-one listener that
// claims and swallows every touch. Registered with a node's scene-graph
// priority, it lets the node's own widgets (drawn above it) work and keeps
// every touch from whatever lies below.
namespace cocos2d {
class EventListenerTouchOneByOne;
class Node;
} // namespace cocos2d

// A new autoreleased blocker, not registered.
cocos2d::EventListenerTouchOneByOne* createModalTouchListener();

// A new blocker registered for node; the dispatcher keeps it until it is
// removed or the node is destroyed. Null for a null node.
cocos2d::EventListenerTouchOneByOne* addModalTouchListener(cocos2d::Node* node);
