#include "zzmj/PokerUtil.h"

#include "core/Util.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace zzmj {

namespace {

using Hand = std::array<PokerCard, kPokerMaxCards>;

int boundedCount(int n)
{
    return std::clamp(n, 0, kPokerMaxCards);
}

bool before(PokerCard a, PokerCard b)
{
    const std::uint8_t va = getCardValue(a);
    const std::uint8_t vb = getCardValue(b);
    return va > vb || (va == vb && a > b);
}

// -1, 0 or 1 comparing two rank lists of one length.
int compareRanks(const std::uint8_t* a, const std::uint8_t* b, int n)
{
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return a[i] > b[i] ? 1 : -1;
        }
    }
    return 0;
}

} // namespace

void sortCardList(PokerCard* cards, int n)
{
    if (cards == nullptr) {
        return;
    }
    const int count = boundedCount(n);
    for (int pass = 0; pass + 1 < count; ++pass) {
        for (int i = 0; i + 1 < count - pass; ++i) {
            if (before(cards[i + 1], cards[i])) {
                std::swap(cards[i], cards[i + 1]);
            }
        }
    }
}

void analyseCardData(const PokerCard* cards, int n, tagAnalyseResult& result)
{
    std::memset(&result, 0, sizeof(result));
    if (cards == nullptr) {
        return;
    }
    const int count = boundedCount(n);
    for (int i = 0; i < count;) {
        const std::uint8_t value = getCardValue(cards[i]);
        int same = 1;
        while (i + same < count && getCardValue(cards[i + same]) == value) {
            ++same;
        }
        const PokerCard* group = cards + i;
        switch (same) {
        case 1:
            result.cbSignedLogicVolue[result.cbSignedCount] = value;
            result.cbSignedCardData[result.cbSignedCount++] = group[0];
            break;
        case 2:
            result.cbDoubleLogicVolue[result.cbDoubleCount] = value;
            std::copy_n(group, 2, result.cbDoubleCardData + 2 * result.cbDoubleCount++);
            break;
        case 3:
            result.cbThreeLogicVolue[result.cbThreeCount] = value;
            std::copy_n(group, 3, result.cbThreeCardData + 3 * result.cbThreeCount++);
            break;
        default:
            // Five or more equal ranks need two decks; the first four make the group.
            same = 4;
            result.cbFourLogicVolue[result.cbFourCount] = value;
            std::copy_n(group, 4, result.cbFourCardData + 4 * result.cbFourCount++);
            break;
        }
        i += same;
    }
}

std::uint32_t getCardPokerType(const PokerCard* cards, int n)
{
    if (cards == nullptr || n != kPokerHandCards) {
        return WIN_TYPE_HIGH_CARD;
    }
    bool flush = true;
    bool straight = true;
    for (int i = 1; i < kPokerHandCards; ++i) {
        flush = flush && getCardType(cards[i]) == getCardType(cards[0]);
        straight = straight && getCardValue(cards[i - 1]) == getCardValue(cards[i]) + 1;
    }
    if (straight && flush) {
        return getCardValue(cards[0]) == 14 ? WIN_TYPE_ROYAL_FLUSH : WIN_TYPE_STRAIGHT_FLUSH;
    }
    tagAnalyseResult groups;
    analyseCardData(cards, n, groups);
    if (groups.cbFourCount == 1) {
        return WIN_TYPE_FOUR;
    }
    if (groups.cbThreeCount == 1 && groups.cbDoubleCount == 1) {
        return WIN_TYPE_FULL_HOUSE;
    }
    if (flush) {
        return WIN_TYPE_FLUSH;
    }
    if (straight) {
        return WIN_TYPE_STRAIGHT;
    }
    if (groups.cbThreeCount == 1) {
        return WIN_TYPE_THREE;
    }
    if (groups.cbDoubleCount == 2) {
        return WIN_TYPE_TWO_PAIRS;
    }
    if (groups.cbDoubleCount == 1) {
        return WIN_TYPE_ONE_PAIR;
    }
    return WIN_TYPE_HIGH_CARD;
}

