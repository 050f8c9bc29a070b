// SPDX-License-Identifier: MIT
#include "rolllog/LogFile.h"

#include "rolllog/LogText.h"
#include "tests/SystemWords.h"
#include "tests/cli/CliRun.h"
#include "tests/rolllog/RollLogTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace keldra {
namespace {

using Json = nlohmann::ordered_json;

const GunneryInputs workedGunnery { .range = 5,
    .unitClass = 1,
    .firepower = 6,
    .penetration = 2,
    .fireControlRadar = 1,
    .defense = 4,
    .armor = 3,
    .size = 1,
    .speed = 3 };

// An evening of every rule, a marginal roll and a void one among them, at times in several zones.
std::vector<RollRecord> anEveningOfRolls()
{
    std::vector<RollRecord> rolls {
        recorded(workedGunnery, { 5, 2, 3, 4 }, { 2, 3 }, 1),
        recorded(GunneryInputs {}, { 2, 6, 1, 1 }, { 6, 3 }, 2, { 1714763700, -4 * 3600 }),
        recorded(TorpedoInputs { .range = 3,
                     .longLance = 1,
                     .torpedoesFired = 4,
                     .torpedoDamage = 5,
                     .crewQuality = 2,
                     .defense = 3,
                     .tps = 1,
                     .speed = 2,
                     .size = 1 },
            { 4, 3, 2, 4 }, { 1 }, 3),
        recorded(AirToAirInputs { .night = 1, .radar = 1 }, { 3, 3, 6, 6 }, { 4, 4 }, 4),
        recorded(AntiAircraftInputs { .batteryType = 1, .altitude = 2 }, { 6, 1, 2, 2 }, { 6, 1 }, 5),
        recorded(
            AirToSurfaceInputs { .weaponType = 2, .bombsOrAttacks = 12, .altitude = 0, .weaponDamage = 9 },
            { 6, 1, 6, 1 }, { 1, 1, 4 }, 6, { 1714780000, 5 * 3600 + 30 * 60 }),
        recorded(AntiSubmarineInputs { .aswRating = 10 }, { 3, 4 }, { 2 }, 7),
        recorded(AntiSubmarineInputs {}, { 1, 6 }, {}, 8),
    };
    rolls[4].voided = true;
    rolls[4].voidReason = "wrong battery, \"sorry\"\nreally";
    rolls[0].attackerUnit = "HMS Hood";
    rolls[0].targetUnit = "Bismarck";
    rolls[6].attackerUnit = "Walker → escort";
    return rolls;
}

TEST(LogFile, SavedJsonOpensAsTheSameRolls)
{
    const std::vector<RollRecord> rolls = anEveningOfRolls();
    const OpenedLog opened = parseLogJson(logJson(rolls));
    EXPECT_EQ(opened.refusal, "");
    EXPECT_EQ(opened.records, rolls);
}

// A roll of the player's own dice stays theirs in the file; a log saved before own dice could be
// entered has no "dice_source", and its rolls were all Keldra's.
TEST(LogFile, EachRollKeepsWhereItsDiceCameFrom)
{
    std::vector<RollRecord> rolls = anEveningOfRolls();
    rolls.back().diceSource = DiceSource::Own;
    Json saved = Json::parse(logJson(rolls));
    EXPECT_FALSE(saved["rolls"][0].contains("dice_source"));
    EXPECT_EQ(saved["rolls"].back()["dice_source"], "own");
    EXPECT_EQ(parseLogJson(saved.dump()).records, rolls);

    saved["rolls"][0]["dice_source"] = "Keldra";
    saved["rolls"].back().erase("dice_source");
    const OpenedLog older = parseLogJson(saved.dump());
    EXPECT_EQ(older.refusal, "");
    ASSERT_EQ(older.records.size(), rolls.size());
    for (const RollRecord& record : older.records)
        EXPECT_EQ(record.diceSource, DiceSource::Keldra);
    EXPECT_NE(csvText(rolls).find(",own,"), std::string::npos);
}

// Units are named only where a roll had them, so a log saved before the roster opens as it did.
TEST(LogFile, UnitsAreOptionalFieldsOfARoll)
{
    const Json saved = Json::parse(logJson(anEveningOfRolls()));
    EXPECT_EQ(saved["rolls"][0]["attacker_unit"], "HMS Hood");
    EXPECT_EQ(saved["rolls"][0]["target_unit"], "Bismarck");
    EXPECT_FALSE(saved["rolls"][6].contains("target_unit"));
    EXPECT_FALSE(saved["rolls"][1].contains("attacker_unit"));
    Json older = saved;
    for (Json& roll : older["rolls"]) {
        roll.erase("attacker_unit");
        roll.erase("target_unit");
    }
    const OpenedLog opened = parseLogJson(older.dump());
    ASSERT_EQ(opened.refusal, "");
    ASSERT_EQ(opened.records.size(), anEveningOfRolls().size());
    EXPECT_EQ(opened.records[0].attackerUnit, "");
    EXPECT_EQ(opened.records[0].targetUnit, "");
}

// A player who checks a roll with keldra-cli finds the same fields, named and written the same way.
TEST(LogFile, EachRollHasTheFieldsOfKeldraCliResolve)
{
    const Json roll = Json::parse(logJson(anEveningOfRolls()))["rolls"][0];
    const cli::CliRun run = cli::runCli({ "resolve", "gunnery", "firepower=6", "defense=4", "range=5",
        "unit-class=1", "penetration=2", "armor=3", "fc-radar=1", "size=1", "speed=3", "--dice", "5,2,3,4",
        "--draws", "2,3", "--json", "--explain" });
    ASSERT_EQ(run.status, 0) << run.err;
    const Json resolved = Json::parse(run.out);
    for (const auto& [key, value] : resolved.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(roll.contains(key));
        EXPECT_EQ(roll[key], value);
    }
    EXPECT_EQ(roll["dice"], Json({ 5, 2, 3, 4 }));
    EXPECT_EQ(roll["draws"], Json({ 2, 3 }));
    EXPECT_EQ(roll["inputs"]["crew"], "average");
    EXPECT_EQ(roll["inputs"]["custom"], "0");
}

TEST(LogFile, ABrokenOrForeignFileIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change; // applied to a saved log of two rolls
        const char* refusal;
    };
    const auto firstRoll
        = [](std::function<void(Json&)> change) { return [change](Json& log) { change(log["rolls"][0]); }; };
    const Case cases[] {
        { "another program's JSON", [](Json& log) { log["format"] = "spreadsheet"; },
            "it is not a Keldra roll log" },
        { "no format at all", [](Json& log) { log.erase("format"); }, "it is not a Keldra roll log" },
        { "a newer format", [](Json& log) { log["version"] = 2; },
            "it was saved by a newer Keldra (log format 2)" },
        { "a version that is text", [](Json& log) { log["version"] = "1"; }, "it is not a Keldra roll log" },
        { "no rolls", [](Json& log) { log.erase("rolls"); }, "it has no list of rolls" },
        { "a roll that is a number", [](Json& log) { log["rolls"][1] = 7; }, "roll 2 is not a roll" },
        { "an unknown rule", firstRoll([](Json& roll) { roll["rule"] = "boarding"; }),
            "roll 1 names no rule Keldra knows" },
        { "the wrong window", firstRoll([](Json& roll) { roll["window"] = 3; }),
            "roll 1 names a window that has no gunnery rule" },
        { "an input no window offers", firstRoll([](Json& roll) { roll["inputs"]["range"] = "11"; }),
            "roll 1 has inputs no window offers (gunnery: range=11 is not offered; valid: 0..10)" },
        { "an unknown input", firstRoll([](Json& roll) { roll["inputs"]["luck"] = "1"; }),
            "roll 1 has inputs no window offers (gunnery: unknown input 'luck'; valid: range, unit-class, "
            "firepower, penetration, crew, attacker-evading, fc-radar, poor-weather, night, bow-stern-arc, "
            "defense, armor, size, speed, target-evading, custom)" },
        { "an input as a number", firstRoll([](Json& roll) { roll["inputs"]["range"] = 5; }),
            "roll 1 has an input \"range\" whose value is not text" },
        { "a seventh face", firstRoll([](Json& roll) { roll["dice"][0] = 7; }),
            "roll 1 has a \"dice\" with something other than a face" },
        { "two dice where the window rolls four", firstRoll([](Json& roll) {
             roll["dice"] = { 5, 2 };
         }),
            "roll 1 has dice that are not 4 faces from 1 to 6" },
        { "a face of 0", firstRoll([](Json& roll) { roll["dice"][3] = 0; }),
            "roll 1 has dice that are not 4 faces from 1 to 6" },
        { "a dice source Keldra doesn't know", firstRoll([](Json& roll) { roll["dice_source"] = "loaded"; }),
            "roll 1 has a \"dice_source\" that is neither \"Keldra\" nor \"own\"" },
        { "a draw missing", firstRoll([](Json& roll) { roll["draws"] = { 2 }; }),
            "roll 1 has draws that are not those its rule makes" },
        { "a draw too many", firstRoll([](Json& roll) {
             roll["draws"] = { 2, 3, 1 };
         }),
            "roll 1 has draws that are not those its rule makes" },
        { "a fifth miss picture", firstRoll([](Json& roll) {
             roll["draws"] = { 2, 5 };
         }),
            "roll 1 has draws that are not those its rule makes" },
        { "a level edited by hand", firstRoll([](Json& roll) { roll["level"] = 3; }),
            "roll 1 has a result that its dice and inputs don't give" },
        { "hits where the rule has none", firstRoll([](Json& roll) { roll["hits"] = 1; }),
            "roll 1 has a result that its dice and inputs don't give" },
        { "a total far out of range", firstRoll([](Json& roll) { roll["total"] = 1000000000000; }),
            "roll 1 has a \"total\" out of range" },
        { "a time without its offset", firstRoll([](Json& roll) { roll["time"] = "2024-05-03T21:14:03"; }),
            "roll 1 has a \"time\" that is not a time of day with its date and offset" },
        { "30 February", firstRoll([](Json& roll) { roll["time"] = "2024-02-30T21:14:03+02:00"; }),
            "roll 1 has a \"time\" that is not a time of day with its date and offset" },
        { "void as text", firstRoll([](Json& roll) { roll["void"] = "no"; }),
            "roll 1 has a \"void\" or \"void_reason\" that can't be read" },
        { "dice left out", firstRoll([](Json& roll) { roll.erase("dice"); }), "roll 1 has no \"dice\"" },
        { "a unit's name that is a number", firstRoll([](Json& roll) { roll["attacker_unit"] = 7; }),
            "roll 1 has a \"attacker_unit\" that is not a unit's name" },
        { "a unit's name with a line break",
            firstRoll([](Json& roll) { roll["target_unit"] = "Bis\nmarck"; }),
            "roll 1 has a \"target_unit\" that is not a unit's name" },
    };
    const std::string saved = logJson(std::vector { anEveningOfRolls()[0], anEveningOfRolls()[1] });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json log = Json::parse(saved);
        c.change(log);
        const OpenedLog opened = parseLogJson(log.dump());
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_TRUE(opened.records.empty()) << "a refused log gives no rolls at all";
    }
    for (const char* text : { "", "hello", "[]", "{\"format\": \"keldra roll log\"", "\xff\xfe{}" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseLogJson(text).refusal, "it is not a Keldra roll log");
    }
}

