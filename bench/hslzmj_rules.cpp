// The red-dragon-wild tile analysis on its hardest hands: many equal and consecutive tiles, so
// that the candidate list is long and many combinations come close. Targets: a win test under
// 1 us, a ready-hand test over every tile under 50 us.
#include "hslzmj/GameLogic.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using hslzmj::CGameLogic;

std::vector<std::uint8_t> countsOf(const std::vector<std::uint8_t>& tiles)
{
    std::vector<std::uint8_t> c(hslzmj::MAX_INDEX, 0);
    for (std::uint8_t t : tiles) {
        ++c[static_cast<std::size_t>((t >> 4) * 9 + (t & 0x0F) - 1)];
    }
    return c;
}

// 1112223334445 + 5: twelve candidates, 495 combinations, many readings.
const std::vector<std::uint8_t> kManyReadings = {0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03,
                                                 0x03, 0x03, 0x04, 0x04, 0x04, 0x05};
// 2233445566778 + 8: chows on every step.
const std::vector<std::uint8_t> kChowLadder = {0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15,
                                               0x15, 0x16, 0x16, 0x17, 0x17, 0x18};
// Thirteen tiles of one suit with nothing to finish them: every try is a near miss.
const std::vector<std::uint8_t> kNearMiss = {0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03,
                                             0x03, 0x04, 0x04, 0x04, 0x06, 0x08};

void winTest(benchmark::State& state, const std::vector<std::uint8_t>& hand, std::uint8_t current)
{
    const std::vector<std::uint8_t> counts = countsOf(hand);
    CGameLogic logic;
    hslzmj::tagChiHuResult result{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.AnalyseChiHuCard(counts.data(), nullptr, 0, current, 0, result));
        benchmark::ClobberMemory();
    }
}

void BM_WinTestManyReadings(benchmark::State& state) { winTest(state, kManyReadings, 0x05); }
void BM_WinTestChowLadder(benchmark::State& state) { winTest(state, kChowLadder, 0x18); }
void BM_WinTestNearMiss(benchmark::State& state) { winTest(state, kNearMiss, 0x09); }

void readyTest(benchmark::State& state, std::vector<std::uint8_t> hand, std::uint8_t drawn)
{
    hand.push_back(drawn);
    const std::vector<std::uint8_t> counts = countsOf(hand);
    CGameLogic logic;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.AnalyseTingCard(counts.data(), nullptr, 0, 0));
        benchmark::ClobberMemory();
    }
}

// Not ready: every tile given up and every tile tried.
void BM_ReadyTestNotReady(benchmark::State& state) { readyTest(state, kNearMiss, 0x19); }
// Ready only when the last tile is given up, found on the last tries.
void BM_ReadyTestReadyLate(benchmark::State& state) { readyTest(state, kManyReadings, 0x37); }

} // namespace

BENCHMARK(BM_WinTestManyReadings);
BENCHMARK(BM_WinTestChowLadder);
BENCHMARK(BM_WinTestNearMiss);
BENCHMARK(BM_ReadyTestNotReady);
BENCHMARK(BM_ReadyTestReadyLate);
