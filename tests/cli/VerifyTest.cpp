// SPDX-License-Identifier: MIT
// keldra-cli verify on the log of a session played through the program's own draws: the report of a
// log that checks out, of every kind of hand edit, and the refusal of files that aren't such a log.
#include "CliRun.h"
#include "cli/InputParser.h"
#include "cli/VerifyCommand.h"
#include "combat/AttackRoll.h"
#include "rolllog/LogFile.h"
#include "rolllog/RollLog.h"
#include "verifiable/FreshSalt.h"
#include "verifiable/RollDraws.h"
#include "verifiable/SaltCheck.h"
#include "verifiable/VerifiableSession.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <unistd.h>

namespace keldra::cli {
namespace {

using json = nlohmann::ordered_json;

// Gives the bytes 0, 1, 2 and so on, so that the commitment, a SHA-256 of the seed, and the dice
// drawn from it come out the same on each run and can be written into the expectations as
// constants.
verifiable::Seed countingSeed()
{
    verifiable::Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(i);
    return seed;
}

// Holds two characters outside ASCII, the dash U+2013 and the letter U+00FC, so that the report's
// escaping and the comparison by code point both have something to work on. Changing it changes
// every die of revealedLog().
const std::string salt = "Nordkap, 26 Dezember \u2013 \u00fcber Wasser";
const std::string commitmentLine
    = "commitment: 630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd\n";
// Every character beyond printable ASCII escaped, so that no look-alike prints as the salt sent.
const std::string saltLine = "salt: \"Nordkap, 26 Dezember \\u{2013} \\u{00FC}ber Wasser\"\n";
// The hint given when neither --commitment nor --salt is passed. Passing one of them narrows the
// hint to the other, and passing both drops it.
const std::string compareLine = "compare: the commitment and the salt with those exchanged, character by "
                                "character, or pass them as --commitment and --salt\n";
// The opening of a report made without options. It is built from the three strings above when the
// program starts, which works because they are defined earlier in the same file.
const std::string header = commitmentLine + saltLine + compareLine;

// The rolls of revealedLog() as verify lists them: each with its session number and row, every
// input as keldra-cli takes it, the dice and the result as logged (and checked against
// draw_vectors.py in PlayedLogIsTheOneComputedApart).
const std::string sessionRolls
    = "the session's rolls:\n"
      "  roll 1 (row 1): gunnery: range=2 unit-class=0 firepower=8 penetration=0 crew=crack "
      "attacker-evading=0 fc-radar=0 poor-weather=0 night=0 bow-stern-arc=0 defense=0 "
      "armor=0 size=0 speed=0 target-evading=0 custom=0; dice 5,5,6,3; draws 6,2; level 4\n"
      "  roll 2 (row 2): anti-submarine: asw=5 defense=2 poor-weather=0 night=0 custom=0; "
      "dice 5,3; draws 1; level 4, detected yes\n"
      "  roll 3 (row 3): torpedo: range=0 long-lance=0 fired=4 damage=6 crew=average "
      "attacker-evading=0 defense=2 tps=0 speed=0 size=0 target-evading=0 night=0 "
      "line-abreast=0 custom=0; dice 3,5,2,5; draws 5; level 4, hits 2\n"
      "  roll 4 (row 4): air-to-surface: 'weapon=hvy guns' count=6 altitude=medium "
      "pilot=average poor-weather=0 night=0 kamikaze=0 custom=0 weapon-damage=4 speed=0 "
      "defense=0 size=0 armor=0; dice 6,3,4,5; draws 4,1,3; level 4, hits 3\n";

// The report without its listing of the rolls: what was found, and the summary.
std::string withoutListing(const std::string& report)
{
    // Findings such as "roll 2: missing" stay, since they start at the margin and don't end in a
    // colon. The listed rolls are indented by two spaces, and the headings above them end in a
    // colon.
    std::string kept;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // Both tests are needed: the indent alone would leave "the session's rolls:" behind. A
        // finding that came to be indented, or to end in a colon, would be dropped here and go
        // unnoticed by the tests that use this.
        if (!line.starts_with("  ") && !line.ends_with(":"))
            kept += line + "\n";
    }
    return kept;
}

// One roll as a user would ask for it: the inputs are name=value texts for parseRuleInputs. Those
// left out take the rule's defaults, which is why the listing shows "night=0" though no press
// names it.
struct Press {
    Rule rule;
    std::vector<std::string> inputs;
};

// 21:14:03 on 3 May 2024, two hours ahead of UTC.
constexpr ClockTime anEvening { 1714763643, 7200 };

// Four rolls in the three windows drawn from a running session, revealed, and saved as the Log saves
// them. A roll before the session starts and one after its reveal are in the log too, as the Log
// keeps every roll: verify leaves them unchecked.
// `variant`: the salt the dice were drawn from instead, as an older Keldra took it.
json revealedLog(bool withOutsideRolls = false, std::optional<std::string> variant = std::nullopt)
{
    // The order of calls matters: the salt goes in before the first roll, beginRoll() comes before
    // the draws of each roll, and the record is taken after reveal() so that it carries the seed
    // verify needs.
    verifiable::VerifiableSession session(countingSeed());
    // No value means the salt was not refused. It is an EXPECT because googletest's ASSERT macros
    // return without a value, which a function returning json can't do.
    EXPECT_EQ(session.enterSalt(salt), std::nullopt);
    RollLog rolls;
    // The engine's sequence for 7 is fixed by the C++ standard, but how uniform_int_distribution
    // maps it to numbers is left to the library. The dice of outside rolls can thus differ between
    // platforms, so tests must read them from the log and not write them down.
    std::mt19937 outside(7);
    // Lets rollAttack and resolveRule draw from the plain engine in place of the session. It holds
    // a reference, so the roll after the reveal goes on in the sequence where the roll before the
    // session stopped.
    struct Outside final : RandomSource {
        std::mt19937& engine;
        explicit Outside(std::mt19937& e)
            : engine(e)
        {
        }
        // Both bounds are included, as the distribution takes a closed range: uniform(5) gives one
        // of the six values 0 to 5.
        int uniform(int n) override { return std::uniform_int_distribution<int>(0, n)(engine); }
    } outsideDraws(outside);
    // Makes one roll and logs it. The dice are drawn first and whatever the rule needs on top of
    // them second, from the same source: swapping the two would give other numbers for the same
    // seed and salt. An empty number marks a roll from outside the session.
    const auto roll = [&](const Press& press, RandomSource& draws, std::optional<std::uint64_t> number) {
        RolledAttack rolled;
        rolled.window = ruleWindow(press.rule);
        rolled.inputs = parseRuleInputs(press.rule, press.inputs);
        rolled.roll = rollAttack(rolled.window, draws);
        // Takes its further draws from the source that gave the dice, as gunnery's "draws 6,2"
        // after its "dice 5,5,6,3", and fills the trace inside `rolled`, so this must run before
        // the roll is added to the log.
        rolled.outcome = resolveRule(rolled.inputs, rolled.roll, draws, &rolled.trace);
        rolls.add(rolled, anEvening, {}, number);
    };
    const Press gunnery { Rule::Gunnery, { "range=2", "firepower=8", "crew=crack" } };
    if (withOutsideRolls)
        roll(gunnery, outsideDraws, std::nullopt);
    // The order fixes the session numbers 1 to 4 that sessionRolls and the edit tests refer to. A
    // roll added or moved here changes the expected dice of those after it.
    for (const Press& press : { gunnery, Press { Rule::AntiSubmarine, { "asw=5", "defense=2" } },
             Press { Rule::Torpedo, { "fired=4", "damage=6", "defense=2" } },
             Press { Rule::AirToSurface, { "weapon=hvy guns", "count=6", "weapon-damage=4" } } }) {
        // Called once per roll and before its draws, since the number decides which dice the roll
        // gets. It is also what the log stores as "session_roll".
        const std::uint64_t number = session.beginRoll();
        // The same seed and roll number as the session's own draws, with the variant as the salt,
        // so that the salt alone makes the difference. It is built on each pass but drawn from
        // just when a variant is given.
        verifiable::RollDraws variantDraws(countingSeed(), variant.value_or(""), number);
        // The cast gives both branches the type RandomSource&. Without it the conditional would
        // have two unrelated types and not compile. beginRoll() has run in either case, so the
        // numbering is the same with a variant.
        roll(press, variant ? static_cast<RandomSource&>(variantDraws) : session, number);
    }
    // Must come before record(): a log saved without the seed is refused as not yet revealed, and
    // no roll in it would be checked.
    session.reveal();
    if (withOutsideRolls)
        roll(gunnery, outsideDraws, std::nullopt);
    const verifiable::SessionRecord record = session.record();
    // The commitment stands unchanged with a variant, because it is the hash of the seed alone.
    // The header names the salt the dice really came from, so such a log agrees with itself.
    // Parsing the saved text gives tests a tree they can edit.
    return json::parse(logJson(
        rolls.records(), SessionHeader { record.commitment, variant ? variant : record.salt, record.seed }));
}

// Gives each test a folder of its own for the files it hands to the command, made before the test
// body and removed after it.
class VerifyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name together keep tests apart when they run at the same
        // time in several processes. Otherwise one could overwrite the log another is about to
        // verify.
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-verify-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // Also runs after a failed assertion in the test body, so that failing tests don't leave their
    // folders behind.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The file name is fixed, so a second call in a test replaces the first log: a path returned
    // earlier then leads to the new text.
    std::string write(const std::string& text)
    {
        const std::filesystem::path path = m_folder / "log.json";
        // Binary mode keeps line ends as they are given. The stream is a temporary that closes at
        // the end of this statement, so the file is complete before the command opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    CliRun verify(const json& log) { return runCli({ "verify", write(log.dump(2)) }); }

    std::filesystem::path m_folder;
};

// Compares the whole report, with the listing that most other tests strip, so a change in how
// rolls are listed shows up here.
TEST_F(VerifyTest, RevealedLogChecksOut)
{
    const CliRun run = verify(revealedLog());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, header + sessionRolls + "verified: all 4 rolls check out\n");
}

