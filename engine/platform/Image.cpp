#include "engine/platform/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cairo.h>
#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {

namespace {

constexpr const char* kTag = "Image";

// Deflate gives at most 1032 bytes out per byte in (a 258-byte match coded in two bits).
constexpr unsigned long long kMaxDeflateRatio = 1032;

void logRefusal(const char* format, unsigned long long width, unsigned long long height, size_t n)
{
    log::write(log::Priority::Error, kTag,
               std::string("[Error]Image ") + format + " " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused: more than " + std::to_string(n) + " bytes can hold or over the size limit");
}

// The smallest filtered image data a PNG of this header decompresses to; a header claiming more
// than its bytes could inflate to is forged (or the file is cut) and is never allocated for.
bool pngSizeBacked(const unsigned char* data, size_t n, unsigned long long width, unsigned long long height)
{
    // Signature (8), IHDR length and type (8), width, height, bit depth (24), colour type (25).
    if (n < 26) {
        return false;
    }
    const unsigned depth = data[24];
    unsigned channels = 1;
    switch (data[25]) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
    }
    const unsigned long long rowBytes = (width * channels * depth + 7) / 8;
    const unsigned long long filtered = height * (1 + rowBytes);
    return filtered <= static_cast<unsigned long long>(n) * kMaxDeflateRatio;
}

bool looksLikePng(const unsigned char* data, size_t n)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return n >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool looksLikeJpeg(const unsigned char* data, size_t n)
{
    return n >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decodePng(const unsigned char* data, size_t n, long long maxPixels, int& width, int& height,
               std::vector<unsigned char>& out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, n))
        return false;
    if (static_cast<long long>(image.width) * image.height > maxPixels || image.width == 0 || image.height == 0 ||
        !pngSizeBacked(data, n, image.width, image.height)) {
        logRefusal("PNG", image.width, image.height, n);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        png_image_free(&image);
        out.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// libjpeg reports fatal errors through a callback that must not return; it jumps back to the
// decoder, whose frame holds only plain data so that nothing is skipped on the way.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void jpegSilentMessage(j_common_ptr) {}

// Fatal errors jump to error.jump, which the caller sets in its own frame; messages are dropped.
template <typename Info>
void useJumpingErrors(Info& info, JpegErrorManager& error)
{
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpegErrorExit;
    error.base.output_message = jpegSilentMessage;
}

// A decompressor over the bytes with the header read; called once the error jump is set.
void openJpeg(jpeg_decompress_struct& info, const unsigned char* data, size_t n)
{
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(n));
    jpeg_read_header(&info, TRUE);
}

// Header pass: the size, and whether the bytes could hold a picture that size. Every 8 x 8 block
// of every component costs a Huffman-coded scan at least one bit, so a baseline or progressive
// header claiming more blocks than eight per byte is forged (or the file is cut). Arithmetic
// coding can go below a bit per block and is held to the size limit only. Returns false when
// the data is not a decodable JPEG header.
bool jpegReadSize(const unsigned char* data, size_t n, int* width, int* height, bool* backed)
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    useJumpingErrors(info, error);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    openJpeg(info, data, n);
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    *backed = true;
    if (!info.arith_code) {
        // The header pass ends at the first scan, by when the sampling factors are checked.
        const unsigned long long hMax = std::max(info.max_h_samp_factor, 1);
        const unsigned long long vMax = std::max(info.max_v_samp_factor, 1);
        unsigned long long largest = 0;
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& component = info.comp_info[c];
            const unsigned long long hSamples = component.h_samp_factor;
            const unsigned long long vSamples = component.v_samp_factor;
            const unsigned long long blocksWide =
                (static_cast<unsigned long long>(info.image_width) * hSamples + 8 * hMax - 1) / (8 * hMax);
            const unsigned long long blocksHigh =
                (static_cast<unsigned long long>(info.image_height) * vSamples + 8 * vMax - 1) / (8 * vMax);
            largest = std::max(largest, blocksWide * blocksHigh);
        }
        *backed = largest <= static_cast<unsigned long long>(n) * 8;
    }
    jpeg_destroy_decompress(&info);
    return true;
}

