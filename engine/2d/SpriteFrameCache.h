#pragma once
// Named sprite frames, mostly read from the sheets the art generator packs.
//
// A sheet is a PNG and a frame list: an XML property list whose root
// dictionary holds "frames" (frame name -> dictionary with "frame"
// "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" true/false, "sourceSize"
// "{w,h}" and optionally "sourceColorRect") and "metadata" (with
// "textureFileName", the PNG's name relative to the frame list). The
// alternative keys "textureRect", "spriteOffset", "textureRotated" and
// "spriteSourceSize" are read too. See SpriteFrame for what the values mean.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the frame list (found through FileUtils) and the texture it names
    // (or, when it names none, the ".png" of the same base name). A list
    // whose frames are all still registered is not read again.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture file given (found through FileUtils).
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // True while every frame the list brought is still registered.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Registers a frame under a name, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);
    // The frame, or null with one log line naming it.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The frame or null, without logging.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);

    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() override;

    void addFramesFromFullPath(
        const std::string& plistFullPath, const std::string& textureName, Texture2D* texture, bool textureGiven);
    std::string plistKey(const std::string& plist) const;

    std::unordered_map<std::string, SpriteFrame*> _frames;
    // Frame list (full path) -> the names of the frames it brought.
    std::map<std::string, std::vector<std::string>> _loadedFiles;
};

} // namespace cocos2d
