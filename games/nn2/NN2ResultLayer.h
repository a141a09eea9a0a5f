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

    static NN2ResultLayer* create();
    bool init() override;

protected:
    NN2ResultLayer() = default;
    ~NN2ResultLayer() override = default;
};
