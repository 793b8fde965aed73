// Pao De Kuai play checks and hints: the first-lead heart-3 rule and where it gives way, the
// last-card rule, this game's bomb order, the must-answer flag, and the hint cycles.
#include "RulesFixture.h"

#include <optional>
#include <vector>

using zmz::CardList;
using zmz::CardsInfo;
using zmz::LordData;
using zmz::LordUtil;
using zmztest::cards;
using zmztest::info;
using zmztest::sorted;
using zmztest::sortedCards;
using zmztest::text;

namespace {

// The low half of a card byte is its rank and the high half its suit, so the two threes differ
// only in the high half.
constexpr zmz::Card kHeart3 = 0x23;
constexpr zmz::Card kDiamond3 = 0x03;

// One row of the play check. nextCount is the number of cards the next player still holds: 1
// switches on the last-card rule for singles, while the 5 in the other rows keeps it out of the
// way.
struct CheckCase {
    const char* name;
    const char* play;
    const char* last; // "" for a lead
    const char* hand;
    int nextCount;
    bool valid;
};

// googletest finds PrintTo through the parameter's namespace and uses it to show a failing row by
// name. Without it the struct would be printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class Check : public ::testing::TestWithParam<CheckCase> {
protected:
    // freeLeads runs before each row and no row passes a LeadRule, so the table covers the rules
    // other than the heart-3 lead.
    void SetUp() override { zmztest::freeLeads(); }
};

TEST_P(Check, AgainstTheLastPlay)
{
    const CheckCase& c = GetParam();
    // An empty text becomes no value and then a null pointer, which the check reads as a lead. The
    // optional has to stay alive through the call, since only a pointer into it is passed.
    const std::optional<CardsInfo> last = *c.last ? std::optional<CardsInfo>(info(c.last)) : std::nullopt;
    CardList play = cards(c.play);
    std::reverse(play.begin(), play.end()); // touch order is not hand order
    EXPECT_EQ(LordUtil::isValidTakeOutCards(play, last ? &*last : nullptr, cards(c.hand), c.nextCount), c.valid);
}

// The bomb order here is not one plain ranking. Three aces beat a four of kings, and only the
// jokers beat three aces. Four threes beat a pair but not four fours, yet four fours do not beat
// them either, so swapping the two plays does not swap the answer. A four that carries kickers
// stops being a bomb, which is why 6 6 6 6 3 4 fails on K K. Twos may go along with a four but not
// with a triple.
INSTANTIATE_TEST_SUITE_P(
    Rules, Check,
    ::testing::Values(
        CheckCase{"AnyLead", "9 9", "", "9 9 5", 5, true},
        CheckCase{"TripleChainNeverPlayable", "K K K Q Q Q", "", "K K K Q Q Q 5", 5, false},
        CheckCase{"TripleWithATwoRefused", "2 2 2 5", "", "2 2 2 5 6", 5, false},
        CheckCase{"KickerTwoRefused", "9 9 9 2", "", "9 9 9 2", 5, false},
        CheckCase{"WingsWithATwoRefused", "8 8 8 7 7 7 2 3", "", "8 8 8 7 7 7 2 3", 5, false},
        CheckCase{"FourWithTwosIsFine", "5 5 5 5 2 2", "", "5 5 5 5 2 2", 5, true},
        CheckCase{"LastCardSingleMustBeHighest", "9", "", "9 K 3", 1, false},
        CheckCase{"LastCardHighestSingle", "K", "", "9 K 3", 1, true},
        CheckCase{"LastCardEqualRankIsHighest", "K", "", "K K 3", 1, true},
        CheckCase{"LastCardFollowSingle", "9", "8", "9 K", 1, false},
        CheckCase{"LastCardPairsAreFree", "4 4", "", "4 4 K", 1, true},
        CheckCase{"HigherSingle", "9", "8", "9", 5, true},
        CheckCase{"LowerSingle", "7", "8", "7", 5, false},
        CheckCase{"ChainsNeedTheSameLength", "4 5 6 7 8 9", "3 4 5 6 7", "4 5 6 7 8 9", 5, false},
        CheckCase{"JokersOverThreeAces", "x X", "A A A", "x X", 5, true},
        CheckCase{"NothingElseOverThreeAces", "2 2 2 2", "A A A", "2 2 2 2", 5, false},
        CheckCase{"NothingButJokersOverFourThrees", "A A A", "3 3 3 3", "A A A", 5, false},
        CheckCase{"NoFourOverFourThrees", "4 4 4 4", "3 3 3 3", "4 4 4 4", 5, false},
        CheckCase{"ThreeAcesOverAFour", "A A A", "K K K K", "A A A", 5, true},
        CheckCase{"ThreeAcesOverAPair", "A A A", "2 2", "A A A", 5, true},
        CheckCase{"FourThreesOverAPair", "3 3 3 3", "2 2", "3 3 3 3", 5, true},
        CheckCase{"FourThreesUnderAFour", "3 3 3 3", "4 4 4 4", "3 3 3 3", 5, false},
        CheckCase{"HigherFour", "6 6 6 6", "5 5 5 5", "6 6 6 6", 5, true},
        CheckCase{"FourOverStraight", "5 5 5 5", "T J Q K A", "5 5 5 5", 5, true},
        CheckCase{"FourWithTwoIsNoBomb", "6 6 6 6 3 4", "K K", "6 6 6 6 3 4", 5, false}));

