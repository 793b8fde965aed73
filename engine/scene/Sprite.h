#pragma once
// An image on screen: a whole file, a rectangle of a file, a frame of a sheet, or pixels decoded in
// memory. The content size is the frame's untrimmed size. A file that is not there still makes a
// sprite (screens run without art); the renderer then draws a labelled placeholder.

#include "engine/platform/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <memory>
#include <string>

namespace engine {

class Sprite : public Node, public Drawable {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when no frame of that name is cached.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // PNG or JPEG bytes (players' faces, from the network); null when they do not decode or
    // hold more than a face's pixels (kMaxFacePixels).
    static Sprite* createWithImageData(const unsigned char* data, size_t size);
    static Sprite* createWithImage(std::shared_ptr<const Image> image);

    ~Sprite() override;

    // Shows another file; the content size follows the new image.
    void setTexture(const std::string& filename);
    void setTextureRect(const Rect& rect);
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    // The file shown, "" for an empty sprite or one made from memory.
    std::string getTextureFile() const;
    // True when the shown file exists and decodes (or the pixels came from memory).
    bool hasLoadedImage() const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; markChanged(); }
    void setFlippedY(bool flipped) { m_flippedY = flipped; markChanged(); }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void drawInto(Canvas& canvas) const override;
    bool paintsOpaquely() const override;

    // Draws a frame into a rectangle of the node's space (used by widgets that own frames).
    static void drawFrame(Canvas& canvas, const SpriteFrame* frame, const Rect& dest, const Color3B& tint);

protected:
    Sprite() = default;

private:
    SpriteFrame* m_frame = nullptr;   // retained
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine
