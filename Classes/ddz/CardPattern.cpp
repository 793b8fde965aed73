#include "ddz/CardPattern.h"

#include "core/ZTLog.h"

#include <algorithm>
#include <array>

namespace ddz {
namespace {

constexpr const char* kTag = "CardPattern";

constexpr std::array<std::uint8_t, 256> makeValueTable()
{
    std::array<std::uint8_t, 256> table{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            const int value = rank == 1 ? 14 : rank == 2 ? 15 : rank;
            table[static_cast<std::size_t>(suit * 16 + rank)] = static_cast<std::uint8_t>(value);
        }
    }
    table[kSmallJoker] = 16;
    table[kBigJoker] = 17;
    return table;
}

constexpr std::array<std::uint8_t, 256> kValues = makeValueTable();

inline int v(const CardList& cards, std::size_t i)
{
    return kValues[cards[i]];
}

inline bool inChainRange(int value)
{
    return value >= 3 && value <= 14;
}

// The largest list the triple walk works on: a whole deck. Plays are at most 20 cards.
constexpr std::size_t kMaxWalk = 54;

} // namespace

int getCardValue(Card card)
{
    return kValues[card];
}

int getCardColor(Card card)
{
    return card >> 4;
}

bool sortCard(Card a, Card b)
{
    const int va = kValues[a];
    const int vb = kValues[b];
    if (va != vb) {
        return va > vb;
    }
    return (a >> 4) < (b >> 4);
}

void sortCards(CardList& cards)
{
    std::sort(cards.begin(), cards.end(), sortCard);
}

CardsInfo CardsInfo::create(std::uint16_t type, std::uint16_t value, std::uint16_t count, bool isBomb)
{
    CardsInfo info;
    info.m_type = type;
    info.m_value = value;
    info.m_count = count;
    info.m_isBomb = isBomb;
    return info;
}

bool CardsInfo::greatThan(const CardsInfo& other) const
{
    if (m_type == kTypeRocket) {
        return true;
    }
    if (m_isBomb) {
        if (!other.m_isBomb) {
            return true;
        }
        if (other.m_type == kTypeRocket) {
            return false;
        }
    } else {
        if (m_type != other.m_type) {
            return false;
        }
        if (m_type > kTypeFourWithTwoTwo && m_count != other.m_count) {
            return false;
        }
    }
    return other.m_value < m_value;
}

bool CardPattern::isSingleDragon(const CardList& cards)
{
    if (cards.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int value = v(cards, i);
        if (!inChainRange(value)) {
            return false;
        }
        if (i > 0 && value != v(cards, i - 1) - 1) {
            return false;
        }
    }
    return true;
}

bool CardPattern::isDoubleDragon(const CardList& cards)
{
    const std::size_t n = cards.size();
    if (n == 0 || n % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int value = v(cards, i);
        if (!inChainRange(value)) {
            return false;
        }
        if (i == 0) {
            continue;
        }
        const int previous = v(cards, i - 1);
        if (i % 2 == 1 ? value != previous : value != previous - 1) {
            return false;
        }
    }
    return true;
}

bool CardPattern::isThreeDragon(const CardList& cards)
{
    const std::size_t n = cards.size();
    if (n == 0 || n % 3 != 0) {
        return false;
    }
    for (std::size_t k = 0; k < n; k += 3) {
        const int value = v(cards, k);
        if (!inChainRange(value) || v(cards, k + 1) != value || v(cards, k + 2) != value) {
            return false;
        }
        if (k > 0 && value != v(cards, k - 3) - 1) {
            return false;
        }
    }
    return true;
}

bool CardPattern::isFourCardBomb(const CardList& cards)
{
    if (cards.size() != 4) {
        return false;
    }
    const int value = v(cards, 0);
    return value != 0 && v(cards, 1) == value && v(cards, 2) == value && v(cards, 3) == value;
}

