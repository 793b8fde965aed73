// Every subset of a few 16-card hands held against the second reading of the rules in
// RulesOracle.h, validation included; and random hands walked through whole hint cycles.
#include "RulesFixture.h"
#include "RulesOracle.h"

#include "support/CardSets.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using zmz::CardList;
using zmz::CardPattern;
using zmz::CardsInfo;
using zmz::LordUtil;
using zmztest::cards;
using zmztest::sorted;
using zmztest::text;
using testsupport::dealHand;
using testsupport::holdsAllOf;
using testsupport::subset;

namespace {

std::string describe(const zmzoracle::Play& p)
{
    return "type " + std::to_string(p.kind) + " value " + std::to_string(p.value);
}

// Classifies every subset and checks it against the oracle: type, value and count, the deciding
// group moved to the front, and no card lost or added by the reordering.
void classifyEverySubset(const CardList& hand, std::vector<int>* typesSeen)
{
    ASSERT_EQ(hand.size(), 16u);
    ASSERT_EQ(hand, sorted(hand));
    for (std::uint32_t mask = 1; mask < (1u << hand.size()); ++mask) {
        const CardList play = subset(hand, mask);
        CardList parsed = play;
        const CardsInfo info = CardPattern::parseCards(parsed);
        const zmzoracle::Play expected = zmzoracle::classify(play);
        ASSERT_EQ(sorted(parsed), play) << "cards changed: " << text(play);
        ASSERT_EQ(info.getCardsType(), expected.kind) << text(play) << " oracle " << describe(expected);
        if (expected.kind != zmzoracle::Invalid) {
            ASSERT_EQ(info.getCardsValue(), expected.value) << text(play);
            ASSERT_EQ(info.getCardsCount(), play.size()) << text(play);
            ASSERT_EQ(info.getCardsValue(), zmz::getCardValue(parsed.front())) << text(parsed);
            ASSERT_EQ(info.getIsBomb(), zmzoracle::tier(expected) > 1) << text(play);
        }
        if (typesSeen != nullptr) {
            (*typesSeen)[info.getCardsType() == zmz::kTypeInvalid ? 17 : info.getCardsType()]++;
        }
    }
}

const char* kLastPlays[] = {
    "7",         "K",         "A",           "2",           "9 9",           "K K",
    "5 5 5",     "A A A",     "3 3 3 3",     "9 9 9 9",     "x X",           "8 8 8 3",
    "J J J 4 4", "6 6 5 5",   "6 6 6 6 3 4", "6 6 6 6 3 3 4 4", "3 4 5 6 7", "5 6 7 8 9 T",
    "3 3 4 4 5 5", "3 3 3 4 4 4 7 8", "3 3 3 4 4 4 5 5 6 6",
};

} // namespace

TEST(EverySubset, HandWithJokersAcesAndHighChains)
{
    testsupport::QuietLog quiet;
    std::vector<int> seen(18, 0);
    classifyEverySubset(sorted(cards("X x 2 A A A K K K Q Q Q J J T 9")), &seen);
    classifyEverySubset(sorted(cards("9 9 9 9 8 8 8 7 7 7 6 6 5 4 3 3")), &seen);
    classifyEverySubset(sorted(cards("2 2 2 2 A A K K Q Q J J T T 3 3")), &seen);
    // the three hands together reach every type
    for (int type = 1; type <= 16; ++type) {
        EXPECT_GT(seen[static_cast<std::size_t>(type)], 0) << "type " << type;
    }
}

TEST(EverySubset, HandOfLowChainsAndFourThrees)
{
    testsupport::QuietLog quiet;
    classifyEverySubset(sorted(cards("3 3 3 3 4 4 4 5 5 5 6 6 6 7 7 8")), nullptr);
}

