#pragma once
// Turns the node tree into pixels: a cairo surface at the frame size, the design area stretched
// onto it as the view's exact-fit policy does on a device, pango for text. Used for screen
// captures, the runner's screenshots and tests that look at a screen.

#include "engine/base/Geometry.h"
#include "engine/platform/Canvas.h"
#include "engine/platform/Image.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace engine {

class Node;

// A canvas drawing into a cairo image surface of pixelWidth x pixelHeight. The design area
// (designSize, y up) is stretched over the whole surface.
class CairoCanvas final : public Canvas {
public:
    CairoCanvas(int pixelWidth, int pixelHeight, const Size& designSize);
    // Draws into the caller's pixels instead: cairo's ARGB32 (premultiplied, native-endian
    // 32-bit words), rows top to bottom, `stride` bytes apart. They must outlive the canvas.
    CairoCanvas(unsigned char* argb, int pixelWidth, int pixelHeight, int stride, const Size& designSize);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    bool ok() const;
    // Paints the whole surface (the clear colour of the frame).
    void clear(const Color4B& color);
    // Keeps everything drawn from now on inside these pixels (x, y from the top-left corner).
    void clipToPixels(int x, int y, int width, int height);
    // Paints these pixels the colour, whatever was there (the clear, for a part of the frame).
    void fillPixels(int x, int y, int width, int height, const Color4B& color);
    void setTransform(const AffineTransform& world, float opacity) override;

    void fillRect(const Rect& rect, const Color4B& color) override;
    bool drawImageFile(const std::string& fullPath, const Rect& source, const Rect& dest,
                       const Color3B& tint) override;
    void drawImage(const Image& image, const Rect& source, const Rect& dest, const Color3B& tint) override;
    void drawPlaceholder(const Rect& dest, const std::string& label) override;
    void drawText(const std::string& utf8, const TextStyle& style, const Rect& box) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    Vec2 snapToPixel(const Vec2& local) override;
    void drawComposed(const std::string& key, const Rect& bounds, const AffineTransform& world,
                      const std::function<void(Canvas&)>& paint) override;

    // The pixels so far, RGBA8 with straight alpha, rows top to bottom.
    Image snapshot();
    // The design area stretched over the surface.
    const Size& designSize() const { return m_design; }

private:
    // A canvas drawing a piece of another's frame: the design area stretched over a frame of
    // frameWidth x frameHeight as there, onto a surface of pixelWidth x pixelHeight whose top-left
    // pixel is the frame's pixel (offsetX, offsetY).
    CairoCanvas(int pixelWidth, int pixelHeight, int frameWidth, int frameHeight, int offsetX, int offsetY,
                const Size& designSize);
    // The design space onto the surface, without any node's transform.
    void baseMatrix(cairo_matrix_t* base) const;
    void applyTransform();
    // The image's surface with this tint for this canvas; images of files (`shared` set) reuse
    // the surface made in an earlier frame.
    cairo_surface_t* surfaceFor(const Image& image, const Color3B& tint, const std::shared_ptr<const Image>& shared);
    void drawImageWith(const Image& image, const std::shared_ptr<const Image>& shared, const Rect& source,
                       const Rect& dest, const Color3B& tint);
    // Draws a picture of a file shown scaled along the axes from its copy at the shown size; false
    // when it is drawn otherwise.
    bool drawScaledCopy(const Image& image, const std::shared_ptr<const Image>& shared, const Color3B& tint,
                        const Rect& src, cairo_surface_t* piece);

    int m_width;
    int m_height;
    int m_frameWidth;
    int m_frameHeight;
    int m_offsetX = 0;
    int m_offsetY = 0;
    Size m_design;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    AffineTransform m_world;
    float m_opacity = 1.0f;
    int m_clipDepth = 0;
    // Whether everything drawn so far was pictures copied onto whole pixels: only those a piece
    // of the frame (drawComposed) gets exactly as the frame would.
    bool m_onlyCopies = true;
    // Whether everything drawn so far was such copies or pictures turned by a quarter at a scale
    // a piece filters exactly as the frame does (the side seats' faces on a frame of the design
    // size).
    bool m_onlyCopiesOrTurns = true;
    // Image surfaces made during this canvas's life, by image and tint.
    struct SurfaceKey {
        const Image* image;
        uint32_t tint;
        bool operator<(const SurfaceKey& o) const { return image != o.image ? image < o.image : tint < o.tint; }
    };
    std::map<SurfaceKey, cairo_surface_t*> m_surfaces;
    std::vector<std::shared_ptr<const Image>> m_keepAlive;
};

struct RenderOptions {
    int pixelWidth = 1280;
    int pixelHeight = 800;
    Size designSize{1280, 800};
    Color4B clearColor{0, 0, 0, 255};
};

// Draws a node and its visible subtree (as Node::visit walks it) into a new image.
Image renderNodeTree(Node* root, const RenderOptions& options);

// Walks a node's visible subtree in drawing order and makes every drawing call on the canvas,
// with the transform set before each node: the renderer's walk, for any canvas.
void paintNodeTree(Node* root, Canvas& canvas);

// The running scene drawn into the caller's ARGB32 pixels (see CairoCanvas) of the frame size,
// without making an image: what a window shows. False when no scene runs or the pixels do not fit.
bool renderRunningSceneInto(unsigned char* argb, int pixelWidth, int pixelHeight, int stride);

// What a repaint drew: nothing (nothing changed), the whole frame, or a rectangle of it, in
// pixels from the top-left corner.
struct Repaint {
    bool drawn = false;
    bool full = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    long long pixels() const { return drawn ? static_cast<long long>(width) * height : 0; }
};

// Brings the caller's pixels (see CairoCanvas), which must still hold the frame this function
// drew into them last, up to date with the tree: when few nodes changed since then, only the
// rectangle they covered before and cover now is drawn again, inside a clip, and the rest of the
// frame is kept; the whole frame is drawn when much changed, for another root, buffer, size or
// design, or when a change cannot be bounded. Either way the pixels are those renderNodeTree
// gives. It reads the nodes' repaint marks and clears them, so one caller uses it at a time.
Repaint repaintNodeTreeInto(Node* root, const RenderOptions& options, unsigned char* argb, int stride);
// The same for the running scene at the frame size; nothing is drawn when no scene runs.
Repaint repaintRunningSceneInto(unsigned char* argb, int pixelWidth, int pixelHeight, int stride);
// With partial repaints off, every repaint that has anything to draw draws the whole frame.
void setPartialRepaint(bool enabled);
bool partialRepaintEnabled();
// The pixels no longer hold the last repaint (a window lost them): the next one is whole.
void forgetRepaintedFrame();

// Writes an image as JPEG when the name ends in ".jpg" or ".jpeg" (any case), else as PNG.
bool saveImage(const Image& image, const std::string& path);

// The running scene at the frame size with the current design resolution; an empty image when no
// scene runs.
Image renderRunningScene();

// Renders the running scene and writes it to `filename` (a relative name is taken inside the
// writable folder). The work and the callback happen on the main thread during the next frame;
// the callback gets (success, full path).
void captureScreen(std::function<void(bool succeed, const std::string& outputFile)> afterCaptured,
                   const std::string& filename);

// Renders and writes at once, on the calling (main) thread. Returns the full path, "" on failure.
std::string captureScreenNow(const std::string& filename);

} // namespace engine
