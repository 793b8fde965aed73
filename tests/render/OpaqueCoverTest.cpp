// What an opaque full-screen layer or picture hides is not drawn and the frame is not cleared
// under it, but only when it provably hides everything: the pixels are those of drawing every node
// over a clear.
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr int kWidth = 128;
constexpr int kHeight = 80;

// Fills its content rectangle and counts how often it was drawn.
class CountingBox : public Node, public engine::Drawable {
public:
    static CountingBox* make(const Size& size)
    {
        auto* box = new CountingBox;
        box->init();
        box->autorelease();
        box->setContentSize(size);
        return box;
    }
    void drawInto(engine::Canvas& canvas) const override
    {
        ++draws;
        canvas.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), Color4B(200, 30, 30, 255));
    }
    mutable int draws = 0;
};

// A box whose children are clipped to it.
class ClipNode : public Node, public engine::ClippingNode {
public:
    static ClipNode* make(const Size& size)
    {
        auto* node = new ClipNode;
        node->init();
        node->autorelease();
        node->setContentSize(size);
        return node;
    }
    bool clipsChildren() const override { return true; }
};

engine::RenderOptions options(int pixelWidth = kWidth, int pixelHeight = kHeight)
{
    engine::RenderOptions o;
    o.pixelWidth = pixelWidth;
    o.pixelHeight = pixelHeight;
    o.designSize = Size(kWidth, kHeight);
    o.clearColor = Color4B(0, 0, 255, 255);
    return o;
}

// Every node drawn over the clear: what the frame must look like.
engine::Image everythingDrawn(Node* root, const engine::RenderOptions& o = options())
{
    engine::CairoCanvas canvas(o.pixelWidth, o.pixelHeight, o.designSize);
    canvas.clear(o.clearColor);
    engine::paintNodeTree(root, canvas);
    return canvas.snapshot();
}

struct Case {
    const char* what;
    // Builds the scene with the counted box somewhere in it.
    std::function<void(Node* root, CountingBox* box)> build;
    bool hidden;
};

LayerColor* fullLayer(uint8_t alpha = 255)
{
    return LayerColor::create(Color4B(20, 90, 60, alpha), kWidth, kHeight);
}

TEST(OpaqueCover, WhatAnOpaqueFullScreenLayerHidesIsNotDrawnAndThePixelsStay)
{
    const std::vector<Case> cases = {
        {"under an opaque layer", [](Node* r, CountingBox* b) { r->addChild(b); r->addChild(fullLayer()); }, true},
        {"a negative-z child of the layer",
         [](Node* r, CountingBox* b) {
             LayerColor* layer = fullLayer();
             layer->addChild(b, -1);
             r->addChild(layer);
         },
         true},
        {"under a bigger layer moved off the corner",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             LayerColor* layer = LayerColor::create(Color4B(1, 2, 3, 255), kWidth + 20, kHeight + 20);
             layer->setPosition(-10, -10);
             r->addChild(layer);
         },
         true},
        {"over the layer", [](Node* r, CountingBox* b) { r->addChild(fullLayer()); r->addChild(b); }, false},
        {"a child of the layer", [](Node* r, CountingBox* b) { LayerColor* layer = fullLayer(); layer->addChild(b); r->addChild(layer); }, false},
        {"under a layer not quite opaque", [](Node* r, CountingBox* b) { r->addChild(b); r->addChild(fullLayer(254)); }, false},
        {"under a layer made see-through by its parent",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             Node* parent = Node::create();
             parent->setCascadeOpacityEnabled(true);
             parent->setOpacity(128);
             parent->addChild(fullLayer());
             r->addChild(parent);
         },
         false},
        {"under a layer a pixel short",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             r->addChild(LayerColor::create(Color4B(1, 2, 3, 255), kWidth - 1, kHeight));
         },
         false},
        {"under a layer moved aside",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             LayerColor* layer = fullLayer();
             layer->setPosition(1, 0);
             r->addChild(layer);
         },
         false},
        {"under a turned layer",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             LayerColor* layer = LayerColor::create(Color4B(1, 2, 3, 255), kWidth * 2, kWidth * 2);
             layer->setIgnoreAnchorPointForPosition(false);
             layer->setAnchorPoint(Vec2(0.5f, 0.5f));
             layer->setPosition(kWidth / 2.0f, kHeight / 2.0f);
             layer->setRotation(30);
             r->addChild(layer);
         },
         false},
        {"under a hidden layer",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             LayerColor* layer = fullLayer();
             layer->setVisible(false);
             r->addChild(layer);
         },
         false},
        {"under a layer inside a clip",
         [](Node* r, CountingBox* b) {
             r->addChild(b);
             ClipNode* clip = ClipNode::make(Size(kWidth / 2.0f, kHeight));
             clip->addChild(fullLayer());
             r->addChild(clip);
         },
         false},
    };
    for (const Case& c : cases) {
        engine::RefPtr<Node> root(Node::create());
        CountingBox* box = CountingBox::make(Size(40, 30));
        box->setPosition(10, 10);
        c.build(root.get(), box);
        const engine::Image expected = everythingDrawn(root.get());
        box->draws = 0;
        const engine::Image shown = engine::renderNodeTree(root.get(), options());
        EXPECT_EQ(box->draws, c.hidden ? 0 : 1) << c.what;
        ASSERT_EQ(shown.width(), expected.width()) << c.what;
        EXPECT_TRUE(shown.rgba() == expected.rgba()) << c.what << ": the pixels differ";
    }
}