// Pixel pass into a buffer of width * height * 4 bytes the caller already holds.
bool jpegReadPixels(const unsigned char* data, size_t n, unsigned char* rgba, int width, int height,
                    unsigned char* rowBuffer)
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    useJumpingErrors(info, error);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    openJpeg(info, data, n);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != width || static_cast<int>(info.output_height) != height ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = rowBuffer;
        jpeg_read_scanlines(&info, &row, 1);
        // A cut or damaged stream goes on as grey padding with a warning: stop at the first.
        if (error.base.num_warnings != 0) {
            break;
        }
        unsigned char* dst = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = rowBuffer[x * 3 + 0];
            dst[x * 4 + 1] = rowBuffer[x * 3 + 1];
            dst[x * 4 + 2] = rowBuffer[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    // libjpeg pads a cut or damaged stream with grey and only warns; a half-grey face is not
    // a picture we want to show.
    if (error.base.num_warnings != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_finish_decompress(&info);
    const bool clean = error.base.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

bool decodeJpeg(const unsigned char* data, size_t n, long long maxPixels, int& width, int& height,
                std::vector<unsigned char>& out)
{
    int w = 0;
    int h = 0;
    bool backed = false;
    if (!jpegReadSize(data, n, &w, &h, &backed) || w <= 0 || h <= 0)
        return false;
    if (!backed || static_cast<long long>(w) * h > maxPixels) {
        logRefusal("JPEG", static_cast<unsigned long long>(w), static_cast<unsigned long long>(h), n);
        return false;
    }
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    if (!jpegReadPixels(data, n, out.data(), w, h, row.data())) {
        out.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Through the file layer, which reads regular files only: a name that turns out to be a folder
// (a layout may name one) reads as nothing instead of throwing out of the stream.
std::vector<unsigned char> readWholeFile(const std::string& path)
{
    return FileUtils::getInstance()->getDataFromFile(path);
}

// Writes bytes next to the target and renames them into place.
bool writeFileAtomically(const std::string& path, const unsigned char* data, size_t n)
{
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".part-" + std::to_string(counter.fetch_add(1));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

struct ImageCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Image>> images;
    std::map<const Image*, unsigned long long> lastUse;
    unsigned long long period = 0;
};

ImageCache& cache()
{
    static ImageCache* instance = new ImageCache;  // lives for the process, like the engine's cache
    return *instance;
}

// The pixel memory of a premultiplied image belongs to its surface and goes with its last
// reference, so a surface the renderer still holds never outlives its pixels.
const cairo_user_data_key_t kPixelsKey{};

void freePixels(void* pixels)
{
    delete static_cast<std::vector<unsigned char>*>(pixels);
}

// Multiplies two 0..255 channel values, rounded as the renderer's tints are.
unsigned mul255(unsigned a, unsigned b)
{
    return (a * b + 127) / 255;
}

// Straight RGBA bytes into cairo's premultiplied native-endian ARGB words, in place: each pixel
// is read whole before its word is written over it.
void premultiplyInPlace(unsigned char* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + i * 4;
        const unsigned a = p[3];
        const uint32_t word = (a << 24) | (mul255(p[0], a) << 16) | (mul255(p[1], a) << 8) | mul255(p[2], a);
        std::memcpy(p, &word, 4);
    }
}

} // namespace

struct Image::Premultiplied {
    cairo_surface_t* surface = nullptr;
    bool opaque = false;
    std::once_flag straightRead;
    std::vector<unsigned char> straight;

    Premultiplied() = default;
    Premultiplied(const Premultiplied&) = delete;
    Premultiplied& operator=(const Premultiplied&) = delete;
    ~Premultiplied()
    {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
};

void Image::reset()
{
    width_ = 0;
    height_ = 0;
    rgba_.clear();
    file_.clear();
    held_.reset();
}

const std::vector<unsigned char>& Image::rgba() const
{
    if (!held_)
        return rgba_;
    std::call_once(held_->straightRead, [this] {
        if (!readStraightPixels(held_->straight))
            held_->straight.clear();
    });
    return held_->straight;
}

bool Image::premultiply()
{
    if (held_)
        return true;
    if (file_.empty() || rgba_.empty() || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_) != width_ * 4)
        return false;
    auto pixels = std::make_unique<std::vector<unsigned char>>(std::move(rgba_));
    rgba_.clear();
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels->data(), CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPixelsKey, pixels.get(), freePixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        rgba_ = std::move(*pixels);
        return false;
    }
    std::vector<unsigned char>* owned = pixels.release();
    bool opaque = true;
    for (size_t i = 3; i < owned->size() && opaque; i += 4)
        opaque = (*owned)[i] == 255;
    premultiplyInPlace(owned->data(), static_cast<size_t>(width_) * static_cast<size_t>(height_));
    cairo_surface_mark_dirty(surface);
    auto held = std::make_shared<Premultiplied>();
    held->surface = surface;
    held->opaque = opaque;
    held_ = std::move(held);
    return true;
}

bool shownPartOf(const Image& image, const Rect& piece)
{
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    if (piece.empty())
        return true;
    const float w = static_cast<float>(image.width());
    const float h = static_cast<float>(image.height());
    return std::clamp(piece.getMaxX(), 0.0f, w) > std::clamp(piece.getMinX(), 0.0f, w) &&
           std::clamp(piece.getMaxY(), 0.0f, h) > std::clamp(piece.getMinY(), 0.0f, h);
}

bool Image::opaque() const
{
    if (held_)
        return held_->opaque;
    if (width_ <= 0 || height_ <= 0 || rgba_.empty())
        return false;
    for (size_t i = 3; i < rgba_.size(); i += 4) {
        if (rgba_[i] != 255)
            return false;
    }
    return true;
}

cairo_surface_t* Image::surface() const
{
    return held_ ? held_->surface : nullptr;
}

bool Image::readStraightPixels(std::vector<unsigned char>& out) const
{
    if (!held_) {
        out = rgba_;
        return !out.empty();
    }
    Image again;
    if (!again.initWithFile(file_) || again.width_ != width_ || again.height_ != height_) {
        out.clear();
        return false;
    }
    out = std::move(again.rgba_);
    return true;
}

bool Image::initWithData(const unsigned char* data, size_t n, long long maxPixels)
{
    reset();
    if (data == nullptr || n == 0)
        return false;
    bool ok = false;
    if (looksLikePng(data, n))
        ok = decodePng(data, n, maxPixels, width_, height_, rgba_);
    else if (looksLikeJpeg(data, n))
        ok = decodeJpeg(data, n, maxPixels, width_, height_, rgba_);
    if (!ok)
        reset();
    return ok;
}

bool Image::initWithFile(const std::string& path)
{
    const std::vector<unsigned char> bytes = readWholeFile(path);
    if (bytes.empty()) {
        reset();
        return false;
    }
    if (!initWithData(bytes.data(), bytes.size()))
        return false;
    file_ = path;
    return true;
}

void Image::initWithPixels(int width, int height, std::vector<unsigned char> rgba)
{
    reset();
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
}

bool Image::isImageFile(const std::string& path)
{
    if (path.empty())
        return false;
    Image image;
    return image.initWithFile(path);
}

std::shared_ptr<const Image> loadImageCached(const std::string& fullPath)
{
    if (fullPath.empty())
        return nullptr;
    ImageCache& c = cache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.images.find(fullPath);
        if (it != c.images.end()) {
            c.lastUse[it->second.get()] = c.period;
            return it->second;
        }
    }
    auto image = std::make_shared<Image>();
    if (!image->initWithFile(fullPath))
        return nullptr;
    image->premultiply();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto [it, inserted] = c.images.emplace(fullPath, std::move(image));
    (void)inserted;
    c.lastUse[it->second.get()] = c.period;
    return it->second;
}

