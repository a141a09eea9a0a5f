#pragma once
// A node that shows one registered armature (ArmatureDataManager): a sprite
// at its centre that its animation runs frames on. Its content size is the
// first frame's, its anchor the centre, like a sprite's.
//
// An armature whose name nobody registered is logged and made empty: it
// shows nothing, and playing it does nothing.
#include <string>

#include "2d/Node.h"
#include "cocostudio/ArmatureAnimation.h"
#include "cocostudio/ArmatureDataManager.h"

namespace cocos2d {
class Sprite;
class SpriteFrame;
} // namespace cocos2d

namespace cocostudio {

class Armature : public cocos2d::Node {
public:
    static Armature* create();
    static Armature* create(const std::string& name);
    ~Armature() override;

    bool init() override;
    virtual bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return _animation; }
    // Null for an empty armature.
    const ArmatureData* getArmatureData() const { return _data; }
    // The sprite the frames are shown on.
    cocos2d::Sprite* getDisplay() const { return _display; }

    // The frame of a movement's name: a sprite frame of that name, or the
    // whole image of that file; null (logged once per name) when neither.
    static cocos2d::SpriteFrame* findFrame(const std::string& name);

protected:
    Armature() = default;

private:
    ArmatureAnimation* _animation = nullptr;
    const ArmatureData* _data = nullptr;
    cocos2d::Sprite* _display = nullptr;
};

} // namespace cocostudio
