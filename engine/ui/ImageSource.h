#pragma once
// An image a widget shows in one of its states: a file or a cached sprite frame, by name. Kept as
// a name (not a loaded texture) so that a missing file costs nothing until it is drawn, and is
// then drawn as a labelled placeholder.

#include "engine/platform/Canvas.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

struct ImageSource {
    std::string name;
    TextureResType type = TextureResType::LOCAL;

    bool empty() const { return name.empty(); }
    // The image's size in points; zero when it is missing.
    Size size() const;
    bool exists() const;
    // Whether drawing it paints its whole rectangle without a see-through pixel.
    bool opaque() const;
    // Draws the whole image (or frame) stretched over dest.
    void draw(Canvas& canvas, const Rect& dest, const Color3B& tint) const;
    // Draws part of the image: `part` in the image's own pixels (origin top-left).
    void drawPart(Canvas& canvas, const Rect& part, const Rect& dest, const Color3B& tint) const;
    // Nine-slice drawing: the corners keep their size, the edges and the middle stretch.
    // capInsets: the middle rectangle in image pixels (origin top-left); empty = a third each way.
    void drawNineSlice(Canvas& canvas, const Rect& capInsets, const Rect& dest, const Color3B& tint) const;
};

} // namespace engine::ui
