/*
 * Builds collision shapes and their mass properties on top of Chipmunk shapes. The create
 * functions clean their input, make one or more Chipmunk shapes without a body, and return an
 * autoreleased object; setBody() connects them to a body later. One PhysicsShape can own several
 * Chipmunk shapes, so material, sensor flag and body are applied in loops over _cpShapes. Area and
 * moment per unit of mass are worked out once at creation, and the owning body reads them whenever
 * it recomputes its mass.
 */
#include "physics/PhysicsShape.h"

#include <cmath>

#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsHelper.h"

namespace cocos2d {

using physics::isFinite;
using physics::toCp;
using physics::toVec2;

const PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT(0.0f, 0.5f, 0.5f);
const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT(0.1f, 0.5f, 0.5f);

namespace {

// Shared ending of the create functions: success hands the object to the autorelease pool, failure
// deletes it. Deleting null is allowed, so a failed allocation can come through here too.
template <class T>
T* finishShape(T* shape, bool ok)
{
    if (shape && ok) {
        shape->autorelease();
        return shape;
    }
    delete shape;
    return nullptr;
}

// Chipmunk aborts on non-finite input; a bad number becomes a logged zero.
float finiteOrZero(float value, const char* what)
{
    if (std::isfinite(value)) {
        return value;
    }
    log("PhysicsShape: %s is not a finite number; 0 is used", what);
    return 0.0f;
}

Vec2 finiteOrZero(const Vec2& value, const char* what)
{
    if (isFinite(value)) {
        return value;
    }
    log("PhysicsShape: %s is not a finite point; (0, 0) is used", what);
    return Vec2::ZERO;
}

// Negative values lose their sign, so a density of -0.3 becomes 0.3. The result is finite and not
// negative in all three fields.
PhysicsMaterial saneMaterial(const PhysicsMaterial& material)
{
    PhysicsMaterial m;
    m.density = std::fabs(finiteOrZero(material.density, "density"));
    m.restitution = std::fabs(finiteOrZero(material.restitution, "restitution"));
    m.friction = std::fabs(finiteOrZero(material.friction, "friction"));
    return m;
}

} // namespace

// --- PhysicsShape ---

PhysicsShape::PhysicsShape()
    : _body(nullptr)
    , _type(Type::UNKNOWN)
    , _area(0.0f)
    , _momentPerMass(0.0f)
    , _sensor(false)
    , _tag(0)
    , _categoryBitmask(-1)
    , _contactTestBitmask(0)
    , _collisionBitmask(-1)
    , _group(0)
{
}

PhysicsShape::~PhysicsShape()
{
    for (cpShape* shape : _cpShapes) {
        // The owning body takes its shapes out of any space before it lets
        // them go, so the shape is inactive here.
        cpShapeFree(shape);
    }
}

void PhysicsShape::addChipmunkShape(cpShape* shape)
{
    if (!shape) {
        return;
    }
    // The user data leads from a Chipmunk shape back to this object. From here on this object owns
    // the shape and frees it in the destructor.
    cpShapeSetUserData(shape, this);
    _cpShapes.push_back(shape);
}

float PhysicsShape::getMoment() const { return getMass() * _momentPerMass; }

void PhysicsShape::applyMaterial()
{
    for (cpShape* shape : _cpShapes) {
        cpShapeSetElasticity(shape, _material.restitution);
        cpShapeSetFriction(shape, _material.friction);
    }
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    _material = saneMaterial(material);
    applyMaterial();
    // A new density changes the mass, so the owner must recompute. Without an owner nothing is
    // lost, as addShape() reads the values later.
    if (_body) {
        _body->updateMassAndMoment();
    }
}

void PhysicsShape::setDensity(float density)
{
    PhysicsMaterial m = _material;
    m.density = density;
    // Going through setMaterial() gives the single-value setters the same cleaning and the same
    // update of the body.
    setMaterial(m);
}

void PhysicsShape::setRestitution(float restitution)
{
    PhysicsMaterial m = _material;
    m.restitution = restitution;
    setMaterial(m);
}

void PhysicsShape::setFriction(float friction)
{
    PhysicsMaterial m = _material;
    m.friction = friction;
    setMaterial(m);
}

void PhysicsShape::setSensor(bool sensor)
{
    _sensor = sensor;
    // Reaches the Chipmunk shapes that exist now; the create functions add theirs before the
    // caller can get here.
    for (cpShape* shape : _cpShapes) {
        cpShapeSetSensor(shape, sensor ? cpTrue : cpFalse);
    }
}

void PhysicsShape::setBody(PhysicsBody* body)
{
    // A plain pointer with no reference taken: the body retains its shapes, and a reference back
    // would keep both alive for good. Chipmunk refuses a new body for a shape that is in a space,
    // so the shape must be out of it first.
    _body = body;
    cpBody* cp = body ? body->getChipmunkBody() : nullptr;
    for (cpShape* shape : _cpShapes) {
        cpShapeSetBody(shape, cp);
    }
}

std::vector<Vec2> PhysicsShape::getOutline() const { return {}; }

// --- circle ---

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeCircle();
    return finishShape(shape, shape && shape->init(radius, material, offset));
}

