/*
 * Checks the card rules and helpers of the table: seat positions, legal plays, the hint button,
 * the searches behind it and the short gold text. Plays are written as text such as "7 7 7 3",
 * turned into cards and, for the play to beat, parsed into a pattern; results are sorted back into
 * text, so card order does not affect comparisons. Each hint is fed into the next prompt call,
 * which continues from it. The static calls share one flag, refind: prompt sets it when it splits
 * a triple for a pair, and checking a play clears it, so the order of calls matters.
 */
#include "ddz/LordUtil.h"

#include "CardText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ddz::CardList;
using ddz::CardPattern;
using ddz::CardsInfo;
using ddz::FoundCards;
using ddz::LordUtil;
using ddztest::cards;
using ddztest::sortedCards;
using ddztest::sortedText;
using ddztest::text;

namespace {

// Builds the pattern of the play to be beaten. The functions under test take a pointer to it, so
// callers keep the result in a local for as long as they use it.
CardsInfo info(const std::string& play)
{
    CardList list = sortedCards(play);
    return CardPattern::parseCards(list);
}

// Gives a missing hint a text of its own, so that "no answer" can stand in a list of expected
// hints like any other.
std::string hintText(const FoundCards& found)
{
    return found ? sortedText(*found) : std::string("null");
}

// Presses the hint button `presses` times, each press given the hint shown before.
std::vector<std::string> pressHint(const std::string& hand, const std::string& last, int presses)
{
    const CardList handCards = cards(hand);
    const CardsInfo lastInfo = info(last);
    std::vector<std::string> shown;
    CardList previous;
    for (int i = 0; i < presses; ++i) {
        FoundCards hint = LordUtil::prompt(handCards, &lastInfo, previous);
        shown.push_back(hintText(hint));
        // After a press without an answer the next one starts with an empty previous hint, just
        // like a first press.
        previous = hint ? *hint : CardList{};
    }
    return shown;
}

using Texts = std::vector<std::string>;

} // namespace

// The position is (chair - own + 1) modulo 3, with 1 as the player's own place. For own seat 2,
// chair 0 gives -1, which wraps to 2. Converting back must return the same chair for all nine
// combinations.
TEST(Positions, OwnSeatBottomNextRightPreviousLeft)
{
    const int expected[3][3] = {{1, 2, 0}, {0, 1, 2}, {2, 0, 1}};
    for (int own = 0; own < 3; ++own) {
        for (int chair = 0; chair < 3; ++chair) {
            const int pos = LordUtil::getPosBySeat(own, chair);
            EXPECT_EQ(pos, expected[own][chair]) << own << " " << chair;
            EXPECT_EQ(LordUtil::getSeatByPos(own, pos), chair) << own << " " << chair;
        }
    }
    // Only 0 to 2 are positions; the values just outside on both sides give -1.
    EXPECT_EQ(LordUtil::getSeatByPos(1, 3), -1);
    EXPECT_EQ(LordUtil::getSeatByPos(1, -1), -1);
}

// Both directions log the same three fields, so the second line shows the chair that was worked
// out: seen from seat 0, position 0 is chair 2.
TEST(Positions, LogTheMapping)
{
    testsupport::LogCapture log;
    LordUtil::getPosBySeat(2, 0);
    LordUtil::getSeatByPos(0, 0);
    EXPECT_TRUE(log.contains("getPosBySeat, selfSeatId=2, seatId=0, pos=2"));
    EXPECT_TRUE(log.contains("getSeatByPos, selfSeatId=0, seatId=2, pos=0"));
}

TEST(CardKinds, JokerAndBomb)
{
    EXPECT_TRUE(LordUtil::isJoker(0x4E));
    EXPECT_TRUE(LordUtil::isJoker(0x4F));
    EXPECT_FALSE(LordUtil::isJoker(0x3D));
    EXPECT_TRUE(LordUtil::isBomb(cards("7 7 7 7")));
    // The two jokers count as a bomb here, although they are just two cards. Four of a kind with
    // extra cards does not.
    EXPECT_TRUE(LordUtil::isBomb(cards("x X")));
    EXPECT_FALSE(LordUtil::isBomb(cards("7 7 7 7 3 4")));
    EXPECT_FALSE(LordUtil::isBomb(cards("7 7 7")));
}

