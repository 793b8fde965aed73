// The tile pictures by place and view, and the face cell of a tile.
#include "hslzmj/TileImages.h"

#include <gtest/gtest.h>

using hslzmj::TileImages;
using hslzmj::TileUse;

namespace {

// The picture paths are checked for pairs of use and view, then the cell of a face within its
// sheet, and last the CardLoader builders that make finished tiles. An empty sheet beside a body
// means a tile seen without its face; both are empty when the use has no such view.
TEST(HslzmjTileImages, BodiesAndFaceSheetsFollowTheViewAndTheUse)
{
    struct Case {
        TileUse use;
        int view;
        const char* body;
        const char* sheet;
    };
    // View and sheet numbers need not agree: a discard in view 3 takes its face from sheet 1. View
    // -1 is valid for OutShow, yet gives nothing for Out.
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
    // The high four bits give the row and the low four, less one, the column: 0x12 is row 1,
    // column 2 - 1 = 1, and 0x35 is row 3, column 4.
    EXPECT_EQ(TileImages::faceCell(0x12).column, 1);
    EXPECT_EQ(TileImages::faceCell(0x12).row, 1);
    EXPECT_EQ(TileImages::faceCell(0x35).column, 4);
    EXPECT_EQ(TileImages::faceCell(0x35).row, 3);
    EXPECT_EQ(TileImages::faceCell(0x09).column, 8);
    EXPECT_EQ(TileImages::faceCell(0x09).row, 0);
}

} // namespace

#include "hslzmj/ui/CardLoader.h"
#include "hslzmj/ui/SparrowCard.h"

#include "engine/scene/Sprite.h"

namespace {

using hslzmj::CardLoader;
using hslzmj::SparrowCard;

// Gives 0 or 1 instead of a bool so that the faces of a meld can be added up.
int facesOf(const SparrowCard* card)
{
    return card->getFace() != nullptr ? 1 : 0;
}

TEST(HslzmjTileImages, TheBuildersMakeATileForEveryPlace)
{
    SparrowCard* wild = CardLoader::getHandCard(1, 0x35, 20);
    ASSERT_NE(wild, nullptr);
    // Position 20 lies beyond a hand of 13 and is held at the last place, 13 - 1 = 12.
    EXPECT_EQ(wild->getIndex(), 12);
    EXPECT_EQ(wild->getCountMax(), 13);
    EXPECT_EQ(wild->getValue(), 0x35);
    // Body, face and the wild mark.
    EXPECT_EQ(wild->getChildrenCount(), 3u);
    EXPECT_EQ(facesOf(wild), 1);
    SparrowCard* other = CardLoader::getHandCard(0, 0, 3);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(facesOf(other), 0);
    EXPECT_EQ(other->getCountMax(), 14);
    // A view past 3 yields null and not an empty tile, so callers have to check the result.
    EXPECT_EQ(CardLoader::getHandCard(4, 0x11, 0), nullptr);
    EXPECT_EQ(CardLoader::getOutCard(4, 0x11, 0), nullptr);

    SparrowCard* out = CardLoader::getOutCard(0, 0x12, 3);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(facesOf(out), 1);
    // Views 0 and 2 turn their faces in opposite directions, by 90 and -90 degrees.
    EXPECT_FLOAT_EQ(out->getFace()->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(CardLoader::getHuCard(2, 0x12, 0)->getFace()->getRotation(), -90.0f);
    EXPECT_EQ(facesOf(CardLoader::getListenCard(1, 0x12, 0)), 0);
    EXPECT_EQ(CardLoader::getOutCardShow(0x21)->getViewSeat(), -1);

    // A concealed meld shows only its fourth tile's face.
    int faces = 0;
    for (int i = 0; i < 4; ++i) {
        faces += facesOf(CardLoader::getWeaveItem(3, 0x31, false, i, true));
    }
    EXPECT_EQ(faces, 1);
    // An open meld shows a face on its first tile already, unlike the concealed one above.
    EXPECT_EQ(facesOf(CardLoader::getWeaveItem(3, 0x31, true, 0, false)), 1);
    EXPECT_EQ(CardLoader::getWeaveItem(3, 0x31, true, 6, false)->getIndex(), 1);
}

} // namespace
