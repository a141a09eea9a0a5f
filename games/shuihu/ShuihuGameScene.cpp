#include "games/shuihu/ShuihuGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

ShuihuGameScene* ShuihuGameScene::create()
{
    auto* layer = new ShuihuGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShuihuGameScene::init()
{
    return initPlaceholder(GAME_SHUIHU, "game_name_shuihu", HEARTBEAT_PERIOD_SHUIHU);
}
