// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Fraction.h"

#include <array>
#include <span>
#include <vector>

namespace keldra {

struct RollRecord;

// The exact chance of the damage level that came up.
Fraction levelChance(const RollRecord&);

// How lucky a roll was for the attacker: the chance of a lower damage level plus half the chance of
// the same one. Over many rolls it averages one half, whatever the attacks.
Fraction rollLuck(const RollRecord&);

// The attacker's luck over a session: each roll that counts adds its level to the total damage, and
// the distribution of that total is the convolution of the rolls' own distributions.
class SessionLuck {
public:
    // Adds a roll at the end: one convolution step, so a long session still adds rolls quickly.
    void add(const RollRecord&);
    // Starts over from these rolls, without the void ones (after voiding or opening a log).
    void rebuild(std::span<const RollRecord>);

    int rolls() const { return m_rolls; }
    int actualDamage() const { return m_actualDamage; }
    // The sum of the rolls' expected levels, exact.
    Fraction expectedDamage() const { return m_expectedDamage; }
    // The chance that the same attacks would have done less damage in all, plus half the chance of
    // the same damage: 0.5 for an evening as likely to go one way as the other.
    double luck() const;
    // False while every roll that counts could only have come out at its level, so that no other
    // total damage was possible and luck had no part in it.
    bool couldHaveGoneOtherwise() const { return m_uncertainRolls > 0; }
    // The distribution of the total damage, from lowestDamage() up.
    const std::vector<double>& damageDistribution() const { return m_distribution; }
    int lowestDamage() const { return m_lowestDamage; }

private:
    int m_rolls = 0;
    int m_actualDamage = 0;
    int m_uncertainRolls = 0;
    Fraction m_expectedDamage;
    // Exact in method: the probabilities of the total damage, convolved in double precision from the
    // exact fractions of each roll. Their errors are many orders below the tenth of a percent shown.
    // Totals whose chance falls below 1e-30 are left off both ends: they change no figure shown, and
    // a long evening's distribution, 4 levels wide per roll, stays a few standard deviations wide.
    std::vector<double> m_distribution { 1.0 };
    int m_lowestDamage = 0;
};

} // namespace keldra
