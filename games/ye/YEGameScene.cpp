#include "games/ye/YEGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

YEGameScene* YEGameScene::create()
{
    auto* layer = new YEGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool YEGameScene::init()
{
    return initPlaceholder(GAME_YE, "game_name_ye", HEARTBEAT_PERIOD_YE);
}
