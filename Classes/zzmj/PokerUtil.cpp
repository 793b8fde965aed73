/*
 * Stands between this game and the table kit's poker hands: it catches null pointers, limits most
 * counts and passes kPokerRules to the comparisons and the best-hand search. A missing hand ends
 * as a high card, a tie or an empty analysis. compareCard expects both hands sorted already, while
 * compareCardExtern works on copies.
 */
#include "zzmj/PokerUtil.h"

#include "core/Util.h"

#include <algorithm>
#include <array>

namespace zzmj {

namespace {

// Negative counts become 0 and large ones kPokerMaxCards, which is also the size of the copy
// arrays in compareCardExtern, so its copies cannot overrun them.
int boundedCount(int n)
{
    return std::clamp(n, 0, kPokerMaxCards);
}

} // namespace

void sortCardList(PokerCard* cards, int n)
{
    if (cards != nullptr) {
        table::sortCardList(cards, boundedCount(n));
    }
}

void analyseCardData(const PokerCard* cards, int n, tagAnalyseResult& result)
{
    table::analyseCardData(cards, cards == nullptr ? 0 : boundedCount(n), &result);
}

std::uint32_t getCardPokerType(const PokerCard* cards, int n)
{
    if (cards == nullptr) {
        return WIN_TYPE_HIGH_CARD;
    }
    return static_cast<std::uint32_t>(table::getCardPokerType(cards, n));
}

int compareCard(const PokerCard* a, const PokerCard* b, int n)
{
    // The 0 for a missing hand looks the same as a real tie to the caller.
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    return table::compareCard(a, b, boundedCount(n), kPokerRules);
}

int compareCardExtern(const PokerCard* a, const PokerCard* b, int n)
{
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    // The caller's hands stay as they were given.
    const int count = boundedCount(n);
    std::array<PokerCard, kPokerMaxCards> sortedA{};
    std::array<PokerCard, kPokerMaxCards> sortedB{};
    std::copy_n(a, count, sortedA.begin());
    std::copy_n(b, count, sortedB.begin());
    return table::compareCardExtern(sortedA.data(), sortedB.data(), count, kPokerRules);
}

std::uint32_t getCardPokerTypeByHandCardOrTableCard(const PokerCard* hand, int n, const PokerCard* table, int m,
                                                    PokerCard* best)
{
    // A null pointer is accepted when its count is 0, so a hand without table cards may pass a
    // null table.
    if ((n > 0 && hand == nullptr) || (m > 0 && table == nullptr)) {
        return WIN_TYPE_HIGH_CARD;
    }
    // Only n = 2 with m = 0 may omit best; n = 2 with m = 3 and no best returns here.
    if (best == nullptr && !(m == 0 && n == 2)) {
        return WIN_TYPE_HIGH_CARD;
    }
    return static_cast<std::uint32_t>(
        table::getCardPokerTypeByHandCardOrTableCard(hand, n, table, m, best, kPokerRules));
}

const char* getCardTypeString(std::uint32_t type)
{
    return table::getCardTypeString(static_cast<int>(type));
}

std::string PokerUtil::numToShortString(std::int64_t amount)
{
    return Util::numToShortString(amount);
}

} // namespace zzmj