bool CardPattern::isThreeWithOne(CardList& cards)
{
    if (cards.size() != 4 || v(cards, 1) != v(cards, 2)) {
        return false;
    }
    if (v(cards, 0) == v(cards, 1)) {
        return true;
    }
    if (v(cards, 2) == v(cards, 3)) {
        std::rotate(cards.begin(), cards.begin() + 1, cards.end());
        return true;
    }
    return false;
}

bool CardPattern::isThreeWithTwo(CardList& cards)
{
    if (cards.size() != 5 || v(cards, 0) != v(cards, 1) || v(cards, 3) != v(cards, 4)) {
        return false;
    }
    if (v(cards, 1) == v(cards, 2)) {
        return true;
    }
    if (v(cards, 2) == v(cards, 3)) {
        std::rotate(cards.begin(), cards.begin() + 2, cards.end());
        return true;
    }
    return false;
}

bool CardPattern::isFourWithTwo(CardList& cards)
{
    if (cards.size() != 6 || v(cards, 2) != v(cards, 3)) {
        return false;
    }
    const int four = v(cards, 2);
    if (v(cards, 0) == four && v(cards, 1) == four) {
        return true;
    }
    if (v(cards, 4) == four && v(cards, 5) == four) {
        std::rotate(cards.begin(), cards.begin() + 2, cards.end());
        return true;
    }
    if (v(cards, 1) == four && v(cards, 4) == four) {
        std::rotate(cards.begin(), cards.begin() + 1, cards.begin() + 5);
        return true;
    }
    return false;
}

bool CardPattern::isFourWithTwoTwo(CardList& cards)
{
    if (cards.size() != 8) {
        return false;
    }
    for (std::size_t i = 0; i < 8; i += 2) {
        if (v(cards, i) != v(cards, i + 1)) {
            return false;
        }
    }
    if (v(cards, 0) == v(cards, 2)) {
        return true;
    }
    if (v(cards, 2) == v(cards, 4)) {
        // pairs 2-3 and 4-5 to the front, the old first pair behind them
        std::rotate(cards.begin(), cards.begin() + 2, cards.begin() + 6);
        return true;
    }
    if (v(cards, 4) == v(cards, 6)) {
        std::rotate(cards.begin(), cards.begin() + 4, cards.end());
        return true;
    }
    return false;
}

int CardPattern::sortThreeWith(CardList& cards)
{
    const std::size_t n = cards.size();
    if (n > kMaxWalk) {
        return 0;
    }
    std::array<Card, kMaxWalk> chain{};
    std::array<Card, kMaxWalk> others{};
    std::size_t chainSize = 0;
    std::size_t othersSize = 0;
    int previous = -1;

    std::size_t i = 0;
    while (i < n) {
        const int value = v(cards, i);
        if (i + 2 < n && v(cards, i + 1) == value && v(cards, i + 2) == value && inChainRange(value)) {
            if (previous == -1 || previous == value + 1) {
                std::copy_n(cards.begin() + static_cast<std::ptrdiff_t>(i), 3, chain.begin() + static_cast<std::ptrdiff_t>(chainSize));
                chainSize += 3;
                previous = value;
            } else if (i < n / 2) {
                std::copy_n(chain.begin(), chainSize, others.begin() + static_cast<std::ptrdiff_t>(othersSize));
                othersSize += chainSize;
                std::copy_n(cards.begin() + static_cast<std::ptrdiff_t>(i), 3, chain.begin());
                chainSize = 3;
                previous = value;
            } else {
                std::copy_n(cards.begin() + static_cast<std::ptrdiff_t>(i), 3, others.begin() + static_cast<std::ptrdiff_t>(othersSize));
                othersSize += 3;
            }
            i += 3;
        } else {
            others[othersSize++] = cards[i];
            i += 1;
        }
    }

    std::copy_n(chain.begin(), chainSize, cards.begin());
    std::copy_n(others.begin(), othersSize, cards.begin() + static_cast<std::ptrdiff_t>(chainSize));
    return static_cast<int>(chainSize / 3);
}