// The Log keeps rolls from before the session and after its reveal: they are counted apart, and bind
// nothing.
TEST_F(VerifyTest, RollsFromOutsideTheSessionAreLeftUnchecked)
{
    // Six rows: row 1 from before the session, rows 2 to 5 holding session rolls 1 to 4, and row 6
    // from after the reveal.
    json log = revealedLog(true);
    // An ASSERT, since the lines below index up to entry 5 and would otherwise add entries to a
    // shorter log.
    ASSERT_EQ(log["rolls"].size(), 6u);
    // "number" counts the rolls of the log and "session_roll" those of the session, so from the
    // first session roll on they differ by the one roll made before it.
    EXPECT_EQ(log["rolls"][1]["number"], 2);
    EXPECT_EQ(log["rolls"][1]["session_roll"], 1);
    // The roster's units a roll was made with are listed with it, escaped as the salt is.
    log["rolls"][2]["attacker_unit"] = "Duke of York";
    log["rolls"][2]["target_unit"] = "\u00d6land";
    // A roll from outside the session may be voided without failing the check. It is just listed
    // with "; voided", where the same flag on a session roll makes the log fail.
    log["rolls"][5]["void"] = true;
    const CliRun run = verify(log);
    EXPECT_EQ(run.status, 0);
    // Builds the expected line of an unchecked roll from the log itself, because its dice depend
    // on the standard library. The inputs can be written out, as both outside rolls are the same
    // gunnery press. `entry` counts from 0 and the printed row from 1.
    const auto outside = [&](std::size_t entry) {
        const json& roll = log["rolls"][entry];
        std::string dice;
        for (const json& die : roll["dice"])
            dice += (dice.empty() ? "" : ",") + std::to_string(die.get<int>());
        return "  row " + std::to_string(entry + 1)
            + ": gunnery: range=2 unit-class=0 firepower=8 penetration=0 crew=crack attacker-evading=0 "
              "fc-radar=0 poor-weather=0 night=0 bow-stern-arc=0 defense=0 armor=0 size=0 speed=0 "
              "target-evading=0 custom=0; dice "
            + dice + "; draws " + std::to_string(roll["draws"][0].get<int>()) + ","
            + std::to_string(roll["draws"][1].get<int>()) + "; level "
            + std::to_string(roll["level"].get<int>());
    };
    std::string session = sessionRolls;
    // The roll before the session pushes each session roll down by one row: "roll 4 (row 4)"
    // becomes "roll 4 (row 5)". The text searched for holds both numbers, so it can't match a row
    // that was already moved.
    for (int roll = 4; roll >= 1; --roll) {
        const std::string from = "  roll " + std::to_string(roll) + " (row " + std::to_string(roll) + ")";
        session.replace(session.find(from), from.size(),
            "  roll " + std::to_string(roll) + " (row " + std::to_string(roll + 1) + ")");
    }
    // The units were put on entry 2 of the log, which is row 3 and holds session roll 2, the
    // anti-submarine one. The rows must have been shifted before this text can be found.
    const std::string gunnery = "(row 3): anti-submarine:";
    session.replace(session.find(gunnery), gunnery.size(),
        "(row 3): anti-submarine, attacker \"Duke of York\", target \"\\u{00D6}land\":");
    // The three parts follow the order of the log. The closing line still says 4 rolls, as the two
    // outside ones don't count towards it.
    EXPECT_EQ(run.out,
        header + "before the session, not checked:\n" + outside(0) + "\n" + session
            + "after the reveal, not checked:\n" + outside(5) + "; voided\n"
            + "verified: all 4 rolls check out\n");
}

