// SPDX-License-Identifier: MIT
#include "combat/AirToSurface.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "combat/ResultLadder.h"
#include "combat/RuleTerms.h"
#include "combat/RuleTrace.h"
#include "combat/TargetPictureSet.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace keldra {

namespace {

enum class WeaponType { Bombs, Rockets, HeavyGuns };

// By altitude "Low", "Medium", "High"; only bombs care how high they are dropped from.
constexpr std::array<int, 3> bombAltitudeTerms { 1, 0, -3 };
// By weapon type: bombing at night is harder than firing rockets or guns.
constexpr std::array<int, 3> nightTerms { -2, -1, -1 };

// Armor blunts a weapon whose damage is below the armor's limit more than one at or above it.
struct ArmorBand {
    int limit = 0;
    int below = 0;
    int atOrAbove = 0;
};

// By armor 0..5. Armor 0 and 1 have no limit: a limit of 0 puts every weapon at or above it.
constexpr std::array<ArmorBand, 6> armorBands { {
    { 0, 0, 0 },
    { 0, 0, 0 },
    { 4, -1, 0 },
    { 5, -1, 0 },
    { 6, -2, -1 },
    { 7, -2, -1 },
} };

// Hits by airToSurfaceHitTotal. A total of 3 still gives only 2 hits.
constexpr ResultLadder hitLadder { -2,
    { chanceRow(6), chanceRow(5), chanceRow(4), fixedRow(1), fixedRow(2), fixedRow(2), fixedRow(3) } };

// The top of the hit ladder: its last row, which every higher total reaches too.
constexpr int ladderMostHits = 3;
static_assert(hitLadder.lookUp(100, 6) == ladderMostHits);

// Damage level by airToSurfaceDamageTotal.
constexpr ResultLadder damageLadder { -3,
    { chanceRow(6), chanceRow(5), chanceRow(4), fixedRow(1), fixedRow(1), fixedRow(2), fixedRow(3),
        fixedRow(4) } };

constexpr Cue bombHitCue { sounds::bombHit, 800 };
constexpr Cue missCue { sounds::gunMiss, 600 };

WeaponType weaponType(const AirToSurfaceInputs& inputs) { return static_cast<WeaponType>(inputs.weaponType); }

int armorModifier(int armor, int weaponDamage)
{
    const ArmorBand& band = boundedEntry(armorBands, armor);
    return weaponDamage < band.limit ? band.below : band.atOrAbove;
}

int extraHitsTerm(WeaponType weapon, int hits)
{
    const int beyondFirst = hits - 1;
    int term = 0;
    switch (weapon) {
    case WeaponType::Bombs:
        term = beyondFirst;
        break;
    case WeaponType::Rockets:
    case WeaponType::HeavyGuns:
        // Halved, rounding down; beyondFirst is 0..2 here, so truncation does round down.
        term = beyondFirst / 2;
        break;
    }
    return term;
}

void assertValid([[maybe_unused]] const AirToSurfaceInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(isDie(roll.damageAttackDie) && isDie(roll.damageDefenseDie));
    assert(within(inputs.weaponType, 0, 2));
    assert(within(inputs.bombsOrAttacks, 1, 12));
    assert(within(inputs.altitude, 0, 2));
    assert(within(inputs.pilotQuality, 0, 2));
    assert(isTick(inputs.poorWeather) && isTick(inputs.night) && isTick(inputs.kamikaze));
    assert(within(inputs.customModifier, -3, 3));
    assert(within(inputs.weaponDamage, 0, 9));
    assert(within(inputs.speed, 0, 6));
    assert(within(inputs.defense, 0, 10));
    assert(within(inputs.size, 0, 4));
    assert(within(inputs.armor, 0, 5));
}

// Only reached with at least one hit.
template <typename Sink>
int airToSurfaceDamageTotal(const AirToSurfaceInputs& inputs, const AttackRoll& roll, int hits, Sink sink)
{
    TracedTotal total(sink);
    total.modifier("weapon damage", inputs.weaponDamage);
    total.modifier("defense", -inputs.defense);
    total.die("damage attack die", roll.damageAttackDie);
    total.die("damage defense die", -roll.damageDefenseDie);
    total.modifier("kamikaze", inputs.kamikaze);
    total.modifier("armor", armorModifier(inputs.armor, inputs.weaponDamage));
    total.modifier("extra hits", extraHitsTerm(weaponType(inputs), hits));
    return total.close("air-to-surface damage total");
}

template <typename Sink>
int airToSurfaceHitTotalOf(const AirToSurfaceInputs& inputs, const AttackRoll& roll, Sink sink)
{
    assertValid(inputs, roll);
    const WeaponType weapon = weaponType(inputs);
    TracedTotal total(sink);
    total.die("attack die", roll.attackDie);
    total.die("defense die", -roll.defenseDie);
    total.modifier("bombs or attacks", inputs.bombsOrAttacks);
    total.modifier("speed", -inputs.speed);
    if (weapon == WeaponType::Bombs)
        total.modifier("bomb altitude", boundedEntry(bombAltitudeTerms, inputs.altitude));
    total.modifier("pilot", qualityTerm(inputs.pilotQuality));
    // Twice the weather penalty of the other air rules.
    total.modifier("poor weather", -2 * inputs.poorWeather);
    total.modifier("night", inputs.night * boundedEntry(nightTerms, inputs.weaponType));
    total.modifier("custom", inputs.customModifier);
    total.modifier("size", -inputs.size);
    return total.close("air-to-surface hit total");
}

template <typename Sink>
CombatOutcome resolveAirToSurfaceWith(
    const AirToSurfaceInputs& inputs, const AttackRoll& roll, RandomSource& random, Sink sink)
{
    const int hitTotal = airToSurfaceHitTotalOf(inputs, roll, sink);

    CombatOutcome outcome;
    // The ladder gives up to 3 hits; one or two bombs can't hit more often than they were dropped.
    const int hits = std::min(
        hitLadder.evaluate(hitTotal, random, sink, "hit ladder row"), mostAirToSurfaceHits(inputs));
    sink.note(TermKind::Result, "hits", hits);
    outcome.hits = hits;
    if (hits >= 1) {
        const int damageTotal = airToSurfaceDamageTotal(inputs, roll, hits, sink);
        outcome.level = damageLadder.evaluate(damageTotal, random, sink, "damage ladder row");
    }
    sink.note(TermKind::Result, "level", outcome.level);
    // Drawn even when the attack does damage and the picture doesn't need it.
    const int missPick = drawMissPick(random);
    sink.note(TermKind::Draw, "miss picture", missPick);

    outcome.steps.push_back(ShowHits { hits });
    // Hits that did no damage sound like a miss.
    if (outcome.level > 0)
        appendCues(outcome.steps, bombHitCue, outcome.level);
    else
        outcome.steps.push_back(missCue);
    outcome.steps.push_back(ShowTarget { shipPictures.result(outcome.level, missPick) });
    outcome.steps.push_back(ShowLevel { outcome.level });
    return outcome;
}

} // namespace

int mostAirToSurfaceHits(const AirToSurfaceInputs& inputs)
{
    return std::min(ladderMostHits, inputs.bombsOrAttacks);
}

int airToSurfaceHitTotal(const AirToSurfaceInputs& inputs, const AttackRoll& roll, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return airToSurfaceHitTotalOf(inputs, roll, sink); });
}

CombatOutcome resolveAirToSurface(
    const AirToSurfaceInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return resolveAirToSurfaceWith(inputs, roll, random, sink); });
}

} // namespace keldra
