#pragma once
// Static operations of the Dou Dizhu table: chairs and screen positions, whether a selection may
// be played on the last play, the hint search with its press-by-press cycle, the chains found
// under a slide over the hand, and short amounts.
//
// Card lists are sorted with sortCard: highest value first, so the searches walk from the back
// of a list towards the front, from the smallest value upwards.

#include "ddz/CardPattern.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ddz {

// A finder's answer: a new list owned by the caller, or nothing.
using FoundCards = std::optional<CardList>;

class LordUtil {
public:
    // Screen positions: 1 the own seat, 2 the next chair, 0 the previous chair.
    static int getPosBySeat(int ownChair, int chair);
    static int getSeatByPos(int ownChair, int pos);

    static bool isJoker(Card card);
    static bool isBomb(const CardList& cards);

    // Whether `cards` may be played on `last` (null: the own player leads). The selection may
    // come in any order. Clears the pair hint's triple-splitting state.
    static bool isValidTakeOutCards(const CardList& cards, const CardsInfo* last);

    // The hint to show against `last`; `lastPrompt` is the hint shown before (empty on the first
    // press). Repeated presses walk the answers from the lowest up, then the bombs, then the
    // rocket, and start over. Every hint it returns is a valid play on `last`.
    static FoundCards prompt(const CardList& hand, const CardsInfo* last, const CardList& lastPrompt);

    static void setrefind(bool flag);
    static bool getrefind();

    // Erases, for each card of `cards`, the first equal byte of `list`.
    static CardList& removeSomeOfObjectsFromList(CardList& list, const CardList& cards);

    // Slide finders: the longest chain within the cards.
    static FoundCards findSingleDragonCard(const CardList& cards);
    static FoundCards findDoubleDragonCard(const CardList& cards);
    static FoundCards findThreeDragonCard(const CardList& cards);

    // Follow finders used by prompt.
    static FoundCards findMiniSingleCard(const CardList& hand, int threshold, const CardList& exclude);
    static FoundCards findMiniSingleCardJoker(const CardList& hand);
    static FoundCards findDoubleCard(const CardList& hand, const CardsInfo& last, const CardsInfo& reference);
    static FoundCards findDoubleCardRefind(const CardList& hand, int threshold, int excluded);
    static FoundCards findMiniDoubleCard(const CardList& hand, int threshold, int excluded, bool anyPair);
    static FoundCards findThreeCard(const CardList& hand, const CardsInfo& reference, bool pairOnly);
    static FoundCards findFourCard(const CardList& hand, const CardsInfo& last);
    static FoundCards findBomb(const CardList& hand, const CardsInfo& last);
    static FoundCards findThreeWithOneCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeWithTwoCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findFourWithTwoCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findFourWithTwoTwoCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findSingleDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findDoubleDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeOneDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeTwoDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findSingleCards(int n, const CardList& hand, const CardList& exclude);

    // Below 10000 the number; from there thousands with "k", and "+" when not a whole thousand.
    static std::string formatGold(std::int64_t amount);
};

} // namespace ddz
