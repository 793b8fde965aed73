#pragma once
// The card mechanics the poker-style games share: one byte per card, the rank values and the
// hand order, and the walks their hint searches are made of (groups of equal ranks, runs of
// consecutive ranks, the triple walk of the plane patterns, kicker picking). Each game keeps its
// own rules on top: which shapes count, what beats what, where chains stop. Pure code.

#include "core/ZTLog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace table {

using Card = std::uint8_t;
using CardList = std::vector<Card>;
// A finder's answer: a new list owned by the caller, or nothing.
using FoundCards = std::optional<CardList>;

// High nibble suit (0 diamond, 1 club, 2 heart, 3 spade, 4 joker), low nibble face (1 ace .. 13
// king; 14 small joker, 15 big joker).
constexpr Card kSmallJoker = 0x4E;
constexpr Card kBigJoker = 0x4F;

constexpr std::array<std::uint8_t, 256> makeValueTable()
{
    std::array<std::uint8_t, 256> table{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int face = 1; face <= 13; ++face) {
            const int value = face == 1 ? 14 : face == 2 ? 15 : face;
            table[static_cast<std::size_t>(suit * 16 + face)] = static_cast<std::uint8_t>(value);
        }
    }
    table[kSmallJoker] = 16;
    table[kBigJoker] = 17;
    return table;
}

// 3..13 as printed, ace 14, two 15, small joker 16, big joker 17. Bytes that are no card of the
// deck (0, 255, unknown suits or faces) are worth 0, so they never join a group or a chain.
inline constexpr std::array<std::uint8_t, 256> kCardValues = makeValueTable();

inline int cardValue(Card card)
{
    return kCardValues[card];
}

inline int valueAt(const CardList& cards, std::size_t i)
{
    return kCardValues[cards[i]];
}

// Higher value first; equal values in ascending suit.
inline bool sortsBefore(Card a, Card b)
{
    const int va = kCardValues[a];
    const int vb = kCardValues[b];
    if (va != vb) {
        return va > vb;
    }
    return (a >> 4) < (b >> 4);
}

void sortHand(CardList& cards);

inline bool isJokerByte(Card card)
{
    return (card >> 4) == 4;
}

// Whether the card at i is the only one of its value in the sorted list (a missing neighbour
// counts as a different value).
bool isLone(const CardList& cards, std::size_t i);

// The descriptor of a play that the games' pattern readers hand back by value, so that it can
// neither leak nor outlive the frame it was made in: type, deciding value, card count and the
// bomb mark. Each game derives its own, with the game's comparison beside it.
template <typename Derived>
class PlayDescriptor {
public:
    static Derived create(std::uint16_t type, std::uint16_t value, std::uint16_t count, bool isBomb)
    {
        Derived info;
        info.m_type = type;
        info.m_value = value;
        info.m_count = count;
        info.m_isBomb = isBomb;
        return info;
    }

    std::uint16_t getCardsType() const { return m_type; }
    std::uint16_t getCardsValue() const { return m_value; }
    std::uint16_t getCardsCount() const { return m_count; }
    bool getIsBomb() const { return m_isBomb; }

protected:
    std::uint16_t m_type = 0;
    std::uint16_t m_value = 0;
    std::uint16_t m_count = 0;
    bool m_isBomb = false;
};

// Whether a sorted list is a run of consecutive values, each held `groupSize` times, from 3 up
// to at most `topValue`.
bool isRun(const CardList& cards, std::size_t groupSize, int topValue);

// Four cards of one value (a real card's value).
bool isFourOfAKind(const CardList& cards);

// Six cards of which four share a value: true with the four moved to the front.
bool moveFourWithTwoFront(CardList& cards);
// Eight cards in four pairs of which two share a value: true with that four moved to the front.
bool moveFourWithTwoPairsFront(CardList& cards);

// Erases, for each card of `cards`, the first equal byte of `list`.
void eraseFirstEqual(CardList& list, const CardList& cards);

// From the low end of a sorted list, the first value held exactly `size` times that
// `accept(value, start)` takes; `start` is the index of the group's first card.
template <typename Accept>
FoundCards findExactGroup(const CardList& hand, std::size_t size, Accept accept)
{
    std::size_t end = hand.size();
    while (end > 0) {
        std::size_t start = end - 1;
        const int value = valueAt(hand, start);
        while (start > 0 && valueAt(hand, start - 1) == value) {
            --start;
        }
        if (end - start == size && accept(value, start)) {
            return CardList(hand.begin() + static_cast<std::ptrdiff_t>(start),
                            hand.begin() + static_cast<std::ptrdiff_t>(end));
        }
        end = start;
    }
    return std::nullopt;
}

