#pragma once
// Decoded pixels of a PNG or JPEG file. Sprites, the renderer and the "is this an image" test all
// go through here, so a file the renderer can draw is exactly a file a sprite accepts.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // The format is taken from the content, never from the file name: face records arrive as
    // bytes with no name at all.
    bool initWithFile(const std::string& path);
    bool initWithData(const unsigned char* data, size_t n);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, rows top to bottom, straight (not premultiplied) alpha.
    const std::vector<unsigned char>& rgba() const { return rgba_; }

    // Builds an image from pixels already in memory (the renderer's own output, tests).
    void initWithPixels(int width, int height, std::vector<unsigned char> rgba);

    static bool isImageFile(const std::string& path);

private:
    void reset();

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
};

// Process-wide cache of decoded images by full path (the engine's texture cache stand-in).
// Returns null when the file is missing or does not decode.
std::shared_ptr<const Image> loadImageCached(const std::string& fullPath);
// Drops every cached image nobody else holds.
void removeUnusedImages();

// Encoders for screen captures. Both write to a temporary file and rename it into place, so a
// reader never sees half a picture. jpegQuality is 1..100.
bool writePng(const std::string& path, int width, int height, const unsigned char* rgba);
bool writeJpeg(const std::string& path, int width, int height, const unsigned char* rgba, int jpegQuality = 90);

} // namespace engine
