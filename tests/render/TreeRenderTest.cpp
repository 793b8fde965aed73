// Drawing order and the node properties the renderer honours.
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

using engine::Color4B;
using engine::Image;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// A node that fills its content rectangle with one colour.
class Box : public Node, public engine::Drawable {
public:
    // Size and position are given in the parent's units. With the anchor left as it is, the tests
    // expect the position to be the box's lower left corner: a 10 x 10 box at (80, 80) is looked
    // for at (85, 85).
    static Box* make(const Color4B& color, const Size& size, const Vec2& position)
    {
        auto* box = new Box;
        box->init();
        box->autorelease();
        box->m_fill = color;
        box->setContentSize(size);
        box->setPosition(position);
        return box;
    }
    void drawInto(engine::Canvas& canvas) const override
    {
        // The rectangle starts at the box's own origin and the colour is passed as it stands.
        // Position, scale, rotation and node opacity therefore have to be applied by the renderer
        // around this call, and that is what the tests below measure.
        canvas.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), m_fill);
    }

private:
    Color4B m_fill;
};

// A box whose children are clipped to it.
class ClipBox : public Box, public engine::ClippingNode {
public:
    // Takes no colour, because m_fill is private to Box and keeps what its default construction
    // gives. Put a Box child inside when a test needs a known colour.
    static ClipBox* make(const Size& size, const Vec2& position)
    {
        auto* box = new ClipBox;
        box->init();
        box->autorelease();
        box->setContentSize(size);
        box->setPosition(position);
        return box;
    }
    bool clipsChildren() const override { return true; }
};

// Channels are ints so that the differences taken in is() can go negative. Alpha is dropped.
struct Rgb {
    int r, g, b;
};

