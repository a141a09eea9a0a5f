/*
 * Wraps one Chipmunk body with the shapes attached to it and keeps mass, moment, masks and body
 * type in step between the two. Settings are stored in members and then pushed to Chipmunk, so
 * they can be applied again when a shape joins or the type switches. updateMassAndMoment() is
 * where changes to shapes, mass, type and rotation meet. A space may be locked during a step, so
 * shape changes are queued with the PhysicsWorld and a type change can stay pending. init() has to
 * succeed before the motion and mass methods run, because they use _cpBody unchecked.
 */
#include "physics/PhysicsBody.h"

#include <cmath>

#include "base/Log.h"
#include "physics/PhysicsHelper.h"
#include "physics/PhysicsWorld.h"

namespace cocos2d {

using physics::isFinite;
using physics::toCp;
using physics::toVec2;

namespace {

// Gravity can be switched off per body; Chipmunk only knows the space's.
void updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    // The user data is set in init(). Replacing only this local copy of gravity leaves damping and
    // applied forces working for the body.
    auto* owner = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
    if (owner && !owner->isGravityEnabled()) {
        gravity = cpvzero;
    }
    cpBodyUpdateVelocity(body, gravity, damping, dt);
}

// Hands back the body even when the shape is null, so a failed shape gives a body without shapes,
// not a null result.
PhysicsBody* withShape(PhysicsBody* body, PhysicsShape* shape)
{
    if (body && shape) {
        body->addShape(shape);
    }
    return body;
}

// The isfinite test also turns away infinity, which would pass a plain comparison with zero.
bool positiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }

} // namespace

// The four "set" flags are separate from the masks because any int, including 0 and -1 (all bits),
// is a valid mask and none is free to mean "not set". _cpBody starts null so that the destructor
// can run after a failed init().
PhysicsBody::PhysicsBody()
    : _cpBody(nullptr)
    , _node(nullptr)
    , _world(nullptr)
    , _dynamic(true)
    , _gravityEnabled(true)
    , _rotationEnabled(true)
    , _mass(1.0f)
    , _moment(1.0f)
    , _userMass(0.0f)
    , _userMoment(0.0f)
    , _tag(0)
    , _categoryBitmask(-1)
    , _contactTestBitmask(0)
    , _collisionBitmask(-1)
    , _group(0)
    , _categorySet(false)
    , _contactTestSet(false)
    , _collisionSet(false)
    , _groupSet(false)
    , _synced(false)
    , _syncedAngle(0.0f)
    , _preStepAngle(0.0f)
    , _badPoseLogged(false)
{
}

PhysicsBody::~PhysicsBody()
{
    // The world holds a reference while the body is in its space, so the
    // body and its shapes are out of every space here.
    for (PhysicsShape* shape : _shapes) {
        // Shapes are reference counted and may outlive the body, so each is detached before the
        // Chipmunk body it points to is freed.
        shape->setBody(nullptr);
    }
    _shapes.clear();
    if (_cpBody) {
        cpBodyFree(_cpBody);
    }
}

bool PhysicsBody::init()
{
    // Both numbers are placeholders that match the constructor's _mass and _moment;
    // updateMassAndMoment() replaces them.
    _cpBody = cpBodyNew(1.0, 1.0);
    if (!_cpBody) {
        return false;
    }
    cpBodySetUserData(_cpBody, this);
    cpBodySetVelocityUpdateFunc(_cpBody, updateVelocity);
    return true;
}

PhysicsBody* PhysicsBody::create()
{
    auto* body = new (std::nothrow) PhysicsBody();
    if (body && body->init()) {
        body->autorelease();
        return body;
    }
    delete body;
    return nullptr;
}

PhysicsBody* PhysicsBody::create(float mass)
{
    PhysicsBody* body = create();
    if (body) {
        body->setMass(mass);
    }
    return body;
}

PhysicsBody* PhysicsBody::create(float mass, float moment)
{
    PhysicsBody* body = create(mass);
    if (body) {
        body->setMoment(moment);
    }
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(create(), PhysicsShapeCircle::create(radius, material, offset));
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(create(), PhysicsShapeBox::create(size, material, offset));
}

