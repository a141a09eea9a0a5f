/*
 * Keeps animations by name in one instance built on first use; adding a null animation is logged
 * and ignored, and a failed lookup is logged and gives null.
 */
#include "2d/AnimationCache.h"

#include "2d/Animation.h"

namespace cocos2d {

namespace {
AnimationCache* s_sharedAnimationCache = nullptr;
}

AnimationCache* AnimationCache::getInstance()
{
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new AnimationCache();
    }
    return s_sharedAnimationCache;
}

// The pointer is nulled as well as released, so the next getInstance() builds a new, empty cache.
void AnimationCache::destroyInstance() { CC_SAFE_RELEASE_NULL(s_sharedAnimationCache); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        log("AnimationCache: no animation given for %s", name.c_str());
        return;
    }
    _animations.insert(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name)
{
    Animation* animation = _animations.at(name);
    if (!animation) {
        log("AnimationCache: animation not found: %s", name.c_str());
    }
    return animation;
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

} // namespace cocos2d
