#pragma once
// What a node may draw. The renderer owns the surface and the transforms; a node only says what it
// looks like in its own space, so drawing code stays free of cairo and of the node tree.

#include "engine/base/Geometry.h"
#include "engine/platform/Image.h"

#include <functional>
#include <string>

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontName;
    float fontSize = 20;
    Color4B color;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

// The renderer sets the node's world transform and combined opacity before each call.
class Canvas {
public:
    virtual ~Canvas() = default;
    // The renderer's call before a node draws: its world transform (design space) and combined
    // opacity (0..1) for the calls that follow.
    virtual void setTransform(const AffineTransform& /*world*/, float /*opacity*/) {}
    // All rectangles are in the node's local space: origin at the node's bottom-left corner, y up.
    virtual void fillRect(const Rect& rect, const Color4B& color) = 0;
    // source: sub-rectangle in image pixels (origin top-left, as in the file); an empty Rect means
    // the whole image. Returns false when the file does not load as an image, so the caller can
    // draw a placeholder instead.
    virtual bool drawImageFile(const std::string& fullPath, const Rect& source, const Rect& dest,
                               const Color3B& tint) = 0;
    virtual void drawImage(const Image& image, const Rect& source, const Rect& dest, const Color3B& tint) = 0;
    // A labelled grey box for a missing image, so screens are readable without art.
    virtual void drawPlaceholder(const Rect& dest, const std::string& label) = 0;
    virtual void drawText(const std::string& utf8, const TextStyle& style, const Rect& box) = 0;
    // Scroll views clip their children.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
    // Draws what `paint` draws (it sets its own transforms) from one picture of it, made the first
    // time and kept while it is drawn frame after frame: a group of pictures that stays together
    // (a tile's body and face) then costs one copy instead of a draw each, with the same pixels.
    // `key` names what `paint` draws, so the same key must paint the same; `bounds`, in the space
    // of `world`, holds all of it. A canvas without such pictures just paints.
    virtual void drawComposed(const std::string& key, const Rect& bounds, const AffineTransform& world,
                              const std::function<void(Canvas&)>& paint)
    {
        (void)key;
        (void)bounds;
        (void)world;
        paint(*this);
    }
    // The local point moved onto the nearest pixel corner of the surface. Pieces that must meet
    // without a seam (nine-slice parts) put their shared edges there; without a surface, as is.
    virtual Vec2 snapToPixel(const Vec2& local) { return local; }
};

// Nodes that draw something implement this. The renderer walks the tree (visible nodes only,
// children by z-order, negative z before the parent's own drawing), sets the transform and calls
// drawInto.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void drawInto(Canvas& canvas) const = 0;
    // Whether drawInto paints every pixel of the node's content rectangle opaquely (a picture
    // without see-through pixels stretched over it), so that at full opacity nothing under it
    // shows: the renderer then leaves out what it hides.
    virtual bool paintsOpaquely() const { return false; }
    // The renderer's entry: a node whose parts each need their own transform (an armature's
    // bones) sets them itself from the node's world transform and opacity.
    virtual void drawWithTransform(Canvas& canvas, const AffineTransform& world, float opacity) const
    {
        canvas.setTransform(world, opacity);
        drawInto(canvas);
    }
};

// Nodes whose children are clipped to their bounds (scroll view, list view, page view, clipping
// layout).
class ClippingNode {
public:
    virtual ~ClippingNode() = default;
    virtual bool clipsChildren() const = 0;
};

} // namespace engine
