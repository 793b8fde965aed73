// The image cache holds each picture once, premultiplied as drawing needs it, and a picture drawn
// from it looks exactly as one drawn from its straight pixels, tinted or not.
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AffineTransform;
using engine::CairoCanvas;
using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Size;

constexpr int kSide = 16;

// Every alpha from clear to opaque, over colours that premultiplying rounds away at low alpha.
std::vector<unsigned char> seeThroughPixels()
{
    std::vector<unsigned char> rgba(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        rgba[static_cast<size_t>(i) * 4 + 0] = static_cast<unsigned char>(255 - i % 256);
        rgba[static_cast<size_t>(i) * 4 + 1] = static_cast<unsigned char>((i * 7) % 256);
        rgba[static_cast<size_t>(i) * 4 + 2] = static_cast<unsigned char>((i * 13 + 50) % 256);
        rgba[static_cast<size_t>(i) * 4 + 3] = static_cast<unsigned char>(i % 256);
    }
    return rgba;
}

std::string writtenPicture(const std::string& name)
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    const std::vector<unsigned char> rgba = seeThroughPixels();
    EXPECT_TRUE(engine::writePng(path, kSide, kSide, rgba.data()));
    return path;
}

unsigned mul255(unsigned a, unsigned b)
{
    return (a * b + 127) / 255;
}

TEST(ImageHeldOnce, TheCacheKeepsOnlyPremultipliedPixelsAndReadsStraightOnesAgainOnRequest)
{
    const std::string path = writtenPicture("held-once.png");
    std::shared_ptr<const Image> image = engine::loadImageCached(path);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->premultiplied());
    cairo_surface_t* surface = image->surface();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(surface), kSide);

    // The surface is the premultiplied form of the file's pixels, word for word.
    const std::vector<unsigned char> straight = seeThroughPixels();
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int wrong = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const unsigned char* s = &straight[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
            const unsigned a = s[3];
            const uint32_t expected = (a << 24) | (mul255(s[0], a) << 16) | (mul255(s[1], a) << 8) | mul255(s[2], a);
            uint32_t got = 0;
            std::memcpy(&got, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
            wrong += got != expected;
        }
    }
    EXPECT_EQ(wrong, 0);

    std::vector<unsigned char> again;
    ASSERT_TRUE(image->readStraightPixels(again));
    EXPECT_TRUE(again == straight) << "straight pixels are read again from the file, not un-premultiplied";
    EXPECT_TRUE(image->rgba() == straight);

    // A surface the renderer still holds keeps its pixels after the cache lets the image go.
    cairo_surface_t* kept = cairo_surface_reference(surface);
    image.reset();
    engine::removeUnusedImages();
    uint32_t last = 0;
    std::memcpy(&last, cairo_image_surface_get_data(kept) + static_cast<ptrdiff_t>(kSide - 1) * stride + (kSide - 1) * 4, 4);
    EXPECT_EQ(last >> 24, static_cast<uint32_t>((kSide * kSide - 1) % 256));
    cairo_surface_destroy(kept);
}

TEST(ImageHeldOnce, PicturesOfTheCacheDrawAsTheirStraightPixelsDo)
{
    const std::string path = writtenPicture("held-once-draw.png");
    Image straight;
    ASSERT_TRUE(straight.initWithFile(path));
    ASSERT_FALSE(straight.premultiplied());
    const std::shared_ptr<const Image> cached = engine::loadImageCached(path);
    ASSERT_TRUE(cached);

    enum class Way { File, CachedImage };
    struct Case {
        const char* name;
        Way way;
        Color3B tint;
        int frame;  // the design area is kSide * 2 wide; a frame of kSide * 3 scales every picture
    };
    const Case cases[] = {
        {"file, untinted, 1:1", Way::File, Color3B(255, 255, 255), kSide * 2},
        {"file, grey, 1:1", Way::File, Color3B(128, 128, 128), kSide * 2},
        {"file, orange, 1:1", Way::File, Color3B(255, 120, 7), kSide * 2},
        {"cached image, untinted, 1:1", Way::CachedImage, Color3B(255, 255, 255), kSide * 2},
        {"cached image, orange, 1:1", Way::CachedImage, Color3B(255, 120, 7), kSide * 2},
        {"cached image, untinted, scaled", Way::CachedImage, Color3B(255, 255, 255), kSide * 3},
        {"cached image, grey, scaled", Way::CachedImage, Color3B(128, 128, 128), kSide * 3},
    };
    for (const Case& c : cases) {
        const Size design(kSide * 2, kSide * 2);
        const Rect dest(4, 4, kSide, kSide);
        const auto draw = [&](bool fromCache) {
            CairoCanvas canvas(c.frame, c.frame, design);
            canvas.clear(Color4B(60, 90, 120, 255));
            canvas.setTransform(AffineTransform::IDENTITY, 0.8f);
            if (!fromCache)
                canvas.drawImage(straight, Rect(), dest, c.tint);
            else if (c.way == Way::File)
                EXPECT_TRUE(canvas.drawImageFile(path, Rect(), dest, c.tint)) << c.name;
            else
                canvas.drawImage(*cached, Rect(), dest, c.tint);
            return canvas.snapshot();
        };
        const Image expected = draw(false);
        const Image got = draw(true);
        EXPECT_TRUE(got.rgba() == expected.rgba()) << c.name;
    }
}

TEST(ImageHeldOnce, AHeldPictureWhoseFileIsGoneIsStillDrawnTinted)
{
    const std::string path = writtenPicture("held-once-gone.png");
    const std::shared_ptr<const Image> cached = engine::loadImageCached(path);
    ASSERT_TRUE(cached);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    std::vector<unsigned char> ignored;
    EXPECT_FALSE(cached->readStraightPixels(ignored));

    CairoCanvas canvas(kSide, kSide, Size(kSide, kSide));
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 1.0f);
    canvas.drawImage(*cached, Rect(), Rect(0, 0, kSide, kSide), Color3B(0, 255, 0));
    const Image shown = canvas.snapshot();
    // The most opaque pixel (the last of the first row of 256): red gone, green kept.
    const unsigned char* p = &shown.rgba()[(static_cast<size_t>(kSide - 1) * kSide + (kSide - 1)) * 4];
    const std::vector<unsigned char> straight = seeThroughPixels();
    const unsigned char* s = &straight[(static_cast<size_t>(kSide - 1) * kSide + (kSide - 1)) * 4];
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[1], mul255(s[1], s[3]), 1);
}

} // namespace
