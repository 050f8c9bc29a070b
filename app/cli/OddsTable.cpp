// SPDX-License-Identifier: MIT
#include "app/cli/OddsTable.h"

#include "app/cli/DrawTree.h"
#include "combat/AttackRoll.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string_view>
#include <utility>

namespace keldra::cli {

namespace {

// A missPick is uniform(3), 1..4.
constexpr int missPickBound = 3;

// How many of the 36 faces of a pair of dice give each difference from -5 to +5.
constexpr std::array<int, 11> differenceWeights { 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1 };

// One pair of faces with the difference of `index` in differenceWeights.
std::pair<int, int> pairWithDifference(int index)
{
    const int difference = index - 5;
    // The lower die stays at 1, which keeps both faces within 1..6: index 8 is +3 and gives 4 and
    // 1, index 0 is -5 and gives 1 and 6.
    return difference >= 0 ? std::pair { 1 + difference, 1 } : std::pair { 1, 1 - difference };
}

// Takes the dice from the same tree that resolveRule draws from afterwards, so one path covers the
// roll and the rule's own draws together.
AttackRoll drawRoll(Rule rule, OddsWalk walk, DrawTree& tree)
{
    switch (walk) {
    case OddsWalk::EveryValue:
        return rollAttack(ruleWindow(rule), tree);
    case OddsWalk::Grouped:
        break;
    }
    AttackRoll roll;
    std::tie(roll.attackDie, roll.defenseDie) = pairWithDifference(tree.pick(differenceWeights));
    switch (damageDice(rule)) {
    case DamageDice::Used:
        std::tie(roll.damageAttackDie, roll.damageDefenseDie)
            = pairWithDifference(tree.pick(differenceWeights));
        break;
    // The damage dice keep their initial values. Picking a difference for them would multiply the
    // paths by 11 for dice the rule doesn't use.
    case DamageDice::Unused:
        break;
    }
    return roll;
}

// The weights of the paths that gave each value, over one common denominator that widens whenever a
// path brings a denominator it doesn't divide.
class Tally {
public:
    void add(std::size_t value, const PathWeight& weight)
    {
        if (value >= m_numerators.size())
            m_numerators.resize(value + 1, 0);
        // A sum of 5/36 that meets a path of 1/24 moves to 72: the 5 becomes 10, the path adds 3,
        // and the sum is 13/72.
        if (m_denominator % weight.denominator != 0) {
            const std::int64_t common = std::lcm(m_denominator, weight.denominator);
            // Every numerator is rescaled, not just the one being added to, and before
            // m_denominator changes, since the factor needs the old denominator.
            for (std::int64_t& numerator : m_numerators)
                numerator *= common / m_denominator;
            m_denominator = common;
        }
        m_numerators[value] += weight.numerator * (m_denominator / weight.denominator);
    }

