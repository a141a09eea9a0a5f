#pragma once
// A rigid body: shapes, mass, velocity and the masks of its shapes. A node
// carries at most one body (Node::setPhysicsBody); the body is in the physics
// world of the node's scene while the node is in that running scene.
//
// Where the body is: its origin is the anchor point of its node, in scene
// coordinates, turned as the node is turned on screen. How the body and the
// node follow each other is described in PhysicsWorld.h.
#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "physics/PhysicsShape.h"

struct cpBody;

namespace cocos2d {

class Node;
class PhysicsWorld;

class PhysicsBody : public Ref {
public:
    // An empty dynamic body; shapes are added with addShape.
    static PhysicsBody* create();
    static PhysicsBody* create(float mass);
    static PhysicsBody* create(float mass, float moment);
    static PhysicsBody* createCircle(
        float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
        const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO);
    // Edge bodies are not dynamic: walls that stay where their node puts them.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
        float border = 1.0f, const Vec2& offset = Vec2::ZERO);

    // --- shapes ---
    // The shape takes the body's masks when they were set on the body. A shape
    // that belongs to another body is refused (null). Mass and moment are
    // worked out again from all the shapes unless they were set by hand.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape, bool reduceMassAndMoment = true);
    void removeShape(int tag, bool reduceMassAndMoment = true);
    void removeAllShapes(bool reduceMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getFirstShape() const { return _shapes.front(); }
    PhysicsShape* getShape(int tag) const;

    // --- masks: set on every shape the body has and will get ---
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return _categoryBitmask; }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return _contactTestBitmask; }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return _collisionBitmask; }
    void setGroup(int group);
    int getGroup() const { return _group; }

    // --- motion ---
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setAngularVelocity(float velocity);
    float getAngularVelocity() const;
    void applyForce(const Vec2& force, const Vec2& offset = Vec2::ZERO);
    void resetForces();
    void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);
    void applyTorque(float torque);

    // Dynamic (the default): moved by velocity, gravity and pushes. Not
    // dynamic: moved only by its node, never pushed, and it still pushes
    // dynamic bodies and reports contacts.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    void setGravityEnable(bool enable) { _gravityEnabled = enable; }
    bool isGravityEnabled() const { return _gravityEnabled; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }

    // Mass defaults to the shapes' density × area; a body whose shapes have no
    // density weighs 1. Values that are not positive and finite are refused.
    void setMass(float mass);
    float getMass() const { return _mass; }
    void setMoment(float moment);
    float getMoment() const { return _moment; }

    // Where the body's origin is in the scene, and its turn in degrees
    // clockwise (as Node::getRotation).
    Vec2 getPosition() const;
    float getRotation() const;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    Node* getNode() const { return _node; }
    PhysicsWorld* getWorld() const { return _world; }
    // Leaves the world; the node keeps the body and it comes back when the
    // node enters a physics scene again.
    void removeFromWorld();

    // The engine's handle; engine use only.
    cpBody* getChipmunkBody() const { return _cpBody; }

protected:
    friend class Node;
    friend class PhysicsShape;
    friend class PhysicsWorld;

    PhysicsBody();
    ~PhysicsBody() override;
    bool init();

    void updateMassAndMoment();
    // Chipmunk's body type follows _dynamic (not while its space steps).
    void applyBodyType();
    void applyMasks(PhysicsShape* shape) const;

    cpBody* _cpBody;
    Vector<PhysicsShape*> _shapes;
    Node* _node;
    PhysicsWorld* _world;

    bool _dynamic;
    bool _gravityEnabled;
    bool _rotationEnabled;
    float _mass;
    float _moment;
    float _userMass;   // 0: from the shapes
    float _userMoment; // 0: from the shapes

    int _tag;
    int _categoryBitmask;
    int _contactTestBitmask;
    int _collisionBitmask;
    int _group;
    bool _categorySet;
    bool _contactTestSet;
    bool _collisionSet;
    bool _groupSet;

    // Where the node was when the body and the node last agreed.
    bool _synced;
    Vec2 _syncedPosition;
    float _syncedAngle;
    // Where the body was before the step, to see whether the step moved it.
    Vec2 _preStepPosition;
    float _preStepAngle;
    bool _badPoseLogged;
};

} // namespace cocos2d
