#pragma once
// The own hand of the Pao De Kuai table: the table kit's hand row with this game's numbers and
// slide rules.

#include "zmz/CardPattern.h"
#include "zmz/ui/LordListeners.h"

#include "table/HandRow.h"

#include <optional>

namespace zmz {

class HandCards : public table::HandRow {
public:
    // A card flush with the screen's bottom edge loses its border and corners to it once the
    // table is stretched into the window, and reads as cut off: the hand stands just above it.
    static constexpr float kLoweredY = 4;
    static constexpr float kRaisedY = kLoweredY + 30;
    static HandCards* create(HandCardsListener* listener);

    // The cards the client leads with for the player: the lowest group (a triple takes the next
    // card up), shaped by the next player's count; written to buf (16 bytes), count returned.
    int getLastestCard(unsigned char* buf, int nextCount) const;
    // One face-down card more of the hand being dealt.
    void displayOneBackCard();

    // Whether every card of b is among a (true when a or b is absent, false for an empty b).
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

} // namespace zmz
