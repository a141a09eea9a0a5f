#pragma once
// The car wheel's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "games/shared/PlaceholderGameLayer.h"

namespace Benz {

class BenzGameScene : public PlaceholderGameLayer {
public:
    static BenzGameScene* create();
    bool init() override;

protected:
    BenzGameScene() = default;
};

} // namespace Benz
