/*
 * Runs the Chipmunk space of one scene and keeps its bodies and the scene's nodes in agreement. A
 * step copies moved nodes to their bodies, advances the space in equal substeps, copies moved
 * bodies back to their nodes, then applies waiting changes and draws the debug outlines. Bodies
 * and shapes enter and leave the space through a queue, because contact listeners may ask for
 * changes while Chipmunk has the space locked. _busy marks that time, and a queued change holds
 * references until it is applied. Chipmunk's callbacks turn arbiters into PhysicsContact events
 * and let listeners refuse a collision.
 */
#include "physics/PhysicsWorld.h"

#include <climits>
#include <cmath>

#include "2d/DrawNode.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Log.h"
#include "event/EventDispatcher.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsHelper.h"
#include "physics/PhysicsShape.h"

namespace cocos2d {

using physics::isFinite;
using physics::toCp;
using physics::toVec2;

const int PhysicsWorld::DEBUGDRAW_NONE = 0x00;
const int PhysicsWorld::DEBUGDRAW_SHAPE = 0x01;
const int PhysicsWorld::DEBUGDRAW_JOINT = 0x02;
const int PhysicsWorld::DEBUGDRAW_CONTACT = 0x04;
const int PhysicsWorld::DEBUGDRAW_ALL = 0x07;

namespace {

// Where a node's anchor point is in the scene, and its on-screen turn in
// radians counter-clockwise (Chipmunk's sense).
bool nodePose(const Node* node, Vec2& position, float& angle)
{
    // The transform sends the node's x axis to (t.a, t.b), so a quarter turn counter-clockwise
    // gives a = 0, b = 1 and an angle of pi/2. The result lies between -pi and pi: full turns are
    // lost, which the syncing code has to allow for.
    AffineTransform t = node->getNodeToWorldAffineTransform();
    position = PointApplyAffineTransform(node->getAnchorPointInPoints(), t);
    angle = std::atan2(t.b, t.a);
    return isFinite(position) && std::isfinite(angle);
}

float worldAngle(const Node* node)
{
    if (!node) {
        return 0.0f;
    }
    AffineTransform t = node->getNodeToWorldAffineTransform();
    return std::atan2(t.b, t.a);
}

bool shouldCollide(const PhysicsShape* a, const PhysicsShape* b)
{
    // A shared group settles the matter before the masks: 3 and 3 collide, -3 and -3 do not, while
    // 3 and -3 differ and go on to the masks.
    if (a->getGroup() != 0 && a->getGroup() == b->getGroup()) {
        return a->getGroup() > 0;
    }
    // Both directions must agree. If a is in category 0x01 and pushes 0x02, and b is in 0x02 and
    // pushes 0x04, then 0x01 & 0x04 is 0 and the two pass through each other.
    return (a->getCategoryBitmask() & b->getCollisionBitmask()) != 0
        && (b->getCategoryBitmask() & a->getCollisionBitmask()) != 0;
}

bool shouldReport(const PhysicsShape* a, const PhysicsShape* b)
{
    // One direction is enough here, and groups play no part: a pair kept apart by a negative group
    // can still be reported.
    return (a->getCategoryBitmask() & b->getContactTestBitmask()) != 0
        || (b->getCategoryBitmask() & a->getContactTestBitmask()) != 0;
}

} // namespace

// Chipmunk's collision handler, with access to the world's insides.
class PhysicsWorldCallbacks {
public:
    // The shapes of the pair when both bodies are still in the world.
    static bool livePair(cpArbiter* arb, PhysicsWorld* world, PhysicsShape*& a, PhysicsShape*& b)
    {
        CP_ARBITER_GET_SHAPES(arb, cpA, cpB);
        a = static_cast<PhysicsShape*>(cpShapeGetUserData(cpA));
        b = static_cast<PhysicsShape*>(cpShapeGetUserData(cpB));
        // A shape or body may have been taken off during the step while its Chipmunk shapes stay
        // in the space until the queue is applied, so membership is asked of the engine's objects,
        // not of Chipmunk.
        if (world->_destroying || !a || !b) {
            return false;
        }
        PhysicsBody* bodyA = a->getBody();
        PhysicsBody* bodyB = b->getBody();
        return bodyA && bodyB && bodyA->getWorld() == world && bodyB->getWorld() == world;
    }

