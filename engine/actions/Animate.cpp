/*
 * Shows an animation's frames on a sprite by turning the action's progress, 0 to 1, into a place
 * within the current loop. Initialisation computes each frame's start as a fraction of one loop,
 * and update walks forward from _nextFrame through the frames whose start has been reached.
 * startWithTarget resets that position and may save the sprite's current frame, which stop puts
 * back.
 */
#include "2d/Animation.h"
#include "2d/AnimationFrame.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "actions/ActionInterval.h"

namespace cocos2d {

Animate* Animate::create(Animation* animation)
{
    Animate* ret = new (std::nothrow) Animate();
    if (ret && ret->initWithAnimation(animation)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Animate::~Animate()
{
    CC_SAFE_RELEASE(_animation);
    CC_SAFE_RELEASE(_origFrame);
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) {
        log("Animate: the animation is null");
        return false;
    }
    float singleDuration = animation->getDuration();
    // The action spans all loops: 1.5 seconds with 2 loops gives a duration of 3.
    if (!ActionInterval::initWithDuration(singleDuration * static_cast<float>(animation->getLoops()))) {
        return false;
    }
    setAnimation(animation);
    _nextFrame = 0;
    _currFrameIndex = -1;
    _executedLoops = 0;
    _splitTimes.clear();
    float totalUnits = animation->getTotalDelayUnits();
    float accumulated = 0.0f;
    // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75.
    for (AnimationFrame* frame : animation->getFrames()) {
        // Frames without time (an animation of zero length) all start at once.
        _splitTimes.push_back(totalUnits > 0.0f ? accumulated / totalUnits : 0.0f);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void Animate::setAnimation(Animation* animation)
{
    if (animation != _animation) {
        CC_SAFE_RETAIN(animation);
        CC_SAFE_RELEASE(_animation);
        _animation = animation;
    }
}

Animate* Animate::clone() const { return _animation ? Animate::create(_animation->clone()) : nullptr; }

Animate* Animate::reverse() const
{
    if (!_animation) {
        return nullptr;
    }
    Vector<AnimationFrame*> frames;
    const auto& original = _animation->getFrames();
    for (auto it = original.rbegin(); it != original.rend(); ++it) {
        // The sprite frames are shared: they do not change.
        AnimationFrame* copy = AnimationFrame::create((*it)->getSpriteFrame(), (*it)->getDelayUnits());
        if (copy) {
            frames.pushBack(copy);
        }
    }
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    if (!reversed) {
        return nullptr;
    }
    // The create call does not take this setting, so it has to be carried over separately.
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // An earlier run that ended without stop may have left a saved frame here.
    CC_SAFE_RELEASE_NULL(_origFrame);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        log("Animate: the target is not a sprite; the animation shows nothing");
    } else if (_animation->getRestoreOriginalFrame()) {
        _origFrame = sprite->getSpriteFrame();
        CC_SAFE_RETAIN(_origFrame);
    }
    _nextFrame = 0;
    _currFrameIndex = -1;
    _executedLoops = 0;
}

void Animate::stop()
{
    // Must come before the base stop, which clears _target.
    if (_origFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
            sprite->setSpriteFrame(_origFrame);
        }
        CC_SAFE_RELEASE_NULL(_origFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) {
        return;
    }
    // Before the end, t is the place in the current loop; at the end it stays
    // 1, so the last frame shows.
    if (t < 1.0f) {
        // With 2 loops, t = 0.6 gives loopTime 1.2: loop 1, at 0.2 within it.
        double loopTime = static_cast<double>(t) * static_cast<double>(_animation->getLoops());
        if (loopTime < 0.0) {
            loopTime = 0.0;
        }
        auto loopNumber = static_cast<unsigned int>(loopTime);
        // Entering a new loop restarts the walk at frame 0; frames of the old loop not yet reached
        // are skipped.
        if (loopNumber > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loopNumber;
        }
        t = static_cast<float>(loopTime - static_cast<double>(loopNumber));
    }
    const auto& frames = _animation->getFrames();
    const int count = static_cast<int>(frames.size());
    // The first start beyond t ends the walk. With starts 0, 0.25 and 0.75, t = 0.5 passes frames
    // 0 and 1 and leaves _nextFrame at 2, so later updates in this loop do not set them again.
    for (int i = _nextFrame; i < count && i < static_cast<int>(_splitTimes.size()); ++i) {
        // A slow frame may pass several animation frames: the latest wins.
        if (_splitTimes[static_cast<size_t>(i)] > t) {
            break;
        }
        _currFrameIndex = i;
        SpriteFrame* frame = frames.at(i)->getSpriteFrame();
        if (frame) {
            sprite->setSpriteFrame(frame);
        }
        _nextFrame = i + 1;
    }
}

} // namespace cocos2d