struct PlayCase {
    const char* play;
    const char* last; // nullptr: the own player leads
    bool valid;
};

// gtest finds this by the type of its argument, so it has to stay in the namespace of PlayCase;
// failures then show the play rather than raw bytes.
void PrintTo(const PlayCase& c, std::ostream* out)
{
    *out << '"' << c.play << '"' << (c.last != nullptr ? std::string(" on \"") + c.last + '"' : std::string(" as a lead"))
         << (c.valid ? " is valid" : " is not valid");
}

// gtest needs a distinct name for each case, so the index is passed along with the two texts.
std::string playName(const ::testing::TestParamInfo<PlayCase>& info)
{
    return ddztest::caseName(info.index, info.param.play, info.param.last);
}

class TakeOutTable : public ::testing::TestWithParam<PlayCase> {};

TEST_P(TakeOutTable, MatchesTheRules)
{
    const PlayCase& c = GetParam();
    // A lead needs its own branch: building a std::string from the null text inside info() would
    // be undefined behaviour.
    if (c.last == nullptr) {
        EXPECT_EQ(LordUtil::isValidTakeOutCards(cards(c.play), nullptr), c.valid) << c.play;
    } else {
        const CardsInfo last = info(c.last);
        EXPECT_EQ(LordUtil::isValidTakeOutCards(cards(c.play), &last), c.valid) << c.play << " on " << c.last;
    }
}

// With nothing to beat, a play only has to form a pattern. "3 4 5 6 8" has a gap and fails. In the
// twelve-card case 3, 4 and 5 form the plane and the sevens serve as its three single kickers,
// since the missing 6 keeps them out of the chain.
INSTANTIATE_TEST_SUITE_P(Lead, TakeOutTable, ::testing::Values(
    PlayCase{"3 4 5 6 8", nullptr, false},
    PlayCase{"5 6", nullptr, false},
    PlayCase{"3", nullptr, true},
    PlayCase{"x X", nullptr, true},
    PlayCase{"3 3 3 4 4 4 5 5 6 6", nullptr, true},
    PlayCase{"7 7 7 5 5 5 4 4 4 3 3 3", nullptr, true},
    PlayCase{"8 8 8 8 4 3", nullptr, true}), playName);

// A follow needs the same type, the same number of cards and a higher value, unless it is a bomb
// or the rocket. Six cards in a row therefore cannot beat five, and an equal pair is refused. Two
// fours do not pass as a plane with single kickers, although the number of cards fits.
INSTANTIATE_TEST_SUITE_P(Follow, TakeOutTable, ::testing::Values(
    PlayCase{"5 5", "4 4", true},
    PlayCase{"4 4", "5 5", false},
    PlayCase{"4 4", "4 4", false},
    PlayCase{"4 5 6 7 8 9", "3 4 5 6 7", false},
    PlayCase{"4 5 6 7 8", "3 4 5 6 7", true},
    PlayCase{"6 6 6", "5 5", false},
    PlayCase{"9 9 9 9", "3 3 3 4 4 4 5 5 6 6", true},
    PlayCase{"9 9 9 9", "A A A A", false},
    PlayCase{"2 2 2 2", "A A A A", true},
    PlayCase{"x X", "2 2 2 2", true},
    PlayCase{"2 2 2 2", "x X", false},
    PlayCase{"x", "X", false},
    PlayCase{"X", "x", true},
    PlayCase{"3 4 5 6 8", "3", false},
    PlayCase{"5 5 5 5 6 6 6 6", "3 3 3 4 4 4 7 8", false},
    PlayCase{"6 6 6 5 5 5 T 9", "3 3 3 4 4 4 7 8", true}), playName);

TEST(TakeOut, SelectionOrderDoesNotMatter)
{
    const CardsInfo lastStraight = info("3 4 5 6 7");
    // Unsorted on purpose: the cards form 4 to 8, one step above 3 to 7.
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("6 4 8 5 7"), &lastStraight));
    const CardsInfo lastTriple = info("4 4 4 3");
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("3 9 9 9"), &lastTriple));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("x X"), nullptr));
    EXPECT_TRUE(LordUtil::isValidTakeOutCards(cards("3 3 4 4 4 5 5 5 6 6"), nullptr));
    // the caller's selection is left as it was given
    const CardList selection = cards("6 4 8 5 7");
    CardList copy = selection;
    LordUtil::isValidTakeOutCards(copy, &lastStraight);
    EXPECT_EQ(copy, selection);
}

