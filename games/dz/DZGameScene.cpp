#include "games/dz/DZGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

DZGameScene* DZGameScene::create()
{
    auto* layer = new DZGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DZGameScene::init()
{
    return initPlaceholder(GAME_DZ, "game_name_dz", HEARTBEAT_PERIOD_DZ);
}
