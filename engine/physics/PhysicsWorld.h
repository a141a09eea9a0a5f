#pragma once
// The physics world of a scene made with Scene::createWithPhysics. The scene
// owns it and steps it once per frame, after the actions and the updates of
// that frame (a timer of the scene's, so a paused or pushed-away scene does
// not step).
//
// Bodies and nodes, each step:
//  1. A node that moved since the body and the node last agreed (an action,
//     setPosition, setRotation, or a move of an ancestor) takes its body
//     along: the body is put at the node's anchor point and turned as the
//     node is turned on screen. Its velocity is kept.
//  2. The world steps.
//  3. A body that the step moved (velocity, gravity, a push) moves its node.
// So a body that is never given a velocity, and feels no gravity and no push,
// simply follows its node; one with a velocity moves its node; and a node
// moved by an action while its body has a velocity gets both.
//
// Contacts, per pair of shapes:
//  - reported (PhysicsContact events: begin, pre-solve, post-solve, separate)
//    when (A.category & B.contactTest) or (B.category & A.contactTest) is
//    non-zero;
//  - the shapes push each other only when (A.category & B.collision) and
//    (B.category & A.collision) are both non-zero (or they share a positive
//    group), and no contact-begin listener returned false. Pairs that do not
//    push get no pre-solve and no post-solve, only begin and separate.
// Listeners may remove nodes and bodies, or add them, inside any contact
// callback: the world takes bodies out of (or into) the simulation once the
// step is over, and a body that has left gets no further callbacks in that
// step. A contact that ends because a body left the world is reported as a
// separate; the shapes' nodes may already be gone by then (getNode() null).
#include <unordered_set>
#include <vector>

#include "base/Vector.h"
#include "math/Vec2.h"

struct cpBody;
struct cpSpace;

namespace cocos2d {

class DrawNode;
class PhysicsBody;
class PhysicsContact;
class PhysicsShape;
class Scene;

class PhysicsWorld {
public:
    static const int DEBUGDRAW_NONE;
    static const int DEBUGDRAW_SHAPE;
    static const int DEBUGDRAW_JOINT;
    static const int DEBUGDRAW_CONTACT;
    static const int DEBUGDRAW_ALL;

    // Points per second squared; (0, -98) at first.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return _gravity; }
    // Simulated seconds per real second; 0 stops the world.
    void setSpeed(float speed);
    float getSpeed() const { return _speed; }
    // Steps once every `rate` frames, over the time of those frames.
    void setUpdateRate(int rate);
    int getUpdateRate() const { return _updateRate; }
    // Splits each step into this many equal Chipmunk steps.
    void setSubsteps(int steps);
    int getSubsteps() const { return _substeps; }
    // With auto step off the scene does not step the world; call step().
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    bool isAutoStep() const { return _autoStep; }
    void step(float delta);

    // DEBUGDRAW_SHAPE outlines every shape in a node drawn above the scene.
    void setDebugDrawMask(int mask);
    int getDebugDrawMask() const { return _debugDrawMask; }

    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    PhysicsBody* getBody(int tag) const;
    // Bodies come in with their nodes; a body without a node may be added by hand.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void removeBody(int tag);
    void removeAllBodies();

    Scene& getScene() const { return *_scene; }

    // One frame: called by the scene with the frame's time.
    void update(float delta, bool userCall = false);

protected:
    friend class Scene;
    friend class PhysicsBody;
    friend class PhysicsWorldCallbacks;

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    enum class Change { ADD_BODY, REMOVE_BODY, ADD_SHAPE, REMOVE_SHAPE };
    struct PendingChange {
        Change change;
        PhysicsBody* body;   // retained
        PhysicsShape* shape; // retained, or null
    };

    // Chipmunk's space may change only when it does not step; every change
    // goes through this queue, run at once when the world is not busy.
    void queueChange(Change change, PhysicsBody* body, PhysicsShape* shape);
    void queueShapeChange(PhysicsBody* body, PhysicsShape* shape, bool add);
    void flushChanges();
    void applyChange(const PendingChange& change);
    void takeOutOfSpace(PhysicsShape* shape);
    void takeOutOfSpace(cpBody* body);

    // Lets Chipmunk skip, before any geometry, the pairs that neither push
    // nor report (fish over fish): a filter that lets through at least every
    // pair the masks need, the exact rule being applied at contact begin.
    void updateShapeFilters();
    void syncBodiesToNodes();
    void syncNodesToBodies();
    void drawDebug();

    void dispatchContact(PhysicsContact* contact);

    Scene* _scene;
    cpSpace* _space;
    Vector<PhysicsBody*> _bodies;
    std::vector<PendingChange> _pending;
    std::unordered_set<PhysicsContact*> _contacts;
    int _busy;
    bool _flushing;
    bool _destroying;
    // Per contact-test bit: the categories of the shapes that test it. Only
    // grows, so filters stay wide enough.
    unsigned int _testersOfBit[32];
    // A shape without a category tests contacts: no filtering at all.
    bool _filterNothing;

    Vec2 _gravity;
    float _speed;
    int _updateRate;
    int _updateRateCount;
    float _updateTime;
    int _substeps;
    bool _autoStep;
    int _debugDrawMask;
    DrawNode* _debugDraw;
};

} // namespace cocos2d
