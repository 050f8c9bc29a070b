// SPDX-License-Identifier: MIT
#include "rolllog/Luck.h"

#include "rolllog/LogText.h"
#include "tests/rolllog/RollLogTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

const Fraction half { 1, 2 };
const Fraction quarter { 1, 4 };
const Fraction threeQuarters { 3, 4 };
const Fraction none {};
const Fraction third { 1, 3 };
const Fraction twoThirds { 2, 3 };
const Fraction certain { 1, 1 };

TEST(Luck, OfOneRollFromTheExactOddsOfItsInputs)
{
    // Anti-submarine from the start state: the level is the dice difference when it is 1 to 4, and 0
    // otherwise (found or not). Of the 36 pairs, 21 give level 0, then 5, 4, 3 and 3 (4 or 5 both
    // count as level 4).
    struct Case {
        const char* name;
        AttackRoll roll;
        std::initializer_list<int> draws;
        Fraction chance;
        Fraction luck;
    };
    const Case cases[] {
        { "level 0: half of its own chance", { 1, 6 }, {}, { 21, 36 }, { 21, 72 } },
        { "level 2: 26/36 below, half of 4/36", { 5, 3 }, { 1 }, { 4, 36 }, { 28, 36 } },
        { "level 4: all but half of its own chance", { 6, 1 }, { 1 }, { 3, 36 }, { 69, 72 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RollRecord record = recorded(AntiSubmarineInputs {}, c.roll, c.draws);
        EXPECT_EQ(levelChance(record), c.chance);
        EXPECT_EQ(rollLuck(record), c.luck);
    }
}

TEST(Luck, OfASessionFromTheConvolutionOfItsRolls)
{
    struct Case {
        const char* name;
        std::vector<RollRecord> rolls;
        double luck;
        Fraction expected;
        int actual;
    };
    RollRecord voided = withOdds({ half, half }, 1);
    voided.voided = true;
    const Case cases[] {
        { "no rolls: as likely one way as the other", {}, 0.5, none, 0 },
        // Two coin flips for level 0 or 1: the total is 0, 1, 2 with 1/4, 1/2, 1/4.
        { "one hit of two even chances", { withOdds({ half, half }, 1), withOdds({ half, half }, 0) },
            0.25 + 0.25, { 1, 1 }, 1 },
        { "both hit", { withOdds({ half, half }, 1), withOdds({ half, half }, 1) }, 0.75 + 0.125, { 1, 1 },
            2 },
        // 0 or 1 with 3/4 and 1/4, then 0 or 2 with 1/2 each: totals 0..3 with 3/8, 1/8, 3/8, 1/8.
        { "uneven odds, the best total",
            { withOdds({ threeQuarters, quarter }, 1), withOdds({ half, none, half }, 2) }, 0.875 + 0.0625,
            { 5, 4 }, 3 },
        { "uneven odds, the worst total",
            { withOdds({ threeQuarters, quarter }, 0), withOdds({ half, none, half }, 0) }, 0.1875, { 5, 4 },
            0 },
        { "a void roll counts nowhere", { withOdds({ half, half }, 0), voided }, 0.25, { 1, 2 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLuck session;
        for (const RollRecord& roll : c.rolls)
            session.add(roll);
        EXPECT_DOUBLE_EQ(session.luck(), c.luck);
        EXPECT_EQ(session.expectedDamage(), c.expected);
        EXPECT_EQ(session.actualDamage(), c.actual);

        SessionLuck rebuilt;
        rebuilt.rebuild(c.rolls);
        EXPECT_EQ(rebuilt.damageDistribution(), session.damageDistribution());
    }
}

TEST(Luck, ASessionIsWordedForPeople)
{
    struct Case {
        const char* name;
        std::vector<RollRecord> rolls;
        int voided;
        std::vector<std::string> lines;
    };
    std::vector<RollRecord> tenHits(10, withOdds({ half, half }, 1));
    tenHits.back().outcome.level = 0;
    const Case cases[] {
        { "nothing rolled", {}, 0, { "0 rolls: no luck to tell yet." } },
        { "a void roll alone", {}, 1, { "0 rolls (1 void, not counted): no luck to tell yet." } },
        { "two rolls say little",
            { withOdds({ threeQuarters, quarter }, 1), withOdds({ half, none, half }, 2) }, 0,
            { "2 rolls: expected damage 1.3, actual 3.",
                "94 % of evenings with these attacks would have gone worse for the attacker (after so few "
                "rolls, "
                "that says little)." } },
        // Nine hits of ten even chances: 1 evening in 1024 does better, 10 as well, the rest worse.
        { "ten rolls speak for themselves", tenHits, 0,
            { "10 rolls: expected damage 5.0, actual 9.",
                "99 % of evenings with these attacks would have gone worse for the attacker." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLuck session;
        session.rebuild(c.rolls);
        EXPECT_EQ(summaryLines(session, c.voided), c.lines);
    }
}

TEST(Luck, RoundingNeverClaimsCertainty)
{
    // Twenty hits of twenty even chances: all but a millionth of evenings go worse.
    SessionLuck session;
    session.rebuild(std::vector<RollRecord>(20, withOdds({ half, half }, 1)));
    EXPECT_EQ(summaryLines(session, 0)[1],
        "over 99 % of evenings with these attacks would have gone worse for the attacker.");
    session.rebuild(std::vector<RollRecord>(20, withOdds({ half, half }, 0)));
    EXPECT_EQ(summaryLines(session, 0)[1],
        "under 1 % of evenings with these attacks would have gone worse for the attacker.");
}

// One hit of two rolls at a third and one of a quarter: less damage in 28 of 36 evenings, the same in
// 7 of 36, so exactly 7/8 go worse. The convolution in doubles gives 0.87499999999999989, which a
// plain rounding made "87 %"; any order of the rolls reads the same.
TEST(Luck, AnEveningOfExactlySevenEighthsReads88PercentInAnyOrder)
{
    const RollRecord missAtAThird = withOdds({ twoThirds, third }, 0);
    const RollRecord hitAtAThird = withOdds({ twoThirds, third }, 1);
    const RollRecord hitAtAQuarter = withOdds({ threeQuarters, quarter }, 1);
    for (const std::vector<RollRecord>& rolls : {
             std::vector { missAtAThird, hitAtAThird, hitAtAQuarter },
             std::vector { hitAtAQuarter, missAtAThird, hitAtAThird },
             std::vector { hitAtAThird, hitAtAQuarter, missAtAThird },
         }) {
        SessionLuck session;
        session.rebuild(rolls);
        EXPECT_NEAR(session.luck(), 0.875, 1e-15);
        EXPECT_EQ(summaryLines(session, 0)[1],
            "88 % of evenings with these attacks would have gone worse for the attacker (after so few rolls, "
            "that says little).");
    }
}

// Attacks whose every roll has one possible level leave the evening nothing else it could have been.
TEST(Luck, RollsThatCouldOnlyComeOutOneWayHaveNoLuckToTell)
{
    struct Case {
        const char* name;
        std::vector<RollRecord> rolls;
        std::vector<std::string> lines;
    };
    std::vector<RollRecord> oneUncertain(14, withOdds({ none, none, none, none, certain }, 4));
    oneUncertain.push_back(withOdds({ half, half }, 1));
    const Case cases[] {
        { "fifteen certain hits",
            std::vector<RollRecord>(15, withOdds({ none, none, none, none, certain }, 4)),
            { "15 rolls: expected damage 60.0, actual 60.",
                "No other damage could have come of these attacks: there is no luck to tell." } },
        { "two certain misses", std::vector<RollRecord>(2, withOdds({ certain }, 0)),
            { "2 rolls: expected damage 0.0, actual 0.",
                "No other damage could have come of these attacks: there is no luck to tell." } },
        // The one roll that could have gone either way is the evening's luck.
        { "one roll of fifteen that could have missed", oneUncertain,
            { "15 rolls: expected damage 56.5, actual 57.",
                "75 % of evenings with these attacks would have gone worse for the attacker." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLuck session;
        session.rebuild(c.rolls);
        EXPECT_EQ(summaryLines(session, 0), c.lines);
        SessionLuck added;
        for (const RollRecord& roll : c.rolls)
            added.add(roll);
        EXPECT_EQ(summaryLines(added, 0), c.lines);
    }
}

TEST(Luck, ALongEveningKeepsOnlyTheTotalsThatCanStillMatter)
{
    // 3000 rolls of even chances for level 0 or 1: the total is binomial, its middle around 1500.
    SessionLuck session;
    for (int roll = 0; roll < 3000; ++roll)
        session.add(withOdds({ half, half }, roll % 2));
    EXPECT_LT(session.damageDistribution().size(), 1000u) << "the far tails are left off";
    EXPECT_GT(session.lowestDamage(), 0);
    // As many hits as misses: exactly half of the evenings go worse, by symmetry.
    EXPECT_NEAR(session.luck(), 0.5, 1e-12);
    double total = 0.0;
    for (const double chance : session.damageDistribution())
        total += chance;
    EXPECT_NEAR(total, 1.0, 1e-12);

    SessionLuck unlucky;
    for (int roll = 0; roll < 3000; ++roll)
        unlucky.add(withOdds({ half, half }, 0));
    EXPECT_EQ(summaryLines(unlucky, 0)[1],
        "under 1 % of evenings with these attacks would have gone worse for the attacker.");
}

} // namespace
} // namespace keldra
