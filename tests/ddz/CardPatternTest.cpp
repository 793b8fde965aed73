/*
 * Checks how a Dou Dizhu hand is classified and when one play beats another. A hand text becomes a
 * sorted list, parseCards turns that list into type, value and count while moving the main group
 * to the front, and greatThan compares two such results. The card value and sort tests come first
 * because the parsing cases start from sorted lists. The bulk of the cases sit in tables that run
 * through one parameterised test body each.
 */
#include "ddz/CardPattern.h"

#include "CardText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ddz::CardList;
using ddz::CardPattern;
using ddz::CardsInfo;
using ddztest::cards;
using ddztest::sortedCards;
using ddztest::text;

namespace {

// Sorts before parsing, as the callers of parseCards here do. Any reordering that parseCards makes
// stays in the local list and is dropped, so this suits the comparisons, which need the result
// alone.
CardsInfo parse(const std::string& hand)
{
    CardList list = sortedCards(hand);
    return CardPattern::parseCards(list);
}

} // namespace

TEST(CardValue, RanksJokersAndNonCards)
{
    struct Case {
        ddz::Card card;
        int value;
    };
    // The high four bits are the suit and the low four the rank: 0x3D is suit 3, rank 13. Rank 1
    // counts as 14 and rank 2 as 15, above the king, and the jokers follow with 16 and 17. Bytes
    // that name no card give 0, including 0x41, which has the jokers' high bits but not their
    // ranks.
    const Case table[] = {
        {0x03, 3}, {0x13, 3}, {0x0D, 13}, {0x3D, 13}, {0x01, 14}, {0x31, 14}, {0x02, 15}, {0x22, 15},
        {0x4E, 16}, {0x4F, 17}, {0x00, 0}, {0xFF, 0}, {0x0E, 0}, {0x50, 0}, {0x41, 0},
    };
    for (const Case& c : table) {
        EXPECT_EQ(ddz::getCardValue(c.card), c.value) << "card " << int(c.card);
    }
    EXPECT_EQ(ddz::getCardColor(0x3D), 3);
    EXPECT_EQ(ddz::getCardColor(0x4F), 4);
}

TEST(SortCard, JokersThenTwosThenAcesThenKingsDown)
{
    // True means that the first card goes in front of the second. Rank decides before suit, so
    // 0x04 precedes 0x33 although its suit is lower.
    EXPECT_TRUE(ddz::sortCard(0x4F, 0x4E));
    EXPECT_TRUE(ddz::sortCard(0x4E, 0x02));
    EXPECT_TRUE(ddz::sortCard(0x02, 0x31));
    EXPECT_TRUE(ddz::sortCard(0x31, 0x0D));
    EXPECT_TRUE(ddz::sortCard(0x04, 0x33));
    // equal rank: ascending suit
    EXPECT_TRUE(ddz::sortCard(0x05, 0x15));
    // Both directions cannot be true, and a card does not precede itself; a standard sort needs
    // such a strict order.
    EXPECT_FALSE(ddz::sortCard(0x15, 0x05));
    EXPECT_FALSE(ddz::sortCard(0x15, 0x15));
}

TEST(SortCard, WholeDeckComesOutInHandOrder)
{
    CardList deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            deck.push_back(static_cast<ddz::Card>(suit * 16 + rank));
        }
    }
    deck.push_back(0x4E);
    deck.push_back(0x4F);
    // Reversing makes equal ranks arrive with their suits descending, so the ascending suits
    // checked below have to come from the sort.
    std::reverse(deck.begin(), deck.end());
    ddz::sortCards(deck);
    ASSERT_EQ(deck.size(), 54u);
    EXPECT_EQ(deck[0], 0x4F);
    EXPECT_EQ(deck[1], 0x4E);
    // After the two jokers the twos fill positions 2 to 5 and the aces start at 6; the last of the
    // 54 cards is the three of suit 3.
    EXPECT_EQ(deck[2], 0x02);
    EXPECT_EQ(deck[5], 0x32);
    EXPECT_EQ(deck[6], 0x01);
    EXPECT_EQ(deck[53], 0x33);
    for (std::size_t i = 1; i < deck.size(); ++i) {
        const int a = ddz::getCardValue(deck[i - 1]);
        const int b = ddz::getCardValue(deck[i]);
        ASSERT_GE(a, b) << i;
        if (a == b) {
            // Equal values must have strictly rising suits, which also rules out a card that
            // appears twice.
            ASSERT_LT(deck[i - 1] >> 4, deck[i] >> 4) << i;
        }
    }
}