TEST(Check, EmptySelectionIsRefused)
{
    zmztest::freeLeads();
    EXPECT_FALSE(LordUtil::isValidTakeOutCards({}, nullptr, cards("5"), 5));
}

TEST(Check, ValidationClearsThePairHintState)
{
    zmztest::freeLeads();
    // The flag is static state shared by all callers. It is set first so that reading false
    // afterwards proves that the check cleared it.
    LordUtil::setrefind(true);
    LordUtil::isValidTakeOutCards(cards("5"), nullptr, cards("5"), 5);
    EXPECT_FALSE(LordUtil::getrefind());
}

class HeartThree : public ::testing::Test {
protected:
    // the first round: the rule holds
    zmz::LeadRule rule = zmz::LeadRule::forRound(false, 1);
    // The threes are passed as bytes because their suits decide these tests, while the text form
    // names ranks only.
    static CardList hand(const char* rest, std::vector<zmz::Card> threes)
    {
        CardList h = cards(rest);
        h.insert(h.end(), threes.begin(), threes.end());
        return h;
    }
};

TEST_F(HeartThree, FirstLeadMustTakeTheHeartThree)
{
    const CardList h = hand("9 9 K", {kHeart3, kDiamond3});
    // The pair of nines would be a legal lead on its own. It is refused only because the hand
    // holds the heart 3 and the play leaves it there. The heart 3 may go alone or paired with
    // another three.
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(cards("9 9"), nullptr, h, 5, rule));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards({kHeart3}, nullptr, h, 5, rule));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards({kDiamond3, kHeart3}, nullptr, h, 5, rule));
    // following is not leading
    const CardsInfo last = info("8 8");
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("9 9"), &last, h, 5, rule));
}

// Holding all four threes tightens the rule: a play that contains the heart 3 is still refused if
// any other three stays behind. The accepted play lists them out of order to show that the order
// of selection does not matter.
TEST_F(HeartThree, AllFourThreesMustGoTogether)
{
    const CardList h = hand("9 K", {0x03, 0x13, kHeart3, 0x33});
    EXPECT_FALSE(LordUtil::isValidTakeOutCards({kHeart3}, nullptr, h, 5, rule));
    EXPECT_FALSE(LordUtil::isValidTakeOutCards({0x03, 0x13, kHeart3}, nullptr, h, 5, rule));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards({0x33, 0x03, kHeart3, 0x13}, nullptr, h, 5, rule));
}

TEST_F(HeartThree, LaterRoundsAreFreeUnlessTheTableKeepsTheRule)
{
    const CardList h = hand("9 9 K", {kHeart3});
    // The same hand and the same play run under both settings for round 2, so the first argument
    // of forRound alone turns the answer from allowed to refused.
    rule = zmz::LeadRule::forRound(false, 2);
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("9 9"), nullptr, h, 5, rule));
    rule = zmz::LeadRule::forRound(true, 2);
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(cards("9 9"), nullptr, h, 5, rule));
}

