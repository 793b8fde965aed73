#pragma once
// A seat's played cards on the Pao De Kuai table: the kit's played-cards row.

#include "zmz/CardPattern.h"

#include "table/SeatPlayedCards.h"

namespace zmz {

class TakeoutCards : public table::SeatPlayedCards {
public:
    // 0 previous seat (left), 1 own seat, 2 next seat (right).
    static TakeoutCards* create(int pos);
    void setCards(const CardList& cards, bool bankerMark);

private:
    TakeoutCards() = default;
};

} // namespace zmz
