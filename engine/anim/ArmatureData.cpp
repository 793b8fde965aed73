/*
 * Turns the JSON text of an armature export into ArmatureDefinition values and keeps them in a
 * registry keyed by name. parseArmatureFile first reads the bones of each armature and then
 * attaches movements to the definitions by name, because a track stores a bone's index and so
 * needs the final bone order. Small readers fetch one member each and fall back when it is absent
 * or of the wrong type, so a bad entry is defaulted or skipped without failing the file.
 * addArmatureFileInfo reads, parses and loads sheets before it takes the mutex that guards both
 * registry maps.
 */
#include "engine/anim/ArmatureData.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonGuard.h"
#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Value = rapidjson::Value;

// Numbers of a file are art, so anything not finite or absurdly large is taken as absent: one
// bad key must not put a bone at infinity, where every later transform turns to NaN.
float number(const Value& object, const char* key, float fallback)
{
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber()) {
        return fallback;
    }
    const double v = it->value.GetDouble();
    // An absurd value is dropped, not limited: 1e7 gives the fallback, whereas integer() would
    // clamp it to its range.
    return std::isfinite(v) && std::abs(v) <= 1e6 ? static_cast<float>(v) : fallback;
}

int integer(const Value& object, const char* key, int fallback, int low, int high)
{
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber()) {
        return fallback;
    }
    const double v = it->value.GetDouble();
    // Clamped while still a double, because converting a double outside the int range is
    // undefined. With a range of -100000..100000, 1e12 gives 100000; a fraction is cut towards
    // zero, so 2.7 gives 2.
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)))
                            : fallback;
}

// The pointer leads into the parsed document, so callers must copy the text if it is to outlive
// that document. Null stands both for an absent member and for one that is not a string.
const char* string(const Value& object, const char* key)
{
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : nullptr;
}

