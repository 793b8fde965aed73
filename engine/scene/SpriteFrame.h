#pragma once
// A picture a sprite can show: a rectangle of an image file (or of an image decoded in memory),
// possibly stored rotated in a sheet and trimmed of its transparent border.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

#include <memory>
#include <string>

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect: pixels in the image, origin top-left; an empty rect means the whole image (its size is
    // then read from the file when it exists).
    static SpriteFrame* create(const std::string& filename, const Rect& rect = Rect::ZERO);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithImage(std::shared_ptr<const Image> image, const Rect& rect = Rect::ZERO);

    const std::string& getTextureFile() const { return m_file; }
    const std::shared_ptr<const Image>& getImage() const { return m_image; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    // The size the frame shows at: the untrimmed size.
    const Size& getOriginalSize() const { return m_originalSize; }

    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    std::string m_file;
    std::shared_ptr<const Image> m_image;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
