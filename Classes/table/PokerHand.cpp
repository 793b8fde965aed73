/*
 * Classifies five-card poker hands, compares them and picks the best five from hand and table
 * cards. A card byte holds the suit in its high four bits and the value in its low four.
 * Classification and grouping look only at neighbouring cards, so cards must first be sorted from
 * high to low with sortCardList; compareCardExtern and the best-five search do this themselves,
 * whereas compareCard expects it done. Comparisons return 1, -1 or 0 and suits never break a tie.
 * PokerRules switches how ties and short hands are treated.
 */
#include "table/PokerHand.h"

#include <cstring>

namespace table {

namespace {

constexpr int kFive = 5;

// Values position by position; the first difference decides.
int compareValues(const std::uint8_t a[], const std::uint8_t b[], int count)
{
    for (int i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] > b[i] ? 1 : -1;
        }
    }
    return 0;
}

int compareCardValues(const std::uint8_t first[], const std::uint8_t next[], int count)
{
    for (int i = 0; i < count; ++i) {
        const int a = getCardValue(first[i]);
        const int b = getCardValue(next[i]);
        if (a != b) {
            return a > b ? 1 : -1;
        }
    }
    return 0;
}

// Hands of one class have groups of the same sizes: the ranks of the fours, threes, pairs and
// singles in that order, the first difference deciding.
int compareGroupRanks(const std::uint8_t first[], const std::uint8_t next[], int count)
{
    tagAnalyseResult x;
    tagAnalyseResult y;
    analyseCardData(first, count, &x);
    analyseCardData(next, count, &y);
    const std::uint8_t* ranksX[] = {x.cbFourLogicVolue, x.cbThreeLogicVolue, x.cbDoubleLogicVolue, x.cbSignedLogicVolue};
    const std::uint8_t* ranksY[] = {y.cbFourLogicVolue, y.cbThreeLogicVolue, y.cbDoubleLogicVolue, y.cbSignedLogicVolue};
    const int countsX[] = {x.cbFourCount, x.cbThreeCount, x.cbDoubleCount, x.cbSignedCount};
    const int countsY[] = {y.cbFourCount, y.cbThreeCount, y.cbDoubleCount, y.cbSignedCount};
    for (int g = 0; g < 4; ++g) {
        // Only entries filled on both sides are compared. With a pair of nines each and singles K
        // 7 4 against K 7 3, the pairs tie, then 4 beats 3 and the result is 1.
        const int order = compareValues(ranksX[g], ranksY[g], countsX[g] < countsY[g] ? countsX[g] : countsY[g]);
        if (order != 0) {
            return order;
        }
    }
    return 0;
}

} // namespace

// The ace is stored as 1 but ranks highest: 0x11 gives 14, while 0x1D gives 13.
int getCardValue(std::uint8_t card)
{
    const int value = card & 0x0F;
    return value == 1 ? 14 : value;
}

int getCardType(std::uint8_t card)
{
    return card >> 4;
}

// Sorts in place by falling value, and among equal values by falling byte, so the order is the
// same however the cards came in. Each pass carries the lowest remaining card to the end, which is
// why `last` shrinks; a pass without a swap ends the work early. Counts of 0 and 1 change nothing.
void sortCardList(std::uint8_t cards[], int count)
{
    bool sorted = false;
    int last = count - 1;
    while (!sorted && last > 0) {
        sorted = true;
        for (int i = 0; i < last; ++i) {
            const int a = getCardValue(cards[i]);
            const int b = getCardValue(cards[i + 1]);
            if (a < b || (a == b && cards[i] < cards[i + 1])) {
                const std::uint8_t t = cards[i];
                cards[i] = cards[i + 1];
                cards[i + 1] = t;
                sorted = false;
            }
        }
        --last;
    }
}

// Splits sorted cards into runs of equal value and files each run by its length. K K 9 5 3 gives
// one double of value 13 and singles 9, 5, 3. Within a group size the values stay in falling
// order, which lets the comparisons go from the strongest group down.
void analyseCardData(const std::uint8_t cards[], int count, tagAnalyseResult* result)
{
    // Clearing the result sets the counts to zero, and they serve as write positions below.
    std::memset(result, 0, sizeof(*result));
    count = count < kMaxPokerCards ? count : kMaxPokerCards;
    for (int i = 0; i < count;) {
        int run = 1;
        const int value = getCardValue(cards[i]);
        while (i + run < count && getCardValue(cards[i + run]) == value) {
            ++run;
        }
        const auto v = static_cast<std::uint8_t>(value);
        switch (run) {
        case 1:
            result->cbSignedLogicVolue[result->cbSignedCount] = v;
            result->cbSignedCardData[result->cbSignedCount] = cards[i];
            ++result->cbSignedCount;
            break;
        case 2:
            result->cbDoubleLogicVolue[result->cbDoubleCount] = v;
            // The pair's bytes are copied whole, suits included; group number n starts at n times
            // the group size.
            std::memcpy(&result->cbDoubleCardData[result->cbDoubleCount * 2], &cards[i], 2);
            ++result->cbDoubleCount;
            break;
        case 3:
            result->cbThreeLogicVolue[result->cbThreeCount] = v;
            std::memcpy(&result->cbThreeCardData[result->cbThreeCount * 3], &cards[i], 3);
            ++result->cbThreeCount;
            break;
        case 4:
            result->cbFourLogicVolue[result->cbFourCount] = v;
            std::memcpy(&result->cbFourCardData[result->cbFourCount * 4], &cards[i], 4);
            ++result->cbFourCount;
            break;
        default:
            break;
        }
        i += run;
    }
}

