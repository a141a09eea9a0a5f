/*
 * Turns custom events that carry a physics contact into calls of up to four callbacks. create()
 * builds an autoreleased listener, and init() registers a lambda that hands the event to
 * onEvent(). There the event is narrowed to a PhysicsContact, filtered by hitTest() and routed by
 * its event code. Begin and pre-solve callbacks answer with a bool, and a false is stored in the
 * contact's _result, which the listeners of that contact share.
 */
#include "physics/EventListenerPhysicsContact.h"

#include "base/Log.h"
#include "event/EventCustom.h"
#include "physics/PhysicsContact.h"

namespace cocos2d {

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    auto* listener = new (std::nothrow) EventListenerPhysicsContact();
    if (listener && listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerPhysicsContact::init()
{
    // The callbacks are read when a contact arrives, so they may be set after create().
    return EventListenerCustom::init(
        PhysicsContact::PHYSICSCONTACT_EVENT_NAME, [this](EventCustom* event) { onEvent(event); });
}

bool EventListenerPhysicsContact::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    (void)shapeA;
    (void)shapeB;
    return true;
}

bool EventListenerPhysicsContact::checkAvailable()
{
    // One callback out of the four is enough to pass.
    if (!onContactBegin && !onContactPreSolve && !onContactPostSolve && !onContactSeparate) {
        log("EventListenerPhysicsContact: no callback is set");
        return false;
    }
    return true;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone() const
{
    // Going through create() gives the copy a lambda bound to its own this, so it runs its own
    // callbacks and not the original's.
    auto* copy = EventListenerPhysicsContact::create();
    if (copy) {
        copy->onContactBegin = onContactBegin;
        copy->onContactPreSolve = onContactPreSolve;
        copy->onContactPostSolve = onContactPostSolve;
        copy->onContactSeparate = onContactSeparate;
        copy->setEnabled(isEnabled());
    }
    return copy;
}

void EventListenerPhysicsContact::onEvent(EventCustom* event)
{
    // Anyone may dispatch a custom event of this name; only the world's contacts count.
    auto* contact = dynamic_cast<PhysicsContact*>(event);
    if (!contact || !hitTest(contact->getShapeA(), contact->getShapeB())) {
        return;
    }
    switch (contact->getEventCode()) {
    case PhysicsContact::EventCode::BEGIN:
        // _result is lowered here but not raised, so a later listener that returns true can't undo
        // an earlier false.
        if (onContactBegin && !onContactBegin(*contact)) {
            contact->_result = false;
        }
        break;
    case PhysicsContact::EventCode::PRESOLVE:
        if (onContactPreSolve) {
            // The record lives on the stack for this one call, so a callback must not keep a
            // reference to it.
            PhysicsContactPreSolve solve(contact->_contactInfo);
            if (!onContactPreSolve(*contact, solve)) {
                contact->_result = false;
            }
        }
        break;
    case PhysicsContact::EventCode::POSTSOLVE:
        if (onContactPostSolve) {
            PhysicsContactPostSolve solve(contact->_contactInfo);
            onContactPostSolve(*contact, solve);
        }
        break;
    case PhysicsContact::EventCode::SEPARATE:
        if (onContactSeparate) {
            onContactSeparate(*contact);
        }
        break;
    default: break;
    }
}

} // namespace cocos2d