int compareCard(const PokerCard* a, const PokerCard* b, int n)
{
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    const std::uint32_t typeA = getCardPokerType(a, n);
    const std::uint32_t typeB = getCardPokerType(b, n);
    if (typeA != typeB) {
        return typeA > typeB ? 1 : -1;
    }
    tagAnalyseResult ga;
    tagAnalyseResult gb;
    analyseCardData(a, n, ga);
    analyseCardData(b, n, gb);
    // Hands of one class have groups of the same sizes, compared biggest group first.
    const std::pair<const std::uint8_t*, const std::uint8_t*> ranks[] = {
        {ga.cbFourLogicVolue, gb.cbFourLogicVolue},
        {ga.cbThreeLogicVolue, gb.cbThreeLogicVolue},
        {ga.cbDoubleLogicVolue, gb.cbDoubleLogicVolue},
        {ga.cbSignedLogicVolue, gb.cbSignedLogicVolue},
    };
    const int counts[] = {std::min(ga.cbFourCount, gb.cbFourCount), std::min(ga.cbThreeCount, gb.cbThreeCount),
                          std::min(ga.cbDoubleCount, gb.cbDoubleCount),
                          std::min(ga.cbSignedCount, gb.cbSignedCount)};
    for (int g = 0; g < 4; ++g) {
        const int order = compareRanks(ranks[g].first, ranks[g].second, counts[g]);
        if (order != 0) {
            return order;
        }
    }
    return 0;
}

int compareCardExtern(const PokerCard* a, const PokerCard* b, int n)
{
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    const int count = boundedCount(n);
    Hand sortedA{};
    Hand sortedB{};
    std::copy_n(a, count, sortedA.begin());
    std::copy_n(b, count, sortedB.begin());
    sortCardList(sortedA.data(), count);
    sortCardList(sortedB.data(), count);
    return compareCard(sortedA.data(), sortedB.data(), count);
}

std::uint32_t getCardPokerTypeByHandCardOrTableCard(const PokerCard* hand, int n, const PokerCard* table, int m,
                                                    PokerCard* best)
{
    if (n < 0 || m < 0 || (n > 0 && hand == nullptr) || (m > 0 && table == nullptr)) {
        return WIN_TYPE_HIGH_CARD;
    }
    if (m == 0 && n == 2) {
        return getCardValue(hand[0]) == getCardValue(hand[1]) ? WIN_TYPE_ONE_PAIR : WIN_TYPE_HIGH_CARD;
    }
    const int total = n + m;
    if (total < kPokerHandCards || total > kPokerMaxCards || best == nullptr) {
        return WIN_TYPE_HIGH_CARD;
    }
    Hand all{};
    std::copy_n(hand, n, all.begin());
    std::copy_n(table, m, all.begin() + n);
    sortCardList(all.data(), total);

    // Every five of the sorted cards, chosen in order so that each pick stays sorted.
    std::array<PokerCard, kPokerHandCards> pick{};
    std::array<PokerCard, kPokerHandCards> top{};
    bool found = false;
    for (unsigned mask = 0; mask < (1u << total); ++mask) {
        if (__builtin_popcount(mask) != kPokerHandCards) {
            continue;
        }
        int k = 0;
        for (int i = 0; i < total; ++i) {
            if ((mask & (1u << i)) != 0) {
                pick[static_cast<std::size_t>(k++)] = all[static_cast<std::size_t>(i)];
            }
        }
        if (!found || compareCard(pick.data(), top.data(), kPokerHandCards) > 0) {
            top = pick;
            found = true;
        }
    }
    std::copy(top.begin(), top.end(), best);
    return getCardPokerType(top.data(), kPokerHandCards);
}

const char* getCardTypeString(std::uint32_t type)
{
    switch (type) {
    case WIN_TYPE_ONE_PAIR:
        return "对子";
    case WIN_TYPE_TWO_PAIRS:
        return "双对";
    case WIN_TYPE_THREE:
        return "三条";
    case WIN_TYPE_STRAIGHT:
        return "顺子";
    case WIN_TYPE_FLUSH:
        return "同花";
    case WIN_TYPE_FULL_HOUSE:
        return "葫芦";
    case WIN_TYPE_FOUR:
        return "四条";
    case WIN_TYPE_STRAIGHT_FLUSH:
        return "同花顺";
    case WIN_TYPE_ROYAL_FLUSH:
        return "皇家同花顺";
    default:
        return "高牌";
    }
}

std::string PokerUtil::numToShortString(std::int64_t amount)
{
    return Util::numToShortString(amount);
}

} // namespace zzmj
