#pragma once
// Card pictures of the Zha Jin Hua table: a card byte (suit in the high nibble, rank in the low
// one, 0 face down) becomes a new image widget, or null when the byte names no picture.

#include <string>

namespace engine::ui {
class ImageView;
}

namespace wrzjh {

enum CARD_TYPE : int {
    CARD_TYPE_HAND = 1,
    CARD_TYPE_SHOW = 2,
    CARD_TYPE_DISPATCH = 3,
};

class CardLoader {
public:
    static constexpr const char* kBack = "wrzjh/card/card_back.png";
    static constexpr const char* kPlaceholder = "wrzjh/card/replacecard.png";
    static constexpr float kDispatchScale = 0.7f;
    // The placeholder's suit (with value 0).
    static constexpr int kPlaceholderSuit = 5;

    // Types 1 and 2: the card's picture; type 3: a dealt card face down. Null, logged as
    // "getCard is NULL", for another type or a byte without a picture.
    static engine::ui::ImageView* getCard(int type, unsigned char card);
    // Suit 5 value 0: the placeholder; suit 0 value 0: face down; suits 0-3 with ranks 1-13 and
    // the jokers (suit 4, values 14 and 15): the face or, with `flower`, the flower picture.
    static engine::ui::ImageView* getHandCard(int suit, int value, bool flower);
    static engine::ui::ImageView* getDispatchCard();

    // The picture's file name for getHandCard, "" when there is none.
    static std::string handCardFile(int suit, int value, bool flower);
};

} // namespace wrzjh
