#pragma once
// What the armature stand-in knows of an ".ExportJson" file: the armatures it defines and, per
// animation, its movements with their length and looping. Bones and frames are not kept: nothing
// of an armature is drawn, but which movement plays and when it ends are observable.
//
// The file is JSON: {"armature_data": [{"name": "A"}, ...],
//                    "animation_data": [{"name": "A", "mov_data": [{"name": "play", "dr": 30,
//                                        "lp": true}, ...]}, ...]}
// "dr" is the movement's length in frames at 60 frames per second, "lp" whether it loops by default.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MovementData {
    std::string name;
    int durationFrames = 0;
    bool loop = false;
};

struct ArmatureDefinition {
    std::string name;
    std::vector<MovementData> movements;   // in file order

    const MovementData* movement(std::string_view movementName) const;
};

// Export files carry every bone's frames and grow large, but not this large.
inline constexpr std::size_t kMaxArmatureFileBytes = 16u * 1024u * 1024u;

// Parses the text of an export file with the guards of untrusted JSON (size cap, exponent check,
// iterative parse); false with a reason when it is not one.
bool parseArmatureFile(std::string_view text, std::vector<ArmatureDefinition>& out, std::string& error);

// Process-wide registry of the armatures of all added files.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads a resource file (through FileUtils) and registers its armatures. A missing or
    // malformed file logs an error and adds nothing. Adding a file twice is harmless.
    void addArmatureFileInfo(const std::string& configFilePath);
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null when no added file defines the name.
    const ArmatureDefinition* getArmatureData(const std::string& name) const;
    std::vector<std::string> addedFiles() const;

private:
    ArmatureDataManager() = default;
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<std::string>> m_fileArmatures;   // file -> names
    std::map<std::string, ArmatureDefinition> m_armatures;
};

} // namespace engine
