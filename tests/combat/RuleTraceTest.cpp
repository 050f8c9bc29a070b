// SPDX-License-Identifier: MIT
// Each rule's trace: the terms it notes must add up to the totals it returns and lead to the result
// it decides, in the order the rule worked, and asking for it must change nothing of the outcome.
#include "combat/RuleTrace.h"

#include "combat/AirToAir.h"
#include "combat/AirToSurface.h"
#include "combat/AntiAircraft.h"
#include "combat/AntiSubmarine.h"
#include "combat/AttackRoll.h"
#include "combat/Gunnery.h"
#include "combat/Torpedo.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace keldra {

// Runs the combat rules on scripted dice with a trace attached, then checks the trace against the
// outcome by redoing its sums. The case table binds each resolver and its total function to fixed
// inputs through rule(), readTrace() condenses the resulting trace into a Reading, and the first
// test compares that with the expected values, the outcome and a second run without a trace. The
// later tests pin exact term sequences and the text made from them. This printer has to sit in
// keldra itself, since GoogleTest finds it by argument-dependent lookup, which doesn't look into
// the unnamed namespace.
void PrintTo(const TraceTerm& term, std::ostream* out) { *out << termText(term); }

namespace {

// What a reader of the trace alone can work out: every total, and the results it ends on.
struct Reading {
    // In the order noted. Torpedo and air-to-surface attacks that hit go on to a damage total, so
    // only the front one is comparable with a case's firstTotal.
    std::vector<int> totals;
    // Stays empty when the trace has no such term, so a rule that sets a level but forgets to note
    // it fails the comparison with its outcome.
    std::optional<int> level;
    std::optional<int> hits;
    std::optional<Detection> detected;
    // How many ladders the chance die decided.
    int decidedByChance = 0;
    // Counts chance dice and miss pictures alike, but not the attack and defense dice, which come
    // ready in the AttackRoll and are noted as Die terms.
    std::size_t draws = 0;
};

// Reads a trace as a player would check it by hand: adds the terms up to each total, looks the row
// up with the chance die drawn just before it, and fails the test where a step doesn't follow.
Reading readTrace(const RuleTrace& trace)
{
    Reading reading;
    // Sum of the terms since the last total. Subtracted terms are noted already negated, a defense
    // die of 6 as -6, so plain addition is enough.
    int running = 0;
    std::optional<int> chanceDie;
    std::optional<int> ladderResult;
    // Empty until a ladder row has been read. An empty optional never equals one holding a bool,
    // so a ChanceDecided term with no row before it fails the check below.
    std::optional<bool> rowNeedsChance;
    for (const TraceTerm& term : trace) {
        SCOPED_TRACE(termText(term));
        switch (term.kind) {
        case TermKind::Die:
        case TermKind::Modifier:
            running += term.value;
            break;
        // Throws away what was summed so far, yet later modifiers still count. The light battery
        // against high aircraft ends at -999 + 1 for radar + 3 custom = -995.
        case TermKind::Replace:
            running = term.value;
            break;
        case TermKind::Total:
            EXPECT_EQ(term.value, running) << "the terms since the last total add up to it";
            reading.totals.push_back(term.value);
            // The next total starts from nothing: in the air-to-surface example the hit total 2
            // isn't carried over, and the damage terms 5 - 3 + 4 - 6 + 1 give 1 by themselves.
            running = 0;
            break;
        case TermKind::Draw:
            ++reading.draws;
            // Only this name is remembered. A miss picture is counted as a draw but must not be
            // taken for the die that a later chance row is read with.
            if (term.name == "chance die")
                chanceDie = term.value;
            break;
        case TermKind::FixedRow:
            ladderResult = term.value;
            rowNeedsChance = false;
            break;
        case TermKind::ChanceRow:
            EXPECT_TRUE(chanceDie.has_value()) << "a chance row follows its die";
            ladderResult = chanceDie.value_or(0) >= term.value ? 1 : 0;
            rowNeedsChance = true;
            break;
        case TermKind::BelowLadder:
            ladderResult = 0;
            rowNeedsChance = false;
            break;
        case TermKind::ChanceDecided:
            // The note has to agree with the kind of row: 1 after a chance row, 0 after a fixed
            // row or a total below the ladder.
            EXPECT_EQ(rowNeedsChance, std::optional(term.value == 1)) << "follows the row it decided";
            reading.decidedByChance += term.value;
            break;
        case TermKind::Result:
            // Result terms are told apart by name alone, and anything not called "level" lands in
            // hits. A rule that notes a third kind of result needs its own branch here.
            if (term.name == "level")
                reading.level = term.value;
            else
                reading.hits = term.value;
            break;
        case TermKind::Detection:
            reading.detected = term.value == 1 ? Detection::Detected : Detection::NotDetected;
            break;
        }
    }
    // Catches a term noted too late to be in a total. Zero terms, or late ones that cancel out,
    // pass unnoticed.
    EXPECT_EQ(running, 0) << "no term after the last total is left uncounted";
    return reading;
}

using Resolve = std::function<CombatOutcome(RandomSource&, RuleTrace*)>;
using FirstTotal = std::function<int()>;

// Hides the input type of a rule behind two std::function objects so that differing rules fit in
// one table. Inputs is deduced from the function pointers, because a braced list gives nothing to
// deduce from; that is why a case can write its inputs as a bare { .range = 5 }.
template <typename Inputs>
std::pair<Resolve, FirstTotal> rule(
    CombatOutcome (*resolve)(const Inputs&, const AttackRoll&, RandomSource&, RuleTrace*),
    int (*total)(const Inputs&, const AttackRoll&, RuleTrace*), Inputs inputs, AttackRoll roll)
{
    // Captures by value, since the closures outlive this call and are run later by the test.
    return { [=](RandomSource& random, RuleTrace* trace) { return resolve(inputs, roll, random, trace); },
        [=] { return total(inputs, roll, nullptr); } };
}

// Has to remain an aggregate: the table fills it member by member, and the arrays behind the draws
// lists then live as long as the table does. A constructor taking such a list would leave it
// dangling.
struct Case {
    const char* name;
    std::pair<Resolve, FirstTotal> rule;
    // In the order the rule draws them: for gunnery the chance die, then the miss picture; for an
    // air-to-surface attack that hits, one chance die per ladder, then the miss picture.
    std::initializer_list<int> draws; // faces
    // For torpedo and air-to-surface cases this is the hit total before it is turned into hits, so
    // it can be negative, as in the torpedo case at -4 with no hit.
    int firstTotal;
    int level;
    // Counts ladders settled by a chance row, not chance dice drawn. The gunnery worked example
    // draws a die but lands on a fixed row, so it expects 0.
    int decidedByChance;
};

// Totals and levels worked out by hand from the rules.
const Case cases[] = {
    { "gunnery worked example: 5 - 2 + 6 - 4 - 1 + 1 - 1 = 4, level 4",
        rule(resolveGunnery, gunneryTotal,
            { .range = 5,
                .unitClass = 1,
                .firepower = 6,
                .penetration = 2,
                .fireControlRadar = 1,
                .defense = 4,
                .armor = 3,
                .size = 1,
                .speed = 3 },
            { 5, 2, 1, 1 }),
        { 2, 3 }, 4, 4, 0 },
    { "gunnery start state, dice 2 and 6: total -2 needs a 6, and gets it",
        rule(resolveGunnery, gunneryTotal, GunneryInputs {}, { 2, 6, 1, 1 }), { 6, 1 }, -2, 1, 1 },
    { "gunnery start state, dice 2 and 6: total -2 needs a 6, a 5 misses",
        rule(resolveGunnery, gunneryTotal, GunneryInputs {}, { 2, 6, 1, 1 }), { 5, 1 }, -2, 0, 1 },
    { "gunnery far below the ladder",
        rule(resolveGunnery, gunneryTotal, GunneryInputs { .defense = 10 }, { 1, 6, 1, 1 }), { 6, 4 }, -13, 0,
        0 },
    { "torpedo worked example: 2 hits, damage 5 + 2 - 3 + 2 - 4 - 1 = 1, level 2",
        rule(resolveTorpedo, torpedoHitTotal,
            { .range = 3,
                .longLance = 1,
                .torpedoesFired = 4,
                .torpedoDamage = 5,
                .crewQuality = 2,
                .defense = 3,
                .tps = 1,
                .speed = 2,
                .size = 1 },
            { 4, 3, 2, 4 }),
        { 1 }, 2, 2, 0 },
    { "torpedo: no hit draws nothing",
        rule(resolveTorpedo, torpedoHitTotal, TorpedoInputs {}, { 1, 6, 3, 3 }), {}, -4, 0, 0 },
    { "torpedo: one hit at damage total -1 on a chance die of 4",
        rule(resolveTorpedo, torpedoHitTotal, TorpedoInputs { .torpedoDamage = 1 }, { 3, 3, 1, 3 }), { 4 }, 1,
        1, 1 },
    { "air-to-air worked example: 6 - 2 + 3 - 5 + 1 - 2 + 1 + 1 = 3, level 3",
        rule(resolveAirToAir, airToAirTotal,
            { .attackerRating = 6,
                .defenseRating = 2,
                .attackerPilotQuality = 2,
                .targetPilotQuality = 0,
                .night = 1,
                .radar = 1 },
            { 3, 5, 1, 1 }),
        { 1, 4 }, 3, 3, 0 },
    { "anti-aircraft: total 0 hits on a chance die of 4",
        rule(resolveAntiAircraft, antiAircraftTotal,
            { .batteryRating = 8,
                .batteryType = 1,
                .night = 1,
                .radar = 1,
                .defenseRating = 3,
                .altitude = 1,
                .customModifier = 1 },
            { 2, 4, 6, 6 }),
        { 4, 2 }, 0, 1, 1 },
    { "anti-aircraft: a light battery can't reach high aircraft",
        rule(resolveAntiAircraft, antiAircraftTotal,
            AntiAircraftInputs {
                .batteryRating = 20, .batteryType = 1, .radar = 1, .altitude = 2, .customModifier = 3 },
            { 6, 1, 1, 1 }),
        { 6, 1 }, -995, 0, 0 },
    { "air-to-surface worked example: 2 hits, damage 1, level 1",
        rule(resolveAirToSurface, airToSurfaceHitTotal,
            { .bombsOrAttacks = 6,
                .altitude = 1,
                .pilotQuality = 2,
                .night = 1,
                .weaponDamage = 5,
                .speed = 4,
                .defense = 3,
                .size = 2,
                .armor = 3 },
            { 5, 2, 4, 6 }),
        { 1, 1, 1 }, 2, 1, 0 },
    { "air-to-surface: a near miss decided by the chance die",
        rule(resolveAirToSurface, airToSurfaceHitTotal, AirToSurfaceInputs {}, { 1, 3, 1, 1 }), { 3, 2 }, -1,
        0, 1 },
    { "anti-submarine: 10 + 3 - 4 = 9 is level 4",
        rule(resolveAntiSubmarine, antiSubmarineTotal, AntiSubmarineInputs { .aswRating = 10 }, { 3, 4 }),
        { 2 }, 9, 4, 0 },
    { "anti-submarine: -5, not detected, nothing drawn",
        rule(resolveAntiSubmarine, antiSubmarineTotal, AntiSubmarineInputs {}, { 1, 6 }), {}, -5, 0, 0 },
};

// Each case is resolved twice from the same script, once with a trace and once with none.
TEST(RuleTrace, EachRulesTraceReproducesItsTotalAndResult)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& [resolve, firstTotal] = c.rule;
        ScriptedRandom traced = ScriptedRandom::faces(c.draws);
        RuleTrace trace;
        const CombatOutcome outcome = resolve(traced, &trace);
        // A script that is too short already fails inside ScriptedRandom; this catches one that is
        // too long, so together they pin the exact number of draws.
        EXPECT_EQ(traced.drawsLeft(), 0u);
        EXPECT_EQ(outcome.level, c.level);