// The session's draws and the rules give the dice, draws and results that draw_vectors.py and
// `resolve` gave for the committed log, and the help says what the command does.
TEST_F(VerifyTest, PlayedLogIsTheOneComputedApart)
{
    // The committed log is the fixed point of these tests: it is held against revealedLog() and
    // against numbers computed apart, so a change to the draws can't pass by changing both sides
    // alike.
    std::ifstream file(KELDRA_REVEALED_LOG_FILE, std::ios::binary);
    ASSERT_TRUE(file) << KELDRA_REVEALED_LOG_FILE;
    const json saved = json::parse(file);
    // An ordered_json compares objects member by member in their order, so a log whose keys are
    // written in another order fails here as well.
    EXPECT_EQ(saved, revealedLog());
    // Each roll's dice and draws as draw_vectors.py gives them for the counting seed and the salt, and
    // its result as `resolve` gives it for them.
    struct Computed {
        std::vector<int> dice;
        std::vector<int> draws;
        int level;
        // A json and not an int, so that null can stand for a result the rule doesn't have:
        // gunnery logs neither hits nor detected, a torpedo roll logs hits alone.
        json hits;
        json detected;
    };
    const Computed computed[] {
        { { 5, 5, 6, 3 }, { 6, 2 }, 4, nullptr, nullptr },
        { { 5, 3 }, { 1 }, 4, nullptr, true },
        { { 3, 5, 2, 5 }, { 5 }, 4, 2, nullptr },
        { { 6, 3, 4, 5 }, { 4, 1, 3 }, 4, 3, nullptr },
    };
    // Stops the test when the counts differ, as the loop below reads the saved rolls by the
    // table's indexes.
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
    // `edit` changes a fresh revealed log in place, and `lines` is what the report must say after
    // the header once the listing is taken out.
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::string lines;
    };
    // Results are worked out again from the drawn dice, not the logged ones. The renumbered roll
    // shows it: air-to-surface inputs under number 3 are replayed on roll 3's dice 3,5,2,5 and
    // need three draws, 5,6,3, where the torpedo roll took the 5 alone. The total follows the
    // session numbers present: with roll 2 erased it stays 4, as roll 4 is still there, and with
    // roll 4 renumbered it is 3.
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
            "roll 2: missing\nrow 2: not a roll of the session, yet among its rolls\n"
            "NOT verified: 1 roll of 4 does not check out; 1 roll from outside the session among its "
            "rolls\n" },
        { "a roll renumbered", [](json& log) { log["rolls"][3]["session_roll"] = 3; },
            "roll 3: logged twice; dice 6,3,4,5 logged, 3,5,2,5 drawn; draws 4,1,3 logged, 5,6,3 drawn; "
            "level 4 "
            "logged, 2 by the rules\n"
            "NOT verified: 1 roll of 3 does not check out\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one edit doesn't carry over into the next.
        json log = revealedLog();
        c.edit(log);
        const CliRun run = verify(log);
        EXPECT_EQ(run.status, notVerifiedStatus);
        // A log that fails the check is a finding, reported on standard output with its own exit
        // status. Standard error is for input that can't be checked at all.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(withoutListing(run.out), header + c.lines);
    }
}