// The flag belongs to a walk through the hints, so checking a play ends that state. It is set
// again before the second call to show that an empty selection clears it too, although nothing can
// be compared.
TEST(TakeOut, ClearsThePairSplittingState)
{
    LordUtil::setrefind(true);
    const CardsInfo last = info("5 5");
    LordUtil::isValidTakeOutCards(cards("6 6"), &last);
    EXPECT_FALSE(LordUtil::getrefind());
    LordUtil::setrefind(true);
    LordUtil::isValidTakeOutCards(CardList{}, &last);
    EXPECT_FALSE(LordUtil::getrefind());
}

// An empty selection logs its own line without the general refusal. A failed comparison logs both
// patterns and one refusal. Against the rocket the play is refused as well, but without that line.
TEST(TakeOut, LogsRefusalsButNotAgainstTheRocket)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(CardList{}, nullptr));
    EXPECT_TRUE(log.contains("cards is null"));
    EXPECT_FALSE(log.contains("isValidTakeOutCards is false"));

    const CardsInfo pair = info("9 9");
    // The capture keeps what it has collected, so it is emptied before each step; otherwise an
    // earlier line could satisfy or spoil the next check.
    log.clear();
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(cards("5 5"), &pair));
    EXPECT_TRUE(log.contains("lastgciValue = 9 cardType = 2 cardCount = 2"));
    EXPECT_TRUE(log.contains("gciValue = 5 cardType = 2, cardCount = 2"));
    EXPECT_EQ(log.count("isValidTakeOutCards is false"), 1u);

    const CardsInfo rocket = info("x X");
    log.clear();
    EXPECT_FALSE(LordUtil::isValidTakeOutCards(cards("2 2 2 2"), &rocket));
    EXPECT_FALSE(log.contains("isValidTakeOutCards is false"));
}

// Leading has no hint, and nothing beats the rocket even when the hand holds a bomb and a rocket
// of its own. A lone 2 cannot answer a pair, but it does answer a single.
TEST(Prompt, NoLastPlayNoHandOrRocketGiveNothing)
{
    const CardsInfo pair = info("5 5");
    const CardsInfo single = info("5");
    const CardsInfo rocket = info("x X");
    EXPECT_FALSE(LordUtil::prompt(cards("9 9"), nullptr, {}));
    EXPECT_FALSE(LordUtil::prompt(CardList{}, &pair, {}));
    EXPECT_FALSE(LordUtil::prompt(cards("2"), &pair, {}));
    EXPECT_EQ(hintText(LordUtil::prompt(cards("2"), &single, {})), "2");
    EXPECT_FALSE(LordUtil::prompt(cards("2 2 2 2 x X"), &rocket, {}));
    EXPECT_FALSE(LordUtil::prompt(cards("2 2 2 2 x X"), &rocket, cards("2 2 2 2")));
}

// The three hands fail for different reasons: no pair above the aces, triples that cannot answer a
// straight, and a bomb lower than the one played.
TEST(Prompt, NoAnswerMeansNoHint)
{
    EXPECT_EQ(pressHint("3 3 4 9 K", "A A", 1), Texts{"null"});
    EXPECT_EQ(pressHint("9 9 9 8 8 8", "3 4 5 6 7", 1), Texts{"null"});
    EXPECT_EQ(pressHint("3 3 3 3 K", "4 4 4 4", 1), Texts{"null"});
}

TEST(Prompt, SinglesCycleBetweenTrueSinglesAndSplits)
{
    // 5 is the true single; the next press splits the pair of sevens; then the 5 comes back
    EXPECT_EQ(pressHint("9 9 9 7 7 5", "4", 4), (Texts{"5", "7", "5", "7"}));
}

TEST(Prompt, TwoJokersHeldTogetherAreNeverASingle)
{
    // Once the 5 has been offered, the next answer is both jokers as the rocket, not one of them
    // as a single.
    EXPECT_EQ(pressHint("X x 5", "3", 4), (Texts{"5", "X x", "5", "X x"}));
    EXPECT_EQ(pressHint("X x", "2", 2), (Texts{"X x", "X x"}));
    // one joker alone is a single like any other
    EXPECT_EQ(pressHint("X 5", "9", 2), (Texts{"X", "X"}));
}

