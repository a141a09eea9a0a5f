#include "games/sh/SHGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

SHGameScene* SHGameScene::create()
{
    auto* layer = new SHGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SHGameScene::init()
{
    return initPlaceholder(GAME_SH, "game_name_sh", HEARTBEAT_PERIOD_SH);
}