// Expects the five cards sorted from high to low; any other count is a high card.
int getCardPokerType(const std::uint8_t cards[], int count)
{
    if (count != kFive) {
        return WIN_TYPE_HIGH_CARD;
    }
    bool flush = true;
    bool straight = true;
    for (int i = 1; i < kFive; ++i) {
        flush = flush && getCardType(cards[i]) == getCardType(cards[0]);
        // Each value must be exactly one below its neighbour, with the ace as 14: 14 13 12 11 10
        // passes, 14 5 4 3 2 does not.
        straight = straight && getCardValue(cards[i]) == getCardValue(cards[i - 1]) - 1;
    }
    if (straight && flush) {
        // The ace-high straight flush is the royal one.
        return getCardValue(cards[0]) == 14 ? WIN_TYPE_ROYAL_FLUSH : WIN_TYPE_STRAIGHT_FLUSH;
    }
    if (straight) {
        return WIN_TYPE_STRAIGHT;
    }
    if (flush) {
        return WIN_TYPE_FLUSH;
    }
    tagAnalyseResult groups;
    analyseCardData(cards, count, &groups);
    // Five cards that are neither straight nor flush are told apart by group counts alone: one
    // three with one double is a full house, one three without a double is three of a kind.
    if (groups.cbFourCount == 1) {
        return WIN_TYPE_FOUR_OF_A_KIND;
    }
    if (groups.cbDoubleCount == 2) {
        return WIN_TYPE_TWO_PAIRS;
    }
    if (groups.cbThreeCount == 1) {
        return groups.cbDoubleCount == 1 ? WIN_TYPE_FULL_HOUSE : WIN_TYPE_THREE_OF_A_KIND;
    }
    if (groups.cbDoubleCount == 1 && groups.cbSignedCount == 3) {
        return WIN_TYPE_ONE_PAIR;
    }
    return WIN_TYPE_HIGH_CARD;
}

// Both hands must be sorted and have `count` cards. The type decides first, so the WIN_TYPE
// numbers have to rise with the strength of the hand; only equal types go on to the card values.
int compareCard(const std::uint8_t first[], const std::uint8_t next[], int count, const PokerRules& rules)
{
    const int a = getCardPokerType(first, count);
    const int b = getCardPokerType(next, count);
    if (a != b) {
        return a > b ? 1 : -1;
    }
    if (rules.groupRanksBreakEveryTie) {
        return compareGroupRanks(first, next, count);
    }
    switch (a) {
    case WIN_TYPE_HIGH_CARD:
    case WIN_TYPE_FLUSH:
        return compareCardValues(first, next, count);
    case WIN_TYPE_STRAIGHT:
        // The top card settles a straight, since the other four values follow from it.
        return compareCardValues(first, next, 1);
    case WIN_TYPE_STRAIGHT_FLUSH:
    case WIN_TYPE_ROYAL_FLUSH:
        return 0;
    default:
        break;
    }
    tagAnalyseResult x;
    tagAnalyseResult y;
    analyseCardData(first, count, &x);
    analyseCardData(next, count, &y);
    if (x.cbFourCount > 0) {
        const int four = compareValues(x.cbFourLogicVolue, y.cbFourLogicVolue, 1);
        // With equal fours the fifth card decides.
        return four != 0 ? four : compareValues(x.cbSignedLogicVolue, y.cbSignedLogicVolue, 1);
    }
    if (x.cbThreeCount > 0) {
        const int three = compareValues(x.cbThreeLogicVolue, y.cbThreeLogicVolue, 1);
        if (three != 0) {
            return three;
        }
        // Equal threes leave a pair to compare in a full house, or the two loose cards, higher
        // first, in three of a kind.
        return a == WIN_TYPE_FULL_HOUSE ? compareValues(x.cbDoubleLogicVolue, y.cbDoubleLogicVolue, 1)
                                        : compareValues(x.cbSignedLogicVolue, y.cbSignedLogicVolue, x.cbSignedCount);
    }
    // The higher pair is compared before the lower, then the loose cards: K K 8 8 5 beats K K 8 8
    // 3 on the last card.
    const int pairs = compareValues(x.cbDoubleLogicVolue, y.cbDoubleLogicVolue, x.cbDoubleCount);
    return pairs != 0 ? pairs : compareValues(x.cbSignedLogicVolue, y.cbSignedLogicVolue, x.cbSignedCount);
}

