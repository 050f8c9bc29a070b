// SPDX-License-Identifier: MIT
// The odds panel's work for one input set: the exact odds of the rule, and the figures it shows of
// them. Each rule at the input set that makes it walk the most paths; the panel redoes this within
// the event of every input change, so it must stay well under a millisecond.
#include "app/WindowOdds.h"
#include "odds/OddsTable.h"
#include "odds/RuleInputs.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace keldra;

struct OddsCase {
    const char* name;
    WindowId window;
    RuleInputs inputs;
};

// Every torpedo hits, so every path draws the damage chanceDie; twelve bombs score three hits on every
// die, so every path draws both chanceDice and a missPick; a rating of 10 always finds the submarine.
const std::array oddsCases {
    OddsCase { "gunnery", WindowId::Surface, GunneryInputs {} },
    OddsCase { "torpedo, six hitting", WindowId::Surface,
        TorpedoInputs { .torpedoesFired = 6, .torpedoDamage = 20, .crewQuality = 2, .customModifier = 3 } },
    OddsCase { "air-to-air", WindowId::Air, AirToAirInputs {} },
    OddsCase { "anti-aircraft", WindowId::Air, AntiAircraftInputs {} },
    OddsCase { "air-to-surface, twelve bombs", WindowId::Air, AirToSurfaceInputs { .bombsOrAttacks = 12 } },
    OddsCase { "anti-submarine, always detected", WindowId::Misc, AntiSubmarineInputs { .aswRating = 10 } },
};

void odds(benchmark::State& state)
{
    const OddsCase& oddsCase = oddsCases[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(oddsCase.name);
    for (auto _ : state) {
        const OddsTable table = computeOdds(oddsCase.inputs);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(odds)->DenseRange(0, static_cast<int>(oddsCases.size()) - 1)->Unit(benchmark::kMicrosecond);

// What one input change costs the panel: the odds and the figures made of them.
void panelFigures(benchmark::State& state)
{
    const OddsCase& oddsCase = oddsCases[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(oddsCase.name);
    for (auto _ : state) {
        const OddsFigures figures
            = oddsFigures(oddsCase.window, oddsCase.inputs, computeOdds(oddsCase.inputs), std::nullopt);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(panelFigures)->DenseRange(0, static_cast<int>(oddsCases.size()) - 1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
