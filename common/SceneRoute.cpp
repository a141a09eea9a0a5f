/*
 * Holds one process-wide factory for loading scenes and switches scenes through it. The scene is
 * built first, and the Director is touched only when there is one.
 */
#include "common/SceneRoute.h"

#include "base/Director.h"
#include "base/Log.h"

namespace {

LoadingSceneFactory& factorySlot()
{
    // Made on first use, so a factory can be installed even during another file's static
    // initialization.
    static LoadingSceneFactory factory;
    return factory;
}

} // namespace

void setLoadingSceneFactory(LoadingSceneFactory factory) { factorySlot() = std::move(factory); }

bool hasLoadingSceneFactory() { return static_cast<bool>(factorySlot()); }

cocos2d::Scene* createLoadingScene(int gameType)
{
    const LoadingSceneFactory& factory = factorySlot();
    if (!factory) {
        cocos2d::log("SceneRoute: no loading scene is installed; cannot go to target %d", gameType);
        return nullptr;
    }
    cocos2d::Scene* scene = factory(gameType);
    if (!scene) {
        cocos2d::log("SceneRoute: the loading scene for target %d could not be made", gameType);
    }
    return scene;
}

bool replaceWithLoadingScene(int gameType)
{
    cocos2d::Scene* scene = createLoadingScene(gameType);
    if (!scene) {
        // createLoadingScene() has already logged the reason.
        return false;
    }
    cocos2d::Director::getInstance()->replaceScene(scene);
    return true;
}
