#pragma once
// What the card games' test notations share: a card byte is suit x 16 + rank (A = 1 ... K = 13,
// suits diamond, club, heart, spade), ranks are written "A 2-9 T J Q K" and suits "d c h s", and a
// text is tokens apart by white space. Each game's CardText.h writes its own hands on these.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport::cardtext {

inline const std::string kRanks = "A23456789TJQK";
inline const std::string kSuits = "dchs";

// 1-13 for a rank letter, 0 for anything else.
inline int rankOf(char letter)
{
    const std::size_t at = kRanks.find(letter);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// 0-3 for a suit letter, -1 for anything else.
inline int suitOf(char letter)
{
    const std::size_t at = kSuits.find(letter);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The rank's letter, '?' outside 1-13.
inline char rankLetter(int rank)
{
    return rank >= 1 && rank <= 13 ? kRanks[static_cast<std::size_t>(rank - 1)] : '?';
}

inline std::uint8_t byteOf(int suit, int rank)
{
    return static_cast<std::uint8_t>(suit * 16 + rank);
}

inline std::vector<std::string> tokens(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        out.push_back(token);
    }
    return out;
}

// Names joined by single spaces.
inline std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) {
            out += ' ';
        }
        out += name;
    }
    return out;
}

} // namespace testsupport::cardtext