    // True until the first add, which is how computeOdds tells that a rule never gave this kind of
    // result.
    bool empty() const { return m_numerators.empty(); }
    std::size_t size() const { return m_numerators.size(); }
    Fraction at(std::size_t value) const
    {
        // A value beyond the largest one added is no error: it gives a default Fraction, as for a
        // damage level that no path reached.
        return value < m_numerators.size() ? Fraction(m_numerators[value], m_denominator) : Fraction();
    }

private:
    // Indexed by the value itself; a value skipped between others holds 0.
    std::vector<std::int64_t> m_numerators;
    std::int64_t m_denominator = 1;
};

// Detection has no number of its own, so these two serve as its values in a Tally.
constexpr std::size_t detectedRow = 0;
constexpr std::size_t notDetectedRow = 1;

struct OddsRow {
    std::string label;
    Fraction probability;
};

// Goes over the rows twice, because the column widths must be known before the first line is
// written.
void appendSection(std::string& text, std::string_view heading, const std::vector<OddsRow>& rows)
{
    constexpr std::string_view probabilityHeading = "probability";
    constexpr std::string_view percentHeading = "percent";
    std::size_t labelWidth = heading.size();
    std::size_t fractionWidth = probabilityHeading.size();
    for (const OddsRow& row : rows) {
        labelWidth = std::max(labelWidth, row.label.size());
        fractionWidth = std::max(fractionWidth, row.probability.text().size());
    }
    // The widest percentage expected. The padding is an unsigned subtraction, so a longer text
    // would wrap round to a huge count.
    const std::size_t percentWidth = std::string_view("100.00%").size();
    const auto padded = [](std::string_view cell, std::size_t width) {
        return std::string(cell) + std::string(width - cell.size(), ' ');
    };
    // A blank line parts the sections, with none before the first.
    if (!text.empty())
        text += '\n';
    text += padded(heading, labelWidth) + "  " + padded(probabilityHeading, fractionWidth) + "  "
        + std::string(percentWidth - percentHeading.size(), ' ') + std::string(percentHeading) + '\n';
    for (const OddsRow& row : rows) {
        const std::string percent = row.probability.percentText();
        text += padded(row.label, labelWidth) + "  " + padded(row.probability.text(), fractionWidth) + "  "
            + std::string(percentWidth - percent.size(), ' ') + percent + '\n';
    }
}

} // namespace

// Runs the rule once per path of the tree and adds the path's weight to the value it gave in each
// tally, then turns the tallies into fractions.
OddsTable computeOdds(const RuleInputs& inputs, OddsWalk walk)
{
    const Rule rule = ruleOf(inputs);
    DrawTree tree;
    switch (walk) {
    case OddsWalk::Grouped:
        tree.settleDraws(missPickBound);
        break;
    case OddsWalk::EveryValue:
        break;
    }
    Tally levels;
    Tally hits;
    Tally detection;
    tree.forEachPath([&] {
        const AttackRoll roll = drawRoll(rule, walk, tree);
        const CombatOutcome outcome = resolveRule(inputs, roll, tree);
        // Read only after resolveRule, whose draws are part of the path too.
        const PathWeight weight = tree.pathWeight();
        // A level above maxLevel would be tallied but then left out of the table, and a negative
        // one would become a huge index.
        assert(outcome.level >= 0 && outcome.level <= OddsTable::maxLevel);
        levels.add(static_cast<std::size_t>(outcome.level), weight);
        if (outcome.hits)
            hits.add(static_cast<std::size_t>(*outcome.hits), weight);
        if (outcome.detected)
            detection.add(*outcome.detected == Detection::Detected ? detectedRow : notDetectedRow, weight);
    });

    OddsTable table;
    for (std::size_t level = 0; level < table.levels.size(); ++level)
        table.levels[level] = levels.at(level);
    // The list ends at the largest number of hits that some path gave; smaller numbers that never
    // came up still get an entry.
    if (!hits.empty()) {
        table.hits.emplace();
        for (std::size_t count = 0; count < hits.size(); ++count)
            table.hits->push_back(hits.at(count));
    }
    if (!detection.empty())
        table.detection = DetectionOdds { detection.at(detectedRow), detection.at(notDetectedRow) };
    return table;
}

std::string oddsText(const OddsTable& table)
{
    std::string text;
    std::vector<OddsRow> rows;
    for (std::size_t level = 0; level < table.levels.size(); ++level)
        rows.push_back({ std::to_string(level), table.levels[level] });
    appendSection(text, "level", rows);
    if (table.hits) {
        rows.clear();
        for (std::size_t count = 0; count < table.hits->size(); ++count)
            rows.push_back({ std::to_string(count), (*table.hits)[count] });
        appendSection(text, "hits", rows);
    }
    if (table.detection)
        appendSection(text, "detected",
            { { "yes", table.detection->detected }, { "no", table.detection->notDetected } });
    return text;
}

std::string oddsJson(const OddsTable& table)
{
    // The ordered kind keeps the keys as inserted; plain json would sort "detected" before
    // "level".
    nlohmann::ordered_json json;
    json["level"] = nlohmann::ordered_json::object();
    for (std::size_t level = 0; level < table.levels.size(); ++level)
        json["level"][std::to_string(level)] = table.levels[level].text();
    // Stays null for a rule without hits, so the key is there either way.
    json["hits"] = nullptr;
    if (table.hits) {
        json["hits"] = nlohmann::ordered_json::object();
        for (std::size_t count = 0; count < table.hits->size(); ++count)
            json["hits"][std::to_string(count)] = (*table.hits)[count].text();
    }
    json["detected"] = nullptr;
    if (table.detection) {
        // A list of pairs that each start with a string becomes an object, not an array.
        json["detected"] = { { "true", table.detection->detected.text() },
            { "false", table.detection->notDetected.text() } };
    }
    return json.dump(2) + '\n';
}

} // namespace keldra::cli