PhysicsBody* PhysicsBody::createPolygon(
    const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(create(), PhysicsShapePolygon::create(points, count, material, offset));
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    PhysicsBody* body = withShape(create(), PhysicsShapeEdgeSegment::create(a, b, material, border));
    if (body) {
        // This goes through applyBodyType(), which makes the Chipmunk body kinematic. The mass
        // worked out when the shape was added stays readable through getMass().
        body->setDynamic(false);
    }
    return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(
    const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset)
{
    PhysicsBody* body = withShape(create(), PhysicsShapeEdgeBox::create(size, material, border, offset));
    if (body) {
        body->setDynamic(false);
    }
    return body;
}

// --- shapes ---

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment)
{
    (void)addMassAndMoment;
    if (!shape) {
        return nullptr;
    }
    // Adding the same shape twice changes nothing and still counts as success.
    if (shape->getBody() == this) {
        return shape;
    }
    if (shape->getBody()) {
        log("PhysicsBody::addShape: the shape belongs to another body; remove it there first");
        return nullptr;
    }
    // A shape removed during a step has no owner any more but stays in its space until the world
    // takes it out. Attaching it now would change the body of an active shape, which Chipmunk
    // forbids.
    for (cpShape* cp : shape->getChipmunkShapes()) {
        if (cpShapeGetSpace(cp)) {
            log("PhysicsBody::addShape: the shape is still leaving a physics world; try after the step");
            return nullptr;
        }
    }
    // The order matters: the shape needs its body and masks before the world is asked to put it
    // into the space.
    _shapes.pushBack(shape);
    shape->setBody(this);
    applyMasks(shape);
    updateMassAndMoment();
    if (_world) {
        _world->queueShapeChange(this, shape, true);
    }
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape, bool reduceMassAndMoment)
{
    (void)reduceMassAndMoment;
    if (!shape || shape->getBody() != this) {
        return;
    }
    // The world whose space holds the shape: the body's, or the one it is
    // leaving during a step.
    PhysicsWorld* spaceWorld = nullptr;
    for (cpShape* cp : shape->getChipmunkShapes()) {
        if (cpSpace* space = cpShapeGetSpace(cp)) {
            spaceWorld = static_cast<PhysicsWorld*>(cpSpaceGetUserData(space));
        }
    }
    // The vector may hold the last reference, so this one keeps the shape alive until it has been
    // detached below.
    shape->retain();
    _shapes.eraseObject(shape);
    if (spaceWorld) {
        // Chipmunk keeps pointing the shape at this body until the world has
        // taken it out of its space.
        shape->_body = nullptr;
        spaceWorld->queueShapeChange(this, shape, false);
    } else {
        shape->setBody(nullptr);
    }
    shape->release();
    updateMassAndMoment();
}

// With duplicate tags only the first match goes. An unknown tag yields null, which the other
// overload ignores.
void PhysicsBody::removeShape(int tag, bool reduceMassAndMoment) { removeShape(getShape(tag), reduceMassAndMoment); }

void PhysicsBody::removeAllShapes(bool reduceMassAndMoment)
{
    // Iterates over a copy, because removeShape() erases from _shapes and would upset a loop
    // running on it.
    Vector<PhysicsShape*> shapes = _shapes;
    for (PhysicsShape* shape : shapes) {
        removeShape(shape, reduceMassAndMoment);
    }
}

PhysicsShape* PhysicsBody::getShape(int tag) const
{
    for (PhysicsShape* shape : _shapes) {
        if (shape->getTag() == tag) {
            return shape;
        }
    }
    return nullptr;
}

// --- masks ---

void PhysicsBody::applyMasks(PhysicsShape* shape) const
{
    // Only masks set on the body overwrite the shape's own. If just the category was set, the
    // shape keeps its contact-test mask, collision mask and group.
    if (_categorySet) {
        shape->setCategoryBitmask(_categoryBitmask);
    }
    if (_contactTestSet) {
        shape->setContactTestBitmask(_contactTestBitmask);
    }
    if (_collisionSet) {
        shape->setCollisionBitmask(_collisionBitmask);
    }
    if (_groupSet) {
        shape->setGroup(_group);
    }
}

