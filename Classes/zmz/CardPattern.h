#pragma once
// Pao De Kuai cards in one byte, their rank values, the hand order, and the recognition of a
// play's combination. The byte, the values and the order are the ones every poker-style game of
// the platform uses (table/CardMechanics.h); the combinations are this game's own: three aces are
// a bomb and never a triple, chains stop at the ace (triples at the king), and two pairs in a row
// are a combination of their own.

#include "table/CardMechanics.h"

#include <cstdint>

namespace zmz {

using table::Card;
using table::CardList;
using table::FoundCards;
using table::kBigJoker;
using table::kSmallJoker;

constexpr Card kHeartThree = 0x23;

// 3..13 as printed, ace 14, two 15, small joker 16, big joker 17; 0 for bytes that are no card.
int getCardValue(Card card);
// The suit nibble, 0..4.
int getCardColor(Card card);
// Higher value first, equal values in ascending suit: the order of hands, hints and plays.
bool sortCard(Card a, Card b);
void sortCards(CardList& cards);

enum CardsType : std::uint16_t {
    kTypeNone = 0,
    kTypeSingle = 1,
    kTypePair = 2,
    kTypeTriple = 3,
    kTypeThreeAces = 4,
    kTypeFour = 5,
    kTypeJokers = 6,
    kTypeThreeWithOne = 7,
    kTypeThreeWithTwo = 8,
    kTypeDoubleDouble = 9,
    kTypeFourWithTwo = 10,
    kTypeFourWithTwoTwo = 11,
    kTypeStraight = 12,
    kTypePairChain = 13,
    kTypeTripleChain = 14,
    kTypeTriplesWithSingles = 15,
    kTypeTriplesWithPairs = 16,
    kTypeInvalid = 255,
};

// A play's descriptor (type, value, count, bomb mark).
class CardsInfo : public table::PlayDescriptor<CardsInfo> {
public:
    // The plain order of combinations: two jokers over everything, a bomb over any other play,
    // else the same type (and count, for the chains) with a higher value. Plays on the table are
    // judged by LordUtil::isValidTakeOutCards, which knows this game's bomb order.
    bool greatThan(const CardsInfo& other) const;
};

class CardPattern {
public:
    // The combination of a sorted card list. The list is reordered in place so that the deciding
    // group comes first; the value is the rank of the first card afterwards.
    static CardsInfo parseCards(CardList& cards);
    static CardsInfo parseCards(CardList* cards);

    // Shape tests over a sorted list; some reorder it as parseCards describes.
    static bool isSingleDragon(const CardList& cards);
    static bool isDoubleDragon(const CardList& cards);
    static bool isThreeDragon(const CardList& cards);
    static bool isThreeWithOne(CardList& cards);
    static bool isThreeWithTwo(CardList& cards);
    static bool isFourCardBomb(const CardList& cards);
    static bool isDoubleDouble(CardList& cards);
    static bool isFourWithTwo(CardList& cards);
    static bool isFourWithTwoTwo(CardList& cards);
    static bool isThreeOneDragon(CardList& cards);
    static bool isThreeTwoDragon(CardList& cards);
    static int sortThreeWith(CardList& cards);
};

} // namespace zmz