// Logs no Keldra saves, made to pass: each is refused with exit status 3, naming what is wrong.
TEST_F(VerifyTest, ALogMadeToPassWithoutCheckingIsNotVerified)
{
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::string lines;
    };
    // These edits leave little or nothing for a comparison of dice to find, so each rests on a
    // rule about the log as a whole: no foreign roll between session rolls, no void in the
    // session, and at least one session roll.
    const Case cases[] {
        // During a session every roll is one of its own: a made-up roll can only be slipped in.
        { "a roll slipped in between session rolls 3 and 4",
            [](json& log) {
                // A copy of a real roll keeps the entry well formed, so the log is read to the end
                // and fails for the roll's place, not its shape.
                json made = log["rolls"][0];
                made.erase("session_roll");
                made["dice"] = { 6, 1, 6, 1 };
                // Inserting before index 3 makes it the fourth entry, between session rolls 3 and
                // 4, which is why the report names row 4.
                log["rolls"].insert(log["rolls"].begin() + 3, made);
            },
            "row 4: not a roll of the session, yet among its rolls\n"
            "NOT verified: 1 roll from outside the session among its rolls\n" },
        // Voiding a roll of the session and keeping the next would be a re-roll, whichever way the
        // flag was set.
        { "a session roll voided",
            [](json& log) {
                // Dice and result are left as drawn, so the flag is the one thing wrong with the
                // roll.
                log["rolls"][2]["void"] = true;
                log["rolls"][2]["void_reason"] = "misclick";
            },
            "roll 3: voided, which no roll of the session may be: it would be a re-roll\n"
            "NOT verified: 1 roll of 4 does not check out\n" },
        { "a session roll voided and its dice changed",
            [](json& log) {
                // Voiding a roll doesn't exempt its dice from the check: both findings are
                // expected on the roll's one line, joined by a semicolon.
                log["rolls"][0]["void"] = true;
                log["rolls"][0]["dice"][0] = 1;
            },
            "roll 1: voided, which no roll of the session may be: it would be a re-roll; dice 1,5,6,3 "
            "logged, 5,5,6,3 drawn\n"
            "NOT verified: 1 roll of 4 does not check out\n" },
        // Every roll taken out of the session leaves nothing checked.
        { "every session number stripped and the dice set",
            [](json& log) {
                // Without session numbers no die is compared, so the sixes go unmentioned. The log
                // must still fail, or a log with nothing to check would count as verified.
                for (json& roll : log["rolls"]) {
                    roll.erase("session_roll");
                    for (json& die : roll["dice"])
                        die = 6;
                }
            },
            "NOT verified: the log holds no roll of the session, so nothing was checked\n" },
        { "every roll removed", [](json& log) { log["rolls"] = json::array(); },
            "NOT verified: the log holds no roll of the session, so nothing was checked\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json log = revealedLog();
        c.edit(log);
        const CliRun run = verify(log);
        EXPECT_EQ(run.status, notVerifiedStatus);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(withoutListing(run.out), header + c.lines);
    }
}

