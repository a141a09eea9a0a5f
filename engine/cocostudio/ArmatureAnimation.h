#pragma once
// Plays the movements of one Armature: by name or by index, once or in a
// loop, on the armature's display sprite.
#include <string>

#include "base/Ref.h"

namespace cocostudio {

class Armature;

class ArmatureAnimation : public cocos2d::Ref {
public:
    // Not retained: the armature owns its animation and outlives it.
    static ArmatureAnimation* create(Armature* armature);

    // loop: -1 as the movement says, 0 once, anything else for ever.
    // durationTo (the blend time of skeletal armatures) is accepted and not
    // used: movements here are frame runs. An unknown name or index is
    // logged and nothing changes.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int movementIndex, int durationTo = -1, int loop = -1);
    void stop();
    void pause();
    void resume();

    // True from a play until it stops or a one-time run ends.
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    int getMovementCount() const;
    // The movement played last; empty before the first.
    const std::string& getCurrentMovementID() const { return _current; }

protected:
    ArmatureAnimation() = default;

private:
    Armature* _armature = nullptr;
    std::string _current;
    bool _paused = false;
};

} // namespace cocostudio
