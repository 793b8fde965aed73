// A tile laid flat draws its body and face itself, as one node, and must look exactly as the same
// tile built of child nodes does, in every seat's turn of the face; and the final settlement's
// cover hides what lies under it and nothing above.

#include "table/MahjongSeat.h"
#include "table/TableDialog.h"
#include "table/TileWidget.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

table::TileWidget* lyingTile(int view, std::uint8_t tile)
{
    auto* card = table::makeWidget<table::TileWidget>();
    card->creatSparrow("zzmj/sparrow/send_card-" + std::to_string(view) + ".png");
    table::TileFace face;
    face.sheet = "zzmj/sparrow/send_cardnum-" + std::to_string(view == 3 ? 1 : view) + ".png";
    face.at = {0, 7};
    face.scale = 0.75f;
    face.rotation = view == 0 ? 90.0f : view == 2 ? -90.0f : 0.0f;
    card->addFace(tile, face);
    return card;
}

engine::Image frameOf(engine::Node* root)
{
    engine::RenderOptions options;
    options.pixelWidth = 120;
    options.pixelHeight = 100;
    options.designSize = {120, 100};
    return engine::renderNodeTree(root, options);
}

// The tile alone in a frame, placed and scaled; the root that holds it.
engine::Node* placed(engine::Node* tile)
{
    engine::Node* root = engine::Node::create();
    tile->setPosition({40, 50});
    tile->setScale(1.5f);
    root->addChild(tile);
    return root;
}

engine::Image drawn(engine::Node* tile)
{
    return frameOf(placed(tile));
}

TEST(TileParts, AFlatTileLooksAsItsChildNodesDidInEverySeat)
{
    for (int view = 0; view < 4; ++view) {
        table::TileWidget* nested = lyingTile(view, 0x27);
        table::TileWidget* flat = lyingTile(view, 0x27);
        flat->layFlat();
        EXPECT_TRUE(flat->getChildren().empty()) << view;
        EXPECT_EQ(flat->flatParts().size(), 2u) << "body and face: " << view;
        EXPECT_EQ(flat->getBodySize().width, nested->getBodySize().width) << view;
        const engine::Image a = drawn(nested);
        const engine::Image b = drawn(flat);
        ASSERT_EQ(a.rgba().size(), b.rgba().size());
        EXPECT_TRUE(a.rgba() == b.rgba()) << "view " << view;
    }
}

// Several tiles of one kind at once, at places that fall between pixels in different ways, on a
// frame of the design size (the tiles at their own size, where the side seats' turned faces are
// kept in the picture too, and scaled by an uneven factor), on one twice as large and on one
// stretched unevenly: the tiles
// laid flat share one picture of each kind and fraction of a pixel, and look as the tiles of
// child nodes do.
TEST(TileParts, FlatTilesSharingTheirPictureLookAsChildNodesAtEveryPlaceAndFrameSize)
{
    struct Frame {
        int width;
        int height;
        float tileScale;
    };
    const Frame frames[] = {{160, 100, 1.0f}, {160, 100, 0.85f}, {320, 200, 1.0f}, {107, 60, 1.0f}};
    const engine::Vec2 places[] = {{30, 40}, {30.3f, 40.7f}, {81.5f, 39.25f}, {120.75f, 60.5f}, {50.125f, 75.875f}};
    for (const Frame& frame : frames) {
        engine::RenderOptions options;
        options.pixelWidth = frame.width;
        options.pixelHeight = frame.height;
        options.designSize = {160, 100};
        for (int view = 0; view < 4; ++view) {
            engine::Node* nested = engine::Node::create();
            engine::Node* flat = engine::Node::create();
            for (const engine::Vec2& at : places) {
                for (engine::Node* root : {nested, flat}) {
                    table::TileWidget* tile = lyingTile(view, 0x13);
                    tile->setPosition(at);
                    tile->setScale(frame.tileScale);
                    if (root == flat) {
                        tile->layFlat();
                    }
                    root->addChild(tile);
                }
            }
            const engine::Image a = engine::renderNodeTree(nested, options);
            // Twice: the second frame draws from the pictures the first one made.
            for (int pass = 0; pass < 2; ++pass) {
                const engine::Image b = engine::renderNodeTree(flat, options);
                ASSERT_EQ(a.rgba().size(), b.rgba().size());
                EXPECT_TRUE(a.rgba() == b.rgba()) << "view " << view << " at " << frame.width << " scaled " << frame.tileScale
                                                 << " pass " << pass;
            }
        }
    }
}

TEST(TileParts, AHiddenPartIsNotDrawn)
{
    table::TileWidget* bare = lyingTile(1, 0x11);
    bare->removeChild(bare->getChildren().back());
    table::TileWidget* flat = lyingTile(1, 0x11);
    flat->layFlat();
    ASSERT_EQ(flat->flatParts().size(), 2u);
    flat->flatParts().at(1)->setVisible(false);
    EXPECT_TRUE(drawn(bare).rgba() == drawn(flat).rgba()) << "the face hidden, only the body shows";
}

TEST(TileParts, APartHiddenAfterTheTileWasDrawnIsLeftOutOfItsNextPicture)
{
    table::TileWidget* bare = lyingTile(1, 0x11);
    bare->removeChild(bare->getChildren().back());
    table::TileWidget* flat = lyingTile(1, 0x11);
    flat->layFlat();
    engine::Node* root = placed(flat);
    const engine::Image whole = frameOf(root);
    flat->flatParts().at(1)->setVisible(false);
    EXPECT_FALSE(frameOf(root).rgba() == whole.rgba());
    EXPECT_TRUE(frameOf(root).rgba() == drawn(bare).rgba()) << "only the body shows";
}

TEST(TileParts, TheCoverHidesWhatLiesUnderItOnly)
{
    engine::Node* scene = engine::Node::create();
    struct Case {
        int z;
        bool shownAfter;
    };
    const Case cases[] = {{-1, false}, {0, false}, {404, false}, {1000, false}, {1199, false}, {1300, true}};
    for (const Case& c : cases) {
        scene->addChild(engine::Node::create(), c.z, c.z);
    }
    engine::Node* cover = engine::Node::create();
    scene->addChild(cover, 1200);
    table::hideUnderCover(scene, cover);
    EXPECT_TRUE(cover->isVisible());
    for (const Case& c : cases) {
        EXPECT_EQ(scene->getChildByTag(c.z)->isVisible(), c.shownAfter) << "z " << c.z;
    }
}

} // namespace
