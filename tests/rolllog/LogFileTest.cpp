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

// The gunnery roll worked through in these tests. The keldra-cli resolve test further down spells
// out the same nine inputs, so a change here needs the same change there; crew and custom are left
// at their defaults and checked there as "average" and "0".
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
    // The tests pick rolls by position: 0 is the worked gunnery roll with both units named, 1 has
    // a total below zero, 4 is void, 6 names an attacker and no target, and the last makes no
    // draws. A roll put in between shifts those indices. Where a time is given, its second number
    // is the zone's offset in seconds: 5 * 3600 + 30 * 60 is 19800, or +05:30.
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
    rolls[4].voidReason = "wrong battery, \"sorry\"; really";
    rolls[0].attackerUnit = "HMS Hood";
    rolls[0].targetUnit = "Bismarck";
    rolls[6].attackerUnit = "Walker → escort";
    return rolls;
}

TEST(LogFile, SavedJsonOpensAsTheSameRolls)
{
    const std::vector<RollRecord> rolls = anEveningOfRolls();
    // Opening holds each result against its dice and inputs (an edited level is refused below), so
    // this covers the rules as well as the text.
    const OpenedLog opened = parseLogJson(logJson(rolls));
    EXPECT_EQ(opened.refusal, "");
    EXPECT_EQ(opened.records, rolls);
}

