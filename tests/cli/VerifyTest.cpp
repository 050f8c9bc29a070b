// SPDX-License-Identifier: MIT
// keldra-cli verify on the log of a session played through the program's own draws: the report of a
// log that checks out, of every kind of hand edit, and the refusal of files that aren't such a log.
#include "CliRun.h"
#include "cli/InputParser.h"
#include "cli/VerifyCommand.h"
#include "combat/AttackRoll.h"
#include "rolllog/LogFile.h"
#include "rolllog/RollLog.h"
#include "verifiable/VerifiableSession.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <unistd.h>

namespace keldra::cli {
namespace {

using json = nlohmann::ordered_json;

verifiable::Seed countingSeed()
{
    verifiable::Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(i);
    return seed;
}

const std::string salt = "Nordkap, 26 Dezember \u2013 \u00fcber Wasser";
const std::string commitmentLine
    = "commitment: 630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd\n";
const std::string saltLine = "salt: \"Nordkap, 26 Dezember \u2013 \u00fcber Wasser\"\n";

struct Press {
    Rule rule;
    std::vector<std::string> inputs;
};

// 21:14:03 on 3 May 2024, two hours ahead of UTC.
constexpr ClockTime anEvening { 1714763643, 7200 };

// Four rolls in the three windows drawn from a running session, revealed, and saved as the Log saves
// them. A roll before the session starts and one after its reveal are in the log too, as the Log
// keeps every roll: verify leaves them unchecked.
json revealedLog(bool withOutsideRolls = false)
{
    verifiable::VerifiableSession session(countingSeed());
    EXPECT_EQ(session.enterSalt(salt), std::nullopt);
    RollLog rolls;
    std::mt19937 outside(7);
    struct Outside final : RandomSource {
        std::mt19937& engine;
        explicit Outside(std::mt19937& e)
            : engine(e)
        {
        }
        int uniform(int n) override { return std::uniform_int_distribution<int>(0, n)(engine); }
    } outsideDraws(outside);
    const auto roll = [&](const Press& press, RandomSource& draws, std::optional<std::uint64_t> number) {
        RolledAttack rolled;
        rolled.window = ruleWindow(press.rule);
        rolled.inputs = parseRuleInputs(press.rule, press.inputs);
        rolled.roll = rollAttack(rolled.window, draws);
        rolled.outcome = resolveRule(rolled.inputs, rolled.roll, draws, &rolled.trace);
        rolls.add(rolled, anEvening, {}, number);
    };
    const Press gunnery { Rule::Gunnery, { "range=2", "firepower=8", "crew=crack" } };
    if (withOutsideRolls)
        roll(gunnery, outsideDraws, std::nullopt);
    for (const Press& press : { gunnery, Press { Rule::AntiSubmarine, { "asw=5", "defense=2" } },
             Press { Rule::Torpedo, { "fired=4", "damage=6", "defense=2" } },
             Press { Rule::AirToSurface, { "weapon=hvy guns", "count=6", "weapon-damage=4" } } }) {
        const std::uint64_t number = session.beginRoll();
        roll(press, session, number);
    }
    session.reveal();
    if (withOutsideRolls)
        roll(gunnery, outsideDraws, std::nullopt);
    const verifiable::SessionRecord record = session.record();
    return json::parse(
        logJson(rolls.records(), SessionHeader { record.commitment, record.salt, record.seed }));
}

class VerifyTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-verify-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string write(const std::string& text)
    {
        const std::filesystem::path path = m_folder / "log.json";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    CliRun verify(const json& log) { return runCli({ "verify", write(log.dump(2)) }); }

