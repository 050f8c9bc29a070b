// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace keldra {

struct RollRecord;

// How often each face 1..6 came up.
struct FaceCounts {
    std::array<int, 6> counts {};

    void add(int face);
    void add(const FaceCounts&);
    int total() const;
    bool operator==(const FaceCounts&) const = default;
};

// The dice of the rolls that count: the red (attack) dice, the blue (defense) dice and the two damage
// dice that windows 1 and 2 draw on every press; Keldra's apart from the player's own, which may be
// fair or not on their own account.
struct DiceCounts {
    FaceCounts red;
    FaceCounts blue;
    FaceCounts damage;
    // The dice the player entered; a die of an own-dice roll that the rule doesn't read was Keldra's.
    FaceCounts ownRed;
    FaceCounts ownBlue;
    FaceCounts ownDamage;

    void add(const DiceCounts&);
    bool hasOwnDice() const { return ownRed.total() > 0; }
};

DiceCounts countDice(std::span<const RollRecord>);

enum class Fairness { TooFewToTell, NothingUnusual, Unlikely };

// Pearson's chi-square test of the counts against one sixth for every face.
struct FairnessTest {
    Fairness verdict = Fairness::TooFewToTell;
    double chiSquare = 0.0;
    // The chance that fair dice would give counts at least this uneven.
    double p = 1.0;
};

// Below this many dice some face is expected fewer than five times, where the test's chi-square
// distribution no longer describes the counts well enough to say anything.
inline constexpr int fewestDiceToTell = 30;
// Counts this uneven come up once in a hundred evenings with fair dice.
inline constexpr double unlikelyBelow = 0.01;

FairnessTest testFairness(const FaceCounts&);

// "nothing unusual", "unlikely with fair dice, p = 0.003", or "too few rolls to tell".
std::string fairnessText(const FairnessTest&);

} // namespace keldra
