#include "games/animal/AnimalGameScene.h"

#include "common/PlatformInfo.h"
#include "net/GameConnection.h"

namespace Animal {

AnimalGameScene* AnimalGameScene::create()
{
    auto* layer = new AnimalGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AnimalGameScene::init()
{
    return initPlaceholder(GAME_ANIMAL, "game_name_animal", HEARTBEAT_PERIOD_ANIMAL);
}

} // namespace Animal
