// SPDX-License-Identifier: MIT
// Resolutions per second of each combat rule, the attack roll and the damage combination; and of two
// rules again with their trace, as the windows resolve a roll for the log.
#include "combat/AirToAir.h"
#include "combat/AirToSurface.h"
#include "combat/AntiAircraft.h"
#include "combat/AntiSubmarine.h"
#include "combat/AttackRoll.h"
#include "combat/Gunnery.h"
#include "combat/MultipleAttackDamage.h"
#include "combat/RuleTrace.h"
#include "combat/Torpedo.h"
#include "toolkit/RandomSource.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>

namespace keldra {
namespace {

// xorshift64 with a multiply-shift to the range: a few nanoseconds a draw, so the figures are the
// rules' own cost rather than the generator's. The virtual call stays, as in the program.
class FastRandom final : public RandomSource {
public:
    // The seed must not be zero: shifts and exclusive-ors of zero give zero, so the state would
    // never leave it.
    explicit FastRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    // Gives 0 to n, both included. The upper half of the state is below 2^32, so multiplying by n
    // + 1 and dropping 32 bits can't exceed n: with n = 9 and an upper half of 2^31, the result is
    // 5. n must not be negative.
    int uniform(int n) override
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        const std::uint64_t high = m_state >> 32;
        return static_cast<int>((high * static_cast<std::uint64_t>(n + 1)) >> 32);
    }

