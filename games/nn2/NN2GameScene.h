#pragma once
// Hundred-player niuniu's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

class NN2GameScene : public PlaceholderGameLayer {
public:
    static NN2GameScene* create();
    bool init() override;

protected:
    NN2GameScene() = default;
};
