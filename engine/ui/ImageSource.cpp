/*
 * Turns an image name into pixels on a canvas. Each query and draw call first runs resolve, which
 * looks the name up afresh as a sprite frame or a file and yields the pixels, the rectangle within
 * them and a size. The draw calls then work out source and destination rectangles and pass them to
 * drawResolved, the one place that chooses between an image in memory, a file and the placeholder.
 * No result is kept in the ImageSource, so a later call sees a frame or file that has since
 * appeared.
 */
#include "engine/ui/ImageSource.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine::ui {

namespace {

// What to draw from: a file (full path) and the rectangle of it that is the image.
struct Resolved {
    // Used for drawing only when memoryImage is null.
    std::string fullPath;
    std::shared_ptr<const Image> memoryImage;
    Rect rect;        // in file pixels, origin top-left; empty = whole file
    Size size;        // points
    bool ok = false;
};

// Each early return leaves ok false and the size zero, which callers take as a missing image.
Resolved resolve(const ImageSource& src)
{
    Resolved r;
    if (src.name.empty()) {
        return r;
    }
    if (src.type == TextureResType::PLIST) {
        const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(src.name);
        if (f == nullptr) {
            return r;
        }
        r.memoryImage = f->getImage();
        r.fullPath = FileUtils::getInstance()->fullPathForFilename(f->getTextureFile());
        r.rect = f->getRect();
        if (f->isRotated()) {
            // A rotated frame lies on its side in the sheet, so the area to read has its sides
            // swapped: 40 by 20 becomes 20 by 40.
            r.rect.size = Size(r.rect.size.height, r.rect.size.width);
        }
        // The frame's original size, which may differ from the rectangle it takes up in the sheet.
        r.size = f->getOriginalSize();
        r.ok = r.memoryImage != nullptr || !r.fullPath.empty();
        return r;
    }
    r.fullPath = FileUtils::getInstance()->fullPathForFilename(src.name);
    if (r.fullPath.empty()) {
        return r;
    }
    // A file counts as found only if it also loads, because its size comes from the loaded image.
    const auto image = loadImageCached(r.fullPath);
    if (!image) {
        return r;
    }
    r.size = Size(static_cast<float>(image->width()), static_cast<float>(image->height()));
    r.rect = Rect(Vec2::ZERO, r.size);
    r.ok = true;
    return r;
}

void drawResolved(Canvas& canvas, const Resolved& r, const ImageSource& src, const Rect& source, const Rect& dest,
                  const Color3B& tint)
{
    if (r.memoryImage) {
        canvas.drawImage(*r.memoryImage, source, dest, tint);
        return;
    }
    // The ok test comes first, so an unresolved image never reaches drawImageFile with an empty
    // path. A file that fails to draw also ends as a placeholder over dest.
    if (!r.ok || !canvas.drawImageFile(r.fullPath, source, dest, tint)) {
        canvas.drawPlaceholder(dest, src.name);
    }
}

} // namespace

Size ImageSource::size() const
{
    return resolve(*this).size;
}

bool ImageSource::opaque() const
{
    const Resolved r = resolve(*this);
    if (!r.ok) {
        return false;
    }
    const std::shared_ptr<const Image> image = r.memoryImage ? r.memoryImage : loadImageCached(r.fullPath);
    // The flag on the image covers the whole sheet or file; the rectangle used must pass
    // shownPartOf as well.
    return image && image->opaque() && shownPartOf(*image, r.rect);
}

bool ImageSource::exists() const
{
    return resolve(*this).ok;
}

void ImageSource::draw(Canvas& canvas, const Rect& dest, const Color3B& tint) const
{
    // A source without a name draws nothing at all, while a name that can't be resolved draws the
    // placeholder.
    if (empty() || dest.empty()) {
        return;
    }
    const Resolved r = resolve(*this);
    drawResolved(canvas, r, *this, r.rect, dest, tint);
}

void ImageSource::drawPart(Canvas& canvas, const Rect& part, const Rect& dest, const Color3B& tint) const
{
    if (empty() || dest.empty()) {
        return;
    }
    const Resolved r = resolve(*this);
    // Shifts `part` from the image's own corner to its place in the sheet: a frame at (100, 50)
    // and a part at (10, 5) read from (110, 55). The part is not clipped to the frame.
    const Rect source(r.rect.origin.x + part.origin.x, r.rect.origin.y + part.origin.y, part.size.width,
                      part.size.height);
    drawResolved(canvas, r, *this, source, dest, tint);
}

void ImageSource::drawNineSlice(Canvas& canvas, const Rect& capInsets, const Rect& dest, const Color3B& tint) const
{
    if (empty() || dest.empty()) {
        return;
    }
    const Resolved r = resolve(*this);
    // Without a usable rectangle there is nothing to slice, so one call covers all of dest, with
    // the placeholder if the image is missing.
    if (!r.ok || r.rect.empty()) {
        drawResolved(canvas, r, *this, r.rect, dest, tint);
        return;
    }
    const float w = r.rect.size.width;
    const float h = r.rect.size.height;
    Rect inner = capInsets;
    if (inner.empty()) {
        // An image 30 by 30 gets the middle (10, 10, 10, 10), so the source columns begin at 0, 10
        // and 20.
        inner = Rect(w / 3, h / 3, w / 3, h / 3);
    }
    // Source columns and rows (image pixels, top-left origin).
    const float sx[4] = {0, inner.getMinX(), inner.getMaxX(), w};
    const float sy[4] = {0, inner.getMinY(), inner.getMaxY(), h};
    // Destination: corners keep their size unless the destination is too small for them.
    const float left = std::min(sx[1], dest.size.width / 2);
    // Half the destination is the most a corner may take, so opposite corners never overlap. With
    // corners 10 wide and a destination 15 wide, both shrink to 7.5 and the middle column
    // vanishes.
    const float right = std::min(w - sx[2], dest.size.width / 2);
    const float top = std::min(sy[1], dest.size.height / 2);
    const float bottom = std::min(h - sy[2], dest.size.height / 2);
    float dx[4] = {dest.getMinX(), dest.getMinX() + left, dest.getMaxX() - right, dest.getMaxX()};
    // Destination rows run bottom-up; source rows top-down.
    float dy[4] = {dest.getMaxY(), dest.getMaxY() - top, dest.getMinY() + bottom, dest.getMinY()};
    // Parts that meet inside a pixel each cover it only partly, which leaves a see-through
    // hairline between them: every edge goes onto a whole pixel of the surface.
    for (int i = 0; i < 4; ++i) {
        // Neighbouring parts take their shared edge from the same array entry, so they still meet
        // exactly after snapping.
        dx[i] = canvas.snapToPixel(Vec2(dx[i], dest.getMinY())).x;
        dy[i] = canvas.snapToPixel(Vec2(dest.getMinX(), dy[i])).y;
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect source(r.rect.origin.x + sx[col], r.rect.origin.y + sy[row], sx[col + 1] - sx[col],
                              sy[row + 1] - sy[row]);
            // dy falls as row grows, so the lower edge of a part is dy[row + 1]. In a destination
            // from 0 to 100 with a top of 10, row 0 starts at y 90 and is 10 high.
            const Rect d(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            if (!source.empty() && !d.empty()) {
                drawResolved(canvas, r, *this, source, d, tint);
            }
        }
    }
}

} // namespace engine::ui
