#pragma once
// Reading the frame list of a sprite sheet (.plist): where each named frame sits in the sheet's
// image, whether it is stored rotated, and the size it had before trimming. All texture-packer
// formats in use (0 to 3) are understood.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SheetFrame {
    std::string name;
    // Rectangle in the sheet image, pixels, origin top-left (as the file stores it). For a rotated
    // frame width and height are those of the upright frame; the stored block is h x w.
    float x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    float offsetX = 0, offsetY = 0;              // centre offset of the trimmed area
    float originalWidth = 0, originalHeight = 0; // size before trimming
    std::vector<std::string> aliases;
};

struct SpriteSheet {
    int format = 0;
    std::string textureFileName;   // from the metadata; "" when the sheet does not say
    std::vector<SheetFrame> frames;
};

// Parses the text of a sheet. Frames whose geometry cannot be read are skipped with a reason
// added to `warnings`; a text that is no property list, or has no "frames" dictionary, fails.
bool parseSpriteSheet(std::string_view plistText, SpriteSheet& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);

} // namespace engine
