#pragma once
// Receives the physics contacts of the running scene's world. Registered like
// any listener: with a fixed priority or with a node's scene-graph priority.
//
// When several listeners hear the same begin (or pre-solve), one that
// returns false is enough to keep the pair from pushing each other.
#include <functional>

#include "event/EventListenerCustom.h"

namespace cocos2d {

class EventCustom;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsShape;

class EventListenerPhysicsContact : public EventListenerCustom {
public:
    static EventListenerPhysicsContact* create();

    // Which pairs this listener hears; all of them here.
    virtual bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB);

    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() const override;

    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

protected:
    EventListenerPhysicsContact() = default;
    bool init();
    void onEvent(EventCustom* event);
};

} // namespace cocos2d
