/*
 * Plays the death of a caught fish on a sprite of its own, so the fish itself can be removed at
 * once. play() places the sprite where the fish was, runs the frames named by deathFrames() on it,
 * adds the sounds and lets the sprite remove itself.
 */
#include "games/fish/FISHDieFishLayer.h"

#include <new>

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "common/AudioManager.h"
#include "games/fish/FISHRules.h"
#include "rules/FISHKindTable.h"

USING_NS_CC;

FISHDieFishLayer* FISHDieFishLayer::create()
{
    FISHDieFishLayer* layer = new (std::nothrow) FISHDieFishLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

std::vector<std::string> FISHDieFishLayer::deathFrames(int kind)
{
    std::vector<std::string> names;
    if (kind < 1 || kind >= FISH_KIND_COUNT) {
        return names;
    }
    const FISHKindInfo& info = fishKindInfo(kind);
    // Also keeps the loop below from running forever, as it would never gain a name.
    if (info.dyingFrames <= 0) {
        return names;
    }
    // Short deaths run their frames again so that every death lasts a while.
    while (static_cast<int>(names.size()) < kMinFrames) {
        // Dying frames are numbered on from the swim frames, and whole rounds are added: with 12
        // swim and 3 dying frames it adds 13 to 15 three times, making 9 names.
        for (int f = info.swimFrames + 1; f <= info.swimFrames + info.dyingFrames; ++f) {
            names.push_back("images/" + fishFrameName(kind, f));
        }
    }
    return names;
}

Sprite* FISHDieFishLayer::play(int kind, const Vec2& point, float rotation)
{
    if (kind < 1 || kind >= FISH_KIND_COUNT) {
        return nullptr;
    }
    Sprite* sprite = Sprite::createWithSpriteFrameName(fishFrameName(kind, 1));
    // No sprite means no sound either, because the function leaves before playDeathSound().
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(point);
    sprite->setRotation(rotation);
    addChild(sprite);

    Vector<SpriteFrame*> frames;
    for (const std::string& name : deathFrames(kind)) {
        // Frames that are not in the cache are skipped, which shortens the death.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames.pushBack(frame);
        }
    }
    Vector<FiniteTimeAction*> steps;
    if (!frames.empty()) {
        steps.pushBack(Animate::create(Animation::createWithSpriteFrames(frames, fishKindInfo(kind).dyingDelay)));
    }
    // Added even when no frame was found; the sprite then goes as soon as its action runs.
    steps.pushBack(RemoveSelf::create());
    sprite->runAction(Sequence::create(steps));
    playDeathSound(kind);
    return sprite;
}

void FISHDieFishLayer::playDeathSound(int kind)
{
    for (const std::string& name : fishDeathSounds(kind)) {
        AudioManager::getInstance()->playEffect("Sound/fishing/Effect/" + name);
    }
}
