/*
 * Turns a movement's list of frame names into one tagged action on the armature's display sprite.
 * Playing by name only finds the index and hands over to playWithIndex, which resolves the frames,
 * removes the previous run and starts the new one. The other calls find that run again by its tag,
 * so the sprite's action list, together with the paused flag, is the record of what is playing.
 */
#include "cocostudio/ArmatureAnimation.h"

#include <new>

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "cocostudio/Armature.h"

namespace cocostudio {

namespace {

// The tag of the run on the display sprite: one movement at a time.
constexpr int kMovementTag = 0x41524d54;

} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature)
{
    ArmatureAnimation* animation = new (std::nothrow) ArmatureAnimation();
    if (!animation) {
        return nullptr;
    }
    // A plain pointer without a retain: the armature already holds a reference to its animation,
    // and one in return would keep both alive for ever.
    animation->_armature = armature;
    animation->autorelease();
    return animation;
}

int ArmatureAnimation::getMovementCount() const
{
    const ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop)
{
    const ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    if (data) {
        for (size_t i = 0; i < data->movements.size(); ++i) {
            // The first match wins, so a second movement with the same name can be reached only by
            // index.
            if (data->movements[i].name == movementName) {
                playWithIndex(static_cast<int>(i), durationTo, loop);
                return;
            }
        }
    }
    cocos2d::log(
        "armature %s has no movement \"%s\"", _armature ? _armature->getName().c_str() : "", movementName.c_str());
}

void ArmatureAnimation::playWithIndex(int movementIndex, int durationTo, int loop)
{
    (void)durationTo;
    const ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    // The index is checked before anything is touched, so a bad one leaves the current run going.
    if (!data || movementIndex < 0 || movementIndex >= static_cast<int>(data->movements.size())) {
        cocos2d::log("armature %s has no movement %d", _armature ? _armature->getName().c_str() : "", movementIndex);
        return;
    }
    const MovementData& movement = data->movements[static_cast<size_t>(movementIndex)];
    cocos2d::Vector<cocos2d::SpriteFrame*> frames;
    for (const std::string& name : movement.frames) {
        cocos2d::SpriteFrame* frame = Armature::findFrame(name);
        // Frames that can't be found are dropped and the rest close up: four names with one
        // missing play as three frames, one delay shorter.
        if (frame) {
            frames.pushBack(frame);
        }
    }
    cocos2d::Sprite* display = _armature->getDisplay();
    // Must come before the new run starts, as both carry the same tag and would otherwise change
    // the sprite's frame side by side.
    display->stopActionByTag(kMovementTag);
    _paused = false;
    _current = movement.name;
    // With no frame left the old run is already gone and the movement's name recorded, but the
    // sprite keeps the picture it had.
    if (frames.empty()) {
        return;
    }
    cocos2d::Animation* animation = cocos2d::Animation::createWithSpriteFrames(frames, movement.delay);
    cocos2d::Animate* animate = cocos2d::Animate::create(animation);
    // A negative loop defers to the movement's own flag. For a movement with loop true, -1
    // repeats, 0 plays once and 1 repeats for ever, not one extra time.
    const bool forever = loop < 0 ? movement.loop : loop != 0;
    cocos2d::Action* run = forever ? static_cast<cocos2d::Action*>(cocos2d::RepeatForever::create(animate))
                                   : static_cast<cocos2d::Action*>(animate);
    run->setTag(kMovementTag);
    display->runAction(run);
}

void ArmatureAnimation::stop()
{
    if (_armature) {
        _armature->getDisplay()->stopActionByTag(kMovementTag);
    }
    _paused = false;
}

void ArmatureAnimation::pause()
{
    cocos2d::Action* run = _armature ? _armature->getDisplay()->getActionByTag(kMovementTag) : nullptr;
    // Without a run there is nothing to hold, so the flag stays false and a later resume does
    // nothing.
    if (run && !_paused) {
        _paused = true;
        _armature->getDisplay()->pause();
    }
}

void ArmatureAnimation::resume()
{
    if (_paused && _armature) {
        _paused = false;
        _armature->getDisplay()->resume();
    }
}

bool ArmatureAnimation::isPlaying() const
{
    return _armature && _armature->getDisplay()->getActionByTag(kMovementTag) != nullptr && !_paused;
}

} // namespace cocostudio
