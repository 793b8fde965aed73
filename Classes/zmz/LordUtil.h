#pragma once
// Static operations of the Pao De Kuai table: chairs and screen positions, whether a selection
// may be played (the first-lead heart-3 rule, the last-card rule and this game's bomb order),
// the hint search with its press-by-press cycle and the must-answer flag, and the chains found
// under a slide over the hand.
//
// Card lists are sorted with sortCard: highest value first, so the searches walk from the back
// of a list towards the front, from the smallest value upwards.

#include "zmz/CardPattern.h"

#include <cstdint>

namespace zmz {

// The first-lead rule of one table: whether a lead must take the heart 3 (or all four threes),
// and the answer, for the hand last asked about, to whether any lead that does so passes the
// other rules. Each table keeps its own (the client's scene, every demo table), so rules run on
// different threads share nothing. The default leads freely.
class LeadRule {
public:
    LeadRule() = default;
    explicit LeadRule(bool heartThreeFirst) : m_heartThreeFirst(heartThreeFirst) {}
    // The rule of a round: the table keeps it for every round, or this is the table's first.
    static LeadRule forRound(bool tableKeepsRule, unsigned gameCount) { return LeadRule(tableKeepsRule || gameCount <= 1); }

    bool heartThreeFirst() const { return m_heartThreeFirst; }
    void setHeartThreeFirst(bool on);
    // Whether some lead from the hand that takes the heart 3 passes the other rules.
    bool hasLeadWithHeartThree(const CardList& hand, int nextCount) const;

private:
    bool m_heartThreeFirst = false;
    // the remembered search, asked only when a lead without the heart 3 is tried
    mutable CardList m_searchedHand;
    mutable int m_searchedNextCount = -1;
    mutable bool m_searchAnswer = false;
};

class LordUtil {
public:
    // Screen positions: 1 the own seat, 2 the next chair, 0 the previous chair.
    static int getPosBySeat(int ownChair, int chair);
    static int getSeatByPos(int ownChair, int pos);

    static bool isJoker(Card card);
    static bool isBomb(const CardList& cards);
    // How many cards of the list have this rank value.
    static int findCardNum(const CardList& cards, int value);

    // Whether `cards` may be played on `last` (null: the own player leads) from `hand`, with
    // `nextCount` cards left to the next player. The selection may come in any order. Clears the
    // pair hint's triple-splitting state.
    static bool isValidTakeOutCards(const CardList& cards, const CardsInfo* last, const CardList& hand, int nextCount,
                                    const LeadRule& rule = LeadRule{});

    // The hint to show against `last`; `lastPrompt` is the hint shown before (empty on the first
    // press). Repeated presses walk the answers from the lowest up, then the bombs, and start
    // over; every hint is a play isValidTakeOutCards accepts. `canPass` (true on entry) is
    // lowered when the player must answer.
    static FoundCards prompt(const CardList& hand, const CardsInfo* last, const CardList& lastPrompt, bool& canPass,
                             int nextCount);

    static void setrefind(bool flag);
    static bool getrefind();

    // Erases, for each card of `remove`, the first equal byte of `list`.
    static CardList& removeSomeOfObjectsFromList(CardList& list, const CardList& remove);

    // Slide finders: the longest chain within the cards.
    static FoundCards findSingleDragonCard(const CardList& cards);
    static FoundCards findDoubleDragonCard(const CardList& cards);
    static FoundCards findThreeDragonCard(const CardList& cards);

    // Follow finders used by prompt; `hand` is sorted.
    static FoundCards findMiniSingleCard(const CardList& hand, int minValue, const CardList& exclude);
    static FoundCards findMiniSingleCardJoker(const CardList& hand);
    static FoundCards findDoubleCard(const CardList& hand, const CardsInfo& last, const CardsInfo& reference);
    static FoundCards findDoubleCardRefind(const CardList& hand, int minValue, int excludedValue, bool split);
    static FoundCards findMiniDoubleCard(const CardList& hand, int minValue, int excludedValue, bool unused);
    static FoundCards findThreeCard(const CardList& hand, const CardsInfo& reference, bool pairOnly);
    static FoundCards findFourCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findBomb(const CardList& hand, const CardsInfo& last);
    static FoundCards findThreeA(const CardList& hand);
    static FoundCards findThreeWithOneCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeWithTwoCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findDoubleDoubleCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findFourWithTwoCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findFourWithTwoTwoCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findSingleDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findDoubleDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeOneDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findThreeTwoDragonCard(const CardList& hand, const CardsInfo& reference);
    static FoundCards findSingleCards(int n, const CardList& hand, const CardList& exclude, bool noTwos);
};

} // namespace zmz