// One hand and what parseCards must report for it. For "K 5 5 5" the sorted list starts with the
// king, yet the value is 5 and the list must come out as "5 5 5 K", because the triple decides the
// comparison and the king is a kicker.
struct PatternCase {
    const char* hand;
    int type;
    int value;
    int count;
    const char* reordered; // nullptr: a pattern keeps the sorted order; a non-pattern may be shuffled
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as PatternCase; elsewhere failures would show raw bytes.
void PrintTo(const PatternCase& c, std::ostream* out)
{
    *out << '"' << c.hand << "\" -> type " << c.type << ", value " << c.value << ", count " << c.count;
}

// GoogleTest accepts letters, digits and underscores in a case name. Hand texts contain ranks,
// joker letters and spaces, and caseName turns the spaces into underscores.
std::string patternName(const ::testing::TestParamInfo<PatternCase>& info)
{
    return ddztest::caseName(info.index, info.param.hand);
}

class ParseCardsTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ParseCardsTable, TypeValueCountAndMainGroupFirst)
{
    const PatternCase& c = GetParam();
    CardList list = sortedCards(c.hand);
    // parseCards works on the list in place, so the order before the call has to be saved to be
    // compared later.
    const CardList before = list;
    const CardsInfo info = CardPattern::parseCards(list);
    EXPECT_EQ(info.getCardsType(), c.type) << c.hand;
    EXPECT_EQ(info.getCardsValue(), c.value) << c.hand;
    EXPECT_EQ(info.getCardsCount(), c.count) << c.hand;
    // Four equal cards and the rocket are bombs; four with two singles or two pairs is not,
    // although it contains four equal cards.
    EXPECT_EQ(info.getIsBomb(), c.type == ddz::kTypeBomb || c.type == ddz::kTypeRocket) << c.hand;
    // A non-pattern without an expected order falls through both branches, so its order after the
    // call is left open.
    if (c.reordered != nullptr) {
        EXPECT_EQ(text(list), c.reordered) << c.hand;
    } else if (c.type != ddz::kTypeInvalid) {
        EXPECT_EQ(text(list), text(before)) << c.hand;
    }
}