    // Called once when two shapes start to touch. After cpFalse Chipmunk ignores the pair until it
    // separates, so masks changed meanwhile do not alter this answer. Only reported pairs get a
    // contact object; for the others the later callbacks find null user data.
    static cpBool begin(cpArbiter* arb, cpSpace* space, cpDataPointer data)
    {
        (void)space;
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        if (!livePair(arb, world, a, b)) {
            // A body that left during this step: ignored until the pair separates.
            return cpFalse;
        }
        bool collide = shouldCollide(a, b);
        if (!shouldReport(a, b)) {
            return collide ? cpTrue : cpFalse;
        }
        auto* contact = new (std::nothrow) PhysicsContact(a, b);
        if (!contact) {
            return collide ? cpTrue : cpFalse;
        }
        // The contact's first reference belongs to _contacts. separate() gives it up, or the
        // world's destructor for contacts still in the set.
        world->_contacts.insert(contact);
        cpArbiterSetUserData(arb, contact);
        contact->_contactInfo = arb;
        cpContactPointSet set = cpArbiterGetContactPointSet(arb);
        int count = set.count < PhysicsContactData::POINT_MAX ? set.count : PhysicsContactData::POINT_MAX;
        contact->_contactData.count = count;
        contact->_contactData.normal = toVec2(set.normal);
        for (int i = 0; i < count; ++i) {
            contact->_contactData.points[i] = toVec2(set.points[i].pointA);
        }
        contact->_eventCode = PhysicsContact::EventCode::BEGIN;
        contact->_result = true;
        world->dispatchContact(contact);
        // A listener can refuse a collision but not force one: with collide false the answer is
        // cpFalse whatever _result says. Chipmunk still calls separate() for a refused pair, so a
        // SEPARATE event can follow.
        return (collide && contact->_result) ? cpTrue : cpFalse;
    }

    static cpBool preSolve(cpArbiter* arb, cpSpace* space, cpDataPointer data)
    {
        (void)space;
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        if (!livePair(arb, world, a, b)) {
            return cpFalse;
        }
        auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arb));
        if (!contact) {
            return cpTrue;
        }
        contact->_eventCode = PhysicsContact::EventCode::PRESOLVE;
        // Asked afresh each time: a refusal here holds for the current cpSpaceStep() only, unlike
        // one given in begin().
        contact->_result = true;
        world->dispatchContact(contact);
        return contact->_result ? cpTrue : cpFalse;
    }

    static void postSolve(cpArbiter* arb, cpSpace* space, cpDataPointer data)
    {
        (void)space;
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arb));
        if (!contact || !livePair(arb, world, a, b)) {
            return;
        }
        contact->_eventCode = PhysicsContact::EventCode::POSTSOLVE;
        world->dispatchContact(contact);
    }

    // Runs when the shapes part, but also when one is taken out of the space, so flushChanges()
    // and the destructor can lead here too. There is no livePair() check: listeners hear the end
    // of a contact even when a body has just left.
    static void separate(cpArbiter* arb, cpSpace* space, cpDataPointer data)
    {
        (void)space;
        auto* world = static_cast<PhysicsWorld*>(data);
        auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arb));
        if (!contact) {
            return;
        }
        cpArbiterSetUserData(arb, nullptr);
        if (!world->_destroying) {
            contact->_eventCode = PhysicsContact::EventCode::SEPARATE;
            world->dispatchContact(contact);
        }
        world->_contacts.erase(contact);
        contact->release();
    }
};

