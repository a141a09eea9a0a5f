#pragma once
// San gong's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

class YEGameScene : public PlaceholderGameLayer {
public:
    static YEGameScene* create();
    bool init() override;

protected:
    YEGameScene() = default;
};
