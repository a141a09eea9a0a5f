#pragma once
// The coins of a catch: the count in the coin atlas at the fish, and a row of
// coin armatures ("coin1" for the units, "coin10" for the tens) flying from
// the fish to the cannon at 200 points a second. Labels and coins remove
// themselves when their actions end.
#include "2d/Layer.h"
#include "math/Vec2.h"

class FISHCoin : public cocos2d::Layer {
public:
    static FISHCoin* create();
    // Registers the two coin armature files (again harmless).
    bool init() override;

    // count below 0 shows nothing; 0 shows only the label "0".
    void play(int count, const cocos2d::Vec2& from, const cocos2d::Vec2& to);

    // Tags of what play adds, for finding them.
    static constexpr int kLabelTag = 300;
    static constexpr int kCoinTag = 301;

protected:
    FISHCoin() = default;
};