const Value* array(const Value& object, const char* key)
{
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

// Serves bind poses, skins and keys alike. Callers pass a scale fallback of 1 because scales
// multiply: an omitted one then leaves the size unchanged, as an omitted offset or angle of 0
// does.
BoneTransform transformOf(const Value& v, float scaleFallback)
{
    BoneTransform t;
    t.x = number(v, "x", 0);
    t.y = number(v, "y", 0);
    t.skewX = number(v, "kX", 0);
    t.skewY = number(v, "kY", 0);
    t.scaleX = number(v, "cX", scaleFallback);
    t.scaleY = number(v, "cY", scaleFallback);
    return t;
}

constexpr int kMaxZ = 100000;

// Bones as the file lists them, reordered so that every parent comes before its children; a
// parent that is unknown, or a loop of parents, leaves the bone at the root.
std::vector<BoneData> readBones(const Value& armature)
{
    // The parent stays a name until the ordering below, since its final index is not known while
    // bones are still being read.
    struct Raw {
        BoneData bone;
        std::string parent;
    };
    std::vector<Raw> raw;
    if (const Value* bones = array(armature, "bone_data")) {
        for (const Value& b : bones->GetArray()) {
            // Counts accepted bones, not entries. It also bounds the ordering passes below, whose
            // cost grows much faster than the number of bones.
            if (raw.size() == kMaxArmatureBones) {
                break;
            }
            const char* name = b.IsObject() ? string(b, "name") : nullptr;
            if (name == nullptr) {
                continue;
            }
            Raw r;
            r.bone.name = name;
            r.bone.bind = transformOf(b, 1);
            r.bone.z = integer(b, "z", 0, -kMaxZ, kMaxZ);
            if (const char* parent = string(b, "parent")) {
                r.parent = parent;
            }
            if (const Value* displays = array(b, "display_data")) {
                for (const Value& d : displays->GetArray()) {
                    const char* frame = d.IsObject() ? string(d, "name") : nullptr;
                    if (frame == nullptr || r.bone.displays.size() == 64) {
                        continue;
                    }
                    DisplayData display{frame, {}};
                    // The first skin entry alone is used; without one the picture keeps the
                    // default transform and sits directly on its bone.
                    if (const Value* skins = array(d, "skin_data"); skins && !skins->Empty() && (*skins)[0].IsObject()) {
                        display.skin = transformOf((*skins)[0], 1);
                    }
                    r.bone.displays.push_back(std::move(display));
                }
            }
            raw.push_back(std::move(r));
        }
    }
    std::vector<BoneData> ordered;
    std::vector<bool> placed(raw.size(), false);
    // Searches the bones already placed, so a result is a final index and lies below that of the
    // bone about to be placed. Among bones of the same name it finds the one placed first.
    auto indexOf = [&](const std::string& name) {
        for (size_t i = 0; i < ordered.size(); ++i) {
            if (ordered[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Tells a parent that is still waiting to be placed from one that was never read; waiting for
    // the latter would strand the bone.
    auto known = [&](const std::string& name) {
        return std::any_of(raw.begin(), raw.end(), [&](const Raw& r) { return r.bone.name == name; });
    };
    // Repeats until a pass places nothing. With the file order hand, arm (parent of hand), the
    // first pass skips hand and places arm at 0; the second places hand at 1 with parent 0; the
    // third finds nothing to do and ends the loop.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (placed[i]) {
                continue;
            }
            const int parent = raw[i].parent.empty() ? -1 : indexOf(raw[i].parent);
            if (parent >= 0 || raw[i].parent.empty() || !known(raw[i].parent)) {
                raw[i].bone.parent = parent;
                ordered.push_back(raw[i].bone);
                placed[i] = true;
                progress = true;
            }
        }
    }
    // Bones left over form a loop or hang below one: if A and B name each other and C names A, all
    // three end up at the root. Keeping them, detached, preserves the rule that a parent's index
    // is below its child's.
    for (size_t i = 0; i < raw.size(); ++i) {
        if (!placed[i]) {   // in a loop of parents
            raw[i].bone.parent = -1;
            ordered.push_back(raw[i].bone);
        }
    }
    return ordered;
}

// Needs def.bones in final order, as the bone name is resolved to an index here. A bone of -1
// marks a track to discard, and the caller also drops one without keys, so stored tracks have a
// valid bone and at least one key.
BoneTrack readTrack(const Value& boneMovement, const ArmatureDefinition& def, int durationFrames)
{
    BoneTrack track;
    const char* name = string(boneMovement, "name");
    track.bone = name == nullptr ? -1 : def.boneIndex(name);
    const Value* frames = array(boneMovement, "frame_data");
    if (track.bone < 0 || frames == nullptr) {
        track.bone = -1;
        return track;
    }
    for (const Value& f : frames->GetArray()) {
        // The cap is applied in file order, before sorting and before keys on the same frame are
        // merged.
        if (!f.IsObject() || track.keys.size() == kMaxBoneKeys) {
            continue;
        }
        BoneKey key;
        // Keeps keys inside the movement: in one of 30 frames, a key at 45 moves to 30 and
        // competes with any other key there.
        key.frame = integer(f, "fi", 0, 0, std::max(durationFrames, 0));
        key.offset = transformOf(f, 1);
        key.z = integer(f, "z", 0, -kMaxZ, kMaxZ);
        key.displayIndex = integer(f, "dI", 0, -1, 1 << 16);
        if (const auto colour = f.FindMember("color"); colour != f.MemberEnd() && colour->value.IsObject()) {
            // The file's 0..255 becomes 0..1, so 51 gives 0.2. Without a colour object the key
            // stays opaque.
            key.alpha = std::clamp(number(colour->value, "a", 255), 0.0f, 255.0f) / 255.0f;
        }
        if (const auto tween = f.FindMember("tweenFrame"); tween != f.MemberEnd() && tween->value.IsBool()) {
            key.tween = tween->value.GetBool();
        }
        track.keys.push_back(key);
    }
    // Keys out of order or on one frame: the later one in the file wins its frame.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const BoneKey& a, const BoneKey& b) { return a.frame < b.frame; });
    // The stable sort kept file order within a frame, so overwriting the last entry lets the later
    // key win. Frames 10, 0, 10 sort to 0, 10, 10 and leave two keys, the second taken from the
    // file's third.
    std::vector<BoneKey> unique;
    for (const BoneKey& k : track.keys) {
        if (!unique.empty() && unique.back().frame == k.frame) {
            unique.back() = k;
        } else {
            unique.push_back(k);
        }
    }
    track.keys = std::move(unique);
    return track;
}

} // namespace

const MovementData* ArmatureDefinition::movement(std::string_view movementName) const
{
    for (const MovementData& m : movements) {
        if (m.name == movementName) {
            return &m;
        }
    }
    return nullptr;
}

int ArmatureDefinition::boneIndex(std::string_view boneName) const
{
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool parseArmatureFile(std::string_view text, std::vector<ArmatureDefinition>& out, std::string& error)
{
    // Every failure below returns before a definition is pushed, so false always leaves the list
    // empty.
    out.clear();
    rapidjson::Document doc;
    const json::Refusal refusal = json::parseUntrusted(text, kMaxArmatureFileBytes, doc);
    if (refusal != json::Refusal::None) {
        error = json::describeRefusal(refusal, doc, kMaxArmatureFileBytes);
        return false;
    }
    // Member lookup in rapidjson requires an object, so this check has to precede the first call
    // to array().
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    const rapidjson::Value& top = doc;
    const Value* armatures = array(top, "armature_data");
    if (armatures == nullptr) {
        error = "no \"armature_data\" array";
        return false;
    }
    // The sheet list belongs to the file as a whole, so each armature receives a copy of the same
    // one.
    std::vector<std::string> sheets;
    if (const Value* configs = array(top, "config_file_path")) {
        for (const Value& c : configs->GetArray()) {
            if (c.IsString() && sheets.size() < 64) {
                sheets.emplace_back(c.GetString());
            }
        }
    }
    for (const Value& a : armatures->GetArray()) {
        const char* name = a.IsObject() ? string(a, "name") : nullptr;
        if (name != nullptr) {
            ArmatureDefinition def;
            def.name = name;
            def.bones = readBones(a);
            def.sheets = sheets;
            out.push_back(std::move(def));
        }
    }
    const Value* animations = array(top, "animation_data");
    if (animations == nullptr) {
        return true;   // armatures without movements
    }
    for (const Value& anim : animations->GetArray()) {
        const char* name = anim.IsObject() ? string(anim, "name") : nullptr;
        const Value* movements = name != nullptr ? array(anim, "mov_data") : nullptr;
        if (movements == nullptr) {
            continue;
        }
        // Movements go to each definition bearing the animation's name; an animation without a
        // matching armature is ignored. Several animations of one name append their movements in
        // file order.
        for (ArmatureDefinition& def : out) {
            if (def.name != name) {
                continue;
            }
            for (const Value& mov : movements->GetArray()) {
                const char* movementName = mov.IsObject() ? string(mov, "name") : nullptr;
                if (movementName == nullptr) {
                    continue;
                }
                MovementData m;
                m.name = movementName;
                // Otherwise the length stays 0, which makes readTrack clamp all keys to frame 0
                // and keep just the last one.
                if (mov.HasMember("dr") && mov["dr"].IsInt() && mov["dr"].GetInt() > 0) {
                    m.durationFrames = mov["dr"].GetInt();
                }
                if (mov.HasMember("lp") && mov["lp"].IsBool()) {
                    m.loop = mov["lp"].GetBool();
                }
                // A speed of nothing would never end a movement played once.
                const float speed = number(mov, "sc", 1);
                // Values outside the range revert to normal speed instead of being clamped: 0.5
                // gives 30 frames per second, while 500 gives 60.
                m.speed = speed > 0.01f && speed <= 100 ? speed : 1;
                if (const Value* tracks = array(mov, "mov_bone_data")) {
                    for (const Value& t : tracks->GetArray()) {
                        if (!t.IsObject()) {
                            continue;
                        }
                        BoneTrack track = readTrack(t, def, m.durationFrames);
                        if (track.bone >= 0 && !track.keys.empty()) {
                            m.tracks.push_back(std::move(track));
                        }
                    }
                }
                def.movements.push_back(std::move(m));
            }
        }
    }
    return true;
}

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    // Allocated and never deleted, so the registry stays usable while other static objects are
    // being destroyed at exit.
    static ArmatureDataManager* instance = new ArmatureDataManager();
    return instance;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    FileUtils* files = FileUtils::getInstance();
    std::vector<ArmatureDefinition> defs;
    std::string error = "missing or empty file";
    const std::string full = files->fullPathForFilename(configFilePath);
    // The -1 of an unresolved path fails the size tests below, leaving the text empty and the
    // initial error message in place.
    const long long bytes = full.empty() ? -1 : files->getFileSize(full);
    // Measured before it is read: a huge file is refused without being loaded.
    const std::string text = bytes > 0 && static_cast<unsigned long long>(bytes) <= kMaxArmatureFileBytes
                                 ? files->getStringFromFile(full)
                                 : std::string();
    if (bytes > 0 && static_cast<unsigned long long>(bytes) > kMaxArmatureFileBytes) {
        error = json::describeRefusal(json::Refusal::TooLarge, rapidjson::Document(), kMaxArmatureFileBytes);
    }
    if (text.empty() || !parseArmatureFile(text, defs, error)) {
        log::write(log::Priority::Error, "Armature",
                   "[Error]Armature " + configFilePath + ": " + error);
        return;
    }
    // Sheets are named from the file's own folder, as the editor writes them.
    const size_t slash = configFilePath.find_last_of('/');
    // Keeps the trailing slash: for "ui/hero.ExportJson" the folder is "ui/" and the sheet
    // "hero0.plist" becomes "ui/hero0.plist". A path without a slash leaves the names unchanged.
    const std::string folder = slash == std::string::npos ? "" : configFilePath.substr(0, slash + 1);
    for (ArmatureDefinition& def : defs) {
        for (std::string& sheet : def.sheets) {
            sheet = folder + sheet;
        }
    }
    if (!defs.empty()) {
        // All definitions of a file carry the same sheets, so going through the first one's list
        // covers them all.
        for (const std::string& sheet : defs.front().sheets) {
            if (sheet.find("..") == std::string::npos) {
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding the same path again reuses its entry, so the name list is emptied first to avoid
    // duplicates.
    auto& names = m_fileArmatures[configFilePath];
    names.clear();
    for (ArmatureDefinition& def : defs) {
        // The name is copied before the definition is moved away. A definition already registered
        // under that name, from this file or another, is replaced.
        names.push_back(def.name);
        m_armatures[def.name] = std::move(def);
    }
}

// Drops the definitions but leaves the sheets' frames in the sprite-frame cache. A path that was
// not added is ignored.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_fileArmatures.find(configFilePath);
    if (it == m_fileArmatures.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        m_armatures.erase(name);
    }
    m_fileArmatures.erase(it);
}

// The pointer leads into the map, not to a copy. Adding other names does not move it, but removing
// the entry ends its life and registering the name again overwrites what it points to. The mutex
// covers the lookup, not later use of the result.
const ArmatureDefinition* ArmatureDataManager::getArmatureData(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : &it->second;
}

// Returns copies, sorted by path because the map is, not in the order of adding.
std::vector<std::string> ArmatureDataManager::addedFiles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> files;
    for (const auto& entry : m_fileArmatures) {
        files.push_back(entry.first);
    }
    return files;
}

} // namespace engine
