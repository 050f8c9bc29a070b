// SPDX-License-Identifier: MIT
#include "odds/OddsTable.h"

#include "combat/AttackRoll.h"
#include "odds/DrawTree.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

namespace keldra {

namespace {

// A missPick is uniform(3), 1..4.
constexpr int missPickBound = 3;

// How many of the 36 faces of a pair of dice give each difference from -5 to +5.
constexpr std::array<int, 11> differenceWeights { 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1 };

// One pair of faces with the difference of `index` in differenceWeights.
std::pair<int, int> pairWithDifference(int index)
{
    // Only the difference has to be right, so the lower face is held at 1. Index 0 is -5 and gives
    // {1, 6}, index 5 gives {1, 1}, and index 10 is +5 and gives {6, 1}.
    const int difference = index - 5;
    return difference >= 0 ? std::pair { 1 + difference, 1 } : std::pair { 1, 1 - difference };
}

// Draws the dice of one path. Every choice goes through the tree, so its chance becomes part of
// the path's weight. EveryValue uses rollAttack, Grouped builds the pairs here.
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
    // A second pick would multiply the paths by eleven, so it is made only for rules that read the
    // damage dice.
    switch (damageDice(rule)) {
    case DamageDice::Used:
        std::tie(roll.damageAttackDie, roll.damageDefenseDie)
            = pairWithDifference(tree.pick(differenceWeights));
        break;
    case DamageDice::Unused:
        break;
    }
    return roll;
}

// The weights of the paths that gave each value, over one common denominator that widens whenever a
// path brings a denominator it doesn't divide.
class Tally {
public:
    // Adding 1/144 to a tally kept over 36 makes the common denominator 144, multiplies the old
    // numerators by 4 and then adds 1.
    void add(std::size_t value, const PathWeight& weight)
    {
        // Values arrive in path order, not sorted; those skipped over start at 0.
        if (value >= m_numerators.size())
            m_numerators.resize(value + 1, 0);
        if (m_denominator % weight.denominator != 0) {
            const std::int64_t common = std::lcm(m_denominator, weight.denominator);
            // The factor needs the old denominator, so the numerators are scaled before it is
            // replaced.
            for (std::int64_t& numerator : m_numerators)
                numerator *= common / m_denominator;
            m_denominator = common;
        }
        m_numerators[value] += weight.numerator * (m_denominator / weight.denominator);
    }

    bool empty() const { return m_numerators.empty(); }
    std::size_t size() const { return m_numerators.size(); }
    Fraction at(std::size_t value) const
    {
        return value < m_numerators.size() ? Fraction(m_numerators[value], m_denominator) : Fraction();
    }

private:
    std::vector<std::int64_t> m_numerators;
    std::int64_t m_denominator = 1;
};

constexpr std::size_t detectedRow = 0;
constexpr std::size_t notDetectedRow = 1;

} // namespace

// Runs the rule once for each path through the tree and adds the path's weight to the value it
// gave. The same tree supplies the dice and the rule's own draws.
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
        // Read after resolveRule, because the draws the rule makes belong to the path too.
        const PathWeight weight = tree.pathWeight();
        assert(outcome.level >= 0 && outcome.level <= OddsTable::maxLevel);
        levels.add(static_cast<std::size_t>(outcome.level), weight);
        if (outcome.hits)
            hits.add(static_cast<std::size_t>(*outcome.hits), weight);
        if (outcome.detected)
            detection.add(*outcome.detected == Detection::Detected ? detectedRow : notDetectedRow, weight);
    });

    OddsTable table;
    // Runs over the table, not the tally, so a level that no path reached still gets its zero.
    for (std::size_t level = 0; level < table.levels.size(); ++level)
        table.levels[level] = levels.at(level);
    if (!hits.empty()) {
        table.hits.emplace();
        for (std::size_t count = 0; count < hits.size(); ++count)
            table.hits->push_back(hits.at(count));
    }
    if (!detection.empty())
        table.detection = DetectionOdds { detection.at(detectedRow), detection.at(notDetectedRow) };
    return table;
}

} // namespace keldra