TEST_F(HeartThree, GivesWayWhenItWouldLeaveNoLegalLead)
{
    // the heart 3 alone is not the highest single with one card next door, and nothing else
    // takes it along: the other rules alone decide
    const CardList h = hand("K", {kHeart3});
    // The two rules clash here: the heart-3 rule wants the 3 played, the last-card rule accepts no
    // single but the K. No lead meets both, so the heart-3 rule is dropped and the last-card rule
    // goes on refusing the 3.
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("K"), nullptr, h, 1, rule));
    EXPECT_FALSE(LordUtil::isValidTakeOutCards({kHeart3}, nullptr, h, 1, rule));
    // a straight from the three still takes it, so the rule holds
    const CardList straight = hand("4 5 6 7 K", {kHeart3});
    // The K would pass the last-card rule as the highest single. It fails because 3 4 5 6 7 is a
    // legal lead with the heart 3, the last-card rule being about singles only.
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(cards("K"), nullptr, straight, 1, rule));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards({0x04, 0x05, 0x06, 0x07, kHeart3}, nullptr, straight, 1, rule));
}

TEST_F(HeartThree, TheTablesRuleAloneDecidesNotTheSharedGameState)
{
    // the client's state says "first round"; a table that leads freely (a demo table, another
    // thread) must not follow it, and one table's remembered search must not answer another's
    LordData::instance()->m_bHeartThreeRule = true;
    LordData::instance()->setCurrentGameCount(1);
    const CardList h = hand("9 9 K", {kHeart3});
    // A default LeadRule leads freely, even though the shared state set just above asks for the
    // heart 3.
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("9 9"), nullptr, h, 5, zmz::LeadRule{}));
    const CardList lone = hand("K", {kHeart3});
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("K"), nullptr, lone, 1, rule)) << "no lead with the heart 3";
    // This rule has the same settings as the fixture's but is a separate object used with another
    // hand. Checking lone, straight and lone again must give true, false and true. A search result
    // shared between the rules could carry the answer for one hand over to the other.
    zmz::LeadRule other = zmz::LeadRule::forRound(false, 1);
    const CardList straight = hand("4 5 6 7 K", {kHeart3});
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(cards("K"), nullptr, straight, 1, other));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("K"), nullptr, lone, 1, rule));
}

// ---- hints ----

class Hint : public ::testing::Test {
protected:
    void SetUp() override
    {
        zmztest::freeLeads();
        // The pair-hint flag is static and outlives a test, so it is cleared to let each hint
        // cycle start from the same state.
        LordUtil::setrefind(false);
    }

    // The hint for `last`, with the must-answer flag.
    std::optional<CardList> hint(const char* handText, const char* lastText, const CardList& previous, bool& canPass,
                                 int nextCount = 5)
    {
        const CardsInfo last = info(lastText);
        // The flag is an in-out argument. It starts as true, so false afterwards means that prompt
        // has decided the player must answer.
        canPass = true;
        return LordUtil::prompt(cards(handText), &last, previous, canPass, nextCount);
    }

    // The hints of one cycle, pressed until the first comes back (at most 20 presses).
    std::vector<std::string> cycle(const char* handText, const char* lastText, int nextCount = 5)
    {
        std::vector<std::string> seen;
        bool canPass = true;
        // An empty previous hint stands for the first press. Each later press passes in the hint
        // just shown, and prompt works out the next one from it.
        std::optional<CardList> first = hint(handText, lastText, {}, canPass, nextCount);
        std::optional<CardList> h = first;
        // The limit of 20 ends the loop if the hints never return to the first one. A missing hint
        // ends it as well, and an empty result means there was no hint at all.
        while (h && seen.size() < 20) {
            seen.push_back(text(sorted(*h)));
            h = hint(handText, lastText, *h, canPass, nextCount);
            // Both hints are sorted before comparing, so the same cards in another order still
            // close the cycle. The repeated hint is not recorded, which leaves one full round in
            // the list.
            if (h && sorted(*h) == sorted(*first)) {
                break;
            }
        }
        return seen;
    }
};

