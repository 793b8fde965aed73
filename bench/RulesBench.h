#pragma once
// What the card games' rules benchmarks share: hands written as text, the log kept quiet, and
// the three loops they time (one call per iteration over a round of inputs, a whole hint cycle,
// every range a slide over the hand can cover). Each game's program supplies its own calls.

#include "ddz/CardText.h"
#include "support/CardSets.h"

#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace rulesbench {

using testsupport::CardBytes;

// The rules code writes its log lines either way; keep them off the terminal.
inline const bool g_quiet = [] {
    engine::log::setQuiet(true);
    return true;
}();

// The log on, as on a phone, where it always is: while this lives an observer takes every line,
// so each is formatted and handed over (and then dropped here).
class LogOn {
public:
    LogOn() : m_handle(engine::log::addObserver([](engine::log::Priority, std::string_view line) {
        benchmark::DoNotOptimize(line.data());
    })) {}
    ~LogOn() { engine::log::removeObserver(m_handle); }
    LogOn(const LogOn&) = delete;
    LogOn& operator=(const LogOn&) = delete;

private:
    int m_handle;
};

// A hand written as text, in hand order.
inline CardBytes cards(const std::string& text)
{
    return ddztest::sortedCards(text);
}

// One call per iteration on the next input of the round.
template <typename Call>
void eachInTurn(benchmark::State& state, const std::vector<CardBytes>& inputs, Call call)
{
    std::size_t next = 0;
    for (auto _ : state) {
        call(inputs[next]);
        next = next + 1 == inputs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// Presses the hint until the first hint comes back (or nothing is found): one cycle per
// iteration, the number of presses of the last cycle as a counter. `start` runs before each
// cycle; `press(previous)` is one press (previous empty on the first).
template <typename Start, typename Press>
void hintCycle(benchmark::State& state, Start start, Press press)
{
    int presses = 0;
    for (auto _ : state) {
        start();
        const std::optional<CardBytes> first = press(CardBytes{});
        presses = 1;
        std::optional<CardBytes> hint = first;
        while (hint && presses < 64) {
            std::optional<CardBytes> next = press(*hint);
            ++presses;
            if (!next || *next == *first) {
                break;
            }
            hint = std::move(next);
        }
        benchmark::DoNotOptimize(hint);
    }
    state.counters["presses"] = presses;
}

// Every run of consecutive cards of the hand: what a slide can select.
inline std::vector<CardBytes> slideRanges(const CardBytes& hand)
{
    std::vector<CardBytes> ranges;
    for (std::size_t from = 0; from < hand.size(); ++from) {
        for (std::size_t to = from + 1; to <= hand.size(); ++to) {
            ranges.emplace_back(hand.begin() + static_cast<std::ptrdiff_t>(from),
                                hand.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return ranges;
}

} // namespace rulesbench