unsigned long long beginImageUsePeriod()
{
    ImageCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return ++c.period;
}

void removeImagesUnusedSince(unsigned long long period)
{
    ImageCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    for (auto it = c.images.begin(); it != c.images.end();) {
        const auto use = c.lastUse.find(it->second.get());
        if (it->second.use_count() == 1 && (use == c.lastUse.end() || use->second < period)) {
            if (use != c.lastUse.end())
                c.lastUse.erase(use);
            it = c.images.erase(it);
        } else {
            ++it;
        }
    }
}

void removeUnusedImages()
{
    ImageCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    for (auto it = c.images.begin(); it != c.images.end();) {
        if (it->second.use_count() == 1) {
            c.lastUse.erase(it->second.get());
            it = c.images.erase(it);
        } else
            ++it;
    }
}

namespace {

void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushPngBytes(png_structp) {}

// A screenshot is taken while a frame waits: zlib's fastest level with the sub filter writes it
// several times faster than the highest level, for files about a third larger.
bool encodePng(int width, int height, const unsigned char* rgba, std::vector<unsigned char>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, appendPngBytes, flushPngBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, int width, int height, const unsigned char* rgba)
{
    if (width <= 0 || height <= 0 || rgba == nullptr)
        return false;
    // The encoded bytes of the last screenshot, reused: they are about as large every time.
    static thread_local std::vector<unsigned char> encoded;
    encoded.clear();
    if (!encodePng(width, height, rgba, encoded)) {
        log::write(log::Priority::Error, "Image", "PNG encoding failed");
        return false;
    }
    return writeFileAtomically(path, encoded.data(), encoded.size());
}

namespace {

// Encodes RGB rows into a malloc'd buffer that libjpeg grows as needed.
bool jpegEncode(const unsigned char* rgb, int width, int height, int quality, unsigned char** out,
                unsigned long* outSize)
{
    jpeg_compress_struct info;
    JpegErrorManager error;
    useJumpingErrors(info, error);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb) + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool writeJpeg(const std::string& path, int width, int height, const unsigned char* rgba, int jpegQuality)
{
    if (width <= 0 || height <= 0 || rgba == nullptr)
        return false;
    if (jpegQuality < 1)
        jpegQuality = 1;
    if (jpegQuality > 100)
        jpegQuality = 100;
    // JPEG has no alpha: the picture is flattened onto black, as a screen shows it.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned a = rgba[i * 4 + 3];
        for (int k = 0; k < 3; ++k)
            rgb[i * 3 + static_cast<size_t>(k)] = static_cast<unsigned char>(rgba[i * 4 + static_cast<size_t>(k)] * a / 255);
    }
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    const bool ok = jpegEncode(rgb.data(), width, height, jpegQuality, &encoded, &size);
    bool written = false;
    if (ok && encoded != nullptr)
        written = writeFileAtomically(path, encoded, size);
    std::free(encoded);
    if (!ok)
        log::write(log::Priority::Error, "Image", "JPEG encoding failed");
    return written;
}

} // namespace engine
