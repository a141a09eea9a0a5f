#pragma once
// A sequence of sprite frames with timing, played by the Animate action.
// The duration is the sum of the frames' delay units times the delay per
// unit; loops is how many times Animate plays it; with restoreOriginalFrame
// the sprite shows its earlier frame again when the animation stops.
#include <string>

#include "2d/AnimationFrame.h"
#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Geometry.h"

namespace cocos2d {

class SpriteFrame;
class Texture2D;

class Animation : public Ref, public Clonable {
public:
    static Animation* create();
    // One frame per sprite frame, each of one delay unit. Null frames (a
    // name the sprite-frame cache did not know) are left out.
    static Animation* createWithSpriteFrames(
        const Vector<SpriteFrame*>& frames, float delay = 0.0f, unsigned int loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);

    Animation();
    ~Animation() override;
    bool init();
    bool initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops);
    bool initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops);

    // Appends a frame of one delay unit; a null frame is left out (logged).
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    float getTotalDelayUnits() const { return _totalDelayUnits; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delayPerUnit) { _delayPerUnit = delayPerUnit; }
    // Length of one loop in seconds.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }

    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const Vector<AnimationFrame*>& frames);

    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }

    Animation* clone() const override;

private:
    Vector<AnimationFrame*> _frames;
    float _totalDelayUnits;
    float _delayPerUnit;
    bool _restoreOriginalFrame;
    unsigned int _loops;
};

} // namespace cocos2d