bool PhysicsShapeCircle::init(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    _type = Type::CIRCLE;
    _radius = std::fabs(finiteOrZero(radius, "radius"));
    _offset = finiteOrZero(offset, "offset");
    _material = saneMaterial(material);
    addChipmunkShape(cpCircleShapeNew(nullptr, _radius, toCp(_offset)));
    _area = static_cast<float>(cpAreaForCircle(0.0, _radius));
    // The moment is about the body's origin, not the circle's centre, so the body can simply add
    // up its shapes. Radius 2 at offset (3, 0) gives 2 * 2 / 2 + 3 * 3 = 11 per unit of mass.
    _momentPerMass = static_cast<float>(cpMomentForCircle(1.0, 0.0, _radius, toCp(_offset)));
    applyMaterial();
    return true;
}

// --- polygon ---

PhysicsShapePolygon* PhysicsShapePolygon::create(
    const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    auto* shape = new (std::nothrow) PhysicsShapePolygon();
    return finishShape(shape, shape && shape->init(points, count, material, offset, radius));
}

bool PhysicsShapePolygon::init(
    const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    _type = Type::POLYGON;
    _offset = finiteOrZero(offset, "offset");
    _material = saneMaterial(material);
    radius = std::fabs(finiteOrZero(radius, "radius"));
    // Bad points still count as success: the caller gets a valid object with no Chipmunk shape and
    // zero area, which collides with nothing.
    if (!points || count < 3) {
        log("PhysicsShapePolygon: a polygon needs at least 3 points (got %d); the shape is empty", points ? count : 0);
        return true;
    }
    std::vector<cpVect> verts;
    verts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        verts.push_back(toCp(finiteOrZero(points[i], "polygon point") + _offset));
    }
    // The hull routine reads one point past the end of its result buffer
    // whenever a partition comes out empty (it loads the next pivot before it
    // checks the count). The slot is never written and never used, but the
    // library is not instrumented, so a buffer that ends at a page boundary
    // faults with no warning beforehand: give it that slot.
    std::vector<cpVect> hull(verts.size() + 1);
    // The hull drops inner points and sets the winding, so input may come in either direction. A
    // concave outline is filled out to its hull, and getPoint() follows the hull's order, not the
    // caller's.
    int hullCount = cpConvexHull(count, verts.data(), hull.data(), nullptr, 0.0);
    // Catches points on one line or all in one place, such as a box of zero width.
    if (hullCount < 3 || cpAreaForPoly(hullCount, hull.data(), 0.0) <= 0.0) {
        log("PhysicsShapePolygon: the points enclose no area; the shape is empty");
        return true;
    }
    hull.resize(static_cast<size_t>(hullCount));
    for (const cpVect& v : hull) {
        _points.push_back(toVec2(v));
    }
    // The raw variant skips a second hull pass, and Chipmunk copies the points, so the local
    // buffer may go.
    addChipmunkShape(cpPolyShapeNewRaw(nullptr, hullCount, hull.data(), radius));
    // The radius adds a rounded rim: a 10 by 10 square with radius 1 has 100 + 40 + 3.14, about
    // 143.
    _area = static_cast<float>(cpAreaForPoly(hullCount, hull.data(), radius));
    // The offset argument is zero because _offset was already added to the points; passing it
    // again would count it twice.
    _momentPerMass = static_cast<float>(cpMomentForPoly(1.0, hullCount, hull.data(), cpvzero, radius));
    applyMaterial();
    return true;
}

