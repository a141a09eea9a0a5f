#pragma once
// The water over the sea: a window-centred sprite looping the 36 images
// "fishing/wave/water_01.png" ... "water_09.png", "water_010.png" ...
// "water_036.png" at 0.15 s each.
//
// Each image is as large as the sea, and all 36 decoded would hold some 50 MB
// for a faint shimmer, so the water keeps only the image it shows and the
// next one, which the texture cache's worker decodes while the current one
// is on the screen; the image it leaves goes from the cache. The images go
// in order, one at most a frame, and only to one already decoded: a long
// frame or a slow decode keeps the image shown a little longer rather than
// decode one on the main thread. A missing image is logged once (by the
// cache) and the water keeps showing the last one through its time.
#include <memory>
#include <string>

#include "2d/Layer.h"

namespace cocos2d {
class Sprite;
class Texture2D;
} // namespace cocos2d

class FISHWave : public cocos2d::Layer {
public:
    static FISHWave* create();
    bool init() override;
    void update(float dt) override;

    cocos2d::Sprite* getWater() const { return _water; }
    // The image shown, 1 to 36.
    int getFrame() const { return _frame; }
    // The image of frame n (1 to 36): the number written after a literal 0.
    static std::string waterImage(int n);

    static constexpr int kFrames = 36;
    static constexpr float kFrameSeconds = 0.15f;

protected:
    FISHWave();
    ~FISHWave() override;

    void showNext();
    // Asks the cache's worker for frame n, kept in _next once decoded.
    void prefetch(int n);
    void dropNext();

    cocos2d::Sprite* _water = nullptr;
    int _frame = 1;
    // The image the sprite holds: the frame's, or the last one before a
    // missing image.
    int _shown = 1;
    // Time the image has been shown, at most two images' worth.
    float _elapsed = 0.0f;
    cocos2d::Texture2D* _next = nullptr;
    int _nextFrame = 0;
    // The worker found no picture for the next frame.
    bool _nextMissing = false;
    // Decodes that finish after the water is gone find it false.
    std::shared_ptr<bool> _alive;
};
