/*
 * Turns a tile byte, a view and a row index into a finished tile node. Each builder goes through
 * build(), which picks the body and fills the card's fields; where the use shows a face, addFace()
 * then cuts it from a sheet and hangs it on the card. A null from build() is passed on, so callers
 * must test the result. The head lookup stands apart and only chooses a path.
 */
#include "hslzmj/ui/CardLoader.h"

#include "hslzmj/GameRecords.h"
#include "hslzmj/TileImages.h"
#include "hslzmj/ui/SparrowCard.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

namespace hslzmj {

std::string sparrowHeadFile(int face, bool male)
{
    const std::string file = "zzmj/sparrow/head/" + std::to_string(face) + ".png";
    // Face 7 gives head/7.png if that file exists, otherwise 0.png for a man and 50.png for a
    // woman.
    if (engine::FileUtils::getInstance()->isFileExist(file)) {
        return file;
    }
    return male ? "zzmj/sparrow/head/0.png" : "zzmj/sparrow/head/50.png";
}

namespace {

// The face of a tile from its sheet, centred `dy` above the tile centre.
void addFace(SparrowCard* card, const std::string& sheet, std::uint8_t tile, float dy, float scale, int view)
{
    // An empty sheet means that the use shows no face. A zero byte must stop here too, since its
    // cell would be column -1.
    if (sheet.empty() || tile == 0) {
        return;
    }
    // Loaded only to measure the sheet, from which the cell size follows.
    engine::Sprite* whole = engine::Sprite::create(sheet);
    if (whole == nullptr) {
        return;
    }
    const engine::Size size = whole->getContentSize();
    const float w = size.width / TileImages::kSheetColumns;
    const float h = size.height / TileImages::kSheetRows;
    // Tile 0x25 lies in column 4, row 2, so its cut starts at 4w, 2h.
    const FaceCell cell = TileImages::faceCell(tile);
    engine::Sprite* face = engine::Sprite::create(sheet, engine::Rect(cell.column * w, cell.row * h, w, h));
    if (face == nullptr) {
        return;
    }
    face->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    face->setPosition(engine::Vec2(0, dy));
    face->setScale(scale);
    if (view == 0) {
        face->setRotation(90.0f);
    } else if (view == 2) {
        face->setRotation(-90.0f);
    }
    card->addChild(face, 0, SparrowCard::kFaceTag);
}

SparrowCard* build(TileUse use, int view, std::uint8_t tile, int index, bool touchable)
{
    const std::string body = TileImages::body(use, view);
    if (body.empty()) {
        return nullptr;
    }
    SparrowCard* card = SparrowCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    const int countMax = TileImages::countMax(use, view);
    card->setValue(tile);
    card->setViewSeat(use == TileUse::OutShow ? -1 : view);
    card->setIsTouchEnabled(touchable);
    card->setCountMax(countMax);
    // An index past the row's end stays on the last place: discard 25 of 21 becomes 20. The
    // marker's maximum is 0, so its index becomes -1.
    card->setIndex(index >= countMax ? countMax - 1 : index);
    card->creatSparrow(body);
    return card;
}

} // namespace

SparrowCard* CardLoader::getHandCard(int view, std::uint8_t tile, int index)
{
    SparrowCard* card = build(TileUse::Hand, view, tile, index, true);
    if (card == nullptr) {
        return nullptr;
    }
    addFace(card, TileImages::faceSheet(TileUse::Hand, view), tile, -10.0f, 1.0f, 1);
    if (tile == kWildTile) {
        engine::Sprite* mark = engine::Sprite::create(TileImages::kWildMark);
        if (mark != nullptr) {
            mark->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            mark->setPosition(engine::Vec2(-45.0f, 40.0f));
            card->addChild(mark, 5);
        }
    }
    return card;
}

SparrowCard* CardLoader::getOutCard(int view, std::uint8_t tile, int index)
{
    SparrowCard* card = build(TileUse::Out, view, tile, index, false);
    if (card != nullptr) {
        addFace(card, TileImages::faceSheet(TileUse::Out, view), tile, 7.0f, 0.75f, view);
        card->layFlat();
    }
    return card;
}

SparrowCard* CardLoader::getListenCard(int view, std::uint8_t tile, int index)
{
    return build(TileUse::Listen, view, tile, index, false);
}

SparrowCard* CardLoader::getHuCard(int view, std::uint8_t tile, int index)
{
    SparrowCard* card = build(TileUse::Hu, view, tile, index, false);
    if (card != nullptr) {
        addFace(card, TileImages::faceSheet(TileUse::Hu, view), tile, 6.0f, 0.8f, view);
    }
    return card;
}

SparrowCard* CardLoader::getOutCardShow(std::uint8_t tile)
{
    // View -1 works because both path lookups answer the marker before they check the view.
    SparrowCard* card = build(TileUse::OutShow, -1, tile, 0, false);
    if (card != nullptr) {
        addFace(card, TileImages::faceSheet(TileUse::OutShow, -1), tile, -5.0f, 1.0f, 1);
    }
    return card;
}

SparrowCard* CardLoader::getWeaveItem(int view, std::uint8_t tile, bool faceUp, int index, bool /*concealed*/)
{
    // The index runs on through the melds, four places each, so places 3, 7 and 11 show their face
    // even in a face-down meld.
    const bool showsFace = faceUp || (index + 1) % 4 == 0;
    const TileUse use = showsFace ? TileUse::WeaveUp : TileUse::WeaveBack;
    // The card's index is the meld's number: place 6 belongs to meld 1.
    SparrowCard* card = build(use, view, tile, index / 4, false);
    if (card == nullptr) {
        return nullptr;
    }
    // Replaces the view that build() stored, so a meld tile carries no seat.
    card->setViewSeat(-1);
    if (showsFace) {
        addFace(card, TileImages::faceSheet(TileUse::WeaveUp, view), tile, 5.0f, 0.8f, view);
    }
    card->layFlat();
    return card;
}

} // namespace hslzmj
