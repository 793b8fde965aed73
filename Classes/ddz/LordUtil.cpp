/*
 * Answers two questions about a hand: whether a selection may be played, and what to offer when
 * the player asks for a hint. Both rest on CardPattern::parseCards, which needs sorted cards, so
 * the entry points sort a copy first. A hint runs from prompt through table::pressHint to
 * searchOnce, which picks a finder by the type of the reference play; a finder that has no plain
 * answer turns to findBomb, and playBeats checks each candidate before it is offered. The finders
 * themselves expect a hand that is already sorted. The one piece of state kept between calls is
 * g_refind, which only the pair hint reads and which a validity check clears.
 */
#include "ddz/LordUtil.h"

#include "core/ZTLog.h"
#include "table/CardMechanics.h"
#include "table/Seats.h"

#include <algorithm>

namespace ddz {
namespace {

constexpr const char* kTag = "LordUtil";

// While false the pair hint offers true pairs; once they are used up it splits triples.
// Per thread: the client's hint button runs on the main thread, and a table's bots may run the
// same hint on a server's thread without moving the player's place in the hint cycle.
thread_local bool g_refind = false;

// The index is not checked, so callers keep it inside the list.
inline int val(const CardList& cards, std::size_t i)
{
    return getCardValue(cards[i]);
}

using table::findExactGroup;
using table::isLone;

void eraseCards(CardList& list, const CardList& cards)
{
    table::eraseFirstEqual(list, cards);
}

// The two must be different lists, as a container may not insert a range of itself.
void append(CardList& to, const CardList& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// Whether a parsed play may go on `last` (null: a lead). The rocket beats everything, nothing
// beats the rocket, a bomb beats every other play and a higher bomb; otherwise type and count
// must match and the value must be higher.
bool beats(const CardsInfo& play, const CardsInfo* last)
{
    // Comes before the test for a lead, so even a free lead has to form a real pattern.
    if (play.getCardsType() == kTypeNone || play.getCardsType() == kTypeInvalid) {
        return false;
    }
    if (last == nullptr) {
        return true;
    }
    // The rocket is settled before types are compared, because its type differs from nearly
    // everything it may land on.
    if (play.getCardsType() == kTypeRocket) {
        return true;
    }
    // Stands ahead of the bomb rule, so that a bomb cannot get past a rocket.
    if (last->getCardsType() == kTypeRocket) {
        return false;
    }
    if (play.getIsBomb() && !last->getIsBomb()) {
        return true;
    }
    // Bomb against bomb is decided here too. A chain's value is its top card: a five-card straight
    // up to 8 beats one up to 7, while a six-card straight up to 8 does not, since the counts
    // differ.
    return play.getCardsType() == last->getCardsType() && play.getCardsValue() > last->getCardsValue() &&
           play.getCardsCount() == last->getCardsCount();
}

// A finder puts kickers behind the main group, which need not be hand order: 8 8 8 K has to become
// K 8 8 8 before it is parsed. The candidate itself keeps its order.
bool playBeats(const CardList& cards, const CardsInfo& last)
{
    CardList sorted = cards;
    sortCards(sorted);
    return beats(CardPattern::parseCards(sorted), &last);
}

FoundCards findFourAbove(const CardList& hand, int above)
{
    return table::findFourAbove(hand, above);
}

// From the low end, the first value held exactly three times above `above`: a triple that is
// not part of a four.
FoundCards findExactTriple(const CardList& hand, int above)
{
    // The group starts at `start`, so the next two indexes are its other cards and stay inside the
    // hand.
    return findExactGroup(hand, 3, [&](int value, std::size_t start) {
        return value > above && !LordUtil::isJoker(hand[start + 1]) && !LordUtil::isJoker(hand[start + 2]);
    });
}

FoundCards findChainAbove(const CardList& hand, int lowLimit, std::size_t groupSize, std::size_t wanted)
{
    // 14 is the ace. A two is 15 and the jokers are higher, and by the rules of the game none of
    // them joins a chain.
    return table::findChainAbove(hand, lowLimit, groupSize, wanted, 14);
}

// The plane a plane-type reference asks for, without the bomb fallback.
FoundCards findPlaneAbove(const CardList& hand, const CardsInfo& reference)
{
    // The count covers the kickers as well, and only the triples are searched for. Eight cards
    // with single kickers give 8 / 4 * 3 = 6, and ten cards with pairs give 10 / 5 * 3 = 6: two
    // triples either way. A bare plane keeps its full count.
    std::size_t wanted = reference.getCardsCount();
    if (reference.getCardsType() == kTypePlaneWithSingles) {
        wanted = wanted / 4 * 3;
    } else if (reference.getCardsType() == kTypePlaneWithPairs) {
        wanted = wanted / 5 * 3;
    }
    // A count too small for one triple would otherwise ask for an empty chain.
    if (wanted < 3) {
        return std::nullopt;
    }
    return findChainAbove(hand, reference.getCardsValue(), 3, wanted);
}

// One step of the hint search against `reference`; `previous` is the hint shown before.
FoundCards searchOnce(const CardList& hand, const CardsInfo& last, const CardsInfo& reference,
                      const CardList& previous)
{
    switch (reference.getCardsType()) {
    case kTypeSingle: {
        // The threshold is the value of the play on the table, not of the reference; what moves
        // the walk forward is that the cards shown before are excluded.
        FoundCards single = LordUtil::findMiniSingleCard(hand, last.getCardsValue(), previous);
        if (single) {
            return single;
        }
        // The single finder has no bomb fallback of its own, so it is added here.
        return LordUtil::findBomb(hand, last);
    }
    case kTypePair:
        // The pair finder needs both plays: it climbs from the reference, then goes back to `last`
        // when it begins to split triples.
        return LordUtil::findDoubleCard(hand, last, reference);
    case kTypeTriple:
        return LordUtil::findThreeCard(hand, reference, false);
    case kTypeBomb:
        // The reference is a bomb once the walk has reached the bombs, so this step finds the next
        // higher four or, after those, the rocket.
        return LordUtil::findFourCard(hand, reference);
    case kTypeThreeWithOne:
        return LordUtil::findThreeWithOneCard(hand, reference);
    case kTypeThreeWithTwo:
        return LordUtil::findThreeWithTwoCard(hand, reference);
    case kTypeFourWithTwo:
        return LordUtil::findFourWithTwoCard(hand, reference);
    case kTypeFourWithTwoTwo:
        return LordUtil::findFourWithTwoTwoCard(hand, reference);
    case kTypeStraight:
        return LordUtil::findSingleDragonCard(hand, reference);
    case kTypePairChain:
        return LordUtil::findDoubleDragonCard(hand, reference);
    case kTypePlane:
        return LordUtil::findThreeDragonCard(hand, reference);
    case kTypePlaneWithSingles:
        return LordUtil::findThreeOneDragonCard(hand, reference);
    case kTypePlaneWithPairs:
        return LordUtil::findThreeTwoDragonCard(hand, reference);
    // A rocket as reference ends up here: nothing lies above it, so this step finds nothing.
    default:
        return std::nullopt;
    }
}

} // namespace

int LordUtil::getPosBySeat(int ownChair, int chair)
{
    const int pos = table::threeSeatPosition(ownChair, chair);
    ZTInfo(kTag, "getPosBySeat, selfSeatId=%d, seatId=%d, pos=%d", ownChair, chair, pos);
    return pos;
}

int LordUtil::getSeatByPos(int ownChair, int pos)
{
    const int chair = table::threeSeatChair(ownChair, pos);
    ZTInfo(kTag, "getSeatByPos, selfSeatId=%d, seatId=%d, pos=%d", ownChair, chair, pos);
    return chair;
}

// The high four bits decide and the low four do not matter: 0x4F is a joker, 0x3D is not.
bool LordUtil::isJoker(Card card)
{
    return card >= 0x40 && card <= 0x4F;
}

// Works on a sorted copy, so the caller's list keeps its order.
bool LordUtil::isBomb(const CardList& cards)
{
    CardList sorted = cards;
    sortCards(sorted);
    return CardPattern::parseCards(sorted).getIsBomb();
}

// True makes the next pair hint on this thread skip true pairs and go straight to splitting
// triples.
void LordUtil::setrefind(bool flag)
{
    g_refind = flag;
}

bool LordUtil::getrefind()
{
    return g_refind;
}

bool LordUtil::isValidTakeOutCards(const CardList& cards, const CardsInfo* last)
{
    // Cleared ahead of every return, so a refused or empty selection also sends the pair hint back
    // to true pairs.
    g_refind = false;
    if (cards.empty()) {
        ZTInfo(kTag, "cards is null");
        return false;
    }
    if (last != nullptr) {
        ZTInfo(kTag, "lastgciValue = %d cardType = %d cardCount = %d", last->getCardsValue(),
               last->getCardsType(), last->getCardsCount());
    }
    // A selection arrives in the order it was touched; the pattern is read from the hand order.
    CardList sorted = cards;
    sortCards(sorted);
    const CardsInfo info = CardPattern::parseCards(sorted);
    ZTInfo(kTag, "gciValue = %d cardType = %d, cardCount = %d", info.getCardsValue(), info.getCardsType(),
           info.getCardsCount());
    const bool valid = beats(info, last);
    // Only the log line depends on the rocket test; the answer is the same with or without it.
    if (!valid && !(last != nullptr && last->getCardsType() == kTypeRocket)) {
        ZTInfo(kTag, "isValidTakeOutCards is false");
    }
    return valid;
}

// A hand of one card can answer nothing but a single, so it is turned away early for other types.
// The search closures refer to the sorted copy and to `last`, which both outlive the call to
// pressHint.
FoundCards LordUtil::prompt(const CardList& hand, const CardsInfo* last, const CardList& lastPrompt)
{
    // nothing answers the rocket, not even from a previous hint's bomb walk
    if (last == nullptr || hand.empty() || (hand.size() == 1 && last->getCardsType() != kTypeSingle) ||
        last->getCardsType() == kTypeRocket) {
        return std::nullopt;
    }
    ZTInfo(kTag, " prompt cardscount = %d gci cardstype = %d gci_cardsValue = %d gci_cardscount = %d",
           static_cast<int>(hand.size()), last->getCardsType(), last->getCardsValue(), last->getCardsCount());
    CardList sorted = hand;
    sortCards(sorted);
    ZTInfo(kTag, "lastgci type = %d value = %d count = %d", last->getCardsType(), last->getCardsValue(),
           last->getCardsCount());

    // A candidate the table would refuse (kickers that make the play another pattern) is
    // skipped: the search goes on above it as if it had been shown.
    FoundCards found = table::pressHint(
        kTag, *last, last->getCardsType() == kTypeSingle, lastPrompt,
        [](CardList& cards) { return CardPattern::parseCards(cards); },
        [&](const CardsInfo& reference, const CardList& previous) {
            return searchOnce(sorted, *last, reference, previous);
        },
        [&](const CardList& candidate) { return playBeats(candidate, *last); });
    if (!found) {
        ZTInfo(kTag, "prompt cards is null!!! ");
        return std::nullopt;
    }
    // This governs logging only; a one-card answer to a single is returned without a line.
    if (found->size() > 1 || last->getCardsType() != kTypeSingle) {
        for (Card card : *found) {
            ZTInfo(kTag, "prompt cardValue = %d getCardColor = %d", getCardValue(card), getCardColor(card));
        }
    }
    return found;
}

// The list is changed in place and the same list is returned, not a copy.
CardList& LordUtil::removeSomeOfObjectsFromList(CardList& list, const CardList& cards)
{
    ZTInfo(kTag, "removeSomeOfObjectsFromList in");
    eraseCards(list, cards);
    return list;
}

FoundCards LordUtil::findSingleDragonCard(const CardList& cards)
{
    // Groups of one card, at least five cards in all, reaching no higher than the ace.
    return table::findLongestChain(cards, 1, 5, 14);
}

FoundCards LordUtil::findDoubleDragonCard(const CardList& cards)
{
    // The minimum is counted in cards: six cards are three pairs.
    return table::findLongestChain(cards, 2, 6, 14);
}

FoundCards LordUtil::findThreeDragonCard(const CardList& cards)
{
    // Six cards here are two triples, the shortest plane.
    return table::findLongestChain(cards, 3, 6, 14);
}

// When the hand is nothing but the two jokers, both are returned whatever the threshold or
// exclusion, so the answer may hold two cards. As a hint that is the rocket, which beats any
// single. Callers looking for a kicker cannot meet this case, because their hand also holds a
// triple.
FoundCards LordUtil::findMiniSingleCard(const CardList& hand, int threshold, const CardList& exclude)
{
    ZTInfo(kTag, "findMiniSingleCard nWithOutSize =%d", static_cast<int>(exclude.size()));
    const std::size_t n = hand.size();
    if (n == 2 && isJoker(hand[0]) && isJoker(hand[1])) {
        ZTInfo(kTag, "findMiniSingleCard arrCards is jokerbomb");
        return hand;
    }
    return table::findLowestSingle(hand, threshold, exclude);
}

// The jokers count only when they are the entire hand; a larger hand that includes both gets
// nothing.
FoundCards LordUtil::findMiniSingleCardJoker(const CardList& hand)
{
    if (hand.size() == 2 && isJoker(hand[0]) && isJoker(hand[1])) {
        return hand;
    }
    return std::nullopt;
}

// Runs in two phases, told apart by g_refind. Take a pair of 5 on the table and the hand K K 9 9 9
// 7 7. With the reference moving to the pair just shown, the presses give 7 7, then K K; then no
// true pair is left, the flag turns true and the triple yields 9 9. When no triple is left either,
// the flag is cleared and the bombs follow.
FoundCards LordUtil::findDoubleCard(const CardList& hand, const CardsInfo& last, const CardsInfo& reference)
{
    CardsInfo ref = reference;
    if (!g_refind) {
        FoundCards pair = findDoubleCardRefind(hand, ref.getCardsValue(), -1);
        if (pair) {
            return pair;
        }
        g_refind = true;
        // Splitting starts again from the play on the table. Left at the last pair shown, K in the
        // example, the search would pass over the triple of 9.
        ref = last;
    }
    FoundCards split = findThreeCard(hand, ref, true);
    if (split) {
        return split;
    }
    // Resets the phase so that the next round of presses begins with true pairs again.
    g_refind = false;
    return findBomb(hand, last);
}

FoundCards LordUtil::findDoubleCardRefind(const CardList& hand, int threshold, int excluded)
{
    // Both limits are strict on one side only: a value equal to the threshold is refused, and an
    // `excluded` of -1 matches no card, which is how findDoubleCard asks for no exclusion.
    return findExactGroup(hand, 2, [&](int value, std::size_t start) {
        if (value <= threshold || value == excluded || isJoker(hand[start])) {
            return false;
        }
        ZTInfo(kTag, "findDoubleCardRefind  i-1 = %d i=%d", static_cast<int>(start), static_cast<int>(start + 1));
        return true;
    });
}

// Prefers a value held exactly twice and breaks up a larger group only when there is none. With
// `anyPair` the preference is skipped and the lowest two equal neighbours are taken at once.
FoundCards LordUtil::findMiniDoubleCard(const CardList& hand, int threshold, int excluded, bool anyPair)
{
    auto wanted = [&](int value, Card card) { return value > threshold && value != excluded && !isJoker(card); };
    if (!anyPair) {
        FoundCards pair = findExactGroup(hand, 2, [&](int value, std::size_t start) { return wanted(value, hand[start]); });
        if (pair) {
            return pair;
        }
    }
    // The index runs from the last card down to 1, so i - 1 is always valid, and a hand of no
    // cards or one card never enters the loop.
    for (std::size_t i = hand.size(); i-- > 1;) {
        const int value = val(hand, i);
        if (val(hand, i - 1) == value && wanted(value, hand[i])) {
            return CardList{hand[i - 1], hand[i]};
        }
    }
    return std::nullopt;
}

// With `pairOnly` the answer is two cards out of the lowest fitting triple, otherwise the whole
// triple.
FoundCards LordUtil::findThreeCard(const CardList& hand, const CardsInfo& reference, bool pairOnly)
{
    FoundCards triple = table::findLowestTriple(hand, reference.getCardsValue(), pairOnly);
    // A pair-only search must report its failure instead of offering a bomb: findDoubleCard relies
    // on the empty answer to leave the splitting phase, and it then looks for bombs against the
    // original play.
    if (triple || pairOnly) {
        return triple;
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findFourCard(const CardList& hand, const CardsInfo& last)
{
    return findBomb(hand, last);
}

FoundCards LordUtil::findBomb(const CardList& hand, const CardsInfo& last)
{
    if (last.getCardsType() == kTypeRocket) {
        return std::nullopt;
    }
    // Against a play that is not a bomb, -1 lets a four of any value through; against a bomb only
    // a higher four will do.
    FoundCards four = findFourAbove(hand, last.getIsBomb() ? last.getCardsValue() : -1);
    if (four) {
        return four;
    }
    // The hand is sorted highest first, so if both jokers are held they are its first two cards.
    // The rocket is tried after the fours and so is kept for last.
    if (hand.size() >= 2 && isJoker(hand[0]) && isJoker(hand[1])) {
        return CardList{hand[0], hand[1]};
    }
    return std::nullopt;
}

FoundCards LordUtil::findThreeWithOneCard(const CardList& hand, const CardsInfo& reference)
{
    // An exact triple is asked for so that a four is not broken up to make this play.
    FoundCards triple = findExactTriple(hand, reference.getCardsValue());
    if (triple) {
        // The kicker's own value does not count in the comparison, hence the threshold of 0.
        // Against 5 5 5 with a kicker, the hand K 8 8 8 gives 8 8 8 K.
        FoundCards single = findMiniSingleCard(hand, 0, *triple);
        if (single) {
            append(*triple, *single);
            return triple;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findThreeWithTwoCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards triple = findExactTriple(hand, reference.getCardsValue());
    if (triple) {
        // The triple's value must be excluded, because the finder may split larger groups: from K
        // 8 8 8 it would otherwise take two of the 8s that the triple already uses.
        FoundCards pair = findMiniDoubleCard(hand, 0, getCardValue(triple->front()), false);
        if (pair) {
            append(*triple, *pair);
            return triple;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findFourWithTwoCard(const CardList& hand, const CardsInfo& reference)
{
    // Only a true four carries kickers; the rocket is offered by the bomb fallback.
    FoundCards four = findFourAbove(hand, reference.getCardsValue());
    if (four) {
        // The four is passed as the exclusion so that its own cards do not come back as kickers.
        // Without two others, the search moves on to a bare bomb.
        FoundCards kickers = findSingleCards(2, hand, *four);
        if (kickers) {
            append(*four, *kickers);
            return four;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findFourWithTwoTwoCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards four = findFourAbove(hand, reference.getCardsValue());
    if (four) {
        const int fourValue = getCardValue(four->front());
        FoundCards first = findMiniDoubleCard(hand, 0, fourValue, false);
        if (first) {
            // Starting above the first pair's value keeps the second search from returning the
            // same cards.
            FoundCards second = findMiniDoubleCard(hand, getCardValue(first->front()), fourValue, false);
            if (second) {
                append(*four, *first);
                append(*four, *second);
                return four;
            }
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findSingleDragonCard(const CardList& hand, const CardsInfo& reference)
{
    // The value is the top card, so the lowest card follows from the count: a straight of five up
    // to 9 begins at 9 - 5 + 1 = 5.
    const int count = reference.getCardsCount();
    ZTInfo(kTag, "findSingleDragonCard ,cards->size() = %d  miniCard= %d", static_cast<int>(hand.size()),
           reference.getCardsValue() - count + 1);
    FoundCards run = table::findRunAbove(hand, reference.getCardsValue(), count, 1, 14);
    return run ? run : findBomb(hand, reference);
}

FoundCards LordUtil::findDoubleDragonCard(const CardList& hand, const CardsInfo& reference)
{
    // The length is passed in cards, not in pairs: a chain of three pairs asks for 6.
    FoundCards run = table::findRunAbove(hand, reference.getCardsValue(), reference.getCardsCount(), 2, 14);
    return run ? run : findBomb(hand, reference);
}

FoundCards LordUtil::findThreeDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards plane = findPlaneAbove(hand, reference);
    if (plane) {
        return plane;
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findThreeOneDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards plane = findPlaneAbove(hand, reference);
    if (plane) {
        // Each triple carries one single, so an eight-card play needs 8 / 4 = 2 kickers.
        FoundCards kickers = findSingleCards(reference.getCardsCount() / 4, hand, *plane);
        if (kickers) {
            append(*plane, *kickers);
            return plane;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findThreeTwoDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards plane = findPlaneAbove(hand, reference);
    if (plane) {
        // The plane's cards leave a working copy of the hand first, which is why the pair searches
        // below need neither a threshold nor an excluded value.
        CardList rest = hand;
        eraseCards(rest, *plane);
        CardList pairs;
        // Each triple with its pair makes five cards, so ten cards need two pairs.
        const int wanted = reference.getCardsCount() / 5;
        bool complete = true;
        for (int k = 0; k < wanted; ++k) {
            FoundCards pair = findMiniDoubleCard(rest, -1, -1, false);
            if (!pair) {
                complete = false;
                break;
            }
            // The pair has to go before the next search, or the same two cards would be found
            // again.
            eraseCards(rest, *pair);
            append(pairs, *pair);
        }
        // With too few pairs the plane is given up as a whole and a bomb is tried instead.
        if (complete) {
            sortCards(pairs);
            append(*plane, pairs);
            return plane;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findSingleCards(int n, const CardList& hand, const CardList& exclude)
{
    return table::pickKickers(n, hand, exclude, false);
}

std::string LordUtil::formatGold(std::int64_t amount)
{
    // 9999 stays "9999", 12000 becomes "12k" and 12345 becomes "12k+". Negative amounts also leave
    // here, written out in full.
    if (amount < 10000) {
        return std::to_string(amount);
    }
    std::string text = std::to_string(amount / 1000) + "k";
    if (amount % 1000 != 0) {
        text += "+";
    }
    return text;
}

} // namespace ddz