// The log's text is written straight out, not built as a document first: it must be that document's
// text to the byte, whatever the rolls hold (control characters too, which no roll Keldra opens has),
// so that logs saved before and after read the same.
TEST(LogFile, SavedJsonIsTheDocumentsTextByteForByte)
{
    std::vector<RollRecord> rolls = anEveningOfRolls();
    rolls[1].diceSource = DiceSource::Own;
    // 2^62, 4611686018427387904, still fits a signed 64-bit number; 2^63 is the value the session
    // test below has refused.
    rolls[1].sessionRoll = std::uint64_t { 1 } << 62;
    rolls[2].sessionRoll = 1;
    rolls[3].voided = true;
    // JSON has short escapes for the tab, the backspace and the backslash, needs the numeric form
    // for 0x01 and 0x1f, and lets 0x7f stand as it is; the second string adds characters of two,
    // three and four UTF-8 bytes.
    rolls[3].voidReason = std::string("tab\there, \\ back\bslash, \x01\x1f\x7f and ")
        + "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2";
    rolls[7].targetUnit = "U-\"47\"";
    const SessionHeader revealed { std::string(64, 'a'), "Bruno, \"rough\" seas \xe2\x80\x94 \\o/",
        std::string(64, '0') };
    const std::vector<RollRecord> none;
    // Long enough that its rolls are written in several blocks, on as many threads as there are cores.
    std::vector<RollRecord> longEvening;
    for (int round = 0; round < 80; ++round)
        longEvening.insert(longEvening.end(), rolls.begin(), rolls.end());
    // The rolls are a view, not a copy, so the vectors behind them must outlive the cases and must
    // not grow or shrink once the table is built.
    struct Case {
        const char* name;
        std::span<const RollRecord> rolls;
        std::optional<SessionHeader> session;
    };
    const Case cases[] {
        { "an evening", rolls, std::nullopt },
        { "a revealed session", rolls, revealed },
        { "a session without its seed", rolls,
            SessionHeader { revealed.commitment, revealed.salt, std::nullopt } },
        { "a session without its salt", rolls,
            SessionHeader { revealed.commitment, std::nullopt, std::nullopt } },
        { "no rolls", none, std::nullopt },
        { "one roll", std::span(rolls).first(1), revealed },
        { "a long evening", longEvening, revealed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // logJsonDocument is the reference: it makes the text from a built document, so a field
        // added to one of the two writers must be added to the other.
        EXPECT_EQ(logJson(c.rolls, c.session), logJsonDocument(c.rolls, c.session));
    }

    // A text that is not UTF-8 (a cut character, an overlong form, a surrogate) is refused as before.
    for (const std::string bad : { "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80" }) {
        // A fresh copy for each bad text. The fourth one, f4 90 80 80, has the pattern of a
        // four-byte character but stands for 0x110000, one past the last Unicode code point.
        std::vector<RollRecord> spoilt = anEveningOfRolls();
        spoilt[0].voidReason = "cut " + bad;
        EXPECT_THROW(logJson(spoilt), nlohmann::json::type_error);
        // The rolls are good this time, so the throw has to come from the salt.
        const SessionHeader latin1 { revealed.commitment, "cut " + bad, std::nullopt };
        EXPECT_THROW(logJson(rolls, latin1), nlohmann::json::type_error);
    }
}

// A long evening is resolved on several threads: its rolls come back in their order, and a log with
// bad rolls far apart is refused for the first of them, as one thread reading in order would.
TEST(LogFile, ALongLogOpensTheSameOnAnyNumberOfThreads)
{
    std::vector<RollRecord> rolls;
    for (int round = 0; round < 40; ++round) {
        for (RollRecord record : anEveningOfRolls()) {
            // Numbers run on from 1 to 320 across the 40 rounds; without this they would start
            // again with each round, and two rounds that changed places would go unnoticed.
            record.number = static_cast<int>(rolls.size()) + 1;
            rolls.push_back(std::move(record));
        }
    }
    const std::string text = logJson(rolls);
    Json damaged = Json::parse(text);
    // Three faults of different kinds at indices 250, 70 and 300, set out of order. Roll 71, at
    // index 70, is the first in the file and must be the one named however the threads finish.
    damaged["rolls"][250]["total"] = 99;
    // Index 70 is 8 * 8 + 6, the anti-submarine roll of its round, which has two dice: the count
    // is right and the 7 is what is wrong.
    damaged["rolls"][70]["dice"] = Json({ 7, 1 });
    damaged["rolls"][300]["window"] = "two";
    // One thread gives the result the others must match; 3 doesn't divide 320, so the shares can't
    // be equal, and 16 may be more than the machine has cores.
    for (const unsigned threads : { 1u, 2u, 3u, 16u }) {
        SCOPED_TRACE(threads);
        const OpenedLog opened = parseLogJson(text, threads);
        EXPECT_EQ(opened.refusal, "");
        EXPECT_EQ(opened.records, rolls);
        const OpenedLog refused = parseLogJson(damaged.dump(), threads);
        EXPECT_EQ(refused.refusal, "roll 71 has a \"dice\" with something other than a face");
        EXPECT_TRUE(refused.records.empty());
    }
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
    // With the field gone the roll reads as Keldra's, even though it was saved as the player's
    // own: a missing field means the default.
    saved["rolls"].back().erase("dice_source");
    const OpenedLog older = parseLogJson(saved.dump());
    EXPECT_EQ(older.refusal, "");
    // Stops here if rolls are missing: the loop below would pass over an empty list without a
    // check.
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
    // A missing unit is left out rather than written as empty text, which opening refuses.
    EXPECT_FALSE(saved["rolls"][6].contains("target_unit"));
    EXPECT_FALSE(saved["rolls"][1].contains("attacker_unit"));
    Json older = saved;
    for (Json& roll : older["rolls"]) {
        // Erasing a key that isn't there does nothing, so rolls that name one unit or none need no
        // case of their own.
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
    // The inputs are workedGunnery's, and the dice and draws those of the evening's first roll.
    // They are given by name in another order, which mustn't matter.
    const cli::CliRun run = cli::runCli({ "resolve", "gunnery", "firepower=6", "defense=4", "range=5",
        "unit-class=1", "penetration=2", "armor=3", "fc-radar=1", "size=1", "speed=3", "--dice", "5,2,3,4",
        "--draws", "2,3", "--json", "--explain" });
    ASSERT_EQ(run.status, 0) << run.err;
    const Json resolved = Json::parse(run.out);
    // Goes through the fields keldra-cli prints, so the log may have more of its own, such as the
    // time, but may not lack one or write it differently.
    for (const auto& [key, value] : resolved.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(roll.contains(key));
        EXPECT_EQ(roll[key], value);
    }
    EXPECT_EQ(roll["dice"], Json({ 5, 2, 3, 4 }));
    EXPECT_EQ(roll["draws"], Json({ 2, 3 }));
    // Neither input was set on either side: defaults are written out too, as text, so a reader of
    // the file needn't know them.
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
    // Turns a change of one roll into a change of the log's first roll. The lambda it returns
    // holds the change by value, since the parameter is gone by the time the case is run.
    const auto firstRoll
        = [](std::function<void(Json&)> change) { return [change](Json& log) { change(log["rolls"][0]); }; };
    // Each case spoils one thing in a log that opens as it stands, so the reason belongs to that
    // fault. A 7 and a 0 among the dice get different messages: the 7 is "something other than a
    // face", while the 0 is refused with the words for dice that don't suit the window.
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
             // Both faces are good, so their number is what is refused: this window rolls four.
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
    // Two rolls, as one case spoils the second. The first is the worked gunnery roll, whose four
    // dice and two draws the cases count on.
    const std::string saved = logJson(std::vector { anEveningOfRolls()[0], anEveningOfRolls()[1] });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json log = Json::parse(saved);
        c.change(log);
        const OpenedLog opened = parseLogJson(log.dump());
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_TRUE(opened.records.empty()) << "a refused log gives no rolls at all";
    }
    // No bytes, no JSON, JSON that isn't an object, and bytes that aren't UTF-8: these get the
    // foreign file's reason rather than the position of a damaged byte.
    for (const char* text : { "", "hello", "[]", "\xff\xfe{}" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseLogJson(text).refusal, "it is not a Keldra roll log");
    }
}

// What Keldra never writes is refused rather than read as something else: a number past 64 bits that
// would wrap round, a time with blanks or signs where its digits go, a void reason that is more than
// one line of text, a unit's name the roster would refuse.
TEST(LogFile, OpeningALogRefusesFieldsKeldraNeverWrites)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change; // applied to the first roll of a saved log
        const char* refusal;
    };
    const auto time = [](const char* text) { return [text](Json& roll) { roll["time"] = text; }; };
    // Takes a std::string, not a pointer, so that the NUL case keeps what follows its zero byte:
    // "wrong", the NUL and "target" are the 12 bytes its length is given as.
    const auto reason = [](std::string text) {
        return [text](Json& roll) {
            roll["void"] = true;
            roll["void_reason"] = text;
        };
    };
    const auto unitNamed
        = [](std::string text) { return [text](Json& roll) { roll["attacker_unit"] = text; }; };
    const char* const badTime = "roll 1 has a \"time\" that is not a time of day with its date and offset";
    const char* const badReason = "roll 1 has a \"void_reason\" that is not one line of text";
    const char* const badUnit = "roll 1 has a \"attacker_unit\" that is not a unit's name";
    // The first case adds 2^64 to a total below zero: -3 would become 18446744073709551613, which
    // a plain conversion to 64 signed bits turns back into -3, the right total. The C1 control,
    // the line separator and the no-break space are given as their UTF-8 bytes, which a check for
    // single bytes below 0x20 would miss.
    const Case cases[] {
        { "a total past 64 bits, which wraps round to the roll's own",
            [](Json& roll) { roll["total"] = static_cast<std::uint64_t>(roll["total"].get<std::int64_t>()); },
            "roll 1 has a \"total\" out of range" },
        { "blanks for the leading zeros", time("2024- 5- 3T21:14:03+02:00"), badTime },
        { "a blank in the seconds", time("2024-05-03T21:14: 3+02:00"), badTime },
        { "a signed year", time("+024-05-03T21:14:03+02:00"), badTime },
        { "a signed offset after its sign", time("2024-05-03T21:14:03-+2:00"), badTime },
        { "a lower-case t", time("2024-05-03t21:14:03+02:00"), badTime },
        { "a line break in the reason", reason("wrong\ntarget"), badReason },
        { "a NUL in the reason", reason(std::string("wrong\0target", 12)), badReason },
        { "a tab in the reason", reason("wrong\ttarget"), badReason },
        { "a DEL in the reason", reason("wrong\x7f"), badReason },
        { "a C1 control in the reason", reason("wrong\xc2\x85target"), badReason },
        { "a line separator in the reason", reason("wrong\xe2\x80\xa8target"), badReason },
        { "a unit's name like a formula", unitNamed("-Hood"), badUnit },
        { "a unit's name that starts with @", unitNamed("@Hood"), badUnit },
        { "a unit's name with a blank first", unitNamed(" Hood"), badUnit },
        { "a unit's name with a no-break space last", unitNamed("Hood\xc2\xa0"), badUnit },
        { "a unit's name of 61 characters", unitNamed(std::string(61, 'H')), badUnit },
        { "a unit's name with a C1 control", unitNamed("Ho\xc2\x85od"), badUnit },
        { "an empty unit's name, which is left out", unitNamed(""), badUnit },
    };
    // The evening's second roll goes first, since the wrapping total needs a first roll whose
    // total is below zero.
    const std::vector<RollRecord> rolls { anEveningOfRolls()[1], anEveningOfRolls()[0] };
    // Guards the first case: with a total of 0 or more the cast would change nothing and the log
    // would open.
    ASSERT_LT(rolls[0].total, 0) << "a total that would wrap round";
    const std::string saved = logJson(rolls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json log = Json::parse(saved);
        c.change(log["rolls"][0]);
        const OpenedLog opened = parseLogJson(log.dump());
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_TRUE(opened.records.empty());
    }
    // What the roster takes, the log takes back.
    Json log = Json::parse(saved);
    log["rolls"][0]["attacker_unit"] = "Ägir 2";
    log["rolls"][0]["void"] = true;
    log["rolls"][0]["void_reason"] = "=wrong, \"target\" ↯";
    EXPECT_EQ(parseLogJson(log.dump()).refusal, "");
}

