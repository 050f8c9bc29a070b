// SPDX-License-Identifier: MIT
#include "combat/AirHitSteps.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "combat/ResultLadder.h"
#include "combat/RuleTrace.h"
#include "combat/TargetPictureSet.h"

namespace keldra {

namespace {

constexpr ResultLadder airLadder { -2,
    { chanceRow(6), chanceRow(5), chanceRow(4), fixedRow(1), fixedRow(2), fixedRow(3), fixedRow(4) } };

constexpr Cue airHitCue { sounds::airHit, 750 };

} // namespace

template <typename Sink>
CombatOutcome resolveAirHit(int total, const Cue& attackCue, RandomSource& random, Sink sink)
{
    CombatOutcome outcome;
    outcome.level = airLadder.evaluate(total, random, sink);
    sink.note(TermKind::Result, "level", outcome.level);
    // Drawn even when the attack hits and the picture doesn't need it.
    const int missPick = drawMissPick(random);
    sink.note(TermKind::Draw, "miss picture", missPick);

    // A miss has no sound of its own: the attack cue is all the player hears.
    outcome.steps.push_back(attackCue);
    appendCues(outcome.steps, airHitCue, outcome.level);
    outcome.steps.push_back(ShowTarget { aircraftPictures.result(outcome.level, missPick) });
    outcome.steps.push_back(ShowLevel { outcome.level });
    return outcome;
}

template CombatOutcome resolveAirHit(int, const Cue&, RandomSource&, Untraced);
template CombatOutcome resolveAirHit(int, const Cue&, RandomSource&, TracedInto);

} // namespace keldra