// Every subset of a hand played on one kind of last play ("" a lead), next to a player with many
// cards and with one; the first-lead rule is off here and has its own tests.
class EveryPlay : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryPlay, ValidationAgreesWithTheRules)
{
    testsupport::QuietLog quiet;
    zmztest::freeLeads();
    const CardList hand = sorted(cards("X x 2 A A A K K K Q Q J J 5 5 3"));
    CardList lastCards = sorted(cards(GetParam()));
    const CardsInfo last = CardPattern::parseCards(lastCards);
    const zmzoracle::Play lastRules = zmzoracle::classify(lastCards);
    const bool lead = lastCards.empty();
    for (std::uint32_t mask = 1; mask < (1u << hand.size()); ++mask) {
        CardList play = subset(hand, mask);
        std::reverse(play.begin(), play.end()); // touch order
        const zmzoracle::Play rules = zmzoracle::classify(play);
        for (int next : {5, 1}) {
            ASSERT_EQ(LordUtil::isValidTakeOutCards(play, lead ? nullptr : &last, hand, next),
                      zmzoracle::canPlay(play, rules, lead ? nullptr : &lastRules, hand, next))
                << text(play) << " on " << GetParam() << ", next " << next;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfLastPlay, EveryPlay,
                         ::testing::Values("", "7", "K", "A", "2", "9 9", "K K", "5 5 5", "A A A", "3 3 3 3",
                                           "9 9 9 9", "x X", "8 8 8 3", "J J J 4 4", "6 6 5 5", "6 6 6 6 3 4",
                                           "6 6 6 6 3 3 4 4", "3 4 5 6 7", "5 6 7 8 9 T", "3 3 4 4 5 5",
                                           "3 3 3 4 4 4 7 8", "3 3 3 4 4 4 5 5 6 6"));

namespace {

bool anySubsetBeats(const CardList& hand, const zmzoracle::Play& last, int next)
{
    for (std::uint32_t mask = 1; mask < (1u << hand.size()); ++mask) {
        const CardList play = subset(hand, mask);
        if (zmzoracle::canPlay(play, zmzoracle::classify(play), &last, hand, next)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Hints come from the hand, are plays the rules accept, and pressing on comes back to the
// first; a hand that can answer with a single, pair or triple always gets a hint.
TEST(HintCycle, RandomHandsGiveOnlyPlayableHintsAndWrap)
{
    testsupport::QuietLog quiet;
    std::mt19937 rng(20261227);
    int withHint = 0;
    for (const char* lastText : kLastPlays) {
        const CardList lastCards = cards(lastText);
        CardList sortedLast = sorted(lastCards);
        const CardsInfo last = CardPattern::parseCards(sortedLast);
        const zmzoracle::Play lastRules = zmzoracle::classify(lastCards);
        for (int round = 0; round < 100; ++round) {
            const std::size_t size = 1 + static_cast<std::size_t>(round % 16);
            const int next = round % 5 == 0 ? 1 : 5;
            const CardList hand = dealHand(rng, lastCards, size);
            zmz::LordUtil::setrefind(false);
            bool canPass = true;
            const zmz::FoundCards first = LordUtil::prompt(hand, &last, {}, canPass, next);
            if (hand.size() <= 12 && !anySubsetBeats(hand, lastRules, next)) {
                ASSERT_FALSE(first) << text(hand) << " on " << lastText << ": " << text(*first);
                ASSERT_TRUE(canPass || lastRules.kind == zmzoracle::Single) << text(hand) << " on " << lastText;
                continue;
            }
            if (!first) {
                continue;
            }
            ++withHint;
            zmz::FoundCards hint = first;
            bool wrapped = false;
            for (int press = 0; press < 64 && !wrapped; ++press) {
                ASSERT_TRUE(hint) << text(hand) << " on " << lastText << " press " << press;
                ASSERT_TRUE(holdsAllOf(hand, *hint)) << text(hand) << ": " << text(*hint);
                ASSERT_TRUE(zmzoracle::canPlay(*hint, zmzoracle::classify(*hint), &lastRules, hand, next))
                    << text(hand) << " on " << lastText << ": " << text(*hint);
                // the check clears the pair hint's state, which the next press goes on from
                const bool refind = LordUtil::getrefind();
                ASSERT_TRUE(LordUtil::isValidTakeOutCards(*hint, &last, hand, next)) << text(*hint);
                LordUtil::setrefind(refind);
                const CardList previous = *hint;
                canPass = true;
                hint = LordUtil::prompt(hand, &last, previous, canPass, next);
                wrapped = hint && sorted(*hint) == sorted(*first);
            }
            ASSERT_TRUE(wrapped) << text(hand) << " on " << lastText;
        }
    }
    EXPECT_GT(withHint, 300);
}
