#pragma once
// The played cards of one seat of a three-seat card table: a centred line for the own seat, rows
// from the left for the previous seat and rows ending at the right for the next one (fewer to a
// row in a replay), three with one or with a pair fanned out from one spot, and the banker's flag
// on the last card. A game gives the numbers and says which plays fan out.

#include "table/PlayedRow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace table {

class SeatPlayedCards : public PlayedRow {
public:
    using CardList = std::vector<std::uint8_t>;

    struct Look {
        const CardPictures* pictures = nullptr;
        float step = 30;
        float rowStep = 45;
        float cardExtra = 28;          // the own line: what the last card adds beyond its step
        // Where the fan starts by position (the own seat's x counts from the visible centre), and
        // how far its fourth and fifth cards slide.
        std::array<engine::Vec2, 3> fanAt{};
        float fourthSlide = 100;
        float fifthSlide = 120;
        std::string bankerFlag;
        engine::Vec2 bankerFlagAt{116, 155};
    };

    // 0 previous seat, 1 own seat, 2 next seat.
    int getDirection() const { return m_nDirection; }
    void setReplaying(bool replaying);
    bool isReplaying() const { return m_bReplaying; }

protected:
    SeatPlayedCards() = default;
    bool initWithLook(const Look& look, int direction);
    // Lays out the sorted cards in the seat's rows or, with `fanned` (the same cards, the triple
    // first), fanned out from one spot.
    void showPlay(const CardList& sorted, const CardList* fanned, bool banker);

private:
    Shape shapeFor(bool replaying) const;

    Look m_look;
    int m_nDirection = 1;
    bool m_bReplaying = false;
};

} // namespace table