// Reorders both of the caller's arrays, so their original card order is lost.
int compareCardExtern(std::uint8_t first[], std::uint8_t next[], int count, const PokerRules& rules)
{
    sortCardList(first, count);
    sortCardList(next, count);
    return compareCard(first, next, count, rules);
}

const char* getCardTypeString(int type)
{
    switch (type) {
    case WIN_TYPE_ONE_PAIR:
        return "对子";
    case WIN_TYPE_TWO_PAIRS:
        return "双对";
    case WIN_TYPE_THREE_OF_A_KIND:
        return "三条";
    case WIN_TYPE_STRAIGHT:
        return "顺子";
    case WIN_TYPE_FLUSH:
        return "同花";
    case WIN_TYPE_FULL_HOUSE:
        return "葫芦";
    case WIN_TYPE_FOUR_OF_A_KIND:
        return "四条";
    case WIN_TYPE_STRAIGHT_FLUSH:
        return "同花顺";
    case WIN_TYPE_ROYAL_FLUSH:
        return "皇家同花顺";
    default:
        // A high card and any unknown type share this text.
        return "高牌";
    }
}

void printCardPoker(int /*type*/) {}

// Returns the best type and writes its five cards, sorted, to `out`. The early returns leave `out`
// untouched, so the caller may read it only when five or more cards took part.
int getCardPokerTypeByHandCardOrTableCard(const std::uint8_t hand[], int handCount, const std::uint8_t tableCards[],
                                          int tableCount, std::uint8_t out[5], const PokerRules& rules)
{
    if (handCount < 0 || tableCount < 0) {
        return WIN_TYPE_HIGH_CARD;
    }
    // Without table cards a hand is judged by its first two cards alone. When
    // onlyTwoHandCardsStandAlone is set this holds for two-card hands only, and five hand cards,
    // for example, go on to the full search.
    if (tableCount == 0 && (handCount == 2 || !rules.onlyTwoHandCardsStandAlone)) {
        return handCount >= 2 && getCardValue(hand[0]) == getCardValue(hand[1]) ? WIN_TYPE_ONE_PAIR : WIN_TYPE_HIGH_CARD;
    }
    const int total = handCount + tableCount;
    // The upper limit also protects the copies below, as `row` has room for kMaxPokerCards cards.
    if (total < kFive || total > kMaxPokerCards) {
        return WIN_TYPE_HIGH_CARD;
    }
    std::uint8_t row[kMaxPokerCards];
    std::memset(row, 0xFF, sizeof(row));
    std::memcpy(row, hand, static_cast<std::size_t>(handCount));
    if (tableCount > 0) {
        std::memcpy(row + handCount, tableCards, static_cast<std::size_t>(tableCount));
    }
    sortCardList(row, total);
    // The five highest cards are the first candidate, and with exactly five cards the only one.
    std::memcpy(out, row, kFive);
    int best = getCardPokerType(out, kFive);
    if (total > kFive) {
        // Every five of the row in increasing order of places; the row is sorted, so each pick is.
        int pick[kFive] = {0, 1, 2, 3, 4};
        for (;;) {
            // Looks from the right for a place that can still move. Place i can reach total - 5 +
            // i, so with seven cards the limits are 2 3 4 5 6, and once all places stand there the
            // search is over.
            int i = kFive - 1;
            while (i >= 0 && pick[i] == total - kFive + i) {
                --i;
            }
            if (i < 0) {
                break;
            }
            // Moves that place on by one and packs the later ones right behind it: after 0 1 2 3 6
            // comes 0 1 2 4 5. Seven cards give 21 picks in all, the first included.
            ++pick[i];
            for (int j = i + 1; j < kFive; ++j) {
                pick[j] = pick[j - 1] + 1;
            }
            std::uint8_t five[kFive];
            for (int k = 0; k < kFive; ++k) {
                five[k] = row[pick[k]];
            }
            // Only a strictly better five replaces the candidate, so among equal hands the one
            // found first stays in `out`.
            if (compareCard(five, out, kFive, rules) == 1) {
                std::memcpy(out, five, kFive);
                best = getCardPokerType(five, kFive);
            }
        }
    }
    printCardPoker(best);
    return best;
}

} // namespace table
