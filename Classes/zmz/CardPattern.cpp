/*
 * Finds which kind of play a hand is and whether one play beats another. parseCards() tries the
 * checks in a fixed order and returns type, value, count and bomb mark, which greatThan()
 * compares. Checks that take a changeable list may move the main group to the front, so the
 * caller's cards can come back reordered. Triples are looked for by position, so hands must arrive
 * in value order.
 */
#include "zmz/CardPattern.h"

#include "core/ZTLog.h"

#include <algorithm>

namespace zmz {
namespace {

constexpr const char* kTag = "CardPattern";

inline int v(const CardList& cards, std::size_t i)
{
    return table::valueAt(cards, i);
}

constexpr int kAce = 14;
constexpr int kKing = 13;

} // namespace

int getCardValue(Card card)
{
    return table::cardValue(card);
}

int getCardColor(Card card)
{
    return card >> 4;
}

bool sortCard(Card a, Card b)
{
    return table::sortsBefore(a, b);
}

void sortCards(CardList& cards)
{
    table::sortHand(cards);
}

bool CardsInfo::greatThan(const CardsInfo& other) const
{
    if (m_type == kTypeJokers) {
        return true;
    }
    // The bomb mark is weighed before the types are compared, so four 3s beat a pair of aces.
    if (m_isBomb && !other.m_isBomb) {
        return true;
    }
    if (m_type != other.m_type || m_type == kTypeNone || m_type == kTypeInvalid) {
        return false;
    }
    // Types numbered above this one also need equal card counts, so the order of the type
    // constants matters.
    if (m_type > kTypeFourWithTwoTwo && m_count != other.m_count) {
        return false;
    }
    return m_value > other.m_value;
}

bool CardPattern::isSingleDragon(const CardList& cards)
{
    return table::isRun(cards, 1, kAce);
}

bool CardPattern::isDoubleDragon(const CardList& cards)
{
    return table::isRun(cards, 2, kAce);
}

bool CardPattern::isThreeDragon(const CardList& cards)
{
    // The run stops at the king because three aces are a bomb by themselves, so AAA KKK is no
    // chain.
    return table::isRun(cards, 3, kKing);
}

bool CardPattern::isFourCardBomb(const CardList& cards)
{
    return table::isFourOfAKind(cards);
}

bool CardPattern::isThreeWithOne(CardList& cards)
{
    // three aces are a bomb of their own and take no kicker
    if (cards.size() != 4 || v(cards, 1) != v(cards, 2) || v(cards, 1) == kAce) {
        return false;
    }
    // Cards 1 and 2 are in the triple wherever the kicker lies. Four equal cards pass this test
    // too, so parseCards() looks for the bomb first.
    if (v(cards, 0) == v(cards, 1)) {
        return true;
    }
    if (v(cards, 2) == v(cards, 3)) {
        // 9 5 5 5 becomes 5 5 5 9, so the first card holds the triple's value.
        std::rotate(cards.begin(), cards.begin() + 1, cards.end());
        return true;
    }
    return false;
}

bool CardPattern::isThreeWithTwo(CardList& cards)
{
    // The middle card is in the triple whichever end the pair is on, so testing it alone rules out
    // three aces.
    if (cards.size() != 5 || v(cards, 0) != v(cards, 1) || v(cards, 3) != v(cards, 4) || v(cards, 2) == kAce) {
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

bool CardPattern::isDoubleDouble(CardList& cards)
{
    if (cards.size() != 4) {
        return false;
    }
    // the two pairs in any arrangement, the higher one to the front
    if (v(cards, 0) == v(cards, 2) && v(cards, 1) == v(cards, 3)) {
        // 7 6 7 6 becomes 7 7 6 6; the next branch does the same for 7 6 6 7.
        std::swap(cards[1], cards[2]);
    } else if (v(cards, 0) == v(cards, 3) && v(cards, 1) == v(cards, 2)) {
        std::swap(cards[1], cards[3]);
    } else if (!(v(cards, 0) == v(cards, 1) && v(cards, 2) == v(cards, 3))) {
        return false;
    }
    if (v(cards, 0) < v(cards, 2)) {
        std::rotate(cards.begin(), cards.begin() + 2, cards.end());
    }
    // The values must be neighbours within 3 to 14: 7 7 6 6 passes, 7 7 5 5 fails, though its
    // cards may have been moved by then.
    return v(cards, 2) >= 3 && v(cards, 0) <= kAce && v(cards, 0) == v(cards, 2) + 1;
}

bool CardPattern::isFourWithTwo(CardList& cards)
{
    return table::moveFourWithTwoFront(cards);
}

bool CardPattern::isFourWithTwoTwo(CardList& cards)
{
    return table::moveFourWithTwoPairsFront(cards);
}

int CardPattern::sortThreeWith(CardList& cards)
{
    return table::sortThreeWith(cards);
}

bool CardPattern::isThreeOneDragon(CardList& cards)
{
    const std::size_t n = cards.size();
    if (n == 0 || n % 4 != 0) {
        return false;
    }
    // There must be one triple for each single: 8 cards need 2 triples, 12 need 3.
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
    // The walk leaves a broken-off triple behind the cards it passed before it, so the pairs are
    // read from the rest in hand order.
    const auto tail = cards.begin() + static_cast<std::ptrdiff_t>(3 * n / 5);
    std::sort(tail, cards.end(), sortCard);
    // With 10 cards the pairs start at index 6, so 6 is compared with 7 and 8 with 9.
    for (std::size_t i = 3 * n / 5; i + 1 < n; i += 2) {
        if (v(cards, i) != v(cards, i + 1)) {
            return false;
        }
    }
    return true;
}

CardsInfo CardPattern::parseCards(CardList* cards)
{
    // A null list gives the same answer as an empty one.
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
    // Reads the first card when called, after a check has moved the main group forward; read
    // earlier, 9 5 5 5 would give 9 instead of 5.
    auto made = [&cards, count](std::uint16_t type, bool isBomb = false) {
        return CardsInfo::create(type, static_cast<std::uint16_t>(v(cards, 0)), count, isBomb);
    };
    const CardsInfo invalid = CardsInfo::create(kTypeInvalid, 0, count, false);

    if (n == 0) {
        return CardsInfo::create(kTypeNone, 0, 0, false);
    }
    // Looking at the last card alone relies on an order that puts zero values at the end.
    if (v(cards, n - 1) == 0) {
        return invalid; // a byte that is no card of the deck
    }
    switch (n) {
    case 1:
        return made(kTypeSingle);
    case 2:
        if (table::isJokerByte(cards[0]) && table::isJokerByte(cards[1])) {
            return made(kTypeJokers, true);
        }
        return v(cards, 0) == v(cards, 1) ? made(kTypePair) : invalid;
    case 3:
        if (v(cards, 0) != v(cards, 1) || v(cards, 1) != v(cards, 2)) {
            return invalid;
        }
        return v(cards, 0) == kAce ? made(kTypeThreeAces, true) : made(kTypeTriple);
    case 4:
        if (isFourCardBomb(cards)) {
            return made(kTypeFour, true);
        }
        if (isThreeWithOne(cards)) {
            return made(kTypeThreeWithOne);
        }
        if (isDoubleDouble(cards)) {
            return made(kTypeDoubleDouble);
        }
        return invalid;
    default:
        break;
    }
    // Values 3 to 14 make twelve cards, the longest straight. This comes before the five-card
    // line, which returns in either case.
    if (n <= 12 && isSingleDragon(cards)) {
        return made(kTypeStraight);
    }
    if (n == 5) {
        return isThreeWithTwo(cards) ? made(kTypeThreeWithTwo) : invalid;
    }
    if (n % 2 == 0 && isDoubleDragon(cards)) {
        return made(kTypePairChain);
    }
    if (n % 3 == 0 && isThreeDragon(cards)) {
        return made(kTypeTripleChain);
    }
    if (n == 6 && isFourWithTwo(cards)) {
        return made(kTypeFourWithTwo);
    }
    if (n == 8 && isFourWithTwoTwo(cards)) {
        return made(kTypeFourWithTwoTwo);
    }
    // Twenty cards fit both remaining splits: five triples with five singles are tried first, then
    // four triples with four pairs.
    if (n >= 8 && n % 4 == 0 && isThreeOneDragon(cards)) {
        return made(kTypeTriplesWithSingles);
    }
    if (n >= 10 && n % 5 == 0 && isThreeTwoDragon(cards)) {
        return made(kTypeTriplesWithPairs);
    }
    return invalid;
}

} // namespace zmz