// The text with `insertion` put in after the first `after`.
std::string inserted(std::string text, std::string_view after, std::string_view insertion)
{
    const std::size_t at = text.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return text.insert(at + after.size(), insertion);
}

TEST(LogFile, OpenLogWithDeepNestingARepeatedKeyOrAHugeNumberIsRefused)
{
    const std::string saved = logJson(std::vector { anEveningOfRolls()[0], anEveningOfRolls()[1] });
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;
    };
    const Case cases[] {
        // Nothing reads an explanation: the depth is refused before anything is built of it.
        { "20,000 nested lists in an explanation", inserted(saved, "\"explanation\": [", deep + ","),
            "it is nested more than 5 levels deep, which Keldra never writes" },
        { "20,000 nested lists as the whole file", deep,
            "it is nested more than 5 levels deep, which Keldra never writes" },
        { "one level deeper than a roll's terms", inserted(saved, "\"explanation\": [", "{ \"kind\": [] },"),
            "it is nested more than 5 levels deep, which Keldra never writes" },
        { "the format given twice", inserted(saved, "{", "\"format\": \"keldra roll log\","),
            "it has \"format\" given twice" },
        { "a level given twice in a roll", inserted(saved, "\"rolls\": [\n    {", "\"level\": 4,"),
            "roll 1 has \"level\" given twice" },
        { "an input given twice in the second roll",
            inserted(saved, "\"number\": 2,", "\"inputs\": {\"range\": \"1\", \"range\": \"2\"},"),
            "roll 2 has \"range\" given twice" },
        { "a level of 1e400", inserted(saved, "\"rolls\": [\n    {", "\"x\": 1e400,"),
            "it has a number too large to read" },
        { "a total of -1e400", inserted(saved, "{", "\"x\": -1e400,"), "it has a number too large to read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedLog opened = parseLogJson(c.text);
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_TRUE(opened.records.empty());
    }
}

