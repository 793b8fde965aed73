/*
 * Keeps sprite frames by name, filled from sheet files or one at a time. Loading a sheet parses
 * it, works out its texture file, and records the names it added so that the sheet can later be
 * removed as a unit. Lookups try frame names first and then aliases.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteSheet.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile)
{
    addSpriteFramesWithFile(plistFile, "");
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile)
{
    // The sheet's path alone decides: a second call with another texture file changes nothing.
    if (isSpriteFramesWithFileLoaded(plistFile)) {
        return;
    }
    const std::string text = FileUtils::getInstance()->getStringFromFile(plistFile);
    SpriteSheet sheet;
    std::string error = "missing or empty file";
    // Failure returns before the sheet is recorded, so a later call tries again.
    if (text.empty() || !parseSpriteSheet(text, sheet, error)) {
        log::write(log::Priority::Error, "SpriteFrameCache", "[Error]SpriteFrameCache " + plistFile + ": " + error);
        return;
    }
    std::string texture = textureFile;
    if (texture.empty()) {
        const size_t slash = plistFile.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "" : plistFile.substr(0, slash + 1);
        if (!sheet.textureFileName.empty()) {
            texture = folder + sheet.textureFileName;
        } else {
            const size_t dot = plistFile.find_last_of('.');
            // Without a texture name, "ui/icons.plist" gives "ui/icons.png". A dot before the last
            // slash belongs to a folder, so "v1.2/icons" gives "v1.2/icons.png".
            texture = (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? plistFile
                                                                                                : plistFile.substr(0, dot))
                + ".png";
        }
    }
    // This creates the record even if no frame below is new, so the sheet counts as loaded.
    auto& names = m_framesOfFile[plistFile];
    for (const SheetFrame& f : sheet.frames) {
        if (m_frames.count(f.name) != 0) {
            continue;   // the first sheet that defines a name keeps it
        }
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(f.x, f.y, f.width, f.height), f.rotated,
                                                 Vec2(f.offsetX, f.offsetY), Size(f.originalWidth, f.originalHeight));
        m_frames[f.name] = RefPtr<SpriteFrame>(frame);
        // Names skipped above are not recorded, so removing this sheet leaves the frames of an
        // earlier one in place.
        names.insert(f.name);
        for (const std::string& alias : f.aliases) {
            m_aliases[alias] = f.name;
        }
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const
{
    return m_framesOfFile.count(plistFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame != nullptr) {
        // Unlike a sheet, this replaces a frame already stored under the name.
        m_frames[name] = RefPtr<SpriteFrame>(frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        const auto alias = m_aliases.find(name);
        if (alias == m_aliases.end()) {
            return nullptr;
        }
        // The alias may outlive its frame, in which case the result is null.
        it = m_frames.find(alias->second);
        if (it == m_frames.end()) {
            return nullptr;
        }
    }
    // The cache keeps its own reference; a caller that needs the frame after its removal must
    // retain it.
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile)
{
    const auto it = m_framesOfFile.find(plistFile);
    if (it == m_framesOfFile.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        m_frames.erase(name);
    }
    // With the record gone, the sheet can be loaded again.
    m_framesOfFile.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    m_aliases.clear();
    m_framesOfFile.clear();
}

} // namespace engine
