#pragma once
// Zha Jin Hua cards written as text for the tests and the benchmark: a rank (A 2-9 T J Q K) and a
// suit letter (d diamond, c club, h heart, s spade), "Ah Kh Qh"; "?" is a face-down card.

#include "support/CardText.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace wrzjhtest {

inline std::uint8_t card(const std::string& token)
{
    namespace ct = testsupport::cardtext;
    if (token == "?") {
        return 0;
    }
    const int rank = token.size() == 2 ? ct::rankOf(token[0]) : 0;
    const int suit = token.size() == 2 ? ct::suitOf(token[1]) : -1;
    if (rank == 0 || suit < 0) {
        throw std::invalid_argument("card text: " + token);
    }
    return ct::byteOf(suit, rank);
}

inline std::array<std::uint8_t, 3> hand(const std::string& text)
{
    const std::vector<std::string> tokens = testsupport::cardtext::tokens(text);
    if (tokens.size() < 3) {
        throw std::invalid_argument("hand text: " + text);
    }
    std::array<std::uint8_t, 3> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = card(tokens[i]);
    }
    return out;
}

inline std::string text(const std::uint8_t* cards, std::size_t count)
{
    namespace ct = testsupport::cardtext;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        const int rank = cards[i] & 0x0F;
        const int suit = cards[i] >> 4;
        if (rank < 1 || rank > 13 || suit > 3) {
            names.emplace_back("?");
        } else {
            names.push_back({ct::rankLetter(rank), ct::kSuits[static_cast<std::size_t>(suit)]});
        }
    }
    return ct::joined(names);
}

} // namespace wrzjhtest
