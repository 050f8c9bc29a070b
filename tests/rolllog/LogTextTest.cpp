// SPDX-License-Identifier: MIT
#include "rolllog/LogText.h"

#include "tests/rolllog/RollLogTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace keldra {
namespace {

// Anti-submarine from the start state, whose odds are worked out by hand in LuckTest: found at a
// difference of 2 for level 2 (4/36, luck 28/36), not found at -5 (level 0, 21/36, luck 21/72).
RollRecord foundAtLevelTwo(int number = 1)
{
    return recorded(AntiSubmarineInputs {}, { 5, 3 }, { 1 }, number);
}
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

TEST(LogText, TimesInThePlayersZone)
{
    EXPECT_EQ(isoTimeText(anEvening), "2024-05-03T21:14:03+02:00");
    // Midnight UTC is still the evening before an hour west of it.
    const ClockTime west { 1714694400, -3600 };
    EXPECT_EQ(clockText(west), "23:00:00");
    EXPECT_EQ(isoTimeText(west), "2024-05-02T23:00:00-01:00");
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
