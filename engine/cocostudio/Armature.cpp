/*
 * Builds a node around one sprite and joins it to registered armature data by name. Creation makes
 * the animation and the sprite first, then looks the name up and shows the first frame that can be
 * found. The animation later draws its frames through the same static frame lookup, which tries
 * the sprite-frame cache before the disk.
 */
#include "cocostudio/Armature.h"

#include <new>
#include <set>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocostudio {

Armature* Armature::create() { return create(std::string()); }

Armature* Armature::create(const std::string& name)
{
    Armature* armature = new (std::nothrow) Armature();
    if (armature && armature->init(name)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::~Armature()
{
    if (_animation) {
        _animation->release();
    }
}

bool Armature::init() { return init(std::string()); }

bool Armature::init(const std::string& name)
{
    if (!Node::init()) {
        return false;
    }
    _animation = ArmatureAnimation::create(this);
    if (!_animation) {
        return false;
    }
    // The animation arrives autoreleased, so this reference keeps it alive past the current pool.
    // The destructor gives it back, also when a later step here fails and create deletes the
    // half-built node.
    _animation->retain();
    _display = cocos2d::Sprite::create();
    if (!_display) {
        return false;
    }
    addChild(_display);
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    // Set ahead of both early returns, because the animation's log lines name the armature by it.
    setName(name);
    if (name.empty()) {
        return true;
    }
    // Points into the manager's map, not to a copy, so it holds only while that entry stays
    // registered.
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!_data) {
        cocos2d::log("armature \"%s\" is not registered; it shows nothing", name.c_str());
        return true;
    }
    // Sized by the first frame that exists, which it shows until played.
    for (const MovementData& m : _data->movements) {
        // The search crosses movements: if no frame of the first one resolves, the second one's
        // are tried. A frame with an original size of 80 x 60 puts the sprite at (40, 30).
        for (const std::string& f : m.frames) {
            cocos2d::SpriteFrame* frame = findFrame(f);
            if (frame) {
                _display->setSpriteFrame(frame);
                const cocos2d::Size& size = frame->getOriginalSize();
                setContentSize(size);
                _display->setPosition(size.width / 2, size.height / 2);
                return true;
            }
        }
    }
    return true;
}

cocos2d::SpriteFrame* Armature::findFrame(const std::string& name)
{
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::SpriteFrame* frame = cache->findSpriteFrame(name);
    if (frame) {
        return frame;
    }
    if (cocos2d::FileUtils::getInstance()->isFileExist(name)) {
        cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(name);
        if (texture) {
            frame = cocos2d::SpriteFrame::createWithTexture(
                texture, cocos2d::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
            if (frame) {
                // Kept in the cache, so a coin that plays a hundred times
                // decodes its image once.
                cache->addSpriteFrame(frame, name);
                return frame;
            }
        }
    }
    static std::set<std::string> logged;
    if (logged.insert(name).second) {
        cocos2d::log("armature frame is not found [%s]", name.c_str());
    }
    return nullptr;
}

} // namespace cocostudio
