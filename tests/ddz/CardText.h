#pragma once
// Hands written as text for the Dou Dizhu tests: "9 9 9 7 7 5", "T J Q K A 2", "x X" (small and
// big joker). Repeated ranks take the suits in order diamond, club, heart, spade, so a text names
// distinct cards of one deck.

#include "ddz/CardPattern.h"
#include "support/CardText.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace ddztest {

inline ddz::CardList cards(const std::string& text)
{
    namespace ct = testsupport::cardtext;
    ddz::CardList out;
    int used[16] = {};
    for (const std::string& token : ct::tokens(text)) {
        if (token == "x") {
            out.push_back(ddz::kSmallJoker);
            continue;
        }
        if (token == "X") {
            out.push_back(ddz::kBigJoker);
            continue;
        }
        const int letter = token.size() == 1 ? ct::rankOf(token[0]) : 0;
        const int rank = letter != 0 ? letter : std::stoi(token);
        const int suit = used[rank]++ % 4;
        out.push_back(ct::byteOf(suit, rank));
    }
    return out;
}

inline ddz::CardList sorted(ddz::CardList list)
{
    ddz::sortCards(list);
    return list;
}

inline ddz::CardList sortedCards(const std::string& text)
{
    return sorted(cards(text));
}

// The ranks of a list as text, in list order: "5 5 5 K".
inline std::string text(const ddz::CardList& list)
{
    std::vector<std::string> names;
    for (ddz::Card c : list) {
        if (c == ddz::kSmallJoker) names.emplace_back("x");
        else if (c == ddz::kBigJoker) names.emplace_back("X");
        else names.emplace_back(1, testsupport::cardtext::rankLetter(c & 0x0F));
    }
    return testsupport::cardtext::joined(names);
}

inline std::string sortedText(const ddz::CardList& list)
{
    return text(sorted(list));
}

// A parameterised case's test name from its hand texts: "3_3_4_4_on_x" ("none" for an empty
// hand), with the case's index in front so that names stay unique.
inline std::string caseName(std::size_t index, const char* hand, const char* last = nullptr)
{
    auto part = [](const char* t) {
        std::string out;
        for (const char* c = t; c != nullptr && *c != '\0'; ++c) {
            out += (*c == ' ') ? '_' : *c;
        }
        return out.empty() ? std::string("none") : out;
    };
    std::string name = "n" + std::to_string(index) + "_" + part(hand);
    if (last != nullptr) {
        name += "_on_" + part(last);
    }
    return name;
}

} // namespace ddztest

namespace ddz {
// A failing check names the pattern, not its bytes.
inline void PrintTo(const CardsInfo& info, std::ostream* out)
{
    *out << "{type " << info.getCardsType() << ", value " << info.getCardsValue() << ", count "
         << info.getCardsCount() << (info.getIsBomb() ? ", bomb}" : "}");
}
} // namespace ddz