// A log cut short (a full disk, a copy broken off) or with a byte gone bad says where; a file that is
// not a log at all says that.
TEST(LogFile, OpeningATruncatedOrDamagedLogSaysWhereItIsDamaged)
{
    const std::string saved = logJson(anEveningOfRolls());
    std::string badByte = saved;
    const std::size_t at = saved.find("\"rule\"");
    badByte[at] = '\x01';
    struct Case {
        const char* name;
        std::string text;
        std::string refusal;
    };
    // Positions count from 1. A cut text is blamed at its length, as with the 28 bytes of the
    // third one; a bad byte at index at is byte at + 1; and a brace after the end is the byte that
    // follows the saved ones.
    const Case cases[] {
        { "cut after 100 bytes", saved.substr(0, 100), "it is damaged at byte 100" },
        { "cut one byte short", saved.substr(0, saved.size() - 2),
            "it is damaged at byte " + std::to_string(saved.size() - 2) },
        { "cut after its format", "{\"format\": \"keldra roll log\"", "it is damaged at byte 28" },
        { "a control byte", badByte, "it is damaged at byte " + std::to_string(at + 1) },
        { "something after its end", saved + "}",
            "it is damaged at byte " + std::to_string(saved.size() + 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedLog opened = parseLogJson(c.text);
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_TRUE(opened.records.empty());
    }
}

// A verifiable session's part of a log: what Keldra writes of it reads back, and one that Keldra would
// never write is refused as any damaged log is.
TEST(LogFile, ASessionsRollsAndItsCommitmentSaltAndSeedOpenAsSaved)
{
    std::vector<RollRecord> rolls = anEveningOfRolls();
    // Two rolls belong to the session and the rest don't: a log may mix them, and session rolls
    // count from 1 whatever their rows.
    rolls[1].sessionRoll = 1;
    rolls[2].sessionRoll = 2;
    const SessionHeader revealed { std::string(64, 'a'), "Bruno, rough seas", std::string(64, '0') };
    // Three stages of a session, from the reveal back to the commitment alone. What a header lacks
    // must come back as missing, not as empty text, which is refused for a salt.
    for (const SessionHeader& header :
        { revealed, SessionHeader { revealed.commitment, revealed.salt, std::nullopt },
            SessionHeader { revealed.commitment, std::nullopt, std::nullopt } }) {
        SCOPED_TRACE(header.salt.value_or("no salt") + ", " + header.seed.value_or("no seed"));
        const OpenedLog opened = parseLogJson(logJson(rolls, header));
        EXPECT_EQ(opened.refusal, "");
        EXPECT_EQ(opened.records, rolls);
        EXPECT_EQ(opened.session, header);
    }
    EXPECT_EQ(parseLogJson(logJson(anEveningOfRolls())).session, std::nullopt);

    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* refusal;
    };
    // Held in strings that live through the loop, since the cases keep pointers into them.
    const std::string verifiableRefused
        = "it has a \"verifiable\" session whose commitment, salt or seed can't be read";
    const std::string sessionRollRefused = "roll 2 has a \"session_roll\" that is not a roll number from 1";
    // Lengths are one short where length is the fault, and right where a digit is: the bad seed
    // has 64 characters and ends in g. 2^63 is the first value a signed 64-bit number can't hold.
    // With the session taken out, the first roll that claims a place in it is named, which is roll
    // 2.
    const Case cases[] {
        { "a session that is a number", [](Json& log) { log["verifiable"] = 7; }, verifiableRefused.c_str() },
        { "no commitment", [](Json& log) { log["verifiable"].erase("commitment"); },
            verifiableRefused.c_str() },
        { "a commitment of 63 digits",
            [](Json& log) { log["verifiable"]["commitment"] = std::string(63, 'a'); },
            verifiableRefused.c_str() },
        { "a seed that is not hexadecimal",
            [](Json& log) { log["verifiable"]["seed"] = std::string(63, '0') + "g"; },
            verifiableRefused.c_str() },
        { "a salt with a line break", [](Json& log) { log["verifiable"]["salt"] = "rough\nseas"; },
            verifiableRefused.c_str() },
        { "an empty salt", [](Json& log) { log["verifiable"]["salt"] = ""; }, verifiableRefused.c_str() },
        { "a session roll of 0", [](Json& log) { log["rolls"][1]["session_roll"] = 0; },
            sessionRollRefused.c_str() },
        { "a negative session roll", [](Json& log) { log["rolls"][1]["session_roll"] = -1; },
            sessionRollRefused.c_str() },
        { "a session roll as text", [](Json& log) { log["rolls"][1]["session_roll"] = "1"; },
            sessionRollRefused.c_str() },
        { "a session roll past what a session counts",
            [](Json& log) { log["rolls"][1]["session_roll"] = std::uint64_t { 1 } << 63; },
            sessionRollRefused.c_str() },
        { "session rolls without a session", [](Json& log) { log.erase("verifiable"); },
            "roll 2 has a \"session_roll\" but the log has no verifiable session" },
    };
    const std::string saved = logJson(rolls, revealed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json log = Json::parse(saved);
        c.change(log);
        const OpenedLog opened = parseLogJson(log.dump());
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_TRUE(opened.records.empty());
        EXPECT_EQ(opened.session, std::nullopt);
    }
}

// The text with `insertion` put in after the first `after`.
std::string inserted(std::string text, std::string_view after, std::string_view insertion)
{
    const std::size_t at = text.find(after);
    // An ASSERT can't stand in a function that returns a value, so a missing anchor is noted as a
    // failure with the text looked for. Some anchors include the line break and blanks after
    // "rolls", so a change in logJson's layout shows up here.
    EXPECT_NE(at, std::string::npos) << after;
    return text.insert(at + after.size(), insertion);
}

TEST(LogFile, OpenLogWithDeepNestingARepeatedKeyOrAHugeNumberIsRefused)
{
    // The cases are made by editing text: a parsed document holds a key once and has no room for
    // 1e400, which is past a double's limit of about 1.8e308.
    const std::string saved = logJson(std::vector { anEveningOfRolls()[0], anEveningOfRolls()[1] });
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;
    };
    // The five levels are the log, its list of rolls, a roll, its explanation and a term; the list
    // put in as a term's kind is the sixth. The inputs put into the second roll repeat "range"
    // within themselves, so that inner key is the one named. The numbers too large sit under a
    // made-up key, "x", and are refused even so.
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
    // The two maxima are kept apart, since the roll with the longest text need not be the one with
    // the most values.
    std::size_t largest = 0;
    std::size_t largestValues = 0;
    for (RollRecord record : anEveningOfRolls()) {
        // Every term of the trace at its longest, the longest names and void reason a log takes,
        // each character of them escaped as long as JSON escapes it.
        const auto longestTerm = std::ranges::max_element(record.explanation, {},
            [](const TraceTerm& term) { return termKindName(term.kind).size() + term.name.size(); });
        // A copy, as longestTerm points into the explanation that assign replaces below.
        TraceTerm term = *longestTerm;
        term.value = std::numeric_limits<int>::min();
        // The capacity bounds how many terms a trace holds, so raising it makes this roll larger
        // and may call for larger limits.
        record.explanation.assign(RuleTrace::capacity, term);
        std::string name;
        // 60 characters is the longest name used, as 61 are refused above. This character is four
        // UTF-8 bytes, the most one can be, so the name is 240 bytes.
        for (int i = 0; i < 60; ++i)
            name += "\U0001F3B2";
        record.attackerUnit = name;
        record.targetUnit = name;
        record.voided = true;
        // JSON writes 0x01 as a six-character escape, so 1000 of them take 6000 bytes.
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
        // The second copy adds one roll and its separator and no more of the header, so the
        // difference is what one more roll costs.
        largest = std::max(
            largest, logJson(std::vector { record, record }).size() - logJson(std::vector { record }).size());
    }
    EXPECT_LE(largest, maxLogRollBytes);
    // The 64 leaves room for the values outside the rolls, such as the format and the session's
    // three texts.
    EXPECT_LE(maxLogRolls * largestValues + 64, logJsonLimits.maxValues) << largestValues;
    const std::string header = logJson(
        {}, SessionHeader { std::string(64, 'f'), std::string(1000, '\x01'), std::string(64, 'f') });
    EXPECT_LE(maxLogRolls * maxLogRollBytes + header.size(), maxLogBytes);
}

