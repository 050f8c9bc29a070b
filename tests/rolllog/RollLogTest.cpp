// SPDX-License-Identifier: MIT
#include "rolllog/RollLog.h"

#include "tests/rolllog/RollLogTestSupport.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Checks how a log keeps its rolls, their numbers and its running totals in step while rolls are
// added, voided and brought in from another log. Each test builds a RollLog from levelOf() rolls,
// whose level also fixes the red die, then reads the records back through numbers() and levels()
// and compares them with the session and dice counts. Numbers count from 1, while records and
// setVoid() go by index from 0.
std::vector<int> numbers(const RollLog& log)
{
    std::vector<int> result;
    for (const RollRecord& record : log.records())
        result.push_back(record.number);
    return result;
}

std::vector<int> levels(const RollLog& log)
{
    std::vector<int> result;
    for (const RollRecord& record : log.records())
        result.push_back(record.outcome.level);
    return result;
}

// Anti-submarine from the start state: the dice difference is the level from 1 to 4.
RolledAttack levelOf(int level) { return rolledAttack(AntiSubmarineInputs {}, { 1 + level, 1 }, { 1 }); }

TEST(RollLog, NumbersRollsAndWeighsThemAsTheyCome)
{
    RollLog log;
    log.add(levelOf(1), anEvening);
    const RollRecord& second
        = log.add(levelOf(3), { anEvening.unixSeconds + 60, anEvening.utcOffsetSeconds });
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.time.unixSeconds, anEvening.unixSeconds + 60);
    // Three of the 36 pairs differ by 3: 4-1, 5-2 and 6-3.
    EXPECT_EQ(second.levelOdds[3], Fraction(3, 36));
    EXPECT_EQ(numbers(log), (std::vector { 1, 2 }));
    EXPECT_EQ(log.session().rolls(), 2);
    EXPECT_EQ(log.session().actualDamage(), 4);
    // The red dice are 1 + level, so levels 1 and 3 show as faces 2 and 4.
    EXPECT_EQ(log.dice().red, (FaceCounts { { 0, 1, 0, 1, 0, 0 } }));
}

TEST(RollLog, AVoidedRollStaysButCountsNowhere)
{
    RollLog log;
    log.add(levelOf(1), anEvening);
    log.add(levelOf(4), anEvening);
    log.add(levelOf(2), anEvening);
    // Index 1 is roll number 2, the one of level 4. The damage left is 1 + 2 = 3.
    log.setVoid(1, true, "mis-click");

    EXPECT_EQ(levels(log), (std::vector { 1, 4, 2 }));
    EXPECT_TRUE(log.records()[1].voided);
    EXPECT_EQ(log.records()[1].voidReason, "mis-click");
    EXPECT_EQ(log.voidedCount(), 1);
    EXPECT_EQ(log.session().rolls(), 2);
    EXPECT_EQ(log.session().actualDamage(), 3);
    EXPECT_EQ(log.dice().red.total(), 2);
    EXPECT_EQ(log.dice().red.counts[4], 0) << "the void roll's red 5 is not counted";

    // Taking the mark back restores the roll to the totals: 1 + 4 + 2 = 7.
    log.setVoid(1, false);
    EXPECT_EQ(log.voidedCount(), 0);
    EXPECT_EQ(log.records()[1].voidReason, "");
    EXPECT_EQ(log.session().actualDamage(), 7);
}

TEST(RollLog, AnOpenedLogComesFirstAndTheEveningNumbersOn)
{
    RollLog log;
    log.add(levelOf(1), anEvening);
    log.add(levelOf(2), anEvening);
    RollLog lastWeek;
    lastWeek.add(levelOf(4), anEvening);
    lastWeek.add(levelOf(3), anEvening);
    lastWeek.add(levelOf(4), anEvening);
    lastWeek.setVoid(2, true, "twice");

    // The opened rolls go in front, so the evening's own rolls 1 and 2 become 4 and 5. The void
    // mark comes along, leaving 4 of 5 rolls counted.
    log.open(lastWeek.records());
    EXPECT_EQ(levels(log), (std::vector { 4, 3, 4, 1, 2 }));
    EXPECT_EQ(numbers(log), (std::vector { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(log.openedCount(), 3u);
    EXPECT_EQ(log.session().rolls(), 4);
    EXPECT_EQ(log.voidedCount(), 1);

    // Opening another log takes the place of the first; the evening's own rolls stay.
    RollLog other;
    // Level 0 is a roll of 1 against 1, which still uses its scripted draw.
    other.add(levelOf(0), anEvening);
    log.open(other.records());
    EXPECT_EQ(levels(log), (std::vector { 0, 1, 2 }));
    EXPECT_EQ(numbers(log), (std::vector { 1, 2, 3 }));
    EXPECT_EQ(log.voidedCount(), 0);
    EXPECT_EQ(log.add(levelOf(3), anEvening).number, 4);
}

} // namespace
} // namespace keldra
