// SPDX-License-Identifier: MIT
#include "rolllog/DiceFairness.h"

#include "combat/RuleTerms.h"
#include "odds/Rule.h"
#include "rolllog/RollRecord.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <charconv>
#include <numeric>
#include <string>
#include <system_error>

namespace keldra {

namespace {

// Counts the faces of the rolls that aren't voided and judges whether such counts are likely with
// fair dice. Records go through countDice into separate counts by die colour, testFairness turns
// one set of counts into a chi-square, a p and a verdict, and fairnessText words that verdict.
constexpr int faceCount = 6;

// Two significant digits, or more where two would round a p below the verdict's bound up to it: the
// figure beside "unlikely" must not read "0.01". Written without the locale, whose decimal comma
// the windowed program would otherwise take from the system.
std::string pText(double p)
{
    if (p < 0.001)
        return "p < 0.001";
    for (int digits = 2; digits <= 6; ++digits) {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, p, std::chars_format::general, digits);
        if (written.ec != std::errc {})
            break;
        double shown = 0.0;
        std::from_chars(text, written.ptr, shown);
        if (p >= unlikelyBelow || shown < unlikelyBelow)
            return "p = " + std::string(text, written.ptr);
    }
    return "p < 0.01";
}

} // namespace

void FaceCounts::add(int face)
{
    // Anything that isn't a die face is dropped, so total() counts only real dice. Face 1 goes to
    // slot 0.
    if (isDie(face))
        ++counts[static_cast<std::size_t>(face - 1)];
}

void FaceCounts::add(const FaceCounts& other)
{
    for (std::size_t face = 0; face < counts.size(); ++face)
        counts[face] += other.counts[face];
}

void DiceCounts::add(const DiceCounts& other)
{
    red.add(other.red);
    blue.add(other.blue);
    damage.add(other.damage);
    ownRed.add(other.ownRed);
    ownBlue.add(other.ownBlue);
    ownDamage.add(other.ownDamage);
}

int FaceCounts::total() const { return std::accumulate(counts.begin(), counts.end(), 0); }

DiceCounts countDice(std::span<const RollRecord> records)
{
    DiceCounts dice;
    for (const RollRecord& record : records) {
        if (record.voided)
            continue;
        const bool own = record.diceSource == DiceSource::Own;
        (own ? dice.ownRed : dice.red).add(record.roll.attackDie);
        (own ? dice.ownBlue : dice.blue).add(record.roll.defenseDie);
        // Window 3 draws no damage dice; they stay 0 and count nowhere. The player enters them only
        // where the rule reads them.
        FaceCounts& damage
            = own && damageDice(ruleOf(record.inputs)) == DamageDice::Used ? dice.ownDamage : dice.damage;
        damage.add(record.roll.damageAttackDie);
        damage.add(record.roll.damageDefenseDie);
    }
    return dice;
}

FairnessTest testFairness(const FaceCounts& faces)
{
    const int total = faces.total();
    FairnessTest test;
    // The untouched result already says TooFewToTell with p 1, and no total of 0 reaches the
    // division below.
    if (total < fewestDiceToTell)
        return test;
    const double expected = static_cast<double>(total) / faceCount;
    for (const int count : faces.counts) {
        // With 30 dice, 5 of each face are expected. Counts of 10, 4, 4, 4, 4, 4 add 25/5 and five
        // times 1/5, a chi-square of 6.
        const double difference = count - expected;
        test.chiSquare += difference * difference / expected;
    }
    // Five degrees of freedom: the counts must add up to the total, so the sixth follows from the
    // others.
    const boost::math::chi_squared_distribution<double> fair(faceCount - 1);
    // The complement is the upper tail, computed directly to keep its precision when p is tiny.
    test.p = boost::math::cdf(boost::math::complement(fair, test.chiSquare));
    test.verdict = test.p < unlikelyBelow ? Fairness::Unlikely : Fairness::NothingUnusual;
    return test;
}

std::string fairnessText(const FairnessTest& test)
{
    switch (test.verdict) {
    case Fairness::TooFewToTell:
        return "too few rolls to tell";
    case Fairness::NothingUnusual:
        return "nothing unusual";
    case Fairness::Unlikely:
        return "unlikely with fair dice, " + pText(test.p);
    }
    return {};
}

} // namespace keldra
