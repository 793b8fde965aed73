// Every subset of a few fixed hands, held against the second reading of the rules in
// RulesOracle.h; and random hands walked through whole hint cycles.
#include "ddz/LordUtil.h"

#include "CardText.h"
#include "RulesOracle.h"

#include "support/CardSets.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using ddz::CardList;
using ddz::CardPattern;
using ddz::CardsInfo;
using ddz::LordUtil;
using ddztest::cards;
using ddztest::sorted;
using ddztest::text;
using testsupport::dealHand;
using testsupport::holdsAllOf;
using testsupport::QuietLog;
using testsupport::subset;

namespace {

// Spells out the oracle's answer for failure messages, so that a mismatch shows both readings.
std::string describe(const oracle::Play& p)
{
    return "type " + std::to_string(p.kind) + " value " + std::to_string(p.value) + " count " +
           std::to_string(p.count);
}

// Classifies every subset of a sorted hand and checks it against the oracle: type and value,
// the count, the main group moved to the front, and no card lost or added by the reordering.
void classifyEverySubset(const CardList& hand, std::vector<int>* typesSeen)
{
    // The work doubles with each card: 20 cards already mean 1048575 non-empty subsets.
    ASSERT_LE(hand.size(), 20u);
    // The check for lost cards compares sorted(parsed) with the subset itself, which works only if
    // subsets of the hand come out sorted.
    ASSERT_EQ(hand, sorted(hand));
    const std::uint32_t end = 1u << hand.size();
    for (std::uint32_t mask = 1; mask < end; ++mask) {
        const CardList play = subset(hand, mask);
        // Parsing may reorder its list, so it gets a copy and play keeps the original order.
        CardList parsed = play;
        const CardsInfo info = CardPattern::parseCards(parsed);
        const oracle::Play expected = oracle::classify(play);
        ASSERT_EQ(sorted(parsed), play) << "cards changed: " << text(play);
        ASSERT_EQ(info.getCardsType(), expected.kind) << text(play) << " oracle " << describe(expected);
        // For a non-pattern the type alone is compared, since its count can be the hand size or 0.
        if (expected.kind != oracle::Invalid) {
            ASSERT_EQ(info.getCardsValue(), expected.value) << text(play);
            ASSERT_EQ(info.getCardsCount(), play.size()) << text(play);
            // With the main group in front, the first card carries the value of the play: "5 5 5
            // K" has value 5.
            ASSERT_EQ(info.getCardsValue(), ddz::getCardValue(parsed.front())) << text(parsed);
            ASSERT_EQ(info.getIsBomb(), oracle::isBomb(expected)) << text(play);
        }
        // The invalid type is 255, far beyond the 16 slots, so such subsets are counted in slot
        // 15.
        if (typesSeen != nullptr) {
            (*typesSeen)[info.getCardsType() == ddz::kTypeInvalid ? 15 : info.getCardsType()]++;
        }
    }
}

// Plays to answer, shared by the validation and hint tests. They cover types 1 to 14, with singles
// from low to joker and two lengths of straight.
const char* kLastPlays[] = {
    "7", "2", "x", "9 9", "5 5 5", "9 9 9 9", "x X", "8 8 8 3", "J J J 4 4", "6 6 6 6 3 4", "6 6 6 6 3 3 4 4",
    "3 4 5 6 7", "5 6 7 8 9 T", "3 3 4 4 5 5", "3 3 3 4 4 4", "3 3 3 4 4 4 7 8", "3 3 3 4 4 4 5 5 6 6",
};

} // namespace

TEST(EverySubset, SeventeenCardHandWithTheRocketAFourAndHighChains)
{
    // parseCards writes a log line per call, and these 17 cards make 131071 subsets.
    QuietLog quiet;
    std::vector<int> seen(16, 0);
    classifyEverySubset(sorted(cards("X x A A K K K Q Q Q J J T 9 9 9 9")), &seen);
    // the hand is rich enough to reach every type
    for (int type = 1; type <= 14; ++type) {
        EXPECT_GT(seen[type], 0) << "type " << type;
    }
}

// Triples 3-4-5, pairs from 3 to 8 and single ranks from 3 to T overlap here, so many subsets are
// near misses of a chain.
TEST(EverySubset, SeventeenCardHandOfLowChains)
{
    QuietLog quiet;
    classifyEverySubset(sorted(cards("3 3 3 4 4 4 5 5 5 6 6 7 7 8 8 9 T")), nullptr);
}

