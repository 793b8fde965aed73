/*
 * Creates the autoreleased descriptions of pictures that sprites show, from a file name or from an
 * image in memory. An empty rectangle is replaced by the whole image's size where that can be
 * found.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The whole-image size, read from the file when it decodes; a missing image has no size.
Size imageSize(const std::string& filename)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(filename);
    if (full.empty()) {
        return Size::ZERO;
    }
    const auto image = loadImageCached(full);
    return image ? Size(static_cast<float>(image->width()), static_cast<float>(image->height())) : Size::ZERO;
}

} // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    Rect r = rect;
    // For a 200 x 100 file, an empty rectangle becomes (0, 0, 200, 100) and the original size 200
    // x 100. If the file cannot be read, both sizes are zero but the frame still carries the name.
    if (r.empty()) {
        r = Rect(Vec2::ZERO, imageSize(filename));
    }
    return create(filename, r, false, Vec2::ZERO, r.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    auto* f = new SpriteFrame();
    f->m_file = filename;
    // Stored as given: an empty rectangle is not resolved in this overload.
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    f->m_originalSize = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithImage(std::shared_ptr<const Image> image, const Rect& rect)
{
    auto* f = new SpriteFrame();
    Rect r = rect;
    // A null image leaves an empty rectangle as it is.
    if (r.empty() && image) {
        r = Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height()));
    }
    f->m_image = std::move(image);
    f->m_rect = r;
    f->m_originalSize = r.size;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::clone() const
{
    auto* f = new SpriteFrame();
    f->m_file = m_file;
    // The copy shares the decoded pixels through the shared pointer; the pixels are not
    // duplicated.
    f->m_image = m_image;
    f->m_rect = m_rect;
    f->m_rotated = m_rotated;
    f->m_offset = m_offset;
    f->m_originalSize = m_originalSize;
    f->autorelease();
    return f;
}

} // namespace engine
