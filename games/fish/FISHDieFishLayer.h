#pragma once
// A caught fish's death: its dying frames ("images/FISH_%d_%d%d.png", after
// the swim frames) at 0.11 s each, repeated until at least seven show, at the
// fish's place and turn, then gone; and the kind's sounds.
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
}

class FISHDieFishLayer : public cocos2d::Layer {
public:
    static FISHDieFishLayer* create();

    // The death effect of a kind 1 to 17 (anything else: nothing). Returns
    // the sprite that plays it, or null.
    cocos2d::Sprite* play(int kind, const cocos2d::Vec2& point, float rotation);
    // The kind's death sounds, each once, through the audio manager.
    static void playDeathSound(int kind);
    // The frame names the death of a kind shows, in order (at least seven
    // for every kind 1 to 17).
    static std::vector<std::string> deathFrames(int kind);

    static constexpr int kMinFrames = 7;

protected:
    FISHDieFishLayer() = default;
};