    std::filesystem::path m_folder;
};

TEST_F(VerifyTest, RevealedLogChecksOut)
{
    const CliRun run = verify(revealedLog());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, commitmentLine + saltLine + "verified: all 4 rolls check out\n");
}

// The Log keeps rolls from before the session and after its reveal: they are counted apart, and bind
// nothing.
TEST_F(VerifyTest, RollsFromOutsideTheSessionAreLeftUnchecked)
{
    const json log = revealedLog(true);
    ASSERT_EQ(log["rolls"].size(), 6u);
    EXPECT_EQ(log["rolls"][1]["number"], 2);
    EXPECT_EQ(log["rolls"][1]["session_roll"], 1);
    const CliRun run = verify(log);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
        commitmentLine + saltLine
            + "not checked: 2 rolls of the log from outside the session\nverified: all 4 rolls check out\n");
}

// The session's draws and the rules give the dice, draws and results that draw_vectors.py and
// `resolve` gave for the committed log, and the help says what the command does.
TEST_F(VerifyTest, PlayedLogIsTheOneComputedApart)
{
    std::ifstream file(KELDRA_REVEALED_LOG_FILE, std::ios::binary);
    ASSERT_TRUE(file) << KELDRA_REVEALED_LOG_FILE;
    const json saved = json::parse(file);
    EXPECT_EQ(saved, revealedLog());
    // Each roll's dice and draws as draw_vectors.py gives them for the counting seed and the salt, and
    // its result as `resolve` gives it for them.
    struct Computed {
        std::vector<int> dice;
        std::vector<int> draws;
        int level;
        json hits;
        json detected;
    };
    const Computed computed[] {
        { { 5, 5, 6, 3 }, { 6, 2 }, 4, nullptr, nullptr },
        { { 5, 3 }, { 1 }, 4, nullptr, true },
        { { 3, 5, 2, 5 }, { 5 }, 4, 2, nullptr },
        { { 6, 3, 4, 5 }, { 4, 1, 3 }, 4, 3, nullptr },
    };
    ASSERT_EQ(saved["rolls"].size(), std::size(computed));
    for (std::size_t i = 0; i < std::size(computed); ++i) {
        const json& roll = saved["rolls"][i];
        EXPECT_EQ(roll["session_roll"], i + 1);
        EXPECT_EQ(roll["dice"], computed[i].dice);
        EXPECT_EQ(roll["draws"], computed[i].draws);
        EXPECT_EQ(roll["level"], computed[i].level);
        EXPECT_EQ(roll["hits"], computed[i].hits);
        EXPECT_EQ(roll["detected"], computed[i].detected);
    }

    const CliRun help = runCli({ "verify", "--help" });
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helpText("verify"));
    EXPECT_NE(help.out.find("Usage: keldra-cli verify [OPTIONS] LOG"), std::string::npos) << help.out;
}

// What a player might edit to win, each caught with the roll it concerns.
TEST_F(VerifyTest, EveryHandEditFailsNamingItsRoll)
{
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::string lines;
    };
    const Case cases[] {
        { "a die", [](json& log) { log["rolls"][0]["dice"][1] = 6; },
            "roll 1: dice 5,6,6,3 logged, 5,5,6,3 drawn\nNOT verified: 1 roll of 4 does not check out\n" },
        { "an input", [](json& log) { log["rolls"][0]["inputs"]["firepower"] = 0; },
            "roll 1: level 4 logged, 3 by the rules\nNOT verified: 1 roll of 4 does not check out\n" },
        { "a result", [](json& log) { log["rolls"][2]["hits"] = 4; },
            "roll 3: hits 4 logged, 2 by the rules\nNOT verified: 1 roll of 4 does not check out\n" },
        { "a removed roll", [](json& log) { log["rolls"].erase(1); },
            "roll 2: missing\nNOT verified: 1 roll of 4 does not check out\n" },
        { "reordered rolls", [](json& log) { std::swap(log["rolls"][2], log["rolls"][3]); },
            "roll 3: logged after roll 4\nNOT verified: 1 roll of 4 does not check out\n" },
        { "a roll taken out of the session", [](json& log) { log["rolls"][1].erase("session_roll"); },
            "roll 2: missing\nnot checked: 1 roll of the log from outside the session\n"
            "NOT verified: 1 roll of 4 does not check out\n" },
        { "a roll renumbered", [](json& log) { log["rolls"][3]["session_roll"] = 3; },
            "roll 3: logged twice; dice 6,3,4,5 logged, 3,5,2,5 drawn; draws 4,1,3 logged, 5,6,3 drawn; "
            "level 4 "
            "logged, 2 by the rules\n"
            "NOT verified: 1 roll of 3 does not check out\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json log = revealedLog();
        c.edit(log);
        const CliRun run = verify(log);
        EXPECT_EQ(run.status, notVerifiedStatus);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, commitmentLine + saltLine + c.lines);
    }
}

