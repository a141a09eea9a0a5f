#pragma once
// Armatures: small named animations a game plays by name ("coin1"), read
// from armature files. The files keep the ".ExportJson" names the code
// registers, but hold the engine's own JSON (see README.md, "Armatures"):
// each armature is a list of movements, and each movement a run of sprite
// frames with a delay and a loop flag.
//
// addArmatureFileInfo reads a file once (a second call with the same path
// does nothing); an unreadable or malformed file, an armature without a
// name and a movement without frames are logged and left out.
#include <map>
#include <string>
#include <vector>

namespace cocostudio {

struct MovementData {
    std::string name;
    // Sprite-frame names (or image files when no frame has the name).
    std::vector<std::string> frames;
    float delay = 0.1f; // seconds per frame
    bool loop = true;   // what playing with loop -1 does
};

struct ArmatureData {
    std::string name;
    std::vector<MovementData> movements;
};

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    void addArmatureFileInfo(const std::string& configFilePath);
    // Forgets the armatures a file brought (sprite frames stay in their cache).
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null when no registered file has an armature of that name.
    const ArmatureData* getArmatureData(const std::string& name) const;

private:
    ArmatureDataManager() = default;

    std::map<std::string, ArmatureData> _armatures;
    // File path -> the armature names it brought.
    std::map<std::string, std::vector<std::string>> _files;
};

} // namespace cocostudio