bool CardPattern::isThreeOneDragon(CardList& cards)
{
    const std::size_t n = cards.size();
    if (n == 0 || n % 4 != 0) {
        return false;
    }
    return static_cast<std::size_t>(sortThreeWith(cards)) == n / 4;
}

bool CardPattern::isThreeTwoDragon(CardList& cards)
{
    const std::size_t n = cards.size();
    if (n == 0 || n % 5 != 0) {
        return false;
    }
    if (static_cast<std::size_t>(sortThreeWith(cards)) != n / 5) {
        return false;
    }
    for (std::size_t i = 3 * n / 5; i + 1 < n; i += 2) {
        if (v(cards, i) != v(cards, i + 1)) {
            return false;
        }
    }
    return true;
}

CardsInfo CardPattern::parseCards(CardList* cards)
{
    if (cards == nullptr) {
        return CardsInfo::create(kTypeNone, 0, 0, false);
    }
    return parseCards(*cards);
}

CardsInfo CardPattern::parseCards(CardList& cards)
{
    const std::size_t n = cards.size();
    ZTInfo(kTag, "parseCards cards->size() = %d", static_cast<int>(n));
    const auto count = static_cast<std::uint16_t>(n);
    auto firstValue = [&cards]() { return static_cast<std::uint16_t>(v(cards, 0)); };

    switch (n) {
    case 0:
        return CardsInfo::create(kTypeNone, 0, 0, false);
    case 1:
        return CardsInfo::create(kTypeSingle, firstValue(), 1, false);
    case 2:
        if ((cards[0] == kBigJoker && cards[1] == kSmallJoker) || (cards[0] == kSmallJoker && cards[1] == kBigJoker)) {
            return CardsInfo::create(kTypeRocket, firstValue(), 2, true);
        }
        if (v(cards, 0) == v(cards, 1)) {
            return CardsInfo::create(kTypePair, firstValue(), 2, false);
        }
        return CardsInfo::create(kTypeInvalid, 0, 2, false);
    case 3:
        if (v(cards, 0) == v(cards, 1) && v(cards, 1) == v(cards, 2)) {
            return CardsInfo::create(kTypeTriple, firstValue(), 3, false);
        }
        return CardsInfo::create(kTypeInvalid, 0, 3, false);
    case 4:
        if (isFourCardBomb(cards)) {
            return CardsInfo::create(kTypeBomb, firstValue(), 4, true);
        }
        if (isThreeWithOne(cards)) {
            return CardsInfo::create(kTypeThreeWithOne, firstValue(), 4, false);
        }
        return CardsInfo::create(kTypeInvalid, 0, 4, false);
    default:
        break;
    }

    if (n <= 12 && isSingleDragon(cards)) {
        return CardsInfo::create(kTypeStraight, firstValue(), count, false);
    }
    if (n == 5) {
        if (isThreeWithTwo(cards)) {
            return CardsInfo::create(kTypeThreeWithTwo, firstValue(), 5, false);
        }
        return CardsInfo::create(kTypeInvalid, 0, 5, false);
    }
    if (n % 2 == 0 && isDoubleDragon(cards)) {
        return CardsInfo::create(kTypePairChain, firstValue(), count, false);
    }
    if (n % 3 == 0 && isThreeDragon(cards)) {
        return CardsInfo::create(kTypePlane, firstValue(), count, false);
    }
    if (n == 6 && isFourWithTwo(cards)) {
        return CardsInfo::create(kTypeFourWithTwo, firstValue(), count, false);
    }
    if (n == 8 && isFourWithTwoTwo(cards)) {
        return CardsInfo::create(kTypeFourWithTwoTwo, firstValue(), count, false);
    }
    if (n >= 8 && n % 4 == 0 && isThreeOneDragon(cards)) {
        return CardsInfo::create(kTypePlaneWithSingles, firstValue(), count, false);
    }
    if (n >= 10 && n % 5 == 0 && isThreeTwoDragon(cards)) {
        return CardsInfo::create(kTypePlaneWithPairs, firstValue(), count, false);
    }
    return CardsInfo::create(kTypeInvalid, 0, 0, false);
}

} // namespace ddz
