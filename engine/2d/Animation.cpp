/*
 * Holds a sequence of sprite frames with their timing. The create functions allocate, run an init
 * function and return an autoreleased object, or null when that fails. Frames enter through
 * addSpriteFrame() or setFrames(), and both keep _totalDelayUnits equal to the sum of the frames'
 * delay units.
 */
#include "2d/Animation.h"

#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

Animation* Animation::create()
{
    auto* animation = new (std::nothrow) Animation();
    if (animation && animation->init()) {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops)
{
    auto* animation = new (std::nothrow) Animation();
    if (animation && animation->initWithSpriteFrames(frames, delay, loops)) {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    auto* animation = new (std::nothrow) Animation();
    if (animation && animation->initWithAnimationFrames(frames, delayPerUnit, loops)) {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

Animation::Animation() : _totalDelayUnits(0.0f), _delayPerUnit(0.0f), _restoreOriginalFrame(false), _loops(1) {}

Animation::~Animation() = default;

// _restoreOriginalFrame is not reset here; the constructor gives it its first value.
bool Animation::init()
{
    _frames.clear();
    _totalDelayUnits = 0.0f;
    _delayPerUnit = 0.0f;
    _loops = 1;
    return true;
}

bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops)
{
    // Must come before the settings below, since it zeroes the delay and puts the loops back to 1.
    init();
    _delayPerUnit = delay;
    _loops = loops;
    // Going through addSpriteFrame() counts the delay units and leaves out null frames.
    for (SpriteFrame* frame : frames) {
        addSpriteFrame(frame);
    }
    return true;
}

bool Animation::initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    init();
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    setFrames(frames);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Lets callers such as createAnimation() pass a failed cache lookup straight in.
    if (!frame) {
        log("Animation: a missing sprite frame was left out");
        return;
    }
    // One unit per frame means each lasts _delayPerUnit: three frames at 0.2 take 0.6 seconds.
    _frames.pushBack(AnimationFrame::create(frame, 1.0f));
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Animation: image for a frame not found: %s", filename.c_str());
        return;
    }
    // The rectangle spans the texture's full content size, so the whole image becomes the frame.
    addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames)
{
    _frames = frames;
    // Recounted from zero because the old frames are gone: units of 1, 2 and 1 give 4.
    _totalDelayUnits = 0.0f;
    for (AnimationFrame* frame : _frames) {
        _totalDelayUnits += frame->getDelayUnits();
    }
}

Animation* Animation::clone() const
{
    auto* copy = new (std::nothrow) Animation();
    if (!copy) {
        return nullptr;
    }
    Vector<AnimationFrame*> frames;
    for (AnimationFrame* frame : _frames) {
        // Each frame is cloned, so changing the delay units of a copy's frame leaves this
        // animation alone.
        frames.pushBack(frame->clone());
    }
    copy->initWithAnimationFrames(frames, _delayPerUnit, _loops);
    // initWithAnimationFrames() does not take this flag, so it is carried over separately.
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    copy->autorelease();
    return copy;
}

} // namespace cocos2d
