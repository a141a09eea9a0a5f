#pragma once
// Birds and beasts's scene. Until the game itself is built here, this is the stand-in
// that connects to the chosen room, shows the game's name and the state of
// the connection, and goes back to the hall on Escape.
#include "games/shared/PlaceholderGameLayer.h"

namespace Animal {

class AnimalGameScene : public PlaceholderGameLayer {
public:
    static AnimalGameScene* create();
    bool init() override;

protected:
    AnimalGameScene() = default;
};

} // namespace Animal
