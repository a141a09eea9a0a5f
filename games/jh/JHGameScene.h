#pragma once
// Zha jin hua's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

class JHGameScene : public PlaceholderGameLayer {
public:
    static JHGameScene* create();
    bool init() override;

protected:
    JHGameScene() = default;
};