PhysicsWorld::PhysicsWorld(Scene* scene)
    : _scene(scene)
    , _space(cpSpaceNew())
    , _busy(0)
    , _flushing(false)
    , _destroying(false)
    , _testersOfBit{}
    , _filterNothing(false)
    , _gravity(0.0f, -98.0f)
    , _speed(1.0f)
    , _updateRate(1)
    , _updateRateCount(0)
    , _updateTime(0.0f)
    , _substeps(1)
    , _autoStep(true)
    , _debugDrawMask(DEBUGDRAW_NONE)
    , _debugDraw(nullptr)
{
    cpSpaceSetUserData(_space, this);
    cpSpaceSetGravity(_space, toCp(_gravity));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = PhysicsWorldCallbacks::begin;
    handler->preSolveFunc = PhysicsWorldCallbacks::preSolve;
    handler->postSolveFunc = PhysicsWorldCallbacks::postSolve;
    handler->separateFunc = PhysicsWorldCallbacks::separate;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld()
{
    // Nothing is dispatched from here on: the listeners' owners may be gone.
    _destroying = true;
    ++_busy;

    // Gathered first, removed afterwards, because Chipmunk locks the space while it iterates.
    // Shapes and bodies are taken out by hand since cpSpaceFree() frees neither, and those that
    // outlive the world would keep a pointer to a freed space.
    std::vector<cpShape*> shapes;
    cpSpaceEachShape(
        _space, [](cpShape* shape, void* out) { static_cast<std::vector<cpShape*>*>(out)->push_back(shape); }, &shapes);
    for (cpShape* shape : shapes) {
        cpSpaceRemoveShape(_space, shape);
    }
    std::vector<cpBody*> bodies;
    cpSpaceEachBody(
        _space, [](cpBody* body, void* out) { static_cast<std::vector<cpBody*>*>(out)->push_back(body); }, &bodies);
    for (cpBody* body : bodies) {
        cpSpaceRemoveBody(_space, body);
    }

    for (PhysicsBody* body : _bodies) {
        body->_world = nullptr;
    }
    _bodies.clear();
    // Changes not yet applied still hold the references taken when they were queued.
    for (const PendingChange& change : _pending) {
        if (change.shape) {
            if (!change.shape->getBody()) {
                change.shape->setBody(nullptr);
            }
            change.shape->release();
        }
        change.body->release();
    }
    _pending.clear();
    for (PhysicsContact* contact : _contacts) {
        contact->release();
    }
    _contacts.clear();
    CC_SAFE_RELEASE_NULL(_debugDraw);
    cpSpaceFree(_space);
}

// --- settings ---

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!isFinite(gravity)) {
        log("PhysicsWorld::setGravity: not a finite vector; ignored");
        return;
    }
    _gravity = gravity;
    cpSpaceSetGravity(_space, toCp(gravity));
}

void PhysicsWorld::setSpeed(float speed)
{
    if (!std::isfinite(speed) || speed < 0.0f) {
        log("PhysicsWorld::setSpeed: %f is not a speed; ignored", static_cast<double>(speed));
        return;
    }
    _speed = speed;
}

void PhysicsWorld::setUpdateRate(int rate) { _updateRate = rate > 0 ? rate : 1; }

// At least 1, since update() divides by it.
void PhysicsWorld::setSubsteps(int steps) { _substeps = steps > 0 ? steps : 1; }

void PhysicsWorld::setDebugDrawMask(int mask)
{
    _debugDrawMask = mask;
    if (!(mask & DEBUGDRAW_SHAPE) && _debugDraw) {
        _debugDraw->removeFromParent();
        CC_SAFE_RELEASE_NULL(_debugDraw);
    }
}

// --- bodies ---

