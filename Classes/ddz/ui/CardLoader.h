#pragma once
// The Dou Dizhu card pictures, by use, on the table kit's card factory.

#include "table/CardPictures.h"

#include <cstdint>

namespace ddz {

class CardLoader {
public:
    enum CARD_TYPE { CARD_HAND = 1, CARD_TAKEOUT = 2, CARD_BOTTOM = 3, CARD_COUNT = 4, CARD_DISPATCH = 5 };

    static engine::ui::ImageView* getHandCard(int color, int value);
    static engine::ui::ImageView* getTakeoutCard(int color, int value);
    static engine::ui::ImageView* getBottomCard(int color, int value);
    static engine::ui::ImageView* getCardCountCard();
    static engine::ui::ImageView* getDispatchCard();
    // Colour in the high four bits, value in the low four; null (logged) for an unknown use or a
    // byte with no picture.
    static engine::ui::ImageView* getCard(int use, unsigned char card);

    static const table::CardPictures& pictures();
};

} // namespace ddz
