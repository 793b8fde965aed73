#pragma once
// One factory from a card byte to its picture, for every place a table draws cards. A game gives
// its art once (file names by suit and rank, the back, a scale per use) and asks for pictures by
// use; the pictures are plain image views, so every game lays them out as it likes.

#include "engine/ui/ImageView.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace table {

enum class CardUse {
    Hand = 0,     // the own hand
    Played = 1,   // a row of played cards
    Bottom = 2,   // the small cards shown on a bar (bottom cards, replay strips)
    Counter = 3,  // the face-down card beside another seat's count
    Deal = 4,     // the backs that fly out during the deal
};
inline constexpr std::size_t kCardUseCount = 5;

struct CardArt {
    // The face file of a card (colour = high nibble, value = low nibble); "" when the byte is no
    // card of this game.
    std::function<std::string(int color, int value)> faceFile;
    std::string backFile;
    std::array<float, kCardUseCount> scale{1, 1, 1, 1, 1};
};

class CardPictures {
public:
    explicit CardPictures(CardArt art) : m_art(std::move(art)) {}

    // Byte 0 is the back. "" for a byte that is no card.
    std::string fileFor(std::uint8_t card) const;
    std::string fileFor(int color, int value) const;
    float scaleFor(CardUse use) const { return m_art.scale[static_cast<std::size_t>(use)]; }

    // A new image view of the card at the use's scale, not touch-enabled, or null when the byte
    // is no card.
    engine::ui::ImageView* make(CardUse use, std::uint8_t card) const;
    engine::ui::ImageView* make(CardUse use, int color, int value) const;
    engine::ui::ImageView* makeBack(CardUse use) const { return make(use, 0, 0); }

private:
    CardArt m_art;
};

} // namespace table
