#pragma once
// The Zha Jin Hua card encoding and its three-card hands: sorting a shown hand, naming its kind
// and comparing two hands. The server deals and settles; the client only names what it shows.
// Pure code, no state beyond the deck table.
//
// A card byte holds the suit in its high nibble (0 diamond, 1 club, 2 heart, 3 spade) and the
// rank in its low nibble (1 ace .. 13 king); 0 is a card shown face down.
//
// CompareCard is not an order: two-three-five of mixed suits beats three of a kind, which beats
// everything, while two-three-five loses to a pair. Nothing may sort hands or pick a best one
// with it.

#include <array>
#include <cstdint>

namespace wrzjh {

// Kinds as GetCardType returns them.
enum CardType : int {
    CT_NONE = 0,           // a hand with a card that is not known (face down): no kind
    CT_SINGLE = 1,         // high card
    CT_DOUBLE = 2,         // pair
    CT_SHUN_ZI = 3,        // straight
    CT_JIN_HUA = 4,        // flush
    CT_SHUN_JIN = 5,       // straight flush
    CT_BAO_ZI = 6,         // three of a kind
    CT_SPECIAL = 7,        // two-three-five of mixed suits
};

inline constexpr int kHandCardCount = 3;
inline constexpr int kDeckCardCount = 52;

class CGameLogic {
public:
    // CompareCard results.
    static constexpr int kNextWins = 0;
    static constexpr int kFirstWins = 1;
    static constexpr int kEqual = 2;

    CGameLogic() = default;
    virtual ~CGameLogic() = default;

    static unsigned char GetCardColor(unsigned char card) { return card >> 4; }
    static unsigned char GetCardValue(unsigned char card) { return card & 0x0F; }
    // The rank, the ace counting 14.
    static int GetCardLogicValue(unsigned char card);

    // Highest logic value first; equal ranks put the higher card byte (the higher suit) first.
    void SortCardList(unsigned char* cards, unsigned char count) const;
    // The kind of a sorted hand. A count other than 3 gives CT_SINGLE; a hand with a byte that
    // is not a card of the deck (a face-down 0 among them) gives CT_NONE.
    int GetCardType(const unsigned char* cards, unsigned char count) const;
    // kFirstWins, kNextWins or kEqual; suits never decide. Neither hand needs to be sorted and
    // neither is changed. Counts other than 3 compare as equal.
    int CompareCard(const unsigned char* first, const unsigned char* next, unsigned char count) const;
    // True when the byte is one of the 52 cards.
    static bool IsCard(unsigned char card);

    // The 52 cards by suit, ace to king.
    static const std::array<unsigned char, kDeckCardCount> m_cbCardListData;
};

} // namespace wrzjh
