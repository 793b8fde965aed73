/*
 * Turns a sorted list of cards into a play descriptor and decides which of two plays wins. Card
 * values, sorting and the run tests come from the table's card mechanics; the shape tests here
 * compare neighbours in the descending order, so an unsorted list can be misread. parseCards tries
 * the shapes in a fixed order and takes the first match. Some tests move the main group to the
 * front, so that the first card carries the value greatThan compares.
 */
#include "ddz/CardPattern.h"

#include "core/ZTLog.h"
#include "table/CardMechanics.h"

#include <algorithm>
#include <array>

namespace ddz {
namespace {

constexpr const char* kTag = "CardPattern";

inline int v(const CardList& cards, std::size_t i)
{
    return table::valueAt(cards, i);
}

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

// Values are compared strictly, so equal plays do not beat each other. Against a kTypeNone
// descriptor an ordinary play returns false because the types differ, while a bomb returns true.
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
        // Types 10 to 14 vary in length, so a six-card straight cannot beat a five-card one. Types
        // up to 9 have a fixed size and need no such test.
        if (m_type > kTypeFourWithTwoTwo && m_count != other.m_count) {
            return false;
        }
    }
    return other.m_value < m_value;
}

bool CardPattern::isSingleDragon(const CardList& cards)
{
    return table::isRun(cards, 1, 14);
}

bool CardPattern::isDoubleDragon(const CardList& cards)
{
    return table::isRun(cards, 2, 14);
}

bool CardPattern::isThreeDragon(const CardList& cards)
{
    return table::isRun(cards, 3, 14);
}

bool CardPattern::isFourCardBomb(const CardList& cards)
{
    return table::isFourOfAKind(cards);
}

// In sorted order the odd card sits at one end, so the two middle cards must match. Four equal
// cards pass as well, which is why parseCards looks for a bomb first.
bool CardPattern::isThreeWithOne(CardList& cards)
{
    if (cards.size() != 4 || v(cards, 1) != v(cards, 2)) {
        return false;
    }
    if (v(cards, 0) == v(cards, 1)) {
        return true;
    }
    if (v(cards, 2) == v(cards, 3)) {
        // Moves a leading kicker behind the triple: K555 becomes 555K.
        std::rotate(cards.begin(), cards.begin() + 1, cards.end());
        return true;
    }
    return false;
}

bool CardPattern::isThreeWithTwo(CardList& cards)
{
    // Both ends must be pairs; the middle card then decides which end is the triple. KK555 is
    // rotated by two into 555KK.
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
    // Eight cards need exactly two triples. The list may have been reordered even when the number
    // is wrong.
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
    // The kickers start behind the triples: with 10 cards at index 6, giving the pairs 6-7 and
    // 8-9.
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
    // Read only after a test has matched and moved the cards, so K555 reports 5 and not 13.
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

    // Sizes below five have returned above; 12 cards is the longest straight, 3 to ace.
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
    // Tested before the triples with kickers, so 666555444333 is a chain of four triples and not
    // three triples with three singles.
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