        const Reading reading = readTrace(trace);
        // Stops here because front() on an empty vector is undefined behavior.
        ASSERT_FALSE(reading.totals.empty());
        EXPECT_EQ(reading.totals.front(), c.firstTotal);
        // The total function on its own, called without a trace, must agree with what the full
        // resolution noted.
        EXPECT_EQ(reading.totals.front(), firstTotal());
        EXPECT_EQ(reading.level, outcome.level);
        EXPECT_EQ(reading.hits, outcome.hits);
        EXPECT_EQ(reading.detected, outcome.detected);
        EXPECT_EQ(reading.decidedByChance, c.decidedByChance);
        EXPECT_EQ(reading.draws, traced.drawsMade()) << "every draw of the rule is in its trace";

        // The trace is written beside the work, never instead of it.
        ScriptedRandom untraced = ScriptedRandom::faces(c.draws);
        // Compares the whole outcome, not just the level, so a trace that altered any compared
        // part of it would show.
        EXPECT_EQ(resolve(untraced, nullptr), outcome);
        // Same number of draws, of the same kind and in the same order. An extra draw made only
        // for the trace would shift all later randomness.
        EXPECT_EQ(untraced.bounds(), traced.bounds());
    }
}

// The dice give 2 - 6 = -4, and the start state's range and speed add 1 each to reach -2.
TEST(RuleTrace, GunneryTermsInTheOrderOfTheRule)
{
    // The start state at dice 2 and 6: the marginal total -2, settled by a chance die of 6.
    ScriptedRandom random = ScriptedRandom::faces({ 6, 3 });
    RuleTrace trace;
    resolveGunnery({}, { 2, 6, 1, 1 }, random, &trace);
    // Terms worth 0 are listed too, so skipping them in the rule breaks this test. The chance
    // row's value is the face it needs, not what it gives; the level term holds the result.
    const std::vector<TraceTerm> expected {
        { TermKind::Die, "attack die", 2 },
        { TermKind::Die, "defense die", -6 },
        { TermKind::Modifier, "firepower", 0 },
        { TermKind::Modifier, "defense", 0 },
        { TermKind::Modifier, "range", 1 },
        { TermKind::Modifier, "armor over penetration", 0 },
        { TermKind::Modifier, "crew", 0 },
        { TermKind::Modifier, "attacker evading", 0 },
        { TermKind::Modifier, "fc radar", 0 },
        { TermKind::Modifier, "poor weather", 0 },
        { TermKind::Modifier, "night", 0 },
        { TermKind::Modifier, "bow/stern arc", 0 },
        { TermKind::Modifier, "size", 0 },
        { TermKind::Modifier, "speed", 1 },
        { TermKind::Modifier, "target evading", 0 },
        { TermKind::Modifier, "custom", 0 },
        { TermKind::Total, "gunnery total", -2 },
        { TermKind::Draw, "chance die", 6 },
        { TermKind::ChanceRow, "ladder row", 6 },
        { TermKind::ChanceDecided, "decided by the chance die", 1 },
        { TermKind::Result, "level", 1 },
        { TermKind::Draw, "miss picture", 3 },
    };
    EXPECT_EQ(std::vector<TraceTerm>(trace.begin(), trace.end()), expected);
}