// Gives a test an empty folder of its own and lists it afterwards, so that a leftover or unasked
// file is noticed as well as a wrong one. Process number and test name keep parallel runs apart.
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

    // Names in the folder itself, without going into folders below it. Sorted, since a directory
    // is listed in no fixed order.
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
    // An unknown extension is refused rather than guessed at, and the list of files below shows
    // that nothing was written.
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

#ifndef _WIN32
// The player saves over a log that is a link into a shared folder: the shared file gets the evening,
// the link stays; a link to nothing is refused and makes nothing where it points.
TEST_F(LogFileOnDisk, SavingOverALinkedLogWritesTheFileItNames)
{
    std::filesystem::create_directories(m_folder / "shared");
    std::ofstream(m_folder / "shared" / "campaign.json") << "an older evening";
    // A relative target is taken from the link's own folder, so this names the file in "shared"
    // whatever the working directory.
    std::filesystem::create_symlink("shared/campaign.json", m_folder / "evening.json");
    EXPECT_EQ(saveLogFile(m_folder / "evening.json", anEveningOfRolls()), std::nullopt);
    // Renaming a new file onto the link's name would put a plain file in its place and leave the
    // shared one as it was.
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "evening.json"));
    EXPECT_EQ(contents(m_folder / "shared" / "campaign.json"), logJson(anEveningOfRolls()));
    EXPECT_EQ(openLogFile(m_folder / "evening.json").records, anEveningOfRolls());
    EXPECT_EQ(filesInFolder(), (std::vector<std::string> { "evening.json", "shared" }));

    std::filesystem::create_symlink("gone/campaign.csv", m_folder / "evening.csv");
    EXPECT_EQ(saveLogFile(m_folder / "evening.csv", anEveningOfRolls()), "a link to nothing");
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "evening.csv"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "gone"));
}
#endif

