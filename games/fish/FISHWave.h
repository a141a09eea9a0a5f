#pragma once
// The water over the sea: a window-centred sprite looping the 36 images
// "fishing/wave/water_01.png" ... "water_09.png", "water_010.png" ...
// "water_036.png" at 0.15 s each.
#include <string>

#include "2d/Layer.h"

namespace cocos2d {
class Sprite;
}

class FISHWave : public cocos2d::Layer {
public:
    static FISHWave* create();
    bool init() override;

    cocos2d::Sprite* getWater() const { return _water; }
    // The image of frame n (1 to 36): the number written after a literal 0.
    static std::string waterImage(int n);

    static constexpr int kFrames = 36;
    static constexpr float kFrameSeconds = 0.15f;

protected:
    FISHWave() = default;
    cocos2d::Sprite* _water = nullptr;
};
