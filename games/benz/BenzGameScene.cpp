#include "games/benz/BenzGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

namespace Benz {

BenzGameScene* BenzGameScene::create()
{
    auto* layer = new BenzGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BenzGameScene::init()
{
    return initPlaceholder(GAME_BENZ, "game_name_benz", HEARTBEAT_PERIOD_BENZ);
}

} // namespace Benz
