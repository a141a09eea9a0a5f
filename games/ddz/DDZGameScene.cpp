#include "games/ddz/DDZGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

namespace DDZ {

DDZGameScene* DDZGameScene::create()
{
    auto* layer = new DDZGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DDZGameScene::init()
{
    return initPlaceholder(GAME_DDZ, "game_name_ddz", HEARTBEAT_PERIOD_DDZ);
}

} // namespace DDZ