    // Both ends are included, and low must not exceed high: between(-3, 3) adds uniform(6), 0 to
    // 6, to -3.
    int between(int low, int high) { return low + uniform(high - low); }

private:
    std::uint64_t m_state;
};

// Inputs and dice are drawn up front over the controls' full ranges and cycled through, so that no
// two neighbouring resolutions see the same numbers and the optimiser can fold nothing.
constexpr std::size_t caseCount = 1024;

template <typename Inputs> struct Case {
    Inputs inputs;
    AttackRoll roll;
};

// The window is Surface whichever rule the case is for, so the rules are all measured on rolls of
// the same kind.
AttackRoll anyRoll(FastRandom& random) { return rollAttack(WindowId::Surface, random); }

// Fills the table from a fixed seed, so each run of the program measures the same cases. The
// braces evaluate make before anyRoll, which keeps the order of draws fixed; changing how many
// numbers make draws changes the cases after it as well.
template <typename Inputs, typename MakeInputs> std::array<Case<Inputs>, caseCount> makeCases(MakeInputs make)
{
    FastRandom random(0x5eed'1234'abcd'0001u);
    std::array<Case<Inputs>, caseCount> cases {};
    for (auto& entry : cases)
        entry = { make(random), anyRoll(random) };
    return cases;
}

enum class Tracing { Off, On };

template <typename Inputs, typename Resolve>
void runRule(benchmark::State& state, const std::array<Case<Inputs>, caseCount>& cases, Resolve resolve,
    Tracing tracing = Tracing::Off)
{
    // Serves the draws a rule makes while it resolves, apart from the generator that built the
    // cases. It starts from the same seed at each call, so traced and plain runs begin with the
    // same sequence.
    FastRandom random(0x9e37'79b9'7f4a'7c15u);
    std::size_t index = 0;
    for (auto _ : state) {
        // The index wraps at the end of the table: resolution 1024 takes case 0 again.
        const Case<Inputs>& entry = cases[index++ % caseCount];
        switch (tracing) {
        case Tracing::Off: {
            // The rule's own default: no trace, as keldra-cli odds and the odds panel call it.
            CombatOutcome outcome = resolve(entry.inputs, entry.roll, random, nullptr);
            // Makes the outcome count as used, so that the resolution can't be removed as dead
            // code.
            benchmark::DoNotOptimize(outcome);
            break;
        }
        case Tracing::On: {
            // A new trace for each resolution keeps entries from piling up over the run; building
            // and destroying it is part of the measured time.
            RuleTrace trace;
            CombatOutcome outcome = resolve(entry.inputs, entry.roll, random, &trace);
            benchmark::DoNotOptimize(outcome);
            benchmark::DoNotOptimize(trace);
            break;
        }
        }
    }
    // One iteration is one resolution, so the reported items per second are resolutions per
    // second.
    state.SetItemsProcessed(state.iterations());
}

const std::array<Case<GunneryInputs>, caseCount>& gunneryCases()
{
    // Built on the first call and kept, since the library may call a benchmark several times while
    // it settles the iteration count. The plain and traced benchmarks share the table, so their
    // difference is the cost of tracing and not of other inputs.
    static const auto cases = makeCases<GunneryInputs>([](FastRandom& r) {
        // The values are matched to the fields by position, so a field added or moved in
        // GunneryInputs needs the same change here.
        return GunneryInputs { r.between(0, 10), r.between(0, 3), r.between(0, 20), r.between(0, 5),
            r.between(0, 2), r.between(0, 1), r.between(0, 1), r.between(0, 1), r.between(0, 1),
            r.between(0, 1), r.between(0, 10), r.between(0, 5), r.between(0, 3), r.between(0, 6),
            r.between(0, 1), r.between(-3, 3) };
    });
    return cases;
}

void gunnery(benchmark::State& state) { runRule(state, gunneryCases(), resolveGunnery); }

void gunneryTraced(benchmark::State& state) { runRule(state, gunneryCases(), resolveGunnery, Tracing::On); }

void torpedo(benchmark::State& state)
{
    static const auto cases = makeCases<TorpedoInputs>([](FastRandom& r) {
        // Drawn ahead of the others because the range of the first field depends on it: 0 to 7
        // when it is 1, else 0 to 3.
        const int longLance = r.between(0, 1);
        return TorpedoInputs { r.between(0, longLance == 1 ? 7 : 3), longLance, r.between(1, 6),
            r.between(0, 20), r.between(0, 2), r.between(0, 1), r.between(0, 10), r.between(0, 2),
            r.between(0, 6), r.between(0, 3), r.between(0, 1), r.between(0, 1), r.between(0, 1),
            r.between(-3, 3) };
    });
    runRule(state, cases, resolveTorpedo);
}

void airToAir(benchmark::State& state)
{
    static const auto cases = makeCases<AirToAirInputs>([](FastRandom& r) {
        return AirToAirInputs { r.between(0, 20), r.between(0, 10), r.between(0, 2), r.between(0, 2),
            r.between(0, 1), r.between(0, 1), r.between(0, 1), r.between(-3, 3) };
    });
    runRule(state, cases, resolveAirToAir);
}

void antiAircraft(benchmark::State& state)
{
    static const auto cases = makeCases<AntiAircraftInputs>([](FastRandom& r) {
        return AntiAircraftInputs { r.between(0, 20), r.between(0, 1), r.between(0, 1), r.between(0, 1),
            r.between(0, 1), r.between(0, 10), r.between(0, 2), r.between(-3, 3) };
    });
    runRule(state, cases, resolveAntiAircraft);
}

const std::array<Case<AirToSurfaceInputs>, caseCount>& airToSurfaceCases()
{
    // Shared by the plain and traced benchmarks, as gunneryCases is.
    static const auto cases = makeCases<AirToSurfaceInputs>([](FastRandom& r) {
        return AirToSurfaceInputs { r.between(0, 2), r.between(1, 12), r.between(0, 2), r.between(0, 2),
            r.between(0, 1), r.between(0, 1), r.between(0, 1), r.between(-3, 3), r.between(0, 9),
            r.between(0, 6), r.between(0, 10), r.between(0, 4), r.between(0, 5) };
    });
    return cases;
}

void airToSurface(benchmark::State& state) { runRule(state, airToSurfaceCases(), resolveAirToSurface); }

void airToSurfaceTraced(benchmark::State& state)
{
    runRule(state, airToSurfaceCases(), resolveAirToSurface, Tracing::On);
}

void antiSubmarine(benchmark::State& state)
{
    static const auto cases = makeCases<AntiSubmarineInputs>([](FastRandom& r) {
        return AntiSubmarineInputs { r.between(0, 10), r.between(0, 10), r.between(0, 1), r.between(0, 1),
            r.between(-3, 3) };
    });
    runRule(state, cases, resolveAntiSubmarine);
}

void attackRoll(benchmark::State& state)
{
    FastRandom random(0x0dd5'eed5u);
    for (auto _ : state) {
        // Rolling is itself what is measured, so the draws happen inside the timed loop and the
        // generator's few nanoseconds are included.
        AttackRoll roll = rollAttack(WindowId::Air, random);
        benchmark::DoNotOptimize(roll);
    }
    state.SetItemsProcessed(state.iterations());
}

void multipleAttackDamage(benchmark::State& state)
{
    FastRandom random(0xa77a'c4e5u);
    // The damages are drawn before timing starts, so the loop below holds the combination alone
    // and not the generator.
    std::array<AttackDamages, caseCount> cases {};
    for (auto& damages : cases) {
        for (int& damage : damages)
            damage = random.between(0, 10);
    }
    std::size_t index = 0;
    for (auto _ : state) {
        int net = combineAttackDamage(cases[index++ % caseCount]);
        benchmark::DoNotOptimize(net);
    }
    state.SetItemsProcessed(state.iterations());
}

// Each function's name becomes its benchmark's name in the report and for filters, so renaming one
// breaks comparison with saved results.
BENCHMARK(gunnery);
BENCHMARK(torpedo);
BENCHMARK(airToAir);
BENCHMARK(antiAircraft);
BENCHMARK(airToSurface);
BENCHMARK(antiSubmarine);
BENCHMARK(gunneryTraced);
BENCHMARK(airToSurfaceTraced);
BENCHMARK(attackRoll);
BENCHMARK(multipleAttackDamage);

} // namespace
} // namespace keldra
