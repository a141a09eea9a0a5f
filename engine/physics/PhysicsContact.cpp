/*
 * Gives contact listeners typed access to Chipmunk's arbiter, the record of one touching pair. The
 * contact and both solve records carry it as an untyped pointer, and arbiterOf() restores the
 * type. The pre-solve record can read and change friction, restitution and surface velocity, while
 * the post-solve record only reads them.
 */
#include "physics/PhysicsContact.h"

#include <cmath>

#include "base/Log.h"
#include "physics/PhysicsHelper.h"

namespace cocos2d {

using physics::isFinite;
using physics::toCp;
using physics::toVec2;

const std::string PhysicsContact::PHYSICSCONTACT_EVENT_NAME = "PhysicsContactEvent";

// _result starts true, so a pair collides unless a listener objects. _contactInfo starts null and
// must point to an arbiter before a solve record is used.
PhysicsContact::PhysicsContact(PhysicsShape* a, PhysicsShape* b)
    : EventCustom(PHYSICSCONTACT_EVENT_NAME)
    , _shapeA(a)
    , _shapeB(b)
    , _eventCode(EventCode::NONE)
    , _data(nullptr)
    , _contactInfo(nullptr)
    , _result(true)
{
}

namespace {

cpArbiter* arbiterOf(void* contactInfo) { return static_cast<cpArbiter*>(contactInfo); }

} // namespace

// --- pre-solve ---

float PhysicsContactPreSolve::getRestitution() const
{
    // Chipmunk starts from the product of both shapes' values, so 0.5 and 0.5 read as 0.25 until a
    // listener changes it.
    return static_cast<float>(cpArbiterGetRestitution(arbiterOf(_contactInfo)));
}

float PhysicsContactPreSolve::getFriction() const
{
    return static_cast<float>(cpArbiterGetFriction(arbiterOf(_contactInfo)));
}

Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const
{
    return toVec2(cpArbiterGetSurfaceVelocity(arbiterOf(_contactInfo)));
}

void PhysicsContactPreSolve::setRestitution(float restitution)
{
    if (!std::isfinite(restitution)) {
        log("PhysicsContactPreSolve::setRestitution: not a finite number; ignored");
        return;
    }
    // Chipmunk computes the value afresh at each step, so an override has to be repeated in every
    // pre-solve.
    cpArbiterSetRestitution(arbiterOf(_contactInfo), restitution);
}

void PhysicsContactPreSolve::setFriction(float friction)
{
    if (!std::isfinite(friction)) {
        log("PhysicsContactPreSolve::setFriction: not a finite number; ignored");
        return;
    }
    cpArbiterSetFriction(arbiterOf(_contactInfo), friction);
}

void PhysicsContactPreSolve::setSurfaceVelocity(const Vec2& velocity)
{
    if (!isFinite(velocity)) {
        log("PhysicsContactPreSolve::setSurfaceVelocity: not a finite velocity; ignored");
        return;
    }
    cpArbiterSetSurfaceVelocity(arbiterOf(_contactInfo), toCp(velocity));
}

// Marks the arbiter itself, so unlike the setters it need not be repeated.
void PhysicsContactPreSolve::ignore() { cpArbiterIgnore(arbiterOf(_contactInfo)); }

// --- post-solve ---

float PhysicsContactPostSolve::getRestitution() const
{
    return static_cast<float>(cpArbiterGetRestitution(arbiterOf(_contactInfo)));
}

float PhysicsContactPostSolve::getFriction() const
{
    return static_cast<float>(cpArbiterGetFriction(arbiterOf(_contactInfo)));
}

Vec2 PhysicsContactPostSolve::getSurfaceVelocity() const
{
    return toVec2(cpArbiterGetSurfaceVelocity(arbiterOf(_contactInfo)));
}

} // namespace cocos2d