// A player who tried invisible or look-alike variants of the opponent's salt until the dice suited
// them: every die follows from the variant, but no salt the dialog takes is one, so the log is not
// verified.
TEST_F(VerifyTest, ALogRolledWithALookAlikeOfTheSaltIsNotVerified)
{
    struct Case {
        const char* name;
        std::string variant;
        std::string refusal;
    };
    // The three variants look like the salt when printed: a character of no width, the letter u
    // with a separate mark U+0308 in place of U+00FC, and a space at the end. `refusal` is the
    // reason expected within the report's salt line.
    const Case cases[] {
        { "a zero-width space after a word", "Nordkap,\u200b 26 Dezember \u2013 \u00fcber Wasser",
            "U+200B, an invisible character, can't be told apart on the other side." },
        { "a decomposed letter", "Nordkap, 26 Dezember \u2013 u\u0308ber Wasser",
            "U+0308, a combining mark, can't be told apart on the other side from the letter that has it: "
            "type the letter with its accent." },
        { "a trailing space", salt + " ",
            "The salt ends with a space, which can't be told apart on the other side." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variant serves both as the source of the dice and as the salt in the header, so the
        // dice agree with the log and the verdict rests on the salt alone.
        const CliRun run = verify(revealedLog(false, c.variant));
        EXPECT_EQ(run.status, notVerifiedStatus);
        EXPECT_EQ(run.err, "");
        // Just the end of the report is compared, since the salt line further up shows the variant
        // and differs from case to case.
        const std::string expectedEnd = "salt: not one Keldra's salt dialog takes: " + c.refusal
            + "\nNOT verified: the salt is not one Keldra takes\n";
        EXPECT_TRUE(run.out.ends_with(expectedEnd)) << run.out;
    }
}

// The opponent passes what they kept of the exchange: the log's commitment and salt are compared by
// machine, and any difference is named, however alike the two look.
TEST_F(VerifyTest, OpponentPassesTheCommitmentAndSaltTheyKept)
{
    const std::string commitment = "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd";
    // The same 64 digits in capitals and groups of four. Neither case nor spaces may count as a
    // difference.
    const std::string aloud
        = "630D CD29 66C4 3366 9112 5448 BBB2 5B4F F412 A49C 732D B2C8 ABC1 B858 1BD7 10DD";
    // Differs from the right commitment in its last digit alone, e for d, so a comparison that
    // stopped short of the end would miss it.
    const std::string lookAlike = "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710de";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int status;
        std::string out;
    };
    const std::string verified = "verified: all 4 rolls check out\n";
    // Characters are counted from 1. The dash is the 22nd of the salt, after "Nordkap, 26
    // Dezember" with its 20 characters and a space; "Nordkap" has 7, so the first one it lacks is
    // the comma at 8. One case passes the salt as "--salt=", to cover that form too.
    const Case cases[] {
        { "both right", { "--commitment", commitment, "--salt", salt }, 0,
            commitmentLine + "commitment: the one you kept\n" + saltLine + "salt: the one you kept\n"
                + verified },
        { "the commitment read aloud in groups", { "--commitment", aloud, "--salt=" + salt }, 0,
            commitmentLine + "commitment: the one you kept\n" + saltLine + "salt: the one you kept\n"
                + verified },
        { "the commitment only", { "--commitment", commitment }, 0,
            commitmentLine + "commitment: the one you kept\n" + saltLine
                + "compare: the salt with the one you sent, character by character, or pass it as --salt\n"
                + verified },
        { "the salt only", { "--salt", salt }, 0,
            commitmentLine + saltLine + "salt: the one you kept\n"
                + "compare: the commitment with the one you were sent, or pass it as --commitment\n"
                + verified },
        { "a commitment alike in its first and last digits", { "--commitment", lookAlike, "--salt", salt }, 3,
            commitmentLine + "commitment: NOT the one you kept, " + lookAlike + "\n" + saltLine
                + "salt: the one you kept\n" + "NOT verified: the commitment is not the one you kept\n" },
        { "a salt with a hyphen for the dash", { "--salt", "Nordkap, 26 Dezember - \u00fcber Wasser" }, 3,
            commitmentLine + saltLine
                + "salt: NOT the one you kept, \"Nordkap, 26 Dezember - \\u{00FC}ber Wasser\": character 22 "
                  "is "
                  "U+2013 in the log, U+002D in yours\n"
                + "compare: the commitment with the one you were sent, or pass it as --commitment\n"
                + "NOT verified: the salt is not the one you kept\n" },
        { "a salt cut short", { "--salt", "Nordkap" }, 3,
            commitmentLine + saltLine
                + "salt: NOT the one you kept, \"Nordkap\": character 8 is U+002C in the log; yours ends "
                  "before it\n"
                + "compare: the commitment with the one you were sent, or pass it as --commitment\n"
                + "NOT verified: the salt is not the one you kept\n" },
    };
    // One file serves all the cases, as they differ in their options and not in the log.
    const std::string path = write(revealedLog().dump(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments { "verify", path };
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(withoutListing(run.out), c.out);
    }
}

// The salt kept in a file, as an editor saves it: its line end and byte order mark are not part of it,
// anything else is.
TEST_F(VerifyTest, OpponentPassesTheSaltTheyKeptInAFile)
{
    struct Case {
        const char* name;
        std::string file;
        int status;
    };
    // One line end, "\n" or "\r\n", and a leading byte order mark are taken off and no more: of
    // two line ends the second still counts as part of the salt. The Latin-1 text is in two
    // literals because a hex escape takes in all hex digits after it, so "\xfcbe" would be read as
    // one number.
    const Case cases[] {
        { "one line", salt, 0 },
        { "with a line end", salt + "\n", 0 },
        { "with a Windows line end and a byte order mark", "\xef\xbb\xbf" + salt + "\r\n", 0 },
        { "with two line ends", salt + "\n\n", 3 },
        { "with a space before the line end", salt + " \n", 3 },
        { "in Latin-1",
            "Nordkap, 26 Dezember - \xfc"
            "ber Wasser\n",
            3 },
    };
    const std::string path = write(revealedLog().dump(2));
    const std::filesystem::path saltFile = m_folder / "salt.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the file for writing empties it first, so nothing of the previous case's salt
        // remains.
        std::ofstream(saltFile, std::ios::binary) << c.file;
        const CliRun run = runCli({ "verify", path, "--salt-file", saltFile.string() });
        EXPECT_EQ(run.status, c.status) << run.out;
        // Ties the line to the status in both directions: it must be there when the salt is
        // accepted and absent when it isn't.
        EXPECT_EQ(run.out.find("salt: the one you kept\n") != std::string::npos, c.status == 0) << run.out;
    }
}

