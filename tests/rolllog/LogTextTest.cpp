// SPDX-License-Identifier: MIT
#include "rolllog/LogText.h"

#include "rolllog/Luck.h"
#include "tests/DecimalCommaLocale.h"
#include "tests/rolllog/RollLogTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace keldra {
namespace {

// Anti-submarine from the start state, whose odds are worked out by hand in LuckTest: found at a
// difference of 2 for level 2 (4/36, luck 28/36), not found at -5 (level 0, 21/36, luck 21/72).
RollRecord foundAtLevelTwo(int number = 1)
{
    // A found submarine takes one draw, the miss picture, hence the single 1 in the list.
    return recorded(AntiSubmarineInputs {}, { 5, 3 }, { 1 }, number);
}
// There is no draw when nothing is found. The list has to be empty, because rolledAttack() expects
// the rule to use up every scripted draw.
RollRecord notFound(int number = 2) { return recorded(AntiSubmarineInputs {}, { 1, 6 }, {}, number); }

TEST(LogText, ARowReadsAsTheTableShowsIt)
{
    EXPECT_EQ(rowText(foundAtLevelTwo()),
        (LogRowText { "1", "21:14:03", "Anti-submarine", "5", "3", "Level 2, detected", "11.1 %", "77.8 %",
            "Keldra" }));
    EXPECT_EQ(rowText(notFound()),
        (LogRowText { "2", "21:14:03", "Anti-submarine", "1", "6", "Level 0, not detected", "58.3 %",
            "29.2 %", "Keldra" }));
    EXPECT_EQ(rowSentence(foundAtLevelTwo()),
        "Roll 1 at 21:14:03: Anti-submarine, red 5, blue 3, Level 2, detected, chance 11.1 %, luck 77.8 %");
}

TEST(LogText, ResultsOfEveryKind)
{
    struct Case {
        const char* name;
        RollRecord record;
        const char* text;
    };
    // The rule decides what follows the level: gunnery adds nothing, torpedoes add their hits even
    // when there are none, and anti-submarine says whether it detected. The word is singular for 1
    // only, so 0 and 4 both read "hits".
    const Case cases[] {
        { "a level alone", recorded(GunneryInputs {}, { 6, 1, 1, 1 }, { 1, 1 }), "Level 4" },
        { "torpedo hits",
            recorded(TorpedoInputs { .torpedoesFired = 4, .torpedoDamage = 5 }, { 3, 3, 4, 3 }, { 1 }),
            "Level 4, 4 hits" },
        { "one hit", recorded(TorpedoInputs { .torpedoDamage = 5 }, { 3, 3, 4, 3 }, { 1 }),
            "Level 4, 1 hit" },
        { "no hit", recorded(TorpedoInputs {}, { 1, 6, 1, 1 }, {}), "Level 0, 0 hits" },
        { "not detected", notFound(), "Level 0, not detected" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultText(c.record), c.text);
    }
}

// Three bombs of poor pilots low on a fast, well-defended ship: a level 4 hit comes up once in 2592
// attacks, and all but half of that chance goes worse, a luck of 5183/5184. Neither is 0 or 1, and
// no text of the Log may say so.
RollRecord aRareBombHit()
{
    const AirToSurfaceInputs bombs { .weaponType = 0,
        .bombsOrAttacks = 3,
        .altitude = 0,
        .pilotQuality = 0,
        .customModifier = -2,
        .weaponDamage = 6,
        .speed = 4,
        .defense = 5,
        .size = 4,
        .armor = 4 };
    return recorded(bombs, { 6, 1, 6, 1 }, { 6, 3, 1 });
}

TEST(LogText, ARareHitReadsAsPossibleNotAsNeverOrCertain)
{
    const RollRecord rare = aRareBombHit();
    ASSERT_EQ(levelChance(rare), Fraction(1, 2592));
    ASSERT_EQ(rollLuck(rare), Fraction(5183, 5184));
    EXPECT_EQ(rowText(rare)[5], "Level 4, 1 hit");
    EXPECT_EQ(rowText(rare)[6], "< 0.1 %");
    EXPECT_EQ(rowText(rare)[7], "> 99.9 %");
    EXPECT_NE(rowSentence(rare).find("Level 4, 1 hit, chance less than 0.1 %, luck more than 99.9 %"),
        std::string::npos)
        << rowSentence(rare);
    const std::vector<std::string> details = rowDetails(rare);
    EXPECT_NE(
        std::find(details.begin(), details.end(), "Result: Level 4, 1 hit, chance < 0.1 %, luck > 99.9 %"),
        details.end());
    const std::vector<RollRecord> rolls { rare, foundAtLevelTwo(2) };
    EXPECT_NE(copyText(rolls).find("\tLevel 4, 1 hit\t< 0.1 %\t> 99.9 %\tKeldra\n"), std::string::npos)
        << copyText(rolls);
    EXPECT_NE(csvText(rolls).find(",\"Level 4, 1 hit\",< 0.1,> 99.9,no,"), std::string::npos)
        << csvText(rolls);
    // The report's columns widen to keep the figures apart.
    const std::string report = reportText(rolls);
    EXPECT_NE(report.find("Level 4, 1 hit     < 0.1 %  > 99.9 %  Keldra\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Level 2, detected  11.1 %   77.8 %    Keldra\n"), std::string::npos) << report;
}

// A roll that could only come out one way: its chance is all there is.
TEST(LogText, ACertainRollReadsAHundredPercent)
{
    const RollRecord certain = recorded(GunneryInputs { .firepower = 20 }, { 6, 1, 1, 1 }, { 1, 1 });
    ASSERT_EQ(levelChance(certain), Fraction(1, 1));
    EXPECT_EQ(rowText(certain)[6], "100 %");
    EXPECT_EQ(rowText(certain)[7], "50.0 %");
    EXPECT_NE(csvText(std::vector { certain }).find(",Level 4,100,50.0,no,"), std::string::npos);
}

// The windowed program runs in the system's locale; the saved report reads the same in every one.
TEST(LogText, TheReportSavedOnASystemWithADecimalCommaKeepsItsPoints)
{
    // Sixty misses whose red dice are uneven enough to doubt: 20 ones, 4 twos, 6 threes, 10 of the rest.
    std::vector<RollRecord> rolls;
    const std::array<int, 6> redCounts { 20, 4, 6, 10, 10, 10 };
    for (int face = 1; face <= 6; ++face) {
        for (int count = 0; count < redCounts[static_cast<std::size_t>(face - 1)]; ++count) {
            RollRecord miss = notFound(static_cast<int>(rolls.size()) + 1);
            miss.roll.attackDie = face;
            rolls.push_back(miss);
        }
    }
    const test::DecimalCommaLocale german;
    if (!german.isSet())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    const std::string report = reportText(rolls);
    EXPECT_NE(report.find("60 rolls: expected damage 56.7, actual 0.\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Red dice: unlikely with fair dice, p = 0.0095 (60 dice)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("58.3 %  29.2 %"), std::string::npos) << report;
}

TEST(LogText, TimesInThePlayersZone)
{
    EXPECT_EQ(isoTimeText(anEvening), "2024-05-03T21:14:03+02:00");
    // Midnight UTC is still the evening before an hour west of it.
    const ClockTime west { 1714694400, -3600 };
    // The offset is added before the time is split into date and clock, so an hour west moves the
    // date back to 2 May as well.
    EXPECT_EQ(clockText(west), "23:00:00");
    EXPECT_EQ(isoTimeText(west), "2024-05-02T23:00:00-01:00");
    // An offset need not be whole hours: 5 * 3600 + 45 * 60 is 20700 seconds, written as +05:45.
    EXPECT_EQ(isoTimeText({ 1714694400, 5 * 3600 + 45 * 60 }), "2024-05-03T05:45:00+05:45");
}

TEST(LogText, CopiedRowsHaveTheHeaderAndOneLineEach)
{
    RollRecord voided = notFound();
    voided.voided = true;
    voided.voidReason = "clicked\ttwice";
    const std::vector<RollRecord> rolls { foundAtLevelTwo(), voided };
    EXPECT_EQ(copyText(rolls),
        "#\tTime\tAttack\tRed\tBlue\tResult\tChance\tLuck\tDice\n"
        "1\t21:14:03\tAnti-submarine\t5\t3\tLevel 2, detected\t11.1 %\t77.8 %\tKeldra\n"
        "2\t21:14:03\tAnti-submarine\t1\t6\tLevel 0, not detected (void: clicked twice)\t58.3 %\t29.2 "
        "%\tKeldra\n");
}

TEST(LogText, CsvQuotesWhatWouldBreakItAndKeepsFormulasAsText)
{
    RollRecord voided = foundAtLevelTwo();
    voided.voided = true;
    voided.voidReason = "=HYPERLINK(\"x\"), wrong ship";
    voided.attackerUnit = "Walker, HMS";
    const std::string csv = csvText(std::vector { voided });
    EXPECT_EQ(csv,
        "#,Time,Window,Attack,Rule,Red,Blue,Damage red,Damage "
        "blue,Draws,Total,Level,Hits,Detected,Result,Chance %,"
        "Luck %,Void,Void reason,Inputs,Dice source,Attacker unit,Target unit\r\n"
        "1,2024-05-03T21:14:03+02:00,3,Anti-submarine,anti-submarine,5,3,,,miss picture 1,2,2,,yes,"
        "\"Level 2, detected\",11.1,77.8,yes,"
        "\"'=HYPERLINK(\"\"x\"\"), wrong ship\",asw=0 defense=0 poor-weather=0 night=0 custom=0,Keldra,"
        "\"Walker, HMS\",\r\n");
}

// A long log's rows are written on several threads: each row is where its roll is, as the CSV of that
// roll alone has it.
TEST(LogText, ALongLogsCsvHasEveryRowInItsPlace)
{
    std::vector<RollRecord> rolls;
    for (int number = 1; number <= 700; ++number) {
        RollRecord record = number % 3 == 0 ? notFound() : foundAtLevelTwo();
        record.number = number;
        record.sessionRoll = static_cast<std::uint64_t>(number);
        rolls.push_back(record);
    }
    const SessionHeader session { std::string(64, 'c'), "calm", std::nullopt };
    const std::string header = csvText({}, session);
    std::string rowByRow = header;
    for (const RollRecord& record : rolls)
        rowByRow += csvText(std::span(&record, 1), session).substr(header.size());
    EXPECT_EQ(csvText(rolls, session), rowByRow);
}

// The texts a player or their opponent types (the salt, a void reason, a unit's name) open in a
// spreadsheet as the text they are, whatever they start with; a number is a value as it stands.
TEST(LogText, SavingTheLogAsCsvKeepsTypedTextThatStartsLikeAFormulaAsText)
{
    struct Case {
        const char* typed;
        const char* cell;
    };
    const Case cases[] {
        { "+1+cmd|' /C calc'!A0", "'+1+cmd|' /C calc'!A0" },
        { "-2+3", "'-2+3" },
        { "=1+1", "'=1+1" },
        { "@SUM(A1)", "'@SUM(A1)" },
        { "+2", "'+2" },
        { "-", "'-" },
        { "-2", "-2" },
        { "-2.5", "-2.5" },
        { "12", "12" },
        { "wrong ship", "wrong ship" },
        { "one; two", "\"one; two\"" },
        { "-x, \"y\"", "\"'-x, \"\"y\"\"\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Not found at a difference of -5: a total below zero, which stays a number.
        RollRecord record = notFound(1);
        record.voided = true;
        record.voidReason = c.typed;
        record.attackerUnit = c.typed;
        record.targetUnit = c.typed;
        record.sessionRoll = 1;
        const SessionHeader session { "c0ffee", std::string(c.typed), std::nullopt };
        const std::string csv = csvText(std::vector { record }, session);
        const std::string cell = c.cell;
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "1,2024-05-03T21:14:03+02:00,3,Anti-submarine,anti-submarine,1,6,,,none,-5,0,,no,"
            "\"Level 0, not detected\",58.3,29.2,yes,"
                + cell + ",asw=0 defense=0 poor-weather=0 night=0 custom=0,Keldra," + cell + "," + cell
                + ",1,c0ffee," + cell + ",\r\n");
    }
}

TEST(LogText, ForumReportHasTheRollsTheSummaryAndTheDice)
{
    RollRecord voided = notFound(3);
    voided.voided = true;
    voided.voidReason = "wrong window";
    const std::vector<RollRecord> rolls { foundAtLevelTwo(1), notFound(2), voided };
    // Two rolls of the same odds (21, 5, 4, 3, 3 in 36): a total of 0 or 1 in 651 of 1296 evenings,
    // of 2 in 193; each expects 34/36.
    EXPECT_EQ(reportText(rolls),
        "Keldra roll log\n"
        "\n"
        "#    Time      Attack          Red  Blue Result                                      Chance  Luck   "
        " Dice\n"
        "1    21:14:03  Anti-submarine  5    3    Level 2, detected                           11.1 %  77.8 % "
        " "
        "Keldra\n"
        "2    21:14:03  Anti-submarine  1    6    Level 0, not detected                       58.3 %  29.2 % "
        " "
        "Keldra\n"
        "3    21:14:03  Anti-submarine  1    6    Level 0, not detected (void: wrong window)  58.3 %  29.2 % "
        " "
        "Keldra\n"
        "\n"
        "2 rolls (1 void, not counted): expected damage 1.9, actual 2.\n"
        "58 % of evenings with these attacks would have gone worse for the attacker (after so few rolls, "
        "that says little).\n"
        "Red dice: too few rolls to tell (2 dice)\n"
        "Blue dice: too few rolls to tell (2 dice)\n"
        "Damage dice: too few rolls to tell (0 dice)\n");
}

// A roll made with the roster's units names them in its row, its sentence, its details and the report,
// whose columns stay straight around the arrow and names longer than the column.
TEST(LogText, TheRostersUnitsNameTheAttack)
{
    struct Case {
        const char* attacker;
        const char* target;
        const char* units;
    };
    for (const Case& c : { Case { "Walker", "U-99", "Walker → U-99" }, Case { "Walker", "", "Walker" },
             Case { "", "U-99", "target U-99" }, Case { "", "", "" } }) {
        SCOPED_TRACE(c.units);
        RollRecord record = foundAtLevelTwo();
        record.attackerUnit = c.attacker;
        record.targetUnit = c.target;
        EXPECT_EQ(unitsText(record), c.units);
        const std::string attack
            = *c.units == '\0' ? "Anti-submarine" : "Anti-submarine: " + std::string(c.units);
        EXPECT_EQ(rowText(record)[2], attack);
        EXPECT_EQ(rowSentence(record).substr(0, 21 + attack.size()), "Roll 1 at 21:14:03: " + attack + ",");
        const std::vector<std::string> details = rowDetails(record);
        EXPECT_EQ(std::count(details.begin(), details.end(), "Units: " + std::string(c.units)),
            *c.units == '\0' ? 0 : 1);
    }
    RollRecord named = foundAtLevelTwo(1);
    named.attackerUnit = "HMS Walker";
    named.targetUnit = "U-99";
    const std::string report = reportText(std::vector { named, notFound(2) });
    EXPECT_NE(
        report.find("#    Time      Attack                             Red  Blue Result"), std::string::npos)
        << report;
    EXPECT_NE(
        report.find("1    21:14:03  Anti-submarine: HMS Walker → U-99  5    3    Level 2"), std::string::npos)
        << report;
    EXPECT_NE(
        report.find("2    21:14:03  Anti-submarine                     1    6    Level 0"), std::string::npos)
        << report;
}

TEST(LogText, DetailsShowInputsDrawsAndTheExplanation)
{
    const std::vector<std::string> details = rowDetails(foundAtLevelTwo());
    // The explanation adds up from top to bottom: 5 - 3 and five modifiers of 0 give the total 2,
    // which is the level. Modifiers of 0 are still listed. The lines are compared exactly, so
    // order and column padding count too.
    const std::vector<std::string> expected {
        "Roll 1, 2024-05-03T21:14:03+02:00, Anti-submarine (anti-submarine)",
        "Inputs: asw=0 defense=0 poor-weather=0 night=0 custom=0",
        "Dice: red 5, blue 3",
        "Draws: miss picture 1",
        "Result: Level 2, detected, chance 11.1 %, luck 77.8 %",
        "Explanation:",
        "  attack die                    +5",
        "  defense die                   -3",
        "  asw                           +0",
        "  defense                       +0",
        "  poor weather                  +0",
        "  night                         +0",
        "  custom                        +0",
        "  anti-submarine total          2",
        "  detected                      yes",
        "  level                         2",
        "  miss picture                  1",
    };
    EXPECT_EQ(details, expected);
}

} // namespace
} // namespace keldra
