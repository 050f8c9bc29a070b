// SPDX-License-Identifier: MIT
#include "combat/Gunnery.h"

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

// The range bands of one unit class: +1 up to `closeUpTo`, 0 up to `mediumUpTo`, -2 beyond.
struct RangeBands {
    // Both limits are inclusive and tested in this order, so closeUpTo must not exceed mediumUpTo
    // or the middle band disappears.
    int closeUpTo = 0;
    int mediumUpTo = 0;
};

// By unit class: "BB/BC/HB", "CA/MN/MB", "CL/QS/MC/PO", "DD/MG/LG/LA". Lighter guns lose reach sooner.
constexpr std::array<RangeBands, 4> rangeBandsByClass { {
    { 3, 6 },
    { 3, 5 },
    { 2, 4 },
    { 1, 3 },
} };

// By the target's speed 0..6: slow ships are easier to hit, the fastest harder.
constexpr std::array<int, 7> speedTerms { 1, 1, 0, 0, 0, 0, -1 };

// Rows stand for totals -2 to 4. With a chance die of 5, a total of -2 misses (6 needed) while -1
// gives level 1. From 1 up the die no longer matters, and 4 or more stays at level 4.
constexpr ResultLadder gunneryLadder { -2,
    { chanceRow(6), chanceRow(5), chanceRow(4), fixedRow(1), fixedRow(2), fixedRow(3), fixedRow(4) } };

// The guns sound once per attack, then the hit cue once per level: level 4 pauses for 1300 + 4 x
// 800 = 4500 ms, a miss for 1300 + 600 = 1900 ms.
constexpr Cue gunsCue { sounds::guns, 1300 };
constexpr Cue gunHitCue { sounds::gunHit, 800 };
constexpr Cue gunMissCue { sounds::gunMiss, 600 };

// At range 5, class 0 is still in its middle band (0), while class 2, whose bands end at 4, gets
// -2.
int rangeModifier(int unitClass, int range)
{
    const RangeBands& bands = boundedEntry(rangeBandsByClass, unitClass);
    if (range <= bands.closeUpTo)
        return 1;
    if (range <= bands.mediumUpTo)
        return 0;
    return -2;
}

// Window 1 rolls damage dice on every press too, but gunnery doesn't read them, so only the first
// two dice are checked.
void assertValid([[maybe_unused]] const GunneryInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(within(inputs.range, 0, 10));
    assert(within(inputs.unitClass, 0, 3));
    assert(within(inputs.firepower, 0, 20));
    assert(within(inputs.penetration, 0, 5));
    assert(within(inputs.crewQuality, 0, 2));
    assert(isTick(inputs.attackerEvading) && isTick(inputs.fireControlRadar) && isTick(inputs.poorWeather));
    assert(isTick(inputs.night) && isTick(inputs.bowSternArc) && isTick(inputs.targetEvading));
    assert(within(inputs.defense, 0, 10));
    assert(within(inputs.armor, 0, 5));
    assert(within(inputs.size, 0, 3));
    assert(within(inputs.speed, 0, 6));
    assert(within(inputs.customModifier, -3, 3));
}

// Uses no random source, so asking for the total alone never shifts the random sequence. Check
// boxes are 0 or 1 and enter the sum directly, negated where they hinder the attacker.
template <typename Sink> int gunneryTotalOf(const GunneryInputs& inputs, const AttackRoll& roll, Sink sink)
{
    assertValid(inputs, roll);
    TracedTotal total(sink);
    total.die("attack die", roll.attackDie);
    total.die("defense die", -roll.defenseDie);
    total.modifier("firepower", inputs.firepower);
    total.modifier("defense", -inputs.defense);
    total.modifier("range", rangeModifier(inputs.unitClass, inputs.range));
    // Only armor in excess of penetration counts: armor 4 against penetration 2 gives -2, but
    // armor 1 against penetration 5 gives 0, not a bonus of 4.
    total.modifier("armor over penetration", -std::max(0, inputs.armor - inputs.penetration));
    // The default quality, Average, adds 0; Poor takes 1 away and Crack adds 1.
    total.modifier("crew", qualityTerm(inputs.crewQuality));
    total.modifier("attacker evading", -inputs.attackerEvading);
    total.modifier("fc radar", inputs.fireControlRadar);
    total.modifier("poor weather", -inputs.poorWeather);
    total.modifier("night", -inputs.night);
    total.modifier("bow/stern arc", -inputs.bowSternArc);
    total.modifier("size", -inputs.size);
    total.modifier("speed", boundedEntry(speedTerms, inputs.speed));
    total.modifier("target evading", -inputs.targetEvading);
    total.modifier("custom", inputs.customModifier);
    return total.close("gunnery total");
}

template <typename Sink>
CombatOutcome resolveGunneryWith(
    const GunneryInputs& inputs, const AttackRoll& roll, RandomSource& random, Sink sink)
{
    const int total = gunneryTotalOf(inputs, roll, sink);

    CombatOutcome outcome;
    // Draws the chance die, so it must stay ahead of drawMissPick: swapping the two would change
    // the results a given random sequence produces.
    outcome.level = gunneryLadder.evaluate(total, random, sink);
    sink.note(TermKind::Result, "level", outcome.level);
    // Drawn even when the shot hits and the picture doesn't need it.
    const int missPick = drawMissPick(random);
    sink.note(TermKind::Draw, "miss picture", missPick);

    outcome.steps.push_back(gunsCue);
    if (outcome.level > 0)
        appendCues(outcome.steps, gunHitCue, outcome.level);
    else
        outcome.steps.push_back(gunMissCue);
    // The picture waits until the hit or miss sounds are over, so the old one stays up while the
    // guns fire.
    outcome.steps.push_back(ShowTarget { shipPictures.result(outcome.level, missPick) });
    // The level comes last because a watcher takes it as the sign that the result is up. At level
    // 4 this is the seventh step, well within the capacity of OutcomeSteps.
    outcome.steps.push_back(ShowLevel { outcome.level });
    return outcome;
}

} // namespace

int gunneryTotal(const GunneryInputs& inputs, const AttackRoll& roll, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return gunneryTotalOf(inputs, roll, sink); });
}

// Leaves `hits` and `detected` empty, and adds no step that needs a hits field or detection label.
CombatOutcome resolveGunnery(
    const GunneryInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return resolveGunneryWith(inputs, roll, random, sink); });
}

} // namespace keldra
