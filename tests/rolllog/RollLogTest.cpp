// SPDX-License-Identifier: MIT
#include "rolllog/RollLog.h"

#include "tests/rolllog/RollLogTestSupport.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Checks that a RollLog keeps its rolls in order, numbered from 1, while the session and dice
// tallies count just those that are not void. The tests make rolls with levelOf, then add, void or
// open them, and read the records back through numbers and levels beside the tallies. Records and
// tallies are checked together because a void roll has to stay in the former and leave the latter.
// Opened rolls go before this evening's, and the numbering runs on across both.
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
    // Red leads by 3 in the throws 4-1, 5-2 and 6-3, which makes 3 of 36.
    EXPECT_EQ(second.levelOdds[3], Fraction(3, 36));
    EXPECT_EQ(numbers(log), (std::vector { 1, 2 }));
    EXPECT_EQ(log.session().rolls(), 2);
    EXPECT_EQ(log.session().actualDamage(), 4);
    // The red dice were 2 and 4, one above each level; face n is counted at index n - 1.
    EXPECT_EQ(log.dice().red, (FaceCounts { { 0, 1, 0, 1, 0, 0 } }));
}

TEST(RollLog, AVoidedRollStaysButCountsNowhere)
{
    RollLog log;
    log.add(levelOf(1), anEvening);
    log.add(levelOf(4), anEvening);
    log.add(levelOf(2), anEvening);
    // The index counts from 0 while numbers count from 1, so this voids roll number 2, of level 4.
    log.setVoid(1, true, "mis-click");

    EXPECT_EQ(levels(log), (std::vector { 1, 4, 2 }));
    EXPECT_TRUE(log.records()[1].voided);
    EXPECT_EQ(log.records()[1].voidReason, "mis-click");
    EXPECT_EQ(log.voidedCount(), 1);
    EXPECT_EQ(log.session().rolls(), 2);
    EXPECT_EQ(log.session().actualDamage(), 3);
    EXPECT_EQ(log.dice().red.total(), 2);
    EXPECT_EQ(log.dice().red.counts[4], 0) << "the void roll's red 5 is not counted";

    log.setVoid(1, false);
    EXPECT_EQ(log.voidedCount(), 0);
    EXPECT_EQ(log.records()[1].voidReason, "");
    // The level 4 counts again: 1 + 4 + 2 = 7.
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

    // Both logs number from 1, so opening must renumber: this evening's rolls 1 and 2 become 4 and
    // 5.
    log.open(lastWeek.records());
    EXPECT_EQ(levels(log), (std::vector { 4, 3, 4, 1, 2 }));
    EXPECT_EQ(numbers(log), (std::vector { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(log.openedCount(), 3u);
    // Five rolls less the void one, whose mark came along with its record.
    EXPECT_EQ(log.session().rolls(), 4);
    EXPECT_EQ(log.voidedCount(), 1);
}

// Two evenings opened one after the other: the second's rolls follow the first's, before this
// evening's own, and nothing of the first is lost.
TEST(RollLog, OpeningASecondLogPutsItsRollsAfterTheFirstOnes)
{
    RollLog log;
    log.add(levelOf(1), anEvening);
    RollLog monday;
    for (const int level : { 4, 3, 4, 2 })
        monday.add(levelOf(level), anEvening);
    monday.setVoid(2, true, "twice");
    RollLog tuesday;
    tuesday.add(levelOf(0), anEvening);

    log.open(monday.records());
    log.open(tuesday.records());
    EXPECT_EQ(levels(log), (std::vector { 4, 3, 4, 2, 0, 1 }));
    EXPECT_EQ(numbers(log), (std::vector { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(log.openedCount(), 5u);
    EXPECT_EQ(log.voidedCount(), 1);
    EXPECT_EQ(log.records()[2].voidReason, "twice");
    EXPECT_EQ(log.session().rolls(), 5);
    EXPECT_EQ(log.add(levelOf(3), anEvening).number, 7);
    // Seven rolls by now, less Monday's void one.
    EXPECT_EQ(log.dice().red.total(), 6);
}

} // namespace
} // namespace keldra
