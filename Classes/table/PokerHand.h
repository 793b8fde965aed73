#pragma once
// Five-card poker hands as both mahjong games carry them beside their tiles: the class of a
// sorted five, the comparison of two hands, the best five of a player's two cards and up to five
// table cards, and the class names. A card is one byte: high nibble the colour 0-3, low nibble
// the value 1-13 (the ace counts as 14); 0 is a face-down card. Pure code, main thread only.

#include <cstdint>

namespace table {

// Hand classes; a higher code is a stronger hand.
enum WIN_TYPE : int {
    WIN_TYPE_HIGH_CARD = 1,
    WIN_TYPE_ONE_PAIR = 2,
    WIN_TYPE_TWO_PAIRS = 4,
    WIN_TYPE_THREE_OF_A_KIND = 8,
    WIN_TYPE_STRAIGHT = 16,
    WIN_TYPE_FLUSH = 32,
    WIN_TYPE_FULL_HOUSE = 64,
    WIN_TYPE_FOUR_OF_A_KIND = 128,
    WIN_TYPE_STRAIGHT_FLUSH = 256,
    WIN_TYPE_ROYAL_FLUSH = 512,
};

inline constexpr int kMaxPokerCards = 7;

// The grouping of a sorted hand into fours, threes, pairs and singles, in order of appearance;
// room for every group that seven cards can hold.
struct tagAnalyseResult {
    std::uint8_t cbFourCount;
    std::uint8_t cbThreeCount;
    std::uint8_t cbDoubleCount;
    std::uint8_t cbSignedCount;
    std::uint8_t cbFourLogicVolue[kMaxPokerCards / 4];
    std::uint8_t cbThreeLogicVolue[kMaxPokerCards / 3];
    std::uint8_t cbDoubleLogicVolue[kMaxPokerCards / 2];
    std::uint8_t cbSignedLogicVolue[kMaxPokerCards];
    std::uint8_t cbFourCardData[kMaxPokerCards / 4 * 4];
    std::uint8_t cbThreeCardData[kMaxPokerCards / 3 * 3];
    std::uint8_t cbDoubleCardData[kMaxPokerCards / 2 * 2];
    std::uint8_t cbSignedCardData[kMaxPokerCards];
};

// Where the two mahjong games read hands differently. The defaults are the red-dragon-wild
// game's; Hua Shui sets both.
struct PokerRules {
    // Equal classes are told apart by the ranks of their groups, biggest group first, then the
    // singles, whatever the class (so one straight flush beats a lower one). Unset, the class
    // says what is compared, and straight flushes of either kind tie.
    bool groupRanksBreakEveryTie = false;
    // With no table cards only a two-card hand is read alone (pair or not); five to seven hand
    // cards are searched like any other row. Unset, any hand without table cards is read by its
    // first two cards.
    bool onlyTwoHandCardsStandAlone = false;
};

// 2-14, the ace high.
int getCardValue(std::uint8_t card);
int getCardType(std::uint8_t card);
// Value descending, equal values by card byte descending.
void sortCardList(std::uint8_t cards[], int count);
// Groups at most seven sorted cards; a run of more than four equal values (two decks) is left out.
void analyseCardData(const std::uint8_t cards[], int count, tagAnalyseResult* result);
// The class of five sorted cards; 1 for any other count.
int getCardPokerType(const std::uint8_t cards[], int count);
// 1 when `first` is stronger, -1 when weaker, 0 when equal; both sorted, five cards.
int compareCard(const std::uint8_t first[], const std::uint8_t next[], int count, const PokerRules& rules = {});
// Sorts both hands in place, then compareCard.
int compareCardExtern(std::uint8_t first[], std::uint8_t next[], int count, const PokerRules& rules = {});
const char* getCardTypeString(int type);
void printCardPoker(int type);
// The best class that the player's cards and the table's make; the best five go to `out` (room
// for five). Reads exactly the cards given (seven at most in all) and never past them.
int getCardPokerTypeByHandCardOrTableCard(const std::uint8_t hand[], int handCount, const std::uint8_t tableCards[],
                                          int tableCount, std::uint8_t out[5], const PokerRules& rules = {});

} // namespace table
