#pragma once
// A second reading of the Zha Jin Hua hand rules, written from the rules and not from the
// client's code: a hand is judged from its rank counts and its suits, and two hands meet by kind,
// then by a key of values, with two-three-five taking three of a kind. The tests hold CGameLogic
// against it over every hand of the deck.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wrzjhoracle {

enum Kind { None = 0, High = 1, Pair = 2, Straight = 3, Flush = 4, StraightFlush = 5, Trips = 6, TwoThreeFive = 7 };

struct Judged {
    int kind = None;
    std::vector<int> key; // compared left to right, higher wins
};

inline int rankOf(std::uint8_t card) { return card & 0x0F; }
inline int suitOf(std::uint8_t card) { return card >> 4; }
inline int highValue(int rank) { return rank == 1 ? 14 : rank; }

inline Judged judge(const std::array<std::uint8_t, 3>& hand)
{
    std::array<int, 15> count{}; // by value, ace high
    for (std::uint8_t c : hand) {
        ++count[static_cast<std::size_t>(highValue(rankOf(c)))];
    }
    std::vector<int> values;
    for (std::uint8_t c : hand) {
        values.push_back(highValue(rankOf(c)));
    }
    std::sort(values.begin(), values.end(), std::greater<>());
    const bool oneSuit = suitOf(hand[0]) == suitOf(hand[1]) && suitOf(hand[0]) == suitOf(hand[2]);
    const bool run = (values[0] - values[2] == 2 && values[0] != values[1] && values[1] != values[2]) ||
                     (count[14] == 1 && count[2] == 1 && count[3] == 1);

    Judged j;
    int maxCount = 0;
    for (int n : count) {
        maxCount = std::max(maxCount, n);
    }
    if (maxCount == 3) {
        j.kind = Trips;
        j.key = values;
    } else if (run) {
        j.kind = oneSuit ? StraightFlush : Straight;
        j.key = {values[0], values[1]};
    } else if (oneSuit) {
        j.kind = Flush;
        j.key = values;
    } else if (maxCount == 2) {
        j.kind = Pair;
        int pair = 0;
        int single = 0;
        for (int v = 2; v <= 14; ++v) {
            if (count[static_cast<std::size_t>(v)] == 2) pair = v;
            if (count[static_cast<std::size_t>(v)] == 1) single = v;
        }
        j.key = {pair, single};
    } else if (count[2] == 1 && count[3] == 1 && count[5] == 1) {
        j.kind = TwoThreeFive;
        j.key = values;
    } else {
        j.kind = High;
        j.key = values;
    }
    return j;
}

// 1 when the first hand wins, 0 when the next does, 2 when they tie.
inline int compare(const Judged& f, const Judged& n)
{
    if (f.kind == TwoThreeFive && n.kind == Trips) return 1;
    if (f.kind == Trips && n.kind == TwoThreeFive) return 0;
    const int kf = f.kind == TwoThreeFive ? High : f.kind;
    const int kn = n.kind == TwoThreeFive ? High : n.kind;
    if (kf != kn) return kf > kn ? 1 : 0;
    if (f.key == n.key) return 2;
    return f.key > n.key ? 1 : 0;
}

inline int compare(const std::array<std::uint8_t, 3>& first, const std::array<std::uint8_t, 3>& next)
{
    return compare(judge(first), judge(next));
}

// Every three-card hand of the deck, each once, cards in deck order.
inline std::vector<std::array<std::uint8_t, 3>> allHands()
{
    std::vector<std::uint8_t> deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            deck.push_back(static_cast<std::uint8_t>(suit * 16 + rank));
        }
    }
    std::vector<std::array<std::uint8_t, 3>> out;
    for (std::size_t a = 0; a < deck.size(); ++a) {
        for (std::size_t b = a + 1; b < deck.size(); ++b) {
            for (std::size_t c = b + 1; c < deck.size(); ++c) {
                out.push_back({deck[a], deck[b], deck[c]});
            }
        }
    }
    return out;
}

} // namespace wrzjhoracle