PhysicsBody* PhysicsWorld::getBody(int tag) const
{
    for (PhysicsBody* body : _bodies) {
        if (body->getTag() == tag) {
            return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->_world == this) {
        return;
    }
    if (_destroying) {
        return;
    }
    if (body->_world) {
        body->_world->removeBody(body);
    }
    body->_world = this;
    body->_synced = false;
    _bodies.pushBack(body);
    Vec2 position;
    float angle = 0.0f;
    Node* node = body->getNode();
    // The pose is written only outside a step and while the Chipmunk body is in no space.
    // Otherwise _synced stays false, which makes the next syncBodiesToNodes() place the body.
    if (node && _busy == 0 && !cpBodyGetSpace(body->getChipmunkBody()) && nodePose(node, position, angle)) {
        // In place at once, so that it is where its node is before the first step.
        cpBodySetPosition(body->getChipmunkBody(), toCp(position));
        cpBodySetAngle(body->getChipmunkBody(), angle);
        body->_synced = true;
        body->_syncedPosition = position;
        body->_syncedAngle = angle;
    }
    queueChange(Change::ADD_BODY, body, nullptr);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (!body || body->_world != this) {
        return;
    }
    body->_world = nullptr;
    body->_synced = false;
    // The world's own reference moves from the list to the queued change.
    body->retain();
    _bodies.eraseObject(body);
    _pending.push_back({Change::REMOVE_BODY, body, nullptr});
    flushChanges();
}

void PhysicsWorld::removeBody(int tag) { removeBody(getBody(tag)); }

void PhysicsWorld::removeAllBodies()
{
    // A copy, because removeBody() erases from _bodies and would upset the loop.
    Vector<PhysicsBody*> bodies = _bodies;
    for (PhysicsBody* body : bodies) {
        removeBody(body);
    }
}

// --- changes of the space ---

void PhysicsWorld::queueChange(Change change, PhysicsBody* body, PhysicsShape* shape)
{
    // These references keep both objects alive until the change is applied, even if their owner
    // lets go of them in mid-step.
    body->retain();
    if (shape) {
        shape->retain();
    }
    _pending.push_back({change, body, shape});
    flushChanges();
}

void PhysicsWorld::queueShapeChange(PhysicsBody* body, PhysicsShape* shape, bool add)
{
    queueChange(add ? Change::ADD_SHAPE : Change::REMOVE_SHAPE, body, shape);
}

void PhysicsWorld::flushChanges()
{
    if (_busy > 0 || _flushing || _destroying) {
        return;
    }
    _flushing = true;
    // Taking a shape out calls the separate listeners, which may queue more.
    ++_busy;
    while (!_pending.empty()) {
        std::vector<PendingChange> changes;
        // The batch is swapped out so that changes queued by listeners go to an empty _pending and
        // do not disturb the loop over this one; the outer loop picks them up next.
        changes.swap(_pending);
        for (const PendingChange& change : changes) {
            applyChange(change);
        }
        for (const PendingChange& change : changes) {
            if (change.shape) {
                change.shape->release();
            }
            change.body->release();
        }
    }
    --_busy;
    _flushing = false;
}

void PhysicsWorld::takeOutOfSpace(cpBody* body)
{
    // Every Chipmunk shape on the body, also those of shapes taken off the
    // body while it was leaving.
    std::vector<cpShape*> shapes;
    // Collected first, because cpSpaceRemoveShape() unlinks a shape from the very list being
    // walked.
    cpBodyEachShape(
        body, [](cpBody*, cpShape* shape, void* out) { static_cast<std::vector<cpShape*>*>(out)->push_back(shape); },
        &shapes);
    for (cpShape* shape : shapes) {
        if (cpShapeGetSpace(shape) == _space) {
            cpSpaceRemoveShape(_space, shape);
        }
    }
}

void PhysicsWorld::takeOutOfSpace(PhysicsShape* shape)
{
    for (cpShape* cp : shape->getChipmunkShapes()) {
        if (cpShapeGetSpace(cp) == _space) {
            cpSpaceRemoveShape(_space, cp);
        }
    }
}

// Things may have moved on since the change was queued, so the present state is checked. A body
// removed and re-added during one step queues both changes: REMOVE_BODY finds _world == this and
// does nothing, then ADD_BODY finds the body still in _space and adds only missing shapes. Added
// and then removed, neither change does anything.
void PhysicsWorld::applyChange(const PendingChange& change)
{
    PhysicsBody* body = change.body;
    cpBody* cpBody = body->getChipmunkBody();
    switch (change.change) {
    case Change::ADD_BODY:
        if (body->_world != this) {
            break;
        }
        if (!cpBodyGetSpace(cpBody)) {
            body->applyBodyType();
            cpSpaceAddBody(_space, cpBody);
        } else if (cpBodyGetSpace(cpBody) != _space) {
            // Still leaving the world of another scene that is stepping:
            // the next step here tries again.
            break;
        }
        for (PhysicsShape* shape : body->getShapes()) {
            for (cpShape* cp : shape->getChipmunkShapes()) {
                if (!cpShapeGetSpace(cp)) {
                    cpSpaceAddShape(_space, cp);
                }
            }
        }
        break;
    case Change::REMOVE_BODY:
        if (body->_world == this || cpBodyGetSpace(cpBody) != _space) {
            break;
        }
        // Shapes go first: cpSpaceRemoveBody() does not take them along, and they would stay in
        // the space without their body.
        takeOutOfSpace(cpBody);
        cpSpaceRemoveBody(_space, cpBody);
        break;
    case Change::ADD_SHAPE:
        // A body that is not in the space yet brings its shapes in with its own ADD_BODY.
        if (body->_world != this || cpBodyGetSpace(cpBody) != _space || change.shape->getBody() != body) {
            break;
        }
        for (cpShape* cp : change.shape->getChipmunkShapes()) {
            if (!cpShapeGetSpace(cp)) {
                cpSpaceAddShape(_space, cp);
            }
        }
        break;
    case Change::REMOVE_SHAPE:
        takeOutOfSpace(change.shape);
        // A shape that has been put on a body again in the meantime keeps that body.
        if (!change.shape->getBody()) {
            change.shape->setBody(nullptr);
        }
        break;
    }
}

// --- stepping ---

void PhysicsWorld::step(float delta)
{
    if (_autoStep) {
        log("PhysicsWorld::step: the scene steps this world; turn auto step off first");
        return;
    }
    update(delta, true);
}

void PhysicsWorld::update(float delta, bool userCall)
{
    if (_busy > 0) {
        log("PhysicsWorld: a step was asked for during a step; ignored");
        return;
    }
    if (!std::isfinite(delta) || delta <= 0.0f) {
        return;
    }
    float dt = delta;
    if (!userCall) {
        if (!_autoStep) {
            return;
        }
        // Time adds up over _updateRate calls and is then simulated in one go. With rate 3, speed
        // 2 and delta 1/60, the first two calls only add 1/30 each and the third steps by 0.1. A
        // call from step() skips this, so speed and rate do not affect it.
        _updateTime += delta * _speed;
        if (++_updateRateCount < _updateRate) {
            return;
        }
        dt = _updateTime;
        _updateTime = 0.0f;
        _updateRateCount = 0;
        if (dt <= 0.0f) {
            return;
        }
    }

    // Until the matching decrement, changes only queue up. Filters and node poses go in first so
    // that the step sees the current ones; nodes are written back before the flush, and drawing
    // follows it so that it shows the bodies left.
    ++_busy;
    updateShapeFilters();
    syncBodiesToNodes();
    const cpFloat sub = static_cast<cpFloat>(dt) / _substeps;
    for (int i = 0; i < _substeps; ++i) {
        cpSpaceStep(_space, sub);
    }
    syncNodesToBodies();
    --_busy;
    flushChanges();
    drawDebug();
}

// The mask setters only store their values; this is where they reach Chipmunk. The filter just
// spares begin() the pairs that can neither collide nor be reported, while shouldCollide() and
// shouldReport() have the last word.
void PhysicsWorld::updateShapeFilters()
{
    for (PhysicsBody* body : _bodies) {
        for (PhysicsShape* shape : body->getShapes()) {
            auto category = static_cast<unsigned int>(shape->getCategoryBitmask());
            auto test = static_cast<unsigned int>(shape->getContactTestBitmask());
            // A tester in category 0 has no bit by which another shape's mask could let it in, so
            // filtering is given up and begin() sorts out the pairs.
            if (test != 0 && category == 0) {
                _filterNothing = true;
            }
            for (int bit = 0; test != 0 && bit < 32; ++bit) {
                if (test & (1u << bit)) {
                    _testersOfBit[bit] |= category;
                }
            }
        }
    }
    for (PhysicsBody* body : _bodies) {
        for (PhysicsShape* shape : body->getShapes()) {
            cpShapeFilter filter = CP_SHAPE_FILTER_ALL;
            // A positive group collides whatever the masks say.
            if (!_filterNothing && shape->getGroup() <= 0) {
                auto category = static_cast<unsigned int>(shape->getCategoryBitmask());
                // A passes B when A's category meets B's mask and B's meets
                // A's: the mask holds what the shape pushes, what it tests,
                // and the categories of the shapes that test it.
                unsigned int mask = static_cast<unsigned int>(shape->getCollisionBitmask())
                    | static_cast<unsigned int>(shape->getContactTestBitmask());
                // Say A is in category 0x01 and tests 0x02, B is in 0x02 and tests nothing, and
                // neither pushes. _testersOfBit[1] holds 0x01, so B's mask gets 0x01 and A's has
                // 0x02: the pair passes, and begin() can report it without a collision.
                for (int bit = 0; bit < 32; ++bit) {
                    if (category & (1u << bit)) {
                        mask |= _testersOfBit[bit];
                    }
                }
                // With a Chipmunk group, shapes sharing it would be rejected before begin() and
                // could not be reported.
                filter = cpShapeFilterNew(CP_NO_GROUP, category, mask);
            }
            for (cpShape* cp : shape->getChipmunkShapes()) {
                cpShapeFilter now = cpShapeGetFilter(cp);
                // Setting a filter wakes the body, so an unchanged one is left alone. Groups need
                // no comparing, being CP_NO_GROUP throughout.
                if (now.categories != filter.categories || now.mask != filter.mask) {
                    cpShapeSetFilter(cp, filter);
                }
            }
        }
    }
}

void PhysicsWorld::syncBodiesToNodes()
{
    // The world is busy: nothing leaves the list or is freed while it runs.
    std::vector<PhysicsBody*> bodies(_bodies.begin(), _bodies.end());
    for (PhysicsBody* body : bodies) {
        cpBody* cp = body->getChipmunkBody();
        if (!cpBodyGetSpace(cp)) {
            // It could not come in while it was leaving another world.
            queueChange(Change::ADD_BODY, body, nullptr);
        }
        body->applyBodyType();
        if (Node* node = body->getNode()) {
            Vec2 position;
            float angle = 0.0f;
            if (nodePose(node, position, angle)) {
                // Only a node moved since the last sync overrides its body. It is compared with
                // its own remembered pose, not the body's: a body may stand at 2.5 pi while its
                // node reads 0.5 pi, and copying that back at each step would lose the full turn.
                if (!body->_synced || !(position == body->_syncedPosition) || angle != body->_syncedAngle) {
                    cpBodySetPosition(cp, toCp(position));
                    cpBodySetAngle(cp, angle);
                    body->_synced = true;
                    body->_syncedPosition = position;
                    body->_syncedAngle = angle;
                }
            } else if (!body->_badPoseLogged) {
                log("PhysicsWorld: a node with a body is at no finite place; its body stays where it was");
                body->_badPoseLogged = true;
            }
        }
        // Lets syncNodesToBodies() tell which bodies the step itself moved. Both sides are rounded
        // to float alike, so the exact comparison there works.
        body->_preStepPosition = toVec2(cpBodyGetPosition(cp));
        body->_preStepAngle = static_cast<float>(cpBodyGetAngle(cp));
    }
}

void PhysicsWorld::syncNodesToBodies()
{
    // A copy, since setting a node's position could lead to removeBody(). The queued removal then
    // keeps the body alive until the flush, and the _world test skips it.
    std::vector<PhysicsBody*> bodies(_bodies.begin(), _bodies.end());
    for (PhysicsBody* body : bodies) {
        Node* node = body->getNode();
        if (body->_world != this || !node) {
            continue;
        }
        cpBody* cp = body->getChipmunkBody();
        Vec2 position = toVec2(cpBodyGetPosition(cp));
        float angle = static_cast<float>(cpBodyGetAngle(cp));
        bool moved = !(position == body->_preStepPosition);
        bool turned = angle != body->_preStepAngle;
        if (!moved && !turned) {
            continue;
        }
        // NaN equals nothing, so a broken pose counts as moved and has to be stopped before it
        // reaches the node.
        if (!isFinite(position) || !std::isfinite(angle)) {
            continue;
        }
        Node* parent = node->getParent();
        if (moved) {
            Vec2 local = parent ? parent->convertToNodeSpace(position) : position;
            // Such a node is placed by its lower left corner, not its anchor: with the anchor at
            // (50, 50) points, a local position of (200, 100) becomes (150, 50).
            if (node->isIgnoreAnchorPointForPosition()) {
                local -= node->getAnchorPointInPoints();
            }
            node->setPosition(local);
        }
        if (turned) {
            // Node rotation is in degrees clockwise and relative to the parent, hence the minus
            // and the subtraction. A body at pi/2 under a parent turned by pi/6 gives -60.
            node->setRotation(-CC_RADIANS_TO_DEGREES(angle - worldAngle(parent)));
        }
        Vec2 syncedPosition;
        float syncedAngle = 0.0f;
        // Read back from the node, because the way through the parent's transform rounds the
        // position and wraps the angle. With the body's own values stored, the next step could
        // take the difference for a move of the node and write it to the body.
        if (nodePose(node, syncedPosition, syncedAngle)) {
            body->_synced = true;
            body->_syncedPosition = syncedPosition;
            body->_syncedAngle = syncedAngle;
        }
    }
}

void PhysicsWorld::dispatchContact(PhysicsContact* contact)
{
    // One contact is dispatched many times; a stop asked for last time is over.
    contact->_isStopped = false;
    Director::getInstance()->getEventDispatcher()->dispatchEvent(contact);
}

// --- debug drawing ---

void PhysicsWorld::drawDebug()
{
    if (!(_debugDrawMask & DEBUGDRAW_SHAPE) || !_scene) {
        return;
    }
    if (!_debugDraw) {
        _debugDraw = DrawNode::create(1.0f);
        if (!_debugDraw) {
            return;
        }
        _debugDraw->retain();
    }
    // The world's own reference keeps the drawing node alive if the scene drops its children; it
    // is then put back here.
    if (_debugDraw->getParent() != _scene) {
        _debugDraw->removeFromParent();
        _scene->addChild(_debugDraw, INT_MAX);
    }
    _debugDraw->clear();
    const Color4F outline(1.0f, 0.0f, 0.0f, 1.0f);
    for (PhysicsBody* body : _bodies) {
        cpBody* cp = body->getChipmunkBody();
        cpTransform t = cpTransformRigid(cpBodyGetPosition(cp), cpBodyGetAngle(cp));
        // Turns by the body's angle, then shifts to its position: (10, 0) on a body at (100, 50)
        // with a quarter turn lands on (100, 60).
        auto toScene = [&t](const Vec2& p) { return toVec2(cpTransformPoint(t, toCp(p))); };
        for (PhysicsShape* shape : body->getShapes()) {
            if (shape->getType() == PhysicsShape::Type::CIRCLE) {
                auto* circle = static_cast<PhysicsShapeCircle*>(shape);
                _debugDraw->drawCircle(toScene(circle->getOffset()), circle->getRadius(), 0.0f, 24, false, outline);
                continue;
            }
            std::vector<Vec2> points = shape->getOutline();
            for (Vec2& p : points) {
                p = toScene(p);
            }
            // A single edge is drawn as a line, other outlines are closed. A polygon without
            // points draws nothing.
            if (shape->getType() == PhysicsShape::Type::EDGESEGMENT && points.size() == 2) {
                _debugDraw->drawLine(points[0], points[1], outline);
            } else if (points.size() >= 2) {
                _debugDraw->drawPoly(points.data(), static_cast<unsigned int>(points.size()), true, outline);
            }
        }
    }
}

} // namespace cocos2d
