#pragma once
// Named sprite frames, filled from sheet files (.plist) or one by one.

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of a sheet. The image is the sheet's own "textureFileName" (next to the
    // sheet) or, when it names none, the sheet's name with ".png". A missing or malformed sheet
    // logs an error and adds nothing; loading a sheet again is harmless.
    void addSpriteFramesWithFile(const std::string& plistFile);
    void addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name (aliases of format-3 sheets count).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::map<std::string, std::string> m_aliases;
    std::map<std::string, std::set<std::string>> m_framesOfFile;
};

} // namespace engine
