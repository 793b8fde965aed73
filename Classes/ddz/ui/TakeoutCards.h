#pragma once
// A seat's played cards: the kit's rows in this game's card pictures, a triple with its kicker fanned.

#include "ddz/CardPattern.h"

#include "table/SeatPlayedCards.h"

namespace ddz {

class TakeoutCards : public table::SeatPlayedCards {
public:
    // 0 previous seat, 1 own seat, 2 next seat.
    static TakeoutCards* create(int direction);
    void setCards(const CardList& cards, bool landlord);

private:
    TakeoutCards() = default;
};

} // namespace ddz
