// SPDX-License-Identifier: MIT
// The roster's work: reading a roster file's text when the program starts or a file is imported,
// writing it out for every change, and the filter of the Roster window, which lists the units that
// fit the window on every key the player types.
#include "jsontext/CheckedJson.h"
#include "roster/Roster.h"
#include "roster/RosterCsv.h"
#include "roster/RosterJson.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace keldra;

// Half ships holding every ship rating, half aircraft holding every aircraft rating: the largest
// units there are, so a roster of n of them is as long as n units get.
Roster fullRoster(int units)
{
    Roster roster;
    for (int i = 0; i < units; ++i) {
        Unit unit { (i % 2 == 0 ? "Ship " : "Squadron ") + std::to_string(i),
            i % 2 == 0 ? UnitKind::Ship : UnitKind::Aircraft, {} };
        for (std::size_t r = 0; r < ratingCatalogue().size(); ++r) {
            const RatingId id { static_cast<std::uint8_t>(r) };
            const InputValues& values = ratingEntry(id).values();
            if (kindHoldsRating(unit.kind, id))
                unit.ratings.emplace(id, values.low + i % (values.high - values.low + 1));
        }
        if (roster.add(std::move(unit)))
            std::abort();
    }
    return roster;
}

void readJson(benchmark::State& state)
{
    const std::string text = rosterToJson(fullRoster(static_cast<int>(state.range(0))));
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
    for (auto _ : state)
        benchmark::DoNotOptimize(rosterFromJson(text));
}
BENCHMARK(readJson)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The JSON pass alone, on roster texts beyond the units a roster holds, whose reading the roster then
// refuses: that the parse grows in step with the text.
void parseRosterText(benchmark::State& state)
{
    const std::string text = rosterToJson(fullRoster(static_cast<int>(state.range(0))));
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
    const JsonLimits unbounded { 4, SIZE_MAX };
    for (auto _ : state)
        benchmark::DoNotOptimize(parseCheckedJson(text, unbounded));
}
BENCHMARK(parseRosterText)->Arg(5000)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond);

// Units of a name and a kind only: the smallest there are, so that the most of them fit a file.
void readJsonNamesOnly(benchmark::State& state)
{
    Roster roster;
    for (int i = 0; i < state.range(0); ++i) {
        if (roster.add(Unit { "Ship " + std::to_string(i), UnitKind::Ship, {} }))
            std::abort();
    }
    const std::string text = rosterToJson(roster);
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
    for (auto _ : state)
        benchmark::DoNotOptimize(rosterFromJson(text));
}
BENCHMARK(readJsonNamesOnly)->Arg(5000)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond);

void readCsv(benchmark::State& state)
{
    const std::string text = rosterToCsv(fullRoster(static_cast<int>(state.range(0))));
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
    for (auto _ : state)
        benchmark::DoNotOptimize(rosterFromCsv(text));
}
BENCHMARK(readCsv)->Arg(100)->Arg(1000)->Arg(6000)->Unit(benchmark::kMillisecond);

void writeJson(benchmark::State& state)
{
    const Roster roster = fullRoster(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rosterToJson(roster));
}
BENCHMARK(writeJson)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One key typed in the filter box: the units of a gunnery window whose name holds "ip 9".
void filter(benchmark::State& state)
{
    const Roster roster = fullRoster(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(roster.fitting(Rule::Gunnery, "ip 9"));
}
BENCHMARK(filter)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
