#pragma once
// Showhand's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

class SHGameScene : public PlaceholderGameLayer {
public:
    static SHGameScene* create();
    bool init() override;

protected:
    SHGameScene() = default;
};
