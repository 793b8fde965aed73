#include "engine/platform/Renderer.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace engine {

namespace {

uint32_t packTint(const Color3B& tint)
{
    return (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | uint32_t(tint.b);
}

// Multiplies two 0..255 channel values.
unsigned mul255(unsigned a, unsigned b)
{
    return (a * b + 127) / 255;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A cairo context that is handed a non-finite number goes into an error state for good, and the
// rest of the frame would not be drawn: geometry that is not finite draws nothing instead.
bool isFinite(const Rect& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

bool isFinite(const cairo_matrix_t& m)
{
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

PangoAlignment pangoAlignment(TextHAlign align)
{
    switch (align) {
    case TextHAlign::Center:
        return PANGO_ALIGN_CENTER;
    case TextHAlign::Right:
        return PANGO_ALIGN_RIGHT;
    case TextHAlign::Left:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

// Laid-out texts kept from frame to frame, so that a label whose text and style stay is not
// shaped again every frame (pango keeps the shaping until its context or text changes). A text
// not drawn in the last frame or this one is let go.
class TextLayouts {
public:
    ~TextLayouts()
    {
        for (auto* frame : {&m_current, &m_previous})
            for (auto& entry : *frame)
                g_object_unref(entry.second);
    }

    static std::string keyOf(const std::string& utf8, const TextStyle& style, const Rect& box)
    {
        std::string key = style.fontName;
        key.push_back('\0');
        const float numbers[] = {style.fontSize, box.size.width, static_cast<float>(style.hAlign)};
        key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        key += utf8;
        return key;
    }

    // The layout kept for this key (the caller's reference now), or null.
    PangoLayout* take(const std::string& key)
    {
        for (auto* frame : {&m_current, &m_previous}) {
            auto it = frame->find(key);
            if (it != frame->end()) {
                PangoLayout* layout = it->second;
                frame->erase(it);
                return layout;
            }
        }
        return nullptr;
    }

    void keep(std::string key, PangoLayout* layout)
    {
        if (!m_current.emplace(std::move(key), layout).second)
            g_object_unref(layout);  // the same text twice in a frame: one is enough
    }

    void nextFrame()
    {
        for (auto& entry : m_previous)
            g_object_unref(entry.second);
        m_previous.swap(m_current);
        m_current.clear();
    }

private:
    std::map<std::string, PangoLayout*> m_current;
    std::map<std::string, PangoLayout*> m_previous;
};

TextLayouts& textLayouts()
{
    static thread_local TextLayouts layouts;
    return layouts;
}

} // namespace

CairoCanvas::CairoCanvas(int pixelWidth, int pixelHeight, const Size& designSize)
    : CairoCanvas(nullptr, pixelWidth, pixelHeight, 0, designSize)
{
}

CairoCanvas::CairoCanvas(int pixelWidth, int pixelHeight, int frameWidth, int frameHeight, int offsetX, int offsetY,
                         const Size& designSize)
    : CairoCanvas(nullptr, pixelWidth, pixelHeight, 0, designSize)
{
    m_frameWidth = std::max(frameWidth, 1);
    m_frameHeight = std::max(frameHeight, 1);
    m_offsetX = offsetX;
    m_offsetY = offsetY;
}

CairoCanvas::CairoCanvas(unsigned char* argb, int pixelWidth, int pixelHeight, int stride, const Size& designSize)
    : m_width(std::max(pixelWidth, 1)), m_height(std::max(pixelHeight, 1)), m_frameWidth(m_width),
      m_frameHeight(m_height), m_design(designSize)
{
    if (!(m_design.width > 0) || !(m_design.height > 0))
        m_design = Size(static_cast<float>(m_width), static_cast<float>(m_height));
    m_surface = argb != nullptr ? cairo_image_surface_create_for_data(argb, CAIRO_FORMAT_ARGB32, m_width, m_height, stride)
                                : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    m_cairo = cairo_create(m_surface);
}

CairoCanvas::~CairoCanvas()
{
    for (auto& entry : m_surfaces)
        cairo_surface_destroy(entry.second);
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool CairoCanvas::ok() const
{
    return m_surface && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS && m_cairo &&
           cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
}

void CairoCanvas::clear(const Color4B& color)
{
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    cairo_reset_clip(m_cairo);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
}

void CairoCanvas::clipToPixels(int x, int y, int width, int height)
{
    cairo_identity_matrix(m_cairo);
    cairo_rectangle(m_cairo, x, y, std::max(width, 0), std::max(height, 0));
    cairo_clip(m_cairo);
}

void CairoCanvas::fillPixels(int x, int y, int width, int height, const Color4B& color)
{
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_rectangle(m_cairo, x, y, std::max(width, 0), std::max(height, 0));
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void CairoCanvas::setTransform(const AffineTransform& world, float opacity)
{
    m_world = world;
    m_opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void CairoCanvas::baseMatrix(cairo_matrix_t* base) const
{
    // Design space (y up) onto the frame (y down), stretched on both axes like exact fit. A piece
    // of the frame is moved by whole pixels only, which keeps every sum below exact: the piece
    // gets the very pixels the frame would.
    cairo_matrix_init(base, m_frameWidth / static_cast<double>(m_design.width), 0, 0,
                      -m_frameHeight / static_cast<double>(m_design.height), -m_offsetX, m_frameHeight - m_offsetY);
}

void CairoCanvas::applyTransform()
{
    cairo_matrix_t base;
    baseMatrix(&base);
    cairo_matrix_t world;
    cairo_matrix_init(&world, m_world.a, m_world.b, m_world.c, m_world.d, m_world.tx, m_world.ty);
    cairo_matrix_t combined;
    cairo_matrix_multiply(&combined, &world, &base);
    // A node scaled to nothing would make the matrix singular, which cairo refuses for good; a
    // node placed at infinity (or NaN) is drawn as small the same way.
    if (!isFinite(combined) || !(std::abs(combined.xx * combined.yy - combined.xy * combined.yx) >= 1e-12))
        cairo_matrix_init_scale(&combined, 1e-6, 1e-6);
    cairo_set_matrix(m_cairo, &combined);
}

Vec2 CairoCanvas::snapToPixel(const Vec2& local)
{
    cairo_save(m_cairo);
    applyTransform();
    double x = local.x;
    double y = local.y;
    cairo_user_to_device(m_cairo, &x, &y);
    x = std::round(x);
    y = std::round(y);
    cairo_device_to_user(m_cairo, &x, &y);
    cairo_restore(m_cairo);
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

void CairoCanvas::fillRect(const Rect& rect, const Color4B& color)
{
    if (rect.empty() || !isFinite(rect) || m_opacity <= 0 || color.a == 0)
        return;
    m_onlyCopies = false;
    m_onlyCopiesOrTurns = false;
    cairo_save(m_cairo);
    applyTransform();
    cairo_rectangle(m_cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_set_source_rgba(m_cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0 * m_opacity);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

namespace {

bool isUntinted(const Color3B& tint)
{
    return tint.r == 255 && tint.g == 255 && tint.b == 255;
}

// Straight RGBA rows, premultiplied and tinted into a new surface (a new reference), or null.
cairo_surface_t* tintedSurface(int width, int height, const unsigned char* rgba, const Color3B& tint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        const unsigned char* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned a = src[x * 4 + 3];
            const unsigned r = mul255(mul255(src[x * 4 + 0], tint.r), a);
            const unsigned g = mul255(mul255(src[x * 4 + 1], tint.g), a);
            const unsigned b = mul255(mul255(src[x * 4 + 2], tint.b), a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// A premultiplied picture whose file no longer holds it, tinted as near as its premultiplied
// pixels allow (exact wherever they are opaque or clear).
cairo_surface_t* tintedFromPremultiplied(cairo_surface_t* source, const Color3B& tint)
{
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    const unsigned char* in = cairo_image_surface_get_data(source);
    const int inStride = cairo_image_surface_get_stride(source);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(in + static_cast<ptrdiff_t>(y) * inStride);
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * outStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = src[x];
            row[x] = (p & 0xFF000000u) | (mul255((p >> 16) & 0xFF, tint.r) << 16) |
                     (mul255((p >> 8) & 0xFF, tint.g) << 8) | mul255(p & 0xFF, tint.b);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The image's pixels, premultiplied and tinted, as a cairo surface (a new reference), or null. A
// premultiplied image drawn untinted is its own surface; tinted, its straight pixels are read
// again for the while it takes to tint them, since premultiplied ones have lost what the tint of
// a see-through edge needs.
cairo_surface_t* makeSurface(const Image& image, const Color3B& tint)
{
    if (cairo_surface_t* own = image.surface()) {
        if (isUntinted(tint))
            return cairo_surface_reference(own);
        std::vector<unsigned char> straight;
        if (!image.readStraightPixels(straight))
            return tintedFromPremultiplied(own, tint);
        return tintedSurface(image.width(), image.height(), straight.data(), tint);
    }
    return tintedSurface(image.width(), image.height(), image.rgba().data(), tint);
}

// Tinted surfaces of image files, kept from frame to frame while their image lives (the image
// cache decides that), so a still screen does not tint its pictures again every frame. An
// untinted picture of the cache is drawn from its own premultiplied surface, never a copy.
class FileSurfaces {
public:
    ~FileSurfaces()
    {
        for (auto& entry : m_entries)
            cairo_surface_destroy(entry.second.surface);
    }

    // A new reference to the image's surface with this tint, or null.
    cairo_surface_t* get(const std::shared_ptr<const Image>& image, const Color3B& tint)
    {
        if (image->surface() != nullptr && isUntinted(tint))
            return cairo_surface_reference(image->surface());
        std::lock_guard<std::mutex> lock(m_mutex);
        const Key key{image.get(), packTint(tint)};
        auto it = m_entries.find(key);
        // Another image at a freed one's address is another image.
        if (it != m_entries.end() && (it->second.image.owner_before(image) || image.owner_before(it->second.image))) {
            cairo_surface_destroy(it->second.surface);
            m_entries.erase(it);
            it = m_entries.end();
        }
        if (it == m_entries.end()) {
            sweep();
            cairo_surface_t* surface = makeSurface(*image, tint);
            if (!surface)
                return nullptr;
            it = m_entries.emplace(key, Entry{image, surface}).first;
        }
        return cairo_surface_reference(it->second.surface);
    }

private:
    struct Key {
        const Image* image;
        uint32_t tint;
        bool operator<(const Key& o) const { return image != o.image ? image < o.image : tint < o.tint; }
    };
    struct Entry {
        std::weak_ptr<const Image> image;
        cairo_surface_t* surface;
    };

    // Drops the surfaces of images nobody holds any more.
    void sweep()
    {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.image.expired()) {
                cairo_surface_destroy(it->second.surface);
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
};

FileSurfaces& fileSurfaces()
{
    static FileSurfaces surfaces;
    return surfaces;
}

} // namespace

namespace {

// Pictures of files drawn scaled (the design area stretched onto the frame, a node's scale) are
// scaled once into a surface of the size they show at and from then on copied pixel for pixel.
// A scaled copy not drawn in the last frame or this one is let go, so a new frame size or a
// scene that is gone leaves nothing behind.
class ScaledSurfaces {
public:
    struct Key {
        const Image* image;
        uint32_t tint;
        float x, y, w, h;  // the piece of the picture
        int width, height;  // its size on the frame
        bool flipX, flipY;
        auto tie() const { return std::tie(image, tint, x, y, w, h, width, height, flipX, flipY); }
        bool operator<(const Key& o) const { return tie() < o.tie(); }
    };

    ~ScaledSurfaces()
    {
        for (auto* frame : {&m_current, &m_previous})
            for (auto& entry : *frame)
                cairo_surface_destroy(entry.second.surface);
    }

    // The scaled copy (owned here, valid for this frame), made from `piece` when not kept.
    cairo_surface_t* get(const Key& key, const std::shared_ptr<const Image>& image, cairo_surface_t* piece)
    {
        auto it = m_current.find(key);
        if (it != m_current.end() && !stale(it->second, image))
            return it->second.surface;
        auto old = m_previous.find(key);
        if (old != m_previous.end() && !stale(old->second, image)) {
            it = m_current.insert_or_assign(key, old->second).first;
            m_previous.erase(old);
            return it->second.surface;
        }
        cairo_surface_t* scaled = scale(key, piece);
        if (scaled == nullptr)
            return nullptr;
        if (it != m_current.end())
            cairo_surface_destroy(it->second.surface);
        return m_current.insert_or_assign(key, Entry{image, scaled}).first->second.surface;
    }

    void nextFrame()
    {
        for (auto& entry : m_previous)
            cairo_surface_destroy(entry.second.surface);
        m_previous.swap(m_current);
        m_current.clear();
    }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        cairo_surface_t* surface;
    };

    // Another image at a freed one's address is another image.
    static bool stale(const Entry& entry, const std::shared_ptr<const Image>& image)
    {
        return entry.image.owner_before(image) || image.owner_before(entry.image);
    }

    static cairo_surface_t* scale(const Key& key, cairo_surface_t* piece)
    {
        cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.width, key.height);
        if (cairo_surface_status(scaled) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(scaled);
            return nullptr;
        }
        cairo_t* cr = cairo_create(scaled);
        const double sx = key.width / static_cast<double>(key.w);
        const double sy = key.height / static_cast<double>(key.h);
        cairo_translate(cr, key.flipX ? key.width : 0, key.flipY ? key.height : 0);
        cairo_scale(cr, key.flipX ? -sx : sx, key.flipY ? -sy : sy);
        cairo_set_source_surface(cr, piece, 0, 0);
        // As the picture was drawn before: bilinear, its edge pixels padded.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, key.w, key.h);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_fill(cr);
        cairo_destroy(cr);
        return scaled;
    }

    std::map<Key, Entry> m_current;
    std::map<Key, Entry> m_previous;
};

ScaledSurfaces& scaledSurfaces()
{
    static thread_local ScaledSurfaces surfaces;
    return surfaces;
}

} // namespace

cairo_surface_t* CairoCanvas::surfaceFor(const Image& image, const Color3B& tint,
                                         const std::shared_ptr<const Image>& shared)
{
    const SurfaceKey key{&image, packTint(tint)};
    auto it = m_surfaces.find(key);
    if (it != m_surfaces.end())
        return it->second;
    cairo_surface_t* surface = shared ? fileSurfaces().get(shared, tint) : makeSurface(image, tint);
    if (surface)
        m_surfaces.emplace(key, surface);
    return surface;
}

namespace {

// True when the current transformation maps the source's pixel grid onto the device's one to one
// (no scale, no rotation, whole-pixel offset), with the rows in either direction.
bool landsOnWholePixels(cairo_t* cairo)
{
    cairo_matrix_t m;
    cairo_get_matrix(cairo, &m);
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    return std::abs(m.xx) == 1.0 && std::abs(m.yy) == 1.0 && m.xy == 0.0 && m.yx == 0.0 && whole(m.x0) && whole(m.y0);
}

// True when the current transformation swaps the axes (a quarter turn) with a scale of a few
// binary digits: the turned faces of the side seats. On a frame of the design size a piece of the
// frame samples those as the frame does; on a stretched frame or at another scale pixman's
// fixed-point steps round apart in the piece, by up to 2 in a rare pixel. A node's rotation of
// 90 degrees leaves float noise in the diagonal, hence the tolerance.
bool turnedByQuarter(cairo_t* cairo)
{
    cairo_matrix_t m;
    cairo_get_matrix(cairo, &m);
    const auto fewDigits = [](double v) { return v != 0 && std::abs(v * 64 - std::round(v * 64)) < 1e-9; };
    const double scale = std::max(std::abs(m.xy), std::abs(m.yx));
    return fewDigits(m.xy) && fewDigits(m.yx) && std::abs(m.xx) <= 1e-6 * scale && std::abs(m.yy) <= 1e-6 * scale;
}

} // namespace

void CairoCanvas::drawImage(const Image& image, const Rect& source, const Rect& dest, const Color3B& tint)
{
    drawImageWith(image, nullptr, source, dest, tint);
}

void CairoCanvas::drawImageWith(const Image& image, const std::shared_ptr<const Image>& shared, const Rect& source,
                                const Rect& dest, const Color3B& tint)
{
    if (image.width() <= 0 || image.height() <= 0 || dest.empty() || !isFinite(dest) || !isFinite(source) ||
        m_opacity <= 0)
        return;
    Rect src = source.empty() ? Rect(0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())) : source;
    // A frame rectangle reaching past the sheet is cut to the sheet.
    const float x0 = std::clamp(src.getMinX(), 0.0f, static_cast<float>(image.width()));
    const float y0 = std::clamp(src.getMinY(), 0.0f, static_cast<float>(image.height()));
    const float x1 = std::clamp(src.getMaxX(), 0.0f, static_cast<float>(image.width()));
    const float y1 = std::clamp(src.getMaxY(), 0.0f, static_cast<float>(image.height()));
    src = Rect(x0, y0, x1 - x0, y1 - y0);
    if (src.empty())
        return;
    cairo_surface_t* surface = surfaceFor(image, tint, shared);
    if (!surface)
        return;
    // A frame of a sheet is drawn from a sub-surface so that filtering pads its own edge pixels
    // instead of blending in the neighbouring frames.
    const bool whole = src.origin.x == 0 && src.origin.y == 0 && src.size.width == image.width() &&
                       src.size.height == image.height();
    cairo_surface_t* piece = whole ? cairo_surface_reference(surface)
                                   : cairo_surface_create_for_rectangle(surface, src.origin.x, src.origin.y,
                                                                        src.size.width, src.size.height);
    cairo_save(m_cairo);
    applyTransform();
    // Image rows run downwards; the node's space runs upwards.
    cairo_translate(m_cairo, dest.origin.x, dest.origin.y + dest.size.height);
    cairo_scale(m_cairo, dest.size.width / src.size.width, -dest.size.height / src.size.height);
    if (shared && drawScaledCopy(*shared, shared, tint, src, piece)) {
        cairo_restore(m_cairo);
        cairo_surface_destroy(piece);
        return;
    }
    cairo_set_source_surface(m_cairo, piece, 0, 0);
    const bool copy = landsOnWholePixels(m_cairo);
    m_onlyCopies = m_onlyCopies && copy;
    const bool unstretched = m_frameWidth == m_design.width && m_frameHeight == m_design.height;
    m_onlyCopiesOrTurns = m_onlyCopiesOrTurns && (copy || (unstretched && turnedByQuarter(m_cairo)));
    if (copy) {
        // One image pixel per device pixel: a plain copy, which is what filtering would give too
        // and many times cheaper.
        cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
    } else {
        // Bilinear, not cairo's "good" filter: that one convolves every shrunk picture, which took
        // a full table to 10 ms a frame, and the art is drawn near its shown size, where the two
        // look alike.
        cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_BILINEAR);
        // Without padding the filter blends the edge pixels with the transparent outside.
        cairo_pattern_set_extend(cairo_get_source(m_cairo), CAIRO_EXTEND_PAD);
    }
    cairo_rectangle(m_cairo, 0, 0, src.size.width, src.size.height);
    cairo_clip(m_cairo);
    cairo_paint_with_alpha(m_cairo, m_opacity);
    cairo_restore(m_cairo);
    cairo_surface_destroy(piece);
}

bool CairoCanvas::drawScaledCopy(const Image& image, const std::shared_ptr<const Image>& shared, const Color3B& tint,
                                 const Rect& src, cairo_surface_t* piece)
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cairo, &m);
    // Only a scale along the axes: a turned picture is filtered as it is drawn.
    if (m.xy != 0.0 || m.yx != 0.0 || landsOnWholePixels(m_cairo))
        return false;
    const double shownW = std::abs(m.xx) * src.size.width;
    const double shownH = std::abs(m.yy) * src.size.height;
    const int width = static_cast<int>(std::lround(shownW));
    const int height = static_cast<int>(std::lround(shownH));
    // Much enlarged pictures are few and would take much memory as copies.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 4LL * image.width() * image.height() + 4096)
        return false;
    const ScaledSurfaces::Key key{&image, packTint(tint), src.origin.x, src.origin.y, src.size.width, src.size.height,
                                  width, height, m.xx < 0, m.yy < 0};
    cairo_surface_t* scaled = scaledSurfaces().get(key, shared, piece);
    if (scaled == nullptr)
        return false;
    // The copy lands on whole pixels, at the corner nearest to where the picture starts.
    const double left = m.xx < 0 ? m.x0 - shownW : m.x0;
    const double top = m.yy < 0 ? m.y0 - shownH : m.y0;
    const double x = std::round(left);
    const double y = std::round(top);
    cairo_identity_matrix(m_cairo);
    cairo_set_source_surface(m_cairo, scaled, x, y);
    cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
    cairo_rectangle(m_cairo, x, y, width, height);
    cairo_clip(m_cairo);
    cairo_paint_with_alpha(m_cairo, m_opacity);
    return true;
}

bool CairoCanvas::drawImageFile(const std::string& fullPath, const Rect& source, const Rect& dest,
                                const Color3B& tint)
{
    std::shared_ptr<const Image> image = loadImageCached(fullPath);
    if (!image)
        return false;
    m_keepAlive.push_back(image);  // the surface cache is keyed by the image's address
    drawImageWith(*image, image, source, dest, tint);
    return true;
}

namespace {

// The pictures drawComposed makes, by what they show and where it falls between the pixels: the
// same group at the same scale and the same fraction of a pixel is the same picture moved by whole
// pixels. One not drawn in the last frame or this one is let go.
class ComposedSurfaces {
public:
    struct Key {
        std::string what;
        double xx, yx, xy, yy;  // the group's scale and turn on the frame
        double fx, fy;          // its origin's fraction of a pixel
        auto tie() const { return std::tie(what, xx, yx, xy, yy, fx, fy); }
        bool operator<(const Key& o) const { return tie() < o.tie(); }
    };
    struct Entry {
        cairo_surface_t* surface = nullptr;  // null: the group is drawn part by part
        int left = 0;  // the picture's top-left pixel from the pixel of the group's origin
        int top = 0;
    };

    ~ComposedSurfaces()
    {
        for (auto* frame : {&m_current, &m_previous})
            for (auto& entry : *frame)
                if (entry.second.surface != nullptr)
                    cairo_surface_destroy(entry.second.surface);
    }

    // The kept picture for this key (valid for this frame), or null.
    const Entry* find(const Key& key)
    {
        auto it = m_current.find(key);
        if (it != m_current.end())
            return &it->second;
        auto old = m_previous.find(key);
        if (old == m_previous.end())
            return nullptr;
        it = m_current.emplace(key, old->second).first;
        m_previous.erase(old);
        return &it->second;
    }

    const Entry* keep(const Key& key, const Entry& entry) { return &m_current.insert_or_assign(key, entry).first->second; }

    void nextFrame()
    {
        for (auto& entry : m_previous)
            if (entry.second.surface != nullptr)
                cairo_surface_destroy(entry.second.surface);
        m_previous.swap(m_current);
        m_current.clear();
    }

private:
    std::map<Key, Entry> m_current;
    std::map<Key, Entry> m_previous;
};

ComposedSurfaces& composedSurfaces()
{
    static thread_local ComposedSurfaces surfaces;
    return surfaces;
}

} // namespace

void CairoCanvas::drawComposed(const std::string& key, const Rect& bounds, const AffineTransform& world,
                               const std::function<void(Canvas&)>& paint)
{
    // Under a clip the edge pixels are blended into the frame once for each picture, which one
    // picture cannot repeat.
    if (m_clipDepth > 0 || bounds.empty() || !isFinite(bounds)) {
        paint(*this);
        return;
    }
    cairo_matrix_t base;
    baseMatrix(&base);
    cairo_matrix_t local;
    cairo_matrix_init(&local, world.a, world.b, world.c, world.d, world.tx, world.ty);
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &local, &base);
    if (!isFinite(m) || std::abs(m.x0) > 1e6 || std::abs(m.y0) > 1e6) {
        paint(*this);
        return;
    }
    const double originX = std::floor(m.x0);
    const double originY = std::floor(m.y0);
    const ComposedSurfaces::Key k{key, m.xx, m.yx, m.xy, m.yy, m.x0 - originX, m.y0 - originY};
    const ComposedSurfaces::Entry* entry = composedSurfaces().find(k);
    if (entry == nullptr) {
        // The bounds' corners from the origin's pixel, with room for filtering and rounding.
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true;
        for (const Vec2& corner : {Vec2(bounds.getMinX(), bounds.getMinY()), Vec2(bounds.getMaxX(), bounds.getMinY()),
                                   Vec2(bounds.getMinX(), bounds.getMaxY()), Vec2(bounds.getMaxX(), bounds.getMaxY())}) {
            const double x = m.xx * corner.x + m.xy * corner.y + (m.x0 - originX);
            const double y = m.yx * corner.x + m.yy * corner.y + (m.y0 - originY);
            minX = first ? x : std::min(minX, x);
            maxX = first ? x : std::max(maxX, x);
            minY = first ? y : std::min(minY, y);
            maxY = first ? y : std::max(maxY, y);
            first = false;
        }
        constexpr int kRoom = 2;
        const int left = static_cast<int>(std::floor(minX)) - kRoom;
        const int top = static_cast<int>(std::floor(minY)) - kRoom;
        const int width = static_cast<int>(std::ceil(maxX)) + kRoom - left;
        const int height = static_cast<int>(std::ceil(maxY)) + kRoom - top;
        if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 512LL * 512LL) {
            paint(*this);
            return;
        }
        CairoCanvas piece(width, height, m_frameWidth, m_frameHeight, m_offsetX + static_cast<int>(originX) + left,
                          m_offsetY + static_cast<int>(originY) + top, m_design);
        if (!piece.ok()) {
            paint(*this);
            return;
        }
        paint(piece);
        // Pixels filtered or blended at their edges come out of the piece as the frame would
        // make them only up to rounding, except for the quarter-turned faces (turnedByQuarter):
        // any other group is drawn as it is, and remembered so.
        cairo_surface_flush(piece.m_surface);
        entry = composedSurfaces().keep(
            k, ComposedSurfaces::Entry{piece.m_onlyCopiesOrTurns ? cairo_surface_reference(piece.m_surface) : nullptr, left, top});
    }
    if (entry->surface == nullptr) {
        paint(*this);
        return;
    }
    const double x = originX + entry->left;
    const double y = originY + entry->top;
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    cairo_set_source_surface(m_cairo, entry->surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
    cairo_rectangle(m_cairo, x, y, cairo_image_surface_get_width(entry->surface),
                    cairo_image_surface_get_height(entry->surface));
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void CairoCanvas::drawPlaceholder(const Rect& dest, const std::string& label)
{
    m_onlyCopies = false;
    m_onlyCopiesOrTurns = false;
    if (dest.empty() || !isFinite(dest) || m_opacity <= 0)
        return;
    fillRect(dest, Color4B(150, 150, 156, 210));
    cairo_save(m_cairo);
    applyTransform();
    cairo_rectangle(m_cairo, dest.origin.x + 0.5, dest.origin.y + 0.5, std::max(dest.size.width - 1.0f, 0.0f),
                    std::max(dest.size.height - 1.0f, 0.0f));
    cairo_set_source_rgba(m_cairo, 0.3, 0.3, 0.34, m_opacity);
    cairo_set_line_width(m_cairo, 1.0);
    cairo_stroke(m_cairo);
    cairo_restore(m_cairo);
    const std::string name = baseName(label);
    if (name.empty())
        return;
    pushClip(dest);
    TextStyle style;
    style.fontSize = std::clamp(dest.size.height * 0.3f, 8.0f, 16.0f);
    style.color = Color4B(40, 40, 48, 255);
    style.hAlign = TextHAlign::Center;
    style.vAlign = TextVAlign::Center;
    drawText(name, style, dest);
    popClip();
}

void CairoCanvas::drawText(const std::string& utf8, const TextStyle& style, const Rect& box)
{
    m_onlyCopies = false;
    m_onlyCopiesOrTurns = false;
    if (utf8.empty() || m_opacity <= 0 || style.color.a == 0 || !(style.fontSize > 0) || !isFinite(box))
        return;
    cairo_save(m_cairo);
    applyTransform();
    std::string key = TextLayouts::keyOf(utf8, style, box);
    PangoLayout* laidOut = textLayouts().take(key);
    PangoLayout* layout = laidOut != nullptr ? laidOut : pango_cairo_create_layout(m_cairo);
    configureScaleIndependentLayout(layout);
    PangoFontDescription* font = pango_font_description_new();
    const std::string family = hostFontFamily(style.fontName);
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, toPangoUnits(style.fontSize));
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // The caller has broken the text into its lines (a label by its dimensions, or not at all).
    // pango is given no width, so it never breaks a line again: under a frame scaled unevenly
    // (854 x 480 in 1280 x 800) the glyphs come out wider than the measure, and a one-line label
    // would wrap. The lines are aligned to one another by pango and to the box here.
    pango_layout_set_alignment(layout, pangoAlignment(style.hAlign));
    // pango refuses malformed text with a warning and draws nothing of it.
    const std::string text = utf8::wellFormed(utf8);
    if (laidOut == nullptr)
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double left = -static_cast<double>(logical.x) / PANGO_SCALE;
    if (box.size.width > 0 && style.hAlign != TextHAlign::Left) {
        const double spare = box.size.width - static_cast<double>(logical.width) / PANGO_SCALE;
        left += style.hAlign == TextHAlign::Center ? spare / 2 : spare;
    }
    const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    const double boxHeight = box.size.height > 0 ? box.size.height : textHeight;
    double top = 0;
    if (style.vAlign == TextVAlign::Center)
        top = (boxHeight - textHeight) / 2;
    else if (style.vAlign == TextVAlign::Bottom)
        top = boxHeight - textHeight;
    // From the box's top-left corner downwards, so that the text stands upright.
    cairo_translate(m_cairo, box.origin.x, box.origin.y + boxHeight);
    cairo_scale(m_cairo, 1, -1);
    cairo_move_to(m_cairo, left, top);
    cairo_set_source_rgba(m_cairo, style.color.r / 255.0, style.color.g / 255.0, style.color.b / 255.0,
                          style.color.a / 255.0 * m_opacity);
    pango_cairo_update_layout(m_cairo, layout);
    configureScaleIndependentLayout(layout);
    pango_cairo_show_layout(m_cairo, layout);
    textLayouts().keep(std::move(key), layout);
    cairo_restore(m_cairo);
}

void CairoCanvas::pushClip(const Rect& rect)
{
    m_onlyCopies = false;
    m_onlyCopiesOrTurns = false;
    cairo_save(m_cairo);
    applyTransform();
    // A clip that is not finite clips everything away; it is still pushed, so pops stay paired.
    const Rect r = isFinite(rect) ? rect : Rect::ZERO;
    cairo_rectangle(m_cairo, r.origin.x, r.origin.y, std::max(r.size.width, 0.0f), std::max(r.size.height, 0.0f));
    cairo_clip(m_cairo);
    ++m_clipDepth;
}

void CairoCanvas::popClip()
{
    if (m_clipDepth == 0)
        return;
    --m_clipDepth;
    cairo_restore(m_cairo);
}

namespace {

// cairo's premultiplied native-endian ARGB words into straight RGBA bytes. Nearly every pixel of
// a screen is opaque, and for those the conversion is a byte swizzle of the word.
void argbToRgba(const unsigned char* pixels, int stride, int width, int height, unsigned char* rgba)
{
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        unsigned char* dst = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            if (a == 255 && std::endian::native == std::endian::little) {
                const uint32_t swizzled = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
                std::memcpy(dst + x * 4, &swizzled, 4);
                continue;
            }
            unsigned r = (p >> 16) & 0xFF;
            unsigned g = (p >> 8) & 0xFF;
            unsigned b = p & 0xFF;
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            dst[x * 4 + 0] = static_cast<unsigned char>(r);
            dst[x * 4 + 1] = static_cast<unsigned char>(g);
            dst[x * 4 + 2] = static_cast<unsigned char>(b);
            dst[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
}

} // namespace

Image CairoCanvas::snapshot()
{
    Image out;
    if (!ok())
        return out;
    cairo_surface_flush(m_surface);
    std::vector<unsigned char> rgba(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    argbToRgba(cairo_image_surface_get_data(m_surface), cairo_image_surface_get_stride(m_surface), m_width, m_height,
               rgba.data());
    out.initWithPixels(m_width, m_height, std::move(rgba));
    return out;
}

namespace {

// Paints a subtree in drawing order: children with negative z-order under the node's own
// drawing, the others over it (children are kept sorted by z-order). Clipping nodes clip
// everything drawn inside them.
class TreePainter {
public:
    explicit TreePainter(Canvas& canvas) : m_canvas(canvas) {}

    // Nothing drawn before `cover` (in drawing order) is drawn: the cover hides all of it.
    void hideUnder(const Node* cover)
    {
        m_cover = cover;
        m_hiding = cover != nullptr;
    }

    void paint(const Node& node, const AffineTransform& parentWorld)
    {
        if (!node.isVisible())
            return;
        const AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
        bool clipped = false;
        if (const auto* clipping = dynamic_cast<const ClippingNode*>(&node); clipping && clipping->clipsChildren()) {
            m_canvas.setTransform(world, 1.0f);
            const Size& size = node.getContentSize();
            m_canvas.pushClip(Rect(0, 0, size.width, size.height));
            clipped = true;
        }
        // Drawing code must not change the tree, but a copy keeps a misbehaving one harmless.
        const std::vector<Node*> children = node.getChildren();
        for (Node* child : children)
            child->retain();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            paint(*children[i], world);
        if (&node == m_cover)
            m_hiding = false;
        if (!m_hiding)
            drawOwn(node, world);
        for (; i < children.size(); ++i)
            paint(*children[i], world);
        for (Node* child : children)
            child->release();
        if (clipped)
            m_canvas.popClip();
    }

private:
    void drawOwn(const Node& node, const AffineTransform& world)
    {
        if (const auto* drawable = dynamic_cast<const Drawable*>(&node)) {
            drawable->drawWithTransform(m_canvas, world, node.getDisplayedOpacity() / 255.0f);
        } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
            // The fill's alpha is the layer's opacity, which the canvas opacity already carries.
            m_canvas.setTransform(world, node.getDisplayedOpacity() / 255.0f);
            const Size& size = node.getContentSize();
            m_canvas.fillRect(Rect(0, 0, size.width, size.height), Color4B(layer->getDisplayedColor(), 255));
        }
    }

    Canvas& m_canvas;
    const Node* m_cover = nullptr;
    bool m_hiding = false;
};

// The last node in drawing order that paints every pixel of the frame opaquely: a colour layer
// or a picture without see-through pixels, at full opacity, whose rectangle, straight on the axes
// and clipped by nothing, holds the whole design area. What is drawn before it, the clear included, never shows. Null when there is none.
class CoverFinder {
public:
    explicit CoverFinder(const Size& design) : m_design(design) {}

    const Node* find(const Node& root)
    {
        walk(root, AffineTransform::IDENTITY, false);
        return m_cover;
    }

private:
    void walk(const Node& node, const AffineTransform& parentWorld, bool clipped)
    {
        if (!node.isVisible())
            return;
        const AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
        if (const auto* clipping = dynamic_cast<const ClippingNode*>(&node); clipping && clipping->clipsChildren())
            clipped = true;
        const std::vector<Node*>& children = node.getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            walk(*children[i], world, clipped);
        if (!clipped && covers(node, world))
            m_cover = &node;
        for (; i < children.size(); ++i)
            walk(*children[i], world, clipped);
    }

    bool covers(const Node& node, const AffineTransform& world) const
    {
        if (node.getDisplayedOpacity() != 255 || world.b != 0 || world.c != 0)
            return false;
        const auto* drawable = dynamic_cast<const Drawable*>(&node);
        const bool opaque = drawable != nullptr ? drawable->paintsOpaquely() : dynamic_cast<const LayerColor*>(&node) != nullptr;
        if (!opaque)
            return false;
        const Size& size = node.getContentSize();
        const Rect shown = world.apply(Rect(0, 0, size.width, size.height));
        if (!isFinite(shown))
            return false;
        return shown.getMinX() <= 0 && shown.getMinY() <= 0 && shown.getMaxX() >= m_design.width &&
               shown.getMaxY() >= m_design.height;
    }

    Size m_design;
    const Node* m_cover = nullptr;
};

// The frame as a surface shows it: the clear, then the tree, leaving out what an opaque cover
// hides (the pixels come out the same).
void paintFrame(Node* root, CairoCanvas& canvas, const Size& design, const Color4B& clearColor)
{
    textLayouts().nextFrame();
    scaledSurfaces().nextFrame();
    composedSurfaces().nextFrame();
    const Node* cover = root != nullptr ? CoverFinder(design).find(*root) : nullptr;
    if (cover == nullptr)
        canvas.clear(clearColor);
    if (root) {
        TreePainter painter(canvas);
        painter.hideUnder(cover);
        painter.paint(*root, AffineTransform::IDENTITY);
    }
}

bool endsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

Image renderNodeTree(Node* root, const RenderOptions& options)
{
    CairoCanvas canvas(options.pixelWidth, options.pixelHeight, options.designSize);
    if (!canvas.ok())
        return Image();
    paintFrame(root, canvas, canvas.designSize(), options.clearColor);
    return canvas.snapshot();
}

void paintNodeTree(Node* root, Canvas& canvas)
{
    textLayouts().nextFrame();
    scaledSurfaces().nextFrame();
    composedSurfaces().nextFrame();
    if (root) {
        TreePainter painter(canvas);
        painter.paint(*root, AffineTransform::IDENTITY);
    }
}

bool saveImage(const Image& image, const std::string& path)
{
    if (image.width() <= 0 || image.height() <= 0 || path.empty())
        return false;
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg"))
        return writeJpeg(path, image.width(), image.height(), image.rgba().data());
    return writePng(path, image.width(), image.height(), image.rgba().data());
}

namespace {

// Frame size and design size of the running view.
RenderOptions runningViewOptions()
{
    Director* director = Director::getInstance();
    RenderOptions options;
    if (const GLView* view = director->getOpenGLView()) {
        options.pixelWidth = static_cast<int>(std::lround(view->getFrameSize().width));
        options.pixelHeight = static_cast<int>(std::lround(view->getFrameSize().height));
        options.designSize = view->getDesignResolutionSize();
    } else {
        const Size win = director->getWinSize();
        options.pixelWidth = static_cast<int>(std::lround(win.width));
        options.pixelHeight = static_cast<int>(std::lround(win.height));
        options.designSize = win;
    }
    return options;
}

} // namespace

Image renderRunningScene()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return Image();
    return renderNodeTree(scene, runningViewOptions());
}

bool renderRunningSceneInto(unsigned char* argb, int pixelWidth, int pixelHeight, int stride)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr || argb == nullptr || pixelWidth <= 0 || pixelHeight <= 0 || stride < pixelWidth * 4)
        return false;
    RenderOptions options = runningViewOptions();
    CairoCanvas canvas(argb, pixelWidth, pixelHeight, stride, options.designSize);
    if (!canvas.ok())
        return false;
    paintFrame(scene, canvas, canvas.designSize(), options.clearColor);
    return true;
}

namespace {

// Whole pixels of the frame, x0 <= x < x1 and y0 <= y < y1 from the top-left corner.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    void unite(const PixelBox& o)
    {
        if (o.empty())
            return;
        if (empty()) {
            *this = o;
            return;
        }
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    PixelBox intersection(const PixelBox& o) const
    {
        PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelBox{} : r;
    }
    bool intersects(const PixelBox& o) const { return !intersection(o).empty(); }
    bool operator==(const PixelBox& o) const = default;
};

// Where each drawing call of a node lands on the frame, without drawing: the same calls as the
// cairo canvas gets, turned into pixel boxes grown a little for antialiasing, filtering and the
// snapping of pictures onto whole pixels. A call whose pixels cannot be bounded (a transform
// that is not finite or squashes to nothing, which the cairo canvas draws in its own way) makes
// the whole frame unknown.
class ExtentCanvas final : public Canvas {
public:
    ExtentCanvas(int frameWidth, int frameHeight, const Size& design)
        : m_frame{0, 0, frameWidth, frameHeight}, m_sx(frameWidth / static_cast<double>(design.width)),
          m_sy(frameHeight / static_cast<double>(design.height)), m_height(frameHeight)
    {
    }

    // The pixels of the calls since the last take, and none after it.
    PixelBox take()
    {
        const PixelBox box = m_box;
        m_box = PixelBox{};
        return box;
    }
    bool unknown() const { return m_unknown; }
    // Pixels of a rectangle of the node space under a transform.
    PixelBox boxOf(const AffineTransform& world, const Rect& rect, int margin)
    {
        const AffineTransform saved = m_world;
        m_world = world;
        const PixelBox box = deviceBox(rect, margin);
        m_world = saved;
        return box;
    }

    void setTransform(const AffineTransform& world, float opacity) override
    {
        m_world = world;
        m_opacity = std::clamp(opacity, 0.0f, 1.0f);
    }
    void fillRect(const Rect& rect, const Color4B& color) override
    {
        if (!rect.empty() && m_opacity > 0 && color.a != 0)
            add(rect, 1);
    }
    bool drawImageFile(const std::string& fullPath, const Rect& /*source*/, const Rect& dest,
                       const Color3B& /*tint*/) override
    {
        if (!loadImageCached(fullPath))
            return false;
        if (!dest.empty() && m_opacity > 0)
            add(dest, 2);
        return true;
    }
    void drawImage(const Image& image, const Rect& /*source*/, const Rect& dest, const Color3B& /*tint*/) override
    {
        if (image.width() > 0 && image.height() > 0 && !dest.empty() && m_opacity > 0)
            add(dest, 2);
    }
    void drawPlaceholder(const Rect& dest, const std::string& /*label*/) override
    {
        if (!dest.empty() && m_opacity > 0)
            add(dest, 2);
    }
    void drawText(const std::string& utf8, const TextStyle& style, const Rect& box) override
    {
        if (utf8.empty() || m_opacity <= 0 || style.color.a == 0 || !(style.fontSize > 0) || !isFinite(box))
            return;
        const Rect inked = textBox(utf8, style, box);
        // Hinting and the glyphs' antialiased edges may reach a little past pango's ink box.
        const float grow = style.fontSize * 0.25f;
        add(Rect(inked.origin.x - grow, inked.origin.y - grow, inked.size.width + 2 * grow, inked.size.height + 2 * grow), 2);
    }
    void pushClip(const Rect& rect) override
    {
        const Rect r = isFinite(rect) ? rect : Rect::ZERO;
        const PixelBox inside = clip().intersection(deviceBox(r, 1));
        m_clips.push_back(inside);
    }
    void popClip() override
    {
        if (!m_clips.empty())
            m_clips.pop_back();
    }
    void pushClipBox(const PixelBox& box) { m_clips.push_back(clip().intersection(box)); }
    const PixelBox& clip() const { return m_clips.empty() ? m_frame : m_clips.back(); }

private:
    // Where the text's ink and logical box land in the node space, laid out as the cairo canvas
    // lays it out (unhinted, so the same at every scale).
    Rect textBox(const std::string& utf8, const TextStyle& style, const Rect& box)
    {
        std::string key = TextLayouts::keyOf(utf8, style, box);
        auto it = m_texts.find(key);
        if (it == m_texts.end()) {
            if (m_texts.size() > 4096)
                m_texts.clear();
            it = m_texts.emplace(std::move(key), measure(utf8, style)).first;
        }
        const TextMeasure& m = it->second;
        double left = -m.logical.x;
        if (box.size.width > 0 && style.hAlign != TextHAlign::Left) {
            const double spare = box.size.width - m.logical.width;
            left += style.hAlign == TextHAlign::Center ? spare / 2 : spare;
        }
        const double textHeight = m.logical.height;
        const double boxHeight = box.size.height > 0 ? box.size.height : textHeight;
        double top = 0;
        if (style.vAlign == TextVAlign::Center)
            top = (boxHeight - textHeight) / 2;
        else if (style.vAlign == TextVAlign::Bottom)
            top = boxHeight - textHeight;
        // Layout units run down from the box's top-left corner; the node space runs up.
        const double x0 = std::min(m.ink.x, m.logical.x);
        const double y0 = std::min(m.ink.y, m.logical.y);
        const double x1 = std::max(m.ink.x + m.ink.width, m.logical.x + m.logical.width);
        const double y1 = std::max(m.ink.y + m.ink.height, m.logical.y + m.logical.height);
        const double ox = box.origin.x + left;
        const double oy = box.origin.y + boxHeight - top;
        return Rect(static_cast<float>(ox + x0), static_cast<float>(oy - y1), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0));
    }

    struct Extent {
        double x = 0, y = 0, width = 0, height = 0;
    };
    struct TextMeasure {
        Extent ink;
        Extent logical;
    };

    static TextMeasure measure(const std::string& utf8, const TextStyle& style)
    {
        static PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        PangoLayout* layout = pango_layout_new(context);
        configureScaleIndependentLayout(layout);
        PangoFontDescription* font = pango_font_description_new();
        const std::string family = hostFontFamily(style.fontName);
        pango_font_description_set_family(font, family.c_str());
        pango_font_description_set_absolute_size(font, toPangoUnits(style.fontSize));
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_alignment(layout, pangoAlignment(style.hAlign));
        const std::string text = utf8::wellFormed(utf8);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_extents(layout, &ink, &logical);
        g_object_unref(layout);
        const auto extent = [](const PangoRectangle& r) {
            return Extent{static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
                          static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
        };
        return TextMeasure{extent(ink), extent(logical)};
    }

    PixelBox deviceBox(const Rect& rect, int margin)
    {
        if (!isFinite(rect))
            return PixelBox{};
        const AffineTransform& w = m_world;
        // A transform the cairo canvas replaces by a tiny one cannot be bounded here.
        const double det = (static_cast<double>(w.a) * w.d - static_cast<double>(w.b) * w.c) * m_sx * m_sy;
        if (!std::isfinite(w.a) || !std::isfinite(w.b) || !std::isfinite(w.c) || !std::isfinite(w.d) ||
            !std::isfinite(w.tx) || !std::isfinite(w.ty) || !(std::abs(det) >= 1e-12)) {
            m_unknown = true;
            return PixelBox{};
        }
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        const double xs[2] = {rect.getMinX(), rect.getMaxX()};
        const double ys[2] = {rect.getMinY(), rect.getMaxY()};
        for (double x : xs) {
            for (double y : ys) {
                const double px = (w.a * x + w.c * y + w.tx) * m_sx;
                const double py = m_height - (w.b * x + w.d * y + w.ty) * m_sy;
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
        }
        if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) {
            m_unknown = true;
            return PixelBox{};
        }
        const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
        const PixelBox box{clampInt(std::floor(minX)) - margin, clampInt(std::floor(minY)) - margin,
                           clampInt(std::ceil(maxX)) + margin, clampInt(std::ceil(maxY)) + margin};
        return box.intersection(m_frame);
    }

    void add(const Rect& rect, int margin) { m_box.unite(deviceBox(rect, margin).intersection(clip())); }

    PixelBox m_frame;
    double m_sx;
    double m_sy;
    double m_height;
    AffineTransform m_world;
    float m_opacity = 1;
    PixelBox m_box;
    std::vector<PixelBox> m_clips;
    bool m_unknown = false;
    std::map<std::string, TextMeasure> m_texts;
};

// Where a node and its subtree were drawn in the last repaint.
struct DrawnBox {
    PixelBox own;
    PixelBox subtree;
};

// The last repaint, kept for the next one.
struct KeptFrame {
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    Size design;
    Color4B clearColor;
    const Node* root = nullptr;
    const Node* cover = nullptr;
    bool valid = false;
    size_t recordsAfterFull = 0;
    std::unordered_map<const Node*, DrawnBox> drawn;
    // What children taken out of the tree since then showed.
    PixelBox removed;
};

KeptFrame& keptFrame()
{
    static KeptFrame kept;
    return kept;
}

void noteDetached(const Node* child)
{
    KeptFrame& kept = keptFrame();
    if (!kept.valid)
        return;
    if (auto it = kept.drawn.find(child); it != kept.drawn.end())
        kept.removed.unite(it->second.subtree);
}

bool& partialRepaintSwitch()
{
    static bool enabled = true;
    return enabled;
}

bool isClipping(const Node& node)
{
    const auto* clipping = dynamic_cast<const ClippingNode*>(&node);
    return clipping != nullptr && clipping->clipsChildren();
}

// The pixels a node's own drawing covers, measured by making its drawing calls on the extent
// canvas; what an ancestor's clip leaves out is not counted.
PixelBox ownBox(const Node& node, const AffineTransform& world, ExtentCanvas& extent)
{
    if (const auto* drawable = dynamic_cast<const Drawable*>(&node)) {
        drawable->drawWithTransform(extent, world, node.getDisplayedOpacity() / 255.0f);
    } else if (dynamic_cast<const LayerColor*>(&node) != nullptr) {
        extent.setTransform(world, node.getDisplayedOpacity() / 255.0f);
        const Size& size = node.getContentSize();
        extent.fillRect(Rect(0, 0, size.width, size.height), Color4B(255, 255, 255, 255));
    }
    return extent.take();
}

// The pixels a subtree covers as it stands, clipped as the painter clips it (an opaque cover is
// not taken into account, which only makes the box larger).
PixelBox measureSubtree(const Node& node, const AffineTransform& parentWorld, ExtentCanvas& extent)
{
    if (!node.isVisible())
        return PixelBox{};
    const AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
    const bool clipped = isClipping(node);
    if (clipped) {
        const Size& size = node.getContentSize();
        extent.pushClipBox(extent.boxOf(world, Rect(0, 0, size.width, size.height), 1));
    }
    PixelBox box = ownBox(node, world, extent);
    for (const Node* child : node.getChildren())
        box.unite(measureSubtree(*child, world, extent));
    if (clipped)
        extent.popClip();
    return box;
}

// Where the last repaint and this one differ: for every node changed itself, what its subtree
// covered then and covers now. Only marked branches are walked.
void collectDamage(const Node& node, const AffineTransform& parentWorld, const KeptFrame& kept, ExtentCanvas& extent,
                   PixelBox& damage)
{
    if (node.drawChanged()) {
        if (auto it = kept.drawn.find(&node); it != kept.drawn.end())
            damage.unite(it->second.subtree);
        damage.unite(measureSubtree(node, parentWorld, extent));
        return;
    }
    // Changes under a hidden node show nothing, and it was hidden in the last repaint too.
    if (!node.changesBelow() || !node.isVisible())
        return;
    const AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
    const bool clipped = isClipping(node);
    if (clipped) {
        const Size& size = node.getContentSize();
        extent.pushClipBox(extent.boxOf(world, Rect(0, 0, size.width, size.height), 1));
    }
    for (const Node* child : node.getChildren())
        collectDamage(*child, world, kept, extent, damage);
    if (clipped)
        extent.popClip();
}

// The tree painter's walk (same order, same clips, same cover), which also writes down where each
// node drew. With a damage box, it draws only what reaches into it (the canvas is clipped to
// it) and leaves out unchanged subtrees that lie outside it, keeping what was written down for
// them.
class RecordingPainter {
public:
    RecordingPainter(CairoCanvas& canvas, ExtentCanvas& extent, KeptFrame& kept, const PixelBox* damage)
        : m_canvas(canvas), m_extent(extent), m_kept(kept), m_damage(damage)
    {
    }

    void hideUnder(const Node* cover)
    {
        m_cover = cover;
        m_hiding = cover != nullptr;
    }

    PixelBox paint(const Node& node, const AffineTransform& parentWorld, bool changedAbove)
    {
        if (!node.isVisible()) {
            m_kept.drawn.erase(&node);
            return PixelBox{};
        }
        const bool changed = changedAbove || node.drawChanged();
        if (m_damage != nullptr && !changed && !node.changesBelow()) {
            auto it = m_kept.drawn.find(&node);
            if (it != m_kept.drawn.end() && !it->second.subtree.intersects(*m_damage) && !holdsCover(node))
                return it->second.subtree;
        }
        const AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
        const bool clipped = isClipping(node);
        if (clipped) {
            m_canvas.setTransform(world, 1.0f);
            const Size& size = node.getContentSize();
            m_canvas.pushClip(Rect(0, 0, size.width, size.height));
            m_extent.pushClipBox(m_extent.boxOf(world, Rect(0, 0, size.width, size.height), 1));
        }
        const std::vector<Node*> children = node.getChildren();
        for (Node* child : children)
            child->retain();
        PixelBox subtree;
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            subtree.unite(paint(*children[i], world, changed));
        if (&node == m_cover)
            m_hiding = false;
        PixelBox own;
        if (!m_hiding) {
            own = ownBox(node, world, m_extent);
            if (m_damage == nullptr || own.intersects(*m_damage))
                drawOwn(node, world);
        }
        subtree.unite(own);
        for (; i < children.size(); ++i)
            subtree.unite(paint(*children[i], world, changed));
        for (Node* child : children)
            child->release();
        if (clipped) {
            m_canvas.popClip();
            m_extent.popClip();
        }
        m_kept.drawn[&node] = DrawnBox{own, subtree};
        return subtree;
    }

private:
    // The cover must be reached for what follows it to be drawn.
    bool holdsCover(const Node& node) const
    {
        if (!m_hiding)
            return false;
        for (const Node* n = m_cover; n != nullptr; n = n->getParent())
            if (n == &node)
                return true;
        return false;
    }

    void drawOwn(const Node& node, const AffineTransform& world)
    {
        if (const auto* drawable = dynamic_cast<const Drawable*>(&node)) {
            drawable->drawWithTransform(m_canvas, world, node.getDisplayedOpacity() / 255.0f);
        } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
            m_canvas.setTransform(world, node.getDisplayedOpacity() / 255.0f);
            const Size& size = node.getContentSize();
            m_canvas.fillRect(Rect(0, 0, size.width, size.height), Color4B(layer->getDisplayedColor(), 255));
        }
    }

    CairoCanvas& m_canvas;
    ExtentCanvas& m_extent;
    KeptFrame& m_kept;
    const PixelBox* m_damage;
    const Node* m_cover = nullptr;
    bool m_hiding = false;
};

} // namespace

void setPartialRepaint(bool enabled)
{
    partialRepaintSwitch() = enabled;
}

bool partialRepaintEnabled()
{
    return partialRepaintSwitch();
}

void forgetRepaintedFrame()
{
    KeptFrame& kept = keptFrame();
    kept.valid = false;
    kept.drawn.clear();
    kept.removed = PixelBox{};
}

Repaint repaintNodeTreeInto(Node* root, const RenderOptions& options, unsigned char* argb, int stride)
{
    Repaint result;
    KeptFrame& kept = keptFrame();
    Node::setDetachListener(&noteDetached);
    if (argb == nullptr || options.pixelWidth <= 0 || options.pixelHeight <= 0 || stride < options.pixelWidth * 4) {
        forgetRepaintedFrame();
        return result;
    }
    CairoCanvas canvas(argb, options.pixelWidth, options.pixelHeight, stride, options.designSize);
    if (!canvas.ok()) {
        forgetRepaintedFrame();
        return result;
    }
    const Size& design = canvas.designSize();
    const bool sameFrame = kept.valid && kept.pixels == argb && kept.width == options.pixelWidth &&
                           kept.height == options.pixelHeight && kept.stride == stride &&
                           kept.design.width == design.width && kept.design.height == design.height &&
                           kept.clearColor == options.clearColor && kept.root == root;
    if (sameFrame && (root == nullptr || !root->changesBelow()) && kept.removed.empty())
        return result;

    ExtentCanvas extent(options.pixelWidth, options.pixelHeight, design);
    const Node* cover = root != nullptr ? CoverFinder(design).find(*root) : nullptr;
    const PixelBox frame{0, 0, options.pixelWidth, options.pixelHeight};
    PixelBox damage = frame;
    // Removed nodes leave what was written down for them; a whole repaint starts afresh.
    bool partial = partialRepaintSwitch() && sameFrame && root != nullptr && !root->drawChanged() &&
                   cover == kept.cover && kept.drawn.size() <= 2 * kept.recordsAfterFull + 256;
    if (partial) {
        damage = kept.removed;
        collectDamage(*root, AffineTransform::IDENTITY, kept, extent, damage);
        damage = damage.intersection(frame);
        partial = !extent.unknown() && 2 * damage.area() <= frame.area();
        if (partial && damage.empty()) {
            root->clearDrawChanges();
            return result;
        }
    }

    kept.removed = PixelBox{};
    textLayouts().nextFrame();
    scaledSurfaces().nextFrame();
    composedSurfaces().nextFrame();
    if (!partial) {
        damage = frame;
        kept.drawn.clear();
        if (cover == nullptr)
            canvas.clear(options.clearColor);
    } else {
        canvas.clipToPixels(damage.x0, damage.y0, damage.x1 - damage.x0, damage.y1 - damage.y0);
        if (cover == nullptr)
            canvas.fillPixels(damage.x0, damage.y0, damage.x1 - damage.x0, damage.y1 - damage.y0, options.clearColor);
    }
    // What cannot be bounded now cannot tell the next repaint what it covered: that one is whole.
    bool unbounded = false;
    if (root != nullptr) {
        ExtentCanvas recorder(options.pixelWidth, options.pixelHeight, design);
        RecordingPainter painter(canvas, recorder, kept, partial ? &damage : nullptr);
        painter.hideUnder(cover);
        painter.paint(*root, AffineTransform::IDENTITY, false);
        root->clearDrawChanges();
        unbounded = recorder.unknown();
    }
    kept.valid = root != nullptr && !unbounded;
    kept.pixels = argb;
    kept.width = options.pixelWidth;
    kept.height = options.pixelHeight;
    kept.stride = stride;
    kept.design = design;
    kept.clearColor = options.clearColor;
    kept.root = root;
    kept.cover = cover;
    if (!partial)
        kept.recordsAfterFull = kept.drawn.size();
    result.drawn = true;
    result.full = !partial;
    result.x = damage.x0;
    result.y = damage.y0;
    result.width = damage.x1 - damage.x0;
    result.height = damage.y1 - damage.y0;
    return result;
}

Repaint repaintRunningSceneInto(unsigned char* argb, int pixelWidth, int pixelHeight, int stride)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        forgetRepaintedFrame();
        return Repaint{};
    }
    RenderOptions options = runningViewOptions();
    options.pixelWidth = pixelWidth;
    options.pixelHeight = pixelHeight;
    return repaintNodeTreeInto(scene, options, argb, stride);
}

namespace {

std::string captureTarget(const std::string& filename)
{
    if (filename.empty())
        return std::string();
    if (FileUtils::isAbsolutePath(filename))
        return filename;
    return FileUtils::getInstance()->getWritablePath() + filename;
}

} // namespace

std::string captureScreenNow(const std::string& filename)
{
    const std::string path = captureTarget(filename);
    if (path.empty())
        return std::string();
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        FileUtils::getInstance()->createDirectory(path.substr(0, slash));
    // The pixels of the last capture are drawn over again: a capture is the frame size every time.
    static std::vector<unsigned char> argb;
    static std::vector<unsigned char> rgba;
    const RenderOptions options = runningViewOptions();
    const size_t bytes = static_cast<size_t>(std::max(options.pixelWidth, 1)) * static_cast<size_t>(std::max(options.pixelHeight, 1)) * 4;
    argb.resize(bytes);
    rgba.resize(bytes);
    const int stride = options.pixelWidth * 4;
    if (!renderRunningSceneInto(argb.data(), options.pixelWidth, options.pixelHeight, stride)) {
        log::write(log::Priority::Error, "Renderer", "capture: no running scene");
        return std::string();
    }
    argbToRgba(argb.data(), stride, options.pixelWidth, options.pixelHeight, rgba.data());
    const bool jpeg = endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg");
    const bool written = jpeg ? writeJpeg(path, options.pixelWidth, options.pixelHeight, rgba.data())
                              : writePng(path, options.pixelWidth, options.pixelHeight, rgba.data());
    if (!written) {
        log::write(log::Priority::Error, "Renderer", "capture: cannot write " + path);
        return std::string();
    }
    return path;
}

void captureScreen(std::function<void(bool succeed, const std::string& outputFile)> afterCaptured,
                   const std::string& filename)
{
    // Drawn at the start of the next frame, on the main thread, like the device's capture that
    // reads the frame buffer after the frame is drawn.
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [afterCaptured = std::move(afterCaptured), filename]() {
            const std::string written = captureScreenNow(filename);
            if (afterCaptured)
                afterCaptured(!written.empty(), written.empty() ? captureTarget(filename) : written);
        });
}

} // namespace engine
