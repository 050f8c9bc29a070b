// SPDX-License-Identifier: MIT
#include "combat/AntiSubmarine.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "combat/RuleTerms.h"
#include "combat/RuleTrace.h"
#include "combat/TargetPictureSet.h"

#include <algorithm>
#include <cassert>

namespace keldra {

namespace {

// A submarine is found from this total up; a found one takes the total as its level, within 0..4.
// There is no chance die: unlike the other rules, the margin alone decides.
constexpr int detectionTotal = -2;
// Also the most hit cues one attack can add, since each level of damage plays one.
constexpr int maxLevel = 4;

// A level 4 attack pauses for 4 x 800 = 3200 ms before its level shows, a miss for 600 ms.
constexpr Cue depthChargeHitCue { sounds::depthChargeHit, 800 };
constexpr Cue depthChargeMissCue { sounds::depthChargeMiss, 600 };
constexpr Cue sonarCue { sounds::sonar, 600 };

// With NDEBUG the asserts vanish and leave both parameters unused, hence maybe_unused. The damage
// dice are left out on purpose: window 3 keeps them at 0, which isDie would reject.
void assertValid([[maybe_unused]] const AntiSubmarineInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(within(inputs.aswRating, 0, 10));
    assert(within(inputs.defenseRating, 0, 10));
    assert(isTick(inputs.poorWeather) && isTick(inputs.night));
    assert(within(inputs.customModifier, -3, 3));
}

// Both public functions get their total here, so the two can't drift apart. Penalties go in
// already negated and ticks count as 0 or 1: dice 5 and 2, asw 3, defense 1 and a night tick give
// 5 - 2 + 3 - 1 - 1 = 4.
template <typename Sink>
int antiSubmarineTotalOf(const AntiSubmarineInputs& inputs, const AttackRoll& roll, Sink sink)
{
    assertValid(inputs, roll);
    TracedTotal total(sink);
    total.die("attack die", roll.attackDie);
    total.die("defense die", -roll.defenseDie);
    total.modifier("asw", inputs.aswRating);
    total.modifier("defense", -inputs.defenseRating);
    total.modifier("poor weather", -inputs.poorWeather);
    total.modifier("night", -inputs.night);
    total.modifier("custom", inputs.customModifier);
    return total.close("anti-submarine total");
}

template <typename Sink>
CombatOutcome resolveAntiSubmarineWith(
    const AntiSubmarineInputs& inputs, const AttackRoll& roll, RandomSource& random, Sink sink)
{
    const int total = antiSubmarineTotalOf(inputs, roll, sink);

    CombatOutcome outcome;
    if (total < detectionTotal) {
        sink.note(TermKind::Detection, "detected", 0);
        sink.note(TermKind::Result, "level", 0);
        // Not found: nothing is drawn, and the label goes back to its greyed start look.
        outcome.detected = Detection::NotDetected;
        // Steps play in order and a cue blocks, so the picture changes before the sonar is heard
        // and the level only after its pause.
        outcome.steps.push_back(ShowTarget { images::sub1 });
        outcome.steps.push_back(sonarCue);
        outcome.steps.push_back(ShowLevel { 0 });
        outcome.steps.push_back(ShowDetection { Detection::NotDetected });
        return outcome;
    }

    outcome.detected = Detection::Detected;
    // Valid inputs reach from -20 to 18, so both ends of the clamp matter: -2 is detected but
    // still a miss at level 0, 3 gives level 3, and 9 gives level 4.
    outcome.level = std::clamp(total, 0, maxLevel);
    sink.note(TermKind::Detection, "detected", 1);
    sink.note(TermKind::Result, "level", outcome.level);
    // Drawn for every detection, also when the attack hits and the picture doesn't need it.
    const int missPick = drawMissPick(random);
    sink.note(TermKind::Draw, "miss picture", missPick);
    outcome.steps.push_back(ShowTarget { subPictures.result(outcome.level, missPick) });
    if (outcome.level > 0)
        appendCues(outcome.steps, depthChargeHitCue, outcome.level);
    else
        outcome.steps.push_back(depthChargeMissCue);
    // No cue may follow this step: a watcher is told as soon as the level shows and counts on the
    // detection label changing without a pause.
    outcome.steps.push_back(ShowLevel { outcome.level });
    outcome.steps.push_back(ShowDetection { Detection::Detected });
    return outcome;
}

} // namespace

int antiSubmarineTotal(const AntiSubmarineInputs& inputs, const AttackRoll& roll, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return antiSubmarineTotalOf(inputs, roll, sink); });
}

CombatOutcome resolveAntiSubmarine(
    const AntiSubmarineInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return resolveAntiSubmarineWith(inputs, roll, random, sink); });
}

} // namespace keldra
