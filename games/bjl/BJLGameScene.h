#pragma once
// Baccarat's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

class BJLGameScene : public PlaceholderGameLayer {
public:
    static BJLGameScene* create();
    bool init() override;

protected:
    BJLGameScene() = default;
};
