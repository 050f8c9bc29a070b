// SPDX-License-Identifier: MIT
// The compute time of `keldra-cli odds` for one input set: parsing the inputs, walking every die and
// draw, and nothing of the printing. Each rule at the input set that makes it walk the most paths.
#include "cli/InputParser.h"
#include "odds/OddsTable.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using keldra::Rule;

struct OddsCase {
    const char* name;
    Rule rule;
    std::vector<std::string> inputs;
};

// Every torpedo hits, so every path draws the damage chanceDie; twelve bombs score three hits on every
// die, so every path draws both chanceDice and a missPick.
const std::array oddsCases {
    OddsCase { "gunnery", Rule::Gunnery, {} },
    OddsCase { "torpedo, six hitting", Rule::Torpedo, { "fired=6", "damage=20", "crew=crack", "custom=3" } },
    OddsCase { "air-to-air", Rule::AirToAir, {} },
    OddsCase { "anti-aircraft", Rule::AntiAircraft, {} },
    OddsCase { "air-to-surface, twelve bombs", Rule::AirToSurface, { "count=12" } },
    OddsCase { "anti-submarine, always detected", Rule::AntiSubmarine, { "asw=10" } },
};

void oddsGrouped(benchmark::State& state)
{
    const OddsCase& oddsCase = oddsCases[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(oddsCase.name);
    for (auto _ : state) {
        const keldra::OddsTable odds
            = keldra::computeOdds(keldra::cli::parseRuleInputs(oddsCase.rule, oddsCase.inputs));
        benchmark::DoNotOptimize(odds);
    }
}
BENCHMARK(oddsGrouped)->DenseRange(0, static_cast<int>(oddsCases.size()) - 1)->Unit(benchmark::kMicrosecond);

// The reference walk over every value of every die and draw, for the case where grouping saves
// the most.
void oddsEveryValue(benchmark::State& state)
{
    const OddsCase& oddsCase = oddsCases[4];
    state.SetLabel(oddsCase.name);
    const keldra::RuleInputs inputs = keldra::cli::parseRuleInputs(oddsCase.rule, oddsCase.inputs);
    for (auto _ : state) {
        const keldra::OddsTable odds = keldra::computeOdds(inputs, keldra::OddsWalk::EveryValue);
        benchmark::DoNotOptimize(odds);
    }
}
BENCHMARK(oddsEveryValue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