TEST(Prompt, PairsThenSplitTriplesThenBombsThenRocketThenWrap)
{
    EXPECT_EQ(pressHint("8 8 8 6 6", "5 5", 3), (Texts{"6 6", "8 8", "6 6"}));
    // The whole ladder in one hand: true pairs 6 and 9, then two cards from the three eights, then
    // the four fours, then the rocket, and on the sixth press the sixes again.
    EXPECT_EQ(pressHint("X x 9 9 8 8 8 6 6 4 4 4 4", "5 5", 7),
              (Texts{"6 6", "9 9", "8 8", "4 4 4 4", "X x", "6 6", "9 9"}));
}

// Calls prompt directly instead of using pressHint, so that the flag can be read between presses.
// It is clear after a true pair, set after the eights are split and clear again once the walk has
// wrapped.
TEST(Prompt, PairSplitLeavesTheStateSet)
{
    const CardList hand = cards("8 8 8 6 6");
    const CardsInfo last = info("5 5");
    FoundCards first = LordUtil::prompt(hand, &last, {});
    ASSERT_TRUE(first);
    EXPECT_FALSE(LordUtil::getrefind());
    FoundCards second = LordUtil::prompt(hand, &last, *first);
    EXPECT_EQ(hintText(second), "8 8");
    EXPECT_TRUE(LordUtil::getrefind());
    // past the split pairs the walk wraps to the true pairs again
    EXPECT_EQ(hintText(LordUtil::prompt(hand, &last, *second)), "6 6");
    EXPECT_FALSE(LordUtil::getrefind());
}

// In each walk the kickers come from the low end without breaking up more than needed: the three
// nines take the 3, not the K, and the four nines take K and 3 while the pair of fives stays
// whole. The same four nines then come back alone as a bomb.
TEST(Prompt, EachTypeWalksUpThenBombsThenWraps)
{
    EXPECT_EQ(pressHint("K 9 9 9 7 7 7 7 3", "5 5 5 4", 4), (Texts{"9 9 9 3", "7 7 7 7", "9 9 9 3", "7 7 7 7"}));
    EXPECT_EQ(pressHint("Q Q Q 8 8 6 6 6", "5 5 5 3 3", 3), (Texts{"8 8 6 6 6", "Q Q Q 8 8", "8 8 6 6 6"}));
    EXPECT_EQ(pressHint("9 9 9 9 K 5 5 3", "6 6 6 6 A 2", 3), (Texts{"K 9 9 9 9 3", "9 9 9 9", "K 9 9 9 9 3"}));
    EXPECT_EQ(pressHint("8 8 8 8 J J 4 4 3 3", "5 5 5 5 K K Q Q", 3),
              (Texts{"8 8 8 8 4 4 3 3", "8 8 8 8", "8 8 8 8 4 4 3 3"}));
    // Straights move up one rank per press, from 4-8 to 5-9 to 6-T, and then start over.
    EXPECT_EQ(pressHint("3 4 5 6 7 8 9 T", "3 4 5 6 7", 4),
              (Texts{"8 7 6 5 4", "9 8 7 6 5", "T 9 8 7 6", "8 7 6 5 4"}));
    EXPECT_EQ(pressHint("3 3 4 4 5 5 6 6 7 7", "3 3 4 4 5 5", 3),
              (Texts{"6 6 5 5 4 4", "7 7 6 6 5 5", "6 6 5 5 4 4"}));
    EXPECT_EQ(pressHint("4 4 4 5 5 5 6 6 6 7 7 7 2 2 2 2", "3 3 3 4 4 4", 4),
              (Texts{"6 6 6 5 5 5", "2 2 2 2", "6 6 6 5 5 5", "2 2 2 2"}));
    EXPECT_EQ(pressHint("7 7 7 8 8 8 J Q K K", "3 3 3 4 4 4 5 6", 2),
              (Texts{"Q J 8 8 8 7 7 7", "Q J 8 8 8 7 7 7"}));
    EXPECT_EQ(pressHint("7 7 7 8 8 8 J J K K 4", "3 3 3 4 4 4 5 5 6 6", 2),
              (Texts{"K K J J 8 8 8 7 7 7", "K K J J 8 8 8 7 7 7"}));
    // The fives are a bomb too, but lower than the eights, so the walk begins at the nines.
    EXPECT_EQ(pressHint("5 5 5 5 9 9 9 9 x X", "8 8 8 8", 4), (Texts{"9 9 9 9", "X x", "9 9 9 9", "X x"}));
}

