#pragma once
// Animations kept by name for the whole program.
#include <cstddef>
#include <string>

#include "base/Map.h"
#include "base/Ref.h"

namespace cocos2d {

class Animation;

class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // The animation, or null with one log line naming it.
    Animation* getAnimation(const std::string& name);
    void removeAnimation(const std::string& name);
    void removeAllAnimations() { _animations.clear(); }
    size_t getAnimationCount() const { return static_cast<size_t>(_animations.size()); }

private:
    AnimationCache() = default;
    ~AnimationCache() override = default;

    Map<std::string, Animation*> _animations;
};

} // namespace cocos2d
