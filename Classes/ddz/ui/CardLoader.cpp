/*
 * Turns a use and a card, given as colour and value or packed in one byte, into a picture widget
 * from one shared factory. The get methods all go through the local make, which logs a failed
 * card, and getCard unpacks the byte and picks among them. Callers must be ready for null.
 */
#include "ddz/ui/CardLoader.h"

#include "core/ZTLog.h"

#include <cstdio>

namespace ddz {

namespace {

const char* const kTag = "CardLoader";

// Colours 0 to 3 are suits and 4 is the jokers, where 14 is the small one and any other value the
// big one. Any other colour gives an empty name. The value is not checked: colour 3 with 13 gives
// spade_13.png.
std::string faceFile(int color, int value)
{
    static const char* const suits[] = {"diamond", "club", "heart", "spade"};
    if (color >= 0 && color <= 3) {
        char file[64];
        std::snprintf(file, sizeof file, "ddz/lord/card/%s_%d.png", suits[color], value);
        return file;
    }
    if (color == 4) {
        return value == 14 ? "ddz/lord/card/small_joker.png" : "ddz/lord/card/big_joker.png";
    }
    return "";
}

engine::ui::ImageView* make(table::CardUse use, int color, int value)
{
    engine::ui::ImageView* card = CardLoader::pictures().make(use, color, value);
    if (card == nullptr) {
        ZTInfo(kTag, "getHandCard, color=%d, value=%d", color, value);
    }
    return card;
}

} // namespace

const table::CardPictures& CardLoader::pictures()
{
    // Built on the first call and shared from then on; faceFile is handed over as the function
    // that names each face.
    static const table::CardPictures instance(table::CardArt{faceFile, "ddz/lord/card/card_back.png", {1.0f, 0.65f, 0.31f, 0.2f, 0.4f}});
    return instance;
}

engine::ui::ImageView* CardLoader::getHandCard(int color, int value) { return make(table::CardUse::Hand, color, value); }
engine::ui::ImageView* CardLoader::getTakeoutCard(int color, int value) { return make(table::CardUse::Played, color, value); }
engine::ui::ImageView* CardLoader::getBottomCard(int color, int value) { return make(table::CardUse::Bottom, color, value); }
engine::ui::ImageView* CardLoader::getCardCountCard() { return make(table::CardUse::Counter, 0, 0); }
engine::ui::ImageView* CardLoader::getDispatchCard() { return make(table::CardUse::Deal, 0, 0); }

engine::ui::ImageView* CardLoader::getCard(int use, unsigned char card)
{
    // 0x4E splits into colour 4 and value 14, the small joker. The count and dispatch uses ignore
    // both parts.
    const int color = card >> 4;
    const int value = card & 0x0F;
    engine::ui::ImageView* view = nullptr;
    switch (use) {
    case CARD_HAND: view = getHandCard(color, value); break;
    case CARD_TAKEOUT: view = getTakeoutCard(color, value); break;
    case CARD_BOTTOM: view = getBottomCard(color, value); break;
    case CARD_COUNT: view = getCardCountCard(); break;
    case CARD_DISPATCH: view = getDispatchCard(); break;
    default: break;
    }
    if (view == nullptr) {
        ZTInfo(kTag, "%s", "getCard is NULL");
    }
    return view;
}

} // namespace ddz
