#pragma once
// The landlord game's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "net/PlaceholderGameLayer.h"

namespace DDZ {

class DDZGameScene : public PlaceholderGameLayer {
public:
    static DDZGameScene* create();
    bool init() override;

protected:
    DDZGameScene() = default;
};

} // namespace DDZ
