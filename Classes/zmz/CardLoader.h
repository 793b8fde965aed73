#pragma once
// The Pao De Kuai card pictures in their five uses, and the head pictures of the players. Files
// live under "zmz/"; a missing picture is drawn as a labelled placeholder by the renderer.

#include "table/CardPictures.h"

#include <string>

namespace engine {
class Sprite;
}

namespace zmz {

class CardLoader {
public:
    enum CARD_TYPE {
        kHandCard = 1,      // own hand, face, scale 1
        kTakeoutCard = 2,   // played cards, face, 0.5
        kBottomCard = 3,    // reserved cards, face, 0.31
        kCardCountCard = 4, // card counter, back, 0.16
        kDispatchCard = 5,  // deal animation, back, 0.4
    };

    // The picture of a card byte (high nibble suit, low nibble face) for a use; null (with an
    // error line) for another use or a byte that has no picture.
    static engine::Sprite* getCard(int kind, unsigned char card);
    static engine::Sprite* getHandCard(int suit, int face);
    static engine::Sprite* getTakeoutCard(int suit, int face);
    static engine::Sprite* getBottomCard(int suit, int face);
    static engine::Sprite* getCardCountCard();
    static engine::Sprite* getDispatchCard();

    // The file of a card face; "" for a suit that has none.
    static std::string faceFile(int suit, int face);
    static constexpr const char* kBackFile = "zmz/lord/card/card_back.png";

    // The same pictures as image views by use, for the table's widgets.
    static const table::CardPictures& pictures();
};

class FigureManager {
public:
    // The head picture of a face number: its own file when there is one, else picture 50 for
    // numbers above 49 and picture 0 below.
    static std::string getFigureImg(int id);
};

} // namespace zmz
