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

engine::Image drawn(engine::Node* tile)
{
    engine::Node* root = engine::Node::create();
    tile->setPosition({40, 50});
    tile->setScale(1.5f);
    root->addChild(tile);
    engine::RenderOptions options;
    options.pixelWidth = 120;
    options.pixelHeight = 100;
    options.designSize = {120, 100};
    return engine::renderNodeTree(root, options);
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
