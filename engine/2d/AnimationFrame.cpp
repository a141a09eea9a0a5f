/*
 * Pairs a sprite frame with a delay in units and holds one reference to that sprite frame, taken
 * in setSpriteFrame() and given back on replacement or destruction.
 */
#include "2d/AnimationFrame.h"

#include "2d/SpriteFrame.h"

namespace cocos2d {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    auto* frame = new (std::nothrow) AnimationFrame();
    if (frame && frame->initWithSpriteFrame(spriteFrame, delayUnits)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

AnimationFrame::AnimationFrame() : _spriteFrame(nullptr), _delayUnits(0.0f) {}

AnimationFrame::~AnimationFrame() { CC_SAFE_RELEASE(_spriteFrame); }

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits)
{
    setSpriteFrame(spriteFrame);
    _delayUnits = delayUnits;
    return true;
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == _spriteFrame) {
        return;
    }
    // The new frame is retained first, in case releasing the old one drops the last other
    // reference to it.
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(_spriteFrame);
    _spriteFrame = frame;
}

AnimationFrame* AnimationFrame::clone() const
{
    auto* copy = new (std::nothrow) AnimationFrame();
    if (!copy) {
        return nullptr;
    }
    // The copy gets its own clone of the sprite frame, and a null one stays null.
    copy->initWithSpriteFrame(_spriteFrame ? _spriteFrame->clone() : nullptr, _delayUnits);
    copy->autorelease();
    return copy;
}

} // namespace cocos2d