// A seed swapped in can't keep the old commitment, and every die it gives is named.
TEST_F(VerifyTest, AnotherSeedFailsTheCommitmentAndItsRolls)
{
    json log = revealedLog();
    log["verifiable"]["seed"] = "ff" + log["verifiable"]["seed"].get<std::string>().substr(2);
    const CliRun run = verify(log);
    EXPECT_EQ(run.status, notVerifiedStatus);
    // The dice drawn from the other seed are those draw_vectors.py gives for it.
    EXPECT_EQ(run.out,
        commitmentLine + saltLine
            + "seed: its SHA-256 is 297e3971a2ca15c1147c01edf62fe227f64a88ffbc876c327e2b6472dbba6e41, not "
              "the "
              "commitment\n"
              "roll 1: dice 5,5,6,3 logged, 2,6,3,1 drawn; draws 6,2 logged, 3,1 drawn\n"
              "roll 2: dice 5,3 logged, 4,1 drawn\n"
              "roll 3: dice 3,5,2,5 logged, 1,3,4,3 drawn; draws 5 logged, 3 drawn\n"
              "roll 4: dice 6,3,4,5 logged, 1,5,6,4 drawn; draws 4,1,3 logged, 1,6,3 drawn; hits 3 logged, 2 "
              "by "
              "the rules\n"
              "NOT verified: the seed is not the one committed to; 4 rolls of 4 do not check out\n");
}

TEST_F(VerifyTest, SaltIsPrintedQuotedOnOneLine)
{
    json log = revealedLog();
    log["verifiable"]["salt"] = "two\nlines \x1b[31m";
    const CliRun run = verify(log);
    EXPECT_EQ(run.out.substr(commitmentLine.size(),
                  run.out.find('\n', commitmentLine.size()) + 1 - commitmentLine.size()),
        "salt: \"two\\nlines \\u001b[31m\"\n");
}

// A file that isn't the log of a revealed session is refused with one line, and nothing is checked.
TEST_F(VerifyTest, WhatIsNotARevealedLogIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        std::function<std::string(json&)> text;
        std::string message;
    };
    const Case cases[] {
        { "not JSON", [](json&) { return std::string("{\"format\": "); }, "not a JSON file (at byte 12)" },
        { "another format",
            [](json& log) {
                log["format"] = "keldra-roll-log-1";
                return log.dump();
            },
            "not a Keldra roll log (\"format\": \"keldra roll log\")" },
        { "a newer format",
            [](json& log) {
                log["version"] = 2;
                return log.dump();
            },
            "saved by a newer Keldra (log format 2)" },
        { "no session",
            [](json& log) {
                log.erase("verifiable");
                return log.dump();
            },
            "not a verifiable session: the log has no \"verifiable\"" },
        { "saved before the reveal",
            [](json& log) {
                log["verifiable"].erase("seed");
                return log.dump();
            },
            "no seed: the session has not been revealed yet" },
        { "saved before the salt",
            [](json& log) {
                log["verifiable"].erase("seed");
                log["verifiable"].erase("salt");
                return log.dump();
            },
            "the session never had a salt, so it has no rolls to check" },
        { "a seed too short",
            [](json& log) {
                log["verifiable"]["seed"] = "00ff";
                return log.dump();
            },
            "\"verifiable\": \"seed\" must be 64 hexadecimal digits" },
        { "an unknown rule",
            [](json& log) {
                log["rolls"][1]["rule"] = "depth-charge";
                return log.dump();
            },
            "roll 2: unknown rule 'depth-charge'; valid: gunnery, torpedo, air-to-air, anti-aircraft, "
            "air-to-surface, anti-submarine" },
        { "an input no window offers",
            [](json& log) {
                log["rolls"][0]["inputs"]["range"] = "11";
                return log.dump();
            },
            "roll 1: gunnery: range=11 is not offered; valid: 0..10" },
        { "dice as text",
            [](json& log) {
                log["rolls"][3]["dice"] = "5,2,4,1";
                return log.dump();
            },
            "roll 4: \"dice\" must be a list of whole numbers" },
        { "an input named with a control sequence",
            [](json& log) {
                log["rolls"][0]["inputs"]["\x1b[2J"] = 1;
                return log.dump();
            },
            "roll 1: gunnery: unknown input '?[2J'; valid: range, unit-class, firepower, penetration, crew, "
            "attacker-evading, fc-radar, poor-weather, night, bow-stern-arc, defense, armor, size, speed, "
            "target-evading, custom" },
        { "roll 0",
            [](json& log) {
                log["rolls"][0]["session_roll"] = 0;
                return log.dump();
            },
            "entry 1 of \"rolls\": \"session_roll\" must be a whole number from 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json log = revealedLog();
        const std::string path = write(c.text(log));
        const CliRun run = runCli({ "verify", path });
        EXPECT_EQ(run.status, badInputStatus);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "keldra-cli: verify: " + path + ": " + c.message + "\n");
    }
}