TEST(Prompt, SkipsKickersThatMakeAnotherPattern)
{
    // the plane 6-5 takes the other fives and sixes as kickers: two fours, not a plane
    EXPECT_EQ(pressHint("5 5 5 5 6 6 6 6", "3 3 3 4 4 4 7 8", 2), (Texts{"5 5 5 5", "6 6 6 6"}));
    EXPECT_EQ(pressHint("5 5 5 5 6 6 6 6 9 9 9 T T T J Q", "3 3 3 4 4 4 7 8", 1), (Texts{"Q J T T T 9 9 9"}));
    // pairs taken from four aces join the kings and queens into a longer chain
    EXPECT_EQ(pressHint("K K K Q Q Q A A A A", "3 3 3 4 4 4 5 5 6 6", 2), (Texts{"A A A A", "A A A A"}));
}

// Tries one broad hand against many kinds of play and holds every hint to two rules: its cards are
// in the hand, and the legality check accepts it against the last play.
TEST(Prompt, EveryHintIsPlayableAndTakenFromTheHand)
{
    const CardList hand = cards("X 2 2 A K K K Q Q Q J J T 9 9 9 9 8 7 6");
    const char* lasts[] = {"3", "4 4", "5 5 5", "3 3 3 3", "4 4 4 3", "5 5 5 3 3", "3 3 3 3 4 5", "3 3 3 3 4 4 5 5",
                           "3 4 5 6 7", "3 4 5 6 7 8 9", "3 3 4 4 5 5", "3 3 3 4 4 4", "3 3 3 4 4 4 5 6",
                           "3 3 3 4 4 4 5 5 6 6"};
    for (const char* lastText : lasts) {
        const CardsInfo last = info(lastText);
        CardList previous;
        // The hints go round in a circle, so the number of presses is capped; waiting for an empty
        // hint might never end.
        for (int press = 0; press < 12; ++press) {
            FoundCards hint = LordUtil::prompt(hand, &last, previous);
            if (!hint) {
                break;
            }
            // Each hinted card is removed from a copy of the hand, so a hint that used the same
            // card twice would fail.
            CardList rest = hand;
            for (ddz::Card c : *hint) {
                auto it = std::find(rest.begin(), rest.end(), c);
                // Has to stop the test here, as erasing the end iterator below would be undefined
                // behaviour.
                ASSERT_NE(it, rest.end()) << lastText << ": " << text(*hint);
                rest.erase(it);
            }
            // Checking the hint clears the pair-splitting flag, so it is saved and put back.
            // Without this the check itself would change where the next press continues.
            const bool refind = LordUtil::getrefind();
            EXPECT_TRUE(LordUtil::isValidTakeOutCards(*hint, &last)) << lastText << ": " << text(*hint);
            LordUtil::setrefind(refind);
            previous = *hint;
        }
    }
}

TEST(Prompt, LogsTheSearchAndTheHint)
{
    testsupport::LogCapture log;
    const CardsInfo last = info("5 5");
    // With the sixes already shown, the search moves on to the eights and logs one line for each
    // of the two cards it picks.
    LordUtil::prompt(cards("8 8 8 6 6"), &last, cards("6 6"));
    EXPECT_TRUE(log.contains(" prompt cardscount = 5 gci cardstype = 2 gci_cardsValue = 5 gci_cardscount = 2"));
    EXPECT_TRUE(log.contains("lastgci type = 2 value = 5 count = 2"));
    EXPECT_TRUE(log.contains("lastPrompt->size() = 2"));
    EXPECT_TRUE(log.contains("lastgci->getCardsType() = 2"));
    EXPECT_EQ(log.count("prompt cardValue = 8 getCardColor = "), 2u);

    log.clear();
    // Recreates by hand the state left by a press that split the eights, so that the search finds
    // nothing further and logs that before it starts over.
    LordUtil::setrefind(true);
    LordUtil::prompt(cards("8 8 8 6 6"), &last, cards("8 8"));
    EXPECT_TRUE(log.contains("lastPrompt not NULL arrCards is null "));

    log.clear();
    LordUtil::prompt(cards("3 3"), &last, {});
    EXPECT_TRUE(log.contains("prompt cards is null!!! "));
}