// Covers a rule with two ladders, where the trace has two totals, two chance dice and two results.
TEST(RuleTrace, AirToSurfaceTermsInTheOrderOfTheRule)
{
    // The worked example: hit total 2 gives 2 hits, damage total 1 gives level 1.
    ScriptedRandom random = ScriptedRandom::faces({ 1, 1, 1 });
    // The three scripted faces are the hit ladder's chance die, the damage ladder's chance die and
    // the miss picture. Both chance dice are drawn although both rows turn out to be fixed.
    RuleTrace trace;
    resolveAirToSurface({ .bombsOrAttacks = 6,
                            .altitude = 1,
                            .pilotQuality = 2,
                            .night = 1,
                            .weaponDamage = 5,
                            .speed = 4,
                            .defense = 3,
                            .size = 2,
                            .armor = 3 },
        { 5, 2, 4, 6 }, random, &trace);
    // The hits result feeds the second half: 2 hits leave one beyond the first, noted as "extra
    // hits" 1.
    const std::vector<TraceTerm> expected {
        { TermKind::Die, "attack die", 5 },
        { TermKind::Die, "defense die", -2 },
        { TermKind::Modifier, "bombs or attacks", 6 },
        { TermKind::Modifier, "speed", -4 },
        { TermKind::Modifier, "bomb altitude", 0 },
        { TermKind::Modifier, "pilot", 1 },
        { TermKind::Modifier, "poor weather", 0 },
        { TermKind::Modifier, "night", -2 },
        { TermKind::Modifier, "custom", 0 },
        { TermKind::Modifier, "size", -2 },
        { TermKind::Total, "air-to-surface hit total", 2 },
        { TermKind::Draw, "chance die", 1 },
        { TermKind::FixedRow, "hit ladder row", 2 },
        { TermKind::ChanceDecided, "decided by the chance die", 0 },
        { TermKind::Result, "hits", 2 },
        { TermKind::Modifier, "weapon damage", 5 },
        { TermKind::Modifier, "defense", -3 },
        { TermKind::Die, "damage attack die", 4 },
        { TermKind::Die, "damage defense die", -6 },
        { TermKind::Modifier, "kamikaze", 0 },
        { TermKind::Modifier, "armor", 0 },
        { TermKind::Modifier, "extra hits", 1 },
        { TermKind::Total, "air-to-surface damage total", 1 },
        { TermKind::Draw, "chance die", 1 },
        { TermKind::FixedRow, "damage ladder row", 1 },
        { TermKind::ChanceDecided, "decided by the chance die", 0 },
        { TermKind::Result, "level", 1 },
        { TermKind::Draw, "miss picture", 1 },
    };
    EXPECT_EQ(std::vector<TraceTerm>(trace.begin(), trace.end()), expected);
}