TEST_F(VerifyTest, VerifyOfALogWithAHugeNumberDeepNestingOrARepeatedKeyIsRefused)
{
    struct Case {
        const char* name;
        std::function<std::string(std::string)> text; // of the saved log
        std::string message;
    };
    const auto inserted = [](std::string_view after, std::string insertion) {
        return [after, insertion](std::string text) {
            const std::size_t at = text.find(after);
            EXPECT_NE(at, std::string::npos) << after;
            return text.insert(at + after.size(), insertion);
        };
    };
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    const Case cases[] {
        { "a level of 1e400", inserted("\"rolls\": [\n    {", "\"level\": 1e400,"),
            "a number too large to read (at byte " },
        { "20,000 nested lists in an explanation", inserted("\"explanation\": [", deep + ","),
            "nested more than 5 levels deep, which Keldra never writes" },
        { "20,000 nested lists as the file", [deep](std::string) { return deep; },
            "nested more than 5 levels deep, which Keldra never writes" },
        { "the seed given twice", inserted("\"verifiable\": {", "\"seed\": \"00\","),
            "\"verifiable\": \"seed\" is given twice" },
        { "a level given twice in the second roll", inserted("\"number\": 2,", "\"level\": 1,"),
            "entry 2 of \"rolls\": \"level\" is given twice" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.text(revealedLog().dump(2)));
        const CliRun run = runCli({ "verify", path });
        EXPECT_EQ(run.status, badInputStatus);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("keldra-cli: verify: " + path + ": " + c.message)) << run.err;
        EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    }
}

TEST_F(VerifyTest, VerifyOfALogLargerThanAnyLogIsRefused)
{
    const std::string path = write("{");
    std::filesystem::resize_file(path, maxLogBytes + 1);
    EXPECT_EQ(runCli({ "verify", path }).err,
        "keldra-cli: verify: " + path + ": is larger than 320 MiB, too large for a roll log\n");
}

TEST_F(VerifyTest, AFileThatCantBeReadIsRefusedWithItsReason)
{
    const std::string missing = (m_folder / "nowhere.json").string();
    EXPECT_EQ(runCli({ "verify", missing }).err, "keldra-cli: verify: " + missing + ": no such file\n");
    EXPECT_EQ(runCli({ "verify", m_folder.string() }).err,
        "keldra-cli: verify: " + m_folder.string() + ": is a folder, not a log\n");
    EXPECT_EQ(runCli({ "verify" }).err,
        "keldra-cli: verify: missing LOG, the saved JSON log of a revealed session\n");
}

} // namespace
} // namespace keldra::cli