// From the low end of a sorted hand, the first card above `minValue` whose value no card of
// `exclude` has: lone cards first, then cards split from their groups. Two jokers at the top of
// the hand stay together and are never offered one by one.
FoundCards findLowestSingle(const CardList& hand, int minValue, const CardList& exclude);

// From the low end, the first three equal cards above `minValue` (no joker; they may be part of
// a four); with `pairOnly` two of them.
FoundCards findLowestTriple(const CardList& hand, int minValue, bool pairOnly);

// From the low end, the first four equal values above `above` (no joker among them).
FoundCards findFourAbove(const CardList& hand, int above);

// A run of consecutive values with `groupSize` cards each, fed one card at a time from the low
// end. A card that neither fills the current group nor starts the next value begins a new run;
// a further card of a complete group is passed over.
class RunBuilder {
public:
    RunBuilder(std::size_t groupSize, std::size_t capacity) : m_groupSize(groupSize) { m_run.reserve(capacity); }

    void add(Card card, int value);
    bool groupComplete() const { return m_lastCount == m_groupSize; }
    const CardList& run() const { return m_run; }
    CardList take() { return std::move(m_run); }

private:
    std::size_t m_groupSize;
    CardList m_run;
    int m_lastValue = 0;
    std::size_t m_lastCount = 0;
};

// From the low end of a sorted hand, ignoring values up to `lowLimit` and stopping above
// `topValue`, the first run of consecutive values with `groupSize` cards each that reaches
// `wanted` cards; returned in hand order.
FoundCards findChainAbove(const CardList& hand, int lowLimit, std::size_t groupSize, std::size_t wanted, int topValue);

// The lowest run of `count` cards in groups of `groupSize` that beats a run of the same length
// topped by `topOfLast`: its lowest value is above the other's lowest; values up to `topValue`.
FoundCards findRunAbove(const CardList& hand, int topOfLast, int count, std::size_t groupSize, int topValue);

// The longest such run of at least `minimum` cards, values 3 up to `topValue`.
FoundCards findLongestChain(const CardList& cards, std::size_t groupSize, std::size_t minimum, int topValue);

// The triple walk of the plane patterns over a sorted list: triples of one value up to the ace
// that follow each other downwards are gathered; a triple that breaks the chain in the first
// half of the list starts it over, later ones join the rest. The chain is moved to the front,
// the rest follows; returns the number of triples in the chain.
int sortThreeWith(CardList& cards);

// `n` kickers from the hand without `exclude`: all of the rest when exactly n remain; else lone
// cards from the low end (twos passed over with `skipTwos`), filled up with the lowest other
// cards, where a lone card just above the filled-in ones replaces a higher single taken.
FoundCards pickKickers(int n, const CardList& hand, const CardList& exclude, bool skipTwos);

// One press of a card game's hint button: the answer to `last` that comes after `lastPrompt`,
// the hint shown before (empty on the first press). The search goes on above the previous hint
// (read with `parse`; against a single the previous hint is only handed to `search`, which
// passes over its ranks). Past the highest answer it starts over from the lowest, once; the
// previous hint found again counts as past the highest. A candidate `accept` refuses (a sorted
// copy is handed over) is skipped as if it had been shown. Logs under `tag`.
//
// Info is a game's play descriptor; search(reference, previous) proposes one candidate.
template <typename Info, typename Parse, typename Search, typename Accept>
FoundCards pressHint(const char* tag, const Info& last, bool lastIsSingle, const CardList& lastPrompt, Parse parse,
                     Search search, Accept accept)
{
    // far more than one cycle holds: the walk always ends
    constexpr int kMaxSteps = 64;
    CardList previous = lastPrompt;
    sortHand(previous);
    Info reference = last;
    if (!previous.empty() && !lastIsSingle) {
        ZTInfo(tag, "lastPrompt->size() = %d", static_cast<int>(previous.size()));
        CardList parsed = previous;
        reference = parse(parsed);
    }
    ZTInfo(tag, "lastgci->getCardsType() = %d", reference.getCardsType());
    bool restarted = false;
    for (int step = 0; step < kMaxSteps; ++step) {
        FoundCards found = search(reference, previous);
        CardList candidate = found ? *found : CardList{};
        sortHand(candidate);
        if (candidate.empty() || (!previous.empty() && candidate == previous)) {
            if (previous.empty() || restarted) {
                return std::nullopt;
            }
            ZTInfo(tag, "lastPrompt not NULL arrCards is null ");
            restarted = true;
            previous.clear();
            reference = last;
            continue;
        }
        if (accept(candidate)) {
            return found;
        }
        previous = candidate;
        if (!lastIsSingle) {
            reference = Info::create(reference.getCardsType(), static_cast<std::uint16_t>(cardValue(found->front())),
                                     reference.getCardsCount(), false);
        }
    }
    return std::nullopt;
}

} // namespace table
