#pragma once
// The one way between the main scenes is the hall's loading scene. The games
// stand below the hall and cannot name it, so the hall installs the loading
// scene's factory here when it is linked in, and a game that leaves asks for
// the loading scene of a target by its game type.
#include <functional>

namespace cocos2d {
class Scene;
}

using LoadingSceneFactory = std::function<cocos2d::Scene*(int gameType)>;

// Replaces the factory; an empty one removes it.
void setLoadingSceneFactory(LoadingSceneFactory factory);
bool hasLoadingSceneFactory();

// The loading scene for the target, or null (logged) when no factory is
// installed or it made nothing.
cocos2d::Scene* createLoadingScene(int gameType);

// Director::replaceScene with the loading scene for the target; false
// (logged) when there is none, and the running scene stays.
bool replaceWithLoadingScene(int gameType);
