#include "games/nn2/NN2GameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

NN2GameScene* NN2GameScene::create()
{
    auto* layer = new NN2GameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NN2GameScene::init()
{
    return initPlaceholder(GAME_NN2, "game_name_nn2", HEARTBEAT_PERIOD_NN2);
}
