#include "engine/anim/ArmatureData.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonGuard.h"

#include <rapidjson/document.h>

namespace engine {

const MovementData* ArmatureDefinition::movement(std::string_view movementName) const
{
    for (const MovementData& m : movements) {
        if (m.name == movementName) {
            return &m;
        }
    }
    return nullptr;
}

bool parseArmatureFile(std::string_view text, std::vector<ArmatureDefinition>& out, std::string& error)
{
    out.clear();
    rapidjson::Document doc;
    const json::Refusal refusal = json::parseUntrusted(text, kMaxArmatureFileBytes, doc);
    if (refusal != json::Refusal::None) {
        error = json::describeRefusal(refusal, doc, kMaxArmatureFileBytes);
        return false;
    }
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    const rapidjson::Value& top = doc;
    const auto armatures = top.FindMember("armature_data");
    if (armatures == top.MemberEnd() || !armatures->value.IsArray()) {
        error = "no \"armature_data\" array";
        return false;
    }
    for (const auto& a : armatures->value.GetArray()) {
        if (a.IsObject() && a.HasMember("name") && a["name"].IsString()) {
            out.push_back(ArmatureDefinition{a["name"].GetString(), {}});
        }
    }
    const auto animations = top.FindMember("animation_data");
    if (animations == top.MemberEnd() || !animations->value.IsArray()) {
        return true;   // armatures without movements
    }
    for (const auto& anim : animations->value.GetArray()) {
        if (!anim.IsObject() || !anim.HasMember("name") || !anim["name"].IsString()) {
            continue;
        }
        const std::string name = anim["name"].GetString();
        for (ArmatureDefinition& def : out) {
            if (def.name != name || !anim.HasMember("mov_data") || !anim["mov_data"].IsArray()) {
                continue;
            }
            for (const auto& mov : anim["mov_data"].GetArray()) {
                if (!mov.IsObject() || !mov.HasMember("name") || !mov["name"].IsString()) {
                    continue;
                }
                MovementData m;
                m.name = mov["name"].GetString();
                if (mov.HasMember("dr") && mov["dr"].IsInt() && mov["dr"].GetInt() > 0) {
                    m.durationFrames = mov["dr"].GetInt();
                }
                if (mov.HasMember("lp") && mov["lp"].IsBool()) {
                    m.loop = mov["lp"].GetBool();
                }
                def.movements.push_back(std::move(m));
            }
        }
    }
    return true;
}

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    static ArmatureDataManager* instance = new ArmatureDataManager();
    return instance;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    FileUtils* files = FileUtils::getInstance();
    std::vector<ArmatureDefinition> defs;
    std::string error = "missing or empty file";
    const std::string full = files->fullPathForFilename(configFilePath);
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
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& names = m_fileArmatures[configFilePath];
    names.clear();
    for (ArmatureDefinition& def : defs) {
        names.push_back(def.name);
        m_armatures[def.name] = std::move(def);
    }
}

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

const ArmatureDefinition* ArmatureDataManager::getArmatureData(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : &it->second;
}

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
