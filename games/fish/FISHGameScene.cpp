#include "games/fish/FISHGameScene.h"

#include "2d/Scene.h"
#include "common/PlatformInfo.h"
#include "net/GameConnection.h"
#include "physics/PhysicsWorld.h"

FISHGameScene* FISHGameScene::create()
{
    auto* layer = new FISHGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cocos2d::Scene* FISHGameScene::createScene()
{
    FISHGameScene* layer = FISHGameScene::create();
    if (!layer) {
        return nullptr;
    }
    cocos2d::Scene* scene = cocos2d::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(cocos2d::Vec2(0.0f, 0.0f));
    scene->addChild(layer);
    return scene;
}

bool FISHGameScene::init()
{
    return initPlaceholder(GAME_FISH, "game_name_fish", HEARTBEAT_PERIOD_FISH);
}