// Every type, then the shapes that are not a pattern.
INSTANTIATE_TEST_SUITE_P(Types, ParseCardsTable, ::testing::Values(
    PatternCase{"", 0, 0, 0, nullptr},
    PatternCase{"x", 1, 16, 1, nullptr},
    PatternCase{"3", 1, 3, 1, nullptr},
    PatternCase{"2", 1, 15, 1, nullptr},
    PatternCase{"5 5", 2, 5, 2, nullptr},
    PatternCase{"2 2", 2, 15, 2, nullptr},
    PatternCase{"7 7 7", 3, 7, 3, nullptr},
    PatternCase{"9 9 9 9", 4, 9, 4, nullptr},
    PatternCase{"2 2 2 2", 4, 15, 4, nullptr},
    PatternCase{"x X", 5, 17, 2, "X x"},
    PatternCase{"K 5 5 5", 6, 5, 4, "5 5 5 K"},
    PatternCase{"9 9 9 3", 6, 9, 4, nullptr},
    PatternCase{"X 3 3 3", 6, 3, 4, "3 3 3 X"},
    PatternCase{"7 7 5 5 5", 7, 5, 5, "5 5 5 7 7"},
    PatternCase{"9 9 9 4 4", 7, 9, 5, nullptr},
    PatternCase{"8 8 8 8 4 3", 8, 8, 6, nullptr},
    PatternCase{"9 9 4 4 4 4", 8, 4, 6, "4 4 4 4 9 9"},
    PatternCase{"9 5 5 5 5 3", 8, 5, 6, "5 5 5 5 9 3"},
    PatternCase{"X x 5 5 5 5", 8, 5, 6, "5 5 5 5 X x"},
    PatternCase{"6 6 6 6 5 5 3 3", 9, 6, 8, nullptr},
    PatternCase{"9 9 6 6 6 6 3 3", 9, 6, 8, "6 6 6 6 9 9 3 3"},
    PatternCase{"9 9 7 7 4 4 4 4", 9, 4, 8, "4 4 4 4 9 9 7 7"},
    PatternCase{"7 7 7 7 5 5 5 5", 9, 7, 8, nullptr},
    PatternCase{"T J Q K A", 10, 14, 5, "A K Q J T"},
    PatternCase{"3 4 5 6 7", 10, 7, 5, "7 6 5 4 3"},
    PatternCase{"3 4 5 6 7 8 9 T J Q K A", 10, 14, 12, "A K Q J T 9 8 7 6 5 4 3"},
    PatternCase{"3 3 4 4 5 5", 11, 5, 6, "5 5 4 4 3 3"},
    PatternCase{"T T J J Q Q K K A A", 11, 14, 10, "A A K K Q Q J J T T"},
    PatternCase{"3 3 3 4 4 4", 12, 4, 6, "4 4 4 3 3 3"},
    PatternCase{"K K K A A A", 12, 14, 6, "A A A K K K"},
    PatternCase{"3 3 3 4 4 4 5 5 5 6 6 6", 12, 6, 12, "6 6 6 5 5 5 4 4 4 3 3 3"},
    PatternCase{"3 3 3 4 4 4 7 9", 13, 4, 8, "4 4 4 3 3 3 9 7"},
    PatternCase{"7 7 7 5 5 5 4 4 4 3 3 3", 13, 5, 12, "5 5 5 4 4 4 3 3 3 7 7 7"},
    PatternCase{"2 K K K Q Q Q 3", 13, 13, 8, "K K K Q Q Q 2 3"},
    PatternCase{"6 6 6 6 5 5 5 3", 13, 6, 8, "6 6 6 5 5 5 6 3"},
    PatternCase{"3 3 3 4 4 4 5 5 6 6", 14, 4, 10, "4 4 4 3 3 3 6 6 5 5"},
    PatternCase{"9 9 9 T T T 2 2 x X", 255, 0, 0, nullptr},
    PatternCase{"9 9 9 T T T 2 2 A A", 14, 10, 10, "T T T 9 9 9 2 2 A A"},
    PatternCase{"5 5 5 5 K K K Q Q Q", 14, 13, 10, "K K K Q Q Q 5 5 5 5"}), patternName);

// Shapes close to a pattern that must be refused: a two in a chain, a gap in a run, kickers of
// mixed kinds. The value is 0 throughout, but the count differs with size: "5 5 5 3 4" still
// reports its 5 cards, whereas the hands of six or more cards report 0.
INSTANTIATE_TEST_SUITE_P(NotAPattern, ParseCardsTable, ::testing::Values(
    PatternCase{"5 6", 255, 0, 2, nullptr},
    PatternCase{"x 2", 255, 0, 2, nullptr},
    PatternCase{"7 7 6", 255, 0, 3, nullptr},
    PatternCase{"9 9 4 3", 255, 0, 4, nullptr},
    PatternCase{"9 9 4 4", 255, 0, 4, nullptr},
    PatternCase{"J Q K A 2", 255, 0, 5, nullptr},
    PatternCase{"3 4 5 6 8", 255, 0, 5, nullptr},
    PatternCase{"5 5 5 5 3", 255, 0, 5, nullptr},
    PatternCase{"5 5 5 3 4", 255, 0, 5, nullptr},
    PatternCase{"3 3 4 4 6 6", 255, 0, 0, nullptr},
    PatternCase{"K K A A 2 2", 255, 0, 0, nullptr},
    PatternCase{"A A A 2 2 2", 255, 0, 0, nullptr},
    PatternCase{"3 3 3 5 5 5", 255, 0, 0, nullptr},
    PatternCase{"9 9 8 8 4 4 4 4 3", 255, 0, 0, nullptr},
    PatternCase{"6 6 6 6 5 5 3 4", 255, 0, 0, nullptr},
    PatternCase{"3 3 3 4 4 4 5 5 6 7", 255, 0, 0, nullptr},
    // a run of triples longer than the kickers allow is no shorter plane with kickers
    PatternCase{"3 3 3 4 4 4 5 5 5 5", 255, 0, 0, nullptr},
    PatternCase{"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8", 255, 0, 0, nullptr},
    PatternCase{"3 4 5 6 7 8 9 T J Q K A A", 255, 0, 0, nullptr}), patternName);