TEST_F(VerifyTest, WhatTheOpponentKeptIsRefusedWhenItCantBeRead)
{
    // The log itself is a good one, so a refusal can come from nothing but the options.
    const std::string path = write(revealedLog().dump(2));
    // A path in the test's own folder where no file is made, so it is sure not to exist.
    const std::string missing = (m_folder / "nowhere.txt").string();
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string message;
    };
    // With both salt options given, the file named doesn't exist, yet the message is about the two
    // options: that clash is found before the file is opened. The two commitments are both well
    // formed, so giving the option twice is itself the error.
    const Case cases[] {
        { "a commitment too short", { "--commitment", "630dcd29" },
            "verify: --commitment must be 64 hexadecimal digits, in groups or not" },
        { "a commitment given twice",
            { "--commitment", std::string(64, 'a'), "--commitment", std::string(64, 'b') },
            "verify: --commitment is given twice; valid: once" },
        { "both salts", { "--salt", salt, "--salt-file", missing },
            "verify: --salt and --salt-file are both given; valid: one of them" },
        { "a salt file that isn't there", { "--salt-file", missing },
            "verify: --salt-file " + missing + ": no such file" },
        { "a folder for the salt file", { "--salt-file", m_folder.string() },
            "verify: --salt-file " + m_folder.string() + ": is a folder, not a salt" },
        { "a salt without its value", { "--salt" }, "verify: --salt needs a value" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments { "verify", path };
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, badInputStatus);
        // Nothing of the report may appear before the refusal, so the options have to be checked
        // before the first line is printed.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "keldra-cli: " + c.message + "\n");
    }
}

