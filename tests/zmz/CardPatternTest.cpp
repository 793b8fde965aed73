// Pao De Kuai combinations: every type with its value and reordering, the shapes that look like
// Dou Dizhu's but are not, and the plain order of greatThan.
#include "RulesFixture.h"

#include <vector>

using zmz::CardList;
using zmz::CardPattern;
using zmz::CardsInfo;
using zmztest::cards;
using zmztest::info;
using zmztest::sorted;
using zmztest::text;

namespace {

// One row of the table below: the cards as typed, the expected type and value, and the expected
// list order after parsing.
struct ParseCase {
    const char* cards;
    int type;
    // Rank of the leading group, as in 2 2 2 5, which gives 15; not compared when the type is
    // kTypeInvalid.
    int value;
    const char* reordered; // the list after parsing, "" when it must stay in hand order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; without it, failures would show the row as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.cards;
}

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, TypeValueCountAndOrder)
{
    const ParseCase& c = GetParam();
    CardList list = sorted(cards(c.cards));
    // parseCards rearranges the list it is given, so the hand order has to be copied before the
    // call.
    const CardList before = list;
    const CardsInfo result = CardPattern::parseCards(list);
    EXPECT_EQ(result.getCardsType(), c.type);
    if (c.type != zmz::kTypeInvalid) {
        EXPECT_EQ(result.getCardsValue(), c.value);
        EXPECT_EQ(result.getCardsCount(), before.size());
    }
    // Checked for invalid rows too: a rejected list must not count as a bomb.
    EXPECT_EQ(result.getIsBomb(), c.type == 4 || c.type == 5 || c.type == 6);
    if (c.type != zmz::kTypeInvalid) {
        // The leading group comes first and the attached cards follow: K K 3 3 3 becomes 3 3 3 K
        // K.
        EXPECT_EQ(text(list), *c.reordered ? std::string(c.reordered) : text(before));
    }
    // Sorting again undoes the rearrangement, so this compares the cards alone, for rejected lists
    // as well.
    EXPECT_EQ(sorted(list), before) << "no card lost or added";
}

// A A A is a bomb of its own, so A A A 5 is 255 while 2 2 2 5 is type 7. In the row of fifteen
// cards, K K K K serves as two of the three pairs that three triples need. Twelve cards from 3 3 3
// to 6 6 6 are four triples of type 14, not three triples with three single cards.
INSTANTIATE_TEST_SUITE_P(
    EveryType, Parse,
    ::testing::Values(ParseCase{"7", 1, 7, ""}, ParseCase{"X", 1, 17, ""}, ParseCase{"9 9", 2, 9, ""},
                      ParseCase{"x X", 6, 17, ""}, ParseCase{"8 9", 255, 0, ""}, ParseCase{"2 2 2", 3, 15, ""},
                      ParseCase{"A A A", 4, 14, ""}, ParseCase{"3 3 3 3", 5, 3, ""},
                      ParseCase{"A A A A", 5, 14, ""}, ParseCase{"5 5 5 K", 7, 5, "5 5 5 K"},
                      ParseCase{"2 2 2 5", 7, 15, ""}, ParseCase{"A A A 5", 255, 0, ""},
                      ParseCase{"K K Q Q", 9, 13, ""}, ParseCase{"4 4 3 3", 9, 4, ""},
                      ParseCase{"2 2 A A", 255, 0, ""}, ParseCase{"K K J J", 255, 0, ""},
                      ParseCase{"9 9 9 4 4", 8, 9, ""}, ParseCase{"K K 3 3 3", 8, 3, "3 3 3 K K"},
                      ParseCase{"A A A K K", 255, 0, ""}, ParseCase{"T J Q K A", 12, 14, ""},
                      ParseCase{"3 4 5 6 7 8 9 T J Q K A", 12, 14, ""}, ParseCase{"2 A K Q J", 255, 0, ""},
                      ParseCase{"A A K K Q Q", 13, 14, ""}, ParseCase{"5 5 4 4 3 3", 13, 5, ""},
                      ParseCase{"K K K Q Q Q", 14, 13, ""}, ParseCase{"A A A K K K", 255, 0, ""},
                      ParseCase{"5 5 5 5 4 3", 10, 5, ""}, ParseCase{"9 8 8 8 8 3", 10, 8, "8 8 8 8 9 3"},
                      ParseCase{"K Q 7 7 7 7", 10, 7, "7 7 7 7 K Q"},
                      ParseCase{"5 5 5 5 4 4 3 3", 11, 5, ""}, ParseCase{"9 9 7 7 7 7 3 3", 11, 7, "7 7 7 7 9 9 3 3"},
                      ParseCase{"A A A K K K 5 4", 15, 14, ""}, ParseCase{"2 8 8 8 7 7 7 3", 15, 8, "8 8 8 7 7 7 2 3"},
                      ParseCase{"9 9 9 8 8 8 4 4 3 3", 16, 9, ""}, ParseCase{"9 9 9 8 8 8 4 4 3 2", 255, 0, ""},
                      ParseCase{"K K K K Q Q 9 9 9 8 8 8 7 7 7", 16, 9, "9 9 9 8 8 8 7 7 7 K K K K Q Q"},
                      ParseCase{"5 5 6 7", 255, 0, ""}, ParseCase{"3 3 3 4 4 4 5 5 5 6 6 6", 14, 6, ""}));

TEST(Parse, EmptyListIsNoneAndNullIsNone)
{
    CardList empty;
    EXPECT_EQ(CardPattern::parseCards(empty).getCardsType(), zmz::kTypeNone);
    // The cast selects the overload that takes a pointer.
    EXPECT_EQ(CardPattern::parseCards(static_cast<CardList*>(nullptr)).getCardsType(), zmz::kTypeNone);
}

TEST(Parse, BytesThatAreNoCardNeverFormACombination)
{
    // Equal bytes would pass for a pair here and for a triple below if only equality were tested;
    // the answer is kTypeInvalid, as kTypeNone is for no cards.
    CardList zeros{0x00, 0x00};
    EXPECT_EQ(CardPattern::parseCards(zeros).getCardsType(), zmz::kTypeInvalid);
    CardList junk{0x5E, 0x5E, 0x5E};
    EXPECT_EQ(CardPattern::parseCards(junk).getCardsType(), zmz::kTypeInvalid);
}

TEST(GreatThan, PlainOrderOfCombinations)
{
    struct Case {
        const char* play;
        const char* last;
        bool greater;
    };
    // A bomb beats a plain combination whatever its rank, as 3 3 3 3 beats 2. Otherwise shape and
    // length must match: 4 to 9 does not beat 3 to 7, though its top card is higher.
    const Case cases[] = {
        {"x X", "A A A", true}, {"3 3 3 3", "2", true},   {"A A A", "K K", true},
        {"A A A", "5 5 5 5", false}, // different bomb types: not comparable by the plain order
        {"6 6 6 6", "5 5 5 5", true}, {"5 5 5 5", "6 6 6 6", false}, {"9 9", "8 8", true},
        {"9 9", "8", false},          {"4 5 6 7 8 9", "3 4 5 6 7", false},
        {"4 5 6 7 8", "3 4 5 6 7", true}, {"K K Q Q", "Q Q J J", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info(c.play).greatThan(info(c.last)), c.greater) << c.play << " on " << c.last;
    }
}

} // namespace
