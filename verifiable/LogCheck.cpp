// SPDX-License-Identifier: MIT
#include "verifiable/LogCheck.h"

#include "combat/AttackRoll.h"
#include "combat/CombatOutcome.h"
#include "odds/Rule.h"
#include "verifiable/RollDraws.h"
#include "verifiable/SaltCheck.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>

namespace keldra::verifiable {

namespace {

// Replays the rolls of a revealed log from its seed and salt and gathers every difference into a
// LogCheck. checkLog first tests the commitment and the salt, then has rollProblems recompute each
// roll and compare it with what was logged. The problems are collected as text under the roll's
// number, and a last pass in number order turns them, and the gaps between numbers, into findings.
// The small text helpers serve only to word those problems.
std::string listText(const std::vector<int>& numbers)
{
    if (numbers.empty())
        return "none";
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// An absent count reads "none", which keeps it apart from a logged 0.
std::string hitsText(const std::optional<int>& hits) { return hits ? std::to_string(*hits) : "none"; }

std::string detectedText(const std::optional<bool>& detected)
{
    return detected ? (*detected ? "yes" : "no") : "none";
}

// Brings the computed outcome to the type the log uses, so that compare can take both. An absent
// detection stays absent, and every value other than Detected becomes false.
std::optional<bool> isDetected(const std::optional<Detection>& detection)
{
    if (!detection)
        return std::nullopt;
    return *detection == Detection::Detected;
}

// Adds nothing when the values agree. A logged level of 3 against a computed 2 gives "level 3
// logged, 2 by the rules".
template <typename Value, typename Text>
void compare(std::vector<std::string>& problems, std::string_view what, const Value& logged,
    const Value& computed, std::string_view computedBy, Text text)
{
    if (logged != computed) {
        problems.push_back(std::string(what) + " " + text(logged) + " logged, " + text(computed) + " "
            + std::string(computedBy));
    }
}

// Each logged value against the one the seed, the salt and the rules give.
std::vector<std::string> rollProblems(const RevealedLog& log, const LoggedRoll& logged)
{
    RollDraws draws(log.seed, log.salt, logged.number);
    const AttackRoll roll = rollAttack(ruleWindow(ruleOf(logged.inputs)), draws);
    // Must be read between the two calls: resolveRule may draw further from the same object, and
    // this count is what separates the dice from the rule's own draws. With 2 draws here and 3 at
    // the end, the third belongs to the rule.
    const std::size_t diceDrawn = draws.draws().size();
    const CombatOutcome outcome = resolveRule(logged.inputs, roll, draws);

    std::vector<int> dice;
    std::vector<int> ruleDraws;
    // Drawn values are compared one higher than they come, so a drawn 0 must be logged as 1.
    for (std::size_t i = 0; i < draws.draws().size(); ++i)
        (i < diceDrawn ? dice : ruleDraws).push_back(draws.draws()[i].value + 1);

    std::vector<std::string> problems;
    compare(problems, "dice", logged.dice, dice, "drawn", listText);
    compare(problems, "draws", logged.draws, ruleDraws, "drawn", listText);
    compare(problems, "level", logged.level, outcome.level, "by the rules",
        [](int level) { return std::to_string(level); });
    compare(problems, "hits", logged.hits, outcome.hits, "by the rules", hitsText);
    compare(
        problems, "detected", logged.detected, isDetected(outcome.detected), "by the rules", detectedText);
    return problems;
}

std::string joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}

} // namespace

// Nothing found here ends the check early: the rolls are replayed even if the commitment or the
// salt is wrong.
LogCheck checkLog(const RevealedLog& log, const Exchanged& kept)
{
    LogCheck check;
    check.seedCommitment = commitmentOf(log.seed);
    check.commitmentAgrees = check.seedCommitment == log.commitment;
    check.saltRefusal = saltRefusal(log.salt);
    // Agreement inside the log isn't enough, since a seed and commitment replaced together would
    // still match. The copy kept from the exchange settles that, and without one the field keeps
    // its initial value.
    if (kept.commitment)
        check.commitmentAsKept = *kept.commitment == log.commitment;
    if (kept.salt)
        check.saltAsKept = *kept.salt == log.salt;

    // Ordered by number, which the search for gaps below relies on.
    std::map<std::uint64_t, std::vector<std::string>> problems;
    std::set<std::uint64_t> seen;
    std::uint64_t highest = 0;
    for (const LoggedRoll& roll : log.rolls) {
        // Creates the entry even for a faultless roll; without it the number would later count as
        // missing. Entries logged twice share one list.
        std::vector<std::string>& found = problems[roll.number];
        // A repeated number is reported only as a repeat, not also as out of order. In the order
        // 1, 3, 2 the last gets "logged after roll 3".
        if (!seen.insert(roll.number).second)
            found.push_back("logged twice");
        else if (roll.number < highest)
            found.push_back("logged after roll " + std::to_string(highest));
        if (roll.voided)
            found.push_back("voided, which no roll of the session may be: it would be a re-roll");
        for (std::string& problem : rollProblems(log, roll))
            found.push_back(std::move(problem));
        highest = std::max(highest, roll.number);
    }
    // The highest number, not the count of entries: rolls 1, 2 and 5 give 5.
    check.rolls = highest;

    // minmax_element gives end iterators for an empty list, and these may not be dereferenced.
    if (!log.rolls.empty()) {
        const auto [first, last] = std::minmax_element(log.rolls.begin(), log.rolls.end(),
            [](const LoggedRoll& a, const LoggedRoll& b) { return a.row < b.row; });
        for (const LoggedRoll& outside : log.outsideRolls) {
            // With session rolls in rows 10 to 20, an outside roll in row 15 is reported and one
            // in row 25 is not.
            if (outside.row > first->row && outside.row < last->row)
                check.rowsAmidSession.push_back(outside.row);
        }
        std::sort(check.rowsAmidSession.begin(), check.rowsAmidSession.end());
    }

    // Runs of missing numbers take one finding each: a number edited to a billion must not make a
    // billion lines.
    std::uint64_t next = 1;
    // For rolls 1, 2 and 5, next is 3 on reaching 5, so 3 to 4 become one finding but add 2 to
    // rollsInError.
    for (const auto& [number, found] : problems) {
        if (number > next) {
            check.findings.push_back({ next, number - 1, "missing" });
            check.rollsInError += number - next;
        }
        // However many problems a number has, it makes one finding and counts as one roll in
        // error.
        if (!found.empty()) {
            check.findings.push_back({ number, number, joined(found) });
            ++check.rollsInError;
        }
        next = number + 1;
    }
    return check;
}

} // namespace keldra::verifiable
