/*
 * Pairs each key release with a press seen by the same listener. Both callbacks share one set of
 * held keys, which a press fills and a release checks and clears.
 */
#include "common/KeyRelease.h"

#include <bitset>
#include <memory>

#include "2d/Node.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerKeyboard.h"

USING_NS_CC;

namespace {
// More than the engine has key codes.
constexpr size_t kKeyCodes = 256;
} // namespace

EventListenerKeyboard* addKeyReleaseListener(Node* node, KeyReleaseHandler onReleased)
{
    // Captured by value in both lambdas, so the set lives as long as the listener's callbacks.
    auto down = std::make_shared<std::bitset<kKeyCodes>>();
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [down](EventKeyboard::KeyCode code, Event*) {
        const size_t i = static_cast<size_t>(code);
        if (i < kKeyCodes) {
            down->set(i);
        }
    };
    listener->onKeyReleased = [down, onReleased](EventKeyboard::KeyCode code, Event* event) {
        const size_t i = static_cast<size_t>(code);
        if (i >= kKeyCodes || !down->test(i)) {
            return;
        }
        // Cleared before the handler runs, so a repeated release without a new press is dropped.
        down->reset(i);
        if (onReleased) {
            onReleased(code, event);
        }
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}