void PhysicsBody::setCategoryBitmask(int bitmask)
{
    _categoryBitmask = bitmask;
    _categorySet = true;
    for (PhysicsShape* shape : _shapes) {
        shape->setCategoryBitmask(bitmask);
    }
}

void PhysicsBody::setContactTestBitmask(int bitmask)
{
    _contactTestBitmask = bitmask;
    _contactTestSet = true;
    for (PhysicsShape* shape : _shapes) {
        shape->setContactTestBitmask(bitmask);
    }
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    _collisionBitmask = bitmask;
    _collisionSet = true;
    for (PhysicsShape* shape : _shapes) {
        shape->setCollisionBitmask(bitmask);
    }
}

void PhysicsBody::setGroup(int group)
{
    _group = group;
    _groupSet = true;
    for (PhysicsShape* shape : _shapes) {
        shape->setGroup(group);
    }
}

// --- motion ---

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    // A NaN or infinity would reach the position at the next step, so the old velocity is kept
    // instead.
    if (!isFinite(velocity)) {
        log("PhysicsBody::setVelocity: not a finite velocity; ignored");
        return;
    }
    cpBodySetVelocity(_cpBody, toCp(velocity));
}

Vec2 PhysicsBody::getVelocity() const { return toVec2(cpBodyGetVelocity(_cpBody)); }

void PhysicsBody::setAngularVelocity(float velocity)
{
    if (!std::isfinite(velocity)) {
        log("PhysicsBody::setAngularVelocity: not a finite velocity; ignored");
        return;
    }
    cpBodySetAngularVelocity(_cpBody, velocity);
}

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(_cpBody)); }

void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset)
{
    if (!isFinite(force) || !isFinite(offset)) {
        log("PhysicsBody::applyForce: not a finite force; ignored");
        return;
    }
    if (_dynamic) {
        // Chipmunk takes both the force and the offset in the body's own axes here. On a body
        // turned by 90 degrees, a force along local x pushes along the scene's y axis.
        cpBodyApplyForceAtLocalPoint(_cpBody, toCp(force), toCp(offset));
    }
}

void PhysicsBody::resetForces()
{
    cpBodySetForce(_cpBody, cpvzero);
    cpBodySetTorque(_cpBody, 0.0);
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    if (!isFinite(impulse) || !isFinite(offset)) {
        log("PhysicsBody::applyImpulse: not a finite impulse; ignored");
        return;
    }
    if (_dynamic) {
        // Local axes apply here as in applyForce(), but the velocity changes at once and not over
        // the next step.
        cpBodyApplyImpulseAtLocalPoint(_cpBody, toCp(impulse), toCp(offset));
    }
}

void PhysicsBody::applyTorque(float torque)
{
    if (!std::isfinite(torque)) {
        log("PhysicsBody::applyTorque: not a finite torque; ignored");
        return;
    }
    if (_dynamic) {
        // Chipmunk's setter replaces the torque, so the current value is added in to let several
        // calls build up: 3 and then 4 give 7.
        cpBodySetTorque(_cpBody, cpBodyGetTorque(_cpBody) + torque);
    }
}

// --- kind of body and mass ---

void PhysicsBody::setDynamic(bool dynamic)
{
    if (_dynamic == dynamic) {
        return;
    }
    // Stored before applying, so that the wish survives when applyBodyType() has to put the change
    // off.
    _dynamic = dynamic;
    applyBodyType();
}

void PhysicsBody::applyBodyType()
{
    cpBodyType wanted = _dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC;
    // Makes repeated calls harmless, so a pending change can be retried without knowing whether it
    // is still needed.
    if (cpBodyGetType(_cpBody) == wanted) {
        return;
    }
    cpSpace* space = cpBodyGetSpace(_cpBody);
    if (space && cpSpaceIsLocked(space)) {
        // Changed inside a contact callback: the world applies it before its next step.
        return;
    }
    // Chipmunk clears the velocity on a change of type; the game's velocity stays.
    cpVect velocity = cpBodyGetVelocity(_cpBody);
    cpFloat spin = cpBodyGetAngularVelocity(_cpBody);
    cpBodySetType(_cpBody, wanted);
    cpBodySetVelocity(_cpBody, velocity);
    cpBodySetAngularVelocity(_cpBody, spin);
    // Chipmunk resets mass and moment when the type changes, so a body that has become dynamic
    // needs its values written again.
    updateMassAndMoment();
}

