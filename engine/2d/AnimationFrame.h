#pragma once
// One step of an Animation: a sprite frame shown for delayUnits times the
// animation's delay per unit.
#include "base/Ref.h"

namespace cocos2d {

class SpriteFrame;

class AnimationFrame : public Ref, public Clonable {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);

    AnimationFrame();
    ~AnimationFrame() override;
    bool initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float delayUnits) { _delayUnits = delayUnits; }

    AnimationFrame* clone() const override;

private:
    SpriteFrame* _spriteFrame;
    float _delayUnits;
};

} // namespace cocos2d
