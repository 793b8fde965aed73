#pragma once
// A second reading of the Dou Dizhu play rules, written from the rules themselves and not from
// the client's code: a play is classified from how many cards of each value it holds, and one
// play beats another by type, count, value and the bomb and rocket order. The exhaustive tests
// hold the client's parseCards and isValidTakeOutCards against it.

#include <array>
#include <cstdint>
#include <vector>

namespace oracle {

enum Kind {
    None = 0, Single = 1, Pair = 2, Triple = 3, Bomb = 4, Rocket = 5, ThreeOne = 6, ThreeTwo = 7,
    FourTwo = 8, FourTwoPairs = 9, Straight = 10, PairChain = 11, Plane = 12, PlaneSingles = 13,
    PlanePairs = 14, Invalid = 255,
};

struct Play {
    int kind = None;
    int value = 0;
    int count = 0;
};

// 3..K as printed, A 14, 2 15, small joker 16, big joker 17.
inline int value(std::uint8_t card)
{
    const int suit = card >> 4;
    const int rank = card & 0x0F;
    if (suit == 4) {
        return rank == 14 ? 16 : 17;
    }
    if (rank == 1) return 14;
    if (rank == 2) return 15;
    return rank;
}

inline Play classify(const std::vector<std::uint8_t>& cards)
{
    const int n = static_cast<int>(cards.size());
    std::array<int, 18> count{};
    for (std::uint8_t c : cards) {
        ++count[static_cast<std::size_t>(value(c))];
    }
    int distinct = 0;
    int top = 0;
    for (int v = 3; v <= 17; ++v) {
        if (count[v] > 0) {
            ++distinct;
            top = v;
        }
    }
    auto valueWithCount = [&](int wanted) {
        for (int v = 17; v >= 3; --v) {
            if (count[v] == wanted) return v;
        }
        return 0;
    };
    // every value from `top` down holds exactly `each` cards, `groups` values, none above the ace
    auto chainOf = [&](int each, int groups) {
        if (top > 14 || distinct != groups || n != each * groups) return false;
        for (int v = top; v > top - groups; --v) {
            if (count[v] != each) return false;
        }
        return true;
    };
    // the longest run of consecutive values 3..A held at least three times, and its top
    auto longestTripleRun = [&](int& runTop) {
        int best = 0;
        int length = 0;
        runTop = 0;
        for (int v = 3; v <= 14; ++v) {
            length = count[v] >= 3 ? length + 1 : 0;
            if (length > best) {
                best = length;
                runTop = v;
            }
        }
        return best;
    };

    if (n == 0) return {None, 0, 0};
    if (n == 1) return {Single, top, 1};
    if (n == 2) {
        if (count[16] == 1 && count[17] == 1) return {Rocket, 17, 2};
        if (distinct == 1) return {Pair, top, 2};
        return {Invalid, 0, 2};
    }
    if (n == 3) {
        return distinct == 1 ? Play{Triple, top, 3} : Play{Invalid, 0, 3};
    }
    if (n == 4) {
        if (distinct == 1) return {Bomb, top, 4};
        if (const int three = valueWithCount(3)) return {ThreeOne, three, 4};
        return {Invalid, 0, 4};
    }
    if (n <= 12 && chainOf(1, n)) return {Straight, top, n};
    if (n == 5) {
        if (distinct == 2 && valueWithCount(3) && valueWithCount(2)) return {ThreeTwo, valueWithCount(3), 5};
        return {Invalid, 0, 5};
    }
    if (n % 2 == 0 && chainOf(2, n / 2)) return {PairChain, top, n};
    if (n % 3 == 0 && chainOf(3, n / 3)) return {Plane, top, n};
    if (n == 6 && valueWithCount(4)) return {FourTwo, valueWithCount(4), 6};
    if (n == 8 && valueWithCount(4)) {
        bool evenRest = true;
        for (int v = 3; v <= 17; ++v) {
            evenRest = evenRest && count[v] % 2 == 0;
        }
        if (evenRest) return {FourTwoPairs, valueWithCount(4), 8};
    }
    // A plane with kickers takes exactly as many triples as it has kickers (singles) or kicker
    // pairs. A longer run of triples is not read as a shorter plane with the rest as kickers.
    int runTop = 0;
    const int run = longestTripleRun(runTop);
    if (n >= 8 && n % 4 == 0 && run == n / 4) return {PlaneSingles, runTop, n};
    if (n >= 10 && n % 5 == 0 && run == n / 5) {
        bool pairs = true;
        for (int v = 3; v <= 17; ++v) {
            const bool inChain = v <= runTop && v > runTop - run;
            const int rest = inChain ? count[v] - 3 : count[v];
            pairs = pairs && rest % 2 == 0;
        }
        if (pairs) return {PlanePairs, runTop, n};
    }
    return {Invalid, 0, 0};
}

inline bool isBomb(const Play& p)
{
    return p.kind == Bomb || p.kind == Rocket;
}

// Whether `play` may go on `last`; `leading` when there is no last play.
inline bool canPlay(const Play& play, const Play* last)
{
    if (play.kind == None || play.kind == Invalid) return false;
    if (last == nullptr) return true;
    // order of strength: rocket over every bomb, bombs among themselves by value, bombs over
    // every other play, other plays only over their own type and size
    auto rank = [](const Play& p) { return p.kind == Rocket ? 2 : p.kind == Bomb ? 1 : 0; };
    if (rank(play) != rank(*last)) return rank(play) > rank(*last);
    if (play.kind == Rocket) return true; // the rocket is the top of the order
    return play.kind == last->kind && play.count == last->count && play.value > last->value;
}

} // namespace oracle
