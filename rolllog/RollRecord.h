// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AttackRoll.h"
#include "combat/CombatOutcome.h"
#include "combat/RuleTrace.h"
#include "odds/Fraction.h"
#include "odds/OddsTable.h"
#include "odds/RolledAttack.h"
#include "odds/RuleInputs.h"
#include "toolkit/ClockTime.h"
#include "toolkit/DiceEntry.h"
#include "toolkit/Ids.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// One roll of a roll button as the rule made it. Everything else a log shows of it (its row, its
// luck, its words) is worked out from this. Saved logs keep unknown fields out of the way, so
// later additions (where the dice came from, the units' names) fit in without a new format.
struct RollRecord {
    int number = 0;
    ClockTime time;
    WindowId window = WindowId::Surface;
    RuleInputs inputs;
    AttackRoll roll;
    // Keldra's dice, or the player's own: then the dice the rule reads were entered, and Keldra drew
    // the rest (a damage die the rule doesn't read) and the rule's own draws. Logs from before the
    // player could enter dice are all Keldra's.
    DiceSource diceSource = DiceSource::Keldra;
    // The rule's own draws in the order it made them, as faces: chance die 1..6, miss picture 1..4.
    std::vector<int> draws;
    int total = 0; // the rule's first total
    CombatOutcome outcome;
    // The rule's terms in the order it used them.
    std::vector<TraceTerm> explanation;
    // The exact chance of each damage level for these inputs.
    std::array<Fraction, OddsTable::maxLevel + 1> levelOdds;
    bool voided = false;
    std::string voidReason;
    // The roster's units whose ratings the attacker and target sides held unchanged; empty for a side
    // set by hand.
    std::string attackerUnit;
    std::string targetUnit;
    // Its number in the verifiable session it was rolled in, which its dice come from; none for a
    // roll outside one.
    std::optional<std::uint64_t> sessionRoll;

    bool operator==(const RollRecord&) const = default;
};

// The units a roll was made with, as RollRecord keeps them.
struct RollUnits {
    std::string attacker;
    std::string target;
    bool operator==(const RollUnits&) const = default;
};

// Numbers and times a roll: the record with its explanation, weighed by the odds of its inputs.
RollRecord recordRoll(
    const RolledAttack&, int number, ClockTime, const OddsTable&, DiceSource = DiceSource::Keldra);

// A void reason is kept as one line of at most this many bytes, as the report and the CSV need it.
inline constexpr std::size_t maxVoidReasonBytes = 1000;
// The reason as typed (or pasted), as a roll keeps it: control characters and line breaks as blanks,
// and cut where a character ends if it is longer.
std::string voidReasonAsKept(std::string_view typed);

// The faces of the draw terms, in order: the rule's own draws.
std::vector<int> drawnFaces(const RuleTrace&);
// The first total the rule noted.
int traceFirstTotal(const RuleTrace&);

} // namespace keldra