Vec2 PhysicsShapePolygon::getPoint(int i) const
{
    // Any index into an empty shape ends here too. The result looks like a real point at the
    // origin, so callers should check the count first.
    if (i < 0 || i >= getPointsCount()) {
        return Vec2::ZERO;
    }
    return _points[static_cast<size_t>(i)];
}

// --- box ---

PhysicsShapeBox* PhysicsShapeBox::create(
    const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    auto* shape = new (std::nothrow) PhysicsShapeBox();
    if (!shape) {
        return nullptr;
    }
    float w = std::fabs(finiteOrZero(size.width, "box width")) / 2.0f;
    float h = std::fabs(finiteOrZero(size.height, "box height")) / 2.0f;
    const Vec2 corners[4] = {Vec2(-w, -h), Vec2(-w, h), Vec2(w, h), Vec2(w, -h)};
    bool ok = shape->init(corners, 4, material, offset, radius);
    // Must follow init(), which sets the type to POLYGON.
    shape->_type = Type::BOX;
    shape->_size = Size(w * 2.0f, h * 2.0f);
    return finishShape(shape, ok);
}

// --- edges ---

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(
    const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeSegment();
    if (!shape) {
        return nullptr;
    }
    shape->_type = Type::EDGESEGMENT;
    shape->_a = finiteOrZero(a, "segment end");
    shape->_b = finiteOrZero(b, "segment end");
    // The midpoint of the ends: (0, 0) and (10, 4) give (5, 2). Area and moment per mass keep
    // their zeros, as an edge encloses nothing.
    shape->_offset = shape->_a.getMidpoint(shape->_b);
    shape->_material = saneMaterial(material);
    float r = std::fabs(finiteOrZero(border, "border"));
    shape->addChipmunkShape(cpSegmentShapeNew(nullptr, toCp(shape->_a), toCp(shape->_b), r));
    shape->applyMaterial();
    return finishShape(shape, true);
}

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(
    const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeBox();
    if (!shape) {
        return nullptr;
    }
    shape->_type = Type::EDGEBOX;
    shape->_offset = finiteOrZero(offset, "offset");
    shape->_material = saneMaterial(material);
    float w = std::fabs(finiteOrZero(size.width, "box width")) / 2.0f;
    float h = std::fabs(finiteOrZero(size.height, "box height")) / 2.0f;
    float r = std::fabs(finiteOrZero(border, "border"));
    const Vec2& o = shape->_offset;
    shape->_corners[0] = o + Vec2(-w, -h);
    shape->_corners[1] = o + Vec2(-w, h);
    shape->_corners[2] = o + Vec2(w, h);
    shape->_corners[3] = o + Vec2(w, -h);
    for (int i = 0; i < 4; ++i) {
        const Vec2& from = shape->_corners[i];
        // The modulo closes the loop: corner 3 joins corner 0. Four separate segments leave the
        // box hollow, so bodies can move about inside it.
        const Vec2& to = shape->_corners[(i + 1) % 4];
        shape->addChipmunkShape(cpSegmentShapeNew(nullptr, toCp(from), toCp(to), r));
    }
    shape->applyMaterial();
    return finishShape(shape, true);
}

std::vector<Vec2> PhysicsShapeEdgeBox::getOutline() const
{
    // The corners already include the offset, and the first is not repeated, so a caller drawing
    // the outline closes it itself.
    return {_corners[0], _corners[1], _corners[2], _corners[3]};
}

} // namespace cocos2d