// A pair split from the four is taken like one split from a triple: the finder looks for three
// equal cards.
TEST_F(Hint, PairCycleGoesThroughPurePairsSplitTriplesBombsAndWraps)
{
    // The pure pairs come first from low to high, 5 5 then 9 9. Next come the pairs split from
    // larger groups, 4 4 then 7 7, and the bomb is last. The press after the bomb gives 5 5 again.
    EXPECT_EQ(cycle("9 9 7 7 7 5 5 4 4 4 4", "3 3"),
              (std::vector<std::string>{"5 5", "9 9", "4 4", "7 7", "4 4 4 4"}));
}

TEST_F(Hint, ThreeAcesAndFourThreesLeaveNoHintButTheJokersStillPlay)
{
    bool canPass = false;
    // Hint and check differ on purpose in this test: prompt offers nothing although the hand holds
    // both jokers, while the check at the end accepts them. No hint therefore does not mean no
    // legal play.
    EXPECT_FALSE(hint("x X 2 2 2 2 K", "A A A", {}, canPass));
    EXPECT_TRUE(canPass);
    EXPECT_FALSE(hint("x X 2 2 2 2 K", "3 3 3 3", {}, canPass));
    EXPECT_TRUE(canPass) << "the pass stays allowed";
    const CardsInfo fourThrees = info("3 3 3 3");
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("x X"), &fourThrees, cards("x X 2 2 2 2 K"), 5));
}

TEST_F(Hint, MustAnswer)
{
    struct Case {
        const char* hand;
        const char* last;
        int nextCount;
        bool canPass;
    };
    // Expected must-answer results, where true means the player may pass. On a K, a lone ace or a
    // pair of aces must answer, but three aces need not be broken up. A 2 may be held back from a
    // K, yet it must go on an A, and also on a K once the next player is down to one card. A four
    // must beat a lower four.
    const Case cases[] = {
        {"A 5 4", "K", 5, false},      {"A A 5", "K", 5, false},     {"A A A 5", "K", 5, true},
        {"2 5 4", "K", 1, false},      {"2 5 4", "K", 5, true},      {"2 5", "A", 5, false},
        {"K 5", "A", 5, true},         {"x 5", "2", 5, false},       {"K 5", "2", 5, true},
        {"A A 5", "K K", 5, false},    {"A A A 5", "K K", 5, true},  {"6 6 6 6", "5 5 5 5", 5, false},
        {"4 4 4 4", "5 5 5 5", 5, true}, {"Q 4", "J", 1, false},     {"T 4", "J", 1, true},
    };
    for (const Case& c : cases) {
        bool canPass = true;
        // The hint itself is ignored here, because only the flag that prompt writes is under test.
        hint(c.hand, c.last, {}, canPass, c.nextCount);
        EXPECT_EQ(canPass, c.canPass) << c.hand << " on " << c.last << " next " << c.nextCount;
    }
}

TEST_F(Hint, LastCardNextDoorOffersOnlyTheHighestRank)
{
    // The two entries are the two kings. They look alike because the text shows the rank only, but
    // their suits differ, so the second does not count as the first coming back. The 9 and the 5
    // beat the 4 and are still left out.
    EXPECT_EQ(cycle("K K 9 5", "4", 1), (std::vector<std::string>{"K", "K"}));
    bool canPass = true;
    // The highest rank held is 9 and does not beat the T, so there is no hint.
    EXPECT_FALSE(hint("9 5", "T", {}, canPass, 1));
}

TEST_F(Hint, SinglesComeLonesFirstAndNeverSplitTheJokers)
{
    // The lone 6 comes before an 8 split from its pair, and neither joker is offered as a single.
    // With nothing but the jokers in hand they come together, as the next check shows.
    EXPECT_EQ(cycle("x X 8 8 6", "5"), (std::vector<std::string>{"6", "8"}));
    bool canPass = true;
    EXPECT_EQ(text(*hint("x X", "9", {}, canPass)), "X x");
}