// Against an ordinary play the lowest four of a kind is taken; against a bomb, the next one above
// it. The rocket comes after the last four, and nothing comes after the rocket.
TEST(FollowFinders, BombsFromTheLowestUp)
{
    const CardList hand = sortedCards("X x 9 9 9 9 5 5 5 5 3");
    EXPECT_EQ(hintText(LordUtil::findBomb(hand, info("K K"))), "5 5 5 5");
    EXPECT_EQ(hintText(LordUtil::findBomb(hand, info("6 6 6 6"))), "9 9 9 9");
    EXPECT_EQ(hintText(LordUtil::findBomb(hand, info("A A A A"))), "X x");
    EXPECT_EQ(hintText(LordUtil::findBomb(hand, info("x X"))), "null");
    EXPECT_EQ(hintText(LordUtil::findFourCard(hand, info("5 5 5 5"))), "9 9 9 9");
    // A single joker is no rocket, and three nines are no bomb.
    EXPECT_EQ(hintText(LordUtil::findBomb(sortedCards("X 9 9 9"), info("3"))), "null");
}

// The number passed is a strict lower bound, and the cards passed to the single search are left
// out of it. Above 4 the 6 is found by splitting its pair; above 8 just the two jokers remain, and
// held together they are not offered as a single.
TEST(FollowFinders, SinglesAndPairs)
{
    const CardList hand = sortedCards("X x 8 8 8 6 6 4");
    EXPECT_EQ(hintText(LordUtil::findMiniSingleCard(hand, 3, {})), "4");
    EXPECT_EQ(hintText(LordUtil::findMiniSingleCard(hand, 4, {})), "6");
    EXPECT_EQ(hintText(LordUtil::findMiniSingleCard(hand, 3, cards("4"))), "6");
    EXPECT_EQ(hintText(LordUtil::findMiniSingleCard(hand, 8, {})), "null");
    EXPECT_EQ(hintText(LordUtil::findMiniSingleCardJoker(sortedCards("x X"))), "X x");
    EXPECT_EQ(hintText(LordUtil::findMiniSingleCardJoker(hand)), "null");

    EXPECT_EQ(hintText(LordUtil::findDoubleCardRefind(hand, 0, -1)), "6 6");
    // This search takes true pairs only: above 6 there are three eights, which do not count, while
    // the next search does split them.
    EXPECT_EQ(hintText(LordUtil::findDoubleCardRefind(hand, 0, 6)), "null");
    EXPECT_EQ(hintText(LordUtil::findMiniDoubleCard(hand, 0, 6, false)), "8 8");
    EXPECT_EQ(hintText(LordUtil::findMiniDoubleCard(sortedCards("9 9 6 6 6"), 0, -1, false)), "9 9");
    // With true as the last argument the lowest pair wins even if it comes out of a triple; with
    // false the true pair of nines is preferred.
    EXPECT_EQ(hintText(LordUtil::findMiniDoubleCard(sortedCards("9 9 6 6 6"), 0, -1, true)), "6 6");
    // The flag decides how much of the triple is returned: two cards with true, all three with
    // false.
    EXPECT_EQ(hintText(LordUtil::findThreeCard(hand, info("7 7"), true)), "8 8");
    EXPECT_EQ(hintText(LordUtil::findThreeCard(hand, info("7 7 7"), false)), "8 8 8");
    // No triple is higher than the eights, so the search falls through to the rocket.
    EXPECT_EQ(hintText(LordUtil::findThreeCard(hand, info("8 8 8"), false)), "X x");
}

TEST(FollowFinders, KickerSingles)
{
    // enough true singles
    EXPECT_EQ(sortedText(*LordUtil::findSingleCards(2, sortedCards("9 7 5 5"), {})), "9 7");
    // exactly as many cards as wanted
    EXPECT_EQ(sortedText(*LordUtil::findSingleCards(2, sortedCards("9 9 5 5"), cards("9 5"))), "9 5");
    // The same hand has two cards left but three are wanted, so the result is empty; it is tested
    // as a bool and not dereferenced like the others.
    EXPECT_FALSE(LordUtil::findSingleCards(3, sortedCards("9 9 5 5"), cards("9 5")));
    // too few singles: the lowest cards fill up, and a low lone card replaces the high single
    EXPECT_EQ(sortedText(*LordUtil::findSingleCards(3, sortedCards("K 9 9 4 4 4"), {})), "4 4 4");
    EXPECT_EQ(sortedText(*LordUtil::findSingleCards(2, sortedCards("9 9 8 8"), {})), "8 8");
}

