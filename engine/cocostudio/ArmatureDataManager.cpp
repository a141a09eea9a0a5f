/*
 * Reads armature files into two maps: one from armature name to its movements, which lookups use,
 * and one from file path to the names it brought, which makes repeated loads cheap and removal
 * possible. Loading parses the JSON, puts the listed sheets into the sprite-frame cache, then
 * copies each usable armature out of the document. Entries that can't be used are skipped one by
 * one, so the rest of the file still loads.
 */
#include "cocostudio/ArmatureDataManager.h"

#include <cmath>

#include <rapidjson/document.h>

#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace cocostudio {

namespace {

// Made on the first getInstance and null again after destroyInstance, so a later call starts with
// no armatures. Data pointers handed out earlier end with the old instance.
ArmatureDataManager* s_instance = nullptr;

// Longest lists and names an armature file may hold; anything past them is
// cut off with a log line, so a broken file cannot grow without end.
constexpr size_t kMaxArmatures = 256;
constexpr size_t kMaxMovements = 64;
constexpr size_t kMaxFrames = 512;

// A missing key and a value that isn't a string both come back as an empty string, so callers need
// a single test. The length is passed on, which keeps text with an embedded zero whole.
std::string stringMember(const rapidjson::Value& object, const char* key)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) {
        return std::string();
    }
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Fills out step by step and returns false when no usable frame name was found; out may then be
// partly filled and should be dropped. Name, delay and loop are optional and leave the struct's
// defaults in place.
bool readMovement(const rapidjson::Value& value, const std::string& path, MovementData* out)
{
    if (!value.IsObject()) {
        return false;
    }
    out->name = stringMember(value, "name");
    auto delay = value.FindMember("delay");
    if (delay != value.MemberEnd() && delay->value.IsNumber()) {
        double d = delay->value.GetDouble();
        // Both ends are excluded: 0 and 3600 fall back to the default, 0.05 is kept. A delay that
        // isn't a number at all keeps the default without a log line.
        if (std::isfinite(d) && d > 0.0 && d < 3600.0) {
            out->delay = static_cast<float>(d);
        } else {
            cocos2d::log(
                "armature file %s: movement \"%s\" has a bad delay; 0.1 s used", path.c_str(), out->name.c_str());
        }
    }
    auto loop = value.FindMember("loop");
    if (loop != value.MemberEnd() && loop->value.IsBool()) {
        out->loop = loop->value.GetBool();
    }
    auto frames = value.FindMember("frames");
    if (frames == value.MemberEnd() || !frames->value.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& f : frames->value.GetArray()) {
        // Counts the names kept, not the entries read, so empty strings and non-strings don't use
        // up the limit.
        if (out->frames.size() >= kMaxFrames) {
            cocos2d::log("armature file %s: movement \"%s\" keeps its first %zu frames", path.c_str(),
                out->name.c_str(), kMaxFrames);
            break;
        }
        if (f.IsString() && f.GetStringLength() > 0) {
            out->frames.emplace_back(f.GetString(), f.GetStringLength());
        }
    }
    return !out->frames.empty();
}

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!s_instance) {
        s_instance = new ArmatureDataManager();
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    // Only files that parsed to an object are recorded, so a path that was missing or broken is
    // tried afresh on the next call.
    if (_files.count(configFilePath)) {
        return;
    }
    cocos2d::FileUtils* fu = cocos2d::FileUtils::getInstance();
    if (configFilePath.empty() || !fu->isFileExist(configFilePath)) {
        cocos2d::log("armature file is not found [%s]", configFilePath.c_str());
        return;
    }
    std::string text = fu->getStringFromFile(configFilePath);
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deeply nested input can't exhaust the
    // call stack. The comments flag lets the files carry comments.
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("armature file %s does not parse; left out", configFilePath.c_str());
        return;
    }

    // The frame lists the movements draw from.
    auto sheets = doc.FindMember("sheets");
    if (sheets != doc.MemberEnd() && sheets->value.IsArray()) {
        for (const rapidjson::Value& s : sheets->value.GetArray()) {
            if (s.IsString() && s.GetStringLength() > 0) {
                cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s.GetString());
            }
        }
    }

    // This creates the entry, so from here on the file counts as loaded, even when it has no
    // armatures list. The reference stays valid while the loop below fills it, since nothing else
    // is added to this map meanwhile.
    std::vector<std::string>& names = _files[configFilePath];
    auto armatures = doc.FindMember("armatures");
    if (armatures == doc.MemberEnd() || !armatures->value.IsArray()) {
        cocos2d::log("armature file %s has no \"armatures\" list", configFilePath.c_str());
        return;
    }
    for (const rapidjson::Value& a : armatures->value.GetArray()) {
        if (names.size() >= kMaxArmatures) {
            cocos2d::log("armature file %s keeps its first %zu armatures", configFilePath.c_str(), kMaxArmatures);
            break;
        }
        if (!a.IsObject()) {
            continue;
        }
        ArmatureData data;
        data.name = stringMember(a, "name");
        if (data.name.empty()) {
            cocos2d::log("armature file %s: an armature without a name is left out", configFilePath.c_str());
            continue;
        }
        auto movements = a.FindMember("movements");
        if (movements != a.MemberEnd() && movements->value.IsArray()) {
            // An armature stays registered even if none of its movements can be used; it then has
            // a movement count of 0.
            for (const rapidjson::Value& m : movements->value.GetArray()) {
                if (data.movements.size() >= kMaxMovements) {
                    cocos2d::log("armature %s keeps its first %zu movements", data.name.c_str(), kMaxMovements);
                    break;
                }
                MovementData movement;
                if (readMovement(m, configFilePath, &movement)) {
                    data.movements.push_back(movement);
                } else {
                    cocos2d::log("armature %s: a movement without frames is left out", data.name.c_str());
                }
            }
        }
        names.push_back(data.name);
        // A name that is already registered, by this file or another, gets the newer data. The map
        // entry is assigned in place, so pointers to it now see the new movements.
        _armatures[data.name] = data;
    }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    auto it = _files.find(configFilePath);
    if (it == _files.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        _armatures.erase(name);
    }
    _files.erase(it);
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const
{
    // The address stays good when other armatures are added, because a std::map doesn't move its
    // elements.
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : &it->second;
}

} // namespace cocostudio