// The fourth 3 can complete a bomb, or be left over as a kicker beside the run of triples from 3
// to 6.
TEST(EverySubset, TwentyCardHandOfPlanesAndPairs)
{
    QuietLog quiet;
    classifyEverySubset(sorted(cards("3 3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 A")), nullptr);
}

// Twos and jokers next to long high chains: subsets that try to extend a chain past the ace must
// be refused.
TEST(EverySubset, TwentyCardHandOfHighCards)
{
    QuietLog quiet;
    classifyEverySubset(sorted(cards("X x 2 2 2 A A K K Q Q Q J J J T T T 9 8")), nullptr);
}

// Compares three readings for each pair of subset and last play: the oracle, isValidTakeOutCards
// and greatThan.
TEST(EverySubset, ValidationAgreesWithTheRulesAgainstEveryKindOfLastPlay)
{
    QuietLog quiet;
    const CardList hand = sorted(cards("X x A A K K K Q Q Q J J T 9 9 9 9"));
    // Both lists follow the order of kLastPlays, so index k means the same last play in all three.
    std::vector<CardsInfo> lasts;
    std::vector<oracle::Play> lastRules;
    for (const char* lastText : kLastPlays) {
        CardList last = sorted(cards(lastText));
        lastRules.push_back(oracle::classify(last));
        lasts.push_back(CardPattern::parseCards(last));
    }
    const std::uint32_t end = 1u << hand.size();
    for (std::uint32_t mask = 1; mask < end; ++mask) {
        // in touch order, not hand order
        CardList play = subset(hand, mask);
        std::reverse(play.begin(), play.end());
        const oracle::Play rules = oracle::classify(play);
        // A null last play means there is nothing to beat, so the shape alone decides.
        ASSERT_EQ(LordUtil::isValidTakeOutCards(play, nullptr), oracle::canPlay(rules, nullptr)) << text(play);
        // The direct route through parseCards needs a sorted list, whereas isValidTakeOutCards is
        // given the reversed one.
        CardList parsed = sorted(play);
        const CardsInfo info = CardPattern::parseCards(parsed);
        for (std::size_t k = 0; k < lasts.size(); ++k) {
            const bool expected = oracle::canPlay(rules, &lastRules[k]);
            ASSERT_EQ(LordUtil::isValidTakeOutCards(play, &lasts[k]), expected) << text(play) << " on " << kLastPlays[k];
            // Invalid subsets reach this check too, so greatThan must answer false for them.
            ASSERT_EQ(info.greatThan(lasts[k]), expected) << text(play) << " on " << kLastPlays[k];
        }
    }
}

