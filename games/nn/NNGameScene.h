#pragma once
// Seated niuniu's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

class NNGameScene : public PlaceholderGameLayer {
public:
    static NNGameScene* create();
    bool init() override;

protected:
    NNGameScene() = default;
};