// A seed swapped in can't keep the old commitment, and every die it gives is named.
TEST_F(VerifyTest, AnotherSeedFailsTheCommitmentAndItsRolls)
{
    json log = revealedLog();
    // Replaces the first byte, 00, by ff and keeps the other digits. The seed is still 64 digits
    // long, so it is read as a seed and fails against the commitment, not for its form.
    log["verifiable"]["seed"] = "ff" + log["verifiable"]["seed"].get<std::string>().substr(2);
    const CliRun run = verify(log);
    // Values that happen to agree are left out of the findings: roll 2 names its dice but not its
    // draw, and roll 4 alone has a result that changes, from 3 hits to 2.
    EXPECT_EQ(run.status, notVerifiedStatus);
    // The dice drawn from the other seed are those draw_vectors.py gives for it.
    EXPECT_EQ(withoutListing(run.out),
        header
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
    // A line break and an escape character: printed raw, the first could forge a further line of
    // the report and the second could change the terminal's colours.
    log["verifiable"]["salt"] = "two\nlines \x1b[31m";
    const CliRun run = verify(log);
    // Cuts out the report's second line with its line end, starting right after the commitment
    // line. A raw line break in the salt would end the cut early and fail the comparison.
    EXPECT_EQ(run.out.substr(commitmentLine.size(),
                  run.out.find('\n', commitmentLine.size()) + 1 - commitmentLine.size()),
        "salt: \"two\\u{000A}lines \\u{001B}[31m\"\n");
}

// A file that isn't the log of a revealed session is refused with one line, and nothing is checked.
TEST_F(VerifyTest, WhatIsNotARevealedLogIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        // Takes a fresh log to alter and returns the text of the file, so that a case can also
        // give text that is no JSON at all.
        std::function<std::string(json&)> text;
        std::string message;
    };
    // The text cut off after "format" is 11 bytes long, so the error is placed at byte 12, just
    // past its end. Each of the other cases changes one thing in a good log, apart from the one
    // saved before the salt.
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
                // Both are taken out, as a session without a salt has not been revealed either.
                // The message must speak of the salt, so its absence is looked at before that of
                // the seed.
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
                // One beyond the offered range of 0 to 10. The log's inputs go through the same
                // limits as typed ones, so a value no window offers is refused before any dice are
                // compared.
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
                // Assigning to a key that isn't there adds it. The escape character must come out
                // as "?" in the message, so that a name from the file can't control the terminal.
                log["rolls"][0]["inputs"]["\x1b[2J"] = 1;
                return log.dump();
            },
            "roll 1: gunnery: unknown input '?[2J'; valid: range, unit-class, firepower, penetration, crew, "
            "attacker-evading, fc-radar, poor-weather, night, bow-stern-arc, defense, armor, size, speed, "
            "target-evading, custom" },
        { "roll 0",
            [](json& log) {
                // Session numbers start at 1. The message points to the entry by its place in the
                // list, since the roll has no usable number to be named by.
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
        // The whole of standard error is compared, which also shows that the refusal is a single
        // line naming the file.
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
    // Makes an edit that puts `insertion` right after the first place `after` occurs. It works on
    // the text because a parsed tree can hold neither a key twice nor a number like 1e400, which
    // is beyond the largest double. `after` is a view kept in the returned function, so it must
    // refer to something lasting, as the string literals below do.
    const auto inserted = [](std::string_view after, std::string insertion) {
        return [after, insertion](std::string text) {
            const std::size_t at = text.find(after);
            // Reports a search text that no longer matches the layout of the saved log, where the
            // edit would otherwise land in the wrong place.
            EXPECT_NE(at, std::string::npos) << after;
            return text.insert(at + after.size(), insertion);
        };
    };
    // Deep enough to exhaust the stack of a reader that calls itself for each level; the limit in
    // the message is 5.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // The search texts rely on the two-space indent of dump(2), as in the line break and four
    // spaces before the first roll. "\"number\": 2," leads to the second roll, whence "entry 2" in
    // its message.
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
        // Just the start is compared, since the message for the huge number goes on with a byte
        // position that depends on the log's length.
        EXPECT_TRUE(run.err.starts_with("keldra-cli: verify: " + path + ": " + c.message)) << run.err;
        EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    }
}

