#pragma once
// Five-card poker hands (playing cards, not tiles) and the short amount text. Pure functions; no
// running part of the mahjong table calls them. The hands are the table kit's, read with this
// game's rules; these wrappers add the tolerance of missing cards that the old seat panels relied
// on.
//
// A card is one byte: the suit in the high four bits, the rank in the low four; the ace (rank 1)
// counts as 14.

#include "table/PokerHand.h"

#include <cstdint>
#include <string>

namespace zzmj {

using PokerCard = std::uint8_t;

using table::WIN_TYPE;
using table::WIN_TYPE_HIGH_CARD;
using table::WIN_TYPE_ONE_PAIR;
using table::WIN_TYPE_TWO_PAIRS;
using table::WIN_TYPE_STRAIGHT;
using table::WIN_TYPE_FLUSH;
using table::WIN_TYPE_FULL_HOUSE;
using table::WIN_TYPE_STRAIGHT_FLUSH;
using table::WIN_TYPE_ROYAL_FLUSH; // the ace-high straight flush
inline constexpr WIN_TYPE WIN_TYPE_THREE = table::WIN_TYPE_THREE_OF_A_KIND;
inline constexpr WIN_TYPE WIN_TYPE_FOUR = table::WIN_TYPE_FOUR_OF_A_KIND;

inline constexpr int kPokerHandCards = 5;
// Hand and table cards together never exceed this.
inline constexpr int kPokerMaxCards = table::kMaxPokerCards;

// Ties inside a class go by the group ranks (so straight flushes are ranked too), and only a
// two-card hand is read without table cards.
inline constexpr table::PokerRules kPokerRules{true, true};

using table::tagAnalyseResult;
using table::getCardType;
using table::getCardValue;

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