// Pixel at design point (x, y) of a 100 x 100 render (y up).
Rgb at(const Image& image, int x, int y)
{
    // The image stores its top row first while design y grows upwards, so y = 0 is the last row,
    // and in a 100 pixel high image y = 30 is row 69.
    const int row = image.height() - 1 - y;
    // Four bytes per pixel: (30, 30) starts at (69 * 100 + 30) * 4 = 27720. Nothing checks the
    // range, so x and y must lie inside the image.
    const unsigned char* p = &image.rgba()[(static_cast<size_t>(row) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

// Allows 3 steps per channel for rounding: 252 still counts as 255, 251 does not.
bool is(const Rgb& p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

// Design size equals pixel size, so one design unit is one pixel and the tests can use node
// coordinates directly as pixel coordinates.
engine::RenderOptions small()
{
    engine::RenderOptions options;
    options.pixelWidth = 100;
    options.pixelHeight = 100;
    options.designSize = Size(100, 100);
    return options;
}

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

TEST(TreeRender, ZOrderNegativeChildrenGoUnderTheParent)
{
    Node* root = Node::create();
    Box* parent = Box::make(kRed, Size(40, 40), Vec2(10, 10));
    root->addChild(parent);
    // Child positions are relative to the parent at (10, 10), so this covers 10..70 while the
    // parent covers 10..50. The part that sticks out proves the child is drawn at all.
    parent->addChild(Box::make(kGreen, Size(60, 60), Vec2(0, 0)), -1);  // under the parent
    parent->addChild(Box::make(kBlue, Size(10, 10), Vec2(0, 0)), 1);    // over it
    // Two siblings of equal z: the later one is drawn last.
    root->addChild(Box::make(kRed, Size(10, 10), Vec2(80, 80)), 5);
    // Same place and same z as the red box before it, so only the order of adding can make this
    // spot blue.
    root->addChild(Box::make(kBlue, Size(10, 10), Vec2(80, 80)), 5);
    const Image image = engine::renderNodeTree(root, small());
    EXPECT_TRUE(is(at(image, 30, 30), 255, 0, 0));   // parent covers its negative child
    EXPECT_TRUE(is(at(image, 60, 60), 0, 255, 0));   // the negative child outside the parent
    EXPECT_TRUE(is(at(image, 15, 15), 0, 0, 255));   // positive child over the parent
    EXPECT_TRUE(is(at(image, 85, 85), 0, 0, 255));
}

TEST(TreeRender, InvisibleSubtreesAreSkippedButTransparentCarriersKeepTheirChildren)
{
    Node* root = Node::create();
    Box* hidden = Box::make(kRed, Size(50, 50), Vec2(0, 0));
    hidden->addChild(Box::make(kGreen, Size(10, 10), Vec2(0, 0)));
    // The child stays visible in its own right, so black at (5, 5) shows that hiding a node
    // removes its whole subtree.
    hidden->setVisible(false);
    root->addChild(hidden);
    Box* carrier = Box::make(kRed, Size(50, 50), Vec2(50, 50));
    // Cascading is not switched on here, so the zero opacity applies to the carrier alone.
    // CascadedOpacityDimsChildren covers the other case.
    carrier->setOpacity(0);
    carrier->addChild(Box::make(kBlue, Size(10, 10), Vec2(0, 0)));
    root->addChild(carrier);
    const Image image = engine::renderNodeTree(root, small());
    EXPECT_TRUE(is(at(image, 5, 5), 0, 0, 0));
    EXPECT_TRUE(is(at(image, 30, 30), 0, 0, 0));
    EXPECT_TRUE(is(at(image, 80, 80), 0, 0, 0));     // the carrier itself is not seen
    EXPECT_TRUE(is(at(image, 55, 55), 0, 0, 255));   // its child is
}

TEST(TreeRender, CascadedOpacityDimsChildren)
{
    Node* root = Node::create();
    // The parent's own fill is fully transparent, so the measured pixel comes from the white child
    // alone.
    Box* parent = Box::make(Color4B(0, 0, 0, 0), Size(100, 100), Vec2(0, 0));
    parent->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(Box::make(Color4B(255, 255, 255, 255), Size(100, 100), Vec2(0, 0)));
    root->addChild(parent);
    const Rgb p = at(engine::renderNodeTree(root, small()), 50, 50);
    // White at 128/255 over the black background gives about 128. Without the cascade the child
    // would read 255.
    EXPECT_NEAR(p.r, 128, 4);
}

TEST(TreeRender, PositionAnchorScaleAndRotation)
{
    Node* root = Node::create();
    // Anchored at its middle at (50, 50), scaled by 2: covers 30..70.
    Box* scaled = Box::make(kRed, Size(20, 20), Vec2(50, 50));
    scaled->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    scaled->setScale(2);
    root->addChild(scaled);
    // A 40 x 4 bar turned by 90 degrees about its middle at (10, 50): it stands upright.
    Box* bar = Box::make(kGreen, Size(40, 4), Vec2(10, 50));
    bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    bar->setRotation(90);
    root->addChild(bar);
    const Image image = engine::renderNodeTree(root, small());
    // Both corners fail if the scale is ignored (40..60) and one fails if the anchor is (50..90).
    EXPECT_TRUE(is(at(image, 32, 32), 255, 0, 0));
    EXPECT_TRUE(is(at(image, 68, 68), 255, 0, 0));
    EXPECT_TRUE(is(at(image, 72, 50), 0, 0, 0));
    EXPECT_TRUE(is(at(image, 10, 65), 0, 255, 0));
    EXPECT_TRUE(is(at(image, 10, 35), 0, 255, 0));
    // Unturned, the bar would span x up to 30 at this height and be green here. Upright it covers
    // x 8..12 and y 30..70. It is symmetric about its middle, so the direction of the turn is not
    // tested.
    EXPECT_TRUE(is(at(image, 25, 50), 0, 0, 0));
}

TEST(TreeRender, ClippingNodesClipTheirChildren)
{
    Node* root = Node::create();
    ClipBox* clip = ClipBox::make(Size(50, 50), Vec2(0, 0));
    clip->addChild(Box::make(kRed, Size(100, 100), Vec2(0, 0)));
    root->addChild(clip);
    // Lies wholly outside the 50 x 50 clip, so it shows only if the clip is undone once the
    // children are drawn.
    root->addChild(Box::make(kBlue, Size(10, 10), Vec2(90, 90)));  // drawn after the clip ended
    const Image image = engine::renderNodeTree(root, small());
    EXPECT_TRUE(is(at(image, 25, 25), 255, 0, 0));
    EXPECT_TRUE(is(at(image, 75, 75), 0, 0, 0));
    EXPECT_TRUE(is(at(image, 25, 75), 0, 0, 0));
    EXPECT_TRUE(is(at(image, 95, 95), 0, 0, 255));
}

TEST(TreeRender, ColourLayerFillsItsAreaWithItsOpacity)
{
    engine::Scene* scene = engine::Scene::create();
    scene->setContentSize(Size(100, 100));
    engine::LayerColor* layer = engine::LayerColor::create(Color4B(0, 0, 255, 255), 50, 100);
    scene->addChild(layer);
    engine::LayerColor* dim = engine::LayerColor::create(Color4B(255, 255, 255, 128), 100, 50);
    scene->addChild(dim);
    const Image image = engine::renderNodeTree(scene, small());
    EXPECT_TRUE(is(at(image, 25, 75), 0, 0, 255));
    EXPECT_TRUE(is(at(image, 75, 75), 0, 0, 0));
    // Here the half-opaque white lies over the blue: red rises from 0 to about 128, while blue
    // stays at 255 because both layers have it full.
    const Rgb mixed = at(image, 25, 25);
    EXPECT_NEAR(mixed.r, 128, 4);
    EXPECT_NEAR(mixed.b, 255, 4);
}

TEST(TreeRender, GeometryThatIsNotFiniteDrawsNothingAndSparesTheRest)
{
    // cairo stops drawing for good once it is handed infinity or NaN: one bad node would blank
    // the frame and every capture of it.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Node* root = Node::create();
    // The bad values enter by different ways: a size, a position, a scale and a clip rectangle.
    root->addChild(Box::make(kRed, Size(inf, 10), Vec2(0, 0)));
    root->addChild(Box::make(kRed, Size(10, 10), Vec2(nan, 5)));
    Box* scaled = Box::make(kRed, Size(10, 10), Vec2(0, 0));
    scaled->setScaleX(inf);
    root->addChild(scaled);
    root->addChild(ClipBox::make(Size(inf, inf), Vec2(0, 0)));
    // Added last, so it is drawn after the bad nodes and would be missing if one of them had
    // stopped the canvas.
    root->addChild(Box::make(kGreen, Size(20, 20), Vec2(60, 60)));
    const Image image = engine::renderNodeTree(root, small());
    // Asserted before pixels are read, because at() computes its index from the image's size
    // without a range check.
    ASSERT_EQ(image.width(), 100) << "the canvas is still in order";
    EXPECT_TRUE(is(at(image, 70, 70), 0, 255, 0)) << "what comes after the bad nodes is drawn";
    EXPECT_TRUE(is(at(image, 5, 5), 0, 0, 0)) << "the bad nodes draw nothing";
}

} // namespace
