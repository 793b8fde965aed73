#pragma once
// Card sets for the rules tests and benchmarks of the card games: the subsets of a hand by bit
// mask, a whole deck, random hands dealt from it, and a quiet log for checks that parse millions
// of plays. Cards are the one-byte cards every poker-style game of the client uses.

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

using CardBytes = std::vector<std::uint8_t>;

// The rules code logs a line per parse; millions of them would only slow the checks down.
class QuietLog {
public:
    QuietLog() { engine::log::setQuiet(true); }
    ~QuietLog() { engine::log::setQuiet(false); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// The cards of `hand` whose bit is set in `mask`, in hand order.
inline CardBytes subset(const CardBytes& hand, std::uint32_t mask)
{
    CardBytes out;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (mask & (1u << i)) {
            out.push_back(hand[i]);
        }
    }
    return out;
}

// Every non-empty subset, by increasing mask.
inline std::vector<CardBytes> allSubsets(const CardBytes& hand)
{
    std::vector<CardBytes> out;
    out.reserve((1u << hand.size()) - 1);
    for (std::uint32_t mask = 1; mask < (1u << hand.size()); ++mask) {
        out.push_back(subset(hand, mask));
    }
    return out;
}

// The 54 cards: four suits of ace to king, then the small and the big joker.
inline CardBytes fullDeck()
{
    CardBytes all;
    for (int suit = 0; suit < 4; ++suit) {
        for (int face = 1; face <= 13; ++face) {
            all.push_back(static_cast<std::uint8_t>(suit * 16 + face));
        }
    }
    all.push_back(0x4E);
    all.push_back(0x4F);
    return all;
}

// A random hand of `size` cards (fewer when the deck runs out) from the deck without `taken`.
inline CardBytes dealHand(std::mt19937& rng, const CardBytes& taken, std::size_t size)
{
    CardBytes rest = fullDeck();
    for (std::uint8_t c : taken) {
        rest.erase(std::find(rest.begin(), rest.end(), c));
    }
    std::shuffle(rest.begin(), rest.end(), rng);
    rest.resize(std::min(size, rest.size()));
    return rest;
}

// Whether every card of `part` is in `hand`, each card used once.
inline bool holdsAllOf(const CardBytes& hand, const CardBytes& part)
{
    CardBytes rest = hand;
    for (std::uint8_t c : part) {
        auto it = std::find(rest.begin(), rest.end(), c);
        if (it == rest.end()) {
            return false;
        }
        rest.erase(it);
    }
    return true;
}

} // namespace testsupport
