#pragma once
// A touch between two shapes, delivered to EventListenerPhysicsContact
// listeners through the event dispatcher at its begin, before and after each
// solve, and at its separation. One PhysicsContact lives from the begin to
// the separate of a pair; the world owns it.
#include <string>

#include "event/EventCustom.h"
#include "math/Vec2.h"

namespace cocos2d {

class PhysicsShape;
class PhysicsWorld;

struct PhysicsContactData {
    static const int POINT_MAX = 4;
    Vec2 points[POINT_MAX];
    int count = 0;
    // From shape A towards shape B.
    Vec2 normal;
};

class PhysicsContact : public EventCustom {
public:
    enum class EventCode {
        NONE,
        BEGIN,
        PRESOLVE,
        POSTSOLVE,
        SEPARATE,
    };

    // The name the contact events are dispatched under.
    static const std::string PHYSICSCONTACT_EVENT_NAME;

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    // Where the shapes touched when the contact began.
    const PhysicsContactData* getContactData() const { return &_contactData; }
    EventCode getEventCode() const { return _eventCode; }
    // A place for the game's own data about this pair.
    void* getData() const { return _data; }
    void setData(void* data) { _data = data; }

protected:
    friend class EventListenerPhysicsContact;
    friend class PhysicsWorld;
    friend class PhysicsWorldCallbacks;

    PhysicsContact(PhysicsShape* a, PhysicsShape* b);
    ~PhysicsContact() override = default;

    PhysicsShape* _shapeA;
    PhysicsShape* _shapeB;
    EventCode _eventCode;
    PhysicsContactData _contactData;
    void* _data;
    // Chipmunk's arbiter of the pair, for the solve records.
    void* _contactInfo;
    // False once any listener of the current begin or pre-solve said no.
    bool _result;
};

// What a pre-solve listener may change for the present step.
class PhysicsContactPreSolve {
public:
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    void setRestitution(float restitution);
    void setFriction(float friction);
    void setSurfaceVelocity(const Vec2& velocity);
    // No push between the pair until they separate.
    void ignore();

protected:
    friend class EventListenerPhysicsContact;
    explicit PhysicsContactPreSolve(void* contactInfo) : _contactInfo(contactInfo) {}

    void* _contactInfo;
};

// What the solver did, for post-solve listeners.
class PhysicsContactPostSolve {
public:
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;

protected:
    friend class EventListenerPhysicsContact;
    explicit PhysicsContactPostSolve(void* contactInfo) : _contactInfo(contactInfo) {}

    void* _contactInfo;
};

} // namespace cocos2d
