// The red-dragon-wild tile analysis on its hardest hands: many equal and consecutive tiles, so
// that the candidate list is long and many combinations come close. Targets: a win test under
// 1 us, a ready-hand test over every tile under 50 us.
#include "hslzmj/GameLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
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

// The worst 11112233344679m: ready on giving up the 9, after many near misses.
void BM_ReadyTestWorstKnown(benchmark::State& state)
{
    readyTest(state, {0x01, 0x01, 0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0x03, 0x04, 0x04, 0x06, 0x07}, 0x09);
}

// Every count vector of the nine tiles of one suit with `size` tiles, at most four of each.
void everyOneSuitHand(int size, const std::function<void(const std::vector<std::uint8_t>&)>& visit)
{
    std::vector<std::uint8_t> counts(hslzmj::MAX_INDEX, 0);
    std::function<void(int, int)> rec = [&](int pos, int left) {
        if (pos == 9) {
            if (left == 0)
                visit(counts);
            return;
        }
        for (int n = 0; n <= 4 && n <= left; ++n) {
            counts[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(n);
            rec(pos + 1, left - n);
        }
        counts[static_cast<std::size_t>(pos)] = 0;
    };
    rec(0, size);
}

// The slowest hand of a sweep over every one-suit hand. Each hand is timed over a few calls; the
// slowest few are timed again over many, so that a pause of the machine does not pass for the
// worst case. Reported: that time per call and the number of hands swept.
void worstOfOneSuit(benchmark::State& state, int size, const std::function<void(const std::vector<std::uint8_t>&)>& call)
{
    const auto perCall = [&call](const std::vector<std::uint8_t>& counts, int repeats) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repeats; ++r)
            call(counts);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / repeats;
    };
    double worst = 0;
    long long hands = 0;
    for (auto _ : state) {
        std::vector<std::pair<double, std::vector<std::uint8_t>>> slowest;
        everyOneSuitHand(size, [&](const std::vector<std::uint8_t>& counts) {
            slowest.emplace_back(perCall(counts, 4), counts);
            std::push_heap(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            if (slowest.size() > 16) {
                std::pop_heap(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
                slowest.pop_back();
            }
            ++hands;
        });
        for (const auto& entry : slowest)
            worst = std::max(worst, perCall(entry.second, 2000));
    }
    state.counters["worst_us"] = worst;
    state.counters["hands"] = static_cast<double>(hands);
}

void BM_ReadyTestEveryOneSuitHand(benchmark::State& state)
{
    CGameLogic logic;
    worstOfOneSuit(state, 14, [&logic](const std::vector<std::uint8_t>& counts) {
        benchmark::DoNotOptimize(logic.AnalyseTingCard(counts.data(), nullptr, 0, 0));
    });
}

// Fourteen tiles of one suit, the last held one being the tile that comes in.
void BM_WinTestEveryOneSuitHand(benchmark::State& state)
{
    CGameLogic logic;
    hslzmj::tagChiHuResult result{};
    worstOfOneSuit(state, 14, [&](const std::vector<std::uint8_t>& all) {
        std::array<std::uint8_t, hslzmj::MAX_INDEX> counts{};
        std::copy(all.begin(), all.end(), counts.begin());
        std::size_t last = 8;
        while (counts[last] == 0)
            --last;
        --counts[last];
        benchmark::DoNotOptimize(
            logic.AnalyseChiHuCard(counts.data(), nullptr, 0, static_cast<std::uint8_t>(last + 1), 0, result));
    });
}

} // namespace

BENCHMARK(BM_ReadyTestWorstKnown);
BENCHMARK(BM_ReadyTestEveryOneSuitHand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinTestEveryOneSuitHand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinTestManyReadings);
BENCHMARK(BM_WinTestChowLadder);
BENCHMARK(BM_WinTestNearMiss);
BENCHMARK(BM_ReadyTestNotReady);
BENCHMARK(BM_ReadyTestReadyLate);