// Before the replacement the sum is 20 + 6 - 1 = 25, far up the ladder, so the result of 0 can
// only come from the term that sets it to -999.
TEST(RuleTrace, OutOfReachReplacesTheTotalAndFallsBelowTheLadder)
{
    ScriptedRandom random = ScriptedRandom::faces({ 6, 1 });
    RuleTrace trace;
    resolveAntiAircraft(
        { .batteryRating = 20, .batteryType = 1, .altitude = 2 }, { 6, 1, 1, 1 }, random, &trace);
    // Compared as text, so the wording, the padding that lines up the values and the order are all
    // pinned. Even below the ladder the chance die and the miss picture are drawn.
    const std::vector<std::string> expected {
        "battery                       +20",
        "defense                       +0",
        "attack die                    +6",
        "defense die                   -1",
        "out of reach                  total becomes -999",
        "poor weather                  +0",
        "night                         +0",
        "radar                         +0",
        "custom                        +0",
        "anti-aircraft total           -999",
        "chance die                    6",
        "ladder row                    below the ladder, gives 0",
        "decided by the chance die     no",
        "level                         0",
        "miss picture                  1",
    };
    EXPECT_EQ(traceLines(trace), expected);
}

TEST(RuleTrace, ReadsEveryKindOfTerm)
{
    struct Row {
        TraceTerm term;
        const char* text;
    };
    // The same number reads differently by kind: 4 is "+4" for a die but a threshold for a chance
    // row, and a 0 is "+0" for a modifier but "no" for a detection.
    const Row rows[] {
        { { TermKind::Modifier, "custom", -3 }, "-3" },
        { { TermKind::Modifier, "custom", 0 }, "+0" },
        { { TermKind::Die, "attack die", 4 }, "+4" },
        { { TermKind::ChanceRow, "ladder row", 4 }, "1 on a chance die of 4 or more, else 0" },
        { { TermKind::FixedRow, "ladder row", 2 }, "gives 2" },
        { { TermKind::ChanceDecided, "decided by the chance die", 1 }, "yes" },
        { { TermKind::Detection, "detected", 0 }, "no" },
        { { TermKind::Total, "gunnery total", -2 }, "-2" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(termValueText(row.term), row.text);
    }
}

} // namespace
} // namespace keldra
