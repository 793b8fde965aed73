#pragma once
// Zha Jin Hua cards written as text for the tests and the benchmark: a rank (A 2-9 T J Q K) and a
// suit letter (d diamond, c club, h heart, s spade), "Ah Kh Qh"; "?" is a face-down card.

#include <array>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

namespace wrzjhtest {

inline std::uint8_t card(const std::string& token)
{
    if (token == "?") {
        return 0;
    }
    if (token.size() != 2) {
        throw std::invalid_argument("card text: " + token);
    }
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "dchs";
    const std::size_t rank = ranks.find(token[0]);
    const std::size_t suit = suits.find(token[1]);
    if (rank == std::string::npos || suit == std::string::npos) {
        throw std::invalid_argument("card text: " + token);
    }
    return static_cast<std::uint8_t>(suit * 16 + rank + 1);
}

inline std::array<std::uint8_t, 3> hand(const std::string& text)
{
    std::array<std::uint8_t, 3> out{};
    std::istringstream in(text);
    std::string token;
    for (std::uint8_t& c : out) {
        if (!(in >> token)) {
            throw std::invalid_argument("hand text: " + text);
        }
        c = card(token);
    }
    return out;
}

inline std::string text(const std::uint8_t* cards, std::size_t count)
{
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "dchs";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (!out.empty()) out += ' ';
        const int rank = cards[i] & 0x0F;
        const int suit = cards[i] >> 4;
        if (rank < 1 || rank > 13 || suit > 3) {
            out += "?";
        } else {
            out += ranks[static_cast<std::size_t>(rank - 1)];
            out += suits[static_cast<std::size_t>(suit)];
        }
    }
    return out;
}

} // namespace wrzjhtest
