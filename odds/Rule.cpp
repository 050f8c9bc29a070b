// SPDX-License-Identifier: MIT
#include "odds/Rule.h"

#include <array>
#include <cstddef>

namespace keldra {

namespace {

// Keeps one constant row per rule and answers every lookup from it: by enum value through direct
// indexing, by name through a linear scan.
struct RuleRow {
    Rule rule;
    std::string_view name;
    std::string_view title;
    WindowId window;
    DamageDice damageDice;
};

// In Rule order.
constexpr std::array ruleRows {
    RuleRow { Rule::Gunnery, "gunnery", "Gunnery combat", WindowId::Surface, DamageDice::Unused },
    RuleRow { Rule::Torpedo, "torpedo", "Torpedo combat", WindowId::Surface, DamageDice::Used },
    RuleRow { Rule::AirToAir, "air-to-air", "Air-to-air combat", WindowId::Air, DamageDice::Unused },
    RuleRow {
        Rule::AntiAircraft, "anti-aircraft", "Anti-aircraft combat", WindowId::Air, DamageDice::Unused },
    RuleRow {
        Rule::AirToSurface, "air-to-surface", "Air-to-surface combat", WindowId::Air, DamageDice::Used },
    RuleRow {
        Rule::AntiSubmarine, "anti-submarine", "Anti-submarine combat", WindowId::Misc, DamageDice::Unused },
};

// Compares each row's enum value with its position: Torpedo, value 1, placed at index 0 would give
// false.
constexpr bool rowsInRuleOrder()
{
    for (std::size_t i = 0; i < ruleRows.size(); ++i) {
        if (static_cast<std::size_t>(ruleRows[i].rule) != i)
            return false;
    }
    return true;
}
// Stops the build if rows are out of order, because rowOf would then return another rule's row.
static_assert(rowsInRuleOrder());

// There is no bounds check, so the argument must be a declared enumerator that has a row.
const RuleRow& rowOf(Rule rule) { return ruleRows[static_cast<std::size_t>(rule)]; }

} // namespace

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view ruleName(Rule rule) { return rowOf(rule).name; }

std::string_view ruleTitle(Rule rule) { return rowOf(rule).title; }

WindowId ruleWindow(Rule rule) { return rowOf(rule).window; }

DamageDice damageDice(Rule rule) { return rowOf(rule).damageDice; }

// The match is exact and case-sensitive: "torpedo" is found, "Torpedo" gives nullopt.
std::optional<Rule> findRule(std::string_view name)
{
    for (const RuleRow& row : ruleRows) {
        if (row.name == name)
            return row.rule;
    }
    return std::nullopt;
}

std::string ruleNameList()
{
    std::string list;
    for (const RuleRow& row : ruleRows) {
        // The list is empty only before the first name, so separators fall between names and never
        // lead or trail.
        if (!list.empty())
            list += ", ";
        list += row.name;
    }
    return list;
}

} // namespace keldra
