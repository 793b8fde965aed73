// The tile pictures by place and view, and the face cell of a tile.
#include "hslzmj/TileImages.h"

#include <gtest/gtest.h>

using hslzmj::TileImages;
using hslzmj::TileUse;

namespace {

TEST(HslzmjTileImages, BodiesAndFaceSheetsFollowTheViewAndTheUse)
{
    struct Case {
        TileUse use;
        int view;
        const char* body;
        const char* sheet;
    };
    const Case cases[] = {
        {TileUse::Hand, 1, "zzmj/sparrow/hand_card-1.png", "zzmj/sparrow/hand_cardnum-1.png"},
        {TileUse::Hand, 0, "zzmj/sparrow/hand_card-0.png", ""},
        {TileUse::Out, 3, "zzmj/sparrow/send_card-3.png", "zzmj/sparrow/send_cardnum-1.png"},
        {TileUse::Out, 2, "zzmj/sparrow/send_card-2.png", "zzmj/sparrow/send_cardnum-2.png"},
        {TileUse::Listen, 0, "zzmj/sparrow/listen_backcard-0.png", ""},
        {TileUse::Hu, 3, "zzmj/sparrow/hu_card-3.png", "zzmj/sparrow/hu_cardnum-1.png"},
        {TileUse::OutShow, -1, "zzmj/sparrow/card_out.png", "zzmj/sparrow/card_out_num.png"},
        {TileUse::WeaveUp, 3, "zzmj/sparrow/gang_cardsprite_up-3.png", "zzmj/sparrow/send_cardnum-1.png"},
        {TileUse::WeaveBack, 0, "zzmj/sparrow/gang_backcard_up-0.png", ""},
        {TileUse::Hand, 4, "", ""},
        {TileUse::Out, -1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileImages::body(c.use, c.view), c.body) << c.body;
        EXPECT_EQ(TileImages::faceSheet(c.use, c.view), c.sheet) << c.body;
    }
    EXPECT_EQ(TileImages::countMax(TileUse::Hand, 1), 13);
    EXPECT_EQ(TileImages::countMax(TileUse::Hand, 2), 14);
    EXPECT_EQ(TileImages::countMax(TileUse::Out, 0), 21);
}

TEST(HslzmjTileImages, AFaceIsTheCellOfItsValueAndSuit)
{
    EXPECT_EQ(TileImages::faceCell(0x12).column, 1);
    EXPECT_EQ(TileImages::faceCell(0x12).row, 1);
    EXPECT_EQ(TileImages::faceCell(0x35).column, 4);
    EXPECT_EQ(TileImages::faceCell(0x35).row, 3);
    EXPECT_EQ(TileImages::faceCell(0x09).column, 8);
    EXPECT_EQ(TileImages::faceCell(0x09).row, 0);
}

} // namespace
