// SPDX-License-Identifier: MIT
#include "combat/AirToAir.h"

#include "assets/AssetIds.h"
#include "combat/AirHitSteps.h"
#include "combat/AttackRoll.h"
#include "combat/RuleTerms.h"

#include <cassert>

namespace keldra {

namespace {

constexpr Cue airToAirCue { sounds::airToAir, 1400 };

void assertValid([[maybe_unused]] const AirToAirInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(within(inputs.attackerRating, 0, 20));
    assert(within(inputs.defenseRating, 0, 10));
    assert(within(inputs.attackerPilotQuality, 0, 2) && within(inputs.targetPilotQuality, 0, 2));
    assert(isTick(inputs.poorWeather) && isTick(inputs.night) && isTick(inputs.radar));
    assert(within(inputs.customModifier, -3, 3));
}

} // namespace

int airToAirTotal(const AirToAirInputs& inputs, const AttackRoll& roll)
{
    assertValid(inputs, roll);
    int total = 0;
    total += inputs.attackerRating - inputs.defenseRating;
    total += roll.attackDie - roll.defenseDie;
    total += qualityTerm(inputs.attackerPilotQuality);
    total -= inputs.poorWeather;
    total -= 2 * inputs.night;
    // A better target pilot is harder to hit: the attacker's term, the other way round.
    total -= qualityTerm(inputs.targetPilotQuality);
    // Radar only helps in the dark, where it wins back half of the night penalty.
    total += inputs.night * inputs.radar;
    total += inputs.customModifier;
    return total;
}

CombatOutcome resolveAirToAir(const AirToAirInputs& inputs, const AttackRoll& roll, RandomSource& random)
{
    return resolveAirHit(airToAirTotal(inputs, roll), airToAirCue, random);
}

} // namespace keldra
