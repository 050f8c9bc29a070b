// SPDX-License-Identifier: MIT
#pragma once

#include "app/cli/Fraction.h"
#include "app/cli/RuleInputs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace keldra::cli {

// How the dice of the roll are walked. Every rule reads its dice only as the differences
// attackDie - defenseDie and damageAttackDie - damageDefenseDie, so the 36 faces of a pair fall into
// 11 differences weighted 1, 2, .. 6, .. 2, 1 out of 36: the same odds for a ninth of the work.
// EveryFace draws the roll exactly as the window does, every face of all its dice, and is the
// reference ByDifference is checked against.
enum class DiceEnumeration { ByDifference, EveryFace };

struct DetectionOdds {
    Fraction detected;
    Fraction notDetected;
    bool operator==(const DetectionOdds&) const = default;
};

// The exact probability of every damage level, and of every number of hits and of detection where
// the rule has them.
struct OddsTable {
    static constexpr int maxLevel = 4;

    std::array<Fraction, maxLevel + 1> levels;
    // From 0 hits to the most the inputs allow.
    std::optional<std::vector<Fraction>> hits;
    std::optional<DetectionOdds> detection;

    bool operator==(const OddsTable&) const = default;
};

// Walks every die and every draw of the rule for these inputs.
OddsTable computeOdds(const RuleInputs&, DiceEnumeration = DiceEnumeration::ByDifference);

// A small table per result with exact fractions and percentages.
std::string oddsText(const OddsTable&);
// {"level": {"0": "n/d", ..}, "hits": {..} or null, "detected": {"true": .., "false": ..} or null}.
std::string oddsJson(const OddsTable&);

} // namespace keldra::cli
