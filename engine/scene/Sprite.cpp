/*
 * Shows one sprite frame, or nothing, and keeps a reference to it. The factories and the texture
 * setters lead to setSpriteFrame(SpriteFrame*), which swaps the reference and sets the content
 * size. Drawing goes through the static drawFrame, which takes pixels held in memory if the frame
 * has them and otherwise resolves the frame's file name at each draw.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

#include <typeinfo>

namespace engine {

Sprite* Sprite::create()
{
    auto* s = new Sprite();
    s->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The pool owns the new sprite, so a caller that keeps it must retain it or add it to a
    // parent.
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& filename)
{
    Sprite* s = create();
    s->setTexture(filename);
    return s;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    Sprite* s = create();
    s->setSpriteFrame(SpriteFrame::create(filename, rect));
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log::write(log::Priority::Error, "Sprite", "[Error]Sprite no sprite frame named " + frameName);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithImageData(const unsigned char* data, size_t size)
{
    auto image = std::make_shared<Image>();
    if (data == nullptr || size == 0 || !image->initWithData(data, size, kMaxFacePixels)) {
        return nullptr;
    }
    return createWithImage(std::move(image));
}

Sprite* Sprite::createWithImage(std::shared_ptr<const Image> image)
{
    if (!image) {
        return nullptr;
    }
    Sprite* s = create();
    s->setSpriteFrame(SpriteFrame::createWithImage(std::move(image)));
    return s;
}

Sprite::~Sprite()
{
    if (m_frame != nullptr) {
        m_frame->release();
    }
}

void Sprite::setTexture(const std::string& filename)
{
    markChanged();
    // An empty name clears the sprite and sets its content size to zero.
    setSpriteFrame(filename.empty() ? nullptr : SpriteFrame::create(filename));
}

void Sprite::setTextureRect(const Rect& rect)
{
    markChanged();
    if (m_frame == nullptr) {
        return;
    }
    // The new frame keeps the source of the old one, memory or file, but not its rotation, offset
    // or untrimmed size. The content size becomes that of the rectangle; an empty rectangle
    // selects the whole image.
    if (m_frame->getImage()) {
        setSpriteFrame(SpriteFrame::createWithImage(m_frame->getImage(), rect));
    } else {
        setSpriteFrame(SpriteFrame::create(m_frame->getTextureFile(), rect));
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    markChanged();
    // Setting the frame already shown leaves the content size alone, even if it was changed since.
    if (frame == m_frame) {
        return;
    }
    if (frame != nullptr) {
        // Frames from the create functions are autoreleased, so without this reference the frame
        // could be gone by the time the sprite is drawn.
        frame->retain();
    }
    if (m_frame != nullptr) {
        m_frame->release();
    }
    m_frame = frame;
    setContentSize(frame != nullptr ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    markChanged();
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // An unknown name is logged and the present frame stays, whereas a null frame pointer clears
    // the sprite.
    if (frame == nullptr) {
        log::write(log::Priority::Error, "Sprite", "[Error]Sprite no sprite frame named " + frameName);
        return;
    }
    setSpriteFrame(frame);
}

std::string Sprite::getTextureFile() const
{
    return m_frame != nullptr ? m_frame->getTextureFile() : std::string();
}

bool Sprite::hasLoadedImage() const
{
    if (m_frame == nullptr) {
        return false;
    }
    if (m_frame->getImage()) {
        return true;
    }
    // For a file the answer comes from resolving and loading it now, not from a stored state.
    const std::string full = FileUtils::getInstance()->fullPathForFilename(m_frame->getTextureFile());
    return !full.empty() && loadImageCached(full) != nullptr;
}

void Sprite::drawFrame(Canvas& canvas, const SpriteFrame* frame, const Rect& dest, const Color3B& tint)
{
    if (frame == nullptr || dest.empty()) {
        return;
    }
    // A rotated sheet frame is stored turned a quarter; its block in the sheet is h x w.
    Rect source = frame->getRect();
    // For example, a 30 x 50 frame marked as rotated reads a 50 x 30 block from the same corner.
    if (frame->isRotated()) {
        source.size = Size(source.size.height, source.size.width);
    }
    if (frame->getImage()) {
        canvas.drawImage(*frame->getImage(), source, dest, tint);
        return;
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(frame->getTextureFile());
    // A name that does not resolve and a file the canvas cannot draw end alike, in a placeholder
    // labelled with the frame's file name.
    if (full.empty() || !canvas.drawImageFile(full, source, dest, tint)) {
        canvas.drawPlaceholder(dest, frame->getTextureFile());
    }
}

bool Sprite::paintsOpaquely() const
{
    // A kind of sprite that draws otherwise answers for itself.
    if (typeid(*this) != typeid(Sprite) || m_frame == nullptr) {
        return false;
    }
    std::shared_ptr<const Image> image = m_frame->getImage();
    if (!image) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(m_frame->getTextureFile());
        image = full.empty() ? nullptr : loadImageCached(full);
    }
    // The answer is true just when the image was obtained, is opaque and passes the check of the
    // frame's rectangle. An image that cannot be loaded gives false.
    return image && image->opaque() && shownPartOf(*image, m_frame->getRect());
}

void Sprite::drawInto(Canvas& canvas) const
{
    if (m_frame == nullptr) {
        return;
    }
    const Size& size = getContentSize();
    // The destination is the node's content size, so resizing the sprite after setting its frame
    // stretches the picture.
    drawFrame(canvas, m_frame, Rect(Vec2::ZERO, size), getDisplayedColor());
}

} // namespace engine
