#pragma once
// Decoded pixels of a PNG or JPEG file. Sprites, the renderer and the "is this an image" test all
// go through here, so a file the renderer can draw is exactly a file a sprite accepts.

#include "engine/base/Geometry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Larger pictures than this are refused: nothing the client shows comes near it.
inline constexpr long long kMaxImagePixels = 8192LL * 8192LL;
// Pictures of players' faces arrive from the network; WeChat's largest head image is 640 x 640.
inline constexpr long long kMaxFacePixels = 1024LL * 1024LL;

class Image {
public:
    // The format is taken from the content, never from the file name: face records arrive as
    // bytes with no name at all. A header is believed only as far as the data can back it: a
    // size of more pixels than maxPixels, or more than the compressed bytes could possibly
    // hold, is refused before any pixel memory is taken. A file is read through FileUtils (a
    // full path, or a name on the search paths); anything but a regular file reads as nothing.
    bool initWithFile(const std::string& path);
    bool initWithData(const unsigned char* data, size_t n, long long maxPixels = kMaxImagePixels);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, rows top to bottom, straight (not premultiplied) alpha. An image held premultiplied
    // reads them from its file again the first time they are asked for, and keeps them from then
    // on: drawing never asks, so only a reader that does pays for a second copy.
    const std::vector<unsigned char>& rgba() const;

    // Builds an image from pixels already in memory (the renderer's own output, tests).
    void initWithPixels(int width, int height, std::vector<unsigned char> rgba);

    // Turns an image read from a file into the one form drawing needs, cairo's premultiplied
    // ARGB32 surface, in the same memory, and lets go of the straight pixels: a picture kept for
    // drawing is held once. The straight pixels can be read again from the file. False (and the
    // image unchanged) for an image of no file.
    bool premultiply();
    bool premultiplied() const { return held_ != nullptr; }
    // Whether every pixel is fully opaque (a JPEG, a PNG without any see-through pixel): drawn
    // over anything it shows only itself.
    bool opaque() const;
    // The premultiplied pixels, the image's own (never drawn into); null unless premultiplied.
    cairo_surface_t* surface() const;
    // Straight pixels read again from the file of a premultiplied image, not kept; false when the
    // file no longer holds a picture of this size. A straight image copies its own.
    bool readStraightPixels(std::vector<unsigned char>& out) const;

    static bool isImageFile(const std::string& path);

private:
    void reset();
    struct Premultiplied;

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
    std::string file_;
    // Shared by copies: the pixels never change once premultiplied.
    std::shared_ptr<Premultiplied> held_;
};

// Whether a piece of an image (pixels, origin top-left; empty = all of it) keeps any pixel once
// cut to the image, as drawing cuts it.
bool shownPartOf(const Image& image, const Rect& piece);

// Process-wide cache of decoded images by full path (the engine's texture cache stand-in), held
// premultiplied. Returns null when the file is missing or does not decode.
std::shared_ptr<const Image> loadImageCached(const std::string& fullPath);
// Drops every cached image nobody else holds.
void removeUnusedImages();
// Periods of use: every image handed out by the cache is marked with the current period. A new
// period starts when a scene comes in; the images nobody else holds that were not handed out
// since then (the last scene's) are let go a few frames later.
unsigned long long beginImageUsePeriod();
void removeImagesUnusedSince(unsigned long long period);

// Encoders for screen captures. Both write to a temporary file and rename it into place, so a
// reader never sees half a picture. jpegQuality is 1..100.
bool writePng(const std::string& path, int width, int height, const unsigned char* rgba);
bool writeJpeg(const std::string& path, int width, int height, const unsigned char* rgba, int jpegQuality = 90);

} // namespace engine