TEST_F(LogFileOnDisk, SavingMoreRollsThanKeldraOpensIsRefusedAndWritesNothing)
{
    // One past the limit: 20001 copies of a roll. The message points to .csv and .txt, which don't
    // have to be opened again.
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
    // Grows the file without writing it out: the added bytes read as zeros. One byte past the
    // limit is enough, and the reason given is the size, not the broken JSON.
    std::filesystem::resize_file(path, maxLogBytes + 1);
    EXPECT_EQ(openLogFile(path).refusal, "it is larger than 320 MiB");
}

TEST_F(LogFileOnDisk, OnlyARegularFileIsRead)
{
    // A folder exists and may even open for reading on some systems, so its type has to be looked
    // at.
    EXPECT_EQ(openLogFile(m_folder).refusal, "it is not a regular file");
    EXPECT_EQ(openLogFile(m_folder / "missing.json").refusal, "it cannot be opened: " + test::noSuchFile());
    std::ofstream(m_folder / "notes.json") << "dear diary";
    EXPECT_EQ(openLogFile(m_folder / "notes.json").refusal, "it is not a Keldra roll log");
}

// The revealed log that keldra-cli verify is tested on, opened in the Log and saved again: the saved
// file keeps the session and every roll's number in it, and verify still checks every roll.
TEST_F(LogFileOnDisk, ARevealedLogOpenedAndSavedAgainStillVerifies)
{
    const OpenedLog opened = openLogFile(KELDRA_REVEALED_LOG_FILE);
    ASSERT_EQ(opened.refusal, "");
    ASSERT_EQ(opened.records.size(), 4u);
    for (std::size_t index = 0; index < opened.records.size(); ++index)
        EXPECT_EQ(opened.records[index].sessionRoll, index + 1);
    std::ifstream file(KELDRA_REVEALED_LOG_FILE, std::ios::binary);
    // Read as plain JSON, past parseLogJson, so that the session isn't compared with the output of
    // the parser being tested.
    const Json original = Json::parse(file);
    ASSERT_TRUE(opened.session.has_value());
    EXPECT_EQ(opened.session->commitment, original["verifiable"]["commitment"]);
    EXPECT_EQ(opened.session->salt, original["verifiable"]["salt"]);
    EXPECT_EQ(opened.session->seed, original["verifiable"]["seed"]);

    const std::filesystem::path again = m_folder / "again.json";
    // The session has to be passed along with the rolls: without it the file would hold session
    // rolls and no session, which opening refuses.
    ASSERT_EQ(saveLogFile(again, opened.records, opened.session), std::nullopt);
    EXPECT_EQ(Json::parse(contents(again))["verifiable"], original["verifiable"]);
    // keldra-cli has the last word: its closing line counts 4 rolls, so a roll that dropped out of
    // the session would fail here even with a status of 0.
    const cli::CliRun run = cli::runCli({ "verify", again.string() });
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with("verified: all 4 rolls check out\n")) << run.out;
}

} // namespace
} // namespace keldra
