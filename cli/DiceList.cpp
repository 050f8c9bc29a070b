// SPDX-License-Identifier: MIT
#include "cli/DiceList.h"

#include "cli/NumberList.h"
#include "cli/UsageError.h"
#include "combat/RuleTerms.h"

#include <string>
#include <vector>

namespace keldra::cli {

namespace {

// Turns the --dice text into an AttackRoll: parseNumberList splits it into numbers, each number
// must then be a die, and checkCount compares how many there are with what the rule takes. The
// counting must stay ahead of filling the roll, which indexes the list with no check of its own.
constexpr std::string_view option = "--dice";

std::string countMessage(Rule rule, std::string_view expected, std::size_t got)
{
    return std::string(option) + ": " + std::string(ruleName(rule)) + " takes " + std::string(expected)
        + ", got " + std::to_string(got);
}

void checkCount(Rule rule, std::size_t count)
{
    switch (ruleWindow(rule)) {
    case WindowId::Misc:
        if (count != 2)
            throw UsageError(countMessage(rule, "2 dice (attack,defense)", count));
        return;
    case WindowId::Surface:
    case WindowId::Air:
        break;
    }
    // Reached for the Surface and Air windows only; there the count depends on whether the rule
    // uses its damage dice. So "5,2" is refused for a rule that uses them and accepted for one
    // that doesn't.
    switch (damageDice(rule)) {
    case DamageDice::Used:
        if (count != 4)
            throw UsageError(
                countMessage(rule, "4 dice (attack,defense,damage-attack,damage-defense)", count));
        return;
    case DamageDice::Unused:
        // The window draws the damage dice too, so a player may pass them; the rule ignores them.
        if (count != 2 && count != 4) {
            throw UsageError(
                countMessage(rule, "2 or 4 dice (attack,defense[,damage-attack,damage-defense])", count));
        }
        return;
    }
}

} // namespace

AttackRoll parseDiceList(Rule rule, std::string_view text)
{
    const std::vector<int> dice = parseNumberList(text, option, "1..6");
    for (const int die : dice) {
        if (!isDie(die))
            throw UsageError(std::string(option) + ": " + std::to_string(die) + " is not a die; valid: 1..6");
    }
    checkCount(rule, dice.size());
    AttackRoll roll;
    roll.attackDie = dice[0];
    roll.defenseDie = dice[1];
    // From two dice, the damage dice keep their defaults, which resolutionText takes as not given.
    if (dice.size() == 4) {
        roll.damageAttackDie = dice[2];
        roll.damageDefenseDie = dice[3];
    }
    return roll;
}

} // namespace keldra::cli
