// Decoding and encoding of the pictures sprites load and screen captures write.
#include "engine/platform/Image.h"
#include "engine/scene/Sprite.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string writable(const std::string& name)
{
    return std::string(std::getenv("APPSHELL_WRITABLE_PATH")) + "/" + name;
}

// A 3 x 2 picture with distinct, partly transparent pixels: any row, column or channel mix-up shows.
std::vector<unsigned char> samplePixels()
{
    return {
        255, 0,   0,   255, /**/ 0,   255, 0,   255, /**/ 0,   0,   255, 255,
        10,  20,  30,  128, /**/ 200, 100, 50,  0,   /**/ 255, 255, 255, 255,
    };
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(Image, PngRoundTripKeepsEveryPixelAndRowOrder)
{
    const std::vector<unsigned char> pixels = samplePixels();
    const std::string path = writable("sample.png");
    ASSERT_TRUE(engine::writePng(path, 3, 2, pixels.data()));

    engine::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    // The fully transparent pixel's colour is not kept by every encoder; compare it by alpha only.
    std::vector<unsigned char> got = image.rgba();
    std::vector<unsigned char> want = pixels;
    got[4 * 4 + 0] = got[4 * 4 + 1] = got[4 * 4 + 2] = 0;
    want[4 * 4 + 0] = want[4 * 4 + 1] = want[4 * 4 + 2] = 0;
    EXPECT_EQ(got, want);
}

TEST(Image, JpegRoundTripAndFormatIsTakenFromTheContent)
{
    // 16 x 16: top half red, bottom half blue (large flat areas survive JPEG's loss).
    std::vector<unsigned char> pixels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &pixels[static_cast<size_t>((y * 16 + x) * 4)];
            p[0] = y < 8 ? 255 : 0;
            p[2] = y < 8 ? 0 : 255;
            p[3] = 255;
        }
    // Named .png on purpose: face records arrive as bytes, and names can lie.
    const std::string path = writable("really-a-jpeg.png");
    ASSERT_TRUE(engine::writeJpeg(path, 16, 16, pixels.data(), 95));
    const std::vector<unsigned char> bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);

    engine::Image image;
    ASSERT_TRUE(image.initWithData(bytes.data(), bytes.size()));
    ASSERT_EQ(image.width(), 16);
    ASSERT_EQ(image.height(), 16);
    const auto& rgba = image.rgba();
    const unsigned char* top = &rgba[(2 * 16 + 8) * 4];
    const unsigned char* bottom = &rgba[(13 * 16 + 8) * 4];
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 200);
    EXPECT_EQ(top[3], 255);
    EXPECT_TRUE(engine::Image::isImageFile(path));
}

TEST(Image, RefusesWhatIsNotAWholeImage)
{
    const std::vector<unsigned char> pixels = samplePixels();
    const std::string pngPath = writable("good.png");
    ASSERT_TRUE(engine::writePng(pngPath, 3, 2, pixels.data()));
    std::vector<unsigned char> png = readBytes(pngPath);
    std::vector<unsigned char> jpegPixels(64 * 64 * 4);
    for (size_t i = 0; i < jpegPixels.size(); ++i)
        jpegPixels[i] = static_cast<unsigned char>((i * 37) ^ (i >> 3));
    const std::string jpegPath = writable("good.jpg");
    ASSERT_TRUE(engine::writeJpeg(jpegPath, 64, 64, jpegPixels.data()));
    engine::Image whole;
    ASSERT_TRUE(whole.initWithFile(jpegPath));
    std::vector<unsigned char> jpeg = readBytes(jpegPath);

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> corruptPng = png;
    corruptPng[20] ^= 0xFF;  // inside the header chunk: its checksum no longer matches
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<unsigned char>(png.begin(), png.begin() + 8)},
        {"png cut in half", std::vector<unsigned char>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"png with a corrupt header", corruptPng},
        {"jpeg markers only", {0xFF, 0xD8, 0xFF}},
        {"jpeg cut short", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 40)},
        {"jpeg cut inside its pixels", std::vector<unsigned char>(jpeg.begin(), jpeg.end() - 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Image image;
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
        EXPECT_TRUE(image.rgba().empty());
        const std::string path = writable("case.bin");
        writeBytes(path, c.bytes);
        EXPECT_FALSE(engine::Image::isImageFile(path));
    }
    EXPECT_FALSE(engine::Image::isImageFile(writable("missing.png")));
    // A name that is a folder (a layout may name one) reads as no picture, not as an exception.
    EXPECT_FALSE(engine::Image::isImageFile(writable("")));
    EXPECT_EQ(engine::loadImageCached(writable("")), nullptr);
    EXPECT_FALSE(engine::Image::isImageFile(""));
}

TEST(Image, FailedDecodeClearsAnEarlierPicture)
{
    const std::vector<unsigned char> pixels = samplePixels();
    const std::string path = writable("first.png");
    ASSERT_TRUE(engine::writePng(path, 3, 2, pixels.data()));
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 0};
    EXPECT_FALSE(image.initWithData(junk, sizeof junk));
    EXPECT_EQ(image.width(), 0);
    EXPECT_TRUE(image.rgba().empty());
}

