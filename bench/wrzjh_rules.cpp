// Zha Jin Hua hands: classification (sort and kind of one shown hand) and comparison of two
// hands. Time per iteration is time per call; each run walks the whole deck's hands in turn.
#include "wrzjh/GameLogic.h"
#include "wrzjh/CardText.h"
#include "wrzjh/HandOracle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

using wrzjh::CGameLogic;

namespace {

using Hand = std::array<std::uint8_t, 3>;

const std::vector<Hand>& hands()
{
    static const std::vector<Hand> all = wrzjhoracle::allHands();
    return all;
}

void BM_ClassifyHand(benchmark::State& state)
{
    CGameLogic logic;
    const std::vector<Hand>& all = hands();
    std::size_t i = 0;
    for (auto _ : state) {
        Hand h = all[i];
        logic.SortCardList(h.data(), 3);
        benchmark::DoNotOptimize(logic.GetCardType(h.data(), 3));
        i = i + 1 == all.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_ClassifyHand);

void BM_CompareHands(benchmark::State& state)
{
    CGameLogic logic;
    const std::vector<Hand>& all = hands();
    std::size_t i = 0;
    std::size_t j = all.size() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.CompareCard(all[i].data(), all[j].data(), 3));
        i = i + 1 == all.size() ? 0 : i + 1;
        j = j + 7 >= all.size() ? j + 7 - all.size() : j + 7;
    }
}
BENCHMARK(BM_CompareHands);

// The pairs the rules name, two calls per iteration: two-three-five against three aces, and
// two equal pairs.
void BM_CompareNamedHands(benchmark::State& state)
{
    CGameLogic logic;
    const Hand a = wrzjhtest::hand("Ad Ac Ah");
    const Hand b = wrzjhtest::hand("5d 3c 2h");
    const Hand c = wrzjhtest::hand("Qd Qc Kh");
    const Hand d = wrzjhtest::hand("Qh Qs Ks");
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.CompareCard(a.data(), b.data(), 3));
        benchmark::DoNotOptimize(logic.CompareCard(c.data(), d.data(), 3));
    }
}
BENCHMARK(BM_CompareNamedHands);

} // namespace
