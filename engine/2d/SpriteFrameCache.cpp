/*
 * Reads XML frame lists into named, retained sprite frames and hands those out by name. The XML
 * first becomes a small tree of values; addFramesFromFullPath then picks the texture, checks each
 * entry's rectangle against it and registers the frame. Two tables have to agree: the frames by
 * name, and each loaded list's full path with the names it brought. A list found in the second
 * table is not read again, so removing a frame by name, by texture or for disuse also forgets the
 * lists that named it.
 */
#include "2d/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

namespace {

SpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// The few property-list value kinds a frame list uses.
struct PlistValue {
    enum class Type { None, Dict, Array, String, Number, Bool };
    Type type = Type::None;
    std::string text;
    double number = 0.0;
    bool boolean = false;
    std::vector<std::pair<std::string, PlistValue>> dict;
    std::vector<PlistValue> array;

    // Searches in document order, so the first of two equal keys wins. Gives null for an absent
    // key and for a value that is not a dictionary, whose dict stays empty.
    const PlistValue* get(const char* key) const
    {
        for (const auto& kv : dict) {
            if (kv.first == key) {
                return &kv.second;
            }
        }
        return nullptr;
    }
};

// Bounds the recursion of readValue on deeply nested input. The root value has depth 0, so a value
// at depth 33 makes the whole list invalid.
constexpr int kMaxDepth = 32;

// Converts one element and, through recursion, its children. False means broken structure and
// travels up through all callers, so one bad entry rejects the whole document.
bool readValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth)
{
    if (depth > kMaxDepth) {
        return false;
    }
    const char* name = e->Name();
    const char* text = e->GetText();
    std::string tag = name ? name : "";
    if (tag == "dict") {
        out.type = PlistValue::Type::Dict;
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::string(k->Name()) != "key") {
                return false;
            }
            // Keys and values are siblings in turn: the value is the element after its key. Moving
            // k onto the value below lets the loop step land on the next key.
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) {
                return false;
            }
            PlistValue value;
            if (!readValue(v, value, depth + 1)) {
                return false;
            }
            out.dict.emplace_back(k->GetText() ? k->GetText() : "", std::move(value));
            k = v;
        }
        return true;
    }
    if (tag == "array") {
        out.type = PlistValue::Type::Array;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue value;
            if (!readValue(c, value, depth + 1)) {
                return false;
            }
            out.array.push_back(std::move(value));
        }
        return true;
    }
    if (tag == "string") {
        out.type = PlistValue::Type::String;
        out.text = text ? text : "";
        return true;
    }
    if (tag == "integer" || tag == "real") {
        out.type = PlistValue::Type::Number;
        out.number = text ? std::strtod(text, nullptr) : 0.0;
        return true;
    }
    if (tag == "true" || tag == "false") {
        out.type = PlistValue::Type::Bool;
        out.boolean = tag == "true";
        return true;
    }
    // Other kinds (data, date) carry nothing a frame list needs.
    out.type = PlistValue::Type::None;
    return true;
}

// Reads the numbers of "{{x,y},{w,h}}" or "{x,y}" in order.
std::vector<float> numbersIn(const std::string& s)
{
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot looks like the start of a number but strtof consumes nothing, so
            // step over it or the loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Demands exactly four numbers: "{{2,3},{40,50}}" gives origin 2,3 and size 40 by 50. On failure
// out is left untouched.
bool readRect(const PlistValue* v, Rect& out)
{
    if (!v || v->type != PlistValue::Type::String) {
        return false;
    }
    auto n = numbersIn(v->text);
    if (n.size() != 4) {
        return false;
    }
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Writes a and b only on success, so callers can put a default in them first and ignore the
// result.
bool readPair(const PlistValue* v, float& a, float& b)
{
    if (!v || v->type != PlistValue::Type::String) {
        return false;
    }
    auto n = numbersIn(v->text);
    if (n.size() != 2) {
        return false;
    }
    a = n[0];
    b = n[1];
    return true;
}

bool readBool(const PlistValue* v) { return v && v->type == PlistValue::Type::Bool && v->boolean; }

// Keeps the trailing slash so that a file name can be appended directly: "ui/hero.plist" gives
// "ui/", and a path without a slash gives an empty string.
std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, not to an extension: "v1.2/hero" becomes
    // "v1.2/hero.png", while "ui/hero.plist" becomes "ui/hero.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ".png";
    }
    return path.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new SpriteFrameCache();
    }
    return s_sharedSpriteFrameCache;
}

