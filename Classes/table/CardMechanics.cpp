/*
 * Sorts card lists by rank and searches them for groups, runs, chains of triples and spare cards.
 * Apart from sortHand and eraseFirstEqual, the functions compare neighbours only and do not check
 * the order themselves, so their input must already be in sortHand order. Searches for the lowest
 * answer walk from the back of the list, where the low cards lie, and return a new list or
 * nothing. The move functions and sortThreeWith rearrange the caller's list instead. The chain
 * searches feed their cards through RunBuilder, and pickKickers builds on eraseFirstEqual and
 * isLone.
 */
#include "table/CardMechanics.h"

#include <algorithm>

namespace table {
namespace {

// The largest list the triple walk works on: a whole deck.
constexpr std::size_t kMaxWalk = 54;

} // namespace

// Bytes that are no card are worth 0 and so end up last. 0x31, 0x02, 0x01 becomes 0x02 (two, 15),
// 0x01, 0x31 (aces, 14, lower suit first).
void sortHand(CardList& cards)
{
    std::sort(cards.begin(), cards.end(), sortsBefore);
}

// Equal values are adjacent in a sorted list, so the two neighbours decide. The index itself must
// be valid.
bool isLone(const CardList& cards, std::size_t i)
{
    const int value = valueAt(cards, i);
    return !(i + 1 < cards.size() && valueAt(cards, i + 1) == value) && !(i > 0 && valueAt(cards, i - 1) == value);
}

// A single group passes too: {9,9} with groupSize 2 is a run. A minimum length is up to the
// caller.
bool isRun(const CardList& cards, std::size_t groupSize, int topValue)
{
    const std::size_t n = cards.size();
    if (n == 0 || groupSize == 0 || n % groupSize != 0) {
        return false;
    }
    for (std::size_t k = 0; k < n; k += groupSize) {
        const int value = valueAt(cards, k);
        if (value < 3 || value > topValue) {
            return false;
        }
        for (std::size_t j = 1; j < groupSize; ++j) {
            if (valueAt(cards, k + j) != value) {
                return false;
            }
        }
        // Compares the first cards of two neighbouring groups: in 9,9,8,8 the 8 at index 2 must be
        // one below the 9 at index 0.
        if (k > 0 && value != valueAt(cards, k - groupSize) - 1) {
            return false;
        }
    }
    return true;
}

bool isFourOfAKind(const CardList& cards)
{
    if (cards.size() != 4) {
        return false;
    }
    const int value = valueAt(cards, 0);
    // Without the test for 0, four bytes that are no card would count as equal.
    return value != 0 && valueAt(cards, 1) == value && valueAt(cards, 2) == value && valueAt(cards, 3) == value;
}

bool moveFourWithTwoFront(CardList& cards)
{
    // Four equal cards in a sorted six start at index 0, 1 or 2, and each of these covers indices
    // 2 and 3. If those two differ there is no four.
    if (cards.size() != 6 || valueAt(cards, 2) != valueAt(cards, 3)) {
        return false;
    }
    const int four = valueAt(cards, 2);
    if (valueAt(cards, 0) == four && valueAt(cards, 1) == four) {
        return true;
    }
    if (valueAt(cards, 4) == four && valueAt(cards, 5) == four) {
        std::rotate(cards.begin(), cards.begin() + 2, cards.end());
        return true;
    }
    if (valueAt(cards, 1) == four && valueAt(cards, 4) == four) {
        // Only the first five cards turn, so the lowest card keeps its place: K,5,5,5,5,3 becomes
        // 5,5,5,5,K,3.
        std::rotate(cards.begin(), cards.begin() + 1, cards.begin() + 5);
        return true;
    }
    return false;
}

// With two fours, the higher one is already in front and counts as the four. The list stays
// unchanged when the answer is false.
bool moveFourWithTwoPairsFront(CardList& cards)
{
    if (cards.size() != 8) {
        return false;
    }
    for (std::size_t i = 0; i < 8; i += 2) {
        if (valueAt(cards, i) != valueAt(cards, i + 1)) {
            return false;
        }
    }
    if (valueAt(cards, 0) == valueAt(cards, 2)) {
        return true;
    }
    if (valueAt(cards, 2) == valueAt(cards, 4)) {
        // pairs 2-3 and 4-5 to the front, the old first pair behind them
        std::rotate(cards.begin(), cards.begin() + 2, cards.begin() + 6);
        return true;
    }
    if (valueAt(cards, 4) == valueAt(cards, 6)) {
        std::rotate(cards.begin(), cards.begin() + 4, cards.end());
        return true;
    }
    return false;
}

// Compares whole bytes, so the suit matters, and a byte listed twice removes two copies. Cards not
// found are ignored. The two arguments must be different lists, because erasing would upset the
// loop over `cards`.
void eraseFirstEqual(CardList& list, const CardList& cards)
{
    for (Card card : cards) {
        auto it = std::find(list.begin(), list.end(), card);
        if (it != list.end()) {
            list.erase(it);
        }
    }
}

FoundCards findLowestSingle(const CardList& hand, int minValue, const CardList& exclude)
{
    const std::size_t n = hand.size();
    // Jokers sort to the top, so looking at the first two cards is enough.
    const bool jokersTogether = n >= 2 && isJokerByte(hand[0]) && isJokerByte(hand[1]);
    auto usable = [&](std::size_t i) {
        if (jokersTogether && i < 2) {
            return false;
        }
        const int value = valueAt(hand, i);
        return value > minValue &&
               std::none_of(exclude.begin(), exclude.end(), [value](Card c) { return cardValue(c) == value; });
    };
    // A lone card wins even over a lower one from a group: from K,9,9,5 with minValue 5 the answer
    // is K, not 9.
    for (std::size_t i = n; i-- > 0;) {
        if (isLone(hand, i) && usable(i)) {
            return CardList{hand[i]};
        }
    }
    for (std::size_t i = n; i-- > 0;) {
        if (usable(i)) {
            return CardList{hand[i]};
        }
    }
    return std::nullopt;
}

FoundCards findLowestTriple(const CardList& hand, int minValue, bool pairOnly)
{
    // The loop stops at index 2, so i - 2 stays valid, and lists shorter than three are not
    // entered.
    for (std::size_t i = hand.size(); i-- > 2;) {
        const int value = valueAt(hand, i);
        if (value > minValue && !isJokerByte(hand[i]) && valueAt(hand, i - 1) == value && valueAt(hand, i - 2) == value) {
            if (pairOnly) {
                return CardList{hand[i - 2], hand[i - 1]};
            }
            // Of four equal cards these are the last three, which leaves the lowest suit in the
            // hand.
            return CardList{hand[i - 2], hand[i - 1], hand[i]};
        }
    }
    return std::nullopt;
}

FoundCards findFourAbove(const CardList& hand, int above)
{
    for (std::size_t i = hand.size(); i >= 4; --i) {
        const std::size_t low = i - 1;
        const int value = valueAt(hand, low);
        if (value == 0 || value <= above || isJokerByte(hand[low])) {
            continue;
        }
        if (valueAt(hand, low - 1) == value && valueAt(hand, low - 2) == value && valueAt(hand, low - 3) == value) {
            return CardList(hand.begin() + static_cast<std::ptrdiff_t>(low - 3),
                            hand.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return std::nullopt;
}

// Expects values in rising order. With groups of two, 5,5,5,6,6 gives 5,5,6,6, as the third 5 is
// dropped. 5,6,6 gives 6,6, because the 5 was still incomplete when the 6 came.
void RunBuilder::add(Card card, int value)
{
    if (!m_run.empty() && value == m_lastValue) {
        if (m_lastCount < m_groupSize) {
            m_run.push_back(card);
            ++m_lastCount;
        }
    } else if (!m_run.empty() && value == m_lastValue + 1 && m_lastCount == m_groupSize) {
        m_run.push_back(card);
        m_lastValue = value;
        m_lastCount = 1;
    } else {
        m_run.assign(1, card);
        m_lastValue = value;
        m_lastCount = 1;
    }
}

// `wanted` must be a multiple of groupSize, or the run would end inside a group. For 9,8,7,6,5,5,4
// with lowLimit 4, groupSize 1 and wanted 5, the answer is 9,8,7,6,5.
FoundCards findChainAbove(const CardList& hand, int lowLimit, std::size_t groupSize, std::size_t wanted, int topValue)
{
    if (wanted == 0 || hand.size() < wanted) {
        return std::nullopt;
    }
    RunBuilder builder(groupSize, wanted);
    for (std::size_t i = hand.size(); i-- > 0;) {
        const int value = valueAt(hand, i);
        if (value <= lowLimit || value < 3) {
            continue;
        }
        if (value > topValue) {
            break;
        }
        builder.add(hand[i], value);
        if (builder.run().size() == wanted) {
            CardList run = builder.take();
            // The run was collected from low to high; reversing it restores the hand order.
            std::reverse(run.begin(), run.end());
            return run;
        }
    }
    return std::nullopt;
}

FoundCards findRunAbove(const CardList& hand, int topOfLast, int count, std::size_t groupSize, int topValue)
{
    if (count <= 0 || groupSize == 0) {
        return std::nullopt;
    }
    // Six cards in pairs topped by 9 start at 9 - 3 + 1 = 7, so the search begins with 8.
    const int lowOfLast = topOfLast - count / static_cast<int>(groupSize) + 1;
    return findChainAbove(hand, lowOfLast, groupSize, static_cast<std::size_t>(count), topValue);
}

FoundCards findLongestChain(const CardList& cards, std::size_t groupSize, std::size_t minimum, int topValue)
{
    RunBuilder builder(groupSize, 0);
    CardList best;
    for (std::size_t i = cards.size(); i-- > 0;) {
        const int value = valueAt(cards, i);
        if (value < 3) {
            continue; // no card of the deck
        }
        if (value > topValue) {
            break;
        }
        builder.add(cards[i], value);
        const CardList& run = builder.run();
        // An unfinished group at the end is not counted, and the strict comparison keeps the lower
        // of two equally long runs.
        if (builder.groupComplete() && run.size() >= minimum && run.size() > best.size()) {
            best = run;
        }
    }
    if (best.empty()) {
        return std::nullopt;
    }
    std::reverse(best.begin(), best.end());
    return best;
}

// K,K,K,9,9,9,8,8,8,5,4,3 has its middle at index 6. The nines at index 3 break the chain and
// replace the kings, and the eights join them. The list becomes 9,9,9,8,8,8,K,K,K,5,4,3 and the
// result is 2. Lists above kMaxWalk return 0 untouched.
int sortThreeWith(CardList& cards)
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
        const int value = valueAt(cards, i);
        // The fourth card of a four falls through to the others on the next pass, as do twos,
        // jokers and unknown bytes.
        if (i + 2 < n && valueAt(cards, i + 1) == value && valueAt(cards, i + 2) == value && value >= 3 &&
            value <= 14) {
            const auto at = cards.begin() + static_cast<std::ptrdiff_t>(i);
            if (previous == -1 || previous == value + 1) {
                std::copy_n(at, 3, chain.begin() + static_cast<std::ptrdiff_t>(chainSize));
                chainSize += 3;
                previous = value;
            } else if (i < n / 2) {
                std::copy_n(chain.begin(), chainSize, others.begin() + static_cast<std::ptrdiff_t>(othersSize));
                othersSize += chainSize;
                std::copy_n(at, 3, chain.begin());
                chainSize = 3;
                previous = value;
            } else {
                std::copy_n(at, 3, others.begin() + static_cast<std::ptrdiff_t>(othersSize));
                othersSize += 3;
            }
            i += 3;
        } else {
            others[othersSize++] = cards[i];
            i += 1;
        }
    }

    // Each card went into exactly one of the two arrays, so both together refill the list without
    // loss.
    std::copy_n(chain.begin(), chainSize, cards.begin());
    std::copy_n(others.begin(), othersSize, cards.begin() + static_cast<std::ptrdiff_t>(chainSize));
    return static_cast<int>(chainSize / 3);
}

FoundCards pickKickers(int n, const CardList& hand, const CardList& exclude, bool skipTwos)
{
    if (n < 0) {
        return std::nullopt;
    }
    const auto wanted = static_cast<std::size_t>(n);
    CardList rest = hand;
    eraseFirstEqual(rest, exclude);
    if (rest.size() < wanted) {
        return std::nullopt;
    }
    // Here twos are handed out even with skipTwos, since there is no choice left.
    if (rest.size() == wanted) {
        return rest;
    }

    // true singles from the low end
    CardList taken;
    taken.reserve(wanted);
    std::vector<bool> isTaken(rest.size(), false);
    const std::size_t m = rest.size();
    for (std::size_t i = m; i-- > 0 && taken.size() < wanted;) {
        if (!isLone(rest, i) || (skipTwos && valueAt(rest, i) == 15)) {
            continue;
        }
        taken.push_back(rest[i]);
        isTaken[i] = true;
    }
    if (taken.size() == wanted) {
        // The cards come back in the order picked, lowest first, not in hand order.
        return taken;
    }

    // not enough: fill up with the lowest other cards
    CardList remaining;
    remaining.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        if (!isTaken[i]) {
            remaining.push_back(rest[i]);
        }
    }
    const std::size_t singles = taken.size();
    const std::size_t missing = wanted - singles;
    // The rest has more than `wanted` cards at this point, so firstAdded is at least 1 and the
    // index just above it exists.
    const std::size_t firstAdded = remaining.size() - missing; // remaining holds more than `missing`
    for (std::size_t i = remaining.size(); i-- > firstAdded;) {
        taken.push_back(remaining[i]);
    }
    // A lone card just above the filled-in ones that is lower than the highest single taken
    // serves better as a kicker than that single.
    if (singles > 0) {
        const std::size_t above = firstAdded - 1;
        const int aboveValue = valueAt(remaining, above);
        const bool loneAbove = above == 0 || valueAt(remaining, above - 1) != aboveValue;
        // From K,9,9 with n = 2, first K and one 9 are taken. The other 9 is now lone and lower
        // than K, so it replaces K and the pair is used instead.
        if (loneAbove && aboveValue < cardValue(taken[singles - 1])) {
            taken[singles - 1] = remaining[above];
            sortHand(taken);
        }
    }
    return taken;
}

} // namespace table
