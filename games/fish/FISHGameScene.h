#pragma once
// The fishing game's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "games/shared/PlaceholderGameLayer.h"

namespace cocos2d {
class Scene;
}

class FISHGameScene : public PlaceholderGameLayer {
public:
    static FISHGameScene* create();
    // The scene the game runs in: a physics world without gravity holding
    // the game's layer; null when the layer cannot be made.
    static cocos2d::Scene* createScene();
    bool init() override;

protected:
    FISHGameScene() = default;
};
