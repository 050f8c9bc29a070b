// SPDX-License-Identifier: MIT
#include "combat/ResultLadder.h"

#include "combat/AttackRoll.h"
#include "combat/RuleTrace.h"

namespace keldra {

int ResultLadder::evaluate(int total, RandomSource& random, RuleTrace* trace, std::string_view rowName) const
{
    // Drawing before the look-up, on every row, keeps every later draw of the rule (the missPick,
    // a second ladder) at a fixed place in the random sequence.
    const int chanceDie = drawDie(random);
    const int result = lookUp(total, chanceDie);
    if (trace == nullptr)
        return result;
    note(trace, TermKind::Draw, "chance die", chanceDie);
    if (total < m_firstTotal) {
        note(trace, TermKind::BelowLadder, rowName, 0);
        note(trace, TermKind::ChanceDecided, "decided by the chance die", 0);
        return result;
    }
    const LadderRow& row = rowFor(total);
    switch (row.kind) {
    case LadderRow::Kind::Fixed:
        note(trace, TermKind::FixedRow, rowName, row.value);
        note(trace, TermKind::ChanceDecided, "decided by the chance die", 0);
        break;
    case LadderRow::Kind::Chance:
        note(trace, TermKind::ChanceRow, rowName, row.value);
        note(trace, TermKind::ChanceDecided, "decided by the chance die", 1);
        break;
    }
    return result;
}

} // namespace keldra
