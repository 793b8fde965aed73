/*
 * Builds the tile widgets for hands, discards, melds and the enlarged discard from a view, a tile
 * and an index. tileAt makes a bare widget and rejects views outside 0 to 3; lyingTile adds a body
 * and a printed face for tiles lying face up. The getters pick the art, face offset, scale and row
 * length. A getter that takes a view passes the null on, so its caller must check.
 */
#include "zzmj/ui/CardLoader.h"

#include "zzmj/ui/SparrowCard.h"

#include <string>

namespace zzmj {

namespace {

// "zzmj/sparrow/<name>-<view>.png"
std::string art(const char* name, int view)
{
    return std::string("zzmj/sparrow/") + name + "-" + std::to_string(view) + ".png";
}

// The side seats' faces lie across their bodies.
float sideTurn(int view)
{
    return view == 0 ? 90.0f : view == 2 ? -90.0f : 0.0f;
}

// The top seat uses the own seat's face sheet, upside up.
int faceSheetView(int view)
{
    return view == 3 ? 1 : view;
}

// view is only range-checked here; cardView is what the tile is told. Melds and the enlarged
// discard pass -1 there, while their art still follows a real view.
SparrowCard* tileAt(int view, Tile tile, int index, int countMax, int cardView)
{
    if (view < 0 || view > 3) {
        return nullptr;
    }
    SparrowCard* card = SparrowCard::create();
    card->setValue(tile);
    card->setIndex(index);
    card->setCountMax(countMax);
    card->setViewSeat(cardView);
    return card;
}

} // namespace

SparrowCard* CardLoader::getHandCard(int view, Tile tile, int index)
{
    // The index is held to the last place of the row: index 13 becomes 12 in view 1 but stays 13
    // in the other views.
    const int countMax = view == 1 ? 13 : 14;
    SparrowCard* card = tileAt(view, tile, index < countMax ? index : countMax - 1, countMax, view);
    if (card == nullptr) {
        return nullptr;
    }
    card->setIsTouchEnabled(true);
    card->creatSparrow(art("hand_card", view));
    // Only view 1 gets a printed face; the other hands show just the body art.
    if (view == 1) {
        table::TileFace face;
        face.sheet = "zzmj/sparrow/hand_cardnum-1.png";
        face.at = {0, -10};
        card->addFace(tile, face);
    }
    return card;
}

namespace {

// A face-up tile lying on the table: its body by view and its face from the view's sheet.
SparrowCard* lyingTile(int view, Tile tile, int index, int countMax, const char* body, const char* sheet,
                       engine::Vec2 faceAt, float scale, int cardView)
{
    SparrowCard* card = tileAt(view, tile, index, countMax, cardView);
    if (card == nullptr) {
        return nullptr;
    }
    card->creatSparrow(art(body, view));
    table::TileFace face;
    // View 3 takes its body from the "-3" file but its face from the "-1" sheet.
    face.sheet = art(sheet, faceSheetView(view));
    face.at = faceAt;
    face.scale = scale;
    face.rotation = sideTurn(view);
    card->addFace(tile, face);
    return card;
}

} // namespace

SparrowCard* CardLoader::getOutCard(int view, Tile tile, int index)
{
    SparrowCard* card = lyingTile(view, tile, index, 21, "send_card", "send_cardnum", {0, 7}, 0.75f, view);
    if (card != nullptr) {
        card->layFlat();
    }
    return card;
}

SparrowCard* CardLoader::getListenCard(int view, Tile tile, int index)
{
    SparrowCard* card = tileAt(view, tile, index, view == 1 ? 13 : 14, view);
    if (card != nullptr) {
        card->creatSparrow(art("listen_backcard", view));
    }
    return card;
}

SparrowCard* CardLoader::getHuCard(int view, Tile tile, int index)
{
    return lyingTile(view, tile, index, 14, "hu_card", "hu_cardnum", {0, 6}, 0.8f, view);
}

SparrowCard* CardLoader::getOutCardShow(Tile tile)
{
    // The view is fixed at 1, so tileAt cannot return null and no check is needed.
    SparrowCard* card = tileAt(1, tile, 0, 1, -1);
    card->creatSparrow("zzmj/sparrow/card_out.png");
    table::TileFace face;
    face.sheet = "zzmj/sparrow/card_out_num.png";
    face.at = {0, -5};
    face.zOrder = 0;
    face.tag = 100;
    card->addFace(tile, face);
    return card;
}

SparrowCard* CardLoader::getWeaveItem(int view, Tile tile, bool shown, int position, bool /*flag*/)
{
    SparrowCard* card = nullptr;
    // Positions run on through the melds, four to each. Positions 4 to 7 are meld 1 (7 / 4 = 1),
    // and 7 is its top tile because 8 % 4 is 0, so it lies face up even when shown is false.
    if (shown || (position + 1) % 4 == 0) {
        card = lyingTile(view, tile, position / 4, 4, "gang_cardsprite_up", "send_cardnum", {0, 5}, 0.8f, -1);
    } else if ((card = tileAt(view, tile, position / 4, 4, -1)) != nullptr) {
        card->creatSparrow(art("gang_backcard_up", view));
    }
    if (card != nullptr) {
        card->layFlat();
    }
    return card;
}

} // namespace zzmj
