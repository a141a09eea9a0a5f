#pragma once
// The shapes a physics body is made of: circles, boxes, convex polygons and
// edges. A shape belongs to at most one body; its masks decide which other
// shapes it pushes and which contacts are reported (see PhysicsWorld.h).
//
// Positions are in points, relative to the body's origin, which is the
// anchor point of the body's node. Shapes are not scaled with their node.
#include <vector>

#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

struct cpShape;

namespace cocos2d {

class PhysicsBody;

struct PhysicsMaterial {
    float density;     // mass per square point
    float restitution; // bounciness, 0 to 1
    float friction;

    PhysicsMaterial() : density(0.0f), restitution(0.0f), friction(0.0f) {}
    PhysicsMaterial(float aDensity, float aRestitution, float aFriction)
        : density(aDensity)
        , restitution(aRestitution)
        , friction(aFriction)
    {
    }
};

// What a shape gets when no material is given to the shape's own create().
extern const PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT;
// What a body's createBox/createCircle/... give their shape by default.
extern const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT;

class PhysicsShape : public Ref {
public:
    enum class Type {
        UNKNOWN,
        CIRCLE,
        BOX,
        POLYGON,
        EDGESEGMENT,
        EDGEBOX,
    };

    PhysicsBody* getBody() const { return _body; }
    Type getType() const { return _type; }

    float getArea() const { return _area; }
    // density × area.
    float getMass() const { return _material.density * _area; }
    // Moment of inertia of the shape's mass about the body's origin.
    float getMoment() const;

    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return _material.density; }
    void setDensity(float density);
    float getRestitution() const { return _material.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return _material.friction; }
    void setFriction(float friction);

    // A sensor reports contacts but never pushes anything.
    void setSensor(bool sensor);
    bool isSensor() const { return _sensor; }

    // The centre of the shape relative to the body's origin.
    virtual Vec2 getOffset() const { return _offset; }
    virtual Vec2 getCenter() const { return getOffset(); }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Defaults: category and collision all bits, contact test none.
    void setCategoryBitmask(int bitmask) { _categoryBitmask = bitmask; }
    int getCategoryBitmask() const { return _categoryBitmask; }
    void setContactTestBitmask(int bitmask) { _contactTestBitmask = bitmask; }
    int getContactTestBitmask() const { return _contactTestBitmask; }
    void setCollisionBitmask(int bitmask) { _collisionBitmask = bitmask; }
    int getCollisionBitmask() const { return _collisionBitmask; }
    // Two shapes of one non-zero group always collide when the group is
    // positive and never when it is negative, whatever their masks say.
    void setGroup(int group) { _group = group; }
    int getGroup() const { return _group; }

    // Outline in body coordinates, for drawing: polygon corners in order, or
    // the two ends of each edge segment; empty for a circle.
    virtual std::vector<Vec2> getOutline() const;

    // The engine's handles; engine use only.
    const std::vector<cpShape*>& getChipmunkShapes() const { return _cpShapes; }

protected:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    PhysicsShape();
    ~PhysicsShape() override;

    // Takes ownership of a shape made without a body.
    void addChipmunkShape(cpShape* shape);
    void applyMaterial();
    void setBody(PhysicsBody* body);

    std::vector<cpShape*> _cpShapes;
    PhysicsBody* _body;
    Type _type;
    float _area;
    float _momentPerMass; // moment of the shape when it weighs 1
    PhysicsMaterial _material;
    Vec2 _offset;
    bool _sensor;
    int _tag;
    int _categoryBitmask;
    int _contactTestBitmask;
    int _collisionBitmask;
    int _group;
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(
        float radius, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO);
    float getRadius() const { return _radius; }

protected:
    PhysicsShapeCircle() : _radius(0.0f) {}
    bool init(float radius, const PhysicsMaterial& material, const Vec2& offset);

    float _radius;
};

// A convex polygon: the convex hull of the points given, so their winding
// does not matter. Fewer than three distinct points make an empty shape.
class PhysicsShapePolygon : public PhysicsShape {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO,
        float radius = 0.0f);
    int getPointsCount() const { return static_cast<int>(_points.size()); }
    Vec2 getPoint(int i) const;
    std::vector<Vec2> getOutline() const override { return _points; }

protected:
    PhysicsShapePolygon() = default;
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius);

    // Hull corners relative to the body's origin (the offset included).
    std::vector<Vec2> _points;
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
        const Vec2& offset = Vec2::ZERO, float radius = 0.0f);
    Size getSize() const { return _size; }

protected:
    PhysicsShapeBox() = default;

    Size _size;
};

// A line with a border thickness; it has no area and so no mass.
class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
        const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT, float border = 1.0f);
    Vec2 getPointA() const { return _a; }
    Vec2 getPointB() const { return _b; }
    std::vector<Vec2> getOutline() const override { return {_a, _b}; }

protected:
    PhysicsShapeEdgeSegment() = default;

    Vec2 _a;
    Vec2 _b;
};

// The four sides of a rectangle centred on the offset, as edges.
class PhysicsShapeEdgeBox : public PhysicsShape {
public:
    static PhysicsShapeEdgeBox* create(const Size& size,
        const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT, float border = 1.0f,
        const Vec2& offset = Vec2::ZERO);
    std::vector<Vec2> getOutline() const override;

protected:
    PhysicsShapeEdgeBox() = default;

    Vec2 _corners[4];
};

} // namespace cocos2d
