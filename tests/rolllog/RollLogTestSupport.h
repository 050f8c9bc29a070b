// SPDX-License-Identifier: MIT
#pragma once

#include "rolllog/RollRecord.h"
#include "tests/combat/ScriptedRandom.h"

#include <initializer_list>

namespace keldra {

// A press of a roll button as the window makes it: the rule resolved on these dice and draws (as
// faces), with its trace.
inline RolledAttack rolledAttack(const RuleInputs& inputs, AttackRoll roll, std::initializer_list<int> draws)
{
    ScriptedRandom random = ScriptedRandom::faces(draws);
    RolledAttack rolled;
    rolled.window = ruleWindow(ruleOf(inputs));
    rolled.inputs = inputs;
    rolled.roll = roll;
    rolled.outcome = resolveRule(inputs, roll, random, &rolled.trace);
    EXPECT_EQ(random.drawsLeft(), 0u) << "every scripted draw is the rule's";
    return rolled;
}

// 21:14:03 on 3 May 2024 in a zone two hours ahead of UTC.
inline constexpr ClockTime anEvening { 1714763643, 7200 };

inline RollRecord recorded(const RuleInputs& inputs, AttackRoll roll, std::initializer_list<int> draws,
    int number = 1, ClockTime time = anEvening)
{
    return recordRoll(rolledAttack(inputs, roll, draws), number, time, computeOdds(inputs));
}

// A roll whose level odds are made up, for luck worked out by hand.
inline RollRecord withOdds(std::array<Fraction, OddsTable::maxLevel + 1> odds, int level)
{
    RollRecord record;
    record.levelOdds = odds;
    record.outcome.level = level;
    return record;
}

} // namespace keldra
