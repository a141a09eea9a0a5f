#include "games/nn/NNGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

NNGameScene* NNGameScene::create()
{
    auto* layer = new NNGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NNGameScene::init()
{
    return initPlaceholder(GAME_NN, "game_name_nn", HEARTBEAT_PERIOD_NN);
}
