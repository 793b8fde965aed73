/*
 * Builds the deck table once and works out a three-card hand's order, its kind and which of two
 * hands wins. CompareCard sits on top: it copies both hands, sorts the copies, asks GetCardType
 * for each kind and falls back on card values when the kinds match. GetCardType depends on that
 * sorting, since its straight test reads the cards as highest, middle, lowest. Ordering uses logic
 * values, where the ace is 14, while rank lookups use the raw low nibble, where it is 1. No hand
 * is kept between calls.
 */
#include "wrzjh/GameLogic.h"

#include <algorithm>

namespace wrzjh {

namespace {

constexpr int kAceLogicValue = 14;

std::array<unsigned char, kDeckCardCount> makeDeck()
{
    std::array<unsigned char, kDeckCardCount> deck{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // Index and byte advance differently: the king of suit 3 sits at 3 * 13 + 13 - 1 = 51
            // and has the byte 3 * 16 + 13 = 61. Ranks start at 1, so 0 never enters the table and
            // IsCard refuses it.
            deck[static_cast<std::size_t>(suit * 13 + rank - 1)] = static_cast<unsigned char>(suit * 16 + rank);
        }
    }
    return deck;
}

// Looks for the raw rank, so the ace is asked for as 1, and the order of the cards does not
// matter. The pointer must not be null; GetCardType tests it before calling.
bool holdsRank(const unsigned char* cards, int rank)
{
    for (int i = 0; i < kHandCardCount; ++i) {
        if (CGameLogic::GetCardValue(cards[i]) == rank) {
            return true;
        }
    }
    return false;
}

// The pair's value and the single card's value of a sorted pair hand.
void pairParts(const unsigned char* sorted, int& pair, int& single)
{
    // In a sorted pair hand the middle card always belongs to the pair: 13, 13, 5 gives pair 13
    // and single 5, while 13, 5, 5 gives pair 5 and single 13.
    const int a = CGameLogic::GetCardLogicValue(sorted[0]);
    const int b = CGameLogic::GetCardLogicValue(sorted[1]);
    const int c = CGameLogic::GetCardLogicValue(sorted[2]);
    if (a == b) {
        pair = a;
        single = c;
    } else {
        pair = b;
        single = a;
    }
}

int compareValues(int first, int next)
{
    if (first > next) {
        return CGameLogic::kFirstWins;
    }
    return first < next ? CGameLogic::kNextWins : CGameLogic::kEqual;
}

} // namespace

const std::array<unsigned char, kDeckCardCount> CGameLogic::m_cbCardListData = makeDeck();

int CGameLogic::GetCardLogicValue(unsigned char card)
{
    const int rank = GetCardValue(card);
    return rank == 1 ? kAceLogicValue : rank;
}

bool CGameLogic::IsCard(unsigned char card)
{
    return std::find(m_cbCardListData.begin(), m_cbCardListData.end(), card) != m_cbCardListData.end();
}

void CGameLogic::SortCardList(unsigned char* cards, unsigned char count) const
{
    if (cards == nullptr || count < 2) {
        return;
    }
    // Each pass sinks the lowest remaining card to the end, so the next one stops a card earlier.
    for (int last = count - 1; last > 0; --last) {
        bool swapped = false;
        for (int i = 0; i < last; ++i) {
            const int left = GetCardLogicValue(cards[i]);
            const int right = GetCardLogicValue(cards[i + 1]);
            if (left < right || (left == right && cards[i] < cards[i + 1])) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
}

int CGameLogic::GetCardType(const unsigned char* cards, unsigned char count) const
{
    if (cards == nullptr || count != kHandCardCount) {
        return CT_SINGLE;
    }
    for (int i = 0; i < kHandCardCount; ++i) {
        if (!IsCard(cards[i])) {
            return CT_NONE;
        }
    }
    const int a = GetCardLogicValue(cards[0]);
    const int b = GetCardLogicValue(cards[1]);
    const int c = GetCardLogicValue(cards[2]);
    const bool flush = GetCardColor(cards[0]) == GetCardColor(cards[1]) && GetCardColor(cards[1]) == GetCardColor(cards[2]);
    // Holds only for descending cards: 13, 12, 11 passes, 11, 12, 13 does not.
    const bool straight = a == b + 1 && a == c + 2;
    if (straight) {
        return flush ? CT_SHUN_JIN : CT_SHUN_ZI;
    }
    // The ace also runs low: ace-two-three is a straight.
    if (holdsRank(cards, 1) && holdsRank(cards, 2)) {
        if (holdsRank(cards, 3)) {
            return flush ? CT_SHUN_JIN : CT_SHUN_ZI;
        }
        if (flush) {
            return CT_JIN_HUA;
        }
    } else if (flush) {
        return CT_JIN_HUA;
    }
    if (a == b || b == c || a == c) {
        return b == a && c == a ? CT_BAO_ZI : CT_DOUBLE;
    }
    // A two-three-five of one suit has already returned as a flush, so suits need no test here.
    if (holdsRank(cards, 2) && holdsRank(cards, 3) && holdsRank(cards, 5)) {
        return CT_SPECIAL;
    }
    return CT_SINGLE;
}

int CGameLogic::CompareCard(const unsigned char* first, const unsigned char* next, unsigned char count) const
{
    if (first == nullptr || next == nullptr || count != kHandCardCount) {
        return kEqual;
    }
    unsigned char f[kHandCardCount];
    unsigned char n[kHandCardCount];
    std::copy(first, first + kHandCardCount, f);
    std::copy(next, next + kHandCardCount, n);
    SortCardList(f, kHandCardCount);
    SortCardList(n, kHandCardCount);
    int tf = GetCardType(f, kHandCardCount);
    int tn = GetCardType(n, kHandCardCount);

    // Two-three-five takes three of a kind, and only that.
    if (tf + tn == CT_BAO_ZI + CT_SPECIAL) {
        // The sum 6 + 7 = 13 needs one hand of each kind, as no kind is above 7.
        return tf == CT_SPECIAL ? kFirstWins : kNextWins;
    }
    if (tf == CT_SPECIAL) {
        tf = CT_SINGLE;
    }
    if (tn == CT_SPECIAL) {
        tn = CT_SINGLE;
    }
    if (tf != tn) {
        return tf > tn ? kFirstWins : kNextWins;
    }
    switch (tf) {
    case CT_SHUN_ZI:
    case CT_SHUN_JIN: {
        // Ace-three-two sorts with the ace on top, so its second card decides against ace-king-queen.
        const int top = compareValues(GetCardLogicValue(f[0]), GetCardLogicValue(n[0]));
        return top != kEqual ? top : compareValues(GetCardLogicValue(f[1]), GetCardLogicValue(n[1]));
    }
    case CT_DOUBLE: {
        int pairF = 0;
        int singleF = 0;
        int pairN = 0;
        int singleN = 0;
        pairParts(f, pairF, singleF);
        pairParts(n, pairN, singleN);
        const int pair = compareValues(pairF, pairN);
        return pair != kEqual ? pair : compareValues(singleF, singleN);
    }
    // Hands of unknown kind also land here when both are CT_NONE, and are compared by their bytes'
    // values.
    default:
        for (int i = 0; i < kHandCardCount; ++i) {
            const int step = compareValues(GetCardLogicValue(f[i]), GetCardLogicValue(n[i]));
            if (step != kEqual) {
                return step;
            }
        }
        return kEqual;
    }
}

} // namespace wrzjh
