#pragma once
// Five-card poker hands (playing cards, not tiles) and the short amount text. Pure functions; no
// running part of the mahjong table calls them.
//
// A card is one byte: the suit in the high four bits, the rank in the low four; the ace (rank 1)
// counts as 14.

#include <cstdint>
#include <string>

namespace zzmj {

using PokerCard = std::uint8_t;

// Hand classes, as bits.
enum WIN_TYPE : std::uint32_t {
    WIN_TYPE_HIGH_CARD = 1,
    WIN_TYPE_ONE_PAIR = 2,
    WIN_TYPE_TWO_PAIRS = 4,
    WIN_TYPE_THREE = 8,
    WIN_TYPE_STRAIGHT = 16,
    WIN_TYPE_FLUSH = 32,
    WIN_TYPE_FULL_HOUSE = 64,
    WIN_TYPE_FOUR = 128,
    WIN_TYPE_STRAIGHT_FLUSH = 256,
    WIN_TYPE_ROYAL_FLUSH = 512, // the ace-high straight flush
};

inline constexpr int kPokerHandCards = 5;
// Hand and table cards together never exceed this.
inline constexpr int kPokerMaxCards = 7;

// Groups of equal rank in a sorted hand: how many groups of each size, each group's rank (ace
// 14) and its cards, in the hand's order.
struct tagAnalyseResult {
    std::uint8_t cbFourCount;
    std::uint8_t cbThreeCount;
    std::uint8_t cbDoubleCount;
    std::uint8_t cbSignedCount;
    std::uint8_t cbFourLogicVolue[kPokerMaxCards / 4];
    std::uint8_t cbThreeLogicVolue[kPokerMaxCards / 3];
    std::uint8_t cbDoubleLogicVolue[kPokerMaxCards / 2];
    std::uint8_t cbSignedLogicVolue[kPokerMaxCards];
    PokerCard cbFourCardData[kPokerMaxCards / 4 * 4];
    PokerCard cbThreeCardData[kPokerMaxCards / 3 * 3];
    PokerCard cbDoubleCardData[kPokerMaxCards / 2 * 2];
    PokerCard cbSignedCardData[kPokerMaxCards];
};

inline std::uint8_t getCardType(PokerCard card) { return card & 0xF0; }
inline std::uint8_t getCardValue(PokerCard card)
{
    const std::uint8_t rank = card & 0x0F;
    return rank == 1 ? 14 : rank;
}

// Descending by rank, equal ranks by descending byte. At most kPokerMaxCards are sorted.
void sortCardList(PokerCard* cards, int n);
// Fills `result` from a sorted hand of at most kPokerMaxCards cards.
void analyseCardData(const PokerCard* cards, int n, tagAnalyseResult& result);
// The class of a sorted five-card hand; any other count is a high card.
std::uint32_t getCardPokerType(const PokerCard* cards, int n);
// 1 when sorted hand a is higher, -1 when lower, 0 when equal: by class, then by the ranks of
// the groups and single cards in order.
int compareCard(const PokerCard* a, const PokerCard* b, int n);
// Sorts copies of both hands, then compareCard.
int compareCardExtern(const PokerCard* a, const PokerCard* b, int n);
// The best five of the hand and table cards (5 to 7 in all) go to `best` and their class is
// returned; two hand cards alone are a pair or a high card; other totals are a high card.
std::uint32_t getCardPokerTypeByHandCardOrTableCard(const PokerCard* hand, int n, const PokerCard* table, int m,
                                                    PokerCard* best);
const char* getCardTypeString(std::uint32_t type);
inline void printCardPoker(std::uint32_t) {}

class PokerUtil {
public:
    // The short amount text of the client core ("1.234万", "1.2亿"; negative amounts "0000").
    static std::string numToShortString(std::int64_t amount);
};

} // namespace zzmj
