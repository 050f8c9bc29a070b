// SPDX-License-Identifier: MIT
#include "combat/AntiAircraft.h"

#include "assets/AssetIds.h"
#include "combat/AirHitSteps.h"
#include "combat/AttackRoll.h"
#include "combat/RuleTerms.h"
#include "combat/RuleTrace.h"

#include <array>
#include <cassert>

namespace keldra {

namespace {

// What the aircraft's altitude does to one kind of battery: a modifier, or out of reach.
struct AltitudeEffect {
    enum class Kind { Modifier, OutOfReach };
    Kind kind = Kind::Modifier;
    int modifier = 0;
};

constexpr AltitudeEffect modifier(int value) { return { AltitudeEffect::Kind::Modifier, value }; }

constexpr AltitudeEffect outOfReach { AltitudeEffect::Kind::OutOfReach, 0 };

// By altitude "Low", "Medium", "High"; the columns are the "Area" and "Light" batteries.
constexpr std::array<std::array<AltitudeEffect, 2>, 3> altitudeEffects { {
    { modifier(0), modifier(0) },
    { modifier(-1), modifier(-3) },
    { modifier(-3), outOfReach },
} };

// Replaces the whole total when a light battery can't reach: far enough below the ladder that the
// later modifiers (at most +4 together) can never bring it back to a hit.
constexpr int outOfReachTotal = -999;

constexpr Cue antiAircraftCue { sounds::antiAircraft, 2500 };

void assertValid([[maybe_unused]] const AntiAircraftInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(within(inputs.batteryRating, 0, 20));
    assert(within(inputs.batteryType, 0, 1));
    assert(isTick(inputs.poorWeather) && isTick(inputs.night) && isTick(inputs.radar));
    assert(within(inputs.defenseRating, 0, 10));
    assert(within(inputs.altitude, 0, 2));
    assert(within(inputs.customModifier, -3, 3));
}

template <typename Sink>
int antiAircraftTotalOf(const AntiAircraftInputs& inputs, const AttackRoll& roll, Sink sink)
{
    assertValid(inputs, roll);
    TracedTotal total(sink);
    total.modifier("battery", inputs.batteryRating);
    total.modifier("defense", -inputs.defenseRating);
    total.die("attack die", roll.attackDie);
    total.die("defense die", -roll.defenseDie);
    const AltitudeEffect& effect
        = boundedEntry(boundedEntry(altitudeEffects, inputs.altitude), inputs.batteryType);
    switch (effect.kind) {
    case AltitudeEffect::Kind::Modifier:
        total.modifier("altitude", effect.modifier);
        break;
    case AltitudeEffect::Kind::OutOfReach:
        total.replace("out of reach", outOfReachTotal);
        break;
    }
    total.modifier("poor weather", -inputs.poorWeather);
    total.modifier("night", -2 * inputs.night);
    // Unlike air-to-air combat, a battery's radar counts by day as well.
    total.modifier("radar", inputs.radar);
    total.modifier("custom", inputs.customModifier);
    return total.close("anti-aircraft total");
}

} // namespace

int antiAircraftTotal(const AntiAircraftInputs& inputs, const AttackRoll& roll, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return antiAircraftTotalOf(inputs, roll, sink); });
}

CombatOutcome resolveAntiAircraft(
    const AntiAircraftInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) {
        return resolveAirHit(antiAircraftTotalOf(inputs, roll, sink), antiAircraftCue, random, sink);
    });
}

} // namespace keldra