// Drops the singleton's own reference and nulls the pointer, so a later getInstance starts with a
// new, empty cache.
void SpriteFrameCache::destroyInstance() { CC_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache); }

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

// Gives the key under which a load records its list. An unresolved name is returned as it stands,
// so the lookup still has something to search for.
std::string SpriteFrameCache::plistKey(const std::string& plist) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    addFramesFromFullPath(plist, std::string(), nullptr, false);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName)
{
    // An empty texture name counts as not given, and the texture is then chosen as in the overload
    // without one.
    addFramesFromFullPath(plist, textureFileName, nullptr, !textureFileName.empty());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (!texture) {
        log("SpriteFrameCache: no texture given for %s", plist.c_str());
        return;
    }
    addFramesFromFullPath(plist, std::string(), texture, true);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _loadedFiles.count(plistKey(plist)) > 0;
}

// Loads one list in order: resolve the path, parse, choose the texture, register frames, record
// the list. Failures before the frame loop log and return with both tables unchanged, so a later
// call can try again; a bad single frame is merely skipped.
void SpriteFrameCache::addFramesFromFullPath(
    const std::string& plist, const std::string& textureName, Texture2D* texture, bool textureGiven)
{
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache: frame list not found: %s", plist.c_str());
        return;
    }
    if (_loadedFiles.count(fullPath)) {
        return;
    }
    std::string xml = files->getStringFromFile(fullPath);
    tinyxml2::XMLDocument doc;
    PlistValue root;
    const tinyxml2::XMLElement* top = nullptr;
    // The tests run left to right: top is assigned before it is used, and root is filled only when
    // the plist element has a child.
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS || !(top = doc.FirstChildElement("plist"))
        || !top->FirstChildElement() || !readValue(top->FirstChildElement(), root, 0)
        || root.type != PlistValue::Type::Dict) {
        log("SpriteFrameCache: %s is not a valid frame list", plist.c_str());
        return;
    }
    const PlistValue* frames = root.get("frames");
    if (!frames || frames->type != PlistValue::Type::Dict || frames->dict.empty()) {
        log("SpriteFrameCache: %s has no frames", plist.c_str());
        return;
    }

    // A texture object passed in wins, then a given file name, then the name in the metadata, and
    // last the list's own path with a .png extension.
    if (!texture) {
        std::string texturePath;
        if (textureGiven) {
            texturePath = textureName;
        } else {
            const PlistValue* meta = root.get("metadata");
            const PlistValue* named = meta ? meta->get("textureFileName") : nullptr;
            if (named && named->type == PlistValue::Type::String && !named->text.empty()) {
                // A relative name is resolved against the list's directory: "hero.png" named in
                // "/res/ui.plist" becomes "/res/hero.png". A leading slash keeps the path as it
                // is.
                texturePath = named->text[0] == '/' ? named->text : directoryOf(fullPath) + named->text;
            } else {
                texturePath = withPngExtension(fullPath);
            }
        }
        texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
        if (!texture) {
            log("SpriteFrameCache: no texture for %s (%s)", plist.c_str(), texturePath.c_str());
            return;
        }
    }

    float texW = static_cast<float>(texture->getPixelsWide());
    float texH = static_cast<float>(texture->getPixelsHigh());
    std::vector<std::string> names;
    for (const auto& entry : frames->dict) {
        const PlistValue& f = entry.second;
        Rect rect;
        if (!readRect(f.get("frame"), rect) && !readRect(f.get("textureRect"), rect)) {
            log("SpriteFrameCache: frame %s in %s has no rectangle", entry.first.c_str(), plist.c_str());
            continue;
        }
        bool rotated = readBool(f.get("rotated")) || readBool(f.get("textureRotated"));
        // The rectangle holds the upright size, so a rotated frame covers swapped sides in the
        // texture. A 30 by 50 frame at 0,0 takes up 50 by 30 there: it fits a texture 64 wide and
        // 40 high when rotated, but not when upright.
        float regionW = rotated ? rect.size.height : rect.size.width;
        float regionH = rotated ? rect.size.width : rect.size.height;
        if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0
            || rect.origin.x + regionW > texW || rect.origin.y + regionH > texH) {
            log("SpriteFrameCache: frame %s in %s lies outside its texture", entry.first.c_str(), plist.c_str());
            continue;
        }
        Vec2 offset;
        if (!readPair(f.get("offset"), offset.x, offset.y)) {
            readPair(f.get("spriteOffset"), offset.x, offset.y);
        }
        // Starts from the rectangle's size, so a frame without a source size measures as
        // untrimmed. The check below restores that default when the list gives a zero or negative
        // side.
        Size source = rect.size;
        if (!readPair(f.get("sourceSize"), source.width, source.height)) {
            readPair(f.get("spriteSourceSize"), source.width, source.height);
        }
        if (source.width <= 0 || source.height <= 0) {
            source = rect.size;
        }
        // Not autoreleased: the cache holds the only reference, so that
        // removeUnusedSpriteFrames sees unused frames at once.
        auto* frame = new (std::nothrow) SpriteFrame();
        if (!frame || !frame->initWithTexture(texture, rect, rotated, offset, source)) {
            delete frame;
            continue;
        }
        addSpriteFrame(frame, entry.first);
        // addSpriteFrame took its own reference, so this gives up the one from new and leaves the
        // cache as sole owner.
        frame->release();
        names.push_back(entry.first);
    }
    // Skipped frames are not among these names. The list therefore counts as loaded without them,
    // and they are not reported again on the next call.
    _loadedFiles[fullPath] = std::move(names);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName)
{
    if (!frame) {
        log("SpriteFrameCache: no frame given for %s", frameName.c_str());
        return;
    }
    // Retain before the release below: registering the same frame again under its name could
    // otherwise destroy it in between.
    frame->retain();
    auto it = _frames.find(frameName);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(frameName, frame);
    }
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const
{
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) {
        log("SpriteFrameCache: frame not found: %s", name.c_str());
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& entry : _frames) {
        entry.second->release();
    }
    _frames.clear();
    _loadedFiles.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    bool removed = false;
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of one is the cache's own reference, so no one else retains the frame. Code that
        // merely keeps a raw pointer is not counted and loses the frame here.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // With nothing removed the lists cannot have become incomplete, so the scan over them is
    // skipped.
    if (!removed) {
        return;
    }
    // A list counts as loaded only while all of its frames are here.
    for (auto it = _loadedFiles.begin(); it != _loadedFiles.end();) {
        bool complete = true;
        for (const auto& name : it->second) {
            if (!_frames.count(name)) {
                complete = false;
                break;
            }
        }
        it = complete ? std::next(it) : _loadedFiles.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        return;
    }
    it->second->release();
    _frames.erase(it);
    // Forgets each list that named this frame, so that adding the list again reads it and brings
    // the frame back. The other frames of those lists stay registered.
    for (auto f = _loadedFiles.begin(); f != _loadedFiles.end();) {
        bool listed = false;
        for (const auto& n : f->second) {
            if (n == name) {
                listed = true;
                break;
            }
        }
        f = listed ? _loadedFiles.erase(f) : std::next(f);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = _loadedFiles.find(plistKey(plist));
    if (it == _loadedFiles.end()) {
        return;
    }
    // The names are moved out first because erasing the entry destroys the vector that held them.
    std::vector<std::string> names = std::move(it->second);
    _loadedFiles.erase(it);
    for (const auto& name : names) {
        auto f = _frames.find(name);
        // A name can occur twice in a list, and at its second turn the frame is already gone.
        if (f != _frames.end()) {
            f->second->release();
            _frames.erase(f);
        }
    }
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    if (!texture) {
        return;
    }
    // Names are collected first because removeSpriteFrameByName erases from _frames, which would
    // invalidate the iterator of a loop running over it.
    std::vector<std::string> names;
    for (const auto& entry : _frames) {
        // getTexture may load the file of a frame that was registered by file name and not shown
        // yet.
        if (entry.second->getTexture() == texture) {
            names.push_back(entry.first);
        }
    }
    for (const auto& name : names) {
        removeSpriteFrameByName(name);
    }
}

} // namespace cocos2d