// A picture of the design size in `file` (a gradient, so that a scaled copy shows any shift),
// with one see-through pixel when asked.
std::string picture(const std::string& name, bool seeThroughPixel)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<unsigned char>(x * 2);
            p[1] = static_cast<unsigned char>(y * 3);
            p[2] = static_cast<unsigned char>((x + y) % 256);
            p[3] = 255;
        }
    }
    if (seeThroughPixel) {
        rgba[3] = 200;
    }
    const std::string path = ::testing::TempDir() + "opaque-cover-" + name;
    const bool jpeg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
    const bool written = jpeg ? engine::writeJpeg(path, kWidth, kHeight, rgba.data())
                              : engine::writePng(path, kWidth, kHeight, rgba.data());
    EXPECT_TRUE(written) << path;
    return path;
}

TEST(OpaqueCover, WhatAnOpaqueFullScreenPictureHidesIsNotDrawnAndThePixelsStay)
{
    const std::string jpeg = picture("table.jpg", false);
    const std::string solidPng = picture("solid.png", false);
    const std::string holedPng = picture("holed.png", true);
    const auto sprite = [](const std::string& file) {
        engine::Sprite* s = engine::Sprite::create(file);
        s->setAnchorPoint(Vec2::ZERO);
        return s;
    };
    const std::vector<Case> cases = {
        {"under a JPEG", [&](Node* r, CountingBox* b) { r->addChild(b); r->addChild(sprite(jpeg)); }, true},
        {"under a PNG without a see-through pixel", [&](Node* r, CountingBox* b) { r->addChild(b); r->addChild(sprite(solidPng)); }, true},
        {"under an image view of a JPEG",
         [&](Node* r, CountingBox* b) {
             r->addChild(b);
             auto* view = engine::ui::ImageView::create(jpeg);
             view->setAnchorPoint(Vec2::ZERO);
             r->addChild(view);
         },
         true},
        {"under a piece of a JPEG stretched over the frame",
         [&](Node* r, CountingBox* b) {
             r->addChild(b);
             engine::Sprite* piece = engine::Sprite::create(jpeg, Rect(10, 10, 64, 40));
             piece->setAnchorPoint(Vec2::ZERO);
             piece->setScale(2.0f);
             r->addChild(piece);
         },
         true},
        {"under a JPEG enlarged about the middle",
         [&](Node* r, CountingBox* b) {
             r->addChild(b);
             engine::Sprite* big = engine::Sprite::create(jpeg);
             big->setPosition(kWidth / 2.0f + 0.3f, kHeight / 2.0f - 0.2f);
             big->setScale(1.1f);
             r->addChild(big);
         },
         true},
        {"over a JPEG", [&](Node* r, CountingBox* b) { r->addChild(sprite(jpeg)); r->addChild(b); }, false},
        {"under a PNG with one see-through pixel", [&](Node* r, CountingBox* b) { r->addChild(b); r->addChild(sprite(holedPng)); }, false},
        {"under a JPEG not quite opaque",
         [&](Node* r, CountingBox* b) {
             r->addChild(b);
             engine::Sprite* s = sprite(jpeg);
             s->setOpacity(254);
             r->addChild(s);
         },
         false},
        {"under a JPEG a pixel short",
         [&](Node* r, CountingBox* b) {
             r->addChild(b);
             engine::Sprite* s = sprite(jpeg);
             s->setPosition(1, 0);
             r->addChild(s);
         },
         false},
        {"under a piece cut from outside the picture",
         [&](Node* r, CountingBox* b) {
             r->addChild(b);
             engine::Sprite* outside = engine::Sprite::create(jpeg, Rect(kWidth + 5, 0, kWidth, kHeight));
             outside->setAnchorPoint(Vec2::ZERO);
             r->addChild(outside);
         },
         false},
        {"under a missing picture", [&](Node* r, CountingBox* b) { r->addChild(b); r->addChild(sprite(jpeg + ".gone.jpg")); }, false},
    };
    // The frame at the design size and stretched unevenly onto a smaller one, where the picture
    // is scaled and its edges rounded to pixels.
    const engine::RenderOptions frames[] = {options(), options(85, 53)};
    for (const engine::RenderOptions& frame : frames) {
        for (const Case& c : cases) {
            engine::RefPtr<Node> root(Node::create());
            CountingBox* box = CountingBox::make(Size(40, 30));
            box->setPosition(10, 10);
            c.build(root.get(), box);
            const engine::Image expected = everythingDrawn(root.get(), frame);
            box->draws = 0;
            const engine::Image shown = engine::renderNodeTree(root.get(), frame);
            EXPECT_EQ(box->draws, c.hidden ? 0 : 1) << c.what << " at " << frame.pixelWidth;
            ASSERT_EQ(shown.width(), expected.width()) << c.what;
            EXPECT_TRUE(shown.rgba() == expected.rgba()) << c.what << " at " << frame.pixelWidth << ": the pixels differ";
        }
    }
}

} // namespace
