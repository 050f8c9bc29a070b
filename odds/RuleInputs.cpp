// SPDX-License-Identifier: MIT
#include "odds/RuleInputs.h"

#include "combat/AttackRoll.h"

#include <cstddef>

namespace keldra {

namespace {

// Lets callers handle the six rules through one variant. Overloads named totalOf and resolveOf
// give the differently named rule functions a common name, and std::visit picks the overload from
// the alternative the variant holds. The conversion between a Rule and its inputs rests on the
// variant's index being equal to the enumerator's value, so the assertions here fix that order for
// each rule. Reordering either the enum or the variant alone stops the build.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Rule::Gunnery), RuleInputs>,
    GunneryInputs>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Rule::Torpedo), RuleInputs>,
    TorpedoInputs>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Rule::AirToAir), RuleInputs>,
    AirToAirInputs>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Rule::AntiAircraft), RuleInputs>,
        AntiAircraftInputs>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Rule::AirToSurface), RuleInputs>,
        AirToSurfaceInputs>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Rule::AntiSubmarine), RuleInputs>,
        AntiSubmarineInputs>);

// One overload for each alternative of RuleInputs. The generic lambda in firstTotal must compile
// for all of them, so a new alternative without an overload here is a compile error.
int totalOf(const GunneryInputs& inputs, const AttackRoll& roll) { return gunneryTotal(inputs, roll); }
int totalOf(const TorpedoInputs& inputs, const AttackRoll& roll) { return torpedoHitTotal(inputs, roll); }
int totalOf(const AirToAirInputs& inputs, const AttackRoll& roll) { return airToAirTotal(inputs, roll); }
int totalOf(const AntiAircraftInputs& inputs, const AttackRoll& roll)
{
    return antiAircraftTotal(inputs, roll);
}
int totalOf(const AirToSurfaceInputs& inputs, const AttackRoll& roll)
{
    return airToSurfaceHitTotal(inputs, roll);
}
int totalOf(const AntiSubmarineInputs& inputs, const AttackRoll& roll)
{
    return antiSubmarineTotal(inputs, roll);
}

// The same scheme for resolving: each overload passes the roll, the random source and the trace on
// unchanged. The trace may be null, as it is by default in resolveRule.
CombatOutcome resolveOf(
    const GunneryInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return resolveGunnery(inputs, roll, random, trace);
}
CombatOutcome resolveOf(
    const TorpedoInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return resolveTorpedo(inputs, roll, random, trace);
}
CombatOutcome resolveOf(
    const AirToAirInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return resolveAirToAir(inputs, roll, random, trace);
}
CombatOutcome resolveOf(
    const AntiAircraftInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return resolveAntiAircraft(inputs, roll, random, trace);
}
CombatOutcome resolveOf(
    const AirToSurfaceInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return resolveAirToSurface(inputs, roll, random, trace);
}
CombatOutcome resolveOf(
    const AntiSubmarineInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return resolveAntiSubmarine(inputs, roll, random, trace);
}

} // namespace

// Each case returns value-initialized inputs, so a start value is changed in the rule's own struct
// and not here. The returned alternative satisfies ruleOf(startInputs(rule)) == rule.
RuleInputs startInputs(Rule rule)
{
    switch (rule) {
    case Rule::Gunnery:
        return GunneryInputs {};
    case Rule::Torpedo:
        return TorpedoInputs {};
    case Rule::AirToAir:
        return AirToAirInputs {};
    case Rule::AntiAircraft:
        return AntiAircraftInputs {};
    case Rule::AirToSurface:
        return AirToSurfaceInputs {};
    case Rule::AntiSubmarine:
        return AntiSubmarineInputs {};
    }
    // Reached only by a Rule value outside the six enumerators.
    return GunneryInputs {};
}

// The cast needs no table because the assertions above tie each index to its enumerator.
Rule ruleOf(const RuleInputs& inputs) { return static_cast<Rule>(inputs.index()); }

int firstTotal(const RuleInputs& inputs, const AttackRoll& roll)
{
    return std::visit([&](const auto& ruleInputs) { return totalOf(ruleInputs, roll); }, inputs);
}

CombatOutcome resolveRule(
    const RuleInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    // The rule takes its own draws from the random source, so the caller decides whether they are
    // fresh, logged or enumerated.
    return std::visit(
        [&](const auto& ruleInputs) { return resolveOf(ruleInputs, roll, random, trace); }, inputs);
}

} // namespace keldra
