// Pao De Kuai rules: classification, play checks, whole hint cycles and slide chains. Time per
// iteration is time per call (one parse, one check, one full cycle, one slide).
#include "RulesBench.h"

#include "zmz/LordData.h"
#include "zmz/LordUtil.h"

#include <string>
#include <vector>

using rulesbench::cards;
using zmz::CardList;
using zmz::CardPattern;
using zmz::CardsInfo;
using zmz::LordUtil;

namespace {

CardsInfo info(const std::string& text)
{
    CardList list = cards(text);
    return CardPattern::parseCards(list);
}

const CardList& hand16()
{
    static const CardList hand = cards("X x 2 A A A K K K Q Q Q J J T 9");
    return hand;
}

const std::vector<CardList>& subsets16()
{
    static const std::vector<CardList> all = testsupport::allSubsets(hand16());
    return all;
}

void BM_ParseCardsEverySubsetOf16(benchmark::State& state)
{
    CardList scratch;
    scratch.reserve(16);
    rulesbench::eachInTurn(state, subsets16(), [&](const CardList& play) {
        scratch = play;
        benchmark::DoNotOptimize(CardPattern::parseCards(scratch));
    });
}
BENCHMARK(BM_ParseCardsEverySubsetOf16);

// Following a pair chain, and leading in the first round with the heart 3 in hand.
void BM_IsValidTakeOutCards(benchmark::State& state)
{
    const bool lead = state.range(0) == 1;
    state.SetLabel(lead ? "first_lead" : "follow_pair_chain");
    const zmz::LeadRule rule = zmz::LeadRule::forRound(false, lead ? 1 : 2);
    const CardList hand = cards("A A K K Q Q J J T T 9 9 8 8 7 3");
    const std::vector<CardList> all = testsupport::allSubsets(hand);
    const CardsInfo last = info("3 3 4 4 5 5");
    rulesbench::eachInTurn(state, all, [&](const CardList& play) {
        benchmark::DoNotOptimize(LordUtil::isValidTakeOutCards(play, lead ? nullptr : &last, hand, 2, rule));
    });
}
BENCHMARK(BM_IsValidTakeOutCards)->Arg(0)->Arg(1);

struct CycleCase {
    const char* name;
    const char* last;
    const char* hand; // 16 cards with as many answers of the type as fit
};

const CycleCase kCycles[] = {
    {"single", "3", "X 2 A K Q J T 9 8 7 6 5 4 4 5 6"},
    {"pair", "3 3", "2 2 A A K K Q Q J J T T 9 9 8 8"},
    {"pair_split_triples", "3 3", "2 2 2 A A A K K K Q Q Q J J 4 4"},
    {"triple", "3 3 3", "2 2 2 K K K Q Q Q J J J T T T 9"},
    {"four", "3 3 3 4", "2 2 2 2 K K K K Q Q Q Q J J J J"},
    {"three_with_one", "3 3 3 4", "K K K Q Q Q J J J T T T 9 9 9 8"},
    {"three_with_two", "3 3 3 4 4", "K K K Q Q Q J J J 9 9 8 8 7 7 6"},
    {"two_pairs", "4 4 3 3", "A A K K Q Q J J T T 9 9 8 8 7 7"},
    {"four_with_two", "3 3 3 3 4 5", "A A A A K K K K Q Q Q Q J J 9 8"},
    {"four_with_two_pairs", "3 3 3 3 4 4 5 5", "A A A A K K K K 9 9 8 8 7 7 6 6"},
    {"straight", "3 4 5 6 7", "4 5 6 7 8 9 T J Q K A 4 5 6 7 8"},
    {"pair_chain", "3 3 4 4 5 5", "4 4 5 5 6 6 7 7 8 8 9 9 T T J J"},
    {"triples_with_singles", "3 3 3 4 4 4 5 6", "4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 J"},
    {"triples_with_pairs", "3 3 3 4 4 4 5 5 6 6", "4 4 4 5 5 5 6 6 6 7 7 7 9 9 T T"},
};

// One whole hint cycle per iteration.
void BM_HintFullCycle(benchmark::State& state)
{
    const CycleCase& c = kCycles[state.range(0)];
    state.SetLabel(c.name);
    const CardList hand = cards(c.hand);
    const CardsInfo last = info(c.last);
    bool canPass = true;
    rulesbench::hintCycle(
        state, [] { LordUtil::setrefind(false); },
        [&](const CardList& previous) { return LordUtil::prompt(hand, &last, previous, canPass, 5); });
}
BENCHMARK(BM_HintFullCycle)->DenseRange(0, static_cast<int>(std::size(kCycles)) - 1);

// The same with the log on: what a hint costs on a phone.
void BM_HintFullCycleLogOn(benchmark::State& state)
{
    const rulesbench::LogOn logOn;
    BM_HintFullCycle(state);
}
BENCHMARK(BM_HintFullCycleLogOn)->DenseRange(0, static_cast<int>(std::size(kCycles)) - 1);

// The hand widget tries the three chains on the cards under the slide.
void BM_SlideEveryRangeOf16(benchmark::State& state)
{
    rulesbench::eachInTurn(state, rulesbench::slideRanges(cards("2 A K K Q Q Q J J J T T 9 8 7 6")),
                           [](const CardList& range) {
                               benchmark::DoNotOptimize(LordUtil::findSingleDragonCard(range));
                               benchmark::DoNotOptimize(LordUtil::findDoubleDragonCard(range));
                               benchmark::DoNotOptimize(LordUtil::findThreeDragonCard(range));
                           });
}
BENCHMARK(BM_SlideEveryRangeOf16);

} // namespace
