// SPDX-License-Identifier: MIT
#include "combat/Torpedo.h"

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

// By range 0..3; only the Long Lance reaches further.
constexpr std::array<int, 4> rangeTerms { 0, 0, -1, -3 };
// By range 0..7 with the Long Lance, whose longer run keeps it accurate out to 4 hexes.
constexpr std::array<int, 8> longLanceRangeTerms { 0, 0, -1, -1, -1, -3, -3, -3 };

constexpr ResultLadder torpedoLadder { -3,
    { chanceRow(6), chanceRow(5), chanceRow(4), fixedRow(1), fixedRow(2), fixedRow(3), fixedRow(4) } };

constexpr Cue launchCue { sounds::torpedoLaunch, 600 };
constexpr Cue torpedoHitCue { sounds::torpedoHit, 1000 };
constexpr Cue dudCue { sounds::dudTorpedo, 600 };

// The range list is refilled whenever the Long Lance box changes, so a range and a box state read
// together should always belong together. Should they not, a range past the end of the table of the
// box state read counts as that table's farthest range rather than reading past it.
int rangeModifier(int range, int longLance)
{
    return longLance == 1 ? boundedEntry(longLanceRangeTerms, range) : boundedEntry(rangeTerms, range);
}

void assertValid([[maybe_unused]] const TorpedoInputs& inputs, [[maybe_unused]] const AttackRoll& roll)
{
    assert(isDie(roll.attackDie) && isDie(roll.defenseDie));
    assert(isDie(roll.damageAttackDie) && isDie(roll.damageDefenseDie));
    assert(isTick(inputs.longLance));
    assert(within(inputs.range, 0, static_cast<int>(longLanceRangeTerms.size()) - 1));
    assert(within(inputs.torpedoesFired, 1, 6));
    assert(within(inputs.torpedoDamage, 0, 20));
    assert(within(inputs.crewQuality, 0, 2));
    assert(isTick(inputs.attackerEvading) && isTick(inputs.targetEvading));
    assert(isTick(inputs.night) && isTick(inputs.lineAbreast));
    assert(within(inputs.defense, 0, 10));
    assert(within(inputs.tps, 0, 2));
    assert(within(inputs.speed, 0, 6));
    assert(within(inputs.size, 0, 3));
    assert(within(inputs.customModifier, -3, 3));
}

// Only reached with at least one hit.
template <typename Sink>
int torpedoDamageTotal(const TorpedoInputs& inputs, const AttackRoll& roll, int hits, Sink sink)
{
    TracedTotal total(sink);
    total.modifier("torpedo damage", inputs.torpedoDamage);
    if (hits >= 2)
        total.modifier("extra hits", 2 * (hits - 1));
    total.modifier("defense", -inputs.defense);
    total.die("damage attack die", roll.damageAttackDie);
    total.die("damage defense die", -roll.damageDefenseDie);
    total.modifier("tps", -inputs.tps);
    return total.close("torpedo damage total");
}

template <typename Sink> int torpedoHitTotalOf(const TorpedoInputs& inputs, const AttackRoll& roll, Sink sink)
{
    assertValid(inputs, roll);
    TracedTotal hits(sink);
    hits.modifier("torpedoes fired", inputs.torpedoesFired);
    hits.die("attack die", roll.attackDie);
    hits.die("defense die", -roll.defenseDie);
    hits.modifier("range", rangeModifier(inputs.range, inputs.longLance));
    hits.modifier("crew", qualityTerm(inputs.crewQuality));
    hits.modifier("attacker evading", -inputs.attackerEvading);
    hits.modifier("speed", -inputs.speed);
    hits.modifier("target evading", -inputs.targetEvading);
    hits.modifier("night", -inputs.night);
    hits.modifier("line abreast", -inputs.lineAbreast);
    hits.modifier("size", -inputs.size);
    hits.modifier("custom", inputs.customModifier);
    return hits.close("torpedo hit total");
}

template <typename Sink>
CombatOutcome resolveTorpedoWith(
    const TorpedoInputs& inputs, const AttackRoll& roll, RandomSource& random, Sink sink)
{
    const int hits = std::clamp(torpedoHitTotalOf(inputs, roll, sink), 0, mostTorpedoHits(inputs));
    sink.note(TermKind::Result, "hits", hits);

    CombatOutcome outcome;
    outcome.hits = hits;
    appendCues(outcome.steps, launchCue, inputs.torpedoesFired);
    outcome.steps.push_back(ShowHits { hits });
    if (hits == 0) {
        // Nothing hit, so nothing is drawn and the target picture keeps the previous result.
        outcome.steps.push_back(ShowLevel { 0 });
        sink.note(TermKind::Result, "level", 0);
        return outcome;
    }

    outcome.level = torpedoLadder.evaluate(torpedoDamageTotal(inputs, roll, hits, sink), random, sink);
    sink.note(TermKind::Result, "level", outcome.level);
    if (outcome.level > 0)
        appendCues(outcome.steps, torpedoHitCue, outcome.level);
    else
        appendCues(outcome.steps, dudCue, hits);
    const ImageId target = outcome.level > 0 ? torpedoHitPictures.hit(outcome.level) : images::ship0;
    outcome.steps.push_back(ShowTarget { target });
    outcome.steps.push_back(ShowLevel { outcome.level });
    return outcome;
}

} // namespace

int mostTorpedoHits(const TorpedoInputs& inputs) { return inputs.torpedoesFired; }

int torpedoHitTotal(const TorpedoInputs& inputs, const AttackRoll& roll, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return torpedoHitTotalOf(inputs, roll, sink); });
}

CombatOutcome resolveTorpedo(
    const TorpedoInputs& inputs, const AttackRoll& roll, RandomSource& random, RuleTrace* trace)
{
    return withTrace(trace, [&](auto sink) { return resolveTorpedoWith(inputs, roll, random, sink); });
}

} // namespace keldra
