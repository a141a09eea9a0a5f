#include "games/jh/JHGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

JHGameScene* JHGameScene::create()
{
    auto* layer = new JHGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool JHGameScene::init()
{
    return initPlaceholder(GAME_JH, "game_name_jh", HEARTBEAT_PERIOD_JH);
}
