/*
 * Turns the property-list text of a sprite sheet into a SpriteSheet. parseSpriteSheet checks the
 * overall structure, settles the format and image name, then hands each entry of "frames" to
 * readFrame, which maps that format's keys onto the common SheetFrame fields. The format must be
 * known before the first frame is read, because it decides which keys are looked up. A bad frame
 * costs only itself, while a bad structure or format fails the whole sheet.
 */
#include "engine/scene/SpriteSheet.h"

#include "engine/scene/SpriteSheetPlist.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace engine {

namespace {

// On false, `why` holds the reason and `f` may be half filled, so the caller has to drop it.
bool readFrame(const std::string& name, const PlistValue& d, int format, SheetFrame& f, std::string& why)
{
    f.name = name;
    if (!d.isDict()) {
        why = "frame \"" + name + "\" is not a dictionary";
        return false;
    }
    switch (format) {
    case 0: {
        // As with the geometry strings of the other formats, a number a float cannot hold makes
        // the frame unreadable.
        float* const fields[] = {&f.x, &f.y, &f.width, &f.height, &f.offsetX, &f.offsetY, &f.originalWidth,
                                 &f.originalHeight};
        const char* const keys[] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
                                    "originalHeight"};
        for (size_t i = 0; i < std::size(keys); ++i) {
            const double value = d[keys[i]].asDouble();
            // Written as a negated "<=" so that NaN, which fails every comparison, is refused
            // along with infinities and values too large for the cast to float.
            if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
                why = "frame \"" + name + "\" has an unreadable \"" + keys[i] + "\"";
                return false;
            }
            *fields[i] = static_cast<float>(value);
        }
        // The original size counts by magnitude here: a stored -64 becomes 64.
        f.originalWidth = std::fabs(f.originalWidth);
        f.originalHeight = std::fabs(f.originalHeight);
        break;
    }
    case 1:
    case 2: {
        if (!parsePlistRect(d["frame"].asString(), f.x, f.y, f.width, f.height)) {
            why = "frame \"" + name + "\" has no readable \"frame\" rectangle";
            return false;
        }
        // Format 1 shares this branch but is never rotated, even if a "rotated" key is present.
        f.rotated = format == 2 && d["rotated"].asBool();
        // An absent offset leaves the default 0,0; one that is present but unreadable rejects the
        // frame.
        if (d.has("offset") && !parsePlistPoint(d["offset"].asString(), f.offsetX, f.offsetY)) {
            why = "frame \"" + name + "\" has an unreadable \"offset\"";
            return false;
        }
        if (d.has("sourceSize") && !parsePlistPoint(d["sourceSize"].asString(), f.originalWidth, f.originalHeight)) {
            why = "frame \"" + name + "\" has an unreadable \"sourceSize\"";
            return false;
        }
        break;
    }
    case 3: {
        if (!parsePlistRect(d["textureRect"].asString(), f.x, f.y, f.width, f.height)) {
            why = "frame \"" + name + "\" has no readable \"textureRect\"";
            return false;
        }
        f.rotated = d["textureRotated"].asBool();
        if (d.has("spriteOffset") && !parsePlistPoint(d["spriteOffset"].asString(), f.offsetX, f.offsetY)) {
            why = "frame \"" + name + "\" has an unreadable \"spriteOffset\"";
            return false;
        }
        if (d.has("spriteSourceSize")
            && !parsePlistPoint(d["spriteSourceSize"].asString(), f.originalWidth, f.originalHeight)) {
            why = "frame \"" + name + "\" has an unreadable \"spriteSourceSize\"";
            return false;
        }
        for (const PlistValue& alias : d["aliases"].items()) {
            f.aliases.push_back(alias.asString());
        }
        break;
    }
    default:
        why = "unsupported sheet format " + std::to_string(format);
        return false;
    }
    // Zero sizes pass; only negative values are refused.
    if (!(f.width >= 0 && f.height >= 0 && f.x >= 0 && f.y >= 0)) {
        why = "frame \"" + name + "\" has a negative rectangle";
        return false;
    }
    // Without a usable size before trimming, the frame counts as untrimmed: a 30 x 40 rectangle
    // with no source size gets the original size 30 x 40. One bad dimension replaces both.
    if (f.originalWidth <= 0 || f.originalHeight <= 0) {
        f.originalWidth = f.width;
        f.originalHeight = f.height;
    }
    return true;
}

} // namespace

// True means the sheet was readable, not that it has frames: if all of them are skipped, the list
// is just empty.
bool parseSpriteSheet(std::string_view plistText, SpriteSheet& out, std::string& error,
                      std::vector<std::string>* warnings)
{
    PlistValue root;
    if (!parsePlist(plistText, root, error)) {
        return false;
    }
    if (!root.isDict() || !root["frames"].isDict()) {
        error = "no \"frames\" dictionary";
        return false;
    }
    // `out` keeps its old content when the checks above fail, but from here on it is overwritten,
    // even if the format is then refused.
    out = SpriteSheet{};
    const PlistValue& meta = root["metadata"];
    // A sheet that states no format is read as format 0.
    out.format = meta.has("format") ? meta["format"].asInt() : 0;
    if (out.format < 0 || out.format > 3) {
        error = "unsupported sheet format " + std::to_string(out.format);
        return false;
    }
    // "realTextureFileName" wins when both names are given.
    out.textureFileName = meta["realTextureFileName"].asString();
    if (out.textureFileName.empty()) {
        out.textureFileName = meta["textureFileName"].asString();
    }
    for (const auto& [name, d] : root["frames"].entries()) {
        SheetFrame f;
        std::string why;
        if (readFrame(name, d, out.format, f, why)) {
            out.frames.push_back(std::move(f));
        } else if (warnings != nullptr) {
            // With no warnings list the frame is dropped silently.
            warnings->push_back(why);
        }
    }
    return true;
}

} // namespace engine
