// SPDX-License-Identifier: MIT
#include "rolllog/RollRecord.h"

#include "roster/NameText.h"

namespace keldra {

// Turns a resolved attack into the record a log keeps, copying its inputs and outcome and reducing
// the rule's trace to its draws and first total.
std::string voidReasonAsKept(std::string_view typed)
{
    return std::string(cutToBytes(onOneLine(typed), maxVoidReasonBytes));
}

std::vector<int> drawnFaces(const RuleTrace& trace)
{
    std::vector<int> faces;
    for (const TraceTerm& term : trace) {
        if (term.kind == TermKind::Draw)
            faces.push_back(term.value);
    }
    return faces;
}

int traceFirstTotal(const RuleTrace& trace)
{
    for (const TraceTerm& term : trace) {
        if (term.kind == TermKind::Total)
            return term.value;
    }
    // A trace without a total term gives 0, the same as a noted total of 0.
    return 0;
}

RollRecord recordRoll(
    const RolledAttack& rolled, int number, ClockTime time, const OddsTable& odds, DiceSource diceSource)
{
    RollRecord record;
    record.number = number;
    record.time = time;
    record.window = rolled.window;
    record.inputs = rolled.inputs;
    record.roll = rolled.roll;
    record.diceSource = diceSource;
    record.draws = drawnFaces(rolled.trace);
    record.total = traceFirstTotal(rolled.trace);
    record.outcome = rolled.outcome;
    record.explanation.assign(rolled.trace.begin(), rolled.trace.end());
    record.levelOdds = odds.levels;
    // voided, voidReason, the unit names and sessionRoll still have their defaults here, as
    // nothing in the arguments supplies them.
    return record;
}

} // namespace keldra