// The log format's bounds are made of its largest roll: a log of as many such rolls as Keldra opens
// again is within the bytes every reader of it takes.
TEST(LogFile, TheLargestRollKeldraSavesIsWithinTheLogsBound)
{
    std::size_t largest = 0;
    std::size_t largestValues = 0;
    for (RollRecord record : anEveningOfRolls()) {
        // Every term of the trace at its longest, the longest names and void reason a log takes,
        // each character of them escaped as long as JSON escapes it.
        const auto longestTerm = std::ranges::max_element(record.explanation, {},
            [](const TraceTerm& term) { return termKindName(term.kind).size() + term.name.size(); });
        TraceTerm term = *longestTerm;
        term.value = std::numeric_limits<int>::min();
        record.explanation.assign(RuleTrace::capacity, term);
        std::string name;
        for (int i = 0; i < 60; ++i)
            name += "\U0001F3B2";
        record.attackerUnit = name;
        record.targetUnit = name;
        record.voided = true;
        record.voidReason = std::string(1000, '\x01');
        record.number = std::numeric_limits<int>::max();
        record.total = std::numeric_limits<int>::min();
        record.sessionRoll = std::numeric_limits<std::uint64_t>::max();
        record.diceSource = DiceSource::Own;
        // Its values too, lists and objects included: the bound of every reader is made of them.
        const std::function<std::size_t(const Json&)> values = [&values](const Json& value) {
            std::size_t count = 1;
            if (value.is_structured()) {
                for (const Json& inner : value)
                    count += values(inner);
            }
            return count;
        };
        largestValues
            = std::max(largestValues, values(Json::parse(logJson(std::vector { record }))["rolls"][0]));
        largest = std::max(
            largest, logJson(std::vector { record, record }).size() - logJson(std::vector { record }).size());
    }
    EXPECT_LE(largest, maxLogRollBytes);
    EXPECT_LE(maxLogRolls * largestValues + 64, logJsonLimits.maxValues) << largestValues;
    const std::string header = logJson(
        {}, SessionHeader { std::string(64, 'f'), std::string(1000, '\x01'), std::string(64, 'f') });
    EXPECT_LE(maxLogRolls * maxLogRollBytes + header.size(), maxLogBytes);
}

class LogFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-log-test-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string contents(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

    std::filesystem::path m_folder;
};

TEST_F(LogFileOnDisk, TheExtensionChoosesTheFormat)
{
    const std::vector<RollRecord> rolls = anEveningOfRolls();
    EXPECT_EQ(saveLogFile(m_folder / "evening.json", rolls), std::nullopt);
    EXPECT_EQ(saveLogFile(m_folder / "evening.csv", rolls), std::nullopt);
    EXPECT_EQ(saveLogFile(m_folder / "forum.TXT", rolls), std::nullopt);
    EXPECT_EQ(openLogFile(m_folder / "evening.json").records, rolls);
    EXPECT_EQ(contents(m_folder / "evening.csv"), csvText(rolls));
    EXPECT_EQ(contents(m_folder / "forum.TXT"), reportText(rolls));
    EXPECT_EQ(saveLogFile(m_folder / "evening.log", rolls),
        std::optional<std::string>("a log is saved as .json (to open again), .csv or .txt"));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string> { "evening.csv", "evening.json", "forum.TXT" }));
}

TEST_F(LogFileOnDisk, SavingReplacesAWholeFileOrNothing)
{
    const std::filesystem::path path = m_folder / "evening.json";
    std::ofstream(path) << "an older evening";
    EXPECT_EQ(saveLogFile(path, anEveningOfRolls()), std::nullopt);
    EXPECT_EQ(contents(path), logJson(anEveningOfRolls()));
    EXPECT_EQ(filesInFolder(), std::vector<std::string> { "evening.json" }) << "no temporary file is left";

    EXPECT_NE(saveLogFile(m_folder / "no such folder" / "evening.json", anEveningOfRolls()), std::nullopt);
    EXPECT_EQ(filesInFolder(), std::vector<std::string> { "evening.json" });
}

TEST_F(LogFileOnDisk, SavingMoreRollsThanKeldraOpensIsRefusedAndWritesNothing)
{
    const std::vector<RollRecord> rolls(maxLogRolls + 1, anEveningOfRolls()[0]);
    EXPECT_EQ(saveLogFile(m_folder / "evening.json", rolls),
        std::optional<std::string>(
            "the log has 20001 rolls, more than Keldra opens again (20000); save it as "
            ".csv or .txt to keep them all"));
    EXPECT_EQ(filesInFolder(), std::vector<std::string> {});
}

TEST_F(LogFileOnDisk, OpenLogLargerThanAnyLogIsRefused)
{
    const std::filesystem::path path = m_folder / "large.json";
    std::ofstream(path) << "{";
    std::filesystem::resize_file(path, maxLogBytes + 1);
    EXPECT_EQ(openLogFile(path).refusal, "it is larger than 320 MiB");
}

TEST_F(LogFileOnDisk, OnlyARegularFileIsRead)
{
    EXPECT_EQ(openLogFile(m_folder).refusal, "it is not a regular file");
    EXPECT_EQ(openLogFile(m_folder / "missing.json").refusal, "it cannot be opened: " + test::noSuchFile());
    std::ofstream(m_folder / "notes.json") << "dear diary";
    EXPECT_EQ(openLogFile(m_folder / "notes.json").refusal, "it is not a Keldra roll log");
}

} // namespace
} // namespace keldra
