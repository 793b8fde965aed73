#pragma once
// A second reading of the Pao De Kuai play rules, written from the rules themselves and not from
// the client's code: a play is classified from how many cards of each rank it holds, and a play
// is judged by the strength tiers of this game (two jokers, then the blocking bombs three aces
// and four threes, then fours, then everything else by type). The exhaustive tests hold the
// client's parseCards and isValidTakeOutCards against it.

#include <array>
#include <cstdint>
#include <vector>

namespace zmzoracle {

enum Kind {
    None = 0, Single = 1, Pair = 2, Triple = 3, ThreeAces = 4, Four = 5, Jokers = 6, ThreeOne = 7, ThreeTwo = 8,
    TwoPairs = 9, FourTwo = 10, FourTwoPairs = 11, Straight = 12, PairChain = 13, TripleChain = 14,
    TriplesSingles = 15, TriplesPairs = 16, Invalid = 255,
};

struct Play {
    int kind = None;
    int value = 0;
    int count = 0;
};

// 3..K as printed, A 14, 2 15, small joker 16, big joker 17.
inline int rank(std::uint8_t card)
{
    if ((card >> 4) == 4) {
        return (card & 0x0F) == 14 ? 16 : 17;
    }
    const int face = card & 0x0F;
    return face == 1 ? 14 : face == 2 ? 15 : face;
}

inline Play classify(const std::vector<std::uint8_t>& cards)
{
    const int n = static_cast<int>(cards.size());
    std::array<int, 18> count{};
    for (std::uint8_t c : cards) {
        ++count[static_cast<std::size_t>(rank(c))];
    }
    int distinct = 0;
    int top = 0;
    for (int r = 3; r <= 17; ++r) {
        if (count[r] > 0) {
            ++distinct;
            top = r;
        }
    }
    auto rankHeld = [&](int times) {
        for (int r = 17; r >= 3; --r) {
            if (count[r] == times) return r;
        }
        return 0;
    };
    // `groups` ranks from `top` down, `each` cards of each, none above `highest`
    auto run = [&](int each, int groups, int highest) {
        if (top > highest || distinct != groups || n != each * groups) return false;
        for (int r = top; r > top - groups; --r) {
            if (r < 3 || count[r] != each) return false;
        }
        return true;
    };
    // the longest run of ranks 3..A held three times or more, and its top
    auto longestTripleRun = [&](int& runTop) {
        int best = 0;
        int length = 0;
        runTop = 0;
        for (int r = 3; r <= 14; ++r) {
            length = count[r] >= 3 ? length + 1 : 0;
            if (length > best) {
                best = length;
                runTop = r;
            }
        }
        return best;
    };

    if (n == 0) return {None, 0, 0};
    if (n == 1) return {Single, top, 1};
    if (n == 2) {
        if (count[16] + count[17] == 2) return {Jokers, 17, 2};
        return distinct == 1 ? Play{Pair, top, 2} : Play{Invalid, 0, 2};
    }
    if (n == 3) {
        if (distinct != 1) return {Invalid, 0, 3};
        return top == 14 ? Play{ThreeAces, 14, 3} : Play{Triple, top, 3};
    }
    if (n == 4) {
        if (distinct == 1) return {Four, top, 4};
        const int three = rankHeld(3);
        if (three != 0 && three != 14) return {ThreeOne, three, 4};
        if (run(2, 2, 14)) return {TwoPairs, top, 4};
        return {Invalid, 0, 4};
    }
    if (n <= 12 && run(1, n, 14)) return {Straight, top, n};
    if (n == 5) {
        const int three = rankHeld(3);
        if (distinct == 2 && three != 0 && three != 14 && rankHeld(2) != 0) return {ThreeTwo, three, 5};
        return {Invalid, 0, 5};
    }
    if (n % 2 == 0 && run(2, n / 2, 14)) return {PairChain, top, n};
    if (n % 3 == 0 && run(3, n / 3, 13)) return {TripleChain, top, n};
    if (n == 6 && rankHeld(4) != 0) return {FourTwo, rankHeld(4), 6};
    if (n == 8 && rankHeld(4) != 0) {
        bool pairsOnly = true;
        for (int r = 3; r <= 17; ++r) {
            pairsOnly = pairsOnly && count[r] % 2 == 0;
        }
        if (pairsOnly) return {FourTwoPairs, rankHeld(4), 8};
    }
    // triples with wings take exactly as many triples as wings (single cards or pairs)
    int runTop = 0;
    const int triples = longestTripleRun(runTop);
    if (n >= 8 && n % 4 == 0 && triples == n / 4) return {TriplesSingles, runTop, n};
    if (n >= 10 && n % 5 == 0 && triples == n / 5) {
        bool pairs = true;
        for (int r = 3; r <= 17; ++r) {
            const bool inChain = r <= runTop && r > runTop - triples;
            pairs = pairs && (inChain ? count[r] - 3 : count[r]) % 2 == 0;
        }
        if (pairs) return {TriplesPairs, runTop, n};
    }
    return {Invalid, 0, 0};
}

inline bool holdsTwo(const std::vector<std::uint8_t>& cards)
{
    for (std::uint8_t c : cards) {
        if (rank(c) == 15) return true;
    }
    return false;
}

// Strength tiers: 4 two jokers; 3 the blocking bombs (three aces, four threes), which nothing
// but two jokers answers; 2 the other fours; 1 everything else.
inline int tier(const Play& p)
{
    if (p.kind == Jokers) return 4;
    if (p.kind == ThreeAces || (p.kind == Four && p.value == 3)) return 3;
    if (p.kind == Four) return 2;
    return 1;
}

// Whether `play` (made of `cards`, from `hand`, with `nextCount` cards left to the next player)
// may go on `last` (null: a lead). The first-lead rule is not part of it.
inline bool canPlay(const std::vector<std::uint8_t>& cards, const Play& play, const Play* last,
                    const std::vector<std::uint8_t>& hand, int nextCount)
{
    if (play.kind == None || play.kind == Invalid || play.kind == TripleChain) return false;
    const bool withTwo = play.kind == ThreeOne || play.kind == ThreeTwo || play.kind == TriplesSingles ||
                         play.kind == TriplesPairs;
    if (withTwo && holdsTwo(cards)) return false;
    if (nextCount == 1 && play.kind == Single) {
        for (std::uint8_t c : hand) {
            if (rank(c) > play.value) return false;
        }
    }
    if (last == nullptr) return true;
    const int mine = tier(play);
    const int theirs = tier(*last);
    if (mine == 4) return true;
    if (theirs >= 3) return false;
    // three aces answer any four; four threes are the lowest four but block like three aces
    if (mine == 3) return play.kind == ThreeAces || theirs == 1;
    if (mine != theirs) return mine > theirs;
    return play.kind == last->kind && play.count == last->count && play.value > last->value;
}

} // namespace zmzoracle
