// SPDX-License-Identifier: MIT
// keldra-cli verify on the log of a session played through the program's own draws: the report of a
// log that checks out, of every kind of hand edit, and the refusal of files that aren't such a log.
#include "CliRun.h"
#include "cli/InputParser.h"
#include "cli/VerifyCommand.h"
#include "combat/AttackRoll.h"
#include "verifiable/VerifiableSession.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace keldra::cli {
namespace {

using json = nlohmann::ordered_json;

// Plays a fixed four-roll session in memory, saves its log as JSON and runs the verify command on
// that file, comparing exit status and text exactly. The seed and the salt are constants, so each
// call of revealedLog gives the same dice, and the expected reports can be written out in full.
// play makes one roll as the program would and records it, and revealedLog collects four of them
// between entering the salt and revealing the seed. The fixture VerifyTest writes the log, edited
// or not, to a folder of its own and passes the path to runCli.
verifiable::Seed countingSeed()
{
    // The bytes count up from 0, so the seed's hexadecimal text begins 000102.
    // AnotherSeedFailsTheCommitmentAndItsRolls relies on that first byte not being ff already.
    verifiable::Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(i);
    return seed;
}

const std::string salt = "Nordkap, 26 Dezember \u2013 \u00fcber Wasser";
// The SHA-256 of the counting seed. It has to change together with countingSeed, since nearly
// every expected report starts with it.
const std::string commitmentLine
    = "commitment: 630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd\n";
// Letters outside ASCII are expected unescaped between the quotes; SaltIsPrintedQuotedOnOneLine
// covers the characters that are escaped.
const std::string saltLine = "salt: \"Nordkap, 26 Dezember \u2013 \u00fcber Wasser\"\n";

// The inputs are an ordered JSON object, so they are parsed and logged in the order in which they
// are written here.
struct Press {
    Rule rule;
    json inputs;
};

// One roll in the running session, logged as the program logs it: inputs by keldra-cli's names.
json play(verifiable::VerifiableSession& session, const Press& press)
{
    // Builds the name=value texts a user would type. A string value is taken without its JSON
    // quotes, giving crew=crack, while dump turns a number into plain digits, giving range=2.
    std::vector<std::string> assignments;
    for (const auto& [name, value] : press.inputs.items())
        assignments.push_back(name + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
    // Going through the command line's own parser makes a misspelt name or a value outside the
    // window fail here instead of reaching the log.
    const RuleInputs inputs = parseRuleInputs(press.rule, assignments);

    // beginRoll comes before any draw: it gives the roll its number, and the draws below belong to
    // that roll.
    json roll;
    roll["number"] = session.beginRoll();
    roll["rule"] = ruleName(press.rule);
    roll["inputs"] = press.inputs;
    std::vector<int> faces;
    // Passes each draw on to the session and notes it on the way. Draws count from 0 and the log
    // holds faces from 1, so a draw of 4 is logged as 5 and still returned as 4 to the rules.
    struct Faces final : RandomSource {
        RandomSource& source;
        std::vector<int>& faces;
        Faces(RandomSource& s, std::vector<int>& f)
            : source(s)
            , faces(f)
        {
        }
        int uniform(int n) override
        {
            faces.push_back(source.uniform(n) + 1);
            return faces.back() - 1;
        }
    } recorder(session, faces);
    // The attack dice are drawn first and resolveRule draws the rest from the same recorder.
    // Verification repeats the draws from the seed, so swapping these two steps would put other
    // faces under "dice" and "draws".
    const AttackRoll attack = rollAttack(ruleWindow(press.rule), recorder);
    // Takes the faces noted so far and leaves the list empty, so that "draws" below holds just
    // what resolveRule drew.
    roll["dice"] = std::exchange(faces, {});
    const CombatOutcome outcome = resolveRule(inputs, attack, recorder);
    roll["draws"] = faces;
    roll["level"] = outcome.level;
    // Rules that give no hits or no detection log null, which keeps the key present in each roll.
    roll["hits"] = outcome.hits ? json(*outcome.hits) : json(nullptr);
    roll["detected"] = outcome.detected ? json(*outcome.detected == Detection::Detected) : json(nullptr);
    return roll;
}

// Four rolls in the three windows, revealed.
json revealedLog()
{
    // The salt is entered before the first roll because the dice depend on it as well as on the
    // seed. enterSalt returns nothing when it accepts the text.
    verifiable::VerifiableSession session(countingSeed());
    EXPECT_EQ(session.enterSalt(salt), std::nullopt);
    json log;
    log["format"] = "keldra-roll-log-1";
    log["commitment"] = session.commitment();
    log["salt"] = salt;
    log["rolls"] = json::array();
    for (const Press& press :
        { Press { Rule::Gunnery, { { "range", 2 }, { "firepower", 8 }, { "crew", "crack" } } },
            Press { Rule::AntiSubmarine, { { "asw", 5 }, { "defense", 2 } } },
            Press { Rule::Torpedo, { { "fired", 4 }, { "damage", 6 }, { "defense", 2 } } },
            Press {
                Rule::AirToSurface, { { "weapon", "hvy guns" }, { "count", 6 }, { "weapon-damage", 4 } } } })
        log["rolls"].push_back(play(session, press));
    // The seed is read from the record after the reveal; it is an optional value, and
    // dereferencing it needs one to be there.
    session.reveal();
    log["seed"] = *session.record().seed;
    return log;
}

class VerifyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time from overwriting
        // or deleting each other's log.json.
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-verify-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string write(const std::string& text)
    {
        // The name is the same for each call, so a second write in one test replaces the first
        // log.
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

// The session's draws and the rules give the same log as draw_vectors.py and `resolve` gave for the
// committed one, and the help says what the command does.
TEST_F(VerifyTest, PlayedLogIsTheOneComputedApart)
{
    std::ifstream file(KELDRA_REVEALED_LOG_FILE, std::ios::binary);
    ASSERT_TRUE(file) << KELDRA_REVEALED_LOG_FILE;
    // Both sides are compared as plain nlohmann::json, which sorts its keys. Two ordered_json
    // objects with the same content in a different key order would count as unequal.
    EXPECT_EQ(nlohmann::json::parse(file), nlohmann::json::parse(revealedLog().dump()));

    const CliRun help = runCli({ "verify", "--help" });
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helpText("verify"));
    // Comparing with helpText alone would accept any text it returns, so the usage line is also
    // looked for literally.
    EXPECT_NE(help.out.find("Usage: keldra-cli verify [OPTIONS] LOG"), std::string::npos) << help.out;
}

// What a player might edit to win, each caught with the roll it concerns.
TEST_F(VerifyTest, EveryHandEditFailsNamingItsRoll)
{
    // The edit changes the log in place; lines is what the report prints after the commitment and
    // the salt.
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::string lines;
    };
    // The indexes count from 0 and the rolls from 1, so erase(1) removes roll 2. The total stays 4
    // after that, since the gap in the numbers counts as a roll that fails. After the swap just
    // the order is reported: each roll is checked against the draws of its own number, not those
    // of its place in the list.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh log, so an edit can't carry over into the next one.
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
    // Replaces the first byte, 00, with ff and keeps the other 62 digits, so the seed still has a
    // valid form and gets as far as the check.
    log["seed"] = "ff" + log["seed"].get<std::string>().substr(2);
    const CliRun run = verify(log);
    // Results are worked out from the drawn dice, not the logged ones. For roll 4 the drawn 1 and
    // 5 with a count of 6 give a hit total of 1 - 5 + 6 = 2 and so 2 hits, while the logged 6 and
    // 3 give 9 and 3 hits. Values that agree, such as the levels here, are left out.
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
    // A raw line break could fake a line of the report and the escape character could recolor the
    // terminal, so both must come out as JSON escapes.
    log["salt"] = "two\nlines \x1b[31m";
    const CliRun run = verify(log);
    // Cuts out the text from the end of the commitment line through the next line break. A salt
    // printed raw would be cut off after "two" and fail the comparison.
    EXPECT_EQ(run.out.substr(commitmentLine.size(),
                  run.out.find('\n', commitmentLine.size()) + 1 - commitmentLine.size()),
        "salt: \"two\\nlines \\u001b[31m\"\n");
}

// A file that isn't the log of a revealed session is refused with one line, and nothing is checked.
TEST_F(VerifyTest, WhatIsNotARevealedLogIsRefusedWithItsReason)
{
    // text returns the whole content of the file instead of just editing the log, so that a case
    // can also supply something that isn't JSON.
    struct Case {
        const char* name;
        std::function<std::string(json&)> text;
        std::string message;
    };
    // The broken text is 11 bytes long, so the parser fails at byte 12, one past its end.
    const Case cases[] {
        { "not JSON", [](json&) { return std::string("{\"format\": "); }, "not a JSON file (at byte 12)" },
        { "another format",
            [](json& log) {
                log["format"] = "keldra-roll-log-2";
                return log.dump();
            },
            "not a Keldra roll log (\"format\": \"keldra-roll-log-1\")" },
        { "saved before the reveal",
            [](json& log) {
                // The salt stays in the log, which separates this case from the next one.
                log.erase("seed");
                return log.dump();
            },
            "no seed: the session has not been revealed yet" },
        { "saved before the salt",
            [](json& log) {
                // Both the seed and the salt are gone, and the message about the salt must win
                // over the one about the seed.
                log.erase("seed");
                log.erase("salt");
                return log.dump();
            },
            "the session never had a salt, so it has no rolls to check" },
        { "a seed too short",
            [](json& log) {
                log["seed"] = "00ff";
                return log.dump();
            },
            "\"seed\" must be 64 hexadecimal digits" },
        { "an unknown rule",
            [](json& log) {
                log["rolls"][1]["rule"] = "depth-charge";
                return log.dump();
            },
            "roll 2: unknown rule 'depth-charge'; valid: gunnery, torpedo, air-to-air, anti-aircraft, "
            "air-to-surface, anti-submarine" },
        { "an input no window offers",
            [](json& log) {
                // The range is one past the last value offered. The message carries the roll's
                // number, then the rule, then the parser's reason.
                log["rolls"][0]["inputs"]["range"] = 11;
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
                // The name is repeated in the message with its escape character replaced by a
                // question mark, so the file can't send control sequences to the terminal.
                log["rolls"][0]["inputs"]["\x1b[2J"] = 1;
                return log.dump();
            },
            "roll 1: gunnery: unknown input '?[2J'; valid: range, unit-class, firepower, penetration, crew, "
            "attacker-evading, fc-radar, poor-weather, night, bow-stern-arc, defense, armor, size, speed, "
            "target-evading, custom" },
        { "roll 0",
            [](json& log) {
                // With no usable number the message names the entry by its position in the list,
                // counted from 1.
                log["rolls"][0]["number"] = 0;
                return log.dump();
            },
            "entry 1 of \"rolls\": \"number\" must be a whole number from 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json log = revealedLog();
        const std::string path = write(c.text(log));
        // Standard output must stay empty even when the commitment and the salt could be read, so
        // a refusal is never mistaken for the start of a report.
        const CliRun run = runCli({ "verify", path });
        EXPECT_EQ(run.status, badInputStatus);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "keldra-cli: verify: " + path + ": " + c.message + "\n");
    }
}

TEST_F(VerifyTest, AFileThatCantBeReadIsRefusedWithItsReason)
{
    // The folder was made for this test and nothing has been written to it, so the file can't
    // exist.
    const std::string missing = (m_folder / "nowhere.json").string();
    EXPECT_EQ(runCli({ "verify", missing }).err, "keldra-cli: verify: " + missing + ": no such file\n");
    EXPECT_EQ(runCli({ "verify", m_folder.string() }).err,
        "keldra-cli: verify: " + m_folder.string() + ": is a folder, not a log\n");
    EXPECT_EQ(runCli({ "verify" }).err,
        "keldra-cli: verify: missing LOG, the saved JSON log of a revealed session\n");
}

} // namespace
} // namespace keldra::cli
