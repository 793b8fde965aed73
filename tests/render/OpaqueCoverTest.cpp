// What an opaque full-screen layer hides is not drawn and the frame is not cleared under it, but
// only when it provably hides everything: the pixels are those of drawing every node over a clear.
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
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

engine::RenderOptions options()
{
    engine::RenderOptions o;
    o.pixelWidth = kWidth;
    o.pixelHeight = kHeight;
    o.designSize = Size(kWidth, kHeight);
    o.clearColor = Color4B(0, 0, 255, 255);
    return o;
}

// Every node drawn over the clear: what the frame must look like.
engine::Image everythingDrawn(Node* root)
{
    const engine::RenderOptions o = options();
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

} // namespace
