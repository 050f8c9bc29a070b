// SPDX-License-Identifier: MIT
#include "combat/AirToAir.h"

#include "assets/AssetIds.h"
#include "combat/AirHitSteps.h"
#include "combat/AttackRoll.h"
#include "combat/RuleTerms.h"
#include "combat/RuleTrace.h"

#include <cassert>

namespace keldra {

namespace {

// Adds up the air-to-air total from the ratings, the dice and the conditions, and turns it into an
// outcome. Both public functions use the same template for the sum, so a total asked for alone
// matches the one being resolved. withTrace picks the sink, and the ladder, miss picture and steps
// are left to resolveAirHit.
constexpr Cue airToAirCue { sounds::airToAir, 1400 };

// The asserts vanish under NDEBUG, hence maybe_unused; callers must keep the ranges themselves.
void assertValid([[maybe_unused]] const AirToAirInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(within(inputs.attackerRating, 0, 20));
    assert(within(inputs.defenseRating, 0, 10));
    assert(within(inputs.attackerPilotQuality, 0, 2) && within(inputs.targetPilotQuality, 0, 2));
    assert(isTick(inputs.poorWeather) && isTick(inputs.night) && isTick(inputs.radar));
    assert(within(inputs.customModifier, -3, 3));
}

// Whatever works against the attacker is entered negated, so a higher total favours the attack.
template <typename Sink> int airToAirTotalOf(const AirToAirInputs& inputs, const AttackRoll& roll, Sink sink)
{
    assertValid(inputs, roll);
    TracedTotal total(sink);
    total.modifier("attacker", inputs.attackerRating);
    total.modifier("defense", -inputs.defenseRating);
    total.die("attack die", roll.attackDie);
    total.die("defense die", -roll.defenseDie);
    total.modifier("attacker pilot", qualityTerm(inputs.attackerPilotQuality));
    total.modifier("poor weather", -inputs.poorWeather);
    total.modifier("night", -2 * inputs.night);
    // A better target pilot is harder to hit: the attacker's term, the other way round.
    total.modifier("target pilot", -qualityTerm(inputs.targetPilotQuality));
    // Radar only helps in the dark, where it wins back half of the night penalty.
    total.modifier("radar at night", inputs.night * inputs.radar);
    total.modifier("custom", inputs.customModifier);
    return total.close("air-to-air total");
}

} // namespace

int airToAirTotal(const AirToAirInputs& inputs, const AttackRoll& roll, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return airToAirTotalOf(inputs, roll, sink); });
}

CombatOutcome resolveAirToAir(
    const AirToAirInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) {
        // The total is an argument, so its terms reach the sink before resolveAirHit notes the
        // level or draws from `random`.
        return resolveAirHit(airToAirTotalOf(inputs, roll, sink), airToAirCue, random, sink);
    });
}

} // namespace keldra