TEST(ImageCache, SharesDecodedImagesUntilTheyAreUnused)
{
    const std::string path = writable("cached.png");
    std::vector<unsigned char> red(4 * 4 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    ASSERT_TRUE(engine::writePng(path, 4, 4, red.data()));

    std::shared_ptr<const engine::Image> first = engine::loadImageCached(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(engine::loadImageCached(path), first);

    // Replace the file: a held image stays cached, an unused one is decoded again.
    std::vector<unsigned char> green(6 * 2 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    ASSERT_TRUE(engine::writePng(path, 6, 2, green.data()));
    engine::removeUnusedImages();
    EXPECT_EQ(engine::loadImageCached(path), first);
    first.reset();
    engine::removeUnusedImages();
    std::shared_ptr<const engine::Image> second = engine::loadImageCached(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width(), 6);

    EXPECT_EQ(engine::loadImageCached(writable("nothing-here.png")), nullptr);
}

TEST(ImageWriters, RefuseBadArgumentsAndLeaveNoPartialFile)
{
    const std::vector<unsigned char> pixels = samplePixels();
    EXPECT_FALSE(engine::writePng(writable("zero.png"), 0, 2, pixels.data()));
    EXPECT_FALSE(engine::writePng(writable("null.png"), 3, 2, nullptr));
    EXPECT_FALSE(engine::writeJpeg(writable("zero.jpg"), 3, -1, pixels.data()));
    // A folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(engine::writePng(writable("no/such/folder/x.png"), 3, 2, pixels.data()));
    std::ifstream probe(writable("zero.png"));
    EXPECT_FALSE(probe.good());
}

// PNG chunk checksum (CRC-32 of type and data), for headers edited by a test.
std::uint32_t pngCrc(const unsigned char* bytes, size_t n)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(std::vector<unsigned char>& bytes, size_t at, std::uint32_t value, int width)
{
    for (int k = 0; k < width; ++k)
        bytes[at + static_cast<size_t>(k)] = static_cast<unsigned char>(value >> (8 * (width - 1 - k)));
}

// A small real picture whose header is made to claim 8192 x 8192: the bytes behind it are a few
// hundred, and a face reply of any player can carry such a file.
std::vector<unsigned char> pngClaimingHugeSize()
{
    const std::string path = writable("small.png");
    const std::vector<unsigned char> pixels = samplePixels();
    EXPECT_TRUE(engine::writePng(path, 3, 2, pixels.data()));
    std::vector<unsigned char> png = readBytes(path);
    putBigEndian(png, 16, 8192, 4);
    putBigEndian(png, 20, 8192, 4);
    putBigEndian(png, 29, pngCrc(&png[12], 17), 4);  // the header chunk's checksum follows it
    return png;
}

std::vector<unsigned char> jpegClaimingHugeSize()
{
    const std::string path = writable("small.jpg");
    std::vector<unsigned char> pixels(8 * 8 * 4, 200);
    EXPECT_TRUE(engine::writeJpeg(path, 8, 8, pixels.data()));
    std::vector<unsigned char> jpeg = readBytes(path);
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {   // start of frame: length, precision, height, width
            putBigEndian(jpeg, i + 5, 8192, 2);
            putBigEndian(jpeg, i + 7, 8192, 2);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no start-of-frame marker";
    return jpeg;
}

TEST(Image, HeadersClaimingMorePixelsThanTheirBytesCanHoldAreRefusedUpFront)
{
    testsupport::LogCapture logs;
    const std::vector<unsigned char> png = pngClaimingHugeSize();
    const std::vector<unsigned char> jpeg = jpegClaimingHugeSize();
    ASSERT_LT(png.size(), 300u);
    ASSERT_LT(jpeg.size(), 1000u);
    for (const auto* bytes : {&png, &jpeg}) {
        engine::Image image;
        EXPECT_FALSE(image.initWithData(bytes->data(), bytes->size()));
        EXPECT_TRUE(image.rgba().empty());
    }
    EXPECT_EQ(logs.count("8192x8192 refused"), 2u);
}

TEST(Image, FacePicturesFromMemoryAreKeptToAFaceSize)
{
    // 1100 x 1000, genuinely that large: fine as a file, too big for a face.
    const int width = 1100;
    const int height = 1000;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i / 4) % 251);
    const std::string path = writable("large.png");
    ASSERT_TRUE(engine::writePng(path, width, height, pixels.data()));
    const std::vector<unsigned char> large = readBytes(path);
    engine::Image image;
    EXPECT_TRUE(image.initWithData(large.data(), large.size()));
    EXPECT_EQ(engine::Sprite::createWithImageData(large.data(), large.size()), nullptr);

    // WeChat's largest head picture is 640 x 640.
    std::vector<unsigned char> face(640 * 640 * 4, 90);
    const std::string facePath = writable("face.jpg");
    ASSERT_TRUE(engine::writeJpeg(facePath, 640, 640, face.data()));
    const std::vector<unsigned char> faceBytes = readBytes(facePath);
    engine::Sprite* sprite = engine::Sprite::createWithImageData(faceBytes.data(), faceBytes.size());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 640);
}

} // namespace
