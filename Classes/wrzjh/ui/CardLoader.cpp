/*
 * Builds card widgets in two steps: handCardFile picks a file name from suit and rank, and a small
 * helper turns that name into an image, or into null when it is empty. getCard splits a card byte
 * for the hand and show types, and ignores the byte for a dealt card.
 */
#include "wrzjh/ui/CardLoader.h"

#include "core/ZTLog.h"

#include "engine/ui/ImageView.h"

namespace wrzjh {

namespace {

constexpr const char* kTag = "CardLoader";
constexpr const char* kSuitNames[] = {"diamond", "club", "heart", "spade"};
constexpr int kJokerSuit = 4;
constexpr int kSmallJoker = 14;
constexpr int kBigJoker = 15;

engine::ui::ImageView* image(const std::string& file)
{
    return file.empty() ? nullptr : engine::ui::ImageView::create(file);
}

} // namespace

std::string CardLoader::handCardFile(int suit, int value, bool flower)
{
    // Must come before the suit range check, which would reject suit 5. The face-down test below
    // likewise has to precede the rank check, which refuses 0.
    if (suit == kPlaceholderSuit && value == 0) {
        return kPlaceholder;
    }
    if (suit == 0 && value == 0) {
        return kBack;
    }
    if (suit < 0 || suit > kJokerSuit) {
        return {};
    }
    if (suit == kJokerSuit) {
        // Tested before the value, so with flower set any value in the joker suit gives the same
        // picture.
        if (flower) {
            return "wrzjh/card/flower_joker.png";
        }
        if (value == kSmallJoker) {
            return "wrzjh/card/small_joker.png";
        }
        return value == kBigJoker ? "wrzjh/card/big_joker.png" : std::string();
    }
    if (value < 1 || value > 13) {
        return {};
    }
    if (flower) {
        return "wrzjh/card/flower_" + std::to_string(value) + ".png";
    }
    return std::string("wrzjh/card/") + kSuitNames[suit] + "_" + std::to_string(value) + ".png";
}

engine::ui::ImageView* CardLoader::getHandCard(int suit, int value, bool flower)
{
    // Only a bad suit is logged here; a bad rank passes on and becomes null through the empty file
    // name.
    if ((suit < 0 || suit > kJokerSuit) && !(suit == kPlaceholderSuit && value == 0)) {
        ZTInfo(kTag, "getHandCard, color=%d, value=%d", suit, value);
        return nullptr;
    }
    return image(handCardFile(suit, value, flower));
}

engine::ui::ImageView* CardLoader::getDispatchCard()
{
    engine::ui::ImageView* card = image(kBack);
    card->setScale(kDispatchScale);
    return card;
}

engine::ui::ImageView* CardLoader::getCard(int type, unsigned char card)
{
    engine::ui::ImageView* view = nullptr;
    if (type == CARD_TYPE_HAND || type == CARD_TYPE_SHOW) {
        // For 0x3D this gives suit 3 and value 13, the file spade_13.png; 0x4E gives the small
        // joker.
        view = getHandCard(card >> 4, card & 0x0F, false);
    } else if (type == CARD_TYPE_DISPATCH) {
        view = getDispatchCard();
    }
    if (view == nullptr) {
        ZTInfo(kTag, "getCard is NULL");
    }
    return view;
}

} // namespace wrzjh