TEST(SlideFinders, LongestChainWithinTheCards)
{
    // 9 to A has six cards and beats the five of 3 to 7. The 2 and the joker never extend a chain.
    EXPECT_EQ(hintText(LordUtil::findSingleDragonCard(sortedCards("3 4 5 6 7 9 T J Q K A 2 x"))), "A K Q J T 9");
    // Both runs have five cards here, and the lower one is chosen.
    EXPECT_EQ(hintText(LordUtil::findSingleDragonCard(sortedCards("3 4 5 6 7 9 T J Q K"))), "7 6 5 4 3");
    EXPECT_EQ(hintText(LordUtil::findSingleDragonCard(sortedCards("3 3 4 5 5 6 7 7"))), "7 6 5 4 3");
    // Just four ranks are in a row, because the 2 does not follow the ace in a chain.
    EXPECT_EQ(hintText(LordUtil::findSingleDragonCard(sortedCards("J Q K A 2"))), "null");
    EXPECT_EQ(hintText(LordUtil::findSingleDragonCard(sortedCards("3 4 5 6"))), "null");

    EXPECT_EQ(hintText(LordUtil::findDoubleDragonCard(sortedCards("3 3 4 4 5 5 7 7 8 8 9 9 T T"))),
              "T T 9 9 8 8 7 7");
    // The three fours lend two cards to the chain and the third stays behind.
    EXPECT_EQ(hintText(LordUtil::findDoubleDragonCard(sortedCards("3 3 4 4 4 5 5"))), "5 5 4 4 3 3");
    // The lone 4 breaks the run, which leaves fives and sixes: two pairs, one short of a chain.
    EXPECT_EQ(hintText(LordUtil::findDoubleDragonCard(sortedCards("3 3 4 5 5 6 6"))), "null");
    EXPECT_EQ(hintText(LordUtil::findDoubleDragonCard(sortedCards("K K A A 2 2"))), "null");

    EXPECT_EQ(hintText(LordUtil::findThreeDragonCard(sortedCards("3 3 3 4 4 4 4 6 6 6 7 7 7 8 8 8"))),
              "8 8 8 7 7 7 6 6 6");
    // Two triples in a row are enough for a plane, and a four of a kind gives three of its cards
    // to it.
    EXPECT_EQ(hintText(LordUtil::findThreeDragonCard(sortedCards("3 3 3 4 4 4 4"))), "4 4 4 3 3 3");
    EXPECT_EQ(hintText(LordUtil::findThreeDragonCard(sortedCards("A A A 2 2 2"))), "null");
}

TEST(Lists, RemoveSomeTakesOneEqualCardEach)
{
    CardList list = cards("9 9 5");       // 9 of diamonds, 9 of clubs, 5
    // Cards are matched by suit and rank together. The missing 9 of hearts is passed over and does
    // not take the 9 of diamonds in its place.
    const CardList cut = {0x19, 0x29};   // 9 of clubs and a 9 of hearts that is not there
    CardList& out = LordUtil::removeSomeOfObjectsFromList(list, cut);
    // The caller's own list is changed and returned by reference, not a copy.
    EXPECT_EQ(&out, &list);
    EXPECT_EQ(list, (CardList{0x09, 0x05}));
}

TEST(FormatGold, ShortFormFromTenThousand)
{
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    // From 10000 on the amount is divided by 1000 and a "+" marks a remainder: 12345 gives 12 with
    // 345 left over, so "12k+", while 20000 divides evenly. Smaller and negative amounts are
    // written out. The last row is the largest 64-bit value, where any step that enlarged the
    // number first would overflow.
    const Case table[] = {{0, "0"}, {9999, "9999"}, {10000, "10k"}, {10001, "10k+"}, {12345, "12k+"},
                          {20000, "20k"}, {-5, "-5"}, {9223372036854775807LL, "9223372036854775k+"}};
    for (const Case& c : table) {
        EXPECT_EQ(LordUtil::formatGold(c.amount), c.text) << c.amount;
    }
}
