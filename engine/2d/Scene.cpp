#include "2d/Scene.h"

#include "base/Director.h"
#include "physics/PhysicsWorld.h"

namespace cocos2d {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene()
{
    // The children still hold their bodies; the world lets go of them first.
    delete _physicsWorld;
    _physicsWorld = nullptr;
}

Scene* Scene::create()
{
    Scene* ret = new (std::nothrow) Scene();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Scene* Scene::createWithSize(const Size& size)
{
    Scene* ret = new (std::nothrow) Scene();
    if (ret && ret->initWithSize(size)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Scene* Scene::createWithPhysics()
{
    Scene* ret = new (std::nothrow) Scene();
    if (ret && ret->initWithPhysics()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size)
{
    setContentSize(size);
    return true;
}

namespace {
const char* const kPhysicsStepKey = "__physics_step";
}

bool Scene::initWithPhysics()
{
    // Not through init(): a subclass's init() may well call initWithPhysics().
    if (!Scene::initWithSize(Director::getInstance()->getWinSize())) {
        return false;
    }
    if (!_physicsWorld) {
        _physicsWorld = new (std::nothrow) PhysicsWorld(this);
        if (!_physicsWorld) {
            return false;
        }
    }
    schedulePhysicsStep();
    return true;
}

void Scene::schedulePhysicsStep()
{
    // A timer runs after the frame's actions and updates, so the bodies see
    // where the actions put their nodes.
    schedule(
        [this](float dt) {
            // A contact listener must not free the scene under its own step.
            retain();
            _physicsWorld->update(dt);
            release();
        },
        kPhysicsStepKey);
}

void Scene::onEnter()
{
    Node::onEnter();
    // A cleanup (or unscheduleAllCallbacks) drops the step; entering brings it back.
    if (_physicsWorld && !isScheduled(kPhysicsStepKey)) {
        schedulePhysicsStep();
    }
}

} // namespace cocos2d