TEST_F(VerifyTest, VerifyOfALogLargerThanAnyLogIsRefused)
{
    const std::string path = write("{");
    // Grows the one-byte file to a single byte over the limit without writing the content out; the
    // added part reads as zeros. That is no JSON either, so the message about the size shows that
    // the size is checked before parsing.
    std::filesystem::resize_file(path, maxLogBytes + 1);
    EXPECT_EQ(runCli({ "verify", path }).err,
        "keldra-cli: verify: " + path + ": is larger than 320 MiB, too large for a roll log\n");
}

TEST_F(VerifyTest, AFileThatCantBeReadIsRefusedWithItsReason)
{
    // A file that isn't there, a folder and a missing argument have separate messages. The last
    // can name no path, so it says what LOG should be.
    const std::string missing = (m_folder / "nowhere.json").string();
    EXPECT_EQ(runCli({ "verify", missing }).err, "keldra-cli: verify: " + missing + ": no such file\n");
    EXPECT_EQ(runCli({ "verify", m_folder.string() }).err,
        "keldra-cli: verify: " + m_folder.string() + ": is a folder, not a log\n");
    EXPECT_EQ(runCli({ "verify" }).err,
        "keldra-cli: verify: missing LOG, the saved JSON log of a revealed session\n");
}

// The opponent asks keldra-cli for a salt to send rather than make one up: one line, in the form
// asked for, that the salt dialog takes, and a new one every time.
TEST(SaltCommandTest, OpponentMakesASaltToSend)
{
    // Runs the same checks on both forms of the command; the flag tells which form the salt is to
    // have.
    for (const auto& [arguments, isHex] : { std::pair { std::vector<std::string> { "salt" }, false },
             std::pair { std::vector<std::string> { "salt", "--hex" }, true } }) {
        SCOPED_TRACE(arguments.back());
        const CliRun first = runCli(arguments);
        const CliRun second = runCli(arguments);
        EXPECT_EQ(first.status, 0);
        EXPECT_EQ(first.err, "");
        // An ASSERT, because the next line takes one off the length, which would wrap round for an
        // empty output.
        ASSERT_TRUE(first.out.ends_with('\n'));
        const std::string salt = first.out.substr(0, first.out.size() - 1);
        EXPECT_EQ(salt.find('\n'), std::string::npos);
        // Holds the salt to the rule the program itself applies to salts, so a generated one is
        // sure to be accepted when the opponent sends it. No value means no refusal.
        EXPECT_EQ(verifiable::saltRefusal(salt), std::nullopt);
        // Two runs must differ, as a salt that could be foretold would not bind the dice to the
        // opponent's choice.
        EXPECT_NE(first.out, second.out);
        if (isHex) {
            // 32 hexadecimal digits stand for 16 bytes, or 128 bits.
            EXPECT_EQ(salt.size(), 32u);
            EXPECT_EQ(salt.find_first_not_of("0123456789abcdef"), std::string::npos) << salt;
            // The hexadecimal form is one run of digits, so the word checks below don't apply to
            // it.
            continue;
        }
        std::istringstream words(salt);
        std::size_t count = 0;
        for (std::string word; words >> word; ++count) {
            // Looks each word up in the program's own list, so the test follows the list when it
            // changes.
            EXPECT_NE(std::find(verifiable::saltWordList.begin(), verifiable::saltWordList.end(), word),
                verifiable::saltWordList.end())
                << word;
        }
        EXPECT_EQ(count, verifiable::saltWords);
    }
    // An option the command doesn't know is refused with the list of valid ones, not ignored:
    // otherwise a mistyped --hex would quietly give the other form.
    const CliRun extra = runCli({ "salt", "--words" });
    EXPECT_EQ(extra.status, badInputStatus);
    EXPECT_EQ(extra.err, "keldra-cli: salt: unknown option '--words'; valid: --help, --hex\n");
}

} // namespace
} // namespace keldra::cli