void PhysicsBody::setRotationEnable(bool enable)
{
    _rotationEnabled = enable;
    if (!enable) {
        // The infinite moment set below stops torques from changing the spin but not a spin
        // already present, so that is cleared here.
        cpBodySetAngularVelocity(_cpBody, 0.0);
    }
    updateMassAndMoment();
}

void PhysicsBody::setMass(float mass)
{
    if (!positiveFinite(mass)) {
        log("PhysicsBody::setMass: %f is not a positive mass; ignored", static_cast<double>(mass));
        return;
    }
    // 0 in _userMass means "from the shapes" and is refused above, so a mass set by hand can be
    // replaced but not switched back to automatic.
    _userMass = mass;
    updateMassAndMoment();
}

void PhysicsBody::setMoment(float moment)
{
    if (!positiveFinite(moment)) {
        log("PhysicsBody::setMoment: %f is not a positive moment; ignored", static_cast<double>(moment));
        return;
    }
    _userMoment = moment;
    updateMassAndMoment();
}

// Recomputes everything from the shapes instead of adding and subtracting, so no rounding error
// builds up over many changes. Values set by hand win over the shapes' sums.
void PhysicsBody::updateMassAndMoment()
{
    float shapeMass = 0.0f;
    float shapeMoment = 0.0f;
    float area = 0.0f;
    float areaMoment = 0.0f; // moment of the shapes' area at density 1
    for (PhysicsShape* shape : _shapes) {
        shapeMass += shape->getMass();
        shapeMoment += shape->getMoment();
        area += shape->getArea();
        areaMoment += shape->getArea() * shape->_momentPerMass;
    }
    if (!positiveFinite(shapeMass)) {
        // Shapes without density: the body weighs 1, spread over their area.
        shapeMass = 1.0f;
        // An average weighted by area: areas 100 and 300 with moments per mass of 50 and 150 give
        // (5000 + 45000) / 400 = 125 for a mass of 1.
        shapeMoment = area > 0.0f ? areaMoment / area : 0.0f;
    }
    float mass = _userMass > 0.0f ? _userMass : shapeMass;
    // A mass set by hand scales the moment with it. Shapes with mass 20 and moment 1000 under a
    // user mass of 40 give 1000 * (40 / 20) = 2000.
    float moment = _userMoment > 0.0f ? _userMoment : shapeMoment * (mass / shapeMass);
    if (!positiveFinite(moment)) {
        // Points and edges have no extent to turn: any positive moment keeps
        // the solver away from a division by zero.
        moment = mass;
    }
    _mass = mass;
    // An infinite moment has an inverse of zero, so no torque or off-centre push can turn the
    // body. getMoment() reports infinity meanwhile.
    _moment = _rotationEnabled ? moment : INFINITY;
    // Asks Chipmunk's type and not _dynamic, since the two differ while a change is pending, and
    // Chipmunk refuses a mass on a body that is not dynamic.
    if (cpBodyGetType(_cpBody) == CP_BODY_TYPE_DYNAMIC) {
        cpBodySetMass(_cpBody, _mass);
        cpBodySetMoment(_cpBody, _moment);
    }
}

// --- where ---

Vec2 PhysicsBody::getPosition() const { return toVec2(cpBodyGetPosition(_cpBody)); }

// Chipmunk counts radians counter-clockwise and nodes count degrees clockwise, hence the minus: an
// angle of pi/2 becomes -90.
float PhysicsBody::getRotation() const { return -CC_RADIANS_TO_DEGREES(static_cast<float>(cpBodyGetAngle(_cpBody))); }

void PhysicsBody::removeFromWorld()
{
    if (_world) {
        _world->removeBody(this);
    }
}

} // namespace cocos2d
