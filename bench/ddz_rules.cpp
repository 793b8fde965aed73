// Dou Dizhu rules: pattern recognition, play validation, whole hint cycles and slide chains.
// Time per iteration is time per call (one parse, one check, one full cycle, one slide).
#include "RulesBench.h"

#include "ddz/LordUtil.h"

#include <string>
#include <vector>

using ddz::CardList;
using ddz::CardPattern;
using ddz::CardsInfo;
using ddz::LordUtil;
using rulesbench::cards;

namespace {

CardsInfo info(const std::string& text)
{
    CardList list = cards(text);
    return CardPattern::parseCards(list);
}

const CardList& hand17()
{
    static const CardList hand = cards("X x A A K K K Q Q Q J J T 9 9 9 9");
    return hand;
}

const std::vector<CardList>& subsets17()
{
    static const std::vector<CardList> all = testsupport::allSubsets(hand17());
    return all;
}

void BM_ParseCardsEverySubsetOf17(benchmark::State& state)
{
    CardList scratch;
    scratch.reserve(20);
    rulesbench::eachInTurn(state, subsets17(), [&](const CardList& play) {
        scratch = play;
        benchmark::DoNotOptimize(CardPattern::parseCards(scratch));
    });
}
BENCHMARK(BM_ParseCardsEverySubsetOf17);

void BM_IsValidTakeOutCardsOnAPairChain(benchmark::State& state)
{
    const CardsInfo last = info("3 3 4 4 5 5");
    rulesbench::eachInTurn(state, subsets17(), [&](const CardList& play) {
        benchmark::DoNotOptimize(LordUtil::isValidTakeOutCards(play, &last));
    });
}
BENCHMARK(BM_IsValidTakeOutCardsOnAPairChain);

struct CycleCase {
    const char* name;
    const char* last;
    const char* hand; // 20 cards with as many answers of the type as fit
};

const CycleCase kCycles[] = {
    {"single", "3", "X 2 A K Q J T 9 8 7 6 5 4 4 5 6 7 8 9 T"},
    {"pair", "3 3", "2 2 A A K K Q Q J J T T 9 9 8 8 7 7 6 6"},
    {"triple", "3 3 3", "2 2 2 A A A K K K Q Q Q J J J T T T 9 9"},
    {"bomb", "3 3 3 3", "2 2 2 2 A A A A K K K K Q Q Q Q J J J J"},
    {"three_with_one", "3 3 3 4", "A A A K K K Q Q Q J J J T T T 9 9 9 8 7"},
    {"three_with_two", "3 3 3 4 4", "A A A K K K Q Q Q J J J 9 9 8 8 7 7 6 6"},
    {"four_with_two", "3 3 3 3 4 5", "A A A A K K K K Q Q Q Q J J J J 9 8 7 6"},
    {"four_with_two_pairs", "3 3 3 3 4 4 5 5", "A A A A K K K K Q Q Q Q 9 9 8 8 7 7 6 6"},
    {"straight", "3 4 5 6 7", "3 4 5 6 7 8 9 T J Q K A 3 4 5 6 7 8 9 T"},
    {"pair_chain", "3 3 4 4 5 5", "4 4 5 5 6 6 7 7 8 8 9 9 T T J J Q Q K K"},
    {"plane", "3 3 3 4 4 4", "4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9 9 9 T T"},
    {"plane_with_singles", "3 3 3 4 4 4 5 6", "4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 J Q K A 2"},
    {"plane_with_pairs", "3 3 3 4 4 4 5 5 6 6", "4 4 4 5 5 5 6 6 6 7 7 7 9 9 T T J J Q Q"},
};

// One whole hint cycle per iteration.
void BM_HintFullCycle(benchmark::State& state)
{
    const CycleCase& c = kCycles[state.range(0)];
    state.SetLabel(c.name);
    const CardList hand = cards(c.hand);
    const CardsInfo last = info(c.last);
    rulesbench::hintCycle(
        state, [] { LordUtil::setrefind(false); },
        [&](const CardList& previous) { return LordUtil::prompt(hand, &last, previous); });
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
void BM_SlideEveryRangeOf20(benchmark::State& state)
{
    rulesbench::eachInTurn(state, rulesbench::slideRanges(cards("2 A K K Q Q Q J J J T T 9 9 8 7 6 5 4 3")),
                           [](const CardList& range) {
                               benchmark::DoNotOptimize(LordUtil::findSingleDragonCard(range));
                               benchmark::DoNotOptimize(LordUtil::findDoubleDragonCard(range));
                               benchmark::DoNotOptimize(LordUtil::findThreeDragonCard(range));
                           });
}
BENCHMARK(BM_SlideEveryRangeOf20);

} // namespace