TEST(ParseCards, NullListIsNoCards)
{
    // The cast selects the form of parseCards that takes a pointer; the other tests pass the list
    // itself.
    const CardsInfo info = CardPattern::parseCards(static_cast<CardList*>(nullptr));
    EXPECT_EQ(info.getCardsType(), ddz::kTypeNone);
    EXPECT_EQ(info.getCardsCount(), 0);
}

TEST(ParseCards, LogsTheSizeOnceAndNothingPerCard)
{
    testsupport::LogCapture log;
    CardList list = sortedCards("3 3 3 4 4 4 5 5 6 6");
    (void)CardPattern::parseCards(list);
    // The first check finds the size line once, and the second shows that this line is the whole
    // output for ten cards.
    EXPECT_EQ(log.count("parseCards cards->size() = 10"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ShapeTests, RejectWrongSizesWithoutTouchingTheList)
{
    // Three cards are too few for each of these shapes. The text is compared after the last of the
    // calls, so a test that reordered the list before refusing would show up.
    CardList three = sortedCards("5 5 5");
    EXPECT_FALSE(CardPattern::isFourCardBomb(three));
    EXPECT_FALSE(CardPattern::isThreeWithOne(three));
    EXPECT_FALSE(CardPattern::isThreeWithTwo(three));
    EXPECT_FALSE(CardPattern::isFourWithTwo(three));
    EXPECT_FALSE(CardPattern::isFourWithTwoTwo(three));
    EXPECT_FALSE(CardPattern::isThreeOneDragon(three));
    EXPECT_FALSE(CardPattern::isThreeTwoDragon(three));
    EXPECT_FALSE(CardPattern::isDoubleDragon(three));
    EXPECT_EQ(text(three), "5 5 5");
    CardList empty;
    EXPECT_FALSE(CardPattern::isSingleDragon(empty));
    EXPECT_FALSE(CardPattern::isDoubleDragon(empty));
    EXPECT_FALSE(CardPattern::isThreeDragon(empty));
    // The result is the number of triples in the leading chain, so an empty list gives 0.
    EXPECT_EQ(CardPattern::sortThreeWith(empty), 0);
}

TEST(ShapeTests, SortThreeWithRestartsOnlyInTheFirstHalf)
{
    // 7 7 7 leads, but the longer chain 5-4-3 starts before the middle and replaces it
    CardList a = sortedCards("7 7 7 5 5 5 4 4 4 3 3 3");
    // Three is the length of the chain 5-4-3 in triples, not the number of triples in the hand,
    // which is four. The lone 7 7 7 ends up behind the chain as kickers.
    EXPECT_EQ(CardPattern::sortThreeWith(a), 3);
    EXPECT_EQ(text(a), "5 5 5 4 4 4 3 3 3 7 7 7");
    // past the middle a triple that does not continue the chain goes with the others
    CardList b = sortedCards("K K K Q Q Q 8 8 8 4");
    // K-Q is a chain of two. The 8 8 8 starts at position 6 of 10 and does not follow on from the
    // queens, so it stays behind with the 4.
    EXPECT_EQ(CardPattern::sortThreeWith(b), 2);
    EXPECT_EQ(text(b), "K K K Q Q Q 8 8 8 4");
    // twos and jokers never join a chain
    CardList c = sortedCards("2 2 2 A A A K K K");
    // The twos sort to the front but are moved behind the A-K chain, which leaves two triples in
    // the count.
    EXPECT_EQ(CardPattern::sortThreeWith(c), 2);
    EXPECT_EQ(text(c), "A A A K K K 2 2 2");
}

// One play laid on another; beats is the expected answer for play against last, in that direction.
struct BeatCase {
    const char* play;
    const char* last;
    bool beats;
};

void PrintTo(const BeatCase& c, std::ostream* out)
{
    *out << '"' << c.play << "\" on \"" << c.last << (c.beats ? "\" beats" : "\" does not beat");
}

std::string beatName(const ::testing::TestParamInfo<BeatCase>& info)
{
    return ddztest::caseName(info.index, info.param.play, info.param.last);
}

class GreatThanTable : public ::testing::TestWithParam<BeatCase> {};

// Each side is parsed separately and greatThan is asked of the new play with the earlier one as
// argument, so swapping the two sides asks a different question.
TEST_P(GreatThanTable, FollowsTypeCountValueAndBombOrder)
{
    const BeatCase& c = GetParam();
    EXPECT_EQ(parse(c.play).greatThan(parse(c.last)), c.beats) << c.play << " on " << c.last;
}

// Same type and count, so the value decides, and an equal value does not win. Kickers have no say:
// "K K K 3" beats "Q Q Q A", while "3 3 3 K" loses to "Q Q Q 4".
INSTANTIATE_TEST_SUITE_P(ValueOrder, GreatThanTable, ::testing::Values(
    BeatCase{"4", "3", true},
    BeatCase{"3", "4", false},
    BeatCase{"4", "4", false},
    BeatCase{"A", "K", true},
    BeatCase{"2", "A", true},
    BeatCase{"A", "2", false},
    BeatCase{"x", "2", true},
    BeatCase{"X", "x", true},
    BeatCase{"x", "X", false},
    BeatCase{"5 5", "4 4", true},
    BeatCase{"4 4", "5 5", false},
    BeatCase{"2 2", "A A", true},
    BeatCase{"3 3 3 K", "Q Q Q 4", false},
    BeatCase{"K K K 3", "Q Q Q A", true}), beatName);

// Without a bomb, type and count must match before values are looked at. Six cards up to 9 do not
// beat five cards up to 7, but five cards up to 9 do.
INSTANTIATE_TEST_SUITE_P(TypesAndCounts, GreatThanTable, ::testing::Values(
    BeatCase{"5 5 5", "4 4", false},
    BeatCase{"5 5", "4 4 4", false},
    BeatCase{"5 5 5 3", "4 4 4 3 3", false},
    BeatCase{"4 5 6 7 8 9", "3 4 5 6 7", false},
    BeatCase{"5 6 7 8 9", "3 4 5 6 7", true},
    BeatCase{"4 4 5 5 6 6 7 7", "3 3 4 4 5 5", false},
    BeatCase{"6 6 7 7 8 8", "3 3 4 4 5 5", true},
    BeatCase{"5 5 5 6 6 6", "3 3 3 4 4 4", true},
    BeatCase{"9 9 9 9 3 4", "8 8 8 8 K A", true},
    BeatCase{"9 9 9 9 3 3 4 4", "8 8 8 8 K K A A", true}), beatName);

// Four equal cards beat plays of another type or length, and among themselves the higher rank
// wins. "A A A A K Q" loses to four threes because its two kickers make it an ordinary play; the
// rocket beats four twos and is beaten by none of these plays.
INSTANTIATE_TEST_SUITE_P(BombsAndRocket, GreatThanTable, ::testing::Values(
    BeatCase{"3 3 3 3", "2", true},
    BeatCase{"3 3 3 3", "x", true},
    BeatCase{"3 3 3 3", "3 3 4 4 5 5", true},
    BeatCase{"3 3 3 3", "3 3 3 4 4 4 5 5 6 6", true},
    BeatCase{"3 3 3 3", "A A A A K Q", true},
    BeatCase{"3 3 3 3 4 4", "2 2 2 2", false},
    BeatCase{"9 9 9 9", "8 8 8 8", true},
    BeatCase{"8 8 8 8", "9 9 9 9", false},
    BeatCase{"2 2 2 2", "A A A A", true},
    BeatCase{"x X", "2 2 2 2", true},
    BeatCase{"x X", "3", true},
    BeatCase{"2 2 2 2", "x X", false},
    BeatCase{"3 4 5 6 7 8 9 T J Q K A", "x X", false},
    BeatCase{"2", "x X", false}), beatName);