TEST_F(Hint, TripleChainAnswersOnlyWithTriplesAboveItsTop)
{
    // 6 6 6 5 5 5 would be above the low end but not above the top (5)
    const zmz::FoundCards chain = LordUtil::findThreeDragonCard(sortedCards("7 7 7 6 6 6 5 5 5"), info("5 5 5 4 4 4"));
    ASSERT_TRUE(chain);
    EXPECT_EQ(text(*chain), "7 7 7 6 6 6");
    // a bare triple chain is never playable, so the hint offers bombs only
    EXPECT_EQ(cycle("7 7 7 6 6 6 5 5 5 9 9 9 9", "5 5 5 4 4 4"), (std::vector<std::string>{"9 9 9 9"}));
}

TEST_F(Hint, ABombThatHoldsTheTopCardStillCyclesBack)
{
    // one card next door: the highest single, then the jokers, then the highest single again
    EXPECT_EQ(cycle("x X 9 5", "7", 1), (std::vector<std::string>{"X", "X x"}));
}

TEST_F(Hint, TripleWithKickersSkipsThreeAcesAndTwos)
{
    // A A A 5 is no combination, so the search goes on to the bomb; kickers are never twos
    EXPECT_EQ(cycle("A A A 2 5 6 6 6 6", "4 4 4 3"), (std::vector<std::string>{"6 6 6 6", "A A A"}));
    // With a 2 and a 5 to spare, the 5 goes along as the kicker.
    EXPECT_EQ(cycle("9 9 9 2 5", "4 4 4 3"), (std::vector<std::string>{"9 9 9 5"}));
}

TEST_F(Hint, FinderEdgesReadNothingPastTheHand)
{
    const CardsInfo pair = info("3 3");
    // Each hand below has fewer cards than the group asked for, such as one card for a pair or
    // five for two triples. A finder that compares neighbouring cards has to stop at the end of
    // the hand and return nothing.
    EXPECT_FALSE(LordUtil::findDoubleCardRefind(cards("4"), 3, -1, false));
    EXPECT_FALSE(LordUtil::findMiniDoubleCard({}, 0, -1, false));
    EXPECT_FALSE(LordUtil::findThreeCard(cards("5 5"), pair, true));
    EXPECT_FALSE(LordUtil::findSingleCards(3, cards("5 6"), {}, true));
    EXPECT_FALSE(LordUtil::findThreeDragonCard(sortedCards("5 5 5 4 4")));
}

TEST(Slide, LongestChainsUnderTheFinger)
{
    // The 2 takes no part in a straight. The gap at 8 leaves A to 9 with six cards and 7 to 3 with
    // five, so the longer run wins.
    EXPECT_EQ(text(*LordUtil::findSingleDragonCard(sortedCards("2 A K Q J T 9 7 6 5 4 3"))), "A K Q J T 9");
    EXPECT_EQ(text(*LordUtil::findDoubleDragonCard(sortedCards("A A K K Q Q 9 9"))), "A A K K Q Q");
    // Aces may join a chain of pairs but not a chain of triples. Without them only K K K is left
    // here, and one triple is no chain. In the next check K and Q still form one.
    EXPECT_FALSE(LordUtil::findThreeDragonCard(sortedCards("A A A K K K")));
    EXPECT_EQ(text(*LordUtil::findThreeDragonCard(sortedCards("A A A K K K Q Q Q"))), "K K K Q Q Q");
}

TEST(Seats, PositionsAroundTheOwnChair)
{
    // The own chair is position 1 and the neighbours are 0 and 2, wrapping around three chairs.
    // Chairs 0 and 2 are therefore neighbours, and each sees the other on the opposite side.
    EXPECT_EQ(LordUtil::getPosBySeat(2, 0), 2);
    EXPECT_EQ(LordUtil::getPosBySeat(0, 2), 0);
    EXPECT_EQ(LordUtil::getPosBySeat(1, 1), 1);
    EXPECT_EQ(LordUtil::getSeatByPos(0, 0), 2);
    EXPECT_EQ(LordUtil::getSeatByPos(2, 2), 0);
    // 3 lies outside the range 0 to 2 and gives -1 instead of being wrapped around.
    EXPECT_EQ(LordUtil::getSeatByPos(1, 3), -1);
}

} // namespace
