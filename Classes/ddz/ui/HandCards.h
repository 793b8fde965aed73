#pragma once
// The player's own Dou Dizhu hand: the table kit's hand row with this table's numbers, and the
// game's rules behind the slide.

#include "ddz/CardPattern.h"
#include "ddz/ui/LordListeners.h"

#include "table/HandRow.h"

namespace ddz {

class HandCards : public table::HandRow {
public:
    static constexpr float kCardY = 58;
    static constexpr float kRaisedY = 88;
    // The width of the hand pictures (CardLoader), so that the last card and its mark stay on screen.
    static constexpr float kCardWidth = 136;

    static HandCards* create(HandCardsListener* listener);

    // The lowest group: the lowest rank with all its cards, and a triple takes the next lowest
    // card as its single. Empty for an empty hand.
    CardList getLastestCard() const;

    // Whether the last card of b is in a (true when a or b is absent).
    static bool containsAll(const CardList* a, const CardList* b);

protected:
    HandCards() = default;
    bool sweptOverRaised(const CardList& raised, const CardList& swiped) const override;
    bool isPlayable(const CardList& cards) const override;
    bool takesKickers(const CardList& raised) const override;
    std::optional<CardList> longestChainIn(const CardList& swiped) const override;
    void onCancelTrust() override;

private:
    HandCardsListener* m_pListener = nullptr;
};

} // namespace ddz
