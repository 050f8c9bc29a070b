// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Fraction.h"
#include "odds/RuleInputs.h"

#include <array>
#include <optional>
#include <vector>

namespace keldra {

// How the odds walk the dice and draws. Both walks give the same odds, which the tests check.
// EveryValue draws the roll as the window does and follows every face of every die and every value of
// every draw. Grouped, the default, does about a fortieth of that work for the same result: every rule
// reads its dice only as the differences attackDie - defenseDie and damageAttackDie -
// damageDefenseDie, so the 36 faces of a pair fall into 11 differences weighted 1, 2, .. 6, .. 2, 1;
// and a missPick only chooses which miss picture shows, never the level, hits or detection, so one
// value of it stands for all four.
enum class OddsWalk { Grouped, EveryValue };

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
    // From 0 hits to the most these inputs can score.
    std::optional<std::vector<Fraction>> hits;
    std::optional<DetectionOdds> detection;

    bool operator==(const OddsTable&) const = default;
};

// Walks every die and every draw of the rule for these inputs.
OddsTable computeOdds(const RuleInputs&, OddsWalk = OddsWalk::Grouped);

} // namespace keldra
