#pragma once
// What the armature stand-in knows of an ".ExportJson" file: the armatures it defines (their
// bones in a tree, each with the pictures it can show) and, per animation, its movements with
// their length, looping and the keyframes of each bone.
//
// The file is JSON (docs/armature-format.md):
//   {"armature_data": [{"name": "A", "bone_data": [{"name": "b", "parent": "root", "x": 0, "y": 0,
//                        "z": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
//                        "display_data": [{"name": "A_b.png"}]}, ...]}, ...],
//    "animation_data": [{"name": "A", "mov_data": [{"name": "play", "dr": 30, "lp": true, "sc": 1,
//                         "mov_bone_data": [{"name": "b", "frame_data": [{"fi": 0, "x": 0, ...,
//                         "dI": 0, "color": {"a": 255}}, ...]}]}, ...]}, ...],
//    "config_file_path": ["A0.plist"]}
// "dr" is the movement's length in frames, played at 60 frames per second times "sc"; "lp"
// whether it loops by default. Angles "kX", "kY" are radians, positive turning clockwise as the
// engine's rotation does (equal values rotate, different ones skew); "cX", "cY" scale.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a bone (or a picture on it) sits in its parent's space.
struct BoneTransform {
    float x = 0;
    float y = 0;
    float skewX = 0;    // radians, clockwise
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;
};

struct DisplayData {
    std::string frameName;   // a frame of the armature's sheets
    BoneTransform skin;      // the picture's place on its bone
};

struct BoneData {
    std::string name;
    int parent = -1;         // index into the armature's bones, always below this bone's own
    BoneTransform bind;
    int z = 0;
    std::vector<DisplayData> displays;
};

// One key of a bone in a movement. Position and angles add to the bone's bind transform, scales
// multiply it, z adds to its z; the display index and z hold until the next key, the rest is
// interpolated towards it unless `tween` is off.
struct BoneKey {
    int frame = 0;
    BoneTransform offset;
    int z = 0;
    int displayIndex = 0;    // -1 shows no picture
    float alpha = 1;         // 0..1
    bool tween = true;
};

struct BoneTrack {
    int bone = -1;                // index into the armature's bones
    std::vector<BoneKey> keys;    // by frame, strictly increasing
};

struct MovementData {
    std::string name;
    int durationFrames = 0;
    bool loop = false;
    float speed = 1;             // frames advance at 60 * speed per second
    std::vector<BoneTrack> tracks;

    float framesPerSecond() const { return 60.0f * speed; }
};

struct ArmatureDefinition {
    std::string name;
    std::vector<BoneData> bones;           // parents before children
    std::vector<MovementData> movements;   // in file order
    std::vector<std::string> sheets;       // the sheet files of its pictures, resource names

    const MovementData* movement(std::string_view movementName) const;
    int boneIndex(std::string_view boneName) const;
};

// Export files carry every bone's frames and grow large, but not this large.
inline constexpr std::size_t kMaxArmatureFileBytes = 16u * 1024u * 1024u;
// Beyond these an armature is not art but an attack on the frame time.
inline constexpr std::size_t kMaxArmatureBones = 256;
inline constexpr std::size_t kMaxBoneKeys = 4096;

// Parses the text of an export file with the guards of untrusted JSON (size cap, exponent check,
// iterative parse); false with a reason when it is not one. Sheet names stay as the file gives
// them (relative to the file's folder).
bool parseArmatureFile(std::string_view text, std::vector<ArmatureDefinition>& out, std::string& error);

// Process-wide registry of the armatures of all added files.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads a resource file (through FileUtils), registers its armatures and loads their sheets
    // (next to the file) into the sprite-frame cache. A missing or malformed file logs an error
    // and adds nothing. Adding a file twice is harmless.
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
