#pragma once
// Dou Dizhu cards in one byte, their rank values, the hand order, and the recognition of a play's
// pattern. Everything here is pure and allocation-light: the hint search calls it for every
// candidate it considers.

#include "table/CardMechanics.h"

#include <cstdint>
#include <vector>

namespace ddz {

using Card = std::uint8_t;
using CardList = std::vector<Card>;

// High nibble suit (0 diamond, 1 club, 2 heart, 3 spade, 4 joker), low nibble rank (1 ace .. 13
// king; 14 small joker, 15 big joker). Byte 0 is a face-down card, 255 an empty slot.
constexpr Card kSmallJoker = 0x4E;
constexpr Card kBigJoker = 0x4F;

// Comparison value: 3..13 as printed, ace 14, two 15, small joker 16, big joker 17. Bytes that
// are no card of the deck (0, 255, unknown suits or ranks) are worth 0, so they never join a
// chain and never beat anything.
int getCardValue(Card card);

// The suit nibble, 0..4.
int getCardColor(Card card);

// Descending by value; cards of equal value in ascending suit. Every hand and every play is
// sorted with it before its pattern is read.
bool sortCard(Card a, Card b);

// Sorts a card list in place with sortCard.
void sortCards(CardList& cards);

enum CardsType : std::uint16_t {
    kTypeNone = 0,
    kTypeSingle = 1,
    kTypePair = 2,
    kTypeTriple = 3,
    kTypeBomb = 4,
    kTypeRocket = 5,
    kTypeThreeWithOne = 6,
    kTypeThreeWithTwo = 7,
    kTypeFourWithTwo = 8,
    kTypeFourWithTwoTwo = 9,
    kTypeStraight = 10,
    kTypePairChain = 11,
    kTypePlane = 12,
    kTypePlaneWithSingles = 13,
    kTypePlaneWithPairs = 14,
    kTypeInvalid = 255,
};

// Descriptor of a play. A small value: parsing hands one back by value, so it can neither leak
// nor outlive the frame it was made in.
class CardsInfo : public table::PlayDescriptor<CardsInfo> {
public:
    // True when this play beats `other` on the table.
    bool greatThan(const CardsInfo& other) const;
};

class CardPattern {
public:
    // The pattern of a sorted card list. The list is reordered in place so that the main group
    // comes first (the four before its kickers, the triples before theirs).
    static CardsInfo parseCards(CardList& cards);
    static CardsInfo parseCards(CardList* cards);

    // Shape tests over a sorted list; some of them reorder it as parseCards describes.
    static bool isSingleDragon(const CardList& cards);
    static bool isDoubleDragon(const CardList& cards);
    static bool isThreeDragon(const CardList& cards);
    static bool isThreeWithOne(CardList& cards);
    static bool isThreeWithTwo(CardList& cards);
    static bool isFourCardBomb(const CardList& cards);
    static bool isFourWithTwo(CardList& cards);
    static bool isFourWithTwoTwo(CardList& cards);
    static bool isThreeOneDragon(CardList& cards);
    static bool isThreeTwoDragon(CardList& cards);

    // Moves the chain of triples it settles on to the front; returns the number of triples in it.
    static int sortThreeWith(CardList& cards);
};

} // namespace ddz
