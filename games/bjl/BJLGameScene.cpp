#include "games/bjl/BJLGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

BJLGameScene* BJLGameScene::create()
{
    auto* layer = new BJLGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BJLGameScene::init()
{
    return initPlaceholder(GAME_BJL, "game_name_bjl", HEARTBEAT_PERIOD_BJL);
}
