#pragma once
#include "2d/Node.h"

namespace cocos2d {

class PhysicsWorld;

// The root of a running scene graph; it covers the whole design area.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    // A scene with a physics world, stepped once per frame while it runs.
    static Scene* createWithPhysics();

    bool init() override;
    virtual bool initWithSize(const Size& size);
    virtual bool initWithPhysics();

    // Null for a scene made without physics. The scene owns its world.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }

    void onEnter() override;

protected:
    Scene();
    ~Scene() override;

    void schedulePhysicsStep();

    PhysicsWorld* _physicsWorld = nullptr;
};

} // namespace cocos2d