namespace {

// Tries the subsets one by one and stops at the first winner. The cost doubles per card, which is
// why the caller limits it to 12 cards, or 4095 subsets.
bool anySubsetBeats(const CardList& hand, const oracle::Play& last)
{
    const std::uint32_t end = 1u << hand.size();
    for (std::uint32_t mask = 1; mask < end; ++mask) {
        if (oracle::canPlay(oracle::classify(subset(hand, mask)), &last)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(HintCycle, RandomHandsGiveOnlyPlayableHintsAndWrap)
{
    QuietLog quiet;
    // A fixed seed repeats the same hands, so a failure can be run again.
    std::mt19937 rng(20240611);
    int withHint = 0;
    for (const char* lastText : kLastPlays) {
        const CardList lastCards = cards(lastText);
        CardList sortedLast = sorted(lastCards);
        const CardsInfo last = CardPattern::parseCards(sortedLast);
        const oracle::Play lastRules = oracle::classify(lastCards);
        for (int round = 0; round < 120; ++round) {
            // Sizes run from 1 to 20, six rounds of each per last play.
            const std::size_t size = 1 + static_cast<std::size_t>(round % 20);
            const CardList hand = dealHand(rng, lastCards, size);
            // The flag is static and outlives a hand, so a search left over from the previous hand
            // must not carry into this one.
            LordUtil::setrefind(false);
            // The empty list says that no hint is on show yet, which asks for the first one.
            ddz::FoundCards first = LordUtil::prompt(hand, &last, {});
            if (hand.size() <= 12) {
                // a hand with no answer at all never gets a hint
                if (!anySubsetBeats(hand, lastRules)) {
                    ASSERT_FALSE(first) << text(hand) << " on " << lastText << ": " << text(*first);
                    continue;
                }
            }
            // A missing hint is not held against prompt here, even where an answer exists.
            if (!first) {
                continue;
            }
            ++withHint;
            // walk the cycle: every hint comes from the hand and is playable, and it wraps
            CardList previous;
            bool wrapped = false;
            ddz::FoundCards hint = first;
            // The limit of 64 ends a cycle that does not return to its first hint; the test then
            // fails on wrapped instead of looping on.
            for (int press = 0; press < 64 && !wrapped; ++press) {
                ASSERT_TRUE(hint) << text(hand) << " on " << lastText << " press " << press;
                ASSERT_TRUE(holdsAllOf(hand, *hint)) << text(hand) << ": " << text(*hint);
                ASSERT_TRUE(oracle::canPlay(oracle::classify(*hint), &lastRules))
                    << text(hand) << " on " << lastText << ": " << text(*hint);
                previous = *hint;
                hint = LordUtil::prompt(hand, &last, previous);
                // Sorted copies are compared because the same cards may come back in another
                // order. A null hint here leaves wrapped false and fails at the top of the next
                // pass.
                wrapped = hint && sorted(*hint) == sorted(*first);
            }
            ASSERT_TRUE(wrapped) << text(hand) << " on " << lastText;
        }
    }
    // Guards against a run that passes because hardly any of the 2040 hands got a hint.
    EXPECT_GT(withHint, 200);
}

TEST(HintCycle, ABombOrTheRocketInHandAlwaysGivesAHint)
{
    QuietLog quiet;
    std::mt19937 rng(77);
    for (const char* lastText : kLastPlays) {
        const CardList lastCards = cards(lastText);
        CardList sortedLast = sorted(lastCards);
        const CardsInfo last = CardPattern::parseCards(sortedLast);
        const oracle::Play lastRules = oracle::classify(lastCards);
        for (int round = 0; round < 60; ++round) {
            CardList hand = dealHand(rng, lastCards, 2 + static_cast<std::size_t>(round % 17));
            // plant the highest bomb the deck still has
            for (int rank : {2, 1, 13}) {
                CardList four;
                for (int suit = 0; suit < 4; ++suit) {
                    four.push_back(static_cast<ddz::Card>(suit * 16 + rank));
                }
                // A rank is passed over if the last play uses one of its cards. Against "2" the
                // four aces are planted, against the other plays the four twos.
                if (!holdsAllOf(testsupport::fullDeck(), four) || std::any_of(four.begin(), four.end(), [&](ddz::Card c) {
                        return std::find(lastCards.begin(), lastCards.end(), c) != lastCards.end();
                    })) {
                    continue;
                }
                for (ddz::Card c : four) {
                    // Adding just the missing cards keeps the hand free of duplicates.
                    if (std::find(hand.begin(), hand.end(), c) == hand.end()) {
                        hand.push_back(c);
                    }
                }
                break;
            }
            const oracle::Play four = oracle::classify(CardList(hand.end() - 4, hand.end()));
            // The rocket beats each last play except itself, so the rounds skipped here are those
            // against "x X".
            if (!oracle::canPlay(four, &lastRules) && !oracle::canPlay(oracle::classify(cards("x X")), &lastRules)) {
                continue;
            }
            bool hasWinningBomb = false;
            CardList sortedHand = sorted(hand);
            // Equal ranks are neighbours in a sorted hand, so a window of four cards finds each
            // bomb. Other four-card winners count as well, such as 9 9 9 7 on 8 8 8 3. Writing i +
            // 3 on the left avoids an unsigned underflow.
            for (std::size_t i = 0; i + 3 < sortedHand.size(); ++i) {
                CardList part(sortedHand.begin() + static_cast<std::ptrdiff_t>(i),
                              sortedHand.begin() + static_cast<std::ptrdiff_t>(i + 4));
                hasWinningBomb = hasWinningBomb || oracle::canPlay(oracle::classify(part), &lastRules);
            }
            // The rocket has two cards and escapes the windows of four, so the jokers are counted
            // separately.
            if (std::count_if(hand.begin(), hand.end(), LordUtil::isJoker) == 2 && lastRules.kind != oracle::Rocket) {
                hasWinningBomb = true;
            }
            if (hasWinningBomb) {
                EXPECT_TRUE(LordUtil::prompt(hand, &last, {})) << text(hand) << " on " << lastText;
            }
        }
    }
}
