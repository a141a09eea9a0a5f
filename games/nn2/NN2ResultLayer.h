#pragma once
// The round's result box of hundred-player niuniu: the banker's win and fee
// and mine, over the window dimmed with (30, 30, 30) at opacity 100. Shown
// in the game-over step of a round, hidden at the next round; draggable
// while shown. The workings are those shared by the banker games
// (BankerResultLayer).
#include "games/shared/BankerResultLayer.h"

class NN2ResultLayer : public BankerResultLayer {
public:
    static constexpr const char* kLayoutFile = "NN2ResultLayer.csb";
    static constexpr unsigned char kDimOpacity = 100;
    // Between rounds the box rests this far below the window's centre.
    static constexpr float kRestingDrop = 80.0f;

    static NN2ResultLayer* create();
    bool init() override;

protected:
    NN2ResultLayer() = default;
    ~NN2ResultLayer() override = default;

    // Low enough that the box's top edge stays under the areas' hands and
    // their types, which a player reads beside the result.
    float restingDrop() const override;
};
